// Numbering conflicts: the prefix rule, the warnings in report and
// interactive mode, numbers against lists, incoming suffixes and DDI
// duplicates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Prompts.h"
#include "support/AppFixture.h"
#include "ui_helpers/NumberingConflicts.h"

namespace {

using testsupport::AppFixture;

TEST(NumberingPrefixTest, PrefixRuleWithWildcards) {
  struct Case {
    const char* number;
    const char* prefix;
    bool strict;
    bool expected;
  };
  const Case cases[] = {
      {"2015", "20", false, true},
      {"2015", "20", true, true},
      {"20", "20", false, true},
      {"20", "20", true, false},   // a number is no proper prefix of itself
      {"20", "2015", false, false},
      {"30", "20", false, false},
      {"20??", "20", false, true}, // the number counts up to its wildcard
      {"20??", "20", true, false},
      {"20", "2?", true, true},    // so does the prefix
      {"2", "20?", false, false},
      {"201", "", false, false},   // empty texts have no prefix and are none
      {"", "2", false, false},
      {"123", "?5", false, true},  // a prefix beginning with '?' begins every number
      {"123", "?5", true, true},
      {"?1", "?5", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " / " + c.prefix + (c.strict ? " strict" : ""));
    EXPECT_EQ(HasNumberPrefix(c.number, c.prefix, c.strict), c.expected);
  }
}

// Numbers its entries in the order given, extensions from 0x8000 and groups from 0x2000. Tests
// that pass keys to be ignored depend on this: the second extension is 0x8001 and the second group
// 0x2001.
NumberingModel Model(std::vector<std::string> extensions, std::vector<std::string> groups,
                     std::vector<NumberingPlanEntry> plan) {
  NumberingModel model;
  std::uint16_t key = 0x8000;
  for (auto& n : extensions) model.extensions.push_back({key++, n});
  key = 0x2000;
  for (auto& n : groups) model.groups.push_back({key++, n});
  model.plan = std::move(plan);
  return model;
}

class NumberingReportTest : public AppFixture {};

// One small configuration per conflict, and the exact report it gives.
TEST_F(NumberingReportTest, EachConflictGivesItsLines) {
  struct Case {
    const char* name;
    NumberingModel model;
    // The expected lines in their exact order. A '\n' inside a line belongs to that one entry and
    // does not start another.
    std::vector<std::string> lines;
  };
  const std::string extPrefix = "The extension 201 isn't selectable because contains as prefix";
  const Case cases[] = {
      {"extension before extension", Model({"20", "201"}, {}, {}),
       {extPrefix + " the extension 20."}},
      {"extension longer than a group", Model({"201"}, {"20"}, {}),
       {extPrefix + " the group 20."}},
      // Seen from the extension and again from the group.
      {"group longer than an extension", Model({"20"}, {"201"}, {}),
       {"The group 201 isn't selectable because contains as prefix the extension 20.",
        "The group 201 isn't selectable because contains as prefix the extension 20."}},
      {"group before group", Model({}, {"7", "71"}, {}), {}},  // groups are checked one way only
      {"code before an extension", Model({"512"}, {}, {{5, "51", "Pickup"}}),
       {"The extension 512 isn't selectable because contains as prefix\nthe service 'Pickup (code 51)'."}},
      {"extension before a code", Model({"5"}, {}, {{5, "51", "Pickup"}}),
       {"The service 'Pickup (code 51)'\nisn't selectable because contains as prefix the extension 5.",
        "The service 'Pickup (code 51)'\nisn't selectable because contains as prefix the extension 5."}},
      {"group before a code", Model({}, {"6"}, {{9, "69", "Park"}}),
       {"The service 'Park (code 69)'\nisn't selectable because contains as prefix the group 6."}},
      {"two equal codes, earlier named first", Model({}, {}, {{1, "7", "Alpha"}, {2, "7", "Beta"}}),
       {"The service 'Alpha (code 7)'\nisn't selectable because contains as prefix\nthe service 'Beta (code 7)'."}},
      {"code before a later code", Model({}, {}, {{1, "7", "Alpha"}, {2, "71", "Beta"}}),
       {"The service 'Beta (code 71)'\nisn't selectable because contains as prefix\nthe service 'Alpha (code 7)'."}},
      {"wildcard in an extension", Model({"20??"}, {"20"}, {}),
       {"The extension 20?? isn't selectable because contains as prefix the group 20.",
        "The group 20 isn't selectable because contains as prefix the extension 20??."}},
      {"names are PBX texts", Model({"88"}, {}, {{3, "8", "Caff\xe8"}}),
       {"The extension 88 isn't selectable because contains as prefix\nthe service 'Caff\xc3\xa8 (code 8)'."}},
      {"no conflict", Model({"200", "201", "4999"}, {"690"}, {{1, "9", "Line"}}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> report;
    // In report mode the check returns true even when it found conflicts; the lines alone tell of
    // them.
    EXPECT_TRUE(CheckAllNumberingConflicts(c.model, false, report));
    EXPECT_EQ(report, c.lines);
  }
  // No case may have opened a box, since all of them ran in report mode.
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(NumberingReportTest, IgnoredKeysOwnGroupAndOneWayChecks) {
  // Keys by position: extensions 20 and 201 are 0x8000 and 0x8001, groups 20 and 2 are 0x2000 and
  // 0x2001.
  const NumberingModel model = Model({"20", "201"}, {"20", "2"}, {});
  std::vector<std::string> report;
  // The extension being renumbered ignores itself and its siblings.
  EXPECT_TRUE(CheckExtensionNumber(model, "20", {0x8000, 0x8001}, true, false, report));
  // Without the ignored keys, 201 would be reported too, as it begins with 20. The group 20 is
  // listed although it only equals the number: between an extension and a group, equal numbers
  // already conflict.
  EXPECT_EQ(report, (std::vector<std::string>{
                        "The extension 20 isn't selectable because contains as prefix the group 20.",
                        "The extension 20 isn't selectable because contains as prefix the group 2."}));
  // One way: longer extension numbers are not looked at.
  report.clear();
  EXPECT_TRUE(CheckExtensionNumber(model, "3", {}, false, false, report));
  EXPECT_TRUE(report.empty());
  // A group does not conflict with itself but with the other group it begins.
  report.clear();
  // 0x2001 is the group 2 itself and is left out. The other group comes first in the report, then
  // the two extensions that begin with 2.
  EXPECT_TRUE(CheckGroupNumber(model, "2", 0x2001, true, false, report));
  EXPECT_EQ(report, (std::vector<std::string>{
                        "The group 20 isn't selectable because contains as prefix the group 2.",
                        "The extension 20 isn't selectable because contains as prefix the group 2.",
                        "The extension 201 isn't selectable because contains as prefix the group 2."}));
}

class NumberingInteractiveTest : public AppFixture {};

// The boxes come in the order extension, group, code. Yes to the first goes on to the second, and
// No there ends the check, so the code 2 is not asked about.
TEST_F(NumberingInteractiveTest, NoAtTheSecondWarningRefusesAndAsksNoMore) {
  // Three conflicts for the number 20: extension 201, group 2, code 2.
  const NumberingModel model = Model({"201"}, {"2"}, {{4, "2", "Night"}});
  // Answers are used up in the order they are queued. The text given is a part that the box shown
  // must contain, which ties each answer to its conflict.
  Prompts().Expect(platform::IDYES, "extension 201");
  Prompts().Expect(platform::IDNO, "the group 2.");
  std::vector<std::string> report;
  EXPECT_FALSE(CheckExtensionNumber(model, "20", {}, true, true, report));
  // Stops the test if the number of boxes is wrong, because the first one is indexed below.
  ASSERT_EQ(Prompts().Shown().size(), 2u);
  // Interactive mode puts its warnings in boxes and leaves the report as it was.
  EXPECT_TRUE(report.empty());
  const testsupport::ShownBox& box = Prompts().Shown()[0];
  EXPECT_EQ(box.text,
            "Be careful:\nThe extension 201 isn't selectable because contains as prefix the extension 20.\n"
            "Do you want to continue?");
  EXPECT_EQ(box.caption, "Telvane");
  // The second button of a Yes/No box is No, so pressing Enter without reading refuses the number.
  EXPECT_EQ(box.style, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
}

TEST_F(NumberingInteractiveTest, YesToEveryWarningKeepsTheNumber) {
  const NumberingModel model = Model({"201"}, {"2"}, {{4, "2", "Night"}});
  for (int i = 0; i < 3; ++i) Prompts().Expect(platform::IDYES);
  std::vector<std::string> report;
  EXPECT_TRUE(CheckExtensionNumber(model, "20", {}, true, true, report));
  // All three answers are used: after two times Yes the code is asked about as well.
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(report.empty());
}

TEST_F(NumberingInteractiveTest, ReportModeNeverRefuses) {
  // Many conflicts of every kind; a report collects them all and keeps going.
  const NumberingModel model =
      Model({"2", "20", "201"}, {"2", "20"}, {{1, "2", "A"}, {2, "2", "B"}, {3, "20", "C"}});
  std::vector<std::string> report;
  // Duplicates, prefixes and equal codes all meet here, and the result is still true without a
  // box.
  EXPECT_TRUE(CheckAllNumberingConflicts(model, false, report));
  EXPECT_GT(report.size(), 10u);
  EXPECT_TRUE(Prompts().Shown().empty());
  // Interactively the first No ends the whole check.
  Prompts().Expect(platform::IDNO);
  std::vector<std::string> none;
  // The same model gives more than ten lines in the report, but only one box here.
  EXPECT_FALSE(CheckAllNumberingConflicts(model, true, none));
  EXPECT_EQ(Prompts().Shown().size(), 1u);
}

// Each refusal has its own error. 187 is for texts that are no unsigned 32-bit number: 4294967295
// passes, one more does not, nor does -1. 188 is for a number that is in the list already, and 189
// for one that an entry begins.
TEST(NumberingListTest, NumberAgainstAList) {
  struct Case {
    const char* text;
    std::vector<std::string> used;
    // Whether entries that merely begin the number refuse it too. "200" against "20" gives 189
    // with it and is accepted without it.
    bool prefix;
    unsigned error;  // 0: accepted
  };
  // "300" gives 188 with the prefix check on as well. "0300" does not equal "300", since the
  // digits are compared as text and not by value.
  const Case cases[] = {
      {"200", {"20", "300"}, true, 189},
      {"200", {"20", "300"}, false, 0},
      {"300", {"20", "300"}, true, 188},
      {"0300", {"300"}, false, 0},            // compared as dialled
      {"99999999999", {}, false, 187},
      {"4294967295", {}, false, 0},
      {"4294967296", {}, false, 187},
      {"-1", {}, false, 187},
      {"5", {"", "6"}, true, 0},              // an empty entry is no prefix
      {"201", {"2"}, true, 189},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Set to 0 for each case, so that an error of the case before cannot pass for this one's.
    unsigned error = 0;
    EXPECT_EQ(CheckNumberNotInList(c.text, c.used, c.prefix, error), c.error == 0);
    EXPECT_EQ(error, c.error);
  }
}

class IncomingSuffixTest : public AppFixture {};

// The first argument holds the suffixes in use, the second the new one. "1" begins "12", so the
// new suffix contains a used one; in the second call "12" begins "123", the other way round. Each
// direction has its own message.
TEST_F(IncomingSuffixTest, PrefixEitherWayIsRefusedWithItsMessage) {
  Prompts().Expect(platform::IDOK, "Invalid incoming suffix because containing\nprefix already used!");
  EXPECT_FALSE(CheckIncomingSuffix({"9", "1"}, "12"));

  // No text is asked for here; the whole message is compared after the call.
  Prompts().Expect(platform::IDOK);
  EXPECT_FALSE(CheckIncomingSuffix({"123"}, "12"));
  EXPECT_EQ(Prompts().Shown().back().text,
            "Invalid incoming suffix because it should 'cover'\nsuffix '123' already used!");
  EXPECT_EQ(Prompts().Shown().back().style, platform::MB_OK);

  // "13" shares only its first digit with "12", "2" is contained in it but does not begin it, and
  // the empty entry is passed over.
  EXPECT_TRUE(CheckIncomingSuffix({"13", "2", ""}, "12"));
  // Still the two boxes from above: an accepted suffix shows nothing.
  EXPECT_EQ(Prompts().Shown().size(), 2u);
}

class DdiDuplicatesTest : public AppFixture {};

TEST_F(DdiDuplicatesTest, ReportLinesOfIdenticalSuffixes) {
  struct Case {
    const char* name;
    std::vector<std::string> suffixes;
    // Belongs to the suffixes by position: ids[i] is the entry that has suffixes[i].
    std::vector<int> ids;
    std::string expected;  // after the heading line; empty: no report
  };
  // Entries with the same suffix share a line, and the lines follow the order in which the
  // suffixes first appear. An empty suffix counts as a duplicate too and is written as the id
  // alone, without the dash. "551" and "5" do not match "55": only identical texts count, not
  // prefixes.
  const Case cases[] = {
      {"three entries", {"55", "55", "55"}, {1, 4, 7}, "1-55,4-55,7-55"},
      {"empty suffixes", {"", ""}, {1, 4}, "1,4"},
      {"two suffixes twice", {"55", "66", "55", "66", "70"}, {1, 2, 3, 4, 5}, "1-55,3-55\n2-66,4-66"},
      {"nothing twice", {"55", "551", "5"}, {1, 2, 3}, ""},
      {"no entries", {}, {}, ""},
  };
  const std::string heading = "Duplicated entries (Id-Incoming suffix) in DDI table '3-Office':\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = CheckDdiDuplicates(c.suffixes, c.ids, "3-Office", false);
    // With nothing duplicated the whole text is empty, without even the heading.
    EXPECT_EQ(text, c.expected.empty() ? std::string() : heading + c.expected);
  }
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(DdiDuplicatesTest, InteractiveShowsTheListAndReturnsNothing) {
  Prompts().Expect(platform::IDOK);
  // The list goes into the box, so the returned text is empty; a caller must not take that for a
  // table without duplicates. Entry 3 has a suffix of its own and is missing from the list.
  EXPECT_EQ(CheckDdiDuplicates({"55", "1", "55"}, {2, 3, 9}, "3-Office", true), "");
  ASSERT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_EQ(Prompts().Shown()[0].text,
            "Be careful:\nHave been created some entries with incoming suffix identical.\n"
            "The list is the following (Id-Suffix):\n2-55,9-55");
  EXPECT_EQ(Prompts().Shown()[0].style, platform::MB_OK);
  // Nothing duplicated: no box.
  EXPECT_EQ(CheckDdiDuplicates({"55", "1"}, {2, 3}, "3-Office", true), "");
  // The count is still 1, from the first call.
  EXPECT_EQ(Prompts().Shown().size(), 1u);
}

TEST_F(DdiDuplicatesTest, AnOverlongListKeepsWholeEntries) {
  // 256 entries with one long suffix: far more than 1000 bytes of list.
  std::vector<std::string> suffixes(256, "12345678901234567890");
  std::vector<int> ids;
  for (int i = 0; i < 256; ++i) ids.push_back(i);
  const std::string text = CheckDdiDuplicates(suffixes, ids, "3-Office", false);
  // The limit covers the whole text, heading and dots included. The lower bound below makes sure
  // that the space is used and that the text is long enough for the substr calls.
  ASSERT_LE(text.size(), 1000u);
  ASSERT_GT(text.size(), 900u);
  ASSERT_EQ(text.substr(text.size() - 3), "...");
  // Cuts off the heading with its line break and the three dots at the end, 4 characters besides
  // the position of the break.
  const std::string list = text.substr(text.find('\n') + 1, text.size() - text.find('\n') - 4);
  // Every entry kept is whole: "<id>-<suffix>", ids in order.
  std::size_t pos = 0;
  int expectedId = 0;
  while (pos < list.size()) {
    std::size_t end = list.find(',', pos);
    // The last entry has no comma after it. Either way `pos` then moves to the end or beyond it
    // and the loop stops, so a comma left before the dots would do no harm.
    if (end == std::string::npos) end = list.size();
    EXPECT_EQ(list.substr(pos, end - pos), std::to_string(expectedId++) + "-12345678901234567890");
    pos = end + 1;
  }
  // Makes sure that the loop has really compared entries and did not pass on an empty list.
  EXPECT_GT(expectedId, 30);
}

}  // namespace
