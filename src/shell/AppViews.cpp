/*
 * Switches the main window between equipment view and tables, keeping the state in theApp() in
 * step with the pane shown. The command handlers reset the cabinet first, then go through
 * ShowEquipment or ShowTables, which set flags, pane and title. The tree and the equipment view
 * are told last, by posted messages.
 */
#include "shell/AppViews.h"

#include "groups/ui/CpChoo.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "shell/AppCommands.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "kit/ViewModeMenus.h"

namespace {

constexpr unsigned kProgramNameId = 1050;  // Telvane

// The views of extensions and trunk numbers that list the records of one company.
bool CurrentViewIsPerCompany(int kind) {
  // The item counts only within its own family: 32815 gives true for trunk numbers but false for
  // extensions. Other kinds give false, so ShowTables asks for no company.
  unsigned item = CurrentViewModeItem(kind);
  if (kind == kExtensionFamily) return item == 32788 || item == 32787;
  if (kind == kTrunkNumberFamily) return item == 32875 || item == 32815 || item == 32874 || item == 32816;
  return false;
}

void SetMainTitle(const std::string& title) {
  if (theApp().Frame) theApp().Frame->setFrameTitle(title);
}

}  // namespace

void ShowEquipment() {
  UncheckTableMenus(true);
  theApp().EquipmentShown = 1;
  // Without a frame the flag above is still set; only the pane switch is skipped.
  if (CSplitterFrame* frame = CSplitterFrame::Instance()) frame->ShowRightPane(true);
  SetMainTitle(platform::LoadText(kProgramNameId));
}

void ShowTables() {
  CNexaloApp& app = theApp();
  const ShellViewHooks& hooks = ViewHooks();
  // Asked before any flag, pane or title changes; the switch then goes on whatever the answer.
  if (CurrentViewIsPerCompany(app.SelectedTableKind)) ChooseCompanyIfSeveral();
  app.EquipmentShown = 0;
  app.DiagnosticMode = 0;
  if (CSplitterFrame* frame = CSplitterFrame::Instance()) frame->ShowRightPane(false);
  // Before the tree has named a table the title is the program's name alone.
  SetMainTitle(app.TitleText.empty() ? platform::LoadText(kProgramNameId) : app.TitleText);
  app.TableFamily = app.SelectedTableKind;
  CheckFamilyMenuItem();
  platform::PostMessageTo(hooks.tree, platform::WM_REFRESH_TABLE, static_cast<platform::WPARAM>(app.TableFamily), 0);
}

void ShowTableFamily(int kind) {
  theApp().TableFamily = kind;
  UncheckTableMenus(false);
  ShowTables();
}

void OnConfigOnDisconnect() { theApp().KeepConfigOnDisconnect = theApp().KeepConfigOnDisconnect ? 0 : 1; }

void OnEquipment() {
  SetEquipmentCabinet(0);
  if (ViewHooks().setEquipmentDrawingHeight) ViewHooks().setEquipmentDrawingHeight(kEquipmentDrawingHeight);
  // ShowEquipment leaves DiagnosticMode alone, so it is cleared here; ShowTables clears it itself.
  theApp().DiagnosticMode = 0;
  ShowEquipment();
  platform::PostMessageTo(ViewHooks().tree, platform::WM_REBUILD_TREE, 0, 0);
  platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0);
}

void OnTables() {
  SetEquipmentCabinet(0);
  ShowTables();
}

void InstallViewCommands() {
  RegisterCommandHandler(kCmdConfigOnDisconnect, OnConfigOnDisconnect);
  RegisterCommandHandler(kCmdEquipment, OnEquipment);
  RegisterCommandHandler(kCmdTables, OnTables);
}
