// The DDI tables: their items as loaded and written, labels and free
// numbers, and the removal of tables and of entries that lead to an erased
// extension or group.
#include <gtest/gtest.h>

#include "../support/StoredRecordRoundTrip.h"
#include "../../support/RecordsOracle.h"

#include <string>
#include <utility>
#include <vector>

#include "ddi_lcr/DdiRecords.h"
#include "rules/DdiEntryList.h"
#include "image/ConfigImage.h"
#include "rules/DdiLcrRules.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"
#include "platform/Prompts.h"
#include "../../support/FakeLink.h"
#include "RecordText.h"

namespace {

using ddilcrtest::V;
using Bytes = std::vector<std::uint8_t>;

// Each test runs on the process-wide data memory, image and configuration state, so the fixture
// empties all three before and after it. The helpers are static, which lets a test call them from
// lambdas or start over in the middle of a case loop.
class DdiTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    // This comes before Reset because it looks at what the test left behind; once Reset has
    // cleared the data memory and the image there is nothing left to compare.
    testsupport::ExpectRecordsFollowDataMemory();
    Reset();
  }
  // Clears stored items, records and configuration state together. Clearing just one would leave
  // records without items, or items without records, for the next case.
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    ResetConfigState();
  }
  // Stores an item and applies it, as a read does; `value` holds the stored
  // bytes (fields separated by NUL, final NUL included).
  static void Load(std::uint16_t token, std::uint16_t id, const std::string& value) {
    // Storing fills the data memory and applying builds the record from the same bytes; tests look
    // at both sides, so a load has to do both. The length is narrowed to 16 bits for the apply, so
    // a value must stay below 65536 bytes.
    DataMem().Store(token, id, value.data(), value.size());
    ApplyConfigRecord(token, id, reinterpret_cast<const std::uint8_t*>(value.data()),
                      static_cast<std::uint16_t>(value.size()));
  }
  static std::string Stored(std::uint16_t token, std::uint16_t id) {
    const CDataMemRec* rec = DataMem().Lookup(token, id);
    // The result holds the value's bytes with their NULs, ready to compare with V(...). A missing
    // item gives the marker text instead of an empty string, so it can't be mistaken for an item
    // whose value is empty.
    return rec ? std::string(rec->ValueView()) : std::string("<absent>");
  }
  static CDdiTableRecords& Tables() { return TheConfigImage().ddiTables; }
};

