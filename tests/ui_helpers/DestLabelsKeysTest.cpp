// Destination-key arithmetic, the key of a destination combo's row and the
// agreement of several extensions' programmable keys.
#include <gtest/gtest.h>

#include <vector>

#include "trunks/TrunkLine.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/ValueFormat.h"

namespace {

TEST(DestKeysTest, PackDestKeyShiftsTheNodeByKindAndGeneration) {
  struct Case {
    unsigned keyClass, node, number;
    bool trunkLine, group;
    unsigned generation;
    DestKey expected;
  };
  const Case cases[] = {
      {0x4000, 3, 5, true, false, 6, 0x4605},   {0x4000, 3, 5, true, false, 5, 0x4185},
      {0x2000, 2, 7, false, true, 6, 0x2207},   {0x2000, 2, 7, false, true, 5, 0x2087},
      {0x8000, 1, 20, false, false, 6, 0x8414}, {0x8000, 1, 20, false, false, 3, 0x8414},
      // The trunk-line flag wins over the group flag.
      {0x4000, 1, 1, true, true, 6, 0x4201},
      // Computed in 16 bits: a node beyond the field is cut, not carried on.
      {0x8000, 63, 0, false, false, 6, 0xFC00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.expected << " gen " << c.generation);
    EXPECT_EQ(PackDestKey(c.keyClass, c.node, c.number, c.trunkLine, c.group, c.generation), c.expected);
  }
}

TEST(DestKeysTest, ClassAndIndexParts) {
  struct Case {
    DestKey key;
    unsigned keyClass, index;
  };
  const Case cases[] = {{0x8123, 0x8000, 0x0123}, {0xFFFF, 0x8000, 0x7FFF}, {0x4123, 0x4000, 0x0123},
                        {0x7FFF, 0x4000, 0x3FFF}, {0x0305, 0x0300, 5},      {0x2207, 0x2200, 7},
                        {0x0D0B, 0x0D00, 0x0B},   {0x0000, 0x0000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.key);
    EXPECT_EQ(KeyClassPart(c.key), c.keyClass);
    EXPECT_EQ(KeyIndexPart(c.key), c.index);
  }
}

TEST(DestKeysTest, KeyOfASelectionTypeWithoutARow) {
  struct Case {
    int type;
    DestKey expected;
  };
  const Case cases[] = {{1, 0x7FFF}, {2, 0x0300}, {3, 0x4000}, {0, 0}, {4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    EXPECT_EQ(KeyWithoutRow(c.type), c.expected);
  }
  // The trunk line 0-0 of either key layout.
  EXPECT_EQ(PackTrunkLineKey(0, 0, 5), KeyWithoutRow(3));
  EXPECT_EQ(PackTrunkLineKey(0, 0, 6), KeyWithoutRow(3));
}

CKeyInfo UnsetKeysOf(std::uint16_t owner) {
  CKeyInfo info;
  info.extensionKey = owner;
  info.target.fill(-1);
  info.type.fill(0);
  return info;
}

TEST(DestKeysTest, CommonKeyFlagsCompareSetKeysAndAskTheOthers) {
  CKeyInfo a = UnsetKeysOf(0x8000), b = UnsetKeysOf(0x8001), c = UnsetKeysOf(0x8002);
  // Key 4: only the second extension has it; key 5: two different targets;
  // key 6: same target, different types; key 7: the same everywhere it is
  // set, but the third refuses it; key 8: cleared (0x7FFF) counts as not set.
  b.target[4] = 0x8005, b.type[4] = KEY_TYPE_OBJECT;
  a.target[5] = 0x8005, a.type[5] = KEY_TYPE_OBJECT;
  c.target[5] = 0x8006, c.type[5] = KEY_TYPE_OBJECT;
  a.target[6] = 3, a.type[6] = KEY_TYPE_PRIVATE_DIR;
  b.target[6] = 3, b.type[6] = KEY_TYPE_SHORT_NUMBER;
  a.target[7] = 0x8002, a.type[7] = KEY_TYPE_OBJECT;
  b.target[7] = 0x8002, b.type[7] = KEY_TYPE_OBJECT;
  c.target[8] = 0x7FFF, c.type[8] = static_cast<int>(0xFFFF0000u);
  a.target[8] = 0x8009, a.type[8] = KEY_TYPE_OBJECT;

  std::vector<std::pair<std::uint16_t, std::uint16_t>> asked;
  const KeyRefusalTest refuses = [&](std::uint16_t target, std::uint16_t ext) {
    asked.emplace_back(target, ext);
    return target == ext;  // an extension cannot be programmed over itself
  };
  std::vector<int> flags;
  BuildCommonKeyFlags(10, flags, {&a, &b, &c}, refuses);
  const std::vector<int> expected = {1, 1, 1, 1, 1, 0, 0, 0, 1, 1};
  EXPECT_EQ(flags, expected);
  // Key 4 was offered to the first and third, key 7 to the third (which
  // refused), key 8 to the second and third.
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> expectedAsked = {
      {0x8005, 0x8000}, {0x8005, 0x8002}, {0x8002, 0x8002}, {0x8009, 0x8001}, {0x8009, 0x8002}};
  EXPECT_EQ(asked, expectedAsked);
  EXPECT_EQ(a.target[4], -1);  // the tables are not changed
}

TEST(DestKeysTest, CommonKeyFlagsAppendAndStayWithinTheKeys) {
  CKeyInfo a = UnsetKeysOf(0x8000);
  std::vector<int> flags = {7};
  BuildCommonKeyFlags(3, flags, {&a}, nullptr);
  EXPECT_EQ(flags, (std::vector<int>{7, 1, 1, 1}));
  flags.clear();
  BuildCommonKeyFlags(5000, flags, {&a}, nullptr);
  EXPECT_EQ(flags.size(), 1000u);
  flags.clear();
  BuildCommonKeyFlags(-1, flags, {&a}, nullptr);
  EXPECT_TRUE(flags.empty());
}

}  // namespace
