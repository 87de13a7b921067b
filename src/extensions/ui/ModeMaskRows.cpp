/*
 * Converts between a 32-bit mask and the rows of a list box: rows are built from the mask's bits,
 * and after an add or a remove the mask is read back from the keys of the rows. No state is kept
 * besides the list itself.
 */
#include "extensions/ui/ModeMaskRows.h"

#include <QWidget>
#include <algorithm>
#include <string>

#include "platform/ui/ListBox.h"
#include "ui_helpers/ui/KeyedRows.h"

namespace {

std::uint32_t ListedMask(const platform::ListBox& list) {
  std::uint32_t mask = 0;
  // With a base of 0x20, key 0x25 gives 0x25 & 0x1F = 5, so bit 5 is set. The unsigned 1u keeps
  // the shift valid for bit 31.
  for (std::int64_t key : RowKeys(list)) mask |= 1u << (key & 0x1F);
  return mask;
}

void EnableRemoveButton(const platform::ListBox& list, QWidget* removeButton) {
  if (removeButton) removeButton->setEnabled(list.GetCount() > 0);
}

}  // namespace

void ShowMaskRows(platform::ListBox& list, std::uint32_t mask, const std::vector<std::uint16_t>& keys,
                  std::uint16_t base, QWidget* removeButton) {
  list.ResetContent();
  for (unsigned n = 0; n < 32; ++n) {
    const auto key = static_cast<std::uint16_t>(base | n);
    if ((mask >> n & 1u) && std::find(keys.begin(), keys.end(), key) != keys.end())
      list.AddString(std::to_string(n), key);
  }
  list.SelectOnly(0);
  EnableRemoveButton(list, removeButton);
}

std::uint32_t AddMaskRows(const platform::ListBox& available, platform::ListBox& list, QWidget* removeButton) {
  CopySelectedRows(available, list, RowPlace::KeyOrder);
  EnableRemoveButton(list, removeButton);
  return ListedMask(list);
}

std::uint32_t RemoveMaskRows(platform::ListBox& list, QWidget* removeButton) {
  RemoveSelectedRows(list);
  EnableRemoveButton(list, removeButton);
  return ListedMask(list);
}

void FillNumberRows(platform::ListBox& list, std::vector<std::uint16_t>& keys, std::uint16_t base) {
  // Sorts the caller's vector in place; as the keys share one base, key order is also number
  // order.
  std::sort(keys.begin(), keys.end());
  list.ResetContent();
  for (std::uint16_t key : keys) list.AddString(std::to_string(key & ~base & 0xFFFF), key);
  list.SelectOnly(0);
}
