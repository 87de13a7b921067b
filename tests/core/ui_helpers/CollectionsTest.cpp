// The shared collections: stable sorts, key arrays, parallel string columns
// and the order of rows in sorted lists.
#include <gtest/gtest.h>

#include "ui_helpers/Collections.h"

namespace {

TEST(CollectionsTest, SortsKeepTheOrderOfEqualValues) {
  std::vector<std::int32_t> values{70000, 3, 65535, 3, -1};
  SortIntArray(values, true);
  EXPECT_EQ(values, (std::vector<std::int32_t>{-1, 3, 3, 65535, 70000}));
  SortIntArray(values, false);
  EXPECT_EQ(values, (std::vector<std::int32_t>{70000, 65535, 3, 3, -1}));

  std::vector<std::int32_t> numbers{205, 201, 205, 200};
  std::vector<std::uint16_t> keys{0x8001, 0x8002, 0x8003, 0x8004};
  SortKeysByNumbers(numbers, keys);
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{200, 201, 205, 205}));
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x8004, 0x8002, 0x8001, 0x8003}));
}

TEST(CollectionsTest, KeyArraysAndStringLists) {
  std::vector<std::uint16_t> keys;
  for (std::uint16_t key : {0x2001, 0x2002, 0x2001}) AddUniqueKey(keys, key);
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x2001, 0x2002}));
  EXPECT_EQ(FindWordIndex(keys, 0x2002), 1);
  EXPECT_EQ(FindWordIndex(keys, 0x2003), -1);
  EXPECT_EQ(FindIntIndex({5, 7, 7}, 7), 1);
  EXPECT_EQ(FindStringInList({"a", "B", "b"}, "b"), 2u);
  EXPECT_EQ(FindStringInList({"a"}, "A"), std::nullopt);
}

TEST(CollectionsTest, ParallelColumnsSortTogetherByOneColumn) {
  std::vector<std::vector<std::string>> columns{{"1", "2", "3", "4"}, {"beta", "Alpha", "alpha", "Gamma"}};
  std::vector<std::uint32_t> keys{10, 20, 30, 40};
  SortStringListEntry(columns, 1, keys);
  EXPECT_EQ(columns[0], (std::vector<std::string>{"2", "3", "1", "4"}));
  EXPECT_EQ(columns[1], (std::vector<std::string>{"Alpha", "alpha", "beta", "Gamma"}));
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{20, 30, 10, 40}));
  SortStringListEntry(columns, 5, keys);  // no such column: nothing moves
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{20, 30, 10, 40}));
}

TEST(CollectionsTest, SortedRowsFollowTheirOrder) {
  struct Case {
    std::vector<std::string> rows;
    std::string text;
    RowOrder order;
    std::size_t index;
  } cases[] = {
      // Numeric from an offset: "Group 10" goes after "Group 9".
      {{"Group 2", "Group 9", "Group 11"}, "Group 10", {true, false, 6, 6}, 2},
      // The same rows as text would put 10 before 2.
      {{"Group 2", "Group 9"}, "Group 10", {}, 0},
      // Text order folds case; equal texts go after the rows equal to them.
      {{"alpha", "Beta"}, "BETA", {}, 2},
      // Trunk lines by number | node << 9: node 1 sorts after every line of node 0.
      {{"0-5", "1-1"}, "0-300", {false, true, 0, 6}, 1},
      // Before generation 6 the node takes 7 bits: 0-300 is beyond node 1's lines.
      {{"0-5", "1-1"}, "0-300", {false, true, 0, 5}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SortedInsertIndex(c.rows, c.text, c.order), c.index);
  }
}

}  // namespace
