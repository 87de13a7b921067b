// The live states the equipment view draws in diagnostic mode: the state
// index of a port, the comparison of configured and detected cards, and the
// decoding of the card and node texts, cut and hostile ones included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/ConfigImage.h"
#include "store/PbxReplies.h"
#include "system/DiagnosticState.h"

namespace {

// Checks the decoding of live states on texts built by hand, with no equipment attached. Text
// joins decimal numbers with 0x7F, and S packs a state, flag, port and channel into one of them. A
// card text repeats pairs of key and state; a node text repeats triples of key, card and state.
// The decoders update a table or label list the test owns and report what changed, so the same
// text given twice must report nothing the second time. The card comparison instead reads the
// shared reported equipment, which its test clears before and after.
std::string Text(const std::vector<std::string>& numbers) {
  std::string out;
  for (const auto& n : numbers) out += (out.empty() ? "" : "\x7f") + n;
  return out;
}

// One byte each from the top down: S(4, 0, 3, 0) is 0x04000300. Nothing is masked, so a flag, port
// or channel above 255 would spill into the byte above it.
std::string S(unsigned state, unsigned flag, unsigned port, unsigned channel) {
  return std::to_string(state << 24 | flag << 16 | port << 8 | channel);
}

TEST(DiagnosticStateTest, StateIndexColourAndName) {
  // Even states 2 to 12 give state / 2 - 1, while 0, 3, 16 and -1 fall to 6. A set flag gives 13
  // even for state 200, yet state 15 with flag 3 stays 15, so that state outranks the flag.
  const struct {
    int state, flag, index;
    std::uint32_t color;
  } cases[] = {
      {2, 0, 0, 0x00FFFF},  {4, 0, 1, 0x8000FF},  {6, 0, 2, 0xFFFF80},  {8, 0, 3, 0x3296FF},
      {10, 0, 4, 0x808040}, {12, 0, 5, 0x808080}, {0, 0, 6, 0xFFFFFF},  {3, 0, 6, 0xFFFFFF},
      {16, 0, 6, 0xFFFFFF}, {-1, 0, 6, 0xFFFFFF}, {1, 0, 7, 0xC8F050},  {5, 0, 8, 0xE68CDC},
      {7, 0, 9, 0x5A8CB4},  {9, 0, 10, 0xFAD2B4}, {11, 0, 11, 0xDCB4FF}, {13, 0, 12, 0x0AC88C},
      {0, 1, 13, 0xC8C8C8}, {200, 5, 13, 0xC8C8C8}, {14, 0, 14, 0xFF6699}, {15, 3, 15, 0xD09F9F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.state << "/" << c.flag);
    EXPECT_EQ(PortStateImageIndex(c.state, c.flag), c.index);
    EXPECT_EQ(LiveStateColor(c.index), c.color);
  }
  EXPECT_EQ(LiveStateNameId(0), 734u);
  EXPECT_EQ(LiveStateNameId(15), 1824u);
  EXPECT_EQ(LiveStateNameId(16), 0u);
}

TEST(DiagnosticStateTest, CardsAndPlugInsMatchTheDetectedOnes) {
  CEquipmentModel model;
  store::ReportedEquipment& reported = store::PbxReportedEquipment();
  reported = {};
  // Configured 1 agrees with detected 0; the other rows match only on equal numbers, as 3 with 3
  // but not 3 with 4.
  const struct {
    int position, configured, detected, match;
  } cards[] = {{1, 1, 0, 1}, {2, 3, 1, 0}, {3, 3, 3, 1}, {5, 3, 4, 0}, {6, 0, 3, 0}};
  for (const auto& c : cards) {
    model.cardType[static_cast<std::size_t>(c.position)] = c.configured;
    reported.cardType[static_cast<std::size_t>(c.position)] = c.detected;
  }
  // A primary-rate plug-in configured on a unit's first position always matches.
  model.plugInType[0] = {1, 1, PLUGIN_2PRI, 0};
  reported.plugInType[0] = {0, 1, 1, 2};
  // At position 1 the 2PRI has no such privilege and fails against 1. The third module, 1 against
  // 0, matches as it does for cards.
  model.plugInType[1] = {PLUGIN_2PRI, PLUGIN_4BCA, 1, PLUGIN_4BCA};
  reported.plugInType[1] = {1, PLUGIN_4BCA, 0, PLUGIN_CO};
  CompareCardsForDiagnostic(model);
  for (const auto& c : cards) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(model.cardMatch[static_cast<std::size_t>(c.position)], c.match);
    EXPECT_EQ(model.detectedCardType[static_cast<std::size_t>(c.position)], c.detected);
  }
  EXPECT_EQ(model.plugInMatch[0], (std::array<std::int32_t, 4>{1, 1, 1, 0}));
  EXPECT_EQ(model.plugInMatch[1], (std::array<std::int32_t, 4>{0, 1, 1, 0}));
  reported = {};
}

