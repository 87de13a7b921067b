/*
 * Builds and orders the extension rows of member and exclusion lists and turns such a list back
 * into keys. A row holds a key and a text but no number, so the sort looks each number up in the
 * image again. With hiding on, service-port extensions get no free row, and the caller hands their
 * keys to KeysToWrite.
 */
#include "groups/ui/GroupMemberRows.h"

#include <algorithm>

#include "extensions/Extension.h"
#include "extensions/ui/ExtensionRows.h"
#include "platform/PbxText.h"
#include "platform/ui/ListBox.h"
#include "image/ConfigImage.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {
long long NumberOfKey(std::int64_t key) {
  const CExtension* ext = TheConfigImage().extensions.FindByKey(static_cast<std::uint16_t>(key));
  // A key without an extension counts as 0 and so sorts before the positive numbers.
  return ext ? ExtensionNumberValue(*ext) : 0;
}
}  // namespace

KeyedRow GroupExtensionRow(const CExtension& ext) { return {ext.key, ext.GetLabel().ToUi()}; }

bool HidesServiceExtensions() { return !IsProfileAboveInstaller(); }

bool IsHiddenMember(const CExtension& ext, bool hide) { return hide && ext.onServicePort; }

std::vector<KeyedRow> FreeExtensionRows(const std::vector<std::uint16_t>& taken, bool hide) {
  std::vector<const CExtension*> free;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    if (std::find(taken.begin(), taken.end(), ext->key) != taken.end()) continue;
    if (IsHiddenMember(*ext, hide)) continue;
    free.push_back(ext);
  }
  std::stable_sort(free.begin(), free.end(), [](const CExtension* a, const CExtension* b) {
    return ExtensionNumberValue(*a) < ExtensionNumberValue(*b);
  });
  std::vector<KeyedRow> rows;
  rows.reserve(free.size());
  for (const CExtension* ext : free) rows.push_back(GroupExtensionRow(*ext));
  return rows;
}

void SortRowsByNumber(platform::ListBox& list) {
  struct Row {
    KeyedRow row;
    long long number;
  };
  std::vector<Row> rows;
  // The selection is saved as keys before the refill, because the sort changes row positions.
  const std::vector<std::int64_t> selected = SelectedKeys(list);
  for (int i = 0; i < list.GetCount(); ++i) {
    const std::int64_t key = list.GetItemData(i);
    rows.push_back({{key, list.GetText(i)}, NumberOfKey(key)});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.number < b.number; });
  std::vector<KeyedRow> sorted;
  sorted.reserve(rows.size());
  for (Row& r : rows) sorted.push_back(std::move(r.row));
  FillKeyedRows(list, sorted);
  SelectKeys(list, selected);
}

std::vector<std::uint16_t> KeysToWrite(const platform::ListBox& list, const std::vector<std::uint16_t>& hidden) {
  std::vector<std::uint16_t> keys;
  for (std::int64_t key : RowKeys(list)) keys.push_back(static_cast<std::uint16_t>(key));
  // Without the hidden keys, a save would drop entries the user could not see: rows 5 and 7 with
  // hidden key 9 give 5, 7, 9.
  keys.insert(keys.end(), hidden.begin(), hidden.end());
  return keys;
}
