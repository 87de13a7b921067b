// The system timers and the numbering plan: their tables of defaults, the
// items of a new configuration, the load-time setters, the reset before a
// load, the restores and the look-ups of the programmable-key labels.
#include <gtest/gtest.h>

#include "../support/StoredRecordRoundTrip.h"
#include "../../support/FakeLink.h"
#include "../../support/RecordsOracle.h"
#include "../../support/StoredItems.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/PbxFrames.h"
#include "store/PbxLink.h"
#include "image/RecordDispatcher.h"
#include "platform/Texts.h"
#include "rules/DestLabels.h"
#include "system/NumberingPlanRecords.h"
#include "system/SysTimeoutRecords.h"

namespace {

// A connected link that records the items written and acknowledges each,
// or fails the write of one item.
class RecordingLink : public PbxLinkInterface {
 public:
  // The link is in force from its construction until the destructor takes it out again. A test
  // therefore declares it as a local before the writes it wants to see, and it must outlive them.
  RecordingLink() { SetPbxLink(this); }
  ~RecordingLink() override { SetPbxLink(nullptr); }
  bool IsConnected() const override { return connected; }
  bool SendLocked(const std::vector<std::uint8_t>& frame, unsigned) override {
    // A write refused here is not added to frames, so the list and its size count only what was
    // sent while connected.
    if (!connected) return false;
    frames.push_back(frame);
    return true;
  }
  void ReleaseLock() override {}
  AckResult WaitAck() override {
    // The frame has already been added when its answer is asked for, which makes the count
    // 1-based. With failAt 2 the first write sees size 1 and is acknowledged, and the second sees
    // 2 and is not. A failAt of 0 matches no write, since one frame is there by then.
    return frames.size() == failAt ? AckResult::NotAcknowledged : AckResult::Acknowledged;
  }
  // The link stays down until a test sets connected back to true, and until then every send is
  // refused.
  void OnLinkLost() override { connected = false; }

  bool connected = true;
  std::size_t failAt = 0;  // 1-based number of the write left unacknowledged; 0 none
  std::vector<std::vector<std::uint8_t>> frames;
};

// Token and id of a write request (big-endian words after the code).
std::pair<std::uint16_t, std::uint16_t> TokenAndId(const std::vector<std::uint8_t>& frame) {
  // The frame must hold at least 11 bytes. The id stands before the token in it, at 7 and 9, but
  // the pair is returned token first, the order in which the tests write their keys. Bytes 26 and
  // 01 at offset 9 give 0x2601.
  auto word = [&](std::size_t at) { return static_cast<std::uint16_t>(frame[at] << 8 | frame[at + 1]); };
  return {word(9), word(7)};
}

// The final NUL is part of the result. Expected values therefore add '\0' or give a length that
// takes in the literal's own end: std::string("ea60", 5) is four digits and a NUL.
std::string Stored(std::uint16_t token, std::uint16_t id) {
  const auto* rec = DataMem().Lookup(token, id);
  return rec ? std::string(reinterpret_cast<const char*>(rec->Value()), rec->ValueLength()) : "<absent>";
}

using testsupport::LinesNotIn;

// Apply works on the image alone, while the restores and a new configuration also write items to
// the data memory. After Apply the two may differ, so a count of stored items shows exactly what
// the call under test wrote. Tests that need a stored value to fall back on use
// roundtrip::StoreAndApply instead.
class SystemTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    ResetConfigState();
  }
  // The payload goes through exactly as given, with no NUL added, so a case can also pass a value
  // that lacks its end mark.
  static void Apply(std::uint16_t token, std::uint16_t id, const std::string& value) {
    ApplyConfigRecord(token, id, reinterpret_cast<const std::uint8_t*>(value.data()),
                      static_cast<std::uint16_t>(value.size()));
  }
  static std::size_t ItemsOfClass(std::uint8_t cls) {
    std::size_t n = 0;
    // The comparison is done first and adds 1 for a key of the class and 0 for another. Timers are
    // class 0x26 and feature codes class 0x25, the high bytes of their tokens 0x2601 and 0x2501.
    for (sConfigKey key : DataMem().Keys()) n += ClassOfToken(TokenOfKey(key)) == cls;
    return n;
  }
  static CSysTimeoutRecords& Timers() { return TheConfigImage().timeouts; }
  static CNumberingPlanRecords& Plan() { return TheConfigImage().numberingPlan; }
};

