// The extension table's popup menus, their state for the selection, the
// commands they carry and the paste of copied settings.
#include <QAction>
#include <QMenu>
#include <algorithm>
#include <array>

#include "connection/LinkState.h"
#include "store/ConfigImage.h"
#include "extensions/ExtensionLinks.h"
#include "extensions/ui/ExtensionSheet.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ModInt.h"
#include "extensions/ui/NewInt.h"
#include "extensions/ui/RinumExt.h"
#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "kit/PopupMenus.h"
#include "kit/RecordSheet.h"
#include "shell/Tree.h"
#include "kit/ViewModeMenus.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr std::uint16_t TOKEN_EXT_ANSWER_GROUPS = 0x109;
constexpr std::uint16_t TOKEN_EXT_DEFAULT_ROUTE = 0x114;
constexpr std::uint16_t TOKEN_EXT_TRUNK_BARRING = 0x1C0;
constexpr std::uint16_t TOKEN_EXT_EXTENSION_BARRING = 0x1D0;
constexpr std::uint16_t TOKEN_EXT_LOCKED_BARRING = 0x1E0;
constexpr std::uint16_t TOKEN_EXT_ROUTES = 0x1F0;
constexpr unsigned kPasteErrorId = 1136;  // Error executing Paste command!

// While connected, the User profile only looks.
bool IsReadOnlyUser() { return connection::IsConnected() && theApp().ProfileLevel == 0; }

}  // namespace

void CExtensionTable::RebuildMenus() {
  if (!viewMenu_) viewMenu_ = std::make_unique<QMenu>();
  const std::array<PopupMenuItem, 2> rootRows{{{0, kCmdExtAdd, 105}, {1, 0, 0}}};
  RebuildPopupMenu(rootMenu, rootRows);
  std::array<MenuCommandItem, kExtensionViewCount> viewRows{};
  for (std::size_t i = 0; i < viewRows.size(); ++i) viewRows[i] = {kExtensionViews[i].command, kExtensionViews[i].captionId};
  BuildCheckedPopupMenu(viewMenu_.get(), viewRows, CurrentViewIndex());
  AppendViewModeMenu(rootMenu, viewMenu_.get());

  std::vector<PopupMenuItem> leafRows{{0, kCmdExtErase, 114}, {0, kCmdExtModify, 115}, {0, kCmdExtRenumber, 118}, {1, 0, 0}};
  for (const ExtensionPageInfo& page : kExtensionPages) leafRows.push_back({0, page.command, page.captionId});
  leafRows.push_back({1, 0, 0});
  for (const ExtensionCopyInfo& copy : kExtensionCopies) leafRows.push_back({0, copy.command, copy.copyTextId});
  leafRows.push_back({0, kCmdPaste, kPasteTextId});
  RebuildPopupMenu(leafMenu, leafRows);
  ApplyPasteTitle();
  SetViewMenuMarks();
}

// The view-mode marks as the application keeps them: the current view while
// the extensions are shown, none while the equipment view is.
void CExtensionTable::SetViewMenuMarks() {
  if (!viewMenu_) return;
  for (QAction* action : viewMenu_->actions())
    action->setChecked(IsViewModeItemChecked(kExtensionFamily, action->property("command").toUInt()));
}

void CExtensionTable::ApplyPasteTitle() {
  const ExtensionCopyInfo* copy = FindExtensionCopy(copySource_);
  if (QAction* paste = FindMenuCommand(leafMenu, kCmdPaste))
    paste->setText(QString::fromStdString(LoadLangString(copy ? copy->pasteTextId : kPasteTextId)));
}

void CExtensionTable::SetEnabled(unsigned command, bool enabled) {
  if (QAction* action = FindMenuCommand(leafMenu, command)) action->setEnabled(enabled);
  if (QAction* action = FindMenuCommand(rootMenu, command)) action->setEnabled(enabled);
}

bool CExtensionTable::IsMenuCommandEnabled(unsigned command) const {
  QAction* action = FindMenuCommand(leafMenu, command);
  if (!action) action = FindMenuCommand(rootMenu, command);
  return action && action->isEnabled() && (!action->menu() || action->menu()->isEnabled());
}

