#include "shell/PbxCommands.h"

#include <string>

#include "connection/ui/ConnDlg.h"
#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "platform/ui/Dialog.h"
#include "platform/PbxText.h"
#include "platform/Messages.h"
#include "shell/AppCommands.h"
#include "kit/AppMessages.h"
#include "shell/AppViews.h"
#include "shell/ConsistencyCheck.h"
#include "shell/LinkSupervision.h"
#include "shell/LinkTransfer.h"
#include "kit/NexaloApp.h"
#include "shell/ResetQuestions.h"
#include "store/ui/DateTimeDlg.h"
#include "store/PbxLinkWindow.h"
#include "store/PbxRequests.h"
#include "store/ui/PbxResetDlg.h"
#include "store/ui/ReloadDlg.h"
#include "store/ui/ReplyWaitLoop.h"
#include "shell/NexaloView.h"
#include "store/ui/SaveSelDlg.h"
#include "store/ui/TableResetDlg.h"
#include "system/EquipmentModel.h"
#include "system/PortStates.h"
#include "equipment/ui/PortMonitors.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kConnectLosesConfigId = 66850;  // Be careful: Connecting reads ... would be lost ...
constexpr unsigned kResetAfterSaveId = 1201;   // The new setting will be effective only after pabx's reset ...
constexpr unsigned kUnsentChangesRefreshId = 65850;  // Some changes did not reach the Pabx ... refresh anyway?
constexpr unsigned kUnsentPartsLostId = 66400;  // Only the parts chosen are sent ... will be lost:
constexpr unsigned kContinueId = 195;           // Do you want to continue?
constexpr unsigned kConnectLinkType = 1;
constexpr std::uint16_t kAllTablesChanged = 0xFF;

// The consistency check before leaving the PBX; true when there is nothing
// to mend or the user goes on anyway.
bool ProblemsAccepted() {
  CheckConfiguration();
  return AcceptProblemsFound();
}

void ShowPortMonitor(PortMonitor monitor, platform::WPARAM card, platform::LPARAM port) {
  if (card >= static_cast<platform::WPARAM>(kCardPositions)) return;
  SetPopupPort(static_cast<int>(card), static_cast<int>(port & 0xFF), monitor);
  ShowPortPopup(monitor, PortMonitorPoint(static_cast<int>(card), static_cast<int>(port & 0xFF)));
  PostEquipmentRedraw();
}

// The save reads the whole configuration back from the PBX: the unsent
// changes of every part not among `chosen` would go with that read. Asks
// first, naming those parts, No by default.
bool AcceptUnsentPartsLost(unsigned chosen) {
  static_assert(store::SAVE_CONFIGURATION == PART_CONFIGURATION &&
                store::SAVE_PUBLIC_DIRECTORY == PART_PUBLIC_DIRECTORY &&
                store::SAVE_LEAST_COST_ROUTING == PART_LEAST_COST_ROUTING);
  const unsigned dropped = theApp().UnsentParts & ~chosen;
  if (!dropped) return true;
  static constexpr std::pair<unsigned, unsigned> kPartNames[] = {
      {PART_CONFIGURATION, 913},       // Configuration
      {PART_PUBLIC_DIRECTORY, 458},    // Public directory
      {PART_LEAST_COST_ROUTING, 914},  // L.C.R.
  };
  std::string text = LoadLangString(kUnsentPartsLostId);
  for (const auto& [part, nameId] : kPartNames)
    if (dropped & part) text += "\n- " + LoadLangString(nameId);
  return YesNoBox(text + "\n" + LoadLangString(kContinueId), true);
}

}  // namespace

bool RunConnectDialog() {
  CConnDlg dialog(store::WaitMainWindow());
  dialog.SetParams(&store::PbxLinkWindow(), platform::WM_LINK_DATA, platform::WM_LINK_TIMEOUT, kConnectLinkType);
  if (dialog.DoModal() != platform::IDOK || !connection::IsConnected()) return false;
  // A link that ended in the middle of a frame left its start behind: the
  // new link's replies must not be joined to it.
  store::PbxLinkWindow().ResetAssembler();
  return true;
}

