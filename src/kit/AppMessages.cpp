#include "kit/AppMessages.h"

#include <map>

#include "store/ReplyWait.h"
#include "ui_helpers/LangTexts.h"

namespace {

std::map<unsigned, AppMessageHandler>& Handlers() {
  static std::map<unsigned, AppMessageHandler> handlers;
  return handlers;
}

// Held while a reply is awaited, like the windows' messages: a handler run
// inside a wait would find the link lock taken.
class CAppMessages : public store::CWaitHeldTarget {
 protected:
  void OnTargetMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override {
    auto it = Handlers().find(message);
    if (it != Handlers().end()) {
      AppMessageHandler handler = it->second;  // may replace itself while it runs
      handler(wParam, lParam);
    } else if (message == platform::WM_MESSAGE_BOX_ID) {
      MessageBoxOkId(static_cast<unsigned>(wParam));
    }
  }
};

}  // namespace

platform::MessageTarget* AppMessageTarget() {
  // Never destroyed: it must not go before the wait's list of held messages.
  static CAppMessages* const target = new CAppMessages;
  return target;
}

AppMessageHandler RegisterAppMessageHandler(unsigned message, AppMessageHandler handler) {
  AppMessageHandler previous;
  auto it = Handlers().find(message);
  if (it != Handlers().end()) {
    previous = std::move(it->second);
    Handlers().erase(it);
  }
  if (handler) Handlers().emplace(message, std::move(handler));
  return previous;
}

bool RunAppMessageNow(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) {
  auto it = Handlers().find(message);
  if (it == Handlers().end()) return false;
  AppMessageHandler handler = it->second;
  handler(wParam, lParam);
  return true;
}

void ResetAppMessageHandlers() { Handlers().clear(); }
