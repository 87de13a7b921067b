// The live port states: decoding the card and node state texts (well-formed,
// cut and hostile), the state block and its changed ports, the channel labels
// of the equipment view, the pictures and colours, and the comparison of the
// configured and the detected equipment.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "system/PortStates.h"

namespace {

constexpr char kSep = 0x7F;

std::uint32_t S(std::uint32_t state, std::uint32_t flag, std::uint32_t port, std::uint32_t channel) {
  return state << 24 | flag << 16 | port << 8 | channel;
}

std::uint32_t Swapped(std::uint16_t key) { return static_cast<std::uint32_t>((key & 0xFF) << 8 | key >> 8); }

// Numbers joined as the reply handler joins them.
std::string Join(const std::vector<std::uint32_t>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i) text += kSep;
    text += std::to_string(numbers[i]);
  }
  return text;
}

constexpr std::size_t kRoomy = 5000;

TEST(PortStatesTest, CardTextEntriesDecodeKeyStateFlagPortAndChannel) {
  // The worked entry: state 4, flag 0, port 3, channel 0 is "67109632".
  EXPECT_EQ(S(4, 0, 3, 0), 67109632u);
  const auto entries =
      DecodeCardStateText(Join({Swapped(0x8001), S(4, 0, 3, 0), 0x00010000u | Swapped(0x4002), S(13, 2, 15, 1)}),
                          kRoomy);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].destination, 0x8001);
  EXPECT_EQ(entries[0].state, 4);
  EXPECT_EQ(entries[0].flag, 0);
  EXPECT_EQ(entries[0].port, 3);
  EXPECT_EQ(entries[0].channel, 0);
  // Only the low 16 bits of K carry the key.
  EXPECT_EQ(entries[1].destination, 0x4002);
  EXPECT_EQ(entries[1].state, 13);
  EXPECT_EQ(entries[1].flag, 2);
  EXPECT_EQ(entries[1].port, 15);
  EXPECT_EQ(entries[1].channel, 1);
}

TEST(PortStatesTest, NodeTextEntriesDecodeTeiKeyCardAndState) {
  const auto entries = DecodeNodeStateText(
      Join({5u << 16 | Swapped(0x8003), 7, S(2, 1, 4, 1), 255u << 16 | Swapped(0x7FFF), 63, S(0, 0, 2, 0)}), kRoomy);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].tei, 5);
  EXPECT_EQ(entries[0].destination, 0x8003);
  EXPECT_EQ(entries[0].card, 7);
  EXPECT_EQ(entries[0].state, 2);
  EXPECT_EQ(entries[0].flag, 1);
  EXPECT_EQ(entries[0].port, 4);
  EXPECT_EQ(entries[0].channel, 1);
  EXPECT_EQ(entries[1].tei, 255);
  EXPECT_EQ(entries[1].destination, 0x7FFF);
  EXPECT_EQ(entries[1].card, 63);
}

TEST(PortStatesTest, CutAndHostileTextsDecodeOnlyCompleteEntries) {
  const std::string two = Join({1, S(4, 0, 3, 0), 2, S(6, 0, 4, 0)});
  struct Case {
    const char* what;
    std::string text;
    std::size_t capacity;
    std::size_t cardEntries;
  };
  const std::vector<Case> cases = {
      {"empty", "", kRoomy, 0},
      {"complete", two, kRoomy, 2},
      {"trailing separator", two + kSep, kRoomy, 2},
      {"odd number left over", two + kSep + "9", kRoomy, 2},
      // Cut by its buffer inside the last number: that entry is dropped.
      {"cut in the last number", two, two.size() - 2, 1},
      // Exactly full: the last number may have lost digits.
      {"full to its capacity", two, two.size(), 1},
      {"ends on a separator", two.substr(0, two.find(kSep, two.find(kSep) + 1) + 1), kRoomy, 1},
      {"letters end the decoding", Join({1, S(4, 0, 3, 0)}) + kSep + "12x" + kSep + "5", kRoomy, 1},
      {"a sign ends the decoding", "-1" + std::string(1, kSep) + "5", kRoomy, 0},
      {"empty field", std::string(1, kSep) + two, kRoomy, 0},
      {"number above 32 bits", "4294967296" + std::string(1, kSep) + "1", kRoomy, 0},
      {"eleven digits", "00000000001" + std::string(1, kSep) + "1", kRoomy, 0},
      {"largest number", "4294967295" + std::string(1, kSep) + std::to_string(S(4, 0, 3, 0)), kRoomy, 1},
      {"NUL ends the text", Join({1, S(4, 0, 3, 0)}) + '\0' + kSep + Join({2, S(6, 0, 4, 0)}), kRoomy, 1},
      {"port 16 and above skipped", Join({1, S(4, 0, 16, 0), 2, S(4, 0, 255, 0), 3, S(4, 0, 1, 0)}), kRoomy, 1},
      {"zero capacity", two, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeCardStateText(c.text, c.capacity).size(), c.cardEntries);
  }
  // Node texts: cards 64 and above are skipped, the others kept; a cut triple
  // is dropped.
  const std::string node = Join({1, 64, S(2, 0, 0, 0), 1, 200, S(2, 0, 0, 0), 1, 3, S(2, 0, 1, 0), 1, 3});
  const auto entries = DecodeNodeStateText(node, kRoomy);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].card, 3);
}