TEST_F(DdiTablesTest, EntryItemsLoadTheFieldsTheyHold) {
  struct Case {
    const char* what;
    // The token's low byte is the entry number: 0x3605 loads entry 5 and 0x360A entry 10. The high
    // byte tells a plain entry (0x36) from a greeting entry (0x37).
    std::uint16_t token;
    std::string value;
    // The initialisers run number, incoming suffix, outgoing suffix, name, destination, greeting
    // flag, duration, CTI flag, notice. The item has another order: incoming suffix, destination,
    // name, outgoing suffix, duration, CTI flag, notice. Destination and duration are hexadecimal
    // text, so "75" loads as 0x75.
    CDdiEntry expected;
  } cases[] = {
      {"all seven fields", 0x3605, V("21\0" "8005\0" "Sales\0" "21\0" "0\0" "0\0" "3\0"),
       {5, "21", "21", PbxText::Held("Sales"), 0x8005, false, 0, 0, 3}},
      {"greeting entry, six fields", 0x3707, V("4\0" "2001\0" "Desk\0" "9\0" "75\0" "1\0"),
       {7, "4", "9", PbxText::Held("Desk"), 0x2001, true, 0x75, 1, 0}},
      {"a notice field of a greeting entry is not read", 0x3708, V("4\0" "2001\0" "\0" "\0" "0\0" "0\0" "6\0"),
       {8, "4", "", PbxText(), 0x2001, true, 0, 0, 0}},
      {"three fields: no greeting flag even under 0x37", 0x3709, V("1\0" "8001\0" "Bar\0"),
       {9, "1", "", PbxText::Held("Bar"), 0x8001, false, 0, 0, 0}},
      {"fields beyond the seventh are ignored", 0x360A, V("2\0" "d0b\0" "x\0" "y\0" "0\0" "0\0" "0\0" "zz\0"),
       {10, "2", "y", PbxText::Held("x"), 0x0D0B, false, 0, 0, 0}},
      {"texts are cut to their fields", 0x360B,
       std::string(25, '1') + '\0' + "8000" + '\0' + std::string(40, 'n') + '\0',
       {11, std::string(20, '1'), "", PbxText::Held(std::string(32, 'n')), 0x8000, false, 0, 0, 0}},
      {"a value without its final NUL", 0x360C, V("5\0" "8000"), {12, "5", "", PbxText(), 0x8000, false, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one table and add up in it, as each has its own entry number. No name item
    // is loaded, so the first entry item has to create the table that the next line dereferences.
    Load(c.token, 0x0E02, c.value);
    const CDdiEntry* e = Tables().FindByKey(0x0E02)->FindEntry(c.expected.number);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->incomingSuffix, c.expected.incomingSuffix);
    EXPECT_EQ(e->outgoingSuffix, c.expected.outgoingSuffix);
    EXPECT_EQ(e->name, c.expected.name);
    EXPECT_EQ(e->destination, c.expected.destination);
    EXPECT_EQ(e->greetingService, c.expected.greetingService);
    EXPECT_EQ(e->maxDuration, c.expected.maxDuration);
    EXPECT_EQ(e->ctiService, c.expected.ctiService);
    EXPECT_EQ(e->notice, c.expected.notice);
  }
  // Seven entry items under one id make one table, not one per item.
  EXPECT_EQ(Tables().Count(), 1u);
}

TEST_F(DdiTablesTest, TablesAreCreatedByWhicheverOfTheirItemsComesFirst) {
  Load(0x3601, 0x0E04, V("1\0" "8000\0"));  // an entry before its table's name
  ASSERT_NE(Tables().FindByKey(0x0E04), nullptr);
  EXPECT_EQ(Tables().FindByKey(0x0E04)->name.Bytes(), "");
  Load(0x3500, 0x0E04, V("Night\0"));
  Load(0x3501, 0x0E05, V("0123456789012345678901\0"));  // suffix first, cut to 20
  Load(0x3500, 0x0E06, V("A name of twenty chars\0"));
  // The item is stored and applied like the others, but its token creates no record, so the count
  // below stays at three and the key is not found.
  Load(0x3502, 0x0E09, V("x\0"));  // not a token of the tables
  // An assertion that ends the test here, since the lines below index records 0 to 2 and would
  // read past the end if a table were lacking.
  ASSERT_EQ(Tables().Count(), 3u);
  EXPECT_EQ(Tables().Records()[0]->name.Bytes(), "Night");
  EXPECT_EQ(Tables().Records()[0]->EntryCount(), 1u);
  EXPECT_EQ(Tables().Records()[1]->name.Bytes(), "");
  EXPECT_EQ(Tables().Records()[1]->outgoingSuffix, "01234567890123456789");
  // Names keep 16 characters: "A name of twenty chars" ends after "twenty". The suffix above keeps
  // 20 of its 22 digits.
  EXPECT_EQ(Tables().Records()[2]->name.Bytes(), "A name of twenty");
  EXPECT_EQ(Tables().FindByKey(0x0E09), nullptr);
  // A new table's entry list sorts by incoming suffix, ascending.
  EXPECT_EQ(DdiEntrySort(Tables().Records()[0]->key), (ListSort{2, 2}));
}

// Tokens 0x3605 and 0x3705 share the low byte 5, so the second load changes entry 5 instead of
// adding one. It replaces the fields it holds; its six fields include no notice, so the 3 from the
// first item stays.
TEST_F(DdiTablesTest, AGreetingItemAfterAPlainOneActsOnTheSameEntry) {
  Load(0x3605, 0x0E01, V("21\0" "8005\0" "Sales\0" "21\0" "0\0" "0\0" "3\0"));
  Load(0x3705, 0x0E01, V("22\0" "8006\0" "Desk\0" "\0" "0\0" "1\0"));
  const CDdiTableRec& table = *Tables().FindByKey(0x0E01);
  ASSERT_EQ(table.EntryCount(), 1u);
  EXPECT_TRUE(table.Entries()[0]->greetingService);
  EXPECT_EQ(table.Entries()[0]->incomingSuffix, "22");
  EXPECT_EQ(table.Entries()[0]->notice, 3);  // kept
}

TEST_F(DdiTablesTest, AnEntryIsWrittenAsTheItemItWasLoadedFrom) {
  const std::string value = V("21\0" "8005\0" "Sales\0" "21\0" "0\0" "0\0" "3\0");
  Load(0x3605, 0x0E02, value);
  const CDdiTableRec& table = *Tables().FindByKey(0x0E02);
  // A copy by value, so that clearing the data memory and storing again can't change what is
  // handed to StoreEntry.
  const CDdiEntry e = *table.Entries()[0];
  // With the data memory emptied, the item looked up below can only be the one StoreEntry wrote.
  DataMem().Clear();
  ASSERT_TRUE(Tables().StoreEntry(0x0E02, e));
  const CDataMemRec* rec = DataMem().Lookup(0x3605, 0x0E02);
  ASSERT_NE(rec, nullptr);
  // After the leading byte come length, id and token, each low byte first. The length 0x001B is
  // 27: two bytes of id, two of token and 23 of value, the NUL after each field included.
  const Bytes expected = {0x40, 0x1B, 0x00, 0x02, 0x0E, 0x05, 0x36, '2', '1', 0,   '8', '0', '0', '5', 0,   'S',
                          'a',  'l',  'e',  's',  0,    '2',  '1',  0,   '0', 0,   '0', 0,   '3', 0};
  EXPECT_EQ(Bytes(rec->Bytes(), rec->Bytes() + rec->Size()), expected);
  // No link is set up here, so the write is made offline and leaves this mark in the configuration
  // state.
  EXPECT_EQ(TheConfigState().ModifiedOffline, 1);
}

// The greeting flag decides whether entry 4 lives under 0x3604 or 0x3704. Each change of the flag
// has to write one item and delete the other, or the same entry would be stored twice.
TEST_F(DdiTablesTest, StoreEntryMovesTheEntryBetweenItsTwoItems) {
  Load(0x3500, 0x0E01, V("Day\0"));
  const CDdiTableRec& table = *Tables().FindByKey(0x0E01);
  CDdiEntry hall;
  hall.number = 4;
  hall.name = PbxText::Held("Hall");
  hall.incomingSuffix = "14";
  hall.destination = 0x8001;
  hall.maxDuration = 116;
  hall.ctiService = 1;
  hall.notice = 2;
  ASSERT_TRUE(Tables().StoreEntry(0x0E01, hall));
  // The duration 116 is written in hexadecimal as "74" (7 * 16 + 4). The outgoing suffix was never
  // set and still takes its place as an empty field, so the fields after it keep their positions.
  EXPECT_EQ(Stored(0x3604, 0x0E01), V("14\0" "8001\0" "Hall\0" "\0" "74\0" "1\0" "2\0"));

  // The notice in this local copy stays 2 on purpose: the greeting item has no field for it, and
  // the checks below show that it is dropped from the record too.
  hall.greetingService = true;
  hall.maxDuration = 0;
  hall.ctiService = 0;
  ASSERT_TRUE(Tables().StoreEntry(0x0E01, hall));
  EXPECT_EQ(Stored(0x3604, 0x0E01), "<absent>");
  EXPECT_EQ(Stored(0x3704, 0x0E01), V("14\0" "8001\0" "Hall\0" "\0" "0\0" "0\0"));  // six fields
  // The greeting item holds no notice: the entry has none, as a read of it gives.
  EXPECT_EQ(table.FindEntry(4)->notice, 0);
  EXPECT_TRUE(table.FindEntry(4)->greetingService);

  hall.greetingService = false;
  // The local copy still carries the 2 that the record lost, so it is cleared by hand before the
  // entry goes back to its seven-field item.
  hall.notice = 0;
  ASSERT_TRUE(Tables().StoreEntry(0x0E01, hall));
  EXPECT_EQ(Stored(0x3704, 0x0E01), "<absent>");
  EXPECT_EQ(Stored(0x3604, 0x0E01), V("14\0" "8001\0" "Hall\0" "\0" "0\0" "0\0" "0\0"));
  // Three stores under number 4, with two changes of item, leave a single entry in the list.
  ASSERT_EQ(table.EntryCount(), 1u);
}

// An entry rewritten under its own item is written over it: a refused write
// the user stops at leaves the entry as it was, stored and listed.
TEST_F(DdiTablesTest, ARefusedRewriteKeepsTheEntryAsItWas) {
  // Answers each prompt with IDYES, which in this test is the user's choice to stop. It registers
  // itself when built and withdraws when destroyed, so no pointer to this local object outlives
  // the test.
  struct StoppingUser : platform::Prompter {
    StoppingUser() { platform::SetPrompter(this); }
    ~StoppingUser() override { platform::SetPrompter(nullptr); }
    int Show(const std::string&, const std::string&, unsigned) override { return platform::IDYES; }
  } stops;
  const std::string value = V("21\0" "8005\0" "Sales\0" "21\0" "0\0" "0\0" "3\0");
  Load(0x3605, 0x0E01, value);
  const CDdiTableRec& table = *Tables().FindByKey(0x0E01);
  // The name is changed in a copy. Changing the live entry would put "Front" in the list before
  // the write was refused, and the last check could not tell who did it.
  CDdiEntry changed = *table.FindEntry(5);
  changed.name = PbxText::Held("Front");
  TheConfigState().PbxGeneration = 6;  // a PBX that acknowledges
  testsupport::FakeLink link;
  // The one scripted answer refuses the first request, which is the rewrite itself.
  link.acks = {AckResult::NotAcknowledged};
  EXPECT_FALSE(Tables().StoreEntry(0x0E01, changed));
  EXPECT_EQ(link.sent.size(), 1u);  // the write alone, no delete before it
  EXPECT_EQ(Stored(0x3605, 0x0E01), value);
  // The table is looked up again instead of read through the earlier reference, so the check sees
  // the record the image holds now.
  const CDdiEntry* entry = Tables().FindByKey(0x0E01)->FindEntry(5);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name.Bytes(), "Sales");
}

