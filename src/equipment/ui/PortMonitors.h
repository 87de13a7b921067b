#pragma once
// The program's two port monitors (T0 and S0): created once, hidden until a
// click on an ISDN basic-rate port in diagnostic mode shows one of them; and
// the port that a monitor (T0, S0 or ping) watches.
#include <cstdint>
#include <string_view>

class QPoint;
class CPopupT0;
class CPopupS0;

// The monitors that can watch a port.
enum class PortMonitor { None = 0, T0 = 1, S0 = 2, Ping = 3 };

// The port whose monitor is open (one at a time).
struct WatchedPort {
  int watch = 0;  // a monitor watches the port
  int card = 0;   // card position 0..63
  int port = 0;
  PortMonitor monitor = PortMonitor::None;
  std::uint16_t Key() const { return static_cast<std::uint16_t>(card << 8 | port); }
};
WatchedPort& TheWatchedPort();
// The watched port becomes (card, port) of that monitor, watch flag set.
void SetPopupPort(int card, int port, PortMonitor monitor);
// Hides the monitor that watches a port and clears the watch flag.
void HidePopups();

CPopupT0& T0Popup();
CPopupS0& S0Popup();
// Creates both monitors, hidden (at start-up, once the main window exists).
void CreatePortPopups();

// Resets the monitor's rows and shows it with its top-left corner at
// `where` (screen coordinates), without resizing. Only T0 and S0.
void ShowPortPopup(PortMonitor monitor, const QPoint& where);
// Moves the monitor (T0 or S0) to `where`, only while it is shown.
void MovePortPopup(PortMonitor monitor, const QPoint& where);
// Hides the monitor (T0 or S0), if it exists.
void HidePortPopup(PortMonitor monitor);
// Applies a node-state text (the default list) to the monitor of the watched
// port: each entry of that port sets its channel's row in the T0 monitor
// (port of type 3) or the S0 monitor (type 4).
void ApplyPortStateText(int card, int port, std::string_view text);
// Destroys both monitors (the program's end, tests).
void DestroyPortPopups();
