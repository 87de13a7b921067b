#include "extensions/ui/ExtensionPage.h"

#include <utility>

#include "extensions/Extension.h"
#include "image/ConfigImage.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/Messages.h"

const CExtension* FindExtensionByKey(std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key); }

CExtensionPage::CExtensionPage(std::vector<std::uint16_t> keys, QWidget* parent)
    : CRecordPageOf(std::move(keys), parent) {}

CTableModule* ExtensionModule() {
  return HostedModule(TK_EXTENSIONS);
}

std::vector<std::uint16_t> SelectedExtensionKeys() {
  const CTableModule* table = ExtensionModule();
  return table ? table->SelectedKeys() : std::vector<std::uint16_t>{};
}

std::vector<const CExtension*> SelectedExtensions() {
  std::vector<const CExtension*> selected;
  for (std::uint16_t key : SelectedExtensionKeys())
    if (const CExtension* ext = FindExtensionByKey(key)) selected.push_back(ext);
  return selected;
}

RecordRefresh ExtensionRefresh() {
  return [](const std::vector<std::uint32_t>& keys) {
    if (keys.empty()) return;
    if (RecordRefresh table = TableRefresh(ExtensionModule(), TreeMessageTarget())) table(keys);
    platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0);
  };
}
