// The Intercall events and destinations: their items as loaded and written,
// the default events of a new configuration, entry ids, the orders of the
// dialogs' lists, and the removals that follow an erased event, extension,
// group, channel or working mode.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ddi_lcr/IntercallRecords.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"
#include "RecordText.h"

namespace {

using ddilcrtest::V;
using Bytes = std::vector<std::uint8_t>;

// Gives each test empty data memory, image and configuration state. The events and destinations
// live in the image's single Intercall object, so whatever a test left there would turn up in the
// next one's lists.
class IntercallRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    ResetConfigState();
  }
  // Each value is stored whatever its token or field count; it is the apply step that decides
  // whether a record comes of it. An ignored item is therefore still found by Has.
  static void Load(std::uint16_t token, std::uint16_t id, const std::string& value) {
    DataMem().Store(token, id, value.data(), value.size());
    ApplyConfigRecord(token, id, reinterpret_cast<const std::uint8_t*>(value.data()),
                      static_cast<std::uint16_t>(value.size()));
  }
  // Looks at the stored items alone. A record in the image has to be checked separately, since a
  // removal must take both.
  static bool Has(std::uint16_t token, std::uint16_t id) { return DataMem().Lookup(token, id) != nullptr; }
  static CIntercallRecords& Intercall() { return TheConfigImage().intercall; }
  // Entry ids of the destinations, in list order.
  static std::vector<int> EntryIds() {
    std::vector<int> ids;
    for (const auto& d : Intercall().Destinations()) ids.push_back(d->entryId);
    return ids;
  }
};

// The id of a destination item is the entry id and the token's last hex digit the working mode:
// 0x601F with id 4 is entry 4 in mode 15. The fields are channel, event and destination in
// hexadecimal, so channel "a" loads as 10.
TEST_F(IntercallRecordsTest, ItemsLoadEventsAndDestinations) {
  Load(0x6001, 0x88, V("Call\0"));
  Load(0x6001, 0x88, V("Ring\0"));  // the same event again
  Load(0x6001, 0x90, std::string(150, 'd') + '\0');
  Load(0x6011, 0x0003, V("5\0" "88\0" "80c9\0"));
  Load(0x601F, 0x0004, V("a\0" "90\0" "2001"));  // no final NUL
  Load(0x6012, 0x0005, V("5\0" "88\0"));          // two fields: ignored
  Load(0x6000, 0x0006, V("5\0" "88\0" "80c9\0"));  // unused tokens
  Load(0x6002, 0x0007, V("5\0" "88\0" "80c9\0"));
  Load(0x6013, 0x0003, V("6\0" "84\0" "8001\0"));  // the same entry id in another mode: one record

  // Three event items make two events, because the second item for 0x88 replaces the description
  // of the first.
  ASSERT_EQ(Intercall().Events().size(), 2u);
  EXPECT_EQ(Intercall().FindEvent(0x88)->description.Bytes(), "Ring");
  // Of the 150 characters loaded, 100 are kept.
  EXPECT_EQ(Intercall().FindEvent(0x90)->description.Bytes(), std::string(100, 'd'));
  EXPECT_EQ(EntryIds(), (std::vector<int>{3, 4}));
  const CIntercallDest& d3 = *Intercall().FindDestination(3);
  // Entry 3 came first as 0x6011 and then as 0x6013. The entry id alone identifies the record, so
  // the later item replaces channel, event, destination and mode, and the list doesn't grow.
  EXPECT_EQ(d3.channel, 6);
  EXPECT_EQ(d3.eventId, 0x84);
  EXPECT_EQ(d3.destination, 0x8001);
  EXPECT_EQ(d3.workingMode, 3);
  const CIntercallDest& d4 = *Intercall().FindDestination(4);
  EXPECT_EQ(d4.channel, 10);
  EXPECT_EQ(d4.destination, 0x2001);
  EXPECT_EQ(d4.workingMode, 15);
}

