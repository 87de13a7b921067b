// The system type page: a new type takes out what it can no longer hold. The
// positions beyond its card count lose their plug-in ports, the CPU card's
// primary-rate port 0/02 its trunk lines on types other than 6, 9 and 13,
// and becoming an expansion unit empties the expansion table with the
// cabinets of the expansions, never the system's own unit.
#include <gtest/gtest.h>

#include <algorithm>

#include "SystemSheetsFixture.h"
#include "platform/Messages.h"
#include "image/ConfigImage.h"
#include "system/ui/SysType.h"

namespace systemtest {
namespace {

using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

class SysTypeTest : public SystemSheetsFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    std::vector<testsupport::ConfigItem> items = SystemSheetsFixture::Items();
    testsupport::ConfigBuilder b;
    // Expansions 1 and 2, each with a plug-in card beside its CPU.
    b.Text(0x3C03, 0x1301, "North").Text(0x3C03, 0x1302, "South");
    b.Card(4, CARD_CPU, 1, 1, 1, 1).Card(5, CARD_PLUG_IN, PLUGIN_4BCA, 1, 1, 1);
    b.Card(8, CARD_CPU, 1, 1, 1, 1).Card(9, CARD_PLUG_IN, PLUGIN_4BCA, 1, 1, 1);
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }

  // Runs the page off line and chooses the type.
  void ChangeType(int from, int to) {
    StoreSystemNumber(TOKEN_SYSTEM_TYPE, static_cast<std::uint32_t>(from));
    RunPage<CSysType>(kParameters, [&](Sheet& sheet, CSysType& page) {
      EXPECT_EQ(page.IsButtonChecked(CSysType::RadioOf(from)), 1);
      Click(page, CSysType::RadioOf(to));
      EXPECT_TRUE(PressOk(sheet));
    });
    platform::DrainPostedMessages();
  }
  // The positions (of the system's own unit) that still have ports.
  static std::vector<int> PositionsWithPorts() {
    std::vector<int> positions;
    for (const auto& port : TheConfigImage().equipment.model.portList)
      if (port->card < 4 && std::find(positions.begin(), positions.end(), port->card) == positions.end())
        positions.push_back(port->card);
    return positions;
  }
  // The extensions on each of the positions 1 to 3.
  static std::vector<int> ExtensionsPerPosition() {
    std::vector<int> counts(3, 0);
    for (const auto& ext : TheConfigImage().extensions.Records())
      if (ext->port.GetCard() >= 1 && ext->port.GetCard() <= 3) ++counts[ext->port.GetCard() - 1];
    return counts;
  }
  static int TrunkLinesOnPrimaryRatePort() {
    int n = 0;
    for (const auto& line : TheConfigImage().trunkLines.Records()) n += line->port.code == 0x0002;
    return n;
  }
  static std::string CardCode(int position) {
    const std::string stored = Stored(0x3201, static_cast<std::uint16_t>(position));
    std::string hex;
    char byte[4];
    for (unsigned char c : stored) {
      std::snprintf(byte, sizeof byte, "%02x ", c);
      hex += byte;
    }
    return hex;
  }
};

TEST_F(SysTypeTest, FewerCardsTakeOutTheirPortsAndTheTypeIsWritten) {
  ASSERT_EQ(ExtensionsPerPosition(), (std::vector<int>{4, 4, 4}));
  ASSERT_EQ(TrunkLinesOnPrimaryRatePort(), 15);
  ChangeType(6, 7);
  const Texts sent = TakeSent();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "W 2710 500 7");
  EXPECT_EQ(sent[1], "W 3202 0 2");
  EXPECT_EQ(ExtensionsPerPosition(), (std::vector<int>{4, 0, 0}));
  EXPECT_EQ(TrunkLinesOnPrimaryRatePort(), 0);
  EXPECT_EQ(TheConfigImage().system.Record().systemType, 7);
  // The card codes stay.
  EXPECT_EQ(CardCode(3), "03 02 01 01 01 ");
}

TEST_F(SysTypeTest, TypeThirteenKeepsThePrimaryRatePort) {
  ChangeType(9, 13);
  EXPECT_EQ(TrunkLinesOnPrimaryRatePort(), 15);
  EXPECT_EQ(ExtensionsPerPosition(), (std::vector<int>{0, 0, 0}));  // type 13 has one card
}

TEST_F(SysTypeTest, BecomingAnExpansionUnitEmptiesTheExpansionsAndKeepsTheOwnUnit) {
  ASSERT_EQ(TheConfigImage().expansions.Count(), 2u);
  ChangeType(6, 11);
  EXPECT_EQ(TheConfigImage().expansions.Count(), 0u);
  for (int position : {5, 6, 7, 9, 10, 11}) EXPECT_EQ(CardCode(position), "01 01 01 01 01 ") << position;
  EXPECT_EQ(CardCode(4), "02 01 01 01 01 ");
  EXPECT_EQ(Stored(0x3C03, 0x1301), "<absent>");
  // Type 11 has three cards: what works on position 3 goes; 0 to 2 keep
  // their plug-ins and extensions, and only the trunk lines of port 0/02
  // go. Position 3 keeps its card code, so its ports stay listed with their
  // defaults, as a read of the stored items lists them.
  EXPECT_EQ(ExtensionsPerPosition(), (std::vector<int>{4, 4, 0}));
  EXPECT_EQ(PositionsWithPorts(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(CardCode(1), "03 02 01 01 01 ");
  EXPECT_EQ(TrunkLinesOnPrimaryRatePort(), 0);
  // The tree no longer lists the expansions.
  EXPECT_TRUE(LeafTexts(TK_EXPANSIONS).empty());
}

}  // namespace
}  // namespace systemtest
