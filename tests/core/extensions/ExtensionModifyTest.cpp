// The record-level rules behind modifying and renumbering extensions: the
// numbers of a renumbering run, the release of an Intercall channel and the
// local extensions already on a port.
#include <gtest/gtest.h>

#include "ddi_lcr/IntercallRecords.h"
#include "extensions/ExtensionModify.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ExtensionTokens.h"
#include "extensions/ExtensionRenumber.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "../support/RecordRoundTrip.h"

namespace {

using Numbers = std::vector<std::string>;

TEST(ExtensionRenumberTest, TheRunKeepsTheStartsWidthAndIsRefusedWholeWhenItDoesNotFit) {
  const struct {
    const char* start;
    std::size_t count;
    Numbers expected;
  } cases[] = {
      {"200", 3, {"200", "201", "202"}},
      {"007", 3, {"007", "008", "009"}},
      {"007", 4, {"007", "008", "009", "010"}},  // the zeros stay at the start's width
      {"0", 3, {"0", "1", "2"}},                 // a lone zero is no padding
      {"09", 3, {"09", "10", "11"}},
      {"00998", 3, {"00998", "00999", "01000"}},
      {"99998", 2, {"99998", "99999"}},
      {"99998", 3, {}},  // 100000 needs six characters: the whole run is refused
      {"1", 12, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
      {"", 2, {}},
      {"12a", 1, {}},
      {"123456", 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " x" + std::to_string(c.count));
    EXPECT_EQ(PlanRenumbering(c.start, c.count), c.expected);
  }
}

class ExtensionModifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataMem().Clear();
    TheConfigImage().ResetState();
  }
  void TearDown() override {
    TheConfigImage().ResetState();
    DataMem().Clear();
  }
  // An extension from its items: the port, and the Intercall channel unless
  // none (0xFFFF).
  static void Add(std::uint16_t key, std::uint16_t port, std::uint16_t channel = 0xFFFF) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(port));
    roundtrip::Feed({TOKEN_EXT_PORT, key, hex});
    if (channel == 0xFFFF) return;
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(channel));
    roundtrip::Feed({TOKEN_EXT_INTERCALL_CHANNEL, key, hex});
  }
  static std::vector<std::uint16_t> ChannelsOfDestinations() {
    std::vector<std::uint16_t> channels;
    for (const auto& d : TheConfigImage().intercall.Destinations()) channels.push_back(d->channel);
    return channels;
  }
};

TEST_F(ExtensionModifyTest, AChannelLosesItsDestinationsOnlyWhenNobodyCarriesItAnyMore) {
  CIntercallRecords& intercall = TheConfigImage().intercall;
  const CExtensionRecords& records = TheConfigImage().extensions;
  Add(0x8001, 0x0006, 5);
  Add(0x8002, 0x0006, 5);
  Add(0x8003, 0x0006, 6);
  ASSERT_TRUE(intercall.SetDestination(1, 5, 0, 0x84, 0x8003));
  ASSERT_TRUE(intercall.SetDestination(2, 5, 1, 0x88, 0x8003));
  ASSERT_TRUE(intercall.SetDestination(3, 6, 0, 0x84, 0x8001));

  // 0x8001 gave channel 5 up, 0x8002 still carries it.
  EXPECT_TRUE(IsIntercallChannelKept(records, 5, 0x8001));
  EXPECT_TRUE(ReleaseIntercallChannel(records, intercall, 5, 0x8001));
  EXPECT_EQ(ChannelsOfDestinations(), (std::vector<std::uint16_t>{5, 5, 6}));
  // No channel to release.
  EXPECT_TRUE(ReleaseIntercallChannel(records, intercall, 0xFFFF, 0x8001));
  EXPECT_EQ(ChannelsOfDestinations().size(), 3u);

  // The last carrier leaves: the channel's records and items go, the others stay.
  ASSERT_TRUE(DeleteParam(TOKEN_EXT_INTERCALL_CHANNEL, 0x8002));
  EXPECT_FALSE(IsIntercallChannelKept(records, 5, 0x8001));
  EXPECT_TRUE(ReleaseIntercallChannel(records, intercall, 5, 0x8001));
  EXPECT_EQ(ChannelsOfDestinations(), (std::vector<std::uint16_t>{6}));
  EXPECT_EQ(DataMem().Lookup(0x6010, 1), nullptr);
  EXPECT_EQ(DataMem().Lookup(0x6011, 2), nullptr);
  EXPECT_NE(DataMem().Lookup(0x6010, 3), nullptr);
}

TEST_F(ExtensionModifyTest, APortIsInUseOnlyByAnotherLocalExtension) {
  const CExtensionRecords& records = TheConfigImage().extensions;
  Add(0x8001, 0x0101);
  Add(0x8000 | 1 << 10 | 2, 0x0102);  // node 1: another PBX's port 1/02
  Add(0x8003, 0xFB01);                // on the VPN card
  EXPECT_TRUE(HasLocalExtensionOnPort(records, 1, 1, 0x8002));
  EXPECT_FALSE(HasLocalExtensionOnPort(records, 1, 1, 0x8001));  // the extension itself
  EXPECT_FALSE(HasLocalExtensionOnPort(records, 1, 2, 0x8001));  // only a remote one there
  EXPECT_FALSE(HasLocalExtensionOnPort(records, 251, 0, 0x8001));
  EXPECT_FALSE(HasLocalExtensionOnPort(records, 1, 3, 0x8001));
}

}  // namespace