TEST(PortStatesTest, CardRegionsNameOnlyThePortsThatChanged) {
  CDiagnosticState state;
  const std::string text = Join({Swapped(0x8001), S(4, 0, 3, 0)});
  EXPECT_EQ(BuildCardRegions(state, 5, text, kRoomy), 1u << 3);
  EXPECT_EQ(state.current[5][3], (PortStatePair{4, 0}));
  EXPECT_EQ(state.destination[5][3], 0x8001);
  EXPECT_EQ(PortStateImageIndex(4, 0), 1);
  EXPECT_EQ(PortStateColor(4, 0), 0x8000FFu);
  // The same entry again redraws nothing.
  EXPECT_EQ(BuildCardRegions(state, 5, text, kRoomy), 0u);
  // Back to idle on port 3, and port 15 busy.
  EXPECT_EQ(BuildCardRegions(state, 5, Join({0, S(0, 0, 3, 0), 0, S(8, 0, 15, 0)}), kRoomy), 1u << 3 | 1u << 15);
  // Positions out of range change nothing.
  const CDiagnosticState before = state;
  EXPECT_EQ(BuildCardRegions(state, 64, text, kRoomy), 0u);
  EXPECT_EQ(BuildCardRegions(state, -1, text, kRoomy), 0u);
  EXPECT_EQ(state.current, before.current);
  ClearDiagnosticTable(state);
  EXPECT_EQ(state.current[5][15], PortStatePair{});
  EXPECT_EQ(state.previous[5][15], PortStatePair{});
  EXPECT_EQ(state.destination[5][3], 0);
}

TEST(PortStatesTest, PicturesColoursAndNamesFollowTheStateTable) {
  // One row per state of the diagnostic table: picture and colour as red,
  // green, blue; the colours are kept as 0x00BBGGRR.
  struct Case {
    int state, flag, image;
    std::uint32_t red, green, blue;
  };
  const Case cases[] = {
      {2, 0, 0, 255, 255, 0},     {4, 5, 1, 255, 0, 128},      {6, 0, 2, 128, 255, 255},
      {8, 0, 3, 255, 150, 50},    {10, 0, 4, 64, 128, 128},    {12, 0, 5, 128, 128, 128},
      {0, 0, 6, 255, 255, 255},   {3, 0, 6, 255, 255, 255},    {16, 0, 6, 255, 255, 255},
      {255, 0, 6, 255, 255, 255}, {-1, 0, 6, 255, 255, 255},   {1, 0, 7, 80, 240, 200},
      {5, 0, 8, 220, 140, 230},   {7, 0, 9, 180, 140, 90},     {9, 0, 10, 180, 210, 250},
      {11, 0, 11, 255, 180, 220}, {13, 0, 12, 140, 200, 10},   {0, 1, 13, 200, 200, 200},
      {3, 9, 13, 200, 200, 200},  {40, 2, 13, 200, 200, 200},  {14, 0, 14, 153, 102, 255},
      {15, 0, 15, 208, 159, 159},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " flag " << c.flag);
    const std::uint32_t color = c.blue << 16 | c.green << 8 | c.red;
    EXPECT_EQ(PortStateImageIndex(c.state, c.flag), c.image);
    EXPECT_EQ(PortStateColor(c.state, c.flag), color);
    EXPECT_EQ(LiveStateColor(c.image), color);
  }
  EXPECT_EQ(LiveStateNameId(0), 734u);
  EXPECT_EQ(LiveStateNameId(15), 1824u);
  EXPECT_EQ(LiveStateNameId(16), 0u);
  EXPECT_EQ(LiveStateColor(-1), 0xFFFFFFu);
}