TEST_F(IntercallRecordsTest, ADestinationIsWrittenAsItsItem) {
  // The arguments are entry id, channel, working mode, event and destination. Mode 1 goes into the
  // token, 0x6011, and not into the value.
  ASSERT_TRUE(Intercall().SetDestination(3, 5, 1, 0x88, 0x80C9));
  const CDataMemRec* rec = DataMem().Lookup(0x6011, 0x0003);
  ASSERT_NE(rec, nullptr);
  // The length 0x000E is 14: four bytes of id and token and ten of value. Numbers are written as
  // lower-case hexadecimal text, each closed by a NUL.
  const Bytes expected = {0x40, 0x0E, 0x00, 0x03, 0x00, 0x11, 0x60, '5', 0, '8', '8', 0, '8', '0', 'c', '9', 0};
  EXPECT_EQ(Bytes(rec->Bytes(), rec->Bytes() + rec->Size()), expected);
  // The description is cut from 120 to 100 characters before it is written, so the item and the
  // record agree.
  ASSERT_TRUE(Intercall().SetEvent(0x88, *PbxText::FromUi(std::string(120, 'x'))));
  EXPECT_EQ(std::string(DataMem().Lookup(0x6001, 0x88)->ValueView()), std::string(100, 'x') + '\0');
  // The records are what the written items make them.
  EXPECT_EQ(Intercall().FindEvent(0x88)->description.Bytes(), std::string(100, 'x'));
  const CIntercallDest* dest = Intercall().FindDestination(3);
  ASSERT_NE(dest, nullptr);
  EXPECT_EQ(dest->workingMode, 1);
  EXPECT_EQ(dest->channel, 5);
  EXPECT_EQ(dest->destination, 0x80C9);
}

TEST_F(IntercallRecordsTest, ANewConfigurationHoldsTheSevenDefaultEvents) {
  // An event outside the defaults, there to show that the reset drops what was loaded before and
  // doesn't merely add to it.
  Load(0x6001, 0x01, V("Old\0"));
  ASSERT_TRUE(TheConfigImage().ResetConfiguration());
  const std::vector<std::pair<int, std::string>> expected = {
      {0x84, "Speech"},     {0x88, "Call"},       {0x8B, "Priority"},   {0x8E, "Intercom"},
      {0x95, "Priority 2"}, {0x96, "Priority 3"}, {0x97, "Priority 4"}};
  std::vector<std::pair<int, std::string>> events, items;
  for (const auto& e : Intercall().Events()) events.emplace_back(e->id, e->description.Bytes());
  // Reads the stored items apart from the records: defaults put only into the image would pass the
  // first comparison and fail this one.
  DataMem().ForEach([&](const CDataMemRec& rec) {
    if (rec.Token() == 0x6001) {
      const std::string_view v = rec.ValueView();
      // The stored value ends in a NUL, which is left off so that both lists compare with the same
      // expected texts.
      items.emplace_back(rec.Id(), std::string(v.substr(0, v.find('\0'))));
    }
  });
  EXPECT_EQ(events, expected);
  EXPECT_EQ(items, expected);
  EXPECT_TRUE(Intercall().Destinations().empty());
}

TEST_F(IntercallRecordsTest, NewEntryIdsTakeTheLowestFreeOne) {
  EXPECT_EQ(Intercall().FreeEntryId(), 0u);
  Load(0x6010, 0, V("5\0" "88\0" "8001\0"));
  EXPECT_EQ(Intercall().FreeEntryId(), 1u);
  Load(0x6011, 2, V("5\0" "88\0" "8001\0"));  // any mode counts
  Load(0x6013, 1, V("6\0" "88\0" "8001\0"));
  // Ids 0, 1 and 2 are now used in modes 0, 3 and 1, so the next is 3. Counting per mode would
  // offer an id whose record already exists.
  EXPECT_EQ(Intercall().FreeEntryId(), 3u);
  ASSERT_TRUE(Intercall().DeleteDestination(0, 0));
  // The freed 0 is offered again, ahead of 3.
  EXPECT_EQ(Intercall().FreeEntryId(), 0u);
}

