#include "store/ReplyWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "connection/LinkState.h"
#include "platform/Prompts.h"
#include "shell/NexaloApp.h"
#include "store/PbxFrames.h"
#include "store/PbxLinkWindow.h"
#include "ui_helpers/LangTexts.h"

namespace store {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kTimeoutTextMax = 100;

struct ActiveWait {
  int* ended = nullptr;
  int* done = nullptr;
  bool forwardClicks = false;
  QEventLoop* loop = nullptr;
  bool finished = false;
  WaitOutcome outcome = WaitOutcome::Replied;
  bool linkCheckPosted = false;
  bool hadMainWindow = false;
  QPointer<QWidget> mainWindow;
  ActiveWait* outer = nullptr;
};

// Something held back during a wait: an event for a Qt object, or a posted
// message for a held target.
struct Held {
  QPointer<QObject> receiver;
  std::unique_ptr<QEvent> event;
  CWaitHeldTarget* target = nullptr;
  unsigned message = 0;
  platform::WPARAM wParam = 0;
  platform::LPARAM lParam = 0;
};

class HoldFilter;

struct WaitState {
  ActiveWait* top = nullptr;
  QPointer<QWidget> mainWindow;
  QPointer<QWidget> equipmentView;
  ClickAtHook clickAt;
  // The response time-out last armed, to tell a late expiry from a live one.
  Clock::time_point armedAt{};
  unsigned timeoutMs = 0;
  std::vector<QPointer<QWidget>> oldWindows;  // top-level windows open when the outermost wait began
  std::vector<Held> held;
  HoldFilter* filter = nullptr;
};

WaitState& S() {
  static WaitState state;
  return state;
}

connection::CConnSocket* OpenSocket() {
  auto& socket = connection::ProgrammingSocket();
  return socket && socket->IsOpen() ? socket.get() : nullptr;
}

void Finish(ActiveWait& wait, WaitOutcome outcome) {
  if (wait.finished) return;
  if (*wait.done) outcome = WaitOutcome::Replied;  // a reply that came first wins
  wait.finished = true;
  wait.outcome = outcome;
  if (wait.loop) wait.loop->exit();
}

// Looks at everything that can end the innermost wait besides the link's messages.
void CheckActiveWait() {
  ActiveWait* wait = S().top;
  if (!wait || wait->finished) return;
  if (*wait->done) return Finish(*wait, WaitOutcome::Replied);
  if (*wait->ended) return Finish(*wait, WaitOutcome::TimedOut);
  if ((wait->hadMainWindow && wait->mainWindow.isNull()) || QCoreApplication::closingDown())
    return Finish(*wait, WaitOutcome::WindowGone);
  connection::CConnSocket* socket = OpenSocket();
  if (!connection::IsConnected() || !socket) return Finish(*wait, WaitOutcome::LinkClosed);
  if (socket->LinkLost() && !wait->linkCheckPosted) {
    // The receive thread saw the end of the stream; whatever it received
    // before is queued ahead of this note, so the reply still gets its chance.
    wait->linkCheckPosted = true;
    PbxLinkWindow().PostLinkCheck();
  }
}

bool IsInputEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
      return true;
    default:
      return false;
  }
}

QWidget* WidgetOf(QObject* object) {
  for (QObject* o = object; o; o = o->parent())
    if (o->isWidgetType()) return static_cast<QWidget*>(o);
  return nullptr;
}

// The window a widget's input belongs to: a popup (a menu, a combo's list,
// a tool tip) belongs to the window that opened it.
QWidget* OwningWindow(QWidget* widget) {
  QWidget* window = widget->window();
  while ((window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip) && window->parentWidget())
    window = window->parentWidget()->window();
  return window;
}

bool IsOldWindow(const QWidget* window) {
  for (const auto& w : S().oldWindows)
    if (w && w == window) return true;
  return false;
}