std::string CExtensionTable::MenuCommandText(unsigned command) const {
  QAction* action = FindMenuCommand(leafMenu, command);
  if (!action) action = FindMenuCommand(rootMenu, command);
  return action ? action->text().toStdString() : std::string();
}

bool CExtensionTable::IsViewModeMenuEnabled() const {
  return viewMenu_ && viewMenu_->menuAction()->isEnabled();
}

bool CExtensionTable::IsPageAllowed(int page) const {
  const std::vector<CExtension*> selected = SelectedRecords();
  return ExtensionPageAllows(page, std::vector<const CExtension*>(selected.begin(), selected.end()));
}

PageContext CExtensionTable::SheetContext() const {
  std::vector<std::uint16_t> keys;
  SelectedKeys(keys);
  return CurrentPageContext(std::move(keys));
}

bool CExtensionTable::CanEraseSelection() const {
  const std::vector<CExtension*> selected = SelectedRecords();
  if (selected.empty() || IsReadOnlyUser()) return false;
  // The service extensions keep the PBX reachable: only the maker's profile
  // erases what is on the service ports.
  if (theApp().ProfileLevel < 3)
    for (const CExtension* ext : selected)
      if (ext->onServicePort) return false;
  return true;
}

bool CExtensionTable::CanRenumberSelection() const {
  const std::vector<CExtension*> selected = SelectedRecords();
  if (selected.empty() || IsReadOnlyUser()) return false;
  return std::none_of(selected.begin(), selected.end(), [](const CExtension* ext) { return ext->IsRemote(); });
}

void CExtensionTable::PrepareMenus() {
  TakeSelectionFromTree();
  UpdateMenus();
}

void CExtensionTable::UpdateMenus() {
  for (QMenu* menu : {rootMenu, leafMenu, viewMenu_.get()}) {
    if (!menu) continue;
    menu->setEnabled(true);
    for (QAction* action : menu->actions()) action->setEnabled(true);
  }
  if (viewMenu_) viewMenu_->menuAction()->setEnabled(true);

  const std::vector<CExtension*> selected = SelectedRecords();
  const std::size_t count = selected.size();
  bool allLocal = count > 0;
  bool sameCompany = count > 0;
  for (const CExtension* ext : selected) {
    allLocal = allLocal && !ext->IsRemote();
    sameCompany = sameCompany && ext->company == selected.front()->company;
  }
  SetEnabled(kCmdExtAdd, true);
  SetEnabled(kCmdExtModify, count == 1);
  const PageContext context = SheetContext();
  for (const ExtensionPageInfo& page : kExtensionPages)
    SetEnabled(page.command, IsPageOffered(pages, page.command, context));
  SetEnabled(kCmdExtErase, CanEraseSelection());
  SetEnabled(kCmdExtRenumber, CanRenumberSelection());
  SetEnabled(kCmdCopyRoutes, count == 1 && allLocal);
  SetEnabled(kCmdCopyBarring, count == 1 && allLocal);
  SetEnabled(kCmdCopyAnswerGroups, count == 1);
  ApplyPasteTitle();
  SetEnabled(kCmdPaste, copySource_ != 0 && (copySource_ == kCmdCopyAnswerGroups || sameCompany));

  if (IsReadOnlyUser()) {
    SetEnabled(kCmdExtAdd, false);
    if (viewMenu_) viewMenu_->menuAction()->setEnabled(false);
    SetEnabled(kCmdExtErase, false);
    SetEnabled(kCmdExtRenumber, false);
    for (const ExtensionPageInfo& page : kExtensionPages) SetEnabled(page.command, false);
    for (const ExtensionCopyInfo& copy : kExtensionCopies) SetEnabled(copy.command, false);
    SetEnabled(kCmdPaste, false);
  }
  SetViewMenuMarks();
}

