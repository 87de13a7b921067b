// Every fixture test starts without holidays, working modes or PBX status.
#include "groups/Holidays.h"
#include "groups/WorkingModes.h"
#include "store/PbxStatus.h"
#include "support/AppFixture.h"

namespace {
const bool kRegistered = [] {
  testsupport::AddStateReset([] {
    FreeHolidayList(ConfigHolidayTable());
    ConfigWorkingModes().clear();
    store::ThePbxStatusBlock().Clear();
  });
  return true;
}();
}  // namespace
