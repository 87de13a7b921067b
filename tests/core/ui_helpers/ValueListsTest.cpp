/*
 * Checks the text helpers that join, split, format, replace and compare values, mostly through
 * tables of input and expected output. Joined lists use FIELD_SEP between items until SplitOnDel
 * turns the separators into the NULs of the stored form. The tests share no changing state and can
 * run in any order. Where a helper writes to a fixed buffer, the result is cut to fit with its
 * NUL.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ValueLists.h"

namespace {

using Strings = std::vector<std::string>;
const std::string kSep(1, FIELD_SEP);

TEST(ValueLists, JoinsPutOneSeparatorBetweenItems) {
  EXPECT_EQ(JoinWithDel({}), "");
  EXPECT_EQ(JoinWithDel({"abc"}), "abc");
  // An empty item keeps its place, so two separators stand side by side and later fields don't
  // shift.
  EXPECT_EQ(JoinWithDel({"a", "", "c"}), "a" + kSep + kSep + "c");

  EXPECT_EQ(JoinWordArray({}), "");
  EXPECT_EQ(JoinWordArray({0x8001, 0x2003, 0, 0xFFFF}),
            "8001" + kSep + "2003" + kSep + "0" + kSep + "ffff");

  EXPECT_EQ(JoinList({"201", "202", "300"}, false), "201,202,300");
  EXPECT_EQ(JoinList({"201", "202", "300"}, true), "201, 202, 300");
  EXPECT_EQ(JoinList({}, true), "");

  // A joined value becomes the stored NUL-separated fields.
  std::string value = JoinWithDel({"Anna", "201"});
  // Separators are replaced in place, so the length stays 4 + 1 + 3 = 8.
  SplitOnDel(value);
  EXPECT_EQ(value, std::string("Anna\0" "201", 8));
}

TEST(ValueLists, SplitTextCountsEveryPartUpToAHundred) {
  struct Case {
    const char* text;
    char separator;
    Strings parts;
  };
  // A separator ends a part instead of opening a new one: "a,b," has two parts and "," a single
  // empty one. Empty text still yields one empty part, so the result is not an empty list.
  const Case cases[] = {
      {"", ',', {""}},
      {"a,b,", ',', {"a", "b"}},
      {"a,b", ',', {"a", "b"}},
      {"12,13,,9", ',', {"12", "13", "", "9"}},
      {",", ',', {""}},
      {",,", ',', {"", ""}},
      {"abc", ',', {"abc"}},
      {"1;2;3", ';', {"1", "2", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitText(c.text, c.separator), c.parts);
  }

  std::string many;
  for (int i = 0; i < 150; ++i) many += std::to_string(i) + ",";
  const Strings parts = SplitText(many, ',');
  // Parts beyond the limit are dropped, not merged into the last one: of 150 numbers, 0 to 99
  // remain.
  ASSERT_EQ(parts.size(), kMaxSplitParts);
  EXPECT_EQ(parts.front(), "0");
  EXPECT_EQ(parts.back(), "99");

  // Split and join give the list back.
  EXPECT_EQ(JoinList(SplitText("201,,202", ','), false), "201,,202");
}

TEST(ValueLists, NumbersInAnyRadix) {
  struct Case {
    int value;
    int radix;
    const char* text;  // nullptr: nothing appended
  };
  // Only radix 10 shows a minus sign; in radix 16, -1 appears as its 32-bit pattern. Radixes 1 and
  // 37 lie just outside the usable 2 to 36 and leave the list as it was.
  const Case cases[] = {
      {255, 16, "ff"},  {255, 2, "11111111"}, {35, 36, "z"},  {0, 10, "0"},
      {-5, 10, "-5"},   {-1, 16, "ffffffff"}, {1234, 10, "1234"},
      {5, 1, nullptr},  {5, 37, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " radix " << c.radix);
    Strings list{"first"};
    AddNumberToList(list, c.value, c.radix);
    if (c.text == nullptr) {
      EXPECT_EQ(list, Strings{"first"});
    } else {
      EXPECT_EQ(list, (Strings{"first", c.text}));
    }
  }
}

TEST(ValueLists, DashTextOnlyWhenThereIsAName) {
  std::string label = "201";
  AppendDashText(label, "");
  EXPECT_EQ(label, "201");
  AppendDashText(label, "Anna");
  EXPECT_EQ(label, "201-Anna");

  char buffer[8] = "201";
  AppendDashText(buffer, sizeof buffer, "Giovanni");
  // Seven characters and the NUL fill all 8 bytes.
  EXPECT_STREQ(buffer, "201-Gio");  // cut to the capacity
}

TEST(ValueLists, ReplaceAllTextScansOnceLeftToRight) {
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    const char* result;
  };
  const Case cases[] = {
      {"fw/v1.2/x.bin", ".", "/", "fw/v1/2/x/bin"},
      {"a/b/c", "/", ".", "a.b.c"},
      {"no match", "#", "x", "no match"},
      {"aaa", "a", "aa", "aaaaaa"},  // inserted text is not scanned again
      {"aaaa", "aa", "b", "bb"},
      {"abc", "abc", "", ""},
      {"abc", "", "x", "abc"},  // nothing to find: unchanged
      {"", ".", "/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReplaceAllText(c.text, c.find, c.replacement), c.result);
  }
  char buffer[6];
  ReplaceAllText("a.b.c.d", buffer, sizeof buffer, ".", "/");
  // The full result "a/b/c/d" needs 8 bytes; 6 hold five characters and the NUL.
  EXPECT_STREQ(buffer, "a/b/c");
}

TEST(ValueLists, PhoneModelsMatchTheirBetaVersions) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // The comparison is one-sided: " Beta" is recognised only in the second argument, so swapping
  // "T46" and "T46 Beta" gives false. "T4" fails because all three characters before " Beta" must
  // match. A null on either side matches nothing, while two empty names are equal.
  const Case cases[] = {
      {"T46", "T46", true},
      {"T46", "T46 Beta", true},
      {"T46 V2", "T46 Beta", true},  // only the characters before " Beta" count
      {"T48", "T46 Beta", false},
      {"T4", "T46 Beta", false},
      {"T46", "T48", false},
      {"T46 Beta", "T46", false},
      {"", "", true},
      {nullptr, "T46", false},
      {"T46", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.a ? c.a : "(none)") << " / " << (c.b ? c.b : "(none)"));
    EXPECT_EQ(IsSamePhoneModel(c.a, c.b), c.same);
  }
}

}  // namespace