void OnConnect() {
  // The read replaces the configuration in memory: ask before losing changes.
  if (theApp().ModifiedOffline && !YesNoBoxId(kConnectLosesConfigId, true)) return;
  if (!RunConnectDialog()) return;
  SetEquipmentCabinet(0);
  TransferConfiguration(false, 0);
}

void OnDisconnect() {
  // Changes stored while connected but never sent (refused while another
  // reply was awaited, or the link lost before their acknowledge) would go
  // with the configuration: ask first, keeping the link by default.
  if (!AskToDropUnsentChanges()) return;
  if (!ProblemsAccepted()) {
    PostTreeRebuildMessage(1);  // stay connected to mend them
    return;
  }
  EndLinkAfterResetQuestions();
}

void OnRefresh() {
  // The read replaces every change the PBX never received (the reload
  // clears the marks once memory equals the PBX): ask first, No by default.
  if (theApp().UnsentParts && !YesNoBoxId(kUnsentChangesRefreshId, true)) return;
  // The reload ends with the views showing what it read (or the new
  // configuration a failed read leaves).
  store::RunReload(0);
}

void OnReset() {
  store::CResetMode dialog(1, store::WaitMainWindow());
  dialog.DoModal();
}

void OnSaveOnPbx() {
  store::CSaveMode selection(store::WaitMainWindow());
  if (selection.DoModal() != platform::IDOK || !selection.ChosenParts()) return;
  // No to the question sends nothing: the changes stay, still unsent.
  if (!AcceptUnsentPartsLost(selection.ChosenParts())) return;
  if (!RunConnectDialog()) return;
  if (!TransferConfiguration(true, selection.ChosenParts())) return;
  store::NotifyPbxTableChanged(kAllTablesChanged, 0);
  NoteResetRequired(kResetAfterSaveId, theApp().ResetPending);
}

void OnTableReset() {
  store::CResetTab dialog(store::WaitMainWindow());
  dialog.DoModal();
}

void OnDateTime() {
  store::CDateTime dialog(store::WaitMainWindow());
  dialog.DoModal();
}

void OnDiagnostic() {
  CNexaloApp& app = theApp();
  if (ViewHooks().setEquipmentDrawingHeight) ViewHooks().setEquipmentDrawingHeight(kEquipmentDrawingHeight);
  app.DiagnosticMode = 1;
  SetEquipmentCabinet(0);
  RefreshStatus();
  ClearDiagnosticTable(TheDiagnosticState());
  // Without the physical equipment the view stays as it was; the next poll
  // step or Equipment/Tables leave diagnostic mode.
  if (!store::RequestPhysicalEquipment()) return;
  store::SendDiagnosticStart();
  TakeReportedEquipment();
  CompareCardsForDiagnostic();
  ShowEquipment();
  app.PolledSlot = GetEthernetSlot() == 0 ? 1 : 0;
  store::RequestPortState(app.PolledSlot);
  PostEquipmentRedraw();
}

void OnResetPending() { AskResets(UnsentLoss::NotAsked); }

void InstallPbxCommands() {
  RegisterCommandHandler(kCmdConnect, OnConnect);
  RegisterCommandHandler(kCmdDisconnect, OnDisconnect);
  RegisterCommandHandler(kCmdRefresh, OnRefresh);
  RegisterCommandHandler(kCmdReset, OnReset);
  RegisterCommandHandler(kCmdSaveOnPbx, OnSaveOnPbx);
  RegisterCommandHandler(kCmdTableReset, OnTableReset);
  RegisterCommandHandler(kCmdDateTime, OnDateTime);
  RegisterCommandHandler(kCmdDiagnostic, OnDiagnostic);
  RegisterCommandHandler(kCmdResetPending, OnResetPending);
  RegisterAppMessageHandler(platform::WM_SHOW_T0_MONITOR, [](platform::WPARAM card, platform::LPARAM port) {
    ShowPortMonitor(PortMonitor::T0, card, port);
  });
  RegisterAppMessageHandler(platform::WM_SHOW_S0_MONITOR, [](platform::WPARAM card, platform::LPARAM port) {
    ShowPortMonitor(PortMonitor::S0, card, port);
  });
  // The save selection runs the same check as a disconnection.
  store::SaveSelHooks().checkConfiguration = [] { CheckConfiguration(); };
  store::SaveSelHooks().problemText = [] { return GetProblemText(); };
}
