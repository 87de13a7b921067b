// The automatic selections of the system record: look-up, free id, writer
// and removal.
#include <algorithm>
#include <cstdio>

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "system/SystemRecords.h"
#include "system/SystemTokens.h"

namespace {

// The id is captured by value because the predicate outlives this call.
auto AutoSelById(std::uint8_t id) {
  return [id](const AutoSelectionEntry& e) { return e.index == id; };
}

// Lowercase, without prefix or leading zeros: 0 gives "0", 480 gives "1e0". A 32-bit value needs
// at most 8 digits and the terminator, which fit the buffer.
std::string AutoSelHex(std::uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
  return text;
}

}  // namespace

// The result points into record_, so it must not be held across a change of the list.
const AutoSelectionEntry* CSystemRecords::FindAutoSelection(std::uint8_t id) const {
  const auto& entries = record_.autoSelections;
  auto it = std::find_if(entries.begin(), entries.end(), AutoSelById(id));
  return it == entries.end() ? nullptr : &*it;
}

// Tries the ids upwards, so the lowest gap is taken: with 0, 1 and 3 in use it gives 2.
std::optional<std::uint8_t> CSystemRecords::FreeAutoSelectionId() const {
  for (int id = 0; id < kMaxAutoSelections; ++id)
    if (!FindAutoSelection(static_cast<std::uint8_t>(id))) return static_cast<std::uint8_t>(id);
  return std::nullopt;
}

bool CSystemRecords::SaveAutoSelection(const AutoSelectionEntry& entry) {
  if (entry.index >= kMaxAutoSelections) return false;  // 0x2790 | 16 would be entry 0's token
  AutoSelectionEntry saved = entry;
  if (saved.name.size() > AutoSelectionEntry::kNameLength) saved.name.resize(AutoSelectionEntry::kNameLength);
  // Four fields in fixed order, parted by 0x7F: key 0x1A, mask 0x1F, time 0x1E0 and name "Night"
  // give 1a, 1f, 1e0, Night. ChangeAutoSelection lists its fields in the same order, and the two
  // must stay in step.
  const std::string value = AutoSelHex(saved.extensionKey) + '\x7f' + AutoSelHex(saved.dayMask) + '\x7f' + AutoSelHex(saved.time) +
                            '\x7f' + saved.name;
  return SetTextParam(static_cast<std::uint16_t>(TOKEN_AUTO_SELECTION | saved.index), ID_SYSTEM, PbxText::Stored(value));
}

bool CSystemRecords::ChangeAutoSelection(const AutoSelectionEntry& opened, const AutoSelectionEntry& entry) {
  if (entry.index >= kMaxAutoSelections) return false;
  const auto token = static_cast<std::uint16_t>(TOKEN_AUTO_SELECTION | entry.index);
  // Without a stored item there are no fields to merge into, so the whole entry is written.
  if (!store::IsStored(token, ID_SYSTEM)) return SaveAutoSelection(entry);
  const std::string name = entry.name.substr(0, AutoSelectionEntry::kNameLength);
  // Each field carries a flag saying whether it differs from the entry as opened. If only the day
  // mask went from 0x1F to 0x3F, the second field alone is marked as changed.
  return store::SetChangedFieldsOnStored(token, ID_SYSTEM,
                                         {{PbxText::Stored(AutoSelHex(entry.extensionKey)), entry.extensionKey != opened.extensionKey},
                                          {PbxText::Stored(AutoSelHex(entry.dayMask)), entry.dayMask != opened.dayMask},
                                          {PbxText::Stored(AutoSelHex(entry.time)), entry.time != opened.time},
                                          {PbxText::Stored(name), entry.name != opened.name}});
}

bool CSystemRecords::DeleteAutoSelection(std::uint8_t id) {
  // Nothing can exist at such an id, so it counts as deleted; going on with 16 would address entry
  // 0's item.
  if (id >= kMaxAutoSelections) return true;
  return DeleteParam(static_cast<std::uint16_t>(TOKEN_AUTO_SELECTION | id), ID_SYSTEM);
}