TEST_F(SystemTablesTest, DefaultTimerTableHoldsTheTimersOfThePbx) {
  // A table as it starts: one entry per default timer, in table order.
  const CSysTimeoutRecords defaults;
  const auto rows = defaults.View();
  std::set<std::uint16_t> numbers;
  std::map<int, int> perGroup;
  for (const auto& record : rows) {
    const CSysTimeout& row = *record;
    numbers.insert(row.number);
    ++perGroup[row.group];
  }
  EXPECT_EQ(numbers.size(), 124u) << "timer numbers repeat";
  // The groups add up to 70 + 1 + 10 + 37 + 6 = 124 rows. That equals the count of distinct
  // numbers above, so the two checks together rule out a repeated timer.
  EXPECT_EQ(perGroup, (std::map<int, int>{{0, 70}, {1, 1}, {5, 10}, {6, 37}, {7, 6}}));

  struct Case {
    std::uint16_t number;
    std::uint32_t ms;
    unsigned nameId;
    int group;
  };
  const Case cases[] = {
      {0x01, 60000, 218, 0},  {0x02, 20000, 219, 1},   {0x17, 5000, 240, 5},  {0x1D, 0, 244, 0},
      {0x20, 1000, 247, 6},   {0x4D, 6000, 249, 6},    {0x43, 40, 283, 7},    {0x6F, 80, 289, 7},
      {0x53, 1800000, 299, 0}, {0x6C, 600000, 326, 0}, {0x87, 0, 1080, 0},    {0x92, 300, 1862, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const DefaultTimer* row = FindDefaultTimer(c.number);
    // A missing row ends the test here, before the pointer is used.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->milliseconds, c.ms);
    EXPECT_EQ(row->nameId, c.nameId);
    EXPECT_EQ(row->group, c.group);
  }
  // Order of the table: 0x4D sits after 0x21, 0x6F and 0x70 after 0x46.
  EXPECT_EQ(rows[29]->number, 0x4D);
  EXPECT_EQ(rows[59]->number, 0x6F);
  EXPECT_EQ(rows.back()->number, 0x92);
  // 0x00 and 0x93 lie just outside the numbers in use, and the others are gaps between them.
  for (std::uint16_t missing : {0x06, 0x19, 0x1B, 0x1C, 0x00, 0x93}) {
    EXPECT_EQ(FindDefaultTimer(missing), nullptr) << missing;
    // 0 is also the value of real timers such as 0x1D, so only the null from FindDefaultTimer
    // tells a missing timer from one whose default is 0.
    EXPECT_EQ(DefaultTimerValue(missing), 0u) << missing;
  }
}

TEST_F(SystemTablesTest, DefaultFeatureCodeTableHoldsTheServicesOfThePbx) {
  // A plan as it starts: one entry per default service, in table order.
  const CNumberingPlanRecords defaults;
  const auto rows = defaults.View();
  std::set<std::uint16_t> codes;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    codes.insert(rows[i]->code);
    SCOPED_TRACE(i);
    // Ten is also what the setter keeps of a longer value, so every default passes through a store
    // and a load uncut.
    EXPECT_LE(rows[i]->digits.size(), 10u);
    // Rows 51 to 92 are the hidden services, dialled by letters.
    EXPECT_EQ(rows[i]->hidden, i >= 51 ? 1 : 0);
    const char first = rows[i]->digits[0];
    // Comparing two truth values checks both directions: a row from 51 on must begin with a
    // letter, and an earlier row must not.
    EXPECT_EQ(i >= 51, first >= 'a' && first <= 'z');
  }
  EXPECT_EQ(codes.size(), 93u) << "feature codes repeat";

  struct Case {
    int code;
    const char* digits;
    unsigned nameId;
  };
  const Case cases[] = {
      {0x01, "0", 318},   {0x05, "11", 332},  {0x08, "**", 335},   {0x0F, "5", 344},  {0x13, "80", 346},
      {0x2F, "#", 365},   {0x32, "1#", 1093}, {0x29, "890", 1881}, {0x4C, "ab", 381}, {0x70, "v", 1280},
      {0x76, "s16", 1428}, {0x2D, "*#", 355},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const DefaultFeatureCode* row = FindDefaultFeatureCode(c.code);
    ASSERT_NE(row, nullptr);
    // The default table holds its digits as C strings, so the texts have to be compared and not
    // the pointers. The entries of a plan hold strings of their own.
    EXPECT_STREQ(row->digits, c.digits);
    EXPECT_EQ(row->nameId, c.nameId);
  }
  // The codes the default barring tables are built from.
  const std::map<int, std::string> barring = {{1, "0"},   {6, "12"},  {7, "13"},  {8, "**"},
                                              {17, "7"},  {20, "81"}, {21, "83"}, {22, "150"},
                                              {25, "153"}, {40, "9"}, {45, "*#"}, {71, "c3"}};
  // The codes in this map are decimal, unlike the hex ones in the cases above: 45 is 0x2D, which
  // gives "*#" in both.
  for (const auto& [code, digits] : barring) EXPECT_EQ(FeatureCodeDefault(code), digits) << code;
  // An unknown code gives an empty text here, where FindDefaultFeatureCode gives null.
  EXPECT_EQ(FeatureCodeDefault(0x03), "");
  EXPECT_EQ(FindDefaultFeatureCode(0), nullptr);
}

