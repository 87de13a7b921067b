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
#include "shell/AppCommands.h"
#include "shell/AppViews.h"
#include "shell/ConsistencyCheck.h"
#include "shell/FileCommands.h"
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

void RunTeardown() {
  PendingTeardown& t = S().teardown;
  if (!t.held) return;  // reset since it was held
  const bool afterReset = t.afterReset;
  if (t.pending) {
    t.pending = false;
    Disconnect(theApp().KeepConfigOnDisconnect != 0, true);
  }
  t = PendingTeardown{};
  if (afterReset) {
    MessageBoxId(kResetGoingOnTextId, true);
  } else {
    theApp().PhoneResetList.clear();
    theApp().UpdateResetToolbar();
    MessageBoxOkId(kLinkLostTextId);
  }
  PostTreeRebuildMessage(1);
}

// Ends the modal loop of every window above the main window, innermost first.
void EndModalWindows() {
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
  app.EquipmentShown = 1;
  if (!leaveViews) ShowEquipment();
  app.PingRecords.clear();
  connection::Disconnect();
  if (!leaveViews) {
    if (!app.KeepConfigOnDisconnect) {
      ClearDataMem(CLEAR_ALL);
      DestroyConfiguration();
      // Off line the setters only store: no write is refused.
      static_cast<void>(ResetConfiguration());
    }
    if (!noRebuild) PostTreeRebuildMessage(1);
  }
  app.ResetPending = 0;
  // Whatever a lost link left to do is done now (its messages still come).
  S().teardown.pending = false;
}

bool AskToDropUnsentChanges() {
  const CNexaloApp& app = theApp();
  if (!app.ModifiedOffline || app.KeepConfigOnDisconnect) return true;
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
    platform::HoldUntilIdleFirst(RunTeardown);
  }
}

void InstallLinkSupervision() {
  InstallPollStep();
  SetDisconnectHandler([](bool leaveViews, bool noRebuild) { Disconnect(leaveViews, noRebuild); });
  FrameHooks().askResets = [] { AskResets(); };
  SetHidePopupsHook([] { HidePopups(); });
  store::LinkLostHook() = [] { OnLinkLost(true, false); };
  store::ResetLinkLostHook() = [] { OnLinkLost(true, true); };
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
