/*
 * Owns the two monitor windows and the record of the one watched port. Windows are made on first
 * use through T0Popup and S0Popup, then hidden and shown again rather than rebuilt. SetPopupPort
 * records what is watched, and HidePopups reads that record to hide the right window before
 * clearing it.
 */
#include "equipment/ui/PortMonitors.h"

#include <QPoint>
#include <QPointer>

#include "store/PbxReplies.h"
#include "store/ui/ReplyWaitLoop.h"
#include "system/PortInfo.h"
#include "system/PortStates.h"
#include "equipment/ui/PopPing.h"
#include "equipment/ui/PopupS0.h"
#include "equipment/ui/PopupT0.h"

namespace {

// A QPointer turns null when its window is destroyed, also by its parent, so no caller meets a
// dangling pointer and Create can build a new window.
QPointer<CPopupT0>& T0Window() {
  static QPointer<CPopupT0> window;
  return window;
}

QPointer<CPopupS0>& S0Window() {
  static QPointer<CPopupS0> window;
  return window;
}

template <class T>
T& Create(QPointer<T>& window) {
  if (!window) {
    window = new T(store::WaitMainWindow());
    // Closing must only hide the window, since it is reused with its rows at the next click.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->SetExitAction([] { HidePopups(); });
  }
  return *window;
}

CPortPopup* PopupOf(PortMonitor monitor) {
  if (monitor == PortMonitor::T0) return &T0Popup();
  if (monitor == PortMonitor::S0) return &S0Popup();
  return nullptr;
}

}  // namespace

WatchedPort& TheWatchedPort() {
  static WatchedPort watched;
  return watched;
}

// Only records the port; a monitor open until now stays on screen unless HidePopups ran while its
// kind was still recorded.
void SetPopupPort(int card, int port, PortMonitor monitor) {
  WatchedPort& w = TheWatchedPort();
  w.watch = 1;
  w.card = card;
  w.port = port;
  w.monitor = monitor;
}

// The window is hidden before the kind is reset, because the kind selects it. Card and port keep
// their last values, so they count only while `watch` is set.
void HidePopups() {
  WatchedPort& w = TheWatchedPort();
  if (!w.watch) return;
  if (w.monitor == PortMonitor::T0 || w.monitor == PortMonitor::S0) {
    HidePortPopup(w.monitor);
  } else if (w.monitor == PortMonitor::Ping) {
    if (CPopPing* ping = ThePingMonitor()) ping->hide();
  }
  w.watch = 0;
  w.monitor = PortMonitor::None;
}

CPopupT0& T0Popup() { return Create(T0Window()); }
CPopupS0& S0Popup() { return Create(S0Window()); }

void CreatePortPopups() {
  T0Popup();
  S0Popup();
}

void ShowPortPopup(PortMonitor monitor, const QPoint& where) {
  CPortPopup* popup = PopupOf(monitor);
  if (!popup) return;
  // Titles, headers and rows in the current language, every row idle.
  popup->Reinitialise();
  popup->move(where);
  popup->show();
  popup->raise();
}

// Reads the pointers directly instead of calling T0Popup or S0Popup, so that a move never creates
// a window.
void MovePortPopup(PortMonitor monitor, const QPoint& where) {
  QWidget* popup = monitor == PortMonitor::T0 ? static_cast<QWidget*>(T0Window().data())
                   : monitor == PortMonitor::S0 ? static_cast<QWidget*>(S0Window().data())
                                                : nullptr;
  if (popup && popup->isVisible() && popup->pos() != where) popup->move(where);
}

void HidePortPopup(PortMonitor monitor) {
  if (monitor == PortMonitor::T0 && T0Window()) T0Window()->hide();
  if (monitor == PortMonitor::S0 && S0Window()) S0Window()->hide();
}

void ApplyPortStateText(int card, int port, std::string_view text) {
  const CPortInfo* info = FindPortInfo(static_cast<unsigned>(card), static_cast<unsigned>(port));
  if (!info || (info->type != PORT_T0 && info->type != PORT_S0)) return;
  // The port's record chooses the window, which is created here if it does not exist yet.
  CPortPopup& popup = info->type == PORT_T0 ? static_cast<CPortPopup&>(T0Popup()) : S0Popup();
  for (const NodeStateEntry& e : PortStateEntries(text, store::kNodeListTextMax, card, port))
    popup.SetChannelState(e.channel, e.state, e.flag, e.destination, e.tei);
}

// Deleting null does nothing and the pointers clear themselves, so a second call is harmless.
void DestroyPortPopups() {
  delete T0Window().data();
  delete S0Window().data();
}
