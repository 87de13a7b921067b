#pragma once
// One group of a trunk-number destination page, mode by mode: which kind of
// destination it shows (extension, group, POA extension, DDI table, none),
// whether the selected numbers differ in value or in kind, the key, and what
// the user changed. The pages (trunks/ui/TkNDestPage.h) show and drive it;
// it collects, validates and saves without a window.
//
// A mode counts as chosen only when a row of its list is chosen: a kind
// clicked without a row keeps no key, so saving never writes the first
// number's old key (maybe of another kind) to every number. Validation
// covers every mode the user changed, not only the one shown.
#include <cstdint>
#include <vector>

#include "rules/TrunkDestinations.h"

// The kinds a group offers.
enum class TrunkDestGroupType {
  Destination,  // extension (1) or group (2); an unset key shows no kind
  WithNone,     // extension (1), group (2) or none (0)
  DdiPoa,       // POA extension (1), DDI table (2) or none (0)
};

// The kind shown: -1 none, 0 the "None" (or "Standard") radio, 1 and 2 the
// two others.
inline constexpr int kDestKindUnshown = -1;
inline constexpr int kDestKindNone = 0;

struct TrunkDestGroup {
  int column = TDC_DESTINATION;  // the trunk number's slot (TrunkDestColumn)
  TrunkDestGroupType type = TrunkDestGroupType::WithNone;

  std::vector<int> modes;  // the mode numbers shown, in the company's order
  // By mode number:
  PerMode<int> changed{};
  // Changed only to write an unset destination as 0: written to a number
  // only while nothing is stored for it at the moment of the write.
  PerMode<int> unsetOnly{};
  PerMode<int> kind{};
  PerMode<int> differs{};      // the numbers hold other keys
  PerMode<int> kindDiffers{};  // ... of other kinds: no kind is shown
  PerMode<int> rowChosen{};    // the key stands for a row of the list
  PerMode<std::uint16_t> key{};

  // The state of the numbers of `keys` (the first one's company gives the
  // modes; none when it has no company); nothing changed. Each mode shows
  // the kind of its key, or none when the numbers' kinds differ; a row
  // stands for the key when the numbers agree.
  void Collect(const std::vector<std::uint16_t>& keys);
  // Whether mode number m is one of the group's modes.
  bool HasMode(int m) const;
  // The kind a key shows in this group.
  int KindOfKey(std::uint16_t key) const;
  // A kind radio clicked in mode m: a kind other than "None" keeps no key
  // until a row is chosen; "None" clears the key. A kind already shown
  // changes nothing. Returns whether anything changed.
  bool ChooseKind(int m, int newKind);
  // A row of the list chosen in mode m.
  void ChooseRow(int m, std::uint16_t rowKey);
  // The first changed mode (in the modes' order) whose kind needs a row that
  // was not chosen; -1 when every changed mode is complete.
  int FirstIncompleteMode() const;
  bool AnyChanged() const;
  // Writes every changed mode to every number of `keys` that is still in
  // the image; false at the first failed setter (earlier writes stay).
  [[nodiscard]] bool Save(const std::vector<std::uint16_t>& keys) const;
  // Marks each mode unset in every number to be written as 0 where it is
  // still unset when the save writes it.
  void MarkUnsetDestinations();
  void ClearChanged() {
    changed = {};
    unsetOnly = {};
  }
};