TEST_F(SystemTablesTest, NewConfigurationWritesEveryDefaultItemOnce) {
  RecordingLink link;
  ASSERT_TRUE(TheConfigImage().ResetConfiguration());

  std::map<std::pair<std::uint16_t, std::uint16_t>, int> writes;
  // Each frame adds one to the count of its token and id, so an item sent twice shows as 2.
  for (const auto& frame : link.frames) ++writes[TokenAndId(frame)];
  const CSysTimeoutRecords defaultTimers;
  for (const auto& record : defaultTimers.View()) {
    const CSysTimeout& row = *record;
    SCOPED_TRACE(row.number);
    // The inner parentheses keep the macro from taking the comma between the braces as the end of
    // its argument. An item that was not written is created by the look-up with a count of 0 and
    // fails the check.
    EXPECT_EQ((writes[{TOKEN_SYS_TIMEOUT, row.number}]), 1);
    char hex[16];
    // Timers are stored as lower-case hex without leading zeros, so 60000 becomes ea60. Feature
    // codes, further down, are stored as their digits stand.
    std::snprintf(hex, sizeof hex, "%x", row.value);
    EXPECT_EQ(Stored(TOKEN_SYS_TIMEOUT, row.number), std::string(hex) + '\0');
  }
  const CNumberingPlanRecords defaultPlan;
  for (const auto& record : defaultPlan.View()) {
    const CNumberingEntry& row = *record;
    SCOPED_TRACE(row.code);
    EXPECT_EQ((writes[{TOKEN_FEATURE_CODE, row.code}]), 1);
    EXPECT_EQ(Stored(TOKEN_FEATURE_CODE, row.code), row.digits + '\0');
  }
  // With each default already found once, these totals show that no further item of either class
  // was stored.
  EXPECT_EQ(ItemsOfClass(0x26), 124u);
  EXPECT_EQ(ItemsOfClass(0x25), 93u);
  // Vectors of the values: 60000 ms, 1,800,000 ms, 0 ms.
  EXPECT_EQ(Stored(0x2601, 0x01), std::string("ea60", 5));
  EXPECT_EQ(Stored(0x2601, 0x53), std::string("1b7740", 7));
  EXPECT_EQ(Stored(0x2601, 0x1D), std::string("0", 2));
  // The timers come before the feature codes.
  std::size_t lastTimer = 0, firstCode = link.frames.size();
  for (std::size_t i = 0; i < link.frames.size(); ++i) {
    const std::uint16_t token = TokenAndId(link.frames[i]).first;
    // Each later timer overwrites the index, which ends at the last one, while firstCode keeps the
    // smallest. The check that follows thus holds only if every timer went out before any feature
    // code.
    if (token == TOKEN_SYS_TIMEOUT) lastTimer = i;
    if (token == TOKEN_FEATURE_CODE) firstCode = std::min(firstCode, i);
  }
  EXPECT_LT(lastTimer, firstCode);
  // The entries are the defaults, in table order.
  ASSERT_EQ(Timers().View().size(), 124u);
  ASSERT_EQ(Plan().View().size(), 93u);
  EXPECT_EQ(Timers().View()[0]->name, "Selection");
  EXPECT_EQ(Plan().View()[24]->name, "Private directory");
  // With a link that acknowledges the writes the mark stays at 0; the restores made without a link
  // set it to 1.
  EXPECT_EQ(TheConfigState().ModifiedOffline, 0);
}

