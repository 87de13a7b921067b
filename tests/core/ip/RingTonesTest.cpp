// The ring-tone lists of the phone models: one entry per label, with the
// value stored for it, and the entry a stored value selects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ip/IpPhoneModels.h"

namespace {

TEST(RingTonesTest, EachModelListGivesOneEntryPerLabel) {
  struct Case {
    int model;
    std::size_t count;
    RingToneEntry last;
  };
  const Case cases[] = {
      {7, 2, {"Esterna", "Esterna"}},             // Grandstream
      {65, 6, {"Bellcore-r5", "Bellcore-r5"}},    // Panasonic: its labels end with a comma
      {45, 11, {"Ringer10", "Ringer10"}},         // Snom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const std::vector<RingToneEntry> entries = ParseRingTones(FindIpPhoneModel(c.model)->ringTones);
    ASSERT_EQ(entries.size(), c.count);
    EXPECT_EQ(entries.front(), (RingToneEntry{"Nessuna", ""}));
    EXPECT_EQ(entries.back(), c.last);
    for (const RingToneEntry& e : entries) EXPECT_FALSE(e.label.empty());
  }
  EXPECT_TRUE(ParseRingTones(FindIpPhoneModel(20)->ringTones).empty());  // Yealink has none
  // Labels without values keep the empty value; values without labels are no entries.
  EXPECT_EQ(ParseRingTones("A,B;x"), (std::vector<RingToneEntry>{{"A", "x"}, {"B", ""}}));
  EXPECT_EQ(ParseRingTones("A;x,y"), (std::vector<RingToneEntry>{{"A", "x"}}));
}

TEST(RingTonesTest, AValueSelectsTheLastEntryWithItOrNone) {
  const std::vector<RingToneEntry> snom = ParseRingTones(FindIpPhoneModel(45)->ringTones);
  EXPECT_EQ(FindRingTone(snom, ""), 0);
  EXPECT_EQ(FindRingTone(snom, "Ringer3"), 3);
  EXPECT_EQ(FindRingTone(snom, "ringer3"), -1);  // values compare exactly
  EXPECT_EQ(FindRingTone(snom, "Bellcore-r1"), -1);
  const std::vector<RingToneEntry> twice = {{"One", "v"}, {"Two", "w"}, {"Three", "v"}};
  EXPECT_EQ(FindRingTone(twice, "v"), 2);
  EXPECT_EQ(FindRingTone({}, ""), -1);
}

}  // namespace
