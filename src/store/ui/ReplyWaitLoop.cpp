#include "store/ui/ReplyWaitLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "platform/IdleWork.h"
#include "platform/Texts.h"
#include "platform/WaitLoop.h"
#include "platform/ui/WaitCursor.h"
#include "store/ReplyWait.h"

namespace store {
namespace {

constexpr unsigned kViewInputTextId = 66151;  // Input to the tree, the table list or the equipment view
constexpr unsigned kWaitingTextId = 66961;    // Waiting for the PBX's answer...
// A wait this long is shown: the wait cursor, and what is awaited in the
// main window's status bar. A shorter one would only flicker.
constexpr std::chrono::milliseconds kShowWaitAfter{500};

// An event held back during a wait.
struct HeldEvent {
  QPointer<QObject> receiver;
  std::unique_ptr<QEvent> event;
};

class HoldFilter;

struct WindowState {
  QPointer<QWidget> mainWindow;
  QPointer<QWidget> equipmentView;
  ClickAtHook clickAt;
  std::vector<QPointer<QWidget>> oldWindows;  // top-level windows open when the outermost wait began
  std::vector<HeldEvent> held;
  HoldFilter* filter = nullptr;
  bool quitting = false;  // the program began quitting during a wait
  // Shows a long wait: of no window, as a reply wait holds the timers of
  // the windows open before it.
  std::unique_ptr<QTimer> showWait;
  std::optional<platform::WaitCursor> waitCursor;
  QString statusBefore;  // the status bar's message as the wait was shown
};

WindowState& W() {
  static WindowState state;
  return state;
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

// The main window's views (its central widget: the tree, the table list and
// the equipment view) hold their input until the program is idle; its menus,
// tool bars and accelerators stay live, and the commands chosen there wait
// for the program to be idle unless they only show something (AppCommands).
bool InMainWindowViews(const QWidget* widget) {
  const auto* frame = qobject_cast<const QMainWindow*>(W().mainWindow.data());
  const QWidget* views = frame ? frame->centralWidget() : nullptr;
  return views && (widget == views || views->isAncestorOf(widget));
}

bool IsOldWindow(const QWidget* window) {
  for (const auto& w : W().oldWindows)
    if (w && w == window) return true;
  return false;
}

void Hold(QObject* receiver, const QEvent* event) {
  WindowState& s = W();
  if (event->type() == QEvent::Timer) {
    // One late tick per timer is enough.
    int id = static_cast<const QTimerEvent*>(event)->timerId();
    for (const HeldEvent& h : s.held)
      if (h.event && h.receiver == receiver && h.event->type() == QEvent::Timer &&
          static_cast<const QTimerEvent*>(h.event.get())->timerId() == id)
        return;
  }
  HeldEvent h;
  h.receiver = receiver;
  h.event.reset(event->clone());
  s.held.push_back(std::move(h));
}

// The user's input to the main window's views: a choice like a command,
// held with the commands and run, in the order chosen, once the program is
// idle again (not merely when this wait ends).
// While the configuration is about to go with a lost link, the input is not
// carried out (it would open an editor on it) and the user is told.
void HoldChoice(QObject* receiver, const QEvent* event) {
  std::shared_ptr<QEvent> copy(event->clone());
  std::string what = platform::LoadText(kViewInputTextId);
  platform::HoldUntilIdle(
      [target = QPointer<QObject>(receiver), copy, what] {
        if (platform::ConfigurationEnding()) {
          platform::NoteChoiceDropped(what);
          return;
        }
        if (target) QCoreApplication::sendEvent(target, copy.get());
      },
      what);
}

// Decides, for each event of the program while a wait runs, whether it is
// served now or held back until the wait ends.
class HoldFilter : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    WindowState& s = W();
    if (!IsWaitingForReply() || !s.mainWindow) return false;
    const QEvent::Type type = event->type();
    const bool input = IsInputEvent(type);
    if (!input && type != QEvent::Timer) return false;
    // A widget's own timers (a list's layout, scrolling, a cursor's blink)
    // run: one that is due at once and held would be due again at every
    // turn of the loop and keep the wait busy. The program's timers (QTimer
    // objects) are held.
    if (type == QEvent::Timer && !qobject_cast<QTimer*>(object)) return false;
    QWidget* widget = WidgetOf(object);
    if (!widget) return false;
    const bool inView = s.equipmentView && (widget == s.equipmentView || s.equipmentView->isAncestorOf(widget));
    if (inView && type == QEvent::MouseButtonPress && ActiveWaitForwardsClicks() && s.clickAt) {
      auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() == Qt::LeftButton) {
        // Taken here and not dispatched again, so the view never sees it twice.
        // The press's own position, carried into the view's coordinates: a
        // global position can be stale while the window is still being placed.
        const QPoint local = press->position().toPoint();
        const QPoint at = widget == s.equipmentView ? local : widget->mapTo(s.equipmentView, local);
        ClickAtHook clickAt = s.clickAt;
        clickAt(at.x(), at.y());
        return true;
      }
    }
    const bool moving = type == QEvent::MouseMove || type == QEvent::TabletMove;
    if (input && (inView || InMainWindowViews(widget))) {
      if (!moving) HoldChoice(object, event);
      return true;
    }
    if (!inView) {
      QWidget* window = OwningWindow(widget);
      if (window == s.mainWindow || !IsOldWindow(window)) return false;
    }
    if (!moving) Hold(object, event);
    return true;
  }
};

