#include "extensions/ui/ExtensionPage.h"

#include <utility>

#include "extensions/Extension.h"
#include "extensions/ui/ExtensionTable.h"
#include "store/ConfigImage.h"

CExtensionPage::CExtensionPage(std::vector<std::uint16_t> keys, QWidget* parent)
    : platform::PropertyPage(parent), keys_(std::move(keys)) {}

CExtension* CExtensionPage::Record() const {
  return keys_.empty() ? nullptr : TheConfigImage().extensions.FindByKey(keys_.front());
}

std::vector<CExtension*> CExtensionPage::Records() const {
  std::vector<CExtension*> records;
  for (std::uint16_t key : keys_)
    if (CExtension* ext = TheConfigImage().extensions.FindByKey(key)) records.push_back(ext);
  return records;
}

std::vector<std::uint16_t> SelectedExtensionKeys() {
  std::vector<std::uint16_t> keys;
  if (const CExtensionTable* table = ConfigExtensionTable()) table->SelectedKeys(keys);
  return keys;
}
