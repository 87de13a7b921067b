// The routes list's "Trunk lines' list": the labels of the route's lines as
// the trunk-number list shows them, port kind included, and its sort by that
// text.
#include <gtest/gtest.h>

#include "TrunkTableFixture.h"
#include "kit/NexaloApp.h"
#include "shell/AppViews.h"
#include "support/ConfigFixture.h"

namespace trunktest {
namespace {

using Texts = std::vector<std::string>;

class RouteLinesColumnTest : public TrunkTableFixture {
 protected:
  void SetUp() override {
    TrunkTableFixture::SetUp();
    // Route 1: lines 0-2 and 0-1 (port 2/01, primary rate); route 2: line
    // 1-3 (port 3/00, basic rate) and a line that does not exist; route 3:
    // line 0-4 (port 0/00, the Ethernet port).
    testsupport::ConfigBuilder b;
    b.Text(0x2301, 0x0301, "4002\x7f" "4001").Number(0x2302, 0x0301, 1);
    b.Text(0x2301, 0x0302, "4010\x7f" "4203").Number(0x2302, 0x0302, 1);
    b.Text(0x2301, 0x0303, "4004").Number(0x2302, 0x0303, 1);
    testsupport::LoadItems(b.Items());
    tree->RebuildAll(false);
    theApp().SelectedTableKind = TK_ROUTES;
    ShowTableFamily(TK_ROUTES);
    platform::DrainPostedMessages();
  }
};

TEST_F(RouteLinesColumnTest, ListsTheLinesWithTheirPortKindAndSortsByThatText) {
  ASSERT_EQ(Column(1), (Texts{"1", "2", "3"}));
  EXPECT_EQ(Column(4), (Texts{"0-2 (2/01 T2), 0-1 (2/01 T2)", "1-3 (3/00 T0)", "0-4 (0/00 ETH)"}));
  // The same labels as the trunk-number list gives a number's lines.
  ShowView(kViewTknLines);
  const std::string numberLines = Column(3)[0];
  EXPECT_EQ(numberLines, "0-1 (2/01 T2), 0-2 (2/01 T2)");

  theApp().SelectedTableKind = TK_ROUTES;
  ShowTableFamily(TK_ROUTES);
  platform::DrainPostedMessages();
  ASSERT_EQ(theApp().TableFamily, TK_ROUTES);
  tree->SortShownTable(4);
  EXPECT_EQ(Column(1), (Texts{"1", "3", "2"}));
  tree->SortShownTable(4);
  EXPECT_EQ(Column(1), (Texts{"2", "3", "1"}));
}

}  // namespace
}  // namespace trunktest
