#pragma once

namespace testsupport {

// Puts every piece of link state back to its start: links, replies, request
// hooks, the reply wait, the link dialogs' and the supervision's hooks, the
// command and message handlers, the dialog hooks and the data memory. Tests
// that talk to the fake PBX call it before and after each test.
void ResetLinkState();

}  // namespace testsupport
