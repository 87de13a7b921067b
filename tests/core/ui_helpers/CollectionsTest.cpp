// The shared collections: stable sorts, key arrays and parallel string
// columns.
#include <gtest/gtest.h>

#include "ui_helpers/Collections.h"

namespace {

// Checks that the sorting helpers move keys and columns together and keep equal values in their
// first order, and that adding a key already present changes nothing. Equal values are given
// different keys, so a swap between them would show.
TEST(CollectionsTest, SortsKeepTheOrderOfEqualValues) {
  // Values beyond 16 bits and below zero sort as numbers; keys move with them.
  std::vector<std::int32_t> values{70000, 3, 65535, 3, -1};
  std::vector<std::uint16_t> valueKeys{1, 2, 3, 4, 5};
  // Cut to 16 bits, 70000 would become 4464 and sort before 65535. The two 3s keep their keys in
  // the order 2, 4.
  SortKeysByNumbers(values, valueKeys);
  EXPECT_EQ(values, (std::vector<std::int32_t>{-1, 3, 3, 65535, 70000}));
  EXPECT_EQ(valueKeys, (std::vector<std::uint16_t>{5, 2, 4, 3, 1}));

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
  AddUniqueKey(keys, 0x2003);
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x2001, 0x2002, 0x2003}));
}

TEST(CollectionsTest, ParallelColumnsSortTogetherByOneColumn) {
  std::vector<std::vector<std::string>> columns{{"1", "2", "3", "4"}, {"beta", "Alpha", "alpha", "Gamma"}};
  std::vector<std::uint32_t> keys{10, 20, 30, 40};
  // Case is ignored: a plain byte order would put "Gamma" before "alpha". "Alpha" and "alpha"
  // count as equal, so keys 20 and 30 stay in that order.
  SortStringListEntry(columns, 1, keys);
  EXPECT_EQ(columns[0], (std::vector<std::string>{"2", "3", "1", "4"}));
  EXPECT_EQ(columns[1], (std::vector<std::string>{"Alpha", "alpha", "beta", "Gamma"}));
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{20, 30, 10, 40}));
  SortStringListEntry(columns, 5, keys);  // no such column: nothing moves
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{20, 30, 10, 40}));
}

}  // namespace
