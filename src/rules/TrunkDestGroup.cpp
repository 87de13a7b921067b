/*
 * Keeps the editable state of one destination slot for the selected trunk numbers, mode by mode,
 * and writes it back. Collect fills the arrays from the image and drops earlier edits; ChooseKind,
 * ChooseRow and MarkUnsetDestinations then alter them and mark modes as changed, and Save writes
 * the marked modes only. The arrays are indexed by mode number, not by position in the list of
 * modes. Save does not test whether a row was chosen, so FirstIncompleteMode has to be asked
 * before it.
 */
#include "rules/TrunkDestGroup.h"

#include <algorithm>

#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "rules/TrunkCompanies.h"

namespace {

bool IsDestExtensionKey(std::uint16_t key) { return (key & 0x8000) != 0; }
// The top bit must be clear as well: 0x2005 is a group key, while 0xA005 counts as an extension.
bool IsDestGroupKey(std::uint16_t key) { return (key & 0xA000) == 0x2000; }
bool IsDestDdiTableKey(std::uint16_t key) { return (key & 0xFF00) == 0x0E00; }

// The DDI/POA slot of two numbers holds keys of other kinds: one set and the
// other not, an extension against anything else, a DDI table against
// anything else.
bool DdiPoaKindDiffers(std::uint16_t first, std::uint16_t other) {
  if ((first == 0) != (other == 0)) return true;
  if (IsDestExtensionKey(first) != IsDestExtensionKey(other)) return true;
  return IsDestDdiTableKey(first) != IsDestDdiTableKey(other);
}

std::size_t Mode(int m) { return static_cast<std::size_t>(m); }

}  // namespace

// Modes, first keys and differences come from CollectTrunkModeDestinations; the kinds are derived
// last, because they depend on the final kindDiffers.
void TrunkDestGroup::Collect(const std::vector<std::uint16_t>& keys) {
  const TrunkModeDestinations collected = CollectTrunkModeDestinations(keys, column);
  modes = collected.modes;
  key = collected.values;
  differs = collected.differs;
  kindDiffers = collected.classDiffers;
  changed = {};
  unsetOnly = {};
  kind = {};
  rowChosen = {};
  if (type == TrunkDestGroupType::DdiPoa) {
    // The collected class test knows only empty, extension and group keys: 0x8001 followed by
    // 0x0E01 passes it as one class, though here they are a POA extension and a DDI table. The
    // flags are therefore worked out anew for this slot.
    kindDiffers = {};
    std::vector<const CTrunkNumber*> numbers;
    for (std::uint16_t k : keys)
      if (const CTrunkNumber* tn = TheConfigImage().trunkNumbers.FindByKey(k)) numbers.push_back(tn);
    // key already holds the first number's values, so the comparison starts at the second number.
    for (int m : modes)
      for (std::size_t n = 1; n < numbers.size(); ++n)
        if (DdiPoaKindDiffers(key[Mode(m)], numbers[n]->dest[TDC_DDI_POA][Mode(m)])) kindDiffers[Mode(m)] = 1;
  }
  for (int m : modes) {
    const std::size_t i = Mode(m);
    kind[i] = kindDiffers[i] ? kDestKindUnshown : KindOfKey(key[i]);
    // "None" needs no row, and when the numbers disagree the first one's key must not pass for a
    // common choice.
    rowChosen[i] = kind[i] > 0 && !differs[i];
  }
}

bool TrunkDestGroup::HasMode(int m) const { return std::find(modes.begin(), modes.end(), m) != modes.end(); }

int TrunkDestGroup::KindOfKey(std::uint16_t k) const {
  // A Destination group has no "None" radio, so an unset key leaves both of its radios off.
  if (k == 0) return type == TrunkDestGroupType::Destination ? kDestKindUnshown : kDestKindNone;
  if (IsDestExtensionKey(k)) return 1;
  if (type == TrunkDestGroupType::DdiPoa) return IsDestDdiTableKey(k) ? 2 : kDestKindUnshown;
  return IsDestGroupKey(k) ? 2 : kDestKindUnshown;
}

