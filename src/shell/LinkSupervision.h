#pragma once
// Keeping the PBX link healthy and consistent: the disconnection clean-up,
// the reaction to a lost link, hiding the port monitors, the status refresh,
// and the wiring of all of it into the rest of the program.
//
// The T0, S0 and ping monitors and the equipment view are the program's own
// windows, called directly.
#include <cstdint>

#include "kit/ViewHooks.h"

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

// How long the link waits and pauses (settable so tests stay short).
struct LinkTimings {
  unsigned keepAliveMs = 10000;
  unsigned endOfSaveMs = 6000;
  unsigned pingMs = 4000;
  int firstPollMs = 500;
  int pollMs = 2000;
  int phoneResetPauseMs = 2000;
};
LinkTimings& TheLinkTimings();

// The disconnection clean-up: polling stops, diagnostic mode ends, the
// links close; unless leaveViews the equipment view is shown and (without
// KeepConfigOnDisconnect) the configuration becomes a new one, the tree
// being rebuilt unless noRebuild. ResetPending is cleared.
void Disconnect(bool leaveViews, bool noRebuild);

// The link is lost (or the user chose to end it): the monitors are hidden and
// every modal window above the main window ends with 0. With `end` the link
// closes at once and the rest of the clean-up (image, message 1091, or 1745
// after a reset, tree rebuild) runs once the handlers and waits that are
// still running have returned.
void OnLinkLost(bool end, bool afterReset);

// Hides the monitor that watches a port and clears the watch flag.
void HidePopups();
// Refreshes status pane 2 and the commands of the toolbar.
void RefreshStatus();

// True while the configuration image is shown (the tree exists).
bool HasConfigImage();

// Installs the message handlers (poll step), the frame's close hook, the
// file commands' disconnection, the store's lost-link paths, the request
// senders' diagnostic call-backs and the status-reply refresh.
void InstallLinkSupervision();

// Back to no hooks, default timings and nothing watched or pending (tests).
void ResetLinkSupervision();
