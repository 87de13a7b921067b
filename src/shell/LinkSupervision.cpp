#include "shell/LinkSupervision.h"

#include "kit/ConfigLifecycle.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include "connection/LinkState.h"
#include "platform/IdleWork.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "shell/AppCommands.h"
#include "shell/AppViews.h"
#include "shell/ConsistencyCheck.h"
#include "kit/NexaloApp.h"
#include "shell/PollStep.h"
#include "shell/ResetQuestions.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "store/PbxReplies.h"
#include "store/PbxRequests.h"
#include "store/ui/PbxResetDlg.h"
#include "store/ProgrammingLink.h"
#include "store/ui/ReloadDlg.h"
#include "equipment/ui/PopPing.h"
#include "store/ReplyWait.h"
#include "equipment/ui/PortMonitors.h"
#include "store/ui/ReplyWaitLoop.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kLinkLostTextId = 1091;    // Connection to Pabx hang up!
constexpr unsigned kResetGoingOnTextId = 1745;  // Pabx is being reset ...
constexpr unsigned kUnsentChangesLostId = 65500;  // Some changes did not reach the Pabx ... disconnect anyway?
constexpr unsigned kChoicesNotCarriedOutId = 66150;  // These choices were not carried out, the link ... lost:
constexpr unsigned kUnsentKeptId = 66980;  // Some changes did not reach the Pabx: kept off line ... Save on Pabx ... file
constexpr int kMaxModalChain = 64;

// The clean-up after a lost link, run once the program is idle.
struct PendingTeardown {
  bool pending = false;  // the image clean-up is still to do
  bool held = false;     // the clean-up waits in the idle work
  bool afterReset = false;
};

struct SupervisionState {
  PendingTeardown teardown;
};

SupervisionState& S() {
  static SupervisionState state;
  return state;
}

// Whether the end of the link leaves the configuration in memory: when the
// user asked so (View > Config on disconnect), and whenever it holds changes
// that never reached the PBX, which would go unseen with it, unless the user
// has accepted their loss: a reset "now" asks first. (A command that said
// they would be lost, Refresh or Table reset, and lost the link during its
// read has dealt with them before the clean-up.)
bool LinkEndKeeps(bool afterReset) {
  const CNexaloApp& app = theApp();
  return app.KeepConfigOnDisconnect || (app.UnsentParts && !afterReset);
}

// Whether the clean-up, run now on the configuration it was held for, frees it.
bool TeardownFrees() { return S().teardown.pending && !LinkEndKeeps(S().teardown.afterReset); }

// The message of a lost link (or a reset), and what becomes of the unsent
// changes of the configuration it left, if any.
std::string LinkLostText(unsigned textId) {
  std::string text = LoadLangString(textId);
  if (theApp().UnsentParts) text += "\n" + LoadLangString(kUnsentKeptId);
  return text;
}

// Tells the user which held choices were not carried out for the lost link.
void ShowChoicesNotCarriedOut() {
  const std::vector<std::string> dropped = platform::TakeDroppedChoices();
  if (dropped.empty()) return;
  std::string text = LoadLangString(kChoicesNotCarriedOutId);
  for (const std::string& what : dropped) text += "\n- " + what;
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK | platform::MB_ICONWARNING);
}

// Runs behind the choices made before the link was found lost, which ran on
// the configuration they were chosen on (View > Config on disconnect among
// them); those made since are dropped when the configuration goes. The
// clean-up is for the configuration that was connected (`heldOn`): one that
// a choice put in its place (a file read, a new configuration; a directory or
// routing file read into it too) is the user's now and stays.
void RunTeardown(unsigned heldOn) {
  PendingTeardown& t = S().teardown;
  if (!t.held) return;  // reset since it was held
  const bool afterReset = t.afterReset;
  const unsigned configuration = platform::ConfigurationGeneration();
  if (t.pending) {
    t.pending = false;
    const bool replaced = configuration != heldOn;
    Disconnect(replaced || LinkEndKeeps(afterReset), true);
  }
  if (platform::ConfigurationGeneration() != configuration)
    platform::DropChoicesOfFreedConfiguration(configuration);
  t = PendingTeardown{};
  // The main window has gone (the program ends): nothing more is shown.
  if (!CSplitterFrame::Instance()) {
    theApp().PhoneResetList.clear();
    static_cast<void>(platform::TakeDroppedChoices());
    return;
  }
  if (afterReset) {
    platform::ShowPrompt(LinkLostText(kResetGoingOnTextId), kAppCaption, platform::MB_OK | platform::MB_ICONINFORMATION);
  } else {
    theApp().PhoneResetList.clear();
    theApp().UpdateResetToolbar();
    platform::ShowPrompt(LinkLostText(kLinkLostTextId), kAppCaption, platform::MB_OK);
  }
  ShowChoicesNotCarriedOut();
  PostTreeRebuildMessage(1);
}

