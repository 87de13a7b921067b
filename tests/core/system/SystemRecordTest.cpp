// The system record: the items a new configuration writes, the load-time
// setter's readings of its tokens, and the reset before a load, which puts
// every field back to its default so that nothing of the previous
// configuration stays and no list grows at each load.
#include <gtest/gtest.h>

#include "../../support/RecordsOracle.h"

#include <functional>
#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"
#include "system/SystemRecords.h"

namespace {

// Read stores under this id unless told otherwise. Of the items a new configuration is expected to
// write, only 0x2D10 sits under another one, 0x0000.
constexpr std::uint16_t kSystemItemsId = 0x0500;

// Gives the value with all its bytes, the final NUL included, so callers add '\0' to what they
// expect. An item stored as empty text comes back as one NUL and cannot be mistaken for
// "<absent>".
std::string StoredItem(std::uint16_t token, std::uint16_t id) {
  const auto* rec = DataMem().Lookup(token, id);
  return rec ? std::string(reinterpret_cast<const char*>(rec->Value()), rec->ValueLength()) : "<absent>";
}

// The data memory, the image and the configuration state outlive a test, so each test starts and
// ends with all three reset. Read keeps the first two in step by storing an item and then applying
// what was stored, which the check in TearDown relies on.
class SystemRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    // This has to run before Reset, which empties the data memory and the image and would leave
    // nothing of the test to compare.
    testsupport::ExpectRecordsFollowDataMemory();
    Reset();
  }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    ResetConfigState();
  }
  // An item stored and applied as a read applies it; 0x7F separates fields.
  static void Read(std::uint16_t token, const std::string& text, std::uint16_t id = kSystemItemsId) {
    // The separator is swapped in a copy because a text built from a plain literal would end at
    // its first NUL. "0\x7f" "13c4" becomes 0, NUL, 13c4 and the final NUL, seven bytes in all.
    std::string value = text;
    for (char& c : value)
      if (c == '\x7f') c = '\0';
    value += '\0';
    const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
    // The setter is given the bytes of the stored record, not the local string, so the image is
    // filled from what the data memory really holds.
    ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
  }
  static const CSystemRecord& Record() { return TheConfigImage().system.Record(); }
};

TEST_F(SystemRecordTest, ANewConfigurationWritesItsItemsAndHoldsTheDefaults) {
  ASSERT_TRUE(TheConfigImage().system.ResetSystemRecord());
  struct Item {
    std::uint16_t token, id;
    std::string value;  // stored bytes without the final NUL
  };
  // Values are hex text, except that an empty one stands for an item that is present and holds
  // only its NUL. The record shows the numbers read back: "9c4f" is the 40015 of masterPort and
  // "200014" is 0x200014.
  const Item items[] = {{0x2718, kSystemItemsId, "6"},      {0x2701, kSystemItemsId, ""},      {0x2706, kSystemItemsId, "1"},
                        {0x270A, kSystemItemsId, "200014"}, {0x2709, kSystemItemsId, "1"},     {0x2710, kSystemItemsId, "6"},
                        {0x2D10, 0x0000, "3"},         {0x27E8, kSystemItemsId, "9c4f"}};
  for (const Item& item : items) {
    SCOPED_TRACE(testing::Message() << std::hex << item.token);
    EXPECT_EQ(StoredItem(item.token, item.id), item.value + '\0');
  }
  // The loop shows that the listed items are there; the equal count shows that no other item was
  // written.
  EXPECT_EQ(DataMem().Keys().size(), std::size(items));
  const CSystemRecord& r = Record();
  EXPECT_EQ(r.options2, 0x200014u);
  EXPECT_EQ(r.options1, 1u);
  EXPECT_EQ(r.systemType, 6);
  EXPECT_EQ(r.masterPort, 40015);
  ASSERT_EQ(r.echoLists[1].size(), 4u);
  // None of the items listed above carries these four values, so the echo list comes from the
  // record's own defaults and not from a stored item.
  const std::uint16_t echo[] = {1024, 0x7F00, 128, 100};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(r.echoLists[1][i].index, i);
    EXPECT_EQ(r.echoLists[1][i].value, echo[i]);
  }
  EXPECT_TRUE(r.autoSelections.empty());
  EXPECT_TRUE(r.dhcpMacList.empty());
}

