#pragma once
// Keeping the PBX link healthy and consistent: the disconnection clean-up,
// the reaction to a lost link, hiding the port monitors, the status refresh,
// and the wiring of all of it into the rest of the program.
//
// The T0, S0 and ping monitors and the equipment view are the program's own
// windows, called directly.
#include <cstdint>

#include "kit/LinkControl.h"
#include "kit/ViewHooks.h"
#include "shell/PollStep.h"  // RefreshStatus
#include "equipment/ui/PortMonitors.h"

// The disconnection clean-up: polling stops, diagnostic mode ends, the
// links close; unless leaveViews the equipment view is shown (leaveViews keeps
// whichever of the tables and the equipment is shown) and (without
// KeepConfigOnDisconnect) the configuration becomes a new one, the tree
// being rebuilt unless noRebuild. ResetPending is cleared.
void Disconnect(bool leaveViews, bool noRebuild);

// The question before a command ends the link at the user's wish (Disconnect,
// and New configuration or Read file while connected). Changes stored while
// connected that never reached the PBX (ModifiedOffline) go with the
// configuration that the clean-up empties unless KeepConfigOnDisconnect, so
// the user is asked first; No, the default, keeps the link. True when the
// link may end (nothing to lose, or Yes). A lost link, a failed transfer or
// read and the exit end it without this question.
bool AskToDropUnsentChanges();

// The end of a command that ends the link (Disconnect, New configuration and
// Read file while connected), its other questions answered: the reset
// questions, then the disconnection. Returns once the link has ended.
void EndLinkAfterResetQuestions();

// The link is lost (or the user chose to end it): the monitors are hidden and
// every modal window above the main window ends with 0, unless a window that
// needs no link is open (platform::LinkFreeWindowScope). With `end` the link
// closes at once and the rest of the clean-up (image, message 1091, or 1745
// after a reset, tree rebuild) runs once the program is idle again
// (platform/IdleWork.h), ahead of what the user chose meanwhile: the
// handlers, waits and windows still running keep their records until then.
// The clean-up frees the configuration unless KeepConfigOnDisconnect, or
// while it holds changes the PBX never received (UnsentParts) whose loss
// the user did not accept (a reset "now" asks): those stay off line, and
// the message says how to send or save them.
void OnLinkLost(bool end, bool afterReset);

// Installs the message handlers (poll step), the frame's close hook, the
// file commands' disconnection, the store's lost-link paths, the request
// senders' diagnostic call-backs and the status-reply refresh.
void InstallLinkSupervision();

// Back to no hooks, default timings and nothing watched or pending (tests).
void ResetLinkSupervision();
