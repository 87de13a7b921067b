#include "SystemFixture.h"

#include "kit/NexaloApp.h"
#include "rules/PortUsers.h"
#include "system/EquipmentModel.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace systemtest {
namespace {
// Every fixture test starts without equipment, ports or installed hooks.
}  // namespace

void SystemFixture::SetUp() {
  AppFixture::SetUp();
  DataMem().Clear();
  theApp().PbxGeneration = 6;
}

void SystemFixture::TearDown() {
  DataMem().Clear();
  AppFixture::TearDown();
}

std::string SystemFixture::Stored(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* r = DataMem().Lookup(token, id);
  return r ? std::string(r->ValueView()) : std::string("<absent>");
}

}  // namespace systemtest
