#pragma once
// What the modules' dialogs need of the application's link supervision
// (shell/LinkSupervision.h): how long the link waits and pauses, and the
// disconnection, which the application installs when it wires the program.
#include <functional>

// How long the link waits and pauses. Test seam: the program keeps these
// defaults; tests shorten them so that waits on a fake PBX stay short.
struct LinkTimings {
  unsigned keepAliveMs = 10000;
  unsigned endOfSaveMs = 6000;
  unsigned pingMs = 4000;
  int firstPollMs = 500;
  int pollMs = 2000;
  int phoneResetPauseMs = 2000;
};
LinkTimings& TheLinkTimings();

// The disconnection clean-up of the link supervision: polling stops, the
// links close; unless leaveViews the equipment view is shown and the
// configuration becomes a new one (tree rebuilt unless noRebuild).
using DisconnectHandler = std::function<void(bool leaveViews, bool noRebuild)>;
void SetDisconnectHandler(DisconnectHandler handler);
void DisconnectLink(bool leaveViews, bool noRebuild);
