// A walk over the root and leaf menus of the trunk lines and the routes, with
// no, one and several records selected: every enabled command opens what it
// names (a dialog, the options sheet, the list), and every command whose rule
// allows it is enabled.
#include <gtest/gtest.h>

#include "TrunkDialogFixture.h"

namespace trunkstest {
namespace {

class TrunkMenuWalkTest : public TrunkDialogFixture {};

TEST_F(TrunkMenuWalkTest, TrunkLineCommandsOpenWhatTheirRulesAllow) {
  const auto allowed = [](unsigned command, std::size_t selected) {
    switch (command) {
      case kCmdTrunkLineAdd:
      case kCmdTrunkLineShow: return true;
      case kCmdTrunkLineModify: return selected == 1;
      default: return selected > 0;  // Erase, Options
    }
  };
  EXPECT_EQ(Walk(TK_TRUNK_LINES, {{}, {kLine01}, {kLine00, kIpLine, kRemoteLine}}, allowed),
            std::vector<std::string>{});
}

TEST_F(TrunkMenuWalkTest, RouteCommandsOpenWhatTheirRulesAllow) {
  const auto allowed = [](unsigned command, std::size_t selected) {
    switch (command) {
      case kCmdRouteAdd:
      case kCmdRouteShow: return true;
      case kCmdRouteTrunkLines: return selected == 1;
      default: return selected > 0;  // Erase, Modify
    }
  };
  EXPECT_EQ(Walk(TK_ROUTES, {{}, {kRoute3}, {kRoute0, kRoute1}}, allowed), std::vector<std::string>{});
}

}  // namespace
}  // namespace trunkstest
