// The public directory's records: its two items as loaded and as written,
// short numbers and labels, and the changes that write items (an entry's
// delete keeps the entry when the delete fails).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "../../support/FakeLink.h"
#include "../support/StoredRecordRoundTrip.h"
#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "system/PublicDirRecords.h"

namespace {

using namespace std::string_literals;

// Answers every box with Yes and counts them.
class YesPrompter : public platform::Prompter {
 public:
  int Show(const std::string&, const std::string&, unsigned) override {
    ++shown;
    return platform::IDYES;
  }
  int shown = 0;
};

class PublicDirRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    platform::SetPrompter(nullptr);
    Reset();
  }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().publicDir.Clear();
    ResetConfigState();
    TheConfigState().PbxGeneration = 6;  // a PBX that acknowledges
  }
  void Load(std::uint16_t token, std::uint16_t id, const std::string& value) {
    const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
    table.ApplyItem(token, id, rec.Value(), rec.ValueLength());
  }
  std::string Stored(std::uint16_t token, std::uint16_t id) const {
    const CDataMemRec* rec = DataMem().Lookup(token, id);
    return rec ? std::string(rec->ValueView()) : "(absent)";
  }
  std::vector<std::uint16_t> Indices() const {
    std::vector<std::uint16_t> indices;
    for (const auto& e : table.Records()) indices.push_back(e->index);
    return indices;
  }

  // The image's own table: the writes apply what they stored to it.
  CPublicDirRecords& table = TheConfigImage().publicDir;
};