TEST_F(SystemTablesTest, NewConfigurationStopsAtAFailedTimerWrite) {
  RecordingLink link;
  // The first writes are those of the card codes and the service extensions;
  // leave the third timer's unacknowledged: the box's default answer stops.
  ASSERT_TRUE(TheConfigImage().ResetConfiguration());
  // The first, successful run only serves to count the writes that go ahead of the timers, so the
  // test does not depend on their number. If no timer were sent, the loop would stop at the end of
  // the list and the check after it would fail.
  std::size_t before = 0;
  while (before < link.frames.size() && TokenAndId(link.frames[before]).first != TOKEN_SYS_TIMEOUT) ++before;
  ASSERT_LT(before, link.frames.size());
  // The link compares failAt with the size of this list, so the second run has to count from an
  // empty one.
  link.frames.clear();
  Reset();
  // This comes after Reset, which also resets the configuration state and would undo it.
  TheConfigState().PbxGeneration = 6;  // a PBX that acknowledges its writes
  // before is the 0-based place of the first timer, so before + 1 is its 1-based number and before
  // + 3 that of the third timer. With ten writes ahead of the timers, the thirteenth fails.
  link.failAt = before + 3;
  EXPECT_FALSE(TheConfigImage().ResetConfiguration());
  // The two timers acknowledged before the failure stay stored. The feature codes come after the
  // timers, so the run never reaches them.
  EXPECT_EQ(ItemsOfClass(0x26), 2u);  // the refused one is not kept
  EXPECT_EQ(ItemsOfClass(0x25), 0u);
}

