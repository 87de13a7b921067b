// The data memory's index by id: the keys at an id are those a walk over
// every key finds there, in the same order, after any mix of stores,
// replacements, removals and clears.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "store/DataMem.h"

namespace datamemindextest {
namespace {

std::vector<sConfigKey> WalkedKeysOf(const DataMemory& mem, std::uint16_t id) {
  std::vector<sConfigKey> keys;
  for (sConfigKey key : mem.Keys())
    if (IdOfKey(key) == id) keys.push_back(key);
  return keys;
}

TEST(DataMemIndexTest, KeysOfAnIdAreThoseAWalkFinds) {
  DataMemory mem;
  std::mt19937 random(76);
  constexpr std::uint16_t kIds[] = {0x8000, 0x8001, 0x0500};
  for (int step = 0; step < 4000; ++step) {
    const std::uint16_t id = kIds[random() % 3];
    const auto token = static_cast<std::uint16_t>(0x0800 | (random() % 64));
    switch (random() % 10) {
      case 0:
        if (step % 1000 == 999) mem.Clear();
        break;
      case 1: case 2: case 3:
        mem.Remove(MakeConfigKey(token, id));
        break;
      default:  // stored, or replaced when the key is held
        mem.Store(token, id, "1", 2);
    }
    for (std::uint16_t at : kIds) ASSERT_EQ(mem.KeysOfId(at), WalkedKeysOf(mem, at)) << "step " << step;
  }
  mem.Clear();
  for (std::uint16_t at : kIds) EXPECT_TRUE(mem.KeysOfId(at).empty());
}

// Each store has a serial of its own, also when it replaces the same value:
// a setter that waited tells so whether the key was stored again meanwhile.
TEST(DataMemIndexTest, EveryStoreHasItsOwnSerial) {
  DataMemory mem;
  const std::uint64_t first = mem.Store(0x0103, 0x8000, "A", 2).Serial();
  const std::uint64_t again = mem.Store(0x0103, 0x8000, "A", 2).Serial();
  EXPECT_NE(first, again);
  EXPECT_EQ(mem.Lookup(0x0103, 0x8000)->Serial(), again);
}

}  // namespace
}  // namespace datamemindextest
