#include "shell/PollStep.h"

#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "connection/LinkState.h"
#include "platform/Messages.h"
#include "kit/AppMessages.h"
#include "kit/NexaloApp.h"
#include "shell/NexaloView.h"
#include "shell/SplitterFrame.h"
#include "store/PbxFrames.h"
#include "store/PbxReplies.h"
#include "store/PbxRequests.h"
#include "kit/LinkControl.h"
#include "store/ProgrammingLink.h"
#include "store/ReplyWait.h"
#include "store/ui/DateTimeDlg.h"
#include "system/EquipmentModel.h"
#include "equipment/ui/PortMonitors.h"
#include "equipment/ui/PopPing.h"
#include "ui_helpers/LangTexts.h"

// Traces of the keep-alive, for the debug output only (off by default:
// enable with QT_LOGGING_RULES="telvane.link.debug=true").
Q_LOGGING_CATEGORY(lcLink, "telvane.link", QtInfoMsg)

namespace {

constexpr std::size_t kMaxPingAddresses = 255;
constexpr int kPingWatchMs = 5;

// Set by the status reply while a keep-alive waits for it.
int g_statusReplied = 0;

// Receives the poll step; while a reply is awaited it is held and runs after
// that wait, so a step never finds the link lock taken by someone else.
class CPollTarget : public store::CWaitHeldTarget {
 protected:
  void OnTargetMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM) override {
    if (message == platform::WM_POLL_STEP) OnPollTick(wParam != 0);
  }
};

CPollTarget& PollTarget() {
  static CPollTarget target;
  return target;
}

bool IsCardPosition(int position) { return position >= 0 && position < kCardPositions; }

int CardTypeAt(int position) {
  return IsCardPosition(position) ? ConfigEquipment().cardType[static_cast<std::size_t>(position)] : 0;
}

// The plug-in in module place 2 of a CPU card, where the equipment puts a
// primary-rate module.
constexpr std::size_t kPrimaryRatePlace = 2;
int PrimaryRatePlugInAt(int position) {
  return IsCardPosition(position) ? ConfigEquipment().plugInType[static_cast<std::size_t>(position)][kPrimaryRatePlace]
                                  : 0;
}

connection::CConnSocket* OpenSocket() {
  auto& socket = connection::ProgrammingSocket();
  return socket && socket->IsOpen() ? socket.get() : nullptr;
}

// The result column of the open ping monitor: cleared on a keep-alive step,
// otherwise one ping per ticked device and the answers.
void RefreshPings(bool keepAliveDue) {
  const WatchedPort& w = TheWatchedPort();
  if (!w.watch || w.monitor != PortMonitor::Ping || w.port != 2 || CardTypeAt(w.card) != CARD_CPU) return;
  CPopPing* monitor = ThePingMonitor();
  if (!monitor) return;
  if (keepAliveDue) {
    monitor->ClearResults();
    return;
  }
  std::vector<std::uint32_t> addresses = monitor->GetCheckedValues();
  if (addresses.size() > kMaxPingAddresses) addresses.resize(kMaxPingAddresses);
  if (addresses.empty()) return;
  const std::uint16_t node = w.Key() & 0xFF00;
  store::PingAddresses(node, addresses.data(), addresses.size(), TheLinkTimings().pingMs);
  // Wait for the first answer (or the time-out); no other request meanwhile.
  if (theApp().LinkLock.Acquire()) {
    int ended = 0;
    int answered = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      for (std::uint32_t a : addresses)
        if (store::GetPingState(node, a) == 0) answered = 1;
    });
    watch.start(kPingWatchMs);
    store::WaitForReply(ended, answered);
  }
  // The monitor may have been closed during the wait.
  monitor = ThePingMonitor();
  if (!monitor) return;
  int index = 0;
  for (std::uint32_t a : addresses) {
    std::string result = "0";
    if (store::GetPingState(node, a) == 0) {
      std::string text;
      int length = 0;
      store::GetPingReplyText(node, a, text, length);
      // The reply holds the pinged address, then the result.
      const std::size_t end = text.find('\0');
      result = end == std::string::npos ? std::string() : text.substr(end + 1);
      result = result.substr(0, result.find('\0'));
    }
    monitor->SetResult(result, index++);
  }
}