TEST_F(SystemTablesTest, SettersTakeKnownTimersAndCodesOnly) {
  struct TimerCase {
    const char* what;
    std::uint16_t token, id;
    std::string payload;
    std::uint16_t number;
    std::uint32_t expected;
  };
  // The explicit lengths keep the NUL in the payload, since a string made from the literal alone
  // would stop before it. 12c is hex for 300. Token 0x2602 must leave timer 0x02 at its default of
  // 20000, and the value without a NUL is read up to its length, ff giving 255.
  const TimerCase timers[] = {
      {"known timer", 0x2601, 0x92, std::string("12c\0", 4), 0x92, 300},
      {"first timer", 0x2601, 0x01, std::string("0\0", 2), 0x01, 0},
      {"no row for 0x06", 0x2601, 0x06, std::string("5\0", 2), 0x06, 0},
      {"another token", 0x2602, 0x02, std::string("5\0", 2), 0x02, 20000},
      {"no NUL", 0x2601, 0x03, "ff", 0x03, 255},
  };
  for (const TimerCase& c : timers) {
    SCOPED_TRACE(c.what);
    Apply(c.token, c.id, c.payload);
    const CSysTimeout* entry = Timers().FindByKey(c.number);
    // This number has no row in the default table, so the setter must ignore the item; the
    // expected value of the case is not used.
    if (c.number == 0x06) {
      EXPECT_EQ(entry, nullptr);
    } else {
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->value, c.expected);
    }
  }
  // The value for the unknown 0x06 added no entry.
  EXPECT_EQ(Timers().View().size(), 124u);
  // A new value leaves the name of the entry as it was.
  EXPECT_EQ(Timers().FindByKey(0x92)->name, "Reinvite T38");

  struct CodeCase {
    const char* what;
    std::uint16_t token, id;
    std::string payload;
    std::optional<std::string> expected;  // nullopt: no such entry
  };
  // The length 13 covers twelve digits and the NUL. In "77\0ab\0" only the field before the first
  // NUL counts, and a lone NUL sets the digits to an empty text and does not bring the default
  // back.
  const CodeCase codes[] = {
      {"twelve characters keep ten", 0x2501, 0x05, std::string("123456789012\0", 13), "1234567890"},
      {"first field", 0x2501, 0x06, std::string("77\0ab\0", 6), "77"},
      {"empty", 0x2501, 0x07, std::string("\0", 1), ""},
      {"unknown code", 0x2501, 0x03, std::string("4\0", 2), std::nullopt},
      {"another token", 0x2502, 0x08, std::string("4\0", 2), "**"},
  };
  for (const CodeCase& c : codes) {
    SCOPED_TRACE(c.what);
    Apply(c.token, c.id, c.payload);
    const CNumberingEntry* entry = Plan().FindByKey(c.id);
    if (!c.expected) {
      EXPECT_EQ(entry, nullptr);
    } else {
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->digits, *c.expected);
    }
  }
  EXPECT_EQ(Plan().View().size(), 93u);
  EXPECT_EQ(DataMem().Size(), 0u) << "loading writes nothing";
}

TEST_F(SystemTablesTest, ClearPutsTheDefaultsBackWithoutWriting) {
  Apply(0x2601, 0x01, std::string("5\0", 2));
  Apply(0x2501, 0x13, std::string("70\0", 3));
  // A sort of the list reorders the entries; the defaults come back in table order.
  Plan().SortRecords([](auto& entries) { std::swap(entries.front(), entries.back()); });
  TheConfigImage().Clear();
  EXPECT_EQ(Timers().FindByKey(0x01)->value, 60000u);
  EXPECT_EQ(Plan().FindByKey(0x13)->digits, "80");
  // The swap had put the last row in front, so finding 0x01 here shows that the order was rebuilt
  // and not only the values.
  EXPECT_EQ(Plan().View().front()->code, 0x01);
  // Apply stores nothing either, so an item found here could only come from Clear.
  EXPECT_EQ(DataMem().Size(), 0u);
  EXPECT_EQ(TheConfigState().ModifiedOffline, 0);
}

