#pragma once
// The program's two port monitors (T0 and S0): created once, hidden until a
// click on an ISDN basic-rate port in diagnostic mode shows one of them.
#include <string_view>

#include "shell/LinkSupervision.h"

class QPoint;
class CPopupT0;
class CPopupS0;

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