TEST(PortStatesTest, ChannelLabelsFollowCallsAndReleases) {
  auto code = [](std::uint16_t key) { return key == 0x8001 ? std::string("E.201") : "T.0-" + std::to_string(key & 0xFF); };
  std::vector<CDiagnEth> list = {CDiagnEth(0x8001, "E.201"), CDiagnEth(0x4003, "T.0-3")};
  EXPECT_EQ(list[0].channel, -1);
  // Extension 0x8001 is record key TEI 0x80 << 8 | flag 0x01; a call to the
  // trunk line 0x4003 on channel 2 of port 1.
  std::string text = Join({0x80u << 16 | Swapped(0x4003), 0, S(2, 0x01, 1, 2)});
  EXPECT_EQ(BuildPortRegions(list, text, kRoomy, code), std::vector<std::size_t>{0});
  EXPECT_EQ(list[0].channel, 2);
  EXPECT_EQ(list[0].current, (PortStatePair{2, 0}));
  EXPECT_EQ(list[0].label, "E.201/T.0-3");
  EXPECT_EQ(BuildPortRegions(list, text, kRoomy, code), std::vector<std::size_t>{});
  // Idle state: the plain code.
  text = Join({0x80u << 16 | Swapped(0x4003), 0, S(3, 0x01, 1, 2)});
  EXPECT_EQ(BuildPortRegions(list, text, kRoomy, code), std::vector<std::size_t>{0});
  EXPECT_EQ(list[0].label, "E.201");
  // Channel 2 released on port 1 (TEI 255): the record leaves the channel.
  text = Join({255u << 16 | Swapped(0x7FFF), 0, S(0, 0x00, 1, 2)});
  EXPECT_EQ(BuildPortRegions(list, text, kRoomy, code), std::vector<std::size_t>{0});
  EXPECT_EQ(list[0].channel, -1);
  EXPECT_EQ(list[0].current, PortStatePair{});
  // Record key 0x7FFF is skipped; a long code is cut to the label's size.
  text = Join({0x7Fu << 16, 0, S(2, 0xFF, 1, 2)});
  EXPECT_TRUE(BuildPortRegions(list, text, kRoomy, code).empty());
  auto longCode = [](std::uint16_t) { return std::string(300, 'x'); };
  text = Join({0x40u << 16 | Swapped(0x8001), 0, S(2, 0x03, 1, 1)});
  EXPECT_EQ(BuildPortRegions(list, text, kRoomy, longCode), std::vector<std::size_t>{1});
  EXPECT_EQ(list[1].label.size(), CDiagnEth::kLabelMax);
  EXPECT_EQ(CDiagnEth(1, std::string(150, 'a')).label.size(), CDiagnEth::kLabelMax);
}

TEST(PortStatesTest, PortStateEntriesKeepOnlyTheWatchedPort) {
  const std::string text =
      Join({1, 5, S(2, 0, 3, 0), 2, 5, S(4, 0, 2, 1), 3, 6, S(6, 0, 3, 1), 4, 5, S(8, 0, 3, 1)});
  const auto entries = PortStateEntries(text, kRoomy, 5, 3);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].state, 2);
  EXPECT_EQ(entries[1].state, 8);
}

TEST(PortStatesTest, ConfiguredAndDetectedEquipmentAreCompared) {
  CEquipmentModel model;
  struct CardCase {
    int configured, detected, match;
  };
  const CardCase cards[] = {{1, 0, 1}, {0, 1, 1}, {3, 1, 0}, {1, 3, 0}, {3, 3, 1}, {3, 4, 0}, {2, 2, 1}};
  for (std::size_t i = 0; i < std::size(cards); ++i) {
    model.cardType[i + 1] = cards[i].configured;
    model.detectedCardType[i + 1] = cards[i].detected;
  }
  // Plug-ins of position 1: both empty, one empty, equal, different.
  model.plugInType[1] = {1, 2, 2, 8};
  model.detectedPlugInType[1] = {0, 1, 2, 7};
  // A primary-rate plug-in on the first position of a unit always matches;
  // elsewhere it is compared.
  model.plugInType[4] = {1, 1, PLUGIN_1PRI, 1};
  model.detectedPlugInType[4] = {1, 1, 1, 1};
  model.plugInType[5] = {1, 1, PLUGIN_1PRI, 1};
  model.detectedPlugInType[5] = {1, 1, 1, 1};
  CompareCardsForDiagnostic(model);
  for (std::size_t i = 0; i < std::size(cards); ++i) {
    SCOPED_TRACE(testing::Message() << "configured " << cards[i].configured << " detected " << cards[i].detected);
    EXPECT_EQ(model.cardMatch[i + 1], cards[i].match);
  }
  EXPECT_EQ(model.plugInMatch[1], (std::array<std::int32_t, 4>{1, 0, 1, 0}));
  EXPECT_EQ(model.plugInMatch[4][2], 1);
  EXPECT_EQ(model.plugInMatch[5][2], 0);
}

}  // namespace
