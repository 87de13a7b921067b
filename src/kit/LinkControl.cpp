/*
 * Keeps the shared timings and the disconnect handler as function-local statics; DisconnectLink
 * calls that handler directly, so install one first.
 */
#include "kit/LinkControl.h"

#include <utility>

namespace {

DisconnectHandler& Handler() {
  static DisconnectHandler handler;
  return handler;
}

}  // namespace

LinkTimings& TheLinkTimings() {
  static LinkTimings timings;
  return timings;
}

void SetDisconnectHandler(DisconnectHandler handler) { Handler() = std::move(handler); }

void DisconnectLink(bool leaveViews, bool noRebuild) { Handler()(leaveViews, noRebuild); }