TEST_F(DdiTablesTest, LabelsAndNumbers) {
  Load(0x3500, 0x0E02, V("Sales\0"));
  Load(0x3501, 0x0E07, V("0\0"));
  Load(0x3605, 0x0E07, V("1\0" "8000\0" "Hall\0"));
  Load(0x3606, 0x0E07, V("2\0" "8000\0"));
  // The number in a label is the low byte of the key: 0x0E02 gives 2. Without a name the label is
  // the number alone, with no dash, and a key without a table gives no label at all.
  EXPECT_EQ(Tables().Label(0x0E02), "2-Sales");
  EXPECT_EQ(Tables().Label(0x0E07), "7");
  EXPECT_EQ(Tables().Label(0x0E08), std::nullopt);
  EXPECT_EQ(Tables().FindByKey(0x0E07)->Number(), 7u);
  // Entries follow the same pattern with the token's low byte: 0x3605 named "Hall" gives "5-Hall",
  // and 0x3606, whose two fields hold no name, gives "6".
  EXPECT_EQ(Tables().FindByKey(0x0E07)->Entries()[0]->FormatLabel(), "5-Hall");
  EXPECT_EQ(Tables().FindByKey(0x0E07)->Entries()[1]->FormatLabel(), "6");
  Load(0x3500, 0x0E07, V("Hall\0"));
  EXPECT_EQ(Tables().Label(0x0E07), "7-Hall");
}