// The queries of diagnostic mode for the polled card and the watched port.
// False when any of them failed.
bool QueryPolledCard() {
  CNexaloApp& app = theApp();
  const int slot = app.PolledSlot;
  bool ok = true;
  if (CardTypeAt(slot) == CARD_CPU) {
    const auto node = static_cast<std::uint16_t>(slot << 8);
    ok = store::RequestNodeState(node, true, false, 0);
    if (IsType5_10_11(PrimaryRatePlugInAt(slot))) {
      const int count = PolledCardSubunits();
      for (int i = 0; i < count; ++i)
        ok = store::RequestNodeState(static_cast<std::uint16_t>(node | (i + 2)), true, true, i) && ok;
    }
  } else {
    ok = store::RequestPortState(slot);
  }
  const WatchedPort& w = TheWatchedPort();
  if (ok && w.watch && (w.monitor == PortMonitor::T0 || w.monitor == PortMonitor::S0))
    ok = store::RequestNodeState(w.Key(), false, false, 0);
  return ok;
}

}  // namespace

bool CheckConnection(bool retry) {
  CNexaloApp& app = theApp();
  app.StatusReplied = 0;
  if (!OpenSocket() || app.LinkLock.IsAcquired()) return false;
  const auto frame = store::BuildRequest(nullptr, 0, 0, store::CMD_KEEP_ALIVE);
  if (!store::SendLocked(frame.data(), frame.size(), TheLinkTimings().keepAliveMs)) return false;
  app.KeepAliveFailed = 0;
  qCDebug(lcLink, "%s: INIZIO CHECK CONNESSIONE", kAppCaption);
  // The shared reply wait: the main window's work goes on, everything else
  // (a quit request, other windows' input, posted messages) waits for its end.
  int ended = 0;
  const store::WaitOutcome outcome = store::WaitForReply(ended, g_statusReplied);
  bool replied = outcome == store::WaitOutcome::Replied;
  if (outcome == store::WaitOutcome::TimedOut) {
    qCDebug(lcLink, "%s: POLL TIMER SCADUTO 10 SEC", kAppCaption);
    if (retry) replied = CheckConnection(false);
  } else if (outcome == store::WaitOutcome::WindowGone) {
    qCDebug(lcLink, "%s: POLL GETMESSAGE RET -1", kAppCaption);
  }
  app.StatusReplied = replied ? 1 : 0;
  app.KeepAliveFailed = 0;
  qCDebug(lcLink, "%s: FINE CHECK CONNESSIONE: %s", kAppCaption, replied ? "ESITO OK" : "DEVO BUTTARE GIU'");
  return replied;
}

// The link went while polling: the link supervision's reaction to a lost
// link, reached through the hook it installs.
static void EndLostLink() {
  if (const auto& lost = store::LinkLostHook()) lost();
}

void OnPollTick(bool keepAliveDue) {
  CNexaloApp& app = theApp();
  // A tick after the main window closed (the program ends): polling stops.
  if (!CSplitterFrame::Instance()) return;
  StopPolling(false);
  if (connection::CConnSocket* socket = OpenSocket(); socket && (socket->LastError() != 0 || socket->LinkLost())) {
    EndLostLink();
    return;
  }
  if (!connection::IsConnected()) return;
  if (keepAliveDue && !CheckConnection(true)) {
    EndLostLink();
    return;
  }
  if (IsCardPosition(app.PingPopupPort)) {
    ShowPingPopup(app.PingPopupPort, 2);
    app.PingPopupPort = -1;
  }
  if (app.DiagnosticMode) {
    RefreshPings(keepAliveDue);
    if (app.DiagnosticMode && CSplitterFrame::Instance()) {
      app.PolledSlot = NextPolledCard(app.PolledSlot);
      if (!QueryPolledCard())
        if (CSplitterFrame* frame = CSplitterFrame::Instance()) frame->ResetPollTickCounter();
    }
  }
  if (CSplitterFrame* frame = CSplitterFrame::Instance())
    app.PollTimerId = frame->SetTimer(CSplitterFrame::kPollTimer, TheLinkTimings().pollMs);
}

