// What the program shows after a change of the whole tree or of one table:
// the list keeps the table the user had shown, a heading click sorts the
// rows the list shows, and a printout shows the configuration as it stands.
// The program is wired as main() wires it, off line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <cstdint>
#include <string>
#include <vector>

#include "LinkFixture.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "kit/ViewModeMenus.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "shell/NexaloView.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "support/ConfigGenerator.h"

namespace linktest {
namespace {

using Texts = std::vector<std::string>;

class ShownTableTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    WireAsMain(dialogs_);  // every other modal dialog is noted and cancelled
    // The equipment view gets its messages, as in the program.
    ViewHooks().equipmentView = CNexaloView::Instance();
    platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
      d.PressButton(platform::IDOK);
      return d.result();
    });
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }

  // The office off line, with more items.
  void Load(const std::vector<testsupport::ConfigItem>& more) {
    std::vector<testsupport::ConfigItem> items = OfficeConfiguration();
    items.insert(items.end(), more.begin(), more.end());
    testsupport::LoadItems(items);
    Settle();
  }
  // Shows the kind's table from its root menu: Show, or the first of its
  // view modes for a kind that has them.
  static void Show(int kind) {
    const unsigned command = HasViewModeMenu(kind) ? ViewModeItems(kind)[0] : ID_SHOW;
    ASSERT_TRUE(TreeMenuCommand(kind, command));
    Settle();
  }
  // Selects the kind's leaves of these keys, as clicks do, and erases them.
  static void Erase(int kind, const std::vector<std::uint16_t>& keys) {
    for (auto& leaf : TheTree()->Root(kind).leaves) {
      leaf->selected = 0;
      for (std::uint16_t key : keys)
        if (static_cast<std::uint16_t>(leaf->key) == key) leaf->selected = 1;
    }
    ASSERT_TRUE(TreeMenuCommand(kind, ID_ERASE));
    Settle();
  }
  // The headings and every cell of the list, as the user reads them.
  static Texts Headings() {
    Texts texts;
    for (int c = 0; c < TheTab()->ColumnCount(); ++c) texts.push_back(TheTab()->HeadingText(c));
    return texts;
  }
  static Texts Column(int column) {
    Texts texts;
    for (int row = 0; row < TheTab()->RowCount(); ++row) texts.push_back(TheTab()->CellText(row, column));
    return texts;
  }
  static Texts HeadingsOf(int kind) {
    Show(kind);
    return Headings();
  }

  std::vector<std::string> dialogs_;
};

// Erasing an expansion from its list: the list keeps showing the expansions.
TEST_F(ShownTableTest, ErasingAnExpansionKeepsTheExpansionsShown) {
  testsupport::ConfigBuilder b;
  b.Number(0x3C01, 0x1301, 0x0A000001).Number(0x3C02, 0x1301, 10);
  b.Number(0x3C01, 0x1302, 0x0A000002).Text(0x3C03, 0x1302, "Barn").Number(0x3C02, 0x1302, 10);
  Load(b.Items());
  const Texts extensionHeadings = HeadingsOf(TK_EXTENSIONS);
  Show(TK_EXPANSIONS);
  const Texts expansionHeadings = Headings();
  ASSERT_NE(expansionHeadings, extensionHeadings);
  ASSERT_EQ(Column(1), (Texts{"1", "2"}));

  Erase(TK_EXPANSIONS, {0x1302});

  EXPECT_TRUE(dialogs_.empty()) << testing::PrintToString(dialogs_);
  EXPECT_EQ(Headings(), expansionHeadings);
  EXPECT_EQ(Column(1), Texts{"1"});
  // Show stays greyed: the expansions are what the list shows.
  EXPECT_FALSE(TreeMenuCommand(TK_EXPANSIONS, ID_SHOW));
}

// The groups shown, the whole tree rebuilt (as after a new system type): the
// list shows the extensions, and a click on a heading sorts the extensions.
TEST_F(ShownTableTest, AHeadingClickAfterARebuildSortsTheTableShown) {
  Load({});
  const Texts extensionHeadings = HeadingsOf(TK_EXTENSIONS);
  Show(TK_GROUPS);
  ASSERT_EQ(TheTab()->RowCount(), 1);  // the operator group

  PostTreeRebuildMessage(0);
  Settle();
  ASSERT_EQ(Headings(), extensionHeadings);
  const int rows = TheTab()->RowCount();
  ASSERT_GT(rows, 1);  // the extensions, service ones among them

  // Each heading twice: both directions of every column.
  for (int column = 1; column < static_cast<int>(extensionHeadings.size()); ++column) {
    for (int click = 0; click < 2; ++click) {
      SCOPED_TRACE(testing::Message() << "column " << column << " click " << click);
      emit TheTab()->header()->sectionClicked(column);
      Settle();
      ASSERT_EQ(Headings(), extensionHeadings);
      ASSERT_EQ(TheTab()->RowCount(), rows);
    }
  }
  Texts names;
  for (int c = 0; c < TheTab()->ColumnCount(); ++c)
    for (const std::string& text : Column(c)) names.push_back(text);
  EXPECT_NE(std::find(names.begin(), names.end(), "Desk"), names.end()) << testing::PrintToString(names);
  EXPECT_EQ(std::find(names.begin(), names.end(), "OPERATOR"), names.end()) << testing::PrintToString(names);
}

// The pages of a print preview of the equipment, as the preview counts them.
int PreviewPages(LinkFixture& fixture) {
  int pages = -1;
  QTimer::singleShot(50, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w); preview && preview->isVisible()) {
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) {
          widget->updatePreview();
          pages = widget->pageCount();
        }
        preview->reject();
      }
    }
  });
  EXPECT_TRUE(OnCommand(kCmdPrintPreview));
  static_cast<void>(fixture);
  return pages;
}

// Sixty trunk lines on the CPU card's Ethernet port: their labels fill more
// than a page. With the tables shown, all but three are erased: the printout
// holds the three left, on one page.
TEST_F(ShownTableTest, APrintoutWhileTheTablesAreShownHoldsTheConfigurationAsItStands) {
  testsupport::ConfigBuilder b;
  std::vector<std::uint16_t> erased;
  for (std::uint16_t line = 1; line <= 60; ++line) {
    const auto key = static_cast<std::uint16_t>(0x4000 | line);
    b.Number(0x2001, key, 0x0000);
    if (line > 3) erased.push_back(key);
  }
  Load(b.Items());
  ASSERT_TRUE(frame_->IsTableColumnCollapsed());  // the equipment view is shown
  ASSERT_EQ(PreviewPages(*this), 2);

  Show(TK_TRUNK_LINES);
  Erase(TK_TRUNK_LINES, erased);
  ASSERT_EQ(TheTree()->Root(TK_TRUNK_LINES).leaves.size(), 3u);
  ASSERT_FALSE(frame_->IsTableColumnCollapsed());

  EXPECT_EQ(PreviewPages(*this), 1);
  EXPECT_TRUE(dialogs_.empty()) << testing::PrintToString(dialogs_);
}

}  // namespace
}  // namespace linktest
