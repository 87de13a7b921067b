#include "extensions/ui/ExtensionPage.h"

#include <utility>

#include "extensions/Extension.h"
#include "extensions/ui/ExtensionTable.h"
#include "image/ConfigImage.h"

CExtension* FindExtensionByKey(std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key); }

CExtensionPage::CExtensionPage(std::vector<std::uint16_t> keys, QWidget* parent)
    : CRecordPageOf(std::move(keys), parent) {}

std::vector<std::uint16_t> SelectedExtensionKeys() {
  const CExtensionTable* table = ConfigExtensionTable();
  return table ? table->SelectedKeys() : std::vector<std::uint16_t>{};
}
