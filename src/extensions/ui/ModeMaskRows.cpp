#include "extensions/ui/ModeMaskRows.h"

#include <QWidget>
#include <algorithm>
#include <string>

#include "platform/ui/ListBox.h"
#include "ui_helpers/ui/ListRows.h"

namespace {

std::uint32_t ListedMask(const platform::ListBox& list) {
  std::vector<std::uint32_t> words(1, 0);
  ReadListBoxBitMask(list, words, 0);
  return words[0];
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
  if (removeButton) removeButton->setEnabled(list.GetCount() > 0);
}

std::uint32_t AddMaskRows(const platform::ListBox& available, platform::ListBox& list, QWidget* removeButton) {
  RowOrder numeric;
  numeric.numeric = true;
  MoveSelectedListBoxItems(available, list, removeButton, true, numeric);
  return ListedMask(list);
}

std::uint32_t RemoveMaskRows(platform::ListBox& list, QWidget* removeButton) {
  DeleteSelectedListBoxItems(list, removeButton);
  return ListedMask(list);
}

void FillNumberRows(platform::ListBox& list, std::vector<std::uint16_t>& keys, std::uint16_t base) {
  std::sort(keys.begin(), keys.end());
  list.ResetContent();
  for (std::uint16_t key : keys) list.AddString(std::to_string(key & ~base & 0xFFFF), key);
  list.SelectOnly(0);
}
