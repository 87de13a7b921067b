// The trunk tables' writers while the PBX announces the very item a write or
// delete waits for: what the PBX announced is what it holds, and the records
// show it. A writer that set a field by hand after its setter returned would
// show its own value instead, which the next read loses.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../../support/FakeLink.h"
#include "TrunksTestSupport.h"
#include "rules/TrunkDestGroup.h"
#include "rules/TrunkDestinations.h"
#include "rules/TrunkRules.h"
#include "rules/TrunkSipWrites.h"
#include "trunks/BarringRecords.h"
#include "trunks/RouteRecords.h"
#include "trunks/TrunkLineRecords.h"
#include "trunks/TrunkNumberRecords.h"

namespace trunkwritesannounced {
namespace {

using testsupport::ChattyLink;

// Runs one table of cases through the writers of trunk numbers, routes, lines and barring tables.
// Each pass loads starting items, arms a link with one item to announce, then calls a writer whose
// request concerns that same item. The announced text must end up in data memory, and the records
// in the config image must then match records made from data memory. Image, data memory and config
// state are global, so the order in a pass is fixed: reset, load, arm the link, act, compare.
constexpr std::uint16_t kNumber = 0x0200, kNewNumber = 0x0204, kLine = 0x4001, kNewLine = 0x4005;

CTrunkNumberRecords& Numbers() { return TheConfigImage().trunkNumbers; }

bool WriteSip(const TrunkSipSettings& settings) { return WriteTrunkSipSettings(kNumber, settings); }

// Starts from default-constructed settings, so each case asks for just the one field its lambda
// fills in.
TrunkSipSettings Sip(const std::function<void(TrunkSipSettings&)>& fill) {
  TrunkSipSettings s;
  fill(s);
  return s;
}

// Mode 1 of the destination column given the key, for every number listed.
bool WriteDestinationOfMode1(std::uint16_t key) {
  // The empty braces leave the other modes unmarked with value 0, so mode 1 alone is flagged as
  // changed.
  PerMode<int> changed{}, set{};
  PerMode<std::uint32_t> values{};
  changed[1] = set[1] = 1;
  values[1] = key;
  return WriteTrunkDestinations({kNumber}, 1, TDC_DESTINATION, changed, set, values);
}

// The DDI/POA slot of mode 1 given the POA extension 0x8001.
bool ChoosePoaOfMode1() {
  // The numbers are collected before the kind and row are chosen, and Save comes last. In the case
  // that uses this, the slot starts as 0xE01, the choice asks for 0x8001, and the announced e02
  // must be what remains.
  TrunkDestGroup group;
  group.column = TDC_DDI_POA;
  group.type = TrunkDestGroupType::DdiPoa;
  group.Collect({kNumber});
  group.ChooseKind(1, 1);
  group.ChooseRow(1, 0x8001);
  return group.Save({kNumber});
}

using testsupport::LinesNotIn;

// The inherited TearDown also checks the records against data memory, but it runs once, after the
// last case. The loop resets between cases, so it has to make its own comparison in each pass.
class TrunkWritesAnnouncedTest : public trunkstest::TrunksCoreTest {};

TEST_F(TrunkWritesAnnouncedTest, TheRecordsShowWhatThePbxAnnouncedWhileTheWriteWaited) {
  const struct Case {
    const char* what;
    std::function<void()> load;
    std::uint16_t token, id;  // the item the PBX announces while its request waits
    // The item's text without its final NUL, with keys in hexadecimal: "8002" is the key 0x8002.
    std::string announced;
    // Must return true. For the creating calls any outcome but Stopped counts, since a creation
    // taken back is accepted here.
    std::function<bool()> act;
  } cases[] = {
      {"a deleted working mode's greetings", [] { FeedNumber(0x21F1, kNumber, 0x0305); }, 0x21F1, kNumber, "207",
       [] { return Numbers().DeleteWorkingModeReferences(0, 1); }},
      {"an erased extension as destination", [] { FeedNumber(0x21E1, kNumber, 0x8001); }, 0x21E1, kNumber, "8002",
       [] { return Numbers().DeleteReferencesTo(0x8001); }},
      {"an erased extension as ND destination", [] { FeedNumber(0x2151, kNumber, 0x8001); }, 0x2151, kNumber,
       "8002", [] { return Numbers().DeleteReferencesTo(0x8001); }},
      {"a number of an erased company", [] { Feed(0x2113, kNumber, "2"); }, 0x2113, kNumber, "3",
       [] { return Numbers().DeleteCompanyReferences(2); }},
      // An item of a new record announced otherwise while its write waits is
      // another user's record at the key: the creation is taken back, not
      // failed.
      {"a new number's text", [] {}, 0x2102, kNewNumber, "0559999",
       [] { return Numbers().Create(kNewNumber, PbxText::Stored("0551234"), PbxText::Stored("Main"), {}) != store::Creation::Stopped; }},
      {"a new number's options", [] {}, 0x2103, kNewNumber, "6",
       [] { return Numbers().Create(kNewNumber, PbxText::Stored("0551234"), PbxText::Stored("Main"), {}) != store::Creation::Stopped; }},
      {"a new number's destination", [] { FeedNumber(0x2AF0, 0x0600, 0x8001); }, 0x21E0, kNewNumber, "8002",
       [] { return Numbers().Create(kNewNumber, PbxText::Stored("0551234"), PbxText::Stored("Main"), {}) != store::Creation::Stopped; }},
      {"a new route's type", [] {}, 0x2302, 0x0302, "2", [] { return TheConfigImage().routes.Create(0x0302, 1) != store::Creation::Stopped; }},
      {"a route's lines without an erased line", [] { Feed(0x2301, 0x0301, "4001\x7f" "4002"); }, 0x2301, 0x0301,
       "4003", [] { return TheConfigImage().routes.DeleteReferencesTo(kLine); }},
      {"a new line's port", [] {}, 0x2001, kNewLine, "103",
       [] { return CreateTrunkLine(TheConfigImage().trunkLines, kNewLine, 0x0102, false, false, std::nullopt) != store::Creation::Stopped; }},
      {"a new IP line's options", [] {}, 0x2004, kNewLine, "3",
       [] { return CreateTrunkLine(TheConfigImage().trunkLines, kNewLine, 0x0102, false, true, std::nullopt) != store::Creation::Stopped; }},
      {"an IP number's proxy", [] {}, 0x2107, kNumber, "a000009",
       [] { return WriteSip(Sip([](TrunkSipSettings& s) { s.proxy = ServerAddress{false, 0x0A000002, {}}; })); }},
      {"an IP number's proxy port", [] {}, 0x2108, kNumber, "1450",
       [] { return WriteSip(Sip([](TrunkSipSettings& s) { s.proxyPort = 5070; })); }},
      {"an IP number's user", [] {}, 0x210B, kNumber, "other",
       [] { return WriteSip(Sip([](TrunkSipSettings& s) { s.userName = PbxText::Stored("acc"); })); }},
      {"an IP number's options", [] {}, 0x2103, kNumber, "808",
       [] { return WriteSip(Sip([](TrunkSipSettings& s) { s.options = {{kTknPrack, BitChoice::Set}}; })); }},
      {"the G729 bit of an IP number's line",
       [] {
         Feed(0x2001, kLine, "0");
         Feed(0x2004, kLine, "b");
         Feed(0x2106, kNumber, "4001");
       },
       0x2004, kLine, "3", [] { return WriteSip(Sip([](TrunkSipSettings& s) { s.g729 = BitChoice::Set; })); }},
      {"an IP number's register link", [] {}, 0x2111, kNumber, "201",
       [] { return WriteSip(Sip([](TrunkSipSettings& s) { s.registerLink = 0x0202; })); }},
      {"a destination of the selected numbers", [] {}, 0x21E1, kNumber, "8003",
       [] { return WriteDestinationOfMode1(0x8001); }},
      {"a DDI table kept in a slot given a POA extension", [] { FeedNumber(0x21B1, kNumber, 0x0E01); }, 0x21B1,
       kNumber, "e02", [] { return ChoosePoaOfMode1(); }},
      {"an extension's barring mask without an erased table",
       [] {
         // The extension is stored first, then its mask 3, then the table to erase. Clearing a bit
         // of 3 can never give 7, so a 7 in the record can only come from the announcement.
         Feed(0x0102, 0x8001, "200");
         FeedNumber(0x01C1, 0x8001, 3);
         // Feed turns 0x7F into a NUL and appends another, so this item is two empty fields.
         Feed(0x2C01, 0x0801, "\x7f");
       },
       0x01C1, 0x8001, "7", [] { return EraseBarringTable(TheConfigImage().barringTables, 0x0801); }},
  };
  // SetUp resets once for the whole test, so without the Reset in each pass the items of one case
  // would leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    SetModes(0, 3);
    // These defaults come before load so that a case can replace them: the erased company case
    // stores "2" over the "0" given here.
    Feed(0x2102, kNumber, "0551000");
    Feed(0x2113, kNumber, "0");
    c.load();
    ChattyLink link;
    // Set in every pass because Reset also resets the config state. Generation 6 is one that
    // acknowledges, so the writer has a wait during which the announcement can arrive.
    TheConfigState().PbxGeneration = 6;
    link.AnnounceWhileWaiting(c.token, c.id, c.announced);
    ASSERT_TRUE(c.act());
    // Guards against an empty pass: if the announcement never arrived, records and stored items
    // could still agree and the comparison below would prove nothing.
    EXPECT_EQ(testsupport::StoredFieldsWithoutEnd(c.token, c.id), c.announced) << "the PBX did not announce";
    // Compared in both directions, since one finds record lines with no stored item behind them
    // and the other finds stored values the records lack. A record showing 8001 over a stored 8002
    // would fail both.
    const testsupport::DescribedRecords texts = testsupport::RecordsAgainstStored(TheConfigImage(), DataMem());
    EXPECT_EQ(LinesNotIn(texts.live, texts.stored), "") << "records the stored items do not make";
    EXPECT_EQ(LinesNotIn(texts.stored, texts.live), "") << "records the stored items make, not shown";
  }
}

}  // namespace
}  // namespace trunkwritesannounced