class QtLoop : public platform::LocalLoop {
 public:
  void Run(std::chrono::milliseconds interval, const std::function<void()>& watch) override {
    if (exited_) return;
    QTimer timer;
    timer.setInterval(interval);
    QObject::connect(&timer, &QTimer::timeout, watch);
    QMetaObject::Connection quitting =
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [&watch] {
          W().quitting = true;
          watch();
        });
    timer.start();
    if (!exited_) {
      loop_.exec();
      // Only the application's quit ends the loop without Exit(): it ends
      // every event loop, and every loop started after it returns at once.
      if (!exited_) W().quitting = true;
    }
    QObject::disconnect(quitting);
  }
  void Exit() override {
    exited_ = true;
    loop_.exit();
  }

 private:
  QEventLoop loop_;
  bool exited_ = false;
};

QStatusBar* MainStatusBar() {
  auto* frame = qobject_cast<QMainWindow*>(W().mainWindow.data());
  return frame ? frame->statusBar() : nullptr;
}

// The outermost wait has lasted: the user sees that the program waits, and for what.
void ShowLongWait() {
  WindowState& s = W();
  if (s.waitCursor) return;
  s.waitCursor.emplace();
  if (QStatusBar* bar = MainStatusBar()) {
    s.statusBefore = bar->currentMessage();
    bar->showMessage(QString::fromStdString(platform::LoadText(kWaitingTextId)));
  }
}

void StartLongWaitTimer() {
  WindowState& s = W();
  if (!s.showWait) {
    s.showWait = std::make_unique<QTimer>();
    s.showWait->setSingleShot(true);
    QObject::connect(s.showWait.get(), &QTimer::timeout, [] { ShowLongWait(); });
  }
  s.showWait->start(kShowWaitAfter);
}

// The wait has ended: the arrow and the status bar's message come back.
void EndLongWait() {
  WindowState& s = W();
  if (s.showWait) s.showWait->stop();
  if (!s.waitCursor) return;
  s.waitCursor.reset();
  QStatusBar* bar = MainStatusBar();
  const QString waiting = QString::fromStdString(platform::LoadText(kWaitingTextId));
  if (bar && bar->currentMessage() == waiting) {
    if (s.statusBefore.isEmpty())
      bar->clearMessage();
    else
      bar->showMessage(s.statusBefore);
  }
  s.statusBefore.clear();
}

class QtWaitHost : public platform::WaitHost {
 public:
  std::unique_ptr<platform::LocalLoop> NewLoop() override {
    if (!QCoreApplication::instance()) return nullptr;
    return std::make_unique<QtLoop>();
  }
  void BeginHolding() override {
    WindowState& s = W();
    s.quitting = false;
    s.oldWindows.clear();
    for (QWidget* w : QApplication::topLevelWidgets()) s.oldWindows.emplace_back(w);
    if (!s.filter && QCoreApplication::instance()) {
      s.filter = new HoldFilter;
      QCoreApplication::instance()->installEventFilter(s.filter);
    }
    if (QCoreApplication::instance()) StartLongWaitTimer();
  }
  void EndHolding() override {
    WindowState& s = W();
    EndLongWait();
    if (s.filter) {
      if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(s.filter);
      delete s.filter;
      s.filter = nullptr;
    }
    s.oldWindows.clear();
    std::vector<HeldEvent> held = std::move(s.held);
    s.held.clear();
    for (HeldEvent& h : held)
      if (h.receiver) QCoreApplication::postEvent(h.receiver, h.event.release());
  }
  bool HasMainWindow() const override { return !W().mainWindow.isNull(); }
  bool IsQuitting() const override { return W().quitting || QCoreApplication::closingDown(); }
};

}  // namespace

void InstallQtWaitHost() {
  static QtWaitHost host;
  platform::SetWaitHost(&host);
}

void SetWaitMainWindow(QWidget* window) { W().mainWindow = window; }
QWidget* WaitMainWindow() { return W().mainWindow.data(); }

void SetWaitEquipmentView(QWidget* view, ClickAtHook clickAt) {
  W().equipmentView = view;
  W().clickAt = std::move(clickAt);
}

void ResetWaitWindows() {
  WindowState& s = W();
  EndLongWait();
  s.showWait.reset();
  s.mainWindow = nullptr;
  s.equipmentView = nullptr;
  s.clickAt = nullptr;
  s.held.clear();
  s.quitting = false;
}

}  // namespace store