// A clear gives the entries a table starts with, whatever came before it:
// a value applied and forgotten, or the language changed since the entries
// were named.
TEST_F(SystemTablesTest, ClearGivesTheEntriesAsTheTableStartsThem) {
  struct Case {
    const char* what;
    std::function<void()> before;
  };
  // The cases run one after another on the same image, with no Reset between them. The last one
  // therefore starts from entries named in Italian and has to name them in English again.
  const Case cases[] = {
      {"nothing", [] {}},
      {"a value applied and forgotten", [] {
         Apply(0x2601, 0x01, std::string("5\0", 2));
         // The value is taken back before the clear, so the case shows that no trace of an applied
         // and forgotten item gets into the cleared table.
         ForgetConfigRecord(0x2601, 0x01);
       }},
      {"another language", [] { platform::SetUiLanguage(platform::kLangItalian); }},
      {"back to the first language", [] { platform::SetUiLanguage(platform::kLangEnglish); }},
  };
  // The destructor sets English again even when an ASSERT leaves the test early, so that later
  // tests, which compare English names, do not run in Italian.
  struct English {
    English() { platform::SetUiLanguage(platform::kLangEnglish); }
    ~English() { platform::SetUiLanguage(platform::kLangEnglish); }
  } english;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    TheConfigImage().Clear();
    const CSysTimeoutRecords timers;  // made now, in the language in force
    const CNumberingPlanRecords plan;
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(Timers().Count(), timers.Count());
    for (std::size_t i = 0; i < timers.Count(); ++i) {
      EXPECT_EQ(Timers().View()[i]->number, timers.View()[i]->number);
      EXPECT_EQ(Timers().View()[i]->name, timers.View()[i]->name);
      EXPECT_EQ(Timers().View()[i]->value, timers.View()[i]->value);
    }
    ASSERT_EQ(Plan().Count(), plan.Count());
    for (std::size_t i = 0; i < plan.Count(); ++i) {
      EXPECT_EQ(Plan().View()[i]->code, plan.View()[i]->code);
      EXPECT_EQ(Plan().View()[i]->name, plan.View()[i]->name);
      EXPECT_EQ(Plan().View()[i]->digits, plan.View()[i]->digits);
    }
  }
  // The last case ends in English, so the name must be the English one again after the Italian
  // entries in between.
  EXPECT_EQ(Timers().FindByKey(0x01)->name, "Selection");
}

