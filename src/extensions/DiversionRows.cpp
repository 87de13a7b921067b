#include "extensions/DiversionRows.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "extensions/ExtensionDiversions.h"
#include "store/ParamSetters.h"
#include "ui_helpers/ValueLists.h"

namespace {

constexpr std::uint16_t kVoiceMailBits = 0x900;

bool IsExtensionKey(std::uint16_t key) { return (key & 0x8000) != 0; }

std::string JoinedNumbers(const CDiversionEntry& slot) {
  return JoinList(slot.numbers, false).substr(0, kDiversionRowTextMax);
}

}  // namespace

DiversionRow FormatDiversionTarget(const CDiversionEntry& slot) {
  DiversionRow row;
  if (slot.kind == 1) {
    row.type = slot.numbers.empty() ? kDivRowNone : kDivRowNumbers;
    row.text = JoinedNumbers(slot);
    return row;
  }
  const std::uint16_t key = DiversionSlotKey(slot);
  row.type = IsExtensionKey(key) ? kDivRowExtension
             : (key & 0x2000)    ? kDivRowGroup
             : (key & kVoiceMailBits) ? kDivRowVoiceMail
                                      : kDivRowNone;
  row.text = std::to_string(key);
  return row;
}

void MatchDiversionRow(DiversionRow& row, const CDiversionEntry& slot) {
  auto clearBoth = [&row] { row.sameValue = row.sameKind = false; };
  const std::uint16_t key = DiversionSlotKey(slot);
  switch (row.type) {
    case kDivRowNone:
      if ((slot.kind == 0 && key != 0) || (slot.kind == 1 && !slot.numbers.empty())) clearBoth();
      return;
    case kDivRowNumbers:
      if (slot.kind != 1)
        clearBoth();
      else if (JoinedNumbers(slot) != row.text)
        row.sameValue = false;
      return;
    case kDivRowExtension:
    case kDivRowGroup:
    case kDivRowVoiceMail:
      if (slot.kind == 1 || (row.type == kDivRowExtension && !IsExtensionKey(key)) ||
          (row.type == kDivRowGroup && !(key & 0x2000)) || (row.type == kDivRowVoiceMail && !(key & kVoiceMailBits))) {
        clearBoth();
        return;
      }
      if (key != std::strtoul(row.text.c_str(), nullptr, 10)) row.sameValue = false;
      return;
    default:
      return;
  }
}

bool WriteDiversionTarget(int rowType, std::uint16_t chosenKey, std::uint16_t voiceMailKey,
                          const std::string& numbers, std::uint16_t owner, std::uint16_t targetToken,
                          std::uint16_t listToken) {
  // The slot follows the items as the setters apply or forget them: a
  // refused write or delete leaves it agreeing with what is stored. The new
  // kind's item is written first and the item it no longer uses deleted
  // after, so a refused write leaves the diversion as it was (while both are
  // stored the list is what the slot shows).
  switch (rowType) {
    case kDivRowNone:
      return DeleteParam(targetToken, owner) && DeleteParam(listToken, owner);
    case kDivRowExtension:
    case kDivRowGroup:
    case kDivRowVoiceMail: {
      const std::uint16_t target = rowType == kDivRowVoiceMail ? voiceMailKey : chosenKey;
      return SetNumberParam(targetToken, owner, target) && DeleteParam(listToken, owner);
    }
    case kDivRowNumbers:
      return SetTextParam(listToken, owner, PbxText::Stored(JoinWithDel(SplitText(numbers, ',')))) &&
             DeleteParam(targetToken, owner);
    default:
      return true;
  }
}
