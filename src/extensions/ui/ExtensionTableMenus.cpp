// The extension table's popup menus, their state for the selection, the
// commands they carry and the paste of copied settings.
#include <QAction>
#include <QMenu>
#include <algorithm>

#include "connection/LinkState.h"
#include "rules/ExtensionLinks.h"
#include "extensions/ui/ExtensionSheet.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ModInt.h"
#include "extensions/ui/NewInt.h"
#include "extensions/ui/RinumExt.h"
#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "kit/PopupMenus.h"
#include "kit/RecordSheet.h"
#include "kit/ViewModeMenus.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "extensions/ExtensionTokens.h"

namespace {

constexpr unsigned kPasteErrorId = 1136;  // Error executing Paste command!

// While connected, the User profile only looks.
bool IsReadOnlyUser() { return connection::IsConnected() && theApp().ProfileLevel == 0; }

// The rule of a page's item: the page is offered for the selection and the
// profile may write. The item and the command both ask it.
bool PageItemEnabled(const CExtensionTable& table, unsigned command) {
  return !IsReadOnlyUser() && IsPageOffered(ExtensionSheetPages(), command, table.SheetContext());
}

}  // namespace

std::vector<ModuleMenuRow> CExtensionTable::RootMenuRows() const {
  return {{0, kCmdExtAdd, 105, [](const MenuState&) { return !IsReadOnlyUser(); }}, {1}};
}

std::vector<ModuleMenuRow> CExtensionTable::LeafMenuRows() const {
  // While connected the User profile only looks: the commands that change
  // something are grey for it, Modify (which shows) is not.
  const auto writes = [](MenuRule rule) -> MenuRule {
    return [rule = std::move(rule)](const MenuState& state) { return !IsReadOnlyUser() && rule(state); };
  };
  // One local extension selected: the copies of per-mode settings.
  const auto oneLocal = [this](const MenuState& state) {
    const std::vector<const CExtension*> selected = SelectedRecords();
    return state.selected == 1 && selected.size() == 1 && !selected.front()->IsRemote();
  };
  std::vector<ModuleMenuRow> rows{
      {0, kCmdExtErase, 114, [this](const MenuState&) { return CanEraseSelection(); }},
      {0, kCmdExtModify, 115, menurules::OneSelected},
      {0, kCmdExtRenumber, 118, [this](const MenuState&) { return CanRenumberSelection(); }},
      {1}};
  // A page is enabled when its row in the page table is offered for the selection.
  for (const ExtensionPageInfo& page : kExtensionPages) {
    const unsigned command = page.command;
    rows.push_back(
        {0, command, page.captionId, [this, command](const MenuState&) { return PageItemEnabled(*this, command); }});
  }
  rows.push_back({1});
  for (const ExtensionCopyInfo& copy : kExtensionCopies) {
    MenuRule rule = copy.command == kCmdCopyAnswerGroups ? MenuRule(menurules::OneSelected) : MenuRule(oneLocal);
    rows.push_back({0, copy.command, copy.copyTextId, writes(std::move(rule))});
  }
  // Paste: something copied, and for the per-mode settings every target in
  // one company.
  rows.push_back({0, kCmdPaste, kPasteTextId, writes([this](const MenuState&) {
                    if (copySource_ == 0) return false;
                    if (copySource_ == kCmdCopyAnswerGroups) return true;
                    const std::vector<const CExtension*> selected = SelectedRecords();
                    return !selected.empty() && std::all_of(selected.begin(), selected.end(), [&](const CExtension* ext) {
                      return ext->company == selected.front()->company;
                    });
                  })});
  return rows;
}

std::vector<MenuCommandItem> CExtensionTable::ViewModeRows() const {
  std::vector<MenuCommandItem> rows;
  for (const ExtensionViewInfo& view : kExtensionViews) rows.push_back({view.command, view.captionId});
  return rows;
}

int CExtensionTable::ViewModeFamily() const { return kExtensionFamily; }

void CExtensionTable::RebuildMenus() {
  CTableModule::RebuildMenus();
  ApplyPasteTitle();
}

QAction* CExtensionTable::ViewModeAction() const {
  if (!rootMenu) return nullptr;
  for (QAction* action : rootMenu->actions())
    if (action->menu()) return action;
  return nullptr;
}

void CExtensionTable::ApplyPasteTitle() {
  const ExtensionCopyInfo* copy = FindExtensionCopy(copySource_);
  if (QAction* paste = FindMenuCommand(leafMenu, kCmdPaste))
    paste->setText(QString::fromStdString(LoadLangString(copy ? copy->pasteTextId : kPasteTextId)));
}

std::string CExtensionTable::MenuCommandText(unsigned command) const {
  QAction* action = FindMenuCommand(leafMenu, command);
  if (!action) action = FindMenuCommand(rootMenu, command);
  return action ? action->text().toStdString() : std::string();
}

bool CExtensionTable::IsViewModeMenuEnabled() const {
  const QAction* action = ViewModeAction();
  return action && action->isEnabled();
}

bool CExtensionTable::IsPageAllowed(int page) const {
  const std::vector<const CExtension*> selected = SelectedRecords();
  return ExtensionPageAllows(page, std::vector<const CExtension*>(selected.begin(), selected.end()));
}

PageContext CExtensionTable::SheetContext() const { return CurrentPageContext(SelectedKeys()); }

