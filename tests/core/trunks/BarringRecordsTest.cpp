// The barring-table records: their item, free numbers, new and default
// tables, and the removal of a table with the extensions' masks.
#include <gtest/gtest.h>

#include "TrunksTestSupport.h"
#include "extensions/Extension.h"
#include "rules/TrunkRules.h"
#include "trunks/BarringRecords.h"

namespace trunkstest {
namespace {

using std::string_literals::operator""s;
using Texts = std::vector<std::string>;

class BarringRecordsTest : public TrunksCoreTest {
 protected:
  static CBarringTableRecords& Tables() { return TheConfigImage().barringTables; }
};

TEST_F(BarringRecordsTest, ItemBuildsBothLists) {
  struct Case {
    const char* name;
    std::vector<std::string> values;  // stored values of 0x2C01, in arrival order
    Texts locked;
    Texts free;
  };
  const Case cases[] = {
      {"empty pieces skipped", {"1,,2\0\0"s}, {"1", "2"}, {}},
      {"a piece once", {"12,12\0" "3\0"s}, {"12"}, {"3"}},
      {"no second field", {"5,6\0"s}, {"5", "6"}, {}},
      {"no second field empties the free list", {"1\0" "9\0"s, "2\0"s}, {"2"}, {}},
      {"second load replaces both lists", {"1,2\0" "7\0"s, "2,3\0" "8,7\0"s}, {"2", "3"}, {"8", "7"}},
      {"no final NUL", {"1\0" "2,3"s}, {"1"}, {"2", "3"}},
      {"case counts", {"a,A\0"s}, {"a", "A"}, {}},
      {"empty value", {""s}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    for (const std::string& value : c.values) FeedRaw(TOKEN_BARRING_LISTS, 0x0803, value);
    const CBarringTable* table = Tables().FindByKey(0x0803);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->lockedNumbers, c.locked);
    EXPECT_EQ(table->freeNumbers, c.free);
    EXPECT_EQ(table->GetNumber(), 3);
  }
}

TEST_F(BarringRecordsTest, OtherTokensCreateTheTableOnly) {
  FeedRaw(0x2C02, 0x0805, "1,2\0"s);
  const CBarringTable* table = Tables().FindByKey(0x0805);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->lockedNumbers.empty());
  EXPECT_EQ(Tables().Label(0x0805), "5");
  EXPECT_EQ(Tables().Label(0x0806), std::nullopt);
}

TEST_F(BarringRecordsTest, FirstFreeIdIsTheLowestUnused) {
  std::vector<std::uint16_t> all;
  for (std::uint16_t n = 0; n < 32; ++n) all.push_back(static_cast<std::uint16_t>(0x0800 | n));
  const std::pair<std::vector<std::uint16_t>, int> cases[] = {
      {{0x0800, 0x0801, 0x0803}, 2}, {{}, 0}, {{0x0801}, 0}, {all, 31}};
  for (const auto& [keys, expected] : cases) EXPECT_EQ(CBarringTableRecords::FirstFreeId(keys), expected);
}

TEST_F(BarringRecordsTest, NewTableIsStoredWithTwoEmptyFields) {
  ASSERT_TRUE(Tables().Add(0x0802));
  const CDataMemRec* rec = DataMem().Lookup(TOKEN_BARRING_LISTS, 0x0802);
  ASSERT_NE(rec, nullptr);
  const std::string bytes(reinterpret_cast<const char*>(rec->Bytes()), rec->Size());
  EXPECT_EQ(bytes, "\x40\x06\x00\x02\x08\x01\x2C\x00\x00"s);
  EXPECT_EQ(Tables().FindByKey(0x0802)->LockedText(), "");

  // A refused write leaves no table with nothing stored.
  RefusingLink link(1);
  EXPECT_FALSE(Tables().Add(0x0804));
  EXPECT_FALSE(Tables().Exists(0x0804));
  EXPECT_EQ(Stored(TOKEN_BARRING_LISTS, 0x0804), "<none>");
}

TEST_F(BarringRecordsTest, DefaultTablesOfANewConfiguration) {
  Feed(TOKEN_BARRING_LISTS, 0x0807, "1\x7f");  // the defaults start afresh
  ASSERT_TRUE(TheConfigImage().ResetConfiguration());
  EXPECT_EQ(Stored(TOKEN_BARRING_LISTS, 0x0800), "?|9,7812,785,787,011,*#,c3|");
  EXPECT_EQ(Stored(TOKEN_BARRING_LISTS, 0x0801), "81,83,12,13,**,150,153||");
  EXPECT_EQ(Stored(TOKEN_BARRING_LISTS, 0x0807), "<none>");
  EXPECT_EQ(Tables().CollectKeys(), (std::vector<std::uint16_t>{0x0800, 0x0801}));
  const CBarringTable& first = *Tables().FindByKey(0x0800);
  EXPECT_EQ(first.lockedNumbers, Texts{"?"});
  EXPECT_EQ(first.freeNumbers, (Texts{"9", "7812", "785", "787", "011", "*#", "c3"}));
  const CBarringTable& second = *Tables().FindByKey(0x0801);
  EXPECT_EQ(second.lockedNumbers, (Texts{"81", "83", "12", "13", "**", "150", "153"}));
  EXPECT_TRUE(second.freeNumbers.empty());
}

TEST_F(BarringRecordsTest, DefaultsStopAtAFailedWrite) {
  for (int failAt : {1, 2}) {
    SCOPED_TRACE(failAt);
    Reset();
    RefusingLink link(failAt);
    EXPECT_FALSE(Tables().CreateDefaults());
    EXPECT_EQ(link.sent.size(), static_cast<std::size_t>(failAt));
    // The refused table goes with its item: the image and the data memory
    // agree.
    EXPECT_EQ(Tables().Count(), static_cast<std::size_t>(failAt - 1));
    EXPECT_EQ(Stored(TOKEN_BARRING_LISTS, static_cast<std::uint16_t>(0x0800 + failAt - 1)), "<none>");
  }
}

class BarringRemovalTest : public BarringRecordsTest {
 protected:
  // Company 0 with three working modes; 201 has table 5 in the trunk mask of
  // mode 0 (alone), the extension mask of mode 1 and the locked mask of mode
  // 2; 202 has table 5 only in mode 3, which its company does not have; 203
  // has no table 5.
  void SetUp() override {
    BarringRecordsTest::SetUp();
    SetModes(0, 3);
    Feed(TOKEN_BARRING_LISTS, 0x0805, "1\x7f" "2");
    Feed(TOKEN_BARRING_LISTS, 0x0800, "\x7f");
    Feed(TOKEN_EXT_NUMBER, 0x8001, "201");
    FeedNumber(0x01C0, 0x8001, 0x20);
    FeedNumber(0x01D1, 0x8001, 0x21);
    FeedNumber(0x01E2, 0x8001, 0x23);
    FeedNumber(0x01D0, 0x8001, 0x1);
    Feed(TOKEN_EXT_NUMBER, 0x8002, "202");
    FeedNumber(0x01C3, 0x8002, 0x20);
    Feed(TOKEN_EXT_NUMBER, 0x8003, "203");
    FeedNumber(0x01C0, 0x8003, 0x1);
  }
};

TEST_F(BarringRemovalTest, ClearsTheTableBitInEveryMask) {
  RefusingLink link(0);
  ASSERT_TRUE(EraseBarringTable(Tables(), 0x0805));
  EXPECT_FALSE(Tables().Exists(0x0805));
  EXPECT_TRUE(Tables().Exists(0x0800));
  EXPECT_EQ(Stored(TOKEN_BARRING_LISTS, 0x0805), "<none>");
  EXPECT_EQ(Stored(0x01C0, 0x8001), "0|");  // written also when it becomes 0
  EXPECT_EQ(Stored(0x01D1, 0x8001), "1|");
  EXPECT_EQ(Stored(0x01E2, 0x8001), "3|");
  EXPECT_EQ(Stored(0x01D0, 0x8001), "1|");
  const CExtension& e201 = *TheConfigImage().extensions.FindByKey(0x8001);
  EXPECT_EQ(e201.trunkBarring[0], 0u);
  EXPECT_EQ(e201.extensionBarring[1], 1u);
  EXPECT_EQ(e201.lockedBarring[2], 3u);
  EXPECT_EQ(Stored(0x01C3, 0x8002), "20|");  // mode 3 is not one of the company's
  // The delete and the three changed masks; nothing else.
  EXPECT_EQ(link.sent.size(), 4u);
}

TEST_F(BarringRemovalTest, TableWithoutRecordStillClearsTheBits) {
  DataMem().Store(TOKEN_BARRING_LISTS, 0x0806, "\0\0", 2);  // stored, never applied
  FeedNumber(0x01E0, 0x8003, 0x41);
  ASSERT_TRUE(EraseBarringTable(Tables(), 0x0806));
  EXPECT_EQ(Stored(TOKEN_BARRING_LISTS, 0x0806), "<none>");
  EXPECT_EQ(Stored(0x01E0, 0x8003), "1|");
}

TEST_F(BarringRemovalTest, StopsAtTheFirstFailedWrite) {
  // Request 3 is 201's extension mask of mode 1: refused, the user stops.
  RefusingLink link(3);
  EXPECT_FALSE(EraseBarringTable(Tables(), 0x0805));
  EXPECT_EQ(link.sent.size(), 3u);
  const CExtension& e201 = *TheConfigImage().extensions.FindByKey(0x8001);
  EXPECT_EQ(e201.lockedBarring[2], 0x23u);
  EXPECT_EQ(Stored(0x01E2, 0x8001), "23|");
  // Its item went first: the table is no longer listed.
  EXPECT_EQ(Stored(TOKEN_BARRING_LISTS, 0x0805), "<none>");
  EXPECT_FALSE(Tables().Exists(0x0805));
}

}  // namespace
}  // namespace trunkstest