void CExtensionTable::TrackMenu(bool isLeaf, int x, int y) {
  PrepareMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

void CExtensionTable::OnOpenItem(int /*leafIndex*/) {
  PrepareMenus();
  OnCommand(kCmdExtOptionsPage);
}

bool CExtensionTable::OnCommand(unsigned command) {
  if (FindExtensionView(command) >= 0) {
    if (!CheckViewModeMenuItem(viewMenu_.get(), command, currentView_)) currentView_ = command;
    SetCurrentViewModeItem(kExtensionFamily, command);
    theApp().SelectedTableKind = TK_EXTENSIONS;
    ShowTableFamily(TK_EXTENSIONS);  // asks for the company of per-company views, then refreshes
    SetViewMenuMarks();
    if (!ViewHooks().tree) RefreshList(true);
    return true;
  }
  if (FindExtensionPage(command) >= 0) {
    RunPageCommand(command);
    return true;
  }
  if (const ExtensionCopyInfo* copy = FindExtensionCopy(command)) {
    const std::vector<CExtension*> selected = SelectedRecords();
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
    case kCmdExtErase:
      if (CanEraseSelection()) RunEraseDialog(TK_EXTENSIONS);
      return true;
    case kCmdExtModify:
      if (SelectedRecords().size() == 1) RunModifyExtensionDialog();
      return true;
    case kCmdExtRenumber:
      if (CanRenumberSelection()) RunRenumberExtensionsDialog();
      return true;
    case kCmdPaste:
      Paste();
      return true;
    default:
      return false;
  }
}

void CExtensionTable::RunPageCommand(unsigned command) {
  if (!FindPageRow(pages, command)) return;  // its item is grey: nothing to open
  RunRecordSheet(SheetTitle(), pages, SheetContext(), command);
}

bool CExtensionTable::Paste() {
  const CExtension* source = TheConfigImage().extensions.FindByKey(copySourceKey_);
  const ExtensionCopyInfo* copy = FindExtensionCopy(copySource_);
  bool valid = source && copy;
  for (int index : selectedIndices) valid = valid && index >= 0 && index < static_cast<int>(TheConfigImage().extensions.Records().size());
  if (!valid) {
    MessageBoxOkId(kPasteErrorId);
    return false;
  }
  for (CExtension* target : SelectedRecords()) {
    const CCompanyRecords& companies = TheConfigImage().companies;
    const int modes = companies.ModeCount(companies.FindCompanyIndex(target->company));
    const std::uint16_t id = target->key;
    for (int m = 0; m < modes; ++m) {
      const auto i = static_cast<std::size_t>(m);
      const auto mode = static_cast<std::uint16_t>(m);
      if (copy->command == kCmdCopyRoutes) {
        target->routes[i] = source->routes[i];
        target->defaultRoute = source->defaultRoute;
        if (!SetNumberParam(TOKEN_EXT_ROUTES | mode, id, target->routes[i])) return false;
        if (!SetNumberParam(TOKEN_EXT_DEFAULT_ROUTE, id, target->defaultRoute)) return false;
      } else if (copy->command == kCmdCopyBarring) {
        target->trunkBarring[i] = source->trunkBarring[i];
        target->extensionBarring[i] = source->extensionBarring[i];
        target->lockedBarring[i] = source->lockedBarring[i];
        if (!SetNumberParam(TOKEN_EXT_TRUNK_BARRING | mode, id, target->trunkBarring[i])) return false;
        if (!SetNumberParam(TOKEN_EXT_EXTENSION_BARRING | mode, id, target->extensionBarring[i])) return false;
        if (!SetNumberParam(TOKEN_EXT_LOCKED_BARRING | mode, id, target->lockedBarring[i])) return false;
      }
    }
    if (copy->command == kCmdCopyAnswerGroups) {
      target->answerGroups = source->answerGroups;
      if (!SetNumberParam(TOKEN_EXT_ANSWER_GROUPS, id, target->answerGroups)) return false;
    }
    if (currentView_ == copy->view)
      platform::PostMessageTo(TheTree(), platform::WM_REFRESH_TABLE, TK_EXTENSIONS, 0);
  }
  return true;
}
