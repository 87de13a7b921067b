/*
 * Gives the extension sheet and its dialogs their access to records, selection and refresh. Work
 * is passed around as keys, and records are looked up in the image when needed, so a key whose
 * extension has vanished drops out instead of leaving a dangling pointer. The table is reached as
 * a hosted module and may be absent.
 */
#include "extensions/ui/ExtensionPage.h"

#include <utility>

#include "extensions/Extension.h"
#include "image/ConfigImage.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/Messages.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"

const CExtension* FindExtensionByKey(std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key); }

std::vector<const CExtension*> FindExtensionsByKeys(const std::vector<std::uint16_t>& keys) {
  std::vector<const CExtension*> extensions;
  for (std::uint16_t key : keys)
    if (const CExtension* ext = FindExtensionByKey(key)) extensions.push_back(ext);
  return extensions;
}

std::string ExtensionSheetTitle(const std::vector<std::uint16_t>& keys) {
  // The choice of wording depends on the records found, not on the keys given: two keys with one
  // surviving record give the single form.
  const std::vector<const CExtension*> extensions = FindExtensionsByKeys(keys);
  if (extensions.size() == 1)
    return platform::LoadText(405) + " " + extensions.front()->GetLabel().ToUi();  // Ext.
  std::string numbers;
  for (const CExtension* ext : extensions) {
    if (!numbers.empty()) numbers += ',';
    numbers += ext->number;
  }
  return platform::LoadText(404) + " " + PbxText::Held(numbers).ToUi();  // Extensions
}

CExtensionPage::CExtensionPage(std::vector<std::uint16_t> keys, QWidget* parent)
    : CRecordPageOf(std::move(keys), parent) {}

CTableModule* ExtensionModule() {
  return HostedModule(TK_EXTENSIONS);
}

std::vector<std::uint16_t> SelectedExtensionKeys() {
  const CTableModule* table = ExtensionModule();
  return table ? table->SelectedKeys() : std::vector<std::uint16_t>{};
}

std::vector<const CExtension*> SelectedExtensions() { return FindExtensionsByKeys(SelectedExtensionKeys()); }

RecordRefresh ExtensionRefresh() {
  // The table is looked up when the refresh runs, not when it is made, so opening or closing it in
  // between does no harm. The equipment view is redrawn even when there is no table refresh to
  // call.
  return [](const std::vector<std::uint32_t>& keys) {
    if (keys.empty()) return;
    if (RecordRefresh table = TableRefresh(ExtensionModule(), TreeMessageTarget())) table(keys);
    platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0);
  };
}