// Ends the modal loop of every window above the main window, innermost first.
// A window that needs no link stays, and with it the command that opened it.
void EndModalWindows() {
  if (platform::LinkFreeWindowOpen()) return;
  QWidget* main = store::WaitMainWindow();
  for (int i = 0; i < kMaxModalChain; ++i) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == main) break;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->done(0);
    } else {
      modal->hide();
    }
    if (QApplication::activeModalWidget() == modal) break;  // it refused to go
  }
}

}  // namespace

void Disconnect(bool leaveViews, bool noRebuild) {
  CNexaloApp& app = theApp();
  if (ViewHooks().setEquipmentCabinet) ViewHooks().setEquipmentCabinet(0);
  StopPolling(true);
  app.DiagnosticMode = 0;
  // Views left as they are keep what is shown, and the flag that says so.
  if (!leaveViews) ShowEquipment();
  app.PingRecords.clear();
  connection::Disconnect();
  if (!leaveViews) {
    if (!app.KeepConfigOnDisconnect) {
      // A new configuration. Off line the setters only store: no write is
      // refused.
      static_cast<void>(ResetConfiguration());
    }
    if (!noRebuild) PostTreeRebuildMessage(1);
  }
  app.ResetPending = 0;
  // Whatever a lost link left to do is done now (its messages still come).
  S().teardown.pending = false;
}

void EndLinkAfterResetQuestions() {
  AskResets(UnsentLoss::Asked);
  theApp().PhoneResetList.clear();
  Disconnect(false, false);
  theApp().UpdateResetToolbar();
}

bool AskToDropUnsentChanges() {
  const CNexaloApp& app = theApp();
  if (!app.UnsentParts || app.KeepConfigOnDisconnect) return true;
  return YesNoBoxId(kUnsentChangesLostId, true);
}

void OnLinkLost(bool end, bool afterReset) {
  HidePopups();
  EndModalWindows();
  if (!end) return;
  // The link closes now, so nothing more is sent or awaited on it; the image
  // is freed later, never under a handler, window or wait that may still use it.
  connection::Disconnect();
  PendingTeardown& t = S().teardown;
  t.pending = true;
  t.afterReset = t.afterReset || afterReset;
  if (!t.held) {
    t.held = true;
    platform::HoldConfigurationEnd(RunTeardown, TeardownFrees);
  }
}

void InstallLinkSupervision() {
  InstallPollStep();
  SetDisconnectHandler([](bool leaveViews, bool noRebuild) { Disconnect(leaveViews, noRebuild); });
  // Exit has asked about the changes the PBX never received.
  FrameHooks().askResets = [] { AskResets(UnsentLoss::Asked); };
  SetHidePopupsHook([] { HidePopups(); });
  store::LinkLostHook() = [] { OnLinkLost(true, false); };
  store::ResetLinkLostHook() = [] { OnLinkLost(true, true); };
  store::AcceptUnsentLossHook() = [] { return AskToDropUnsentChanges(); };
  store::RequestHooks& requests = store::PbxRequestHooks();
  requests.redrawCard = [](int position) { RedrawCard(position); };
  requests.markPolledUnit = [](int flag, int subUnit) { MarkPolledUnit(flag, subUnit); };
  requests.endPortWatch = [] { EndPortWatch(); };
  // A generation this program cannot work with on line: off line, keeping
  // what was read.
  requests.goOffline = [] { Disconnect(true, false); };
}

void ResetLinkSupervision() {
  TheWatchedPort() = WatchedPort{};
  TheLinkTimings() = LinkTimings{};
  S().teardown = PendingTeardown{};
  DestroyPortPopups();
}
