// A walk over the least-cost-routing menus with no, one and several carriers
// selected, and over the System node's leaves: every enabled command and
// every leaf opens what it names, and every command whose rule allows it is
// enabled.
#include <gtest/gtest.h>

#include "LcrDialogFixture.h"

namespace lcrtest {
namespace {

class LcrMenuWalkTest : public LcrDialogFixture {};

TEST_F(LcrMenuWalkTest, CarrierCommandsOpenWhatTheirRulesAllow) {
  const auto allowed = [](unsigned command, std::size_t selected) {
    switch (command) {
      case kCmdLcrAddCarrier:
      case kCmdLcrDialCodes:
      case kCmdLcrShow: return true;
      case ID_ERASE: return selected > 0;
      default: return selected == 1;  // Modify, Scales of charges, Gratis calls
    }
  };
  EXPECT_EQ(Walk(TK_LEAST_COST_ROUTING, {{}, {kBeta}, {kAlpha, kGamma}}, allowed), std::vector<std::string>{});
}

TEST_F(LcrMenuWalkTest, EverySystemLeafOpensSomething) {
  int opened = 0;
  CountOpenedWindows(opened);
  const auto leaves = Leaves(TK_SYSTEM);
  for (int leaf = 0; leaf < static_cast<int>(leaves.size()); ++leaf) {
    const int before = opened;
    tree->OpenItem(TK_SYSTEM, leaf);
    platform::DrainPostedMessages();
    EXPECT_GT(opened, before) << leaves[static_cast<std::size_t>(leaf)];
  }
  platform::Dialog::ClearModalHooks();
}

}  // namespace
}  // namespace lcrtest