void Hold(QObject* receiver, const QEvent* event) {
  WaitState& s = S();
  if (event->type() == QEvent::Timer) {
    // One late tick per timer is enough.
    int id = static_cast<const QTimerEvent*>(event)->timerId();
    for (const Held& h : s.held)
      if (h.event && h.receiver == receiver && h.event->type() == QEvent::Timer &&
          static_cast<const QTimerEvent*>(h.event.get())->timerId() == id)
        return;
  }
  Held h;
  h.receiver = receiver;
  h.event.reset(event->clone());
  s.held.push_back(std::move(h));
}

// Decides, for each event of the program while a wait runs, whether it is
// served now or held back until the wait ends.
class HoldFilter : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    WaitState& s = S();
    if (!s.top || !s.mainWindow) return false;
    const QEvent::Type type = event->type();
    const bool input = IsInputEvent(type);
    if (!input && type != QEvent::Timer) return false;
    QWidget* widget = WidgetOf(object);
    if (!widget) return false;
    const bool inView = s.equipmentView && (widget == s.equipmentView || s.equipmentView->isAncestorOf(widget));
    if (inView && type == QEvent::MouseButtonPress && s.top->forwardClicks && s.clickAt) {
      auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() == Qt::LeftButton) {
        // Taken here and not dispatched again, so the view never sees it twice.
        QPoint at = s.equipmentView->mapFromGlobal(press->globalPosition().toPoint());
        ClickAtHook clickAt = s.clickAt;
        clickAt(at.x(), at.y());
        return true;
      }
    }
    if (!inView) {
      QWidget* window = OwningWindow(widget);
      if (window == s.mainWindow || !IsOldWindow(window)) return false;
    }
    if (type != QEvent::MouseMove && type != QEvent::TabletMove) Hold(object, event);
    return true;
  }
};

void BeginHolding() {
  WaitState& s = S();
  s.oldWindows.clear();
  for (QWidget* w : QApplication::topLevelWidgets()) s.oldWindows.emplace_back(w);
  if (!s.filter && QCoreApplication::instance()) {
    s.filter = new HoldFilter;
    QCoreApplication::instance()->installEventFilter(s.filter);
  }
}

void EndHolding() {
  WaitState& s = S();
  if (s.filter) {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(s.filter);
    delete s.filter;
    s.filter = nullptr;
  }
  s.oldWindows.clear();
  // Delivered in the order they came, after whatever is already queued.
  std::vector<Held> held = std::move(s.held);
  s.held.clear();
  for (Held& h : held) {
    if (h.event) {
      if (h.receiver) QCoreApplication::postEvent(h.receiver, h.event.release());
    } else if (h.target) {
      platform::PostMessageTo(h.target, h.message, h.wParam, h.lParam);
    }
  }
}

void RearmResponseTimeout() {
  WaitState& s = S();
  connection::CConnSocket* socket = OpenSocket();
  if (!socket || s.timeoutMs == 0) return;
  s.armedAt = Clock::now();
  socket->ArmResponseTimeout(s.timeoutMs);
}

void ShowTimeoutText(const std::string& text) {
  std::string shown = text;
  if (shown.size() > kTimeoutTextMax) {
    std::size_t cut = kTimeoutTextMax;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    shown.resize(cut);
  }
  platform::ShowPrompt(shown, kAppCaption, platform::MB_OK);
}

}  // namespace

bool SendLocked(const std::uint8_t* frame, std::size_t length, unsigned timeoutMs) {
  connection::CConnSocket* socket = OpenSocket();
  if (!socket) return false;
  if (!theApp().LinkLock.Acquire()) return false;
  WaitState& s = S();
  if (timeoutMs) {
    s.timeoutMs = timeoutMs;
    s.armedAt = Clock::now();
  }
  socket->SendWithTimeout(frame, length, timeoutMs);  // a failure stays as the socket's last error
  if (timeoutMs == 0) theApp().LinkLock.Release();
  return true;
}

bool RequestAndWait(std::uint16_t parameter, std::uint16_t code, unsigned timeoutMs, int& ended, int& done,
                    const std::string& timeoutText, bool forwardClicks) {
  std::vector<std::uint8_t> frame = BuildRequest(nullptr, 0, parameter, code);
  if (!SendLocked(frame.data(), frame.size(), timeoutMs)) return false;
  return WaitPbxReply(ended, done, timeoutText, forwardClicks);
}

