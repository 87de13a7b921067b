// A system type without the CPU card's primary-rate place: every
// primary-rate port of the plug-in in that place loses its trunk lines, not
// only the first, as taking the plug-in out in its own dialog would.
#include <gtest/gtest.h>

#include "SystemSheetsFixture.h"
#include "platform/Messages.h"
#include "image/ConfigImage.h"
#include "rules/PlugInPorts.h"
#include "system/ui/SysType.h"

namespace systemtest::primary_rate_system_type {
namespace {

using Sheet = platform::PropertySheet;

class PrimaryRateSystemTypeTest : public SystemSheetsFixture {
 protected:
  // A 2 PRI-ISDN plug-in in the third place of the CPU card (ports 0/02 and
  // 0/03), with its fifteen lines on each port.
  std::vector<testsupport::ConfigItem> Items() const override {
    std::vector<testsupport::ConfigItem> items = SystemSheetsFixture::Items();
    const std::vector<testsupport::ConfigItem> cpu =
        testsupport::ConfigBuilder().Card(0, CARD_CPU, 1, 1, PLUGIN_2PRI, 1).Items();
    items.insert(items.end(), cpu.begin(), cpu.end());
    return items;
  }
  void SetUp() override {
    SystemSheetsFixture::SetUp();
    link.connected = false;
    PortCreation made;
    ASSERT_NE(CreatePortTrunkLine(0, 3, PORT_PRI, made), kNoTrunkLine);
    link.connected = true;
    TakeSent();
  }
  static int LinesOn(std::uint16_t code) {
    int n = 0;
    for (const auto& line : TheConfigImage().trunkLines.Records()) n += line->port.code == code;
    return n;
  }
  void ChangeType(int from, int to) {
    StoreSystemNumber(TOKEN_SYSTEM_TYPE, static_cast<std::uint32_t>(from));
    RunPage<CSysType>(kParameters, [&](Sheet& sheet, CSysType& page) {
      Click(page, CSysType::RadioOf(to));
      EXPECT_TRUE(PressOk(sheet));
    });
    platform::DrainPostedMessages();
  }
};

TEST_F(PrimaryRateSystemTypeTest, EveryPrimaryRatePortOfThePlugInLosesItsLines) {
  ASSERT_EQ(LinesOn(0x0002), 15);
  ASSERT_EQ(LinesOn(0x0003), 15);
  ChangeType(6, 7);
  EXPECT_EQ(LinesOn(0x0002), 0);
  EXPECT_EQ(LinesOn(0x0003), 0);
  EXPECT_EQ(TheConfigImage().trunkLines.Count(), 0u);
}

TEST_F(PrimaryRateSystemTypeTest, ATypeWithThePlaceKeepsEveryPort) {
  ChangeType(6, 9);
  EXPECT_EQ(LinesOn(0x0002), 15);
  EXPECT_EQ(LinesOn(0x0003), 15);
}

}  // namespace
}  // namespace systemtest::primary_rate_system_type