TEST_F(SystemRecordTest, TheLoaderReadsEachTokenAsThePbxMeansIt) {
  struct Case {
    const char* what;
    std::uint16_t token;
    std::string value;
    std::function<void(const CSystemRecord&)> check;
  };
  // Eight digits more than a speed dial keeps, so the case shows the cut at 32.
  const std::string fortyDigits(40, '7');
  // A \x escape takes every hex digit that follows it, so the literals are split after \x7f:
  // "\x7f13c4" would be one oversized character. The cases just outside a range, such as 0x2780
  // and 0x2789 around the eight announcements, compare the whole list with the default, so a write
  // to a wrong entry shows too.
  const Case cases[] = {
      {"type 5 loads as 9", 0x2710, "5", [](const CSystemRecord& r) { EXPECT_EQ(r.systemType, 9); }},
      {"type 0 loads as 9", 0x2710, "0", [](const CSystemRecord& r) { EXPECT_EQ(r.systemType, 9); }},
      {"type e is 14", 0x2710, "e", [](const CSystemRecord& r) { EXPECT_EQ(r.systemType, 14); }},
      {"public address 0: no flag, the port taken", 0x27E1, "0\x7f" "13c4",
       [](const CSystemRecord& r) {
         // A zero address leaves the flag at 0 but does not stop the reading: the second field,
         // 13c4, still reaches the port.
         EXPECT_EQ(r.publicAddress.present, 0);
         EXPECT_EQ(r.publicPort, 0x13C4);
       }},
      {"public address and port", 0x27E1, "c0a80001\x7f" "50",
       [](const CSystemRecord& r) {
         EXPECT_EQ(r.publicAddress, (FlaggedValue{1, 0xC0A80001}));
         EXPECT_EQ(r.publicPort, 0x50);
       }},
      {"first preset announcement", 0x2781, "12", [](const CSystemRecord& r) { EXPECT_EQ(r.presetAnnouncements[0], 0x12); }},
      {"last preset announcement", 0x2788, "3", [](const CSystemRecord& r) { EXPECT_EQ(r.presetAnnouncements[7], 3); }},
      {"0x2780 is no announcement", 0x2780, "9",
       [](const CSystemRecord& r) { EXPECT_EQ(r.presetAnnouncements, DefaultSystemRecord().presetAnnouncements); }},
      {"0x2789 is no announcement", 0x2789, "9",
       [](const CSystemRecord& r) { EXPECT_EQ(r.presetAnnouncements, DefaultSystemRecord().presetAnnouncements); }},
      {"last speed dial", 0x27BA, "0551234", [](const CSystemRecord& r) { EXPECT_EQ(r.speedDials[10], "0551234"); }},
      {"0x27BB is no speed dial", 0x27BB, "0551234",
       [](const CSystemRecord& r) { EXPECT_EQ(r.speedDials, DefaultSystemRecord().speedDials); }},
      {"a speed dial keeps 32 digits", 0x27B0, fortyDigits,
       [](const CSystemRecord& r) { EXPECT_EQ(r.speedDials[0], std::string(32, '7')); }},
      {"DHCP MAC list in field order", 0x277A, "001122334455\x7f" "66778899aabb",
       [](const CSystemRecord& r) {
         EXPECT_EQ(r.dhcpMacList, (std::vector<std::string>{"001122334455", "66778899aabb"}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // The defaults go in before the one item is read; done after Read, this would wipe the value
    // under test.
    TheConfigImage().ResetBeforeLoad();
    Read(c.token, c.value);
    c.check(Record());
  }
}

TEST_F(SystemRecordTest, EachLoadStartsFromTheDefaults) {
  // A first configuration with lists and values the second one lacks.
  auto load = [](const std::vector<std::pair<std::uint16_t, std::string>>& items) {
    ClearDataMem(CLEAR_ALL);  // a whole read starts from no stored item
    TheConfigImage().Clear();
    // The order is that of a load: defaults first, then the items over them, then FinishLoad once
    // the last one is in.
    TheConfigImage().ResetBeforeLoad();
    for (const auto& [token, value] : items) Read(token, value);
    TheConfigImage().FinishLoad();
  };
  const std::vector<std::pair<std::uint16_t, std::string>> first = {
      {0x2701, "Office"},
      {0x277A, "001122334455\x7f" "66778899aabb"},
      {0x2790, "8001\x7f" "7c\x7f" "830\x7f" "Morning"},
      {0x27B0, "0551234"},
      {0x2781, "12"},
      {0x27E0, "c0a80001"},
      {0x2710, "c"},
  };
  load(first);
  // A copy is needed here. Record() returns a reference to the live record, and a reference would
  // change with the next load and always equal itself.
  const CSystemRecord afterFirst = Record();
  EXPECT_EQ(afterFirst.name.Bytes(), "Office");
  // Full lists at this point give the comparison after the second load its meaning: a list that
  // was added to would then hold four addresses instead of two.
  EXPECT_EQ(afterFirst.dhcpMacList.size(), 2u);
  EXPECT_EQ(afterFirst.autoSelections.size(), 1u);

  // The same configuration again: the same record, no list grown.
  load(first);
  EXPECT_EQ(Record(), afterFirst);

  // A configuration without those items: every field back at its default.
  load({{0x2706, "2"}});
  CSystemRecord expected = DefaultSystemRecord();
  expected.options1 = 0;  // absent option words mean 0
  expected.options2 = 0;
  expected.language = 2;
  // The records are compared as a whole, so a name, a list or the system type left from the first
  // configuration fails here without a check of its own.
  EXPECT_EQ(Record(), expected);
}

}  // namespace