TEST_F(IntercallRecordsTest, ListOrders) {
  const CIntercallEvent speech{0x84, PbxText::Held("speech")}, call{0x88, PbxText::Held("Call")};
  EXPECT_LT(CompareIntercallEvents(speech, call, 0, true), 0);  // by id
  // The third argument is the column and the fourth the direction. "Call" comes before "speech",
  // so the result is positive when ascending and negative when descending.
  EXPECT_GT(CompareIntercallEvents(speech, call, 1, true), 0);  // by description, case-blind
  EXPECT_LT(CompareIntercallEvents(speech, call, 1, false), 0);
  const CIntercallDest toExt{0, 5, 0x84, 0x8001, 0}, toGroup{1, 5, 0x88, 0x2001, 0};
  // The keys order the column as numbers do: 0x2001 lies below 0x8001.
  EXPECT_GT(CompareIntercallDests(toExt, toGroup, 1, true), 0);  // groups before extensions
  EXPECT_LT(CompareIntercallDests(toExt, toGroup, 1, false), 0);
  EXPECT_LT(CompareIntercallDests(toExt, toGroup, 0, true), 0);  // column 0 sorts by event id
  // Equal in the column: entry-id order in either direction.
  const CIntercallDest later{7, 5, 0x84, 0x8002, 0};
  // Both destinations have event 0x84, so the entry ids 0 and 7 decide, and this tie-break does
  // not turn round with the direction. Each pair is compared both ways, as a sort needs opposite
  // answers.
  for (bool ascending : {true, false}) {
    EXPECT_LT(CompareIntercallDests(toExt, later, 0, ascending), 0) << ascending;
    EXPECT_GT(CompareIntercallDests(later, toExt, 0, ascending), 0) << ascending;
  }
}

// Destinations on channels 5 (extension 0x8001 of company 0, and 0x8004,
// which carries it too) and 6 (extension 0x8002 of company 1), in modes 1 and 3.
class IntercallCascadeTest : public IntercallRecordsTest {
 protected:
  void SetUp() override {
    // Empties the state first, which also lets a test call SetUp again between cases.
    IntercallRecordsTest::SetUp();
    Load(0x0101, 0x8001, V("101\0"));
    Load(0x0432, 0x8001, V("5\0"));
    Load(0x0101, 0x8002, V("102\0"));
    Load(0x0432, 0x8002, V("6\0"));
    // The only company item: 0x8002 belongs to company 1, while the two extensions without one
    // count as company 0.
    Load(0x012F, 0x8002, V("1\0"));
    Load(0x0101, 0x8004, V("104\0"));
    Load(0x0432, 0x8004, V("5\0"));
    Load(0x6001, 0x84, V("Speech\0"));
    Load(0x6001, 0x88, V("Call\0"));
    // The five entries mix channel, mode, event and destination, so that each removal below leaves
    // a different set. Entries 3 and 4 lead to an extension that is on the other channel.
    Load(0x6011, 0, V("5\0" "84\0" "8001\0"));
    Load(0x6013, 1, V("5\0" "88\0" "2001\0"));
    Load(0x6011, 2, V("6\0" "84\0" "8002\0"));
    Load(0x6013, 3, V("6\0" "88\0" "8001\0"));
    Load(0x6011, 4, V("5\0" "88\0" "8002\0"));
  }
  // Entry ids left, and whether the item of each removed one is gone.
  void ExpectLeft(const std::vector<int>& left) {
    EXPECT_EQ(EntryIds(), left);
    // Pairs each entry with the token SetUp stored it under; a change there has to be repeated
    // here, or an item is sought under the wrong mode.
    const std::pair<int, std::uint16_t> all[] = {{0, 0x6011}, {1, 0x6013}, {2, 0x6011}, {3, 0x6013}, {4, 0x6011}};
    for (auto [entry, token] : all) {
      const bool kept = std::find(left.begin(), left.end(), entry) != left.end();
      // Checks both directions: the item of a removed entry must be gone, and that of a kept one
      // must still be stored.
      EXPECT_EQ(Has(token, static_cast<std::uint16_t>(entry)), kept) << "entry " << entry;
    }
  }
};