int NextPolledCard(int slot) {
  const CNexaloView* view = CNexaloView::Instance();
  int cabinet = view ? view->Cabinet() : 0;
  cabinet = std::clamp(cabinet, 0, kCardPositions / kSlotsPerUnit - 1);
  const int first = cabinet * kSlotsPerUnit;
  const int last = first + kSlotsPerUnit - 1;
  for (int step = 0; step < kSlotsPerUnit; ++step) {
    slot = (slot >= last || slot < first) ? first : slot + 1;
    if (CardTypeAt(slot) != CARD_NONE) break;
  }
  return slot;
}

int PolledCardSubunits() {
  switch (PrimaryRatePlugInAt(theApp().PolledSlot)) {
    case PLUGIN_2PRI: return 2;
    case PLUGIN_4PRI: return 4;
    default: return 1;
  }
}

void RedrawCard(int position) {
  if (!theApp().DiagnosticMode || !IsCardPosition(position)) return;
  if (CNexaloView* view = CNexaloView::Instance()) view->RedrawCard(position);
}

void MarkPolledUnit(int flag, int subUnit) {
  const CNexaloApp& app = theApp();
  if (!app.DiagnosticMode) return;
  if (flag == 1) {
    const int slot = app.PolledSlot;
    if (CardTypeAt(slot) != CARD_CPU || !IsType5_10_11(PrimaryRatePlugInAt(slot))) return;
    if (subUnit < 0 || subUnit >= PolledCardSubunits()) return;
  }
  if (CNexaloView* view = CNexaloView::Instance()) view->RedrawPolledUnit(flag, subUnit);
}

void EndPortWatch() {
  if (!theApp().DiagnosticMode) return;
  const WatchedPort& w = TheWatchedPort();
  if (!w.watch || (w.monitor != PortMonitor::T0 && w.monitor != PortMonitor::S0)) return;
  ApplyPortStateText(w.card, w.port, store::NodePortStates().defaultList);
}

void StartPolling() {
  if (CSplitterFrame* frame = CSplitterFrame::Instance())
    theApp().PollTimerId = frame->SetTimer(CSplitterFrame::kPollTimer, TheLinkTimings().firstPollMs);
}

void StopPolling(bool resetTicks) {
  CNexaloApp& app = theApp();
  CSplitterFrame* frame = CSplitterFrame::Instance();
  if (app.PollTimerId && frame) frame->KillTimer(CSplitterFrame::kPollTimer);
  // After a disconnection the count starts again, however the link ended (a
  // poll step clears PollTimerId while it runs): the next transfer's first
  // step carries the keep-alive.
  if (resetTicks && frame) frame->ResetPollTickCounter();
  app.PollTimerId = 0;
}

void RefreshStatus() {
  if (CSplitterFrame* frame = CSplitterFrame::Instance()) {
    frame->RefreshPane(1);
    frame->UpdateCommandUi();
  }
}

void InstallPollStep() {
  RegisterAppMessageHandler(platform::WM_POLL_STEP, [](platform::WPARAM wParam, platform::LPARAM lParam) {
    PollTarget().OnMessage(platform::WM_POLL_STEP, wParam, lParam);
  });
  // A status reply ends the keep-alive's wait and refreshes the status pane.
  store::PbxReplyHooks().refreshStatus = [] {
    g_statusReplied = 1;
    RefreshStatus();
    // An open Date/time dialog waiting for the PBX's clock takes it now.
    store::CDateTime::TakeArrivedClock();
  };
}