bool CExtensionTable::CanEraseSelection() const {
  const std::vector<const CExtension*> selected = SelectedRecords();
  if (selected.empty() || IsReadOnlyUser()) return false;
  // The service extensions keep the PBX reachable: only the maker's profile
  // erases what is on the service ports.
  if (theApp().ProfileLevel < 3)
    for (const CExtension* ext : selected)
      if (ext->onServicePort) return false;
  return true;
}

bool CExtensionTable::CanRenumberSelection() const {
  const std::vector<const CExtension*> selected = SelectedRecords();
  if (selected.empty() || IsReadOnlyUser()) return false;
  return std::none_of(selected.begin(), selected.end(), [](const CExtension* ext) { return ext->IsRemote(); });
}

void CExtensionTable::UpdateMenus() {
  CTableModule::UpdateMenus();
  if (QAction* views = ViewModeAction()) views->setEnabled(!IsReadOnlyUser());
  ApplyPasteTitle();
  SetViewMenuMarks();
}

void CExtensionTable::OnOpenItem(int /*leafIndex*/) {
  UpdateMenus();
  OnCommand(kCmdExtOptionsPage);
}

bool CExtensionTable::OnTableCommand(unsigned command) {
  if (FindExtensionView(command) >= 0) {
    currentView_ = command;
    SetCurrentViewModeItem(kExtensionFamily, command);
    theApp().SelectedTableKind = TK_EXTENSIONS;
    // Asks for the company of the per-company views, then refreshes.
    TheModuleHost()->showTableFamily(TK_EXTENSIONS);
    SetViewMenuMarks();
    return true;
  }
  if (FindExtensionPage(command) >= 0) {
    RunPageCommand(command);
    return true;
  }
  if (const ExtensionCopyInfo* copy = FindExtensionCopy(command)) {
    const std::vector<const CExtension*> selected = SelectedRecords();
    if (selected.empty()) return true;
    copySource_ = copy->command;
    copySourceKey_ = selected.front()->key;
    ApplyPasteTitle();
    return true;
  }
  switch (command) {
    case kCmdExtAdd: {
      CNewInt dialog;
      dialog.DoModal();
      return true;
    }
    case kCmdExtModify:
      if (SelectedRecords().size() == 1) RunModifyExtensionDialog();
      return true;
    case kCmdExtRenumber:
      if (CanRenumberSelection()) RunRenumberExtensionsDialog();
      return true;
    case kCmdPaste:
      // A refusal was shown, a failed write ended the link: the command is over either way.
      static_cast<void>(Paste());
      return true;
    default:
      return false;
  }
}

void CExtensionTable::RunPageCommand(unsigned command) {
  // A command that arrives another way while its item is grey opens nothing.
  if (!PageItemEnabled(*this, command)) return;
  RunRecordSheet(SheetTitle(), ExtensionSheetPages(), SheetContext(), command);
}

bool CExtensionTable::Paste() {
  const CExtension* source = TheConfigImage().extensions.FindByKey(copySourceKey_);
  const ExtensionCopyInfo* copy = FindExtensionCopy(copySource_);
  bool valid = source && copy;
  const std::vector<std::uint16_t> keys = SelectedKeys();
  for (std::uint16_t key : keys) valid = valid && TheConfigImage().extensions.FindByKey(key);
  if (!valid) {
    MessageBoxOkId(kPasteErrorId);
    return false;
  }
  // Each value is the source's as it is when written, found again by key
  // after every wait; the target takes it from its item.
  const CExtensionRecords& records = TheConfigImage().extensions;
  for (std::uint16_t id : keys) {
    const CExtension* target = records.FindByKey(id);
    if (!target) continue;
    for (int m : TheConfigImage().companies.ModeNumbers(target->company)) {
      const auto i = static_cast<std::size_t>(m);
      const auto mode = static_cast<std::uint16_t>(m);
      const auto copyWord = [&](std::uint16_t token, auto read) {
        const CExtension* from = records.FindByKey(copySourceKey_);
        return !from || SetNumberParam(token, id, read(*from));
      };
      if (copy->command == kCmdCopyRoutes) {
        if (!copyWord(TOKEN_EXT_ROUTES | mode, [i](const CExtension& e) { return e.routes[i]; }) ||
            !copyWord(TOKEN_EXT_DEFAULT_ROUTE, [](const CExtension& e) { return e.defaultRoute; }))
          return false;
      } else if (copy->command == kCmdCopyBarring) {
        if (!copyWord(TOKEN_EXT_TRUNK_BARRING | mode, [i](const CExtension& e) { return e.trunkBarring[i]; }) ||
            !copyWord(TOKEN_EXT_EXTENSION_BARRING | mode, [i](const CExtension& e) { return e.extensionBarring[i]; }) ||
            !copyWord(TOKEN_EXT_LOCKED_BARRING | mode, [i](const CExtension& e) { return e.lockedBarring[i]; }))
          return false;
      }
    }
    if (copy->command == kCmdCopyAnswerGroups) {
      const CExtension* from = records.FindByKey(copySourceKey_);
      if (from && !SetNumberParam(TOKEN_EXT_ANSWER_GROUPS, id, from->answerGroups)) return false;
    }
    if (currentView_ == copy->view) PostRefresh(false);
  }
  return true;
}