TEST(DiagnosticStateTest, CardTextGivesStatesAndTheChangedPorts) {
  CDiagnosticState state;
  // Port 3 busy towards extension 0x8001 (key bytes swapped), port 5 idle.
  const std::string text = Text({std::to_string(0x0180), S(4, 0, 3, 0), std::to_string(0xFF7F), S(0, 0, 5, 1)});
  // Port 5 is not listed although its destination is written: its pair 0/0 is what a new table
  // holds, and the pair decides what counts as changed.
  EXPECT_EQ(BuildCardRegions(state, 5, text), (std::vector<int>{3}));
  EXPECT_EQ(state.current[5][3], (CStatePair{4, 0}));
  EXPECT_EQ(state.destination[5][3], 0x8001);
  EXPECT_EQ(state.destination[5][5], 0x7FFF);
  // The same text again changes nothing.
  EXPECT_TRUE(BuildCardRegions(state, 5, text).empty());
  ClearDiagnosticTable(state);
  EXPECT_EQ(state.current[5][3], (CStatePair{}));
  EXPECT_EQ(state.destination[5][3], 0);
}

TEST(DiagnosticStateTest, CutAndHostileTextsAreBounded) {
  // Two kinds of bad entry differ: a port above 15 is skipped and reading goes on, while a
  // malformed number ends the list and keeps the entries before it.
  const struct {
    const char* what;
    std::string text;
    std::vector<int> changed;
  } cases[] = {
      {"empty", "", {}},
      {"a key without its state", std::to_string(0x0180), {}},
      {"a complete entry, then a cut one", Text({"1", S(4, 0, 2, 0), "1"}), {2}},
      {"port 16 and above skipped", Text({"1", S(4, 0, 16, 0), "1", S(4, 0, 255, 0), "1", S(4, 0, 15, 0)}), {15}},
      {"not a number ends the list", Text({"1", S(4, 0, 1, 0), "x", S(4, 0, 2, 0)}), {1}},
      {"a number past 32 bits ends the list", Text({"1", "99999999999", "1", S(4, 0, 2, 0)}), {}},
      {"an empty field ends the list", Text({"1", "", "1", S(4, 0, 2, 0)}), {}},
      {"no separators at all", std::string(5000, '7'), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new table for each case, or a port set by an earlier case would no longer count as
    // changed.
    CDiagnosticState state;
    EXPECT_EQ(BuildCardRegions(state, 7, c.text), c.changed);
  }
  CDiagnosticState state;
  // A position outside 0 to 63 has no row in the table, so even a well-formed entry must change
  // nothing.
  for (int position : {-1, 64, 1000}) EXPECT_TRUE(BuildCardRegions(state, position, Text({"1", S(4, 0, 1, 0)})).empty());
}

TEST(DiagnosticStateTest, NodeTextUpdatesTheLabelsOfTheirKeys) {
  std::vector<CDiagnEth> list;
  list.emplace_back(0x0102, "E.201");  // TEI 1, flag 2
  list.emplace_back(0x0300, "T.1");
  // TEI 1 << 16 | key 0x7FFF swapped; card 0; state 1, flag 2, port 0, channel 4.
  const std::string idle = Text({std::to_string(1u << 16 | 0xFF7F), "0", S(1, 2, 0, 4)});
  EXPECT_TRUE(BuildPortRegions(list, idle));
  // Flag 2 serves to find the label, 1 << 8 | 2 = 0x0102, and is not kept as a state flag: the
  // pair is 1/0.
  EXPECT_EQ(list[0].current, (CStatePair{1, 0}));
  EXPECT_EQ(list[0].channel, 4);
  EXPECT_FALSE(BuildPortRegions(list, idle));
  // Channel 4 released (TEI 255) on card 2: the label that held it is cleared.
  const std::string released = Text({std::to_string(255u << 16 | 0xFF7F), "2", S(0, 0, 3, 4)});
  // The release names another card and TEI than the label's, so channel 4 alone finds it; -1 then
  // means it holds no channel.
  EXPECT_TRUE(BuildPortRegions(list, released));
  EXPECT_EQ(list[0].current, (CStatePair{}));
  EXPECT_EQ(list[0].channel, -1);
  // Cards 64 and above and cut entries are dropped.
  EXPECT_FALSE(BuildPortRegions(list, Text({std::to_string(3u << 16), "64", S(5, 0, 0, 1)})));
  EXPECT_FALSE(BuildPortRegions(list, Text({std::to_string(3u << 16), "0"})));
  EXPECT_EQ(list[1].current, (CStatePair{}));
}

}  // namespace