TEST_F(SystemTablesTest, RestoresWriteTheDefaultsAndMarkTheConfigurationOffLine) {
  struct Case {
    const char* what;
    bool numbering;
    bool all;
  };
  const Case cases[] = {
      {"every timer", false, true}, {"one timer", false, false},
      {"whole plan", true, true},   {"one service", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Apply(0x2601, 0x05, std::string("7\0", 2));
    Apply(0x2501, 0x11, std::string("70\0", 3));
    // Applying the two values has not set the mark, so the 1 found below comes from the restore.
    ASSERT_EQ(TheConfigState().ModifiedOffline, 0);
    bool ok = false;
    if (c.numbering)
      ok = c.all ? Plan().RestoreAllDefaults() : Plan().RestoreDefaults({0x11});
    else
      ok = c.all ? Timers().RestoreAllDefaults() : Timers().RestoreDefaults({0x05});
    ASSERT_TRUE(ok);
    EXPECT_EQ(TheConfigState().ModifiedOffline, 1);
    if (c.numbering) {
      EXPECT_EQ(Plan().FindByKey(0x11)->digits, "7");
      EXPECT_EQ(Stored(0x2501, 0x11), std::string("7", 2));
      // The data memory was empty before the restore, since Apply stores nothing. The count is
      // therefore the number of items the restore wrote: the whole table, or just the one asked
      // for.
      EXPECT_EQ(ItemsOfClass(0x25), c.all ? 93u : 1u);
    } else {
      EXPECT_EQ(Timers().FindByKey(0x05)->value, 180000u);
      // 180000 is 2bf20 in hex, and the sixth byte is the NUL.
      EXPECT_EQ(Stored(0x2601, 0x05), std::string("2bf20", 6));
      EXPECT_EQ(ItemsOfClass(0x26), c.all ? 124u : 1u);
    }
  }
}

TEST_F(SystemTablesTest, FailedRestoreKeepsTheEntriesAsTheyWere) {
  // Stored, as a read leaves them: a refused write puts the stored item back.
  roundtrip::StoreAndApply(0x2501, 0x11, std::string("70\0", 3));
  roundtrip::StoreAndApply(0x2601, 0x05, std::string("7\0", 2));
  RecordingLink link;
  TheConfigState().PbxGeneration = 6;  // a PBX that acknowledges its writes
  // The first write of each attempt is acknowledged, so a restore fails when it is already under
  // way and not at its start.
  link.failAt = 2;  // the second write of each restore
  EXPECT_FALSE(Plan().RestoreAllDefaults());
  EXPECT_EQ(Plan().FindByKey(0x11)->digits, "70");
  // The list is emptied so that failAt again means the second write, this time of the timers. The
  // line after it brings the link up again in case the failed write took it down.
  link.frames.clear();
  link.connected = true;
  EXPECT_FALSE(Timers().RestoreAllDefaults());
  // Restoring the whole table and failing leaves the loaded value in the entry, where the default
  // is 180000.
  EXPECT_EQ(Timers().FindByKey(0x05)->value, 7u);
  // One by one: those before the failure keep their defaults.
  link.frames.clear();
  link.connected = true;
  roundtrip::StoreAndApply(0x2601, 0x04, std::string("9\0", 2));
  // The timers are written in the order given. 0x04 is the first write and keeps its default of
  // 50000; 0x05 is the second, is refused, and shows the stored 7 again.
  EXPECT_FALSE(Timers().RestoreDefaults({0x04, 0x05}));
  EXPECT_EQ(Timers().FindByKey(0x04)->value, 50000u);
  EXPECT_EQ(Timers().FindByKey(0x05)->value, 7u);
}

// The PBX announces an item of the table while a restore or a new value
// waits for its answer: what it announced is what it holds, and the entries
// show it, not the value the write sent nor a default put back by hand.
TEST_F(SystemTablesTest, RestoresAndNewValuesShowWhatThePbxAnnouncedWhileTheyWaited) {
  // In the whole-table cases the PBX speaks during the wait for the last row, about an item whose
  // default has already been written. A restore that filled in the defaults at the end would cover
  // the announced value. In the other cases the announced item is the very one being written.
  const struct Case {
    const char* what;
    std::uint16_t waitToken, waitId;  // the write during whose wait the PBX announces
    std::uint16_t token, id;          // the item it announces
    std::string announced;
    // Held as a function so that it runs only after the link has been told what to announce.
    std::function<bool()> act;
  } cases[] = {
      {"every timer, an earlier timer announced", TOKEN_SYS_TIMEOUT, 0x92, TOKEN_SYS_TIMEOUT, 0x01, "5",
       [] { return Timers().RestoreAllDefaults(); }},
      {"one timer, itself announced", TOKEN_SYS_TIMEOUT, 0x05, TOKEN_SYS_TIMEOUT, 0x05, "9",
       [] { return Timers().RestoreDefaults({0x05}); }},
      {"a timer's new value", TOKEN_SYS_TIMEOUT, 0x05, TOKEN_SYS_TIMEOUT, 0x05, "9",
       [] { return Timers().SetValue(0x05, 0x1234); }},
      {"the whole plan, an earlier service announced", TOKEN_FEATURE_CODE, 0x76, TOKEN_FEATURE_CODE, 0x01, "6",
       [] { return Plan().RestoreAllDefaults(); }},
      {"one service, itself announced", TOKEN_FEATURE_CODE, 0x11, TOKEN_FEATURE_CODE, 0x11, "71",
       [] { return Plan().RestoreDefaults({0x11}); }},
      {"a service's new digits", TOKEN_FEATURE_CODE, 0x13, TOKEN_FEATURE_CODE, 0x13, "71",
       [] { return Plan().SetDigits(0x13, "70"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    roundtrip::StoreAndApply(0x2601, 0x05, std::string("7\0", 2));
    roundtrip::StoreAndApply(0x2501, 0x11, std::string("70\0", 3));
    // Made anew for each case and after the two values are stored, so that no announcement is
    // carried over from the case before.
    testsupport::ChattyLink link;
    TheConfigState().PbxGeneration = 6;  // a PBX that acknowledges its writes
    link.AnnounceWhileWaiting(c.waitToken, c.waitId, c.token, c.id, c.announced);
    // The call reports success although the item ends with the announced value and not the one it
    // sent.
    ASSERT_TRUE(c.act());
    // Without this check a case in which no announcement came could pass and prove nothing.
    EXPECT_EQ(testsupport::StoredFieldsWithoutEnd(c.token, c.id), c.announced) << "the PBX did not announce";
    const testsupport::DescribedRecords texts = testsupport::RecordsAgainstStored(TheConfigImage(), DataMem());
    // The comparison looks one way, for lines of the live image that the stored items do not give.
    // An entry still showing the value that was sent would be such a line.
    EXPECT_EQ(LinesNotIn(texts.live, texts.stored), "") << "entries the stored items do not make";
  }
}

TEST_F(SystemTablesTest, KeyLabelLookUps) {
  const std::map<int, int> indices = {{51, 1},  {52, 2},   {99, 3},   {105, 9}, {128, 10},
                                      {133, 15}, {53, 0},  {10, 0},   {106, 0}, {127, 0}, {134, 0}};
  // 0 means that the code has no index. The codes 127 and 134 lie just outside the run that goes
  // from 128 to 133, and 106 follows 105.
  for (const auto& [code, index] : indices) EXPECT_EQ(KeyCodeToIndex(code), index) << code;

  // Company 0's modes as a read names them.
  Apply(0x27A0, 0x0500, std::string("Night mode\0", 11));
  Apply(0x27A1, 0x0500, std::string("Day mode\0", 9));
  struct Case {
    int company;
    int code;
    const char* name;
  };
  // Only company 0 was given mode names, so 51 is "Day mode" there and "?[1]" for company 1. The
  // number in brackets is the one KeyCodeToIndex gives, 15 for code 133. Code 53 has a name
  // although its index is 0, and 11 gives an empty text.
  const Case cases[] = {
      {0, 10, "Redial BCA"}, {0, 84, "Parking 4"}, {0, 118, "Active services"}, {0, 53, "Night mode"},
      {0, 51, "Day mode"},   {0, 133, "?[15]"},    {1, 51, "?[1]"},             {0, 11, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SpecialKeyName(c.company, c.code), c.name) << c.code;

  // The dial code of a service as loaded.
  EXPECT_EQ(Plan().DialCode(0x2F), "#");
  Apply(0x2501, 0x2F, std::string("*7\0", 3));
  // The answer follows the loaded digits and not the default "#".
  EXPECT_EQ(Plan().DialCode(0x2F), "*7");
  // A code without an entry gives nullopt here, while FeatureCodeDefault answers an empty text for
  // the same 0x03.
  EXPECT_EQ(Plan().DialCode(0x03), std::nullopt);
}

TEST_F(SystemTablesTest, EachTimerAndCodeIsShownAndForgottenAsAReadOfTheItemsShowsIt) {
  using namespace std::string_literals;
  // The timer is picked by its place in the table, so the test does not depend on a particular
  // number.
  const std::uint16_t timer = Timers().View()[3]->number;
  // The lambda picks the table to describe, as a reference to the base type the helper works with.
  roundtrip::CheckItemCases({{"a timer", TOKEN_SYS_TIMEOUT, timer, "fedcba\0"s}},
                            [](const CConfigImage& image) -> const CConfigTable& { return image.timeouts; });
  // The helper ends by forgetting the item, after which the entry must be back at the default of
  // the table and still be there.
  EXPECT_EQ(Timers().FindByKey(timer)->value, DefaultTimerValue(timer));
  const std::uint16_t code = Plan().View()[2]->code;
  // Copied before the helper runs, because the entry's own digits change while the item is
  // applied.
  const std::string digits = Plan().FindByKey(code)->digits;
  roundtrip::CheckItemCases({{"a feature code", TOKEN_FEATURE_CODE, code, "98765\0"s}},
                            [](const CConfigImage& image) -> const CConfigTable& { return image.numberingPlan; });
  EXPECT_EQ(Plan().FindByKey(code)->digits, digits);
}

}  // namespace
