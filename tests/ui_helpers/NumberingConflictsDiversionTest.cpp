// Whether a chain of diversions in the data memory comes back to a
// destination, in each mode, and that loops end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "store/DataMem.h"
#include "support/AppFixture.h"
#include "support/ItemFeed.h"
#include "ui_helpers/NumberingConflicts.h"

namespace {

// Keys of the extensions in the walks; the leading digit separates extensions (0x8...) from groups
// (0x2...).
constexpr std::uint16_t A = 0x8001;
constexpr std::uint16_t B = 0x8002;
constexpr std::uint16_t C = 0x2003;  // a group
constexpr std::uint16_t T = 0x8009;

constexpr std::uint16_t kInternalAlways = 0x408;
constexpr std::uint16_t kInternalBusy = 0x40A;
constexpr std::uint16_t kFollowMe = 0x407;
constexpr std::uint16_t kGroupAlways = 0x24B1;
constexpr std::uint16_t kGroupBusy = 0x24B2;
constexpr std::uint16_t kExternalAlways = 0x401;
constexpr std::uint16_t kExternalBusy = 0x403;

// One stored item: under `token`, the owner's record holds the key it diverts to.
struct Diversion {
  std::uint16_t owner;
  std::uint16_t token;
  std::uint16_t target;
};

class DiversionWalkTest : public testsupport::AppFixture {
 protected:
  void Store(const std::vector<Diversion>& diversions) {
    // Starts from an empty configuration, otherwise diversions of the previous case would still
    // lead somewhere.
    testsupport::EmptyConfiguration();
    for (const Diversion& d : diversions) {
      char value[8];
      const int n = std::snprintf(value, sizeof value, "%x", d.target);
      // The value is the key in hex with its terminating zero counted in, hence n + 1: 0x8009 is
      // stored as "8009" plus the zero, five bytes. Four digits are the most a 16-bit key needs,
      // so the buffer of 8 is enough.
      testsupport::LoadItemValue(d.token, d.owner, std::string(value, static_cast<std::size_t>(n) + 1));
    }
  }
};

// The walk follows every kind of diversion, but the hop that arrives at T decides: internal ones
// count in mode 0, external ones in mode 1, and mode 2 takes follow-me and group diversions as
// well. So A to C to B to T counts in mode 1 because its last hop is external.
TEST_F(DiversionWalkTest, ModesCountTheirOwnKindOfHit) {
  struct Case {
    const char* name;
    std::vector<Diversion> diversions;
    bool mode0, mode1, mode2;
  };
  const Case cases[] = {
      {"busy internal to B, B all internal to T", {{A, kInternalBusy, B}, {B, kInternalAlways, T}}, true, false, true},
      {"B reaches T only by follow-me", {{A, kInternalBusy, B}, {B, kFollowMe, T}}, false, false, true},
      {"external diversion to T", {{A, kExternalAlways, T}}, false, true, true},
      {"through a group on busy", {{A, kFollowMe, C}, {C, kGroupBusy, B}, {B, kExternalBusy, T}}, false, true, true},
      {"group always to T", {{A, kInternalAlways, C}, {C, kGroupAlways, T}}, false, false, true},
      {"no diversions", {}, false, false, false},
      {"a loop that misses T",
       {{A, kInternalAlways, B}, {B, kInternalBusy, A}, {B, kFollowMe, C}, {C, kGroupAlways, B}},
       false, false, false},
      {"a loop with a way out", {{A, kInternalAlways, B}, {B, kInternalAlways, A}, {B, kExternalAlways, T}},
       false, true, true},
      {"a loop through T's own diversions", {{A, kFollowMe, T}, {T, kFollowMe, A}}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(c.diversions);
    EXPECT_EQ(IsReachedByDiversion(T, A, 0), c.mode0);
    EXPECT_EQ(IsReachedByDiversion(T, A, 1), c.mode1);
    EXPECT_EQ(IsReachedByDiversion(T, A, 2), c.mode2);
  }
}

// Mode 2 accepts the start itself without a single hop; mode 0 needs an internal diversion that
// leads back to it.
TEST_F(DiversionWalkTest, StartingAtTheTargetCountsOnlyInMode2) {
  Store({});
  EXPECT_TRUE(IsReachedByDiversion(T, T, 2));
  EXPECT_FALSE(IsReachedByDiversion(T, T, 0));
  // A loop back to the diverting extension itself.
  Store({{A, kInternalAlways, B}, {B, kInternalBusy, A}});
  EXPECT_TRUE(IsReachedByDiversion(A, A, 0));
}

TEST_F(DiversionWalkTest, ALongRingOfDiversionsEnds) {
  // Every extension key diverts to the next one, the last back to the first.
  std::vector<Diversion> ring;
  for (std::uint16_t i = 0; i < 1024; ++i)
    ring.push_back({static_cast<std::uint16_t>(0x8000 | i), kInternalAlways,
                    static_cast<std::uint16_t>(0x8000 | ((i + 1) % 1024))});
  Store(ring);
  // 0x4001 is in no diversion, so the walk goes round the whole ring and must stop by itself.
  EXPECT_FALSE(IsReachedByDiversion(0x4001, 0x8000, 2));
  // 0x83FF is 1023 hops away from 0x8000; a walk cut off at a smaller depth would miss it.
  EXPECT_TRUE(IsReachedByDiversion(0x83FF, 0x8000, 0));
}

}  // namespace
