// Saves made onto the item as stored at the moment of the write: the bits,
// fields or values the save does not give keep what the data memory holds
// then, and a save that changes nothing sends nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../support/FakeLink.h"
#include "../trunks/TrunksTestSupport.h"
#include "store/StoredEdits.h"

namespace storededitstest {
namespace {

constexpr std::uint16_t kNumber = 0x0210;
constexpr std::uint16_t kGreetings = 0x21F0;  // welcome << 8 | repetitive
constexpr std::uint16_t kVoiceMail = 0x0116;  // destination, total, notice
constexpr std::uint16_t kExt = 0x8001;

class StoredEditsTest : public trunkstest::TrunksCoreTest {
 protected:
  void SetUp() override {
    TrunksCoreTest::SetUp();
    TheConfigState().PbxGeneration = 6;
    SetPbxLink(&link_);
    Feed(0x2102, kNumber, "7210");
  }
  void TearDown() override {
    SetPbxLink(nullptr);
    TrunksCoreTest::TearDown();
  }
  testsupport::FakeLink link_;
};

TEST_F(StoredEditsTest, BitsOutsideTheMaskKeepTheStoredValue) {
  const struct Case {
    const char* stored;  // nullptr: nothing stored
    std::uint32_t mask, bits, absent;
    const char* after;
    std::size_t sent;
  } cases[] = {
      {"305", 0xFF00, 0x0100, 0, "105|", 1},   // the welcome only
      {"305", 0x00FF, 0x0907, 0, "307|", 1},   // the repetitive only: 9 outside the mask is not taken
      {"305", 0xFF00, 0x0300, 0, "305|", 0},   // what is stored already: nothing sent
      {nullptr, 0x00FF, 0x0002, 0, "2|", 1},   // absent counts as 0
      {nullptr, 0x00FF, 0x0002, 0x0400, "402|", 1},
      {nullptr, 0x00FF, 0x0000, 0, "0|", 1},   // absent: written even when the bits agree
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    if (c.stored)
      Feed(static_cast<std::uint16_t>(kGreetings), kNumber, c.stored);
    else
      testsupport::DropDataItems(kNumber, [](std::uint16_t token) { return token == kGreetings; });
    link_.sent.clear();
    EXPECT_TRUE(store::SetBitsOnStored(kGreetings, kNumber, c.mask, c.bits, c.absent));
    EXPECT_EQ(Stored(kGreetings, kNumber), c.after);
    EXPECT_EQ(link_.sent.size(), c.sent);
  }
}

TEST_F(StoredEditsTest, FieldsNotGivenKeepTheStoredFields) {
  Feed(kVoiceMail, kExt, "900\x7f" "e10\x7f" "3c");
  EXPECT_TRUE(store::SetFieldsOnStored(kVoiceMail, kExt, {std::nullopt, PbxText::Stored("258")}));
  EXPECT_EQ(Stored(kVoiceMail, kExt), "900|258|3c|");
  EXPECT_TRUE(store::SetFieldOnStored(kVoiceMail, kExt, 4, PbxText::Stored("1")));
  EXPECT_EQ(Stored(kVoiceMail, kExt), "900|258|3c||1|");  // missing fields are empty
  link_.sent.clear();
  EXPECT_TRUE(store::SetFieldsOnStored(kVoiceMail, kExt, {PbxText::Stored("900"), std::nullopt, PbxText::Stored("3c")}));
  EXPECT_TRUE(link_.sent.empty()) << "a save that changes nothing writes nothing";
}

TEST_F(StoredEditsTest, AnEditThatGivesNothingLeavesTheItem) {
  bool sawStored = false;
  EXPECT_TRUE(store::WriteOnStored(kGreetings, kNumber, [&](const std::optional<std::string>& stored) {
    sawStored = stored.has_value();
    return std::optional<std::string>();
  }));
  EXPECT_FALSE(sawStored);
  EXPECT_TRUE(link_.sent.empty());
  EXPECT_EQ(Stored(kGreetings, kNumber), "<none>");
}

TEST_F(StoredEditsTest, AWordWhoseBitsAllEndClearIsDeleted) {
  const struct Case {
    const char* stored;  // nullptr: nothing stored
    std::uint32_t mask, bits;
    const char* after;
    std::size_t sent;
  } cases[] = {
      {"14", 0x10, 0x00, "4|", 1},      // another bit stays set: written
      {"10", 0x10, 0x00, "<none>", 1},  // every bit clear: deleted
      {nullptr, 0x10, 0x00, "<none>", 0},  // nothing stored, nothing set: nothing sent
      {"10", 0x00, 0x00, "10|", 0},     // no bit changed: nothing sent, the item stays
      {nullptr, 0x02, 0x02, "2|", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    if (c.stored)
      Feed(kGreetings, kNumber, c.stored);
    else
      testsupport::DropDataItems(kNumber, [](std::uint16_t token) { return token == kGreetings; });
    link_.sent.clear();
    EXPECT_TRUE(store::SetBitsOnStoredOrDelete(kGreetings, kNumber, c.mask, c.bits));
    EXPECT_EQ(Stored(kGreetings, kNumber), c.after);
    EXPECT_EQ(link_.sent.size(), c.sent);
  }
}

TEST_F(StoredEditsTest, ChangedFieldsGoOntoTheStoredItemAndAnAbsentItemIsWrittenWhole) {
  const auto fields = [](bool first, bool second) {
    return std::vector<store::EditedField>{{PbxText::Stored("a1"), first}, {PbxText::Stored("b1"), second}};
  };
  EXPECT_TRUE(store::SetChangedFieldsOnStored(kVoiceMail, kExt, fields(false, true)));
  EXPECT_EQ(Stored(kVoiceMail, kExt), "a1|b1|") << "nothing stored: the fields shown";
  Feed(kVoiceMail, kExt, "a0\x7f" "b0\x7f" "c0");
  EXPECT_TRUE(store::SetChangedFieldsOnStored(kVoiceMail, kExt, fields(false, true)));
  EXPECT_EQ(Stored(kVoiceMail, kExt), "a0|b1|c0|");
  link_.sent.clear();
  EXPECT_TRUE(store::SetChangedFieldsOnStored(kVoiceMail, kExt, fields(false, false)));
  EXPECT_TRUE(link_.sent.empty()) << "no field changed: nothing written";
}

TEST_F(StoredEditsTest, AFieldTakenOutLeavesTheStoredItemWhoseOtherFieldsStay) {
  const struct Case {
    const char* stored;  // nullptr: nothing stored
    bool secondChanged;
    const char* after;
    std::size_t sent;
  } cases[] = {
      {"a0\x7f" "b0\x7f" "c0", false, "a0|b0|", 1},  // only the last field out; the others stay as stored
      {"a0\x7f" "b0\x7f" "c0", true, "a0|b1|", 1},   // and a changed one takes its text
      {"a0\x7f" "b0", false, "a0|b0|", 0},           // already without it: nothing sent
      {nullptr, false, "a1|b1|", 1},                  // nothing stored: the fields shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    if (c.stored)
      Feed(kVoiceMail, kExt, c.stored);
    else
      testsupport::DropDataItems(kExt, [](std::uint16_t token) { return token == kVoiceMail; });
    link_.sent.clear();
    EXPECT_TRUE(store::SetChangedFieldsOnStored(
        kVoiceMail, kExt, {{PbxText::Stored("a1"), false}, {PbxText::Stored("b1"), c.secondChanged}}, 2));
    EXPECT_EQ(Stored(kVoiceMail, kExt), c.after);
    EXPECT_EQ(link_.sent.size(), c.sent);
  }
}

TEST_F(StoredEditsTest, RowsTakenOutLeaveRowsAddedJoinAndTheStoredRowsStay) {
  const struct Case {
    const char* stored;  // nullptr: nothing stored
    std::vector<std::string> opened, shown;
    const char* after;
    std::size_t sent;
  } cases[] = {
      {"A\x7f" "B\x7f" "X", {"A", "B"}, {"B", "C"}, "B|C|X|", 1},  // A out, C in after B, X (another user's) stays
      {"A\x7f" "X", {"A"}, {"A"}, "A|X|", 0},                       // nothing changed: nothing sent
      {"A", {"A"}, {}, "|", 1},                                      // the last row out: an empty list
      {nullptr, {}, {"C"}, "C|", 1},
      {"A\x7f" "C", {"A"}, {"A", "C"}, "A|C|", 0},                  // added meanwhile by another user too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    if (c.stored)
      Feed(kVoiceMail, kExt, c.stored);
    else
      testsupport::DropDataItems(kExt, [](std::uint16_t token) { return token == kVoiceMail; });
    link_.sent.clear();
    EXPECT_TRUE(store::SetRowsOnStored(kVoiceMail, kExt, c.opened, c.shown));
    EXPECT_EQ(Stored(kVoiceMail, kExt), c.after);
    EXPECT_EQ(link_.sent.size(), c.sent);
  }
}

// A route's trunk lines: what the user added and removed merges onto a list
// another user changed meanwhile; a reordered list is then refused.
TEST_F(StoredEditsTest, AnOrderedListMergesAdditionsAndRemovalsButNotAReorder) {
  constexpr std::uint16_t kLines = 0x2301;
  constexpr std::uint16_t kRoute = 0x0300;
  using Keys = std::vector<std::uint16_t>;
  const struct Case {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    Keys opened, edited;
    store::ListSave result;
    const char* after;
    std::size_t sent;
  } cases[] = {
      {"unchanged since opening: the user's order", "1\x7f" "2\x7f" "3", {1, 2, 3}, {3, 1, 2}, store::ListSave::Saved, "3|1|2|", 1},
      {"addition after its predecessor", "1\x7f" "4\x7f" "2\x7f" "3", {1, 2, 3}, {1, 5, 2, 3}, store::ListSave::Saved, "1|5|4|2|3|", 1},
      {"appended after another user's append", "1\x7f" "2\x7f" "4", {1, 2}, {1, 2, 5}, store::ListSave::Saved, "1|2|5|4|", 1},
      {"removal", "1\x7f" "2\x7f" "3\x7f" "4", {1, 2, 3}, {1, 3}, store::ListSave::Saved, "1|3|4|", 1},
      {"added first while its predecessor went", "2\x7f" "3", {1, 2, 3}, {5, 2, 3}, store::ListSave::Saved, "5|2|3|", 1},
      {"another user's reorder kept", "3\x7f" "2\x7f" "1", {1, 2, 3}, {1, 2, 3, 6}, store::ListSave::Saved, "3|6|2|1|", 1},
      {"reordered while changed", "1\x7f" "2\x7f" "3\x7f" "4", {1, 2, 3}, {2, 1, 3}, store::ListSave::Reordered, "1|2|3|4|", 0},
      {"the user's removal made already", "1\x7f" "3", {1, 2, 3}, {1, 3}, store::ListSave::Saved, "1|3|", 0},
      {"absent: the user's additions", nullptr, {1, 2}, {1, 2, 7}, store::ListSave::Saved, "7|", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored)
      Feed(kLines, kRoute, c.stored);
    else
      testsupport::DropDataItems(kRoute, [](std::uint16_t token) { return token == kLines; });
    link_.sent.clear();
    EXPECT_EQ(store::SetKeyListOnStored(kLines, kRoute, c.opened, c.edited, false), c.result);
    EXPECT_EQ(Stored(kLines, kRoute), c.after);
    EXPECT_EQ(link_.sent.size(), c.sent);
  }
}

}  // namespace
}  // namespace storededitstest