TEST_F(DdiTablesTest, TheFreeNumberIsTheLowestUnused) {
  struct Case {
    std::vector<unsigned> used;
    unsigned free;
  } cases[] = {{{0, 1, 3}, 2}, {{}, 0}, {{1}, 0}};
  // Starts from an empty image each time, so tables of the previous case don't count as used in
  // the next one.
  auto tablesAt = [](const std::vector<unsigned>& numbers) {
    Reset();
    for (unsigned n : numbers) Load(0x3500, static_cast<std::uint16_t>(0x0E00 | n), V("Day\0"));
  };
  for (const Case& c : cases) {
    tablesAt(c.used);
    // The result is the bare table number, without the 0x0E00 of the key. With 0, 1 and 3 used,
    // the gap at 2 is found before 4; with only 1 used, the answer is 0.
    EXPECT_EQ(Tables().FreeKey(), c.free);
  }
  std::vector<unsigned> all(256);
  for (unsigned n = 0; n < 256; ++n) all[n] = n;
  tablesAt(all);
  EXPECT_EQ(Tables().FreeKey(), 255u);  // every number taken: the id check refuses it
}

TEST_F(DdiTablesTest, AddTableWritesNameAndSuffix) {
  ASSERT_EQ(Tables().Add(0x0E03, PbxText::Held("Day with a long name"), PbxText::Held("0")), store::Creation::Created);
  // The name is cut after 16 characters, and here the sixteenth is a blank. It is kept, not
  // trimmed, in the item and in the record alike.
  EXPECT_EQ(Stored(0x3500, 0x0E03), V("Day with a long \0"));
  EXPECT_EQ(Stored(0x3501, 0x0E03), V("0\0"));
  ASSERT_NE(Tables().FindByKey(0x0E03), nullptr);
  EXPECT_EQ(Tables().FindByKey(0x0E03)->name.Bytes(), "Day with a long ");
}