bool TrunkDestGroup::ChooseKind(int m, int newKind) {
  if (!HasMode(m) || kind[Mode(m)] == newKind) return false;
  const std::size_t i = Mode(m);
  kind[i] = newKind;
  changed[i] = 1;
  unsetOnly[i] = 0;
  // The former value stays in key; the cleared rowChosen is what tells FirstIncompleteMode that it
  // no longer counts.
  rowChosen[i] = 0;
  if (newKind == kDestKindNone) {
    key[i] = 0;
    differs[i] = kindDiffers[i] = 0;
  }
  return true;
}

void TrunkDestGroup::ChooseRow(int m, std::uint16_t rowKey) {
  if (!HasMode(m)) return;
  const std::size_t i = Mode(m);
  changed[i] = 1;
  unsetOnly[i] = 0;
  key[i] = rowKey;
  rowChosen[i] = 1;
  differs[i] = kindDiffers[i] = 0;
  // A kind of 1 or 2 already shown is kept; the row's key decides only when "None" or nothing was
  // shown.
  if (kind[i] <= 0) kind[i] = KindOfKey(rowKey);
}

int TrunkDestGroup::FirstIncompleteMode() const {
  for (int m : modes)
    if (changed[Mode(m)] && kind[Mode(m)] > 0 && !rowChosen[Mode(m)]) return m;
  return -1;
}

void TrunkDestGroup::MarkUnsetDestinations() {
  for (int m : modes) {
    const std::size_t i = Mode(m);
    // With differs clear, a first key of 0 means that all the numbers hold 0 in this mode.
    if (!differs[i] && key[i] == 0) changed[i] = unsetOnly[i] = 1;
  }
}

bool TrunkDestGroup::AnyChanged() const {
  return std::any_of(modes.begin(), modes.end(), [this](int m) { return changed[Mode(m)] != 0; });
}

bool TrunkDestGroup::Save(const std::vector<std::uint16_t>& keys) const {
  // Ascending mode numbers; only the group's modes can be marked changed.
  for (int m = 0; m < kTrunkModes; ++m) {
    const std::size_t i = Mode(m);
    if (!changed[i] || !HasMode(m)) continue;
    if (unsetOnly[i]) {
      // What another user set meanwhile stays.
      const auto token = static_cast<std::uint16_t>(TrunkTypeBaseToken(column) + m);
      for (std::uint16_t k : keys) {
        if (!TheConfigImage().trunkNumbers.FindByKey(k)) continue;
        // The text handed over is two bytes long: the digit and the literal's closing zero byte.
        if (!store::WriteOnStored(token, k, [](const std::optional<std::string>& stored) {
              return stored ? std::nullopt : std::optional<std::string>(std::string("0", 2));
            }))
          return false;
      }
      continue;
    }
    if (type != TrunkDestGroupType::DdiPoa) {
      PerMode<int> set{};
      PerMode<std::uint32_t> values{};
      // Only "None" leads to a delete. A chosen row whose key shows no kind is still written as a
      // value.
      set[i] = kind[i] != kDestKindNone ? 1 : 0;
      values[i] = key[i];
      if (!WriteTrunkDestinations(keys, m, column, changed, set, values)) return false;
      continue;
    }
    // One slot, two items: the POA extension's and the DDI table's.
    if (kind[i] == kDestKindUnshown) continue;
    const auto poa = static_cast<std::uint16_t>(TOKEN_TKN_POA + m);
    const auto ddi = static_cast<std::uint16_t>(TOKEN_TKN_DDI + m);
    // Each number is found again by key: a write can wait.
    for (std::uint16_t k : keys) {
      if (!TheConfigImage().trunkNumbers.FindByKey(k)) continue;
      // The new item is written before the other one is deleted, and && skips the delete when the
      // write fails, so a failed write leaves the other item stored.
      bool ok = true;
      if (kind[i] == 1)
        ok = SetNumberParam(poa, k, key[i]) && DeleteParam(ddi, k);
      else if (kind[i] == 2)
        ok = SetNumberParam(ddi, k, key[i]) && DeleteParam(poa, k);
      else
        ok = DeleteParam(ddi, k) && DeleteParam(poa, k);
      if (!ok) return false;
    }
  }
  return true;
}
