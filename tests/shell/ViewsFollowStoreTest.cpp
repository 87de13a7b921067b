// What the PBX announces while the program is idle reaches the tree and the
// list shown: a renamed record's leaf and row, a new record's leaf in its
// place; the selection stays. Announced while a dialog is open, it shows
// once the dialog has closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "kit/TableModule.h"
#include "platform/Messages.h"
#include "platform/ui/Dialog.h"
#include "shell/AppViews.h"
#include "store/DataMem.h"
#include "store/PbxFrames.h"
#include "store/PbxLinkWindow.h"
#include "support/ConfigFixture.h"
#include "support/ModuleFixture.h"

namespace viewsfollow {
namespace {

using Texts = std::vector<std::string>;
using testsupport::sample::kManager;
using testsupport::sample::kSales;

constexpr std::uint16_t kNewcomer = 0x8010;

class ViewsFollowStoreTest : public testsupport::ModuleFixture {
 protected:
  // The list shows the extensions.
  void SetUp() override {
    ModuleFixture::SetUp();
    theApp().SelectedTableKind = TK_EXTENSIONS;
    theApp().EquipmentShown = 0;
    ShowTableFamily(TK_EXTENSIONS);
    platform::DrainPostedMessages();
  }
  // The items arrive from the PBX as its announcements do, on the link.
  static void Announce(const std::vector<testsupport::ConfigItem>& items) {
    for (const auto& item : items) {
      const auto frame = store::BuildReplyFrame(item.id, item.token, item.value.data(),
                                                static_cast<std::uint16_t>(item.value.size()));
      store::PbxLinkWindow().Feed(frame.data(), frame.size());
    }
  }
  static std::vector<testsupport::ConfigItem> RenameAndNewcomer() {
    testsupport::ConfigBuilder b;
    b.Text(0x0103, kSales, "Desk");
    b.Extension(kNewcomer, 0x0103, "205", "Newcomer");
    return b.Items();
  }
  static bool Contains(const Texts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  static Texts ListColumn(int column) {
    Texts texts;
    for (int row = 0; row < TheTab()->RowCount(); ++row) texts.push_back(TheTab()->CellText(row, column));
    return texts;
  }
};

TEST_F(ViewsFollowStoreTest, AnnouncementsWhileIdleReachTheLeavesAndTheRowsKeepingTheSelection) {
  ASSERT_TRUE(ListShowsKind(TK_EXTENSIONS));
  const int rows = TheTab()->RowCount();
  Click(Leaf(TK_EXTENSIONS, LeafOfKey(TK_EXTENSIONS, kManager)));
  ASSERT_EQ(tree->Module(TK_EXTENSIONS)->SelectedKeys(), std::vector<std::uint16_t>{kManager});

  Announce(RenameAndNewcomer());
  platform::DrainPostedMessages();

  const Texts leaves = LeafTexts(TK_EXTENSIONS);
  EXPECT_TRUE(Contains(leaves, "201-Desk")) << ::testing::PrintToString(leaves);
  EXPECT_TRUE(Contains(leaves, "205-Newcomer")) << ::testing::PrintToString(leaves);
  EXPECT_EQ(TheTab()->RowCount(), rows + 1);
  bool shown = false;
  for (int column = 0; column < TheTab()->ColumnCount(); ++column) shown = shown || Contains(ListColumn(column), "Desk");
  EXPECT_TRUE(shown);
  EXPECT_EQ(tree->Module(TK_EXTENSIONS)->SelectedKeys(), std::vector<std::uint16_t>{kManager});
}

TEST_F(ViewsFollowStoreTest, AnnouncementsDuringADialogShowOnceItHasClosed) {
  Texts inside;
  platform::Dialog dialog;
  platform::Dialog::SetModalHook<platform::Dialog>([&](platform::Dialog&) {
    Announce(RenameAndNewcomer());
    platform::DrainPostedMessages();
    inside = LeafTexts(TK_EXTENSIONS);
    return platform::IDOK;
  });
  dialog.DoModal();
  EXPECT_FALSE(Contains(inside, "205-Newcomer"));
  EXPECT_TRUE(Contains(inside, "201-Caff\xc3\xa8 bar")) << ::testing::PrintToString(inside);
  const CDataMemRec* name = DataMem().Lookup(0x0103, kSales);  // stored all the same
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(name->ValueView()), std::string("Desk") + '\0');

  platform::DrainPostedMessages();
  EXPECT_TRUE(Contains(LeafTexts(TK_EXTENSIONS), "205-Newcomer"));
  EXPECT_TRUE(Contains(LeafTexts(TK_EXTENSIONS), "201-Desk"));
}

}  // namespace
}  // namespace viewsfollow