// A table stored at the key, even by an entry alone, is not written over.
TEST_F(DdiTablesTest, AddOverAStoredTableWritesNothing) {
  Load(0x3601, 0x0E03, V("21\0" "8000\0" "Front\0" "21\0" "0\0" "0\0" "0\0"));
  EXPECT_EQ(Tables().Add(0x0E03, PbxText::Held("Mine"), PbxText::Held("0")), store::Creation::KeyTaken);
  // The refusal has to come before the first write: neither the name nor the suffix may reach the
  // data memory, even though both of their items were free.
  EXPECT_EQ(DataMem().Lookup(0x3500, 0x0E03), nullptr);
  EXPECT_EQ(DataMem().Lookup(0x3501, 0x0E03), nullptr);
}

// Two tables: entries 1 and 3 of table 1 and entry 2 of table 2 lead to the
// extension 0x8001, entry 4 of table 1 to the group 0x2001.
class DdiCascadeTest : public DdiTablesTest {
 protected:
  void SetUp() override {
    // The base set-up empties the global state, so it has to run before the tables are loaded.
    DdiTablesTest::SetUp();
    LoadTables();
  }
  // Kept apart from SetUp so that a test can reload the same tables after a Reset of its own.
  static void LoadTables() {
    Load(0x3500, 0x0E01, V("Day\0"));
    Load(0x3601, 0x0E01, V("1\0" "8001\0" "\0" "\0" "0\0" "0\0" "0\0"));
    Load(0x3602, 0x0E01, V("2\0" "8002\0" "\0" "\0" "0\0" "0\0" "0\0"));
    // The one greeting entry among them: whoever deletes it has to use the 0x37 token, while the
    // others need 0x36.
    Load(0x3703, 0x0E01, V("3\0" "8001\0" "\0" "\0" "0\0" "0\0"));
    Load(0x3604, 0x0E01, V("4\0" "2001\0" "\0" "\0" "0\0" "0\0" "0\0"));
    Load(0x3500, 0x0E02, V("Night\0"));
    Load(0x3501, 0x0E02, V("9\0"));
    Load(0x3602, 0x0E02, V("2\0" "8001\0" "\0" "\0" "0\0" "0\0" "0\0"));
  }
  static std::vector<int> Numbers(std::uint16_t table) {
    std::vector<int> numbers;
    std::vector<std::string> suffixes;
    // The call fills two lists, of which only the numbers matter here. The table is dereferenced
    // unchecked, so it must exist, though it may have no entries.
    Tables().FindByKey(table)->CollectEntryKeys(numbers, suffixes);
    return numbers;
  }
};

TEST_F(DdiCascadeTest, AnErasedExtensionOrGroupTakesTheEntriesLeadingToIt) {
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x8001));
  EXPECT_EQ(Numbers(0x0E01), (std::vector<int>{2, 4}));
  // The second table loses its only entry but stays as a table; otherwise this lookup would have
  // nothing to dereference.
  EXPECT_EQ(Numbers(0x0E02), std::vector<int>{});
  for (auto [token, id] : {std::pair{0x3601, 0x0E01}, {0x3703, 0x0E01}, {0x3602, 0x0E02}})
    EXPECT_EQ(Stored(static_cast<std::uint16_t>(token), static_cast<std::uint16_t>(id)), "<absent>");
  EXPECT_NE(Stored(0x3602, 0x0E01), "<absent>");

  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x2001));
  EXPECT_EQ(Numbers(0x0E01), std::vector<int>{2});
  EXPECT_EQ(Stored(0x3604, 0x0E01), "<absent>");

  // Keys of other records (a trunk line, a route) are no destination of an entry.
  Load(0x3602, 0x0E01, V("2\0" "4001\0" "\0" "\0" "0\0" "0\0" "0\0"));
  // Nothing matches, and that counts as success: the call returns true and entry 2 stays, although
  // its destination now is this very key.
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x4001));
  EXPECT_EQ(Numbers(0x0E01), std::vector<int>{2});
}

