#pragma once
// The application's own message queue: the private messages posted to the
// application rather than to a window (show a port monitor 0x8001/0x8002, ask
// for a higher profile 0x8007, poll step 0x8009, message box of a string id
// 0x800D). The parts that handle them register their handler here.
#include <functional>

#include "platform/Messages.h"

using AppMessageHandler = std::function<void(platform::WPARAM, platform::LPARAM)>;

// The target to post these messages to; it lives as long as the program.
platform::MessageTarget* AppMessageTarget();

// Installs the handler of a message, replacing the one before (an empty
// handler removes it); returns the replaced one. Without a handler, 0x800D
// shows the text of string id wParam in a box without icon, and every other
// message is dropped.
AppMessageHandler RegisterAppMessageHandler(unsigned message, AppMessageHandler handler);

// Runs the handler of a message at once, even while a reply is awaited (the
// equipment view's clicks during a wait); false when it has none.
bool RunAppMessageNow(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam);

// Removes every handler (tests).
void ResetAppMessageHandlers();