TEST_F(IntercallCascadeTest, RemovalsByField) {
  struct Case {
    const char* what;
    IntercallField field;
    std::uint16_t value;
    std::vector<int> left;
  } cases[] = {
      {"channel 5 in every mode", IC_FIELD_CHANNEL, 5, {2, 3}},
      {"every destination to a group", IC_FIELD_DESTINATION, 0x2001, {0, 2, 3, 4}},
      {"mode 3 on every channel", IC_FIELD_MODE, 3, {0, 2, 4}},
      {"an event", IC_FIELD_EVENT, 0x88, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loads all five destinations again, as the previous case removed some.
    SetUp();
    // Only the named field counts. For channel 5 the entries 0, 1 and 4 go although their modes
    // are 1, 3 and 1; for mode 3 it is 1 and 3, on channels 5 and 6.
    ASSERT_TRUE(Intercall().DeleteDestinationsTo(c.field, c.value));
    ExpectLeft(c.left);
  }
}

TEST_F(IntercallCascadeTest, ErasingAnEventTakesItsDestinations) {
  ASSERT_TRUE(Intercall().DeleteEvent(0x84));
  EXPECT_EQ(Intercall().FindEvent(0x84), nullptr);
  EXPECT_FALSE(Has(0x6001, 0x84));
  EXPECT_TRUE(Has(0x6001, 0x88));
  // Entries 0 and 2 carried event 0x84 and go with it, records and items; the others belong to
  // 0x88.
  ExpectLeft({1, 3, 4});
}

TEST_F(IntercallCascadeTest, AnErasedExtensionOrGroupTakesTheDestinationsLeadingToIt) {
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x8002));
  // Entries 2 and 4 lead to 0x8002. Entry 3 sits on channel 6, which that extension carries, but
  // leads to 0x8001 and stays: the destination decides, not the channel.
  ExpectLeft({0, 1, 3});
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x2001));
  ExpectLeft({0, 3});
}

TEST_F(IntercallCascadeTest, ADeletedWorkingModeTakesOnlyTheDestinationsOfItsCompany) {
  // Mode 1 of company 0: channel 5 belongs to company 0 (its first extension),
  // channel 6 to company 1.
  ASSERT_TRUE(TheConfigImage().intercall.DeleteWorkingModeReferences(0, 1));
  // Mode 1 is used by entries 0, 2 and 4. Entry 2 stays because its channel 6 is company 1's;
  // entry 4 goes although it leads to an extension of company 1, since its channel 5 is company
  // 0's.
  ExpectLeft({1, 2, 3});
  // Mode 3 is left in entries 1 and 3, and only 3 is on company 1's channel.
  ASSERT_TRUE(TheConfigImage().intercall.DeleteWorkingModeReferences(1, 3));
  ExpectLeft({1, 2});
  // A channel no extension carries counts as company 0's.
  Load(0x6012, 7, V("9\0" "84\0" "8001\0"));
  // Entry 7 has the right mode, but no extension carries channel 9. Company 1's deletion therefore
  // passes it by, and company 0's below removes it.
  ASSERT_TRUE(TheConfigImage().intercall.DeleteWorkingModeReferences(1, 2));
  EXPECT_NE(Intercall().FindDestination(7), nullptr);
  ASSERT_TRUE(TheConfigImage().intercall.DeleteWorkingModeReferences(0, 2));
  EXPECT_EQ(Intercall().FindDestination(7), nullptr);
}

}  // namespace
