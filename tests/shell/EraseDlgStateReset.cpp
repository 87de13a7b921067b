// Every fixture test starts with the erase dialog's own kinds and without
// hooks of other tables in the extension deletion.
#include "extensions/ExtensionDelete.h"
#include "shell/EraseTable.h"
#include "support/AppFixture.h"

namespace {
const bool kRegistered = [] {
  testsupport::AddStateReset([] {
    ResetEraseKinds();
    TheExtensionDeleteHooks() = {};
  });
  return true;
}();
}  // namespace
