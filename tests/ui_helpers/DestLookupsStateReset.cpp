// Every fixture test starts with the table look-ups answering "no record" and
// no provisioning selections.
#include "shell/PhoneReminders.h"
#include "support/AppFixture.h"
#include "ui_helpers/DestLookups.h"

namespace {
const bool kRegistered = [] {
  testsupport::AddStateReset([] {
    ResetDestLookups();
    SetProvisioningLabelLookup({});
  });
  return true;
}();
}  // namespace