// The PBX is awaited inside every delete, and the entries may be gone when
// it answers (a lost link resets the image): nothing that went is touched.
TEST_F(DdiCascadeTest, DeletesSurviveTheEntriesGoneWhileThePbxIsAwaited) {
  // Plays a PBX during whose wait the image changes: each wait first drops the entry items of both
  // tables, then answers as the plain fake link does.
  struct EmptyingLink : testsupport::FakeLink {
    AckResult WaitAck() override {
      // The high byte picks entries of both classes, so 0x3602 and 0x3703 go while the 0x35 items
      // stay. The tables thus survive, which Numbers relies on below.
      auto entry = [](std::uint16_t token) { return (token >> 8) == 0x36 || (token >> 8) == 0x37; };
      for (std::uint16_t table : {0x0E01, 0x0E02}) testsupport::DropDataItems(table, entry);
      return FakeLink::WaitAck();
    }
  };
  const std::pair<const char*, bool (*)()> deletes[] = {
      {"one entry", [] { return Tables().DeleteEntry(0x0E01, 3); }},
      {"the entries leading to an erased extension", [] { return TheConfigImage().DeleteReferencesTo(0x8001); }},
  };
  for (const auto& [what, erase] : deletes) {
    SCOPED_TRACE(what);
    // The link of the previous round emptied the tables, so each round loads them afresh.
    Reset();
    LoadTables();
    EmptyingLink link;
    // Has to follow Reset, which puts the configuration state back.
    TheConfigState().PbxGeneration = 6;  // a PBX that acknowledges
    EXPECT_TRUE(erase());
    // Three entries lead to 0x8001, so the second case would send three deletes had the first wait
    // not taken the other two away.
    EXPECT_EQ(link.sent.size(), 1u);  // nothing was left to delete after the first
    EXPECT_EQ(Numbers(0x0E01), std::vector<int>{});
    EXPECT_EQ(Numbers(0x0E02), std::vector<int>{});
  }
}

// Both tables have an entry 2 under token 0x3602, and only the ids 0x0E01 and 0x0E02 keep them
// apart. Removal has to match the id as well as the token.
TEST_F(DdiCascadeTest, RemovingATableDeletesItsItemsOnly) {
  ASSERT_TRUE(EraseDdiTable(Tables(), 0x0E01));
  EXPECT_EQ(Tables().FindByKey(0x0E01), nullptr);
  ASSERT_EQ(Tables().Count(), 1u);
  for (std::uint16_t token : {0x3500, 0x3601, 0x3602, 0x3703, 0x3604})
    EXPECT_EQ(Stored(token, 0x0E01), "<absent>") << std::hex << token;
  EXPECT_EQ(Stored(0x3500, 0x0E02), V("Night\0"));
  EXPECT_EQ(Stored(0x3501, 0x0E02), V("9\0"));
  EXPECT_NE(Stored(0x3602, 0x0E02), "<absent>");
  EXPECT_TRUE(EraseDdiTable(Tables(), 0x0E09));  // no such table: nothing to do
}

TEST_F(DdiCascadeTest, DeleteEntryDeletesTheItemOfItsClass) {
  const CDdiTableRec& table = *Tables().FindByKey(0x0E01);
  ASSERT_TRUE(Tables().DeleteEntry(0x0E01, 3));
  EXPECT_EQ(Stored(0x3703, 0x0E01), "<absent>");
  EXPECT_EQ(table.FindEntry(3), nullptr);
  // Deleting an entry that is already gone succeeds and changes nothing.
  EXPECT_TRUE(Tables().DeleteEntry(0x0E01, 3));
  EXPECT_EQ(Numbers(0x0E01), (std::vector<int>{1, 2, 4}));
}

TEST_F(DdiTablesTest, EachItemIsShownAndForgottenAsAReadOfTheItemsShowsIt) {
  using namespace std::string_literals;
  // This item is not among the cases, so the table outlives the coming and going of its other
  // items. The s suffix keeps the full length of the literal; built from a plain pointer, the
  // string would end at the first NUL.
  Load(TOKEN_DDI_NAME, 0x0E01, "Sales\0"s);  // the table, whose name stays
  roundtrip::CheckItemCases(
      {{"outgoing suffix", TOKEN_DDI_SUFFIX, 0x0E01, "99\0"s},
       {"an entry", TOKEN_DDI_ENTRY | 4, 0x0E01, "12\0" "8001\0" "Desk\0" "7\0" "74\0" "1\0" "2\0"s},
       {"a greeting entry", TOKEN_DDI_GREETING_ENTRY | 5, 0x0E01, "13\0" "8002\0" "Hall\0" "\0" "0\0" "0\0"s},
       {"an entry of few fields", TOKEN_DDI_ENTRY | 6, 0x0E01, "14\0" "8003\0"s}},
      [](const CConfigImage& image) -> const CConfigTable& { return image.ddiTables; });
  ASSERT_NE(Tables().FindByKey(0x0E01), nullptr);
  // Every case has been forgotten again, so the named table is left without entries.
  EXPECT_EQ(Tables().FindByKey(0x0E01)->EntryCount(), 0u);
}

}  // namespace