TEST_F(PublicDirRecordsTest, EntryItemsLoadTheirFieldsInOrder) {
  struct Case {
    const char* what;
    std::string value;
    std::uint16_t route;
    int area;
    std::string number;
    std::string name;
  } cases[] = {
      {"all four fields", "7fff\0" "0\0" "0612345678\0" "Bank\0"s, 0x7FFF, 0, "0612345678", "Bank"},
      {"route and area only", "302\0" "2\0"s, 0x0302, 2, "", ""},
      {"route only", "4001\0"s, 0x4001, 0, "", ""},
      {"no value", ""s, 0, 0, "", ""},
      {"texts cut to 32", "0\0" "f\0"s + std::string(40, '1') + '\0' + std::string(35, 'n') + '\0', 0, 15,
       std::string(32, '1'), std::string(32, 'n')},
  };
  std::uint16_t index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(TOKEN_PUBLIC_DIR_ENTRY, index, c.value);
    const CPublicDirEntry* entry = table.FindByKey(index);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->routeSelection, c.route);
    EXPECT_EQ(entry->area, c.area);
    EXPECT_EQ(entry->number, c.number);
    EXPECT_EQ(entry->name.Bytes(), c.name);
    ++index;
  }
  EXPECT_EQ(table.Count(), std::size(cases));

  // A second item of the same index changes that entry; the order of arrival
  // is the list order, and other tokens of the class are ignored.
  Load(TOKEN_PUBLIC_DIR_ENTRY, 1, "7fff\0" "3\0" "112\0" "SOS\0"s);
  Load(0x2D01, 9, "x\0"s);
  Load(0x2D21, 9, "x\0"s);
  EXPECT_EQ(Indices(), (std::vector<std::uint16_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(table.FindByKey(1)->name.Bytes(), "SOS");
  EXPECT_EQ(table.FindByKey(1)->area, 3);
  EXPECT_EQ(table.FindByKey(9), nullptr);
}

TEST_F(PublicDirRecordsTest, DigitCountItemIsCappedAtFour) {
  struct Case {
    const char* value;
    int digits;
  } cases[] = {{"3", 3}, {"9", 4}, {"5", 4}, {"1", 1}, {"4", 4}, {"0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Load(TOKEN_PUBLIC_DIR_DIGITS, 0, std::string(c.value) + '\0');
    EXPECT_EQ(table.DigitCount(), c.digits);
  }
}

TEST_F(PublicDirRecordsTest, ShortNumbersPadTheIndexBehindThePrefix) {
  Load(TOKEN_PUBLIC_DIR_DIGITS, 0, "3\0"s);
  for (std::uint16_t index : {7, 1234, 0, 65535}) Load(TOKEN_PUBLIC_DIR_ENTRY, index, "0\0" "0\0" "0612\0" "Bank\0"s);
  Load(TOKEN_PUBLIC_DIR_ENTRY, 8, "0\0" "0\0" "0613\0"s);  // no name
  // No numbering-plan item: the service's default "5".
  struct Case {
    std::uint16_t index;
    const char* shortNumber;
    const char* label;
  } cases[] = {
      {7, "5007", "5007-Bank"},
      {1234, "51234", "51234-Bank"},  // wider than the count: no padding, nothing cut
      {0, "5000", "5000-Bank"},
      {65535, "565535", "565535-Bank"},
      {8, "5008", "5008"},  // an entry without a name shows its short number only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(table.FormatEntry(*table.FindByKey(c.index)), c.shortNumber);
    EXPECT_EQ(table.Label(c.index), c.label);
  }
  EXPECT_EQ(table.Label(9), std::nullopt);
  EXPECT_EQ(table.LabelByNumber("0612"), "5007-Bank");  // the first with that number
  EXPECT_EQ(table.LabelByNumber("0613"), "5008");
  EXPECT_EQ(table.LabelByNumber("0614"), std::nullopt);
  EXPECT_EQ(table.LabelByNumber("0612 "), std::nullopt);  // exact text only

  // The prefix is the numbering plan's "Public directory" service as stored
  // now, at most five characters of it.
  DataMem().Store(0x2501, 0x0F, "7", 2);
  EXPECT_EQ(table.FormatEntry(*table.FindByKey(7)), "7007");
  EXPECT_EQ(table.Label(7), "7007-Bank");
  DataMem().Store(0x2501, 0x0F, "*123456789", 11);
  EXPECT_EQ(table.Prefix(), "*1234");
  DataMem().Remove(MakeConfigKey(0x2501, 0x0F));
  EXPECT_EQ(table.Prefix(), "5");
}

TEST_F(PublicDirRecordsTest, TheIndexOfAShortNumberFindsTheEntry) {
  Load(TOKEN_PUBLIC_DIR_ENTRY, 7, "0\0" "0\0" "0612\0" "Bank\0"s);
  // A row of the short number carries the index, which leads to the entry.
  ASSERT_EQ(table.Label(7), "5007-Bank");
  struct Case {
    std::uint16_t index;
    const char* number;  // null: no entry
  } cases[] = {{7, "0612"}, {8, nullptr}, {0, nullptr}, {0xFFFF, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const CPublicDirEntry* entry = table.FindByKey(c.index);
    if (!c.number) {
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->number, c.number);
  }
}

TEST_F(PublicDirRecordsTest, SaveWritesTheFourFieldsAndKeepsANewEntryOnlyWhenWritten) {
  ASSERT_TRUE(table.SaveEntry(3, *PbxText::FromUi("0612345678"), *PbxText::FromUi("Bank"), 0x7FFF, 0));
  EXPECT_EQ(Stored(TOKEN_PUBLIC_DIR_ENTRY, 3), "7fff\0" "0\0" "0612345678\0" "Bank\0"s);
  ASSERT_TRUE(table.SaveEntry(3, *PbxText::FromUi("0298765432"), *PbxText::FromUi(std::string(40, 'r')), 0x0302, 2));
  EXPECT_EQ(Stored(TOKEN_PUBLIC_DIR_ENTRY, 3), "302\0" "2\0" "0298765432\0"s + std::string(32, 'r') + '\0');
  EXPECT_EQ(table.Count(), 1u);
  EXPECT_EQ(table.FindByKey(3)->routeSelection, 0x0302);
  // The entry kept is the one a load of the stored item gives.
  CPublicDirRecords loaded;
  const CDataMemRec* stored = DataMem().Lookup(TOKEN_PUBLIC_DIR_ENTRY, 3);
  ASSERT_NE(stored, nullptr);
  loaded.ApplyItem(stored->Token(), stored->Id(), stored->Value(), stored->ValueLength());
  const CPublicDirEntry* held = table.FindByKey(3);
  const CPublicDirEntry* reloaded = loaded.FindByKey(3);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(std::tie(reloaded->number, reloaded->name, reloaded->routeSelection, reloaded->area),
            std::tie(held->number, held->name, held->routeSelection, held->area));
  EXPECT_EQ(TheConfigState().ModifiedOffline, 1);

  // Connected, the PBX does not acknowledge and the user stops: no new entry.
  testsupport::FakeLink link;
  link.defaultAck = AckResult::NotAcknowledged;
  YesPrompter prompter;
  platform::SetPrompter(&prompter);
  EXPECT_FALSE(table.SaveEntry(4, *PbxText::FromUi("112"), *PbxText::FromUi("SOS"), 0x7FFF, 0));
  EXPECT_EQ(prompter.shown, 1);
  EXPECT_EQ(table.FindByKey(4), nullptr);
  EXPECT_EQ(table.Count(), 1u);
}

// A change of an entry that the PBX refuses, the user stopping: the entry
// shows what is stored, the old fields.
TEST_F(PublicDirRecordsTest, ARefusedChangeLeavesTheEntryAsStored) {
  Load(TOKEN_PUBLIC_DIR_ENTRY, 3, "7fff\0" "0\0" "0612\0" "Bank\0"s);
  testsupport::FakeLink link;
  link.defaultAck = AckResult::NotAcknowledged;
  YesPrompter prompter;
  platform::SetPrompter(&prompter);
  EXPECT_FALSE(table.SaveEntry(3, *PbxText::FromUi("0298"), *PbxText::FromUi("Post"), 0x0302, 2));
  EXPECT_EQ(Stored(TOKEN_PUBLIC_DIR_ENTRY, 3), "7fff\0" "0\0" "0612\0" "Bank\0"s);
  const CPublicDirEntry* entry = table.FindByKey(3);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(std::tie(entry->number, entry->name.Bytes(), entry->routeSelection, entry->area),
            std::make_tuple(std::string("0612"), std::string("Bank"), std::uint16_t{0x7FFF}, 0));
}

TEST_F(PublicDirRecordsTest, DeleteRemovesTheItemFirstAndKeepsTheEntryWhenItFails) {
  for (std::uint16_t index : {5, 99, 100, 2500})
    Load(TOKEN_PUBLIC_DIR_ENTRY, index, "7fff\0" "0\0" "0612\0" "E\0"s);
  EXPECT_EQ(table.EntriesWiderThan(2), (std::vector<std::uint16_t>{100, 2500}));
  EXPECT_EQ(table.EntriesWiderThan(4), std::vector<std::uint16_t>{});

  // Connected: the PBX acknowledges the first delete and not the second, and
  // the user chooses to stop.
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};
  YesPrompter prompter;
  platform::SetPrompter(&prompter);
  EXPECT_TRUE(table.DeleteRecord(100));
  EXPECT_EQ(table.FindByKey(100), nullptr);
  EXPECT_EQ(Stored(TOKEN_PUBLIC_DIR_ENTRY, 100), "(absent)");
  ASSERT_EQ(link.sent.size(), 1u);

  EXPECT_FALSE(table.DeleteRecord(2500));
  EXPECT_EQ(prompter.shown, 1);
  ASSERT_NE(table.FindByKey(2500), nullptr);  // the entry stays, as the PBX still has it
  EXPECT_EQ(Indices(), (std::vector<std::uint16_t>{5, 99, 2500}));
  EXPECT_FALSE(link.connected);

  // Off line, and for an index without an entry.
  EXPECT_TRUE(table.DeleteRecord(2500));
  EXPECT_TRUE(table.DeleteRecord(4321));
  EXPECT_EQ(Indices(), (std::vector<std::uint16_t>{5, 99}));
  EXPECT_EQ(table.FindByKey(2500), nullptr);
}

TEST_F(PublicDirRecordsTest, DigitCountChangesOnlyWhenItsItemIsWritten) {
  ASSERT_TRUE(table.SetDigitCount(2));
  EXPECT_EQ(table.DigitCount(), 2);
  EXPECT_EQ(Stored(TOKEN_PUBLIC_DIR_DIGITS, 0), "2\0"s);

  testsupport::FakeLink link;
  link.defaultAck = AckResult::NotAcknowledged;
  YesPrompter prompter;
  platform::SetPrompter(&prompter);
  EXPECT_FALSE(table.SetDigitCount(4));
  EXPECT_EQ(table.DigitCount(), 2);
}

TEST_F(PublicDirRecordsTest, ClearAndNewConfigurationStartWithThreeDigitsAndNoEntry) {
  Load(TOKEN_PUBLIC_DIR_DIGITS, 0, "4\0"s);
  Load(TOKEN_PUBLIC_DIR_ENTRY, 1, "7fff\0" "0\0" "112\0"s);
  table.Clear();
  EXPECT_EQ(table.Count(), 0u);
  EXPECT_EQ(table.FindByKey(1), nullptr);
  EXPECT_EQ(table.DigitCount(), 3);

  DataMem().Clear();
  Load(TOKEN_PUBLIC_DIR_DIGITS, 0, "4\0"s);
  Load(TOKEN_PUBLIC_DIR_ENTRY, 1, "7fff\0" "0\0" "112\0"s);
  ASSERT_TRUE(table.ResetToNew());
  EXPECT_EQ(table.Count(), 0u);
  EXPECT_EQ(table.DigitCount(), 3);
  EXPECT_EQ(Stored(TOKEN_PUBLIC_DIR_DIGITS, 0), "3\0"s);
}

TEST_F(PublicDirRecordsTest, EachItemIsShownAndForgottenAsAReadOfTheItemsShowsIt) {
  Load(TOKEN_PUBLIC_DIR_ENTRY, 7, "7fff\0" "0\0" "0612\0" "E\0"s);  // another entry, which stays
  roundtrip::CheckItemCases({{"digit count", TOKEN_PUBLIC_DIR_DIGITS, 0, "2\0"s},
                             {"an entry", TOKEN_PUBLIC_DIR_ENTRY, 12, "302\0" "2\0" "0298\0" "Post\0"s},
                             {"an entry of number and route only", TOKEN_PUBLIC_DIR_ENTRY, 13, "5\0" "0\0" "011\0"s}},
                            [](const CConfigImage& image) -> const CConfigTable& { return image.publicDir; });
  EXPECT_EQ(Indices(), std::vector<std::uint16_t>{7});
}

}  // namespace
