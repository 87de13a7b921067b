#pragma once
// The rows of the diversion pages of extensions and call groups: one row per
// slot with a row type (0 none, 1 extension, 2 group, 3 list of numbers, 4
// voice mail) and a text (the target key in decimal, or the numbers joined
// with ","). A row is filled from the first selected owner and compared with
// every further one; a row the user set is written back as the slot's items.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "extensions/Extension.h"

enum DiversionRowType : int {
  kDivRowNone = 0,
  kDivRowExtension = 1,
  kDivRowGroup = 2,
  kDivRowNumbers = 3,
  kDivRowVoiceMail = 4,
};

struct DiversionRow {
  int type = kDivRowNone;
  std::string text;        // at most kDiversionRowTextMax characters
  bool sameValue = true;   // every selected owner has this target
  bool sameKind = true;    // every selected owner has this kind of target
};
constexpr std::size_t kDiversionRowTextMax = 3200;

// The row of a slot.
DiversionRow FormatDiversionTarget(const CDiversionEntry& slot);
// Compares a further owner's slot with the row: a different kind clears both
// flags, a different target only the same-value flag.
void MatchDiversionRow(DiversionRow& row, const CDiversionEntry& slot);
// The row of slot `slot` several owners (extensions or groups) share: the
// first owner's, compared with every further one. A voice-mail row agrees
// when each owner diverts to its own voice mail, whose key `ownVoiceMail`
// gives.
template <class Owner, class OwnVoiceMail>
DiversionRow SharedDiversionRow(const std::vector<const Owner*>& owners, std::size_t slot,
                                OwnVoiceMail ownVoiceMail) {
  DiversionRow row;
  if (owners.empty()) return row;
  row = FormatDiversionTarget(owners.front()->diversions[slot]);
  for (std::size_t i = 1; i < owners.size(); ++i) MatchDiversionRow(row, owners[i]->diversions[slot]);
  if (row.type == kDivRowVoiceMail && row.sameKind)
    row.sameValue = std::all_of(owners.begin(), owners.end(), [&](const Owner* owner) {
      return owner->diversions[slot].kind == 0 && owner->diversions[slot].target == ownVoiceMail(*owner);
    });
  return row;
}
// Writes a slot from its row: its items (the target item or the list item
// written, then the other deleted); the slot follows each item once it is written or
// deleted, so a refused one leaves it as the stored items say. `chosenKey` is the
// key of the extension or group chosen for the row (0 when none), `numbers`
// the row's text for a list. The owner's slot follows the items as the
// setters apply or forget them. False when a setter failed.
[[nodiscard]] bool WriteDiversionTarget(int rowType, std::uint16_t chosenKey, std::uint16_t voiceMailKey,
                          const std::string& numbers, std::uint16_t owner, std::uint16_t targetToken,
                          std::uint16_t listToken);