WaitOutcome WaitForReply(int& ended, int& done, const std::string& timeoutText, bool forwardClicks) {
  WaitState& s = S();
  done = 0;
  ended = 0;
  ActiveWait wait;
  wait.ended = &ended;
  wait.done = &done;
  wait.forwardClicks = forwardClicks;
  wait.mainWindow = s.mainWindow;
  wait.hadMainWindow = !s.mainWindow.isNull();
  wait.outer = s.top;
  const bool outermost = s.top == nullptr;
  if (outermost) BeginHolding();
  s.top = &wait;

  CheckActiveWait();
  if (!wait.finished) {
    if (!QCoreApplication::instance()) {
      Finish(wait, WaitOutcome::WindowGone);  // no event loop to wait in
    } else {
      QEventLoop loop;
      wait.loop = &loop;
      QTimer watch;
      watch.setInterval(kWaitWatchInterval);
      QObject::connect(&watch, &QTimer::timeout, [] { CheckActiveWait(); });
      QMetaObject::Connection quitting = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                                          [&wait] { Finish(wait, WaitOutcome::WindowGone); });
      watch.start();
      if (!wait.finished) loop.exec();
      QObject::disconnect(quitting);
      wait.loop = nullptr;
    }
  }

  s.top = wait.outer;
  theApp().LinkLock.Release();
  ended = 0;
  if (connection::CConnSocket* socket = OpenSocket()) socket->CancelResponseTimeout();
  if (outermost)
    EndHolding();
  else
    CheckActiveWait();  // the outer wait may have got its reply meanwhile

  const bool failed = wait.outcome == WaitOutcome::TimedOut || wait.outcome == WaitOutcome::LinkClosed;
  if (failed && !timeoutText.empty()) ShowTimeoutText(timeoutText);
  return wait.outcome;
}

bool WaitPbxReply(int& ended, int& done, const std::string& timeoutText, bool forwardClicks) {
  return WaitForReply(ended, done, timeoutText, forwardClicks) == WaitOutcome::Replied;
}

bool IsWaitingForReply() { return S().top != nullptr; }

void SetWaitMainWindow(QWidget* window) { S().mainWindow = window; }
QWidget* WaitMainWindow() { return S().mainWindow.data(); }

void SetWaitEquipmentView(QWidget* view, ClickAtHook clickAt) {
  S().equipmentView = view;
  S().clickAt = std::move(clickAt);
}

CWaitHeldTarget::~CWaitHeldTarget() {
  auto& held = S().held;
  std::erase_if(held, [this](const Held& h) { return h.target == this; });
}

void CWaitHeldTarget::OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) {
  if (!IsWaitingForReply()) return OnTargetMessage(message, wParam, lParam);
  Held h;
  h.target = this;
  h.message = message;
  h.wParam = wParam;
  h.lParam = lParam;
  S().held.push_back(std::move(h));
}

void NoteLinkData() {
  ActiveWait* wait = S().top;
  if (!wait || wait->finished) return;
  if (*wait->done) return Finish(*wait, WaitOutcome::Replied);
  RearmResponseTimeout();
}

void NoteLinkTimeout() {
  WaitState& s = S();
  ActiveWait* wait = s.top;
  if (!wait || wait->finished) return;
  // An expiry armed before the last (re)arming comes too early to be ours.
  if (Clock::now() < s.armedAt + std::chrono::milliseconds(s.timeoutMs)) return;
  *wait->ended = 1;
  Finish(*wait, WaitOutcome::TimedOut);
}

void NoteLinkLost() {
  ActiveWait* wait = S().top;
  if (!wait || wait->finished) return;
  Finish(*wait, WaitOutcome::LinkClosed);
}

void ResetReplyWait() {
  WaitState& s = S();
  s.mainWindow = nullptr;
  s.equipmentView = nullptr;
  s.clickAt = nullptr;
  s.timeoutMs = 0;
  s.held.clear();
}

}  // namespace store
