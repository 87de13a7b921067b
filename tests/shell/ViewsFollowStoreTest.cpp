// What the PBX announces while the program is idle reaches the tree and the
// list shown: a renamed record's leaf and row, a new record's leaf in its
// place; the selection stays. Announced while a dialog is open, it shows
// once the dialog has closed.
#include <gtest/gtest.h>

#include <QScrollBar>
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
#include "support/ConfigGenerator.h"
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

// A directory shown in the list, one entry (id 50) missing from it.
class DirectoryFollowsStoreTest : public ViewsFollowStoreTest {
 protected:
  static constexpr std::uint16_t kMissing = 50;
  static constexpr std::uint16_t kRenamed = 120;
  static constexpr std::uint16_t kSelected = 10;
  static constexpr std::uint16_t kLater = 150;  // a record after the new one, left alone

  std::vector<testsupport::ConfigItem> Items() const override {
    std::vector<testsupport::ConfigItem> items = testsupport::SampleConfiguration();
    testsupport::GeneratePublicDirectory(300, [&](const testsupport::GeneratedItem& item) {
      if (!(item.token == 0x2D20 && item.id == kMissing)) items.push_back({item.token, item.id, item.value});
    });
    return items;
  }
  void SetUp() override {
    ViewsFollowStoreTest::SetUp();
    theApp().SelectedTableKind = TK_PUBLIC_DIRECTORY;
    ShowTableFamily(TK_PUBLIC_DIRECTORY);
    platform::DrainPostedMessages();
  }
  static std::vector<std::uint8_t> Entry(std::uint16_t id, const std::string& name) {
    const std::string value = std::string("7fff") + '\0' + "0" + '\0' + "0612345" + '\0' + name + '\0';
    return store::BuildReplyFrame(id, 0x2D20, value.data(), static_cast<std::uint16_t>(value.size()));
  }
};

TEST_F(DirectoryFollowsStoreTest, OnlyTheAnnouncedEntriesLeavesAndRowsChange) {
  ASSERT_TRUE(ListShowsKind(TK_PUBLIC_DIRECTORY));
  ASSERT_EQ(LeafOfKey(TK_PUBLIC_DIRECTORY, kMissing), -1);
  const int rows = TheTab()->RowCount();
  Click(Leaf(TK_PUBLIC_DIRECTORY, LeafOfKey(TK_PUBLIC_DIRECTORY, kSelected)));
  ASSERT_EQ(tree->Module(TK_PUBLIC_DIRECTORY)->SelectedKeys(), std::vector<std::uint16_t>{kSelected});
  // The user scrolled the tree away from the selected leaf.
  tree->verticalScrollBar()->setValue(tree->verticalScrollBar()->maximum() / 2);
  const int treeScroll = tree->verticalScrollBar()->value();
  ASSERT_GT(treeScroll, 0);
  QTreeWidgetItem* later = Leaf(TK_PUBLIC_DIRECTORY, LeafOfKey(TK_PUBLIC_DIRECTORY, kLater));
  const QString laterText = later->text(0);

  std::vector<std::uint8_t> bytes = Entry(kMissing, "Newcomer");
  const std::vector<std::uint8_t> renamed = Entry(kRenamed, "Renamed");
  bytes.insert(bytes.end(), renamed.begin(), renamed.end());
  store::PbxLinkWindow().Feed(bytes.data(), bytes.size());
  platform::DrainPostedMessages();

  // The new entry stands at its place (sorted by short number), the renamed
  // one reads its new name, in the tree and in the list.
  const int placed = LeafOfKey(TK_PUBLIC_DIRECTORY, kMissing);
  ASSERT_EQ(placed, kMissing);
  EXPECT_NE(Leaf(TK_PUBLIC_DIRECTORY, placed)->text(0).toStdString().find("-Newcomer"), std::string::npos);
  EXPECT_NE(Leaf(TK_PUBLIC_DIRECTORY, LeafOfKey(TK_PUBLIC_DIRECTORY, kRenamed))->text(0).toStdString().find("-Renamed"),
            std::string::npos);
  ASSERT_EQ(TheTab()->RowCount(), rows + 1);
  EXPECT_EQ(TheTab()->CellText(kMissing, 2), "Newcomer");
  EXPECT_EQ(TheTab()->CellText(kRenamed, 2), "Renamed");
  // The leaf of a record nobody announced is the same leaf, with its text;
  // selection and the tree's scroll position are as the user left them.
  EXPECT_EQ(Leaf(TK_PUBLIC_DIRECTORY, LeafOfKey(TK_PUBLIC_DIRECTORY, kLater)), later);
  EXPECT_EQ(later->text(0), laterText);
  EXPECT_EQ(tree->Module(TK_PUBLIC_DIRECTORY)->SelectedKeys(), std::vector<std::uint16_t>{kSelected});
  EXPECT_EQ(tree->verticalScrollBar()->value(), treeScroll);
}

}  // namespace
}  // namespace viewsfollow
