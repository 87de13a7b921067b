// The table list: its state after creation, tables shown with their columns
// and sort marks, rows given by a module on demand, heading clicks, rows that
// never become selected, the rows as drawn, and the cells as a screen reader
// reads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/ui/ReportHeader.h"
#include "platform/ui/ReportList.h"
#include "platform/Texts.h"
#include "kit/ImageLists.h"
#include "shell/AppStartup.h"
#include "shell/MainWindow.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "kit/Tab.h"
#include "kit/TableModule.h"
#include "shell/Tree.h"
#include "support/AppFixture.h"

namespace {

using platform::kSortAscending;
using platform::kSortDescending;
using platform::ReportList;

QColor Ref(std::uint32_t colorRef) { return platform::ColorFromRef(colorRef); }

// Rows as a module gives them: a text per (row, column), an image per row.
class FixedRows : public CTableRows {
 public:
  int RowCount() const override { return static_cast<int>(images.size()); }
  std::string CellText(int row, int column) const override {
    const auto& cells = texts[static_cast<std::size_t>(row)];
    return column >= 0 && column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : "";
  }
  int RowImage(int row) const override { return images[static_cast<std::size_t>(row)]; }
  std::vector<int> images;
  std::vector<std::vector<std::string>> texts;
};

class TabTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    tab = std::make_unique<CTab>();
  }
  void TearDown() override {
    ExpectRecordsFollowStoredItems();
    tab.reset();
    tree = nullptr;
    frame.reset();
    AppFixture::TearDown();
  }

  std::vector<std::string> Headings() const {
    std::vector<std::string> texts;
    for (int c = 0; c < tab->ColumnCount(); ++c) texts.push_back(tab->HeadingText(c));
    return texts;
  }
  std::vector<int> Arrows() const {
    std::vector<int> arrows;
    for (int c = 0; c < tab->ColumnCount(); ++c) arrows.push_back(platform::HeaderArrow(tab.get(), c));
    return arrows;
  }
  // Rows 0 .. count - 1 with the image, and text in every shown column.
  void FillRows(int count, int image, const std::string& text) {
    rows.images.assign(static_cast<std::size_t>(count), image);
    rows.texts.assign(static_cast<std::size_t>(count), std::vector<std::string>(static_cast<std::size_t>(tab->ColumnCount()), text));
    tab->SetRows(&rows);
  }
  QImage Rendered() {
    tab->resize(700, 300);
    tab->show();
    QCoreApplication::processEvents();
    return tab->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The row across the view (found through its first shown cell).
  QRect RowRect(int row) const {
    for (int c = 0; c < tab->ColumnCount(); ++c) {
      if (tab->isColumnHidden(c)) continue;
      const QRect cell = tab->visualRect(tab->model()->index(row, c));
      return {0, cell.top(), tab->viewport()->width(), cell.height()};
    }
    return {};
  }
  QRect CellRect(int row, int column) const {
    const QRect r = RowRect(row);
    return {tab->header()->sectionViewportPosition(column), r.top(), tab->header()->sectionSize(column), r.height()};
  }
  static bool IsInk(QRgb pixel) { return qGray(pixel) < 110; }
  // Columns (x) of the cell that hold dark text pixels.
  static std::vector<int> InkColumns(const QImage& image, const QRect& cell) {
    std::vector<int> xs;
    for (int x = cell.left(); x <= cell.right(); ++x)
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        if (image.valid(x, y) && IsInk(image.pixel(x, y))) {
          xs.push_back(x);
          break;
        }
    return xs;
  }
  // The main window as start-up makes it, for its tree (which starts a new
  // configuration); the tests' own list stays the one they drive.
  void MakeTree() {
    MainWindowParts window = AssembleMainWindow();
    frame = std::move(window.frame);
    tree = window.tree;
  }

  FixedRows rows;  // declared before the list, which borrows them
  std::unique_ptr<CTab> tab;
  std::unique_ptr<CSplitterFrame> frame;
  CTree* tree = nullptr;  // the frame's navigation tree
};

TEST_F(TabTest, StartsEmptyWithTheExtensionColumnsSortedByNumber) {
  EXPECT_EQ(TheTab(), tab.get());
  EXPECT_EQ(tab->model()->rowCount(), 0);
  EXPECT_EQ(tab->RowCount(), 0);
  EXPECT_EQ(Headings(), (std::vector<std::string>{" ", "Node", "Id", "Card/Port", "Number", "Name", "Company", "Type"}));
  EXPECT_EQ(Arrows(), (std::vector<int>{0, 0, 0, 0, kSortAscending, 0, 0, 0}));
  EXPECT_TRUE(tab->isColumnHidden(0));
  EXPECT_EQ(tab->columnWidth(4), 75);
  const TableSortState& state = tab->SortState(TK_EXTENSIONS, 0);
  EXPECT_EQ(state.sort.column, 4);
  EXPECT_EQ(state.sort.direction, kSortAscending);
  EXPECT_EQ(state.columnCount, 8);
  // Headings follow their column's alignment.
  EXPECT_TRUE(tab->HeadingAlignment(4) & Qt::AlignRight);
  EXPECT_TRUE(tab->HeadingAlignment(5) & Qt::AlignLeft);

  tab.reset();
  EXPECT_EQ(TheTab(), nullptr);
}

TEST_F(TabTest, ShowTableOfASingleViewKind) {
  FillRows(3, -1, "x");
  tab->ShowTable(TK_ROUTES, 0, 537, nullptr);  // Routes
  EXPECT_EQ(tab->model()->rowCount(), 0);
  EXPECT_EQ(tab->RowCount(), 0);
  EXPECT_EQ(tab->CellText(0, 0), "");
  EXPECT_EQ(Headings(), (std::vector<std::string>{" ", "Id", "Type", "Max outgoing calls", "Trunk lines' list"}));
  EXPECT_EQ(Arrows(), (std::vector<int>{0, kSortAscending, 0, 0, 0}));
  EXPECT_TRUE(tab->isColumnHidden(0));
  EXPECT_EQ(theApp().TitleText, "Telvane [Routes]");

  // A stored order shows again with the table.
  tab->SortState(TK_ROUTES, 0).sort.column = 3;
  tab->SortState(TK_ROUTES, 0).sort.direction = kSortDescending;
  tab->ShowTable(TK_ROUTES, 0, 537, nullptr);
  EXPECT_EQ(Arrows(), (std::vector<int>{0, 0, 0, kSortDescending, 0}));

  // A caller's column table gives the headings; the state gives the count.
  const platform::ColumnDesc own[] = {{217, 20, 0}, {129, 60, 0}, {132, 140, 1}, {582, 100, 1}, {1031, 60, 1},
                                      {133, 99, 1}};
  tab->ShowTable(TK_WEB_RELAY, 0, 217, own);
  EXPECT_EQ(Headings(), (std::vector<std::string>{" ", "Id", "Name", "IP address", "Port"}));
  EXPECT_FALSE(tab->isColumnHidden(0));

  // Kinds without a list show no columns.
  tab->ShowTable(TK_SYSTEM, 0, 622, nullptr);
  EXPECT_EQ(tab->ColumnCount(), 0);
}

TEST_F(TabTest, SortMarksAreKeptPerKindAndView) {
  tab->ShowTable(TK_DDI, 0, 832, nullptr);
  EXPECT_EQ(Arrows(), (std::vector<int>{0, 0, kSortAscending, 0}));  // DDI starts on "Name"
  tab->SetSortMark(TK_DDI, 3, kSortDescending);
  EXPECT_EQ(Arrows(), (std::vector<int>{0, 0, 0, kSortDescending}));
  EXPECT_EQ(tab->SortState(TK_DDI, 0).sort.column, 3);
  EXPECT_EQ(tab->SortState(TK_DDI, 0).sort.direction, kSortDescending);

  // Other kinds and views keep their own.
  EXPECT_EQ(tab->SortState(TK_EXTENSIONS, 0).sort.column, 4);
  EXPECT_EQ(tab->SortState(TK_EXTENSIONS, 5).sort.column, 5);
  EXPECT_EQ(tab->SortState(TK_EXTENSIONS, 5).sort.direction, kSortDescending);
  EXPECT_EQ(tab->SortState(TK_LEAST_COST_ROUTING, 0).sort.column, 1);
  tab->SortState(TK_EXTENSIONS, 3).toggle = 1;
  EXPECT_EQ(tab->SortState(TK_EXTENSIONS, 2).toggle, 0);

  // Out of range: views fall back to view 0; kinds touch no table.
  EXPECT_EQ(&tab->SortState(TK_GROUPS, 12), &tab->SortState(TK_GROUPS, 0));
  tab->SetSortMark(18, 2, kSortDescending);
  tab->SortState(-1, 0).sort.column = 7;
  for (int kind : {0, 17}) EXPECT_NE(tab->SortState(kind, 0).sort.column, 7);
  EXPECT_EQ(Arrows(), (std::vector<int>{0, 0, 0, kSortDescending}));
}

TEST_F(TabTest, CurrentViewFollowsTheModulesOfKindsWithViews) {
  EXPECT_EQ(tab->CurrentViewOf(TK_EXTENSIONS), 0);  // no tree yet
  MakeTree();
  for (int kind = 0; kind < kTableKindCount; ++kind) {
    SCOPED_TRACE(kind);
    const bool hasViews = kind == TK_EXTENSIONS || kind == TK_GROUPS || kind == TK_TRUNK_NUMBERS;
    EXPECT_EQ(tab->CurrentViewOf(kind), hasViews ? tree->Module(kind)->CurrentViewIndex() : 0);
  }
}

TEST_F(TabTest, GivenRowsShowTheColumnsOfTheHeadingsAndKeepThemAcrossColumnChanges) {
  tab->ShowTable(TK_COMPANIES, 0, 217, nullptr);
  rows.images = {-1, 4};
  rows.texts = {{"", "a", "Name"}, {"", "b", "t", "u", "t"}};
  tab->SetRows(&rows);
  EXPECT_EQ(tab->RowCount(), 2);
  EXPECT_EQ(tab->model()->rowCount(), 2);
  EXPECT_EQ(tab->CellText(0, 2), "Name");
  EXPECT_EQ(tab->CellText(1, 2), "t");
  // Only the columns of the headings are shown; rows past the end are empty.
  EXPECT_EQ(tab->CellText(1, 4), "");
  EXPECT_EQ(tab->CellText(2, 1), "");
  EXPECT_EQ(tab->CellText(-1, 1), "");
  EXPECT_EQ(tab->RowImageIndex(0), -1);
  EXPECT_EQ(tab->RowImageIndex(1), 4);
  EXPECT_EQ(tab->RowImageIndex(2), -1);

  // A column past the headings shows once the headings reach it; the rows stay.
  tab->InsertColumns(5, tab->SortState(TK_ROUTES, 0).columns.data());
  EXPECT_EQ(tab->RowCount(), 2);
  EXPECT_EQ(tab->CellText(1, 4), "t");
  EXPECT_EQ(tab->model()->index(1, 4).data().toString().toStdString(), "t");

  tab->DeleteAllRows();
  EXPECT_EQ(tab->RowCount(), 0);
  EXPECT_EQ(tab->CellText(1, 2), "");
  EXPECT_EQ(tab->ColumnCount(), 5);  // the columns stay
  tab->SetRows(&rows);
  tab->DeleteAllColumns();
  EXPECT_EQ(tab->ColumnCount(), 0);
  EXPECT_EQ(tab->RowCount(), 0);
}

// Rows that a module gives: asked on demand, never copied.
class CountingRows : public CTableRows {
 public:
  int RowCount() const override { return count; }
  std::string CellText(int row, int column) const override {
    ++asked;
    return "r" + std::to_string(row) + "c" + std::to_string(column);
  }
  int RowImage(int row) const override { return row % 2 ? 3 : -1; }
  int count = 0;
  mutable int asked = 0;
};

TEST_F(TabTest, RowsGivenByAModuleAreAskedOnDemand) {
  tab->ShowTable(TK_COMPANIES, 0, 217, nullptr);
  CountingRows rows;
  rows.count = 50000;
  tab->SetRows(&rows);
  EXPECT_EQ(rows.asked, 0);  // nothing read while nothing is shown
  EXPECT_EQ(tab->RowCount(), 50000);
  EXPECT_EQ(tab->model()->rowCount(), 50000);
  EXPECT_EQ(tab->CellText(49999, 2), "r49999c2");
  EXPECT_EQ(tab->CellText(50000, 2), "");  // past the rows
  EXPECT_EQ(tab->CellText(3, 3), "");      // past the columns
  EXPECT_EQ(tab->RowImageIndex(3), 3);
  EXPECT_EQ(tab->RowImageIndex(4), -1);
  EXPECT_EQ(CTab::LookOfRow(3, tab->RowImageIndex(3)).image, 3);

  // Drawing reads the rows in sight only.
  rows.asked = 0;
  Rendered();
  EXPECT_GT(rows.asked, 0);
  EXPECT_LT(rows.asked, 200);

  // Other rows and null rows take their place; the list never reads a rows
  // object it has released.
  FixedRows other;
  other.images = {-1};
  other.texts = {{}};
  tab->SetRows(&other);
  EXPECT_EQ(tab->RowCount(), 1);
  tab->ReleaseRows(&rows);  // not the ones shown: nothing changes
  EXPECT_EQ(tab->RowCount(), 1);
  tab->SetRows(&rows);
  EXPECT_EQ(tab->RowCount(), 50000);
  tab->ReleaseRows(nullptr);
  EXPECT_EQ(tab->RowCount(), 50000);
  tab->ReleaseRows(&rows);
  EXPECT_EQ(tab->RowCount(), 0);
  tab->SetRows(&rows);
  tab->SetRows(nullptr);
  EXPECT_EQ(tab->RowCount(), 0);
  EXPECT_EQ(tab->model()->rowCount(), 0);
}

TEST_F(TabTest, AHeadingClickAsksTheTreeToSort) {
  MakeTree();
  theApp().TableFamily = TK_ROUTES;
  tab->ShowTable(TK_ROUTES, 0, 537, nullptr);
  tab->resize(700, 300);
  tab->show();
  QCoreApplication::processEvents();

  // A real click on the third heading.
  QWidget* headerArea = tab->header()->viewport();
  const QPointF at(tab->header()->sectionViewportPosition(3) + 10, tab->header()->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, headerArea->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, headerArea->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(headerArea, &press);
  QCoreApplication::sendEvent(headerArea, &release);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the wait cursor is gone again

  // The request is posted, not run at once: the tree sorts when it gets it.
  const CTableModule* routes = tree->Module(TK_ROUTES);
  const int before = routes->lastSort.column;
  EXPECT_NE(before, 3);
  platform::DrainPostedMessages();
  EXPECT_EQ(routes->lastSort.column, 3);
  EXPECT_TRUE(routes->lastSort.Ascending());
}

TEST_F(TabTest, RowsNeverBecomeSelectedOrCurrent) {
  tab->ShowTable(TK_COMPANIES, 0, 217, nullptr);
  FillRows(5, -1, "row");
  Rendered();
  QWidget* area = tab->viewport();
  const QPointF at = RowRect(2).center();
  const QPointF global = area->mapToGlobal(at);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
      QMouseEvent event(type, at, global, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                        type == QEvent::MouseButtonDblClick ? Qt::NoModifier : Qt::ShiftModifier);
      QCoreApplication::sendEvent(area, &event);
    }
  }
  EXPECT_FALSE(tab->selectionModel()->hasSelection());
  EXPECT_FALSE(tab->currentIndex().isValid());
  for (int r = 0; r < 5; ++r) EXPECT_FALSE(tab->model()->index(r, 1).flags() & Qt::ItemIsSelectable);
  for (int r = 0; r < 5; ++r) EXPECT_FALSE(tab->model()->index(r, 1).flags() & Qt::ItemIsEditable);
  EXPECT_EQ(tab->focusPolicy(), Qt::NoFocus);
}

TEST_F(TabTest, RowsComeInBandsOfTwoWithPairedImages) {
  struct Case {
    int row;
    int image;
    std::uint32_t fill;
    int drawn;
  };
  const Case cases[] = {
      {0, 1, CTab::kBandColour, 2},       {1, 3, CTab::kBandColour, 4},       {2, 1, CTab::kBackgroundColour, 1},
      {3, 3, CTab::kBackgroundColour, 3}, {4, 1, CTab::kBandColour, 2},       {5, 0, CTab::kBandColour, -1},
      {6, -1, CTab::kBackgroundColour, -1}, {7, 1, CTab::kBackgroundColour, 1}, {1001, 1, CTab::kBandColour, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const CTab::RowLook look = CTab::LookOfRow(c.row, c.image);
    EXPECT_EQ(look.fillColour, c.fill);
    EXPECT_EQ(look.image, c.drawn);
  }
  // The colours are 0x00BBGGRR: the band is the darker one.
  EXPECT_EQ(Ref(CTab::kBandColour), QColor(0xCC, 0xC1, 0xAC));
  EXPECT_EQ(Ref(CTab::kBackgroundColour), QColor(0xD5, 0xCC, 0xBB));
}

TEST_F(TabTest, DrawsBandsImagesAndCellsFromTheRows) {
  tab->ShowTable(TK_TRUNK_LINES, 0, 480, nullptr);  // the item column shows the row image
  for (int r = 0; r < 6; ++r) {
    rows.images.push_back(r % 2 ? 1 : -1);
    rows.texts.push_back({"HIDDEN", "", "", "0/01"});
  }
  tab->SetRows(&rows);
  const QImage image = Rendered();

  for (int r = 0; r < 6; ++r) {
    SCOPED_TRACE(r);
    const QColor expected = Ref(CTab::LookOfRow(r, -1).fillColour);
    const QRect node = CellRect(r, 1);  // empty in the rows
    EXPECT_EQ(QColor(image.pixel(node.center())), expected);
    EXPECT_TRUE(InkColumns(image, node).empty());

    // Right-aligned text kept 6 pixels off the cell's edge.
    const QRect port = CellRect(r, 3);
    const std::vector<int> ink = InkColumns(image, port);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.front(), port.center().x());
    EXPECT_LE(ink.back(), port.right() - CTab::kCellInset);

    // The item column: the pair image by band, never its text.
    const QRect item = CellRect(r, 0);
    const int drawn = CTab::LookOfRow(r, tab->RowImageIndex(r)).image;
    if (drawn > 0) {
      const QImage picture = RowPicture(drawn).convertToFormat(QImage::Format_RGB32);
      const QPoint origin(item.left() + 2, item.top() + (item.height() - CTab::kImageSize) / 2);
      int same = 0;
      for (int y = 0; y < CTab::kImageSize; ++y)
        for (int x = 0; x < CTab::kImageSize && origin.x() + x <= item.right(); ++x)
          same += image.pixel(origin + QPoint(x, y)) == picture.pixel(x, y);
      EXPECT_GT(same, 200);
    } else {
      EXPECT_TRUE(InkColumns(image, item).empty());
    }
  }
  // Beyond the last column the list's background shows.
  const int end = tab->header()->length() + 20;
  ASSERT_LT(end, image.width());
  EXPECT_EQ(QColor(image.pixel(end, RowRect(0).center().y())), Ref(CTab::kBackgroundColour));
}

TEST_F(TabTest, CellTextFollowsTheHeadingsAlignment) {
  struct Case {
    int kind;
    unsigned title;
    int column;
    bool right;
  };
  const Case cases[] = {{TK_NUMBERING_PLAN, 217, 1, false},  // "Digits", left
                        {TK_COMPANIES, 217, 1, true},        // "Id", right
                        {TK_COMPANIES, 217, 2, false}};      // "Name", left
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " column " << c.column);
    tab->ShowTable(c.kind, 0, c.title, nullptr);
    rows.images = {-1};
    rows.texts = {std::vector<std::string>(static_cast<std::size_t>(c.column) + 1)};
    rows.texts[0][static_cast<std::size_t>(c.column)] = "12";
    tab->SetRows(&rows);
    const QImage image = Rendered();
    const QRect cell = CellRect(0, c.column);
    const std::vector<int> ink = InkColumns(image, cell);
    ASSERT_FALSE(ink.empty());
    if (c.right) {
      EXPECT_GT(ink.front(), cell.center().x());
      EXPECT_LE(ink.back(), cell.right() - CTab::kCellInset);
    } else {
      EXPECT_LT(ink.back(), cell.center().x());
      EXPECT_GE(ink.front(), cell.left() + CTab::kCellInset);
    }
  }
}

TEST_F(TabTest, TheMainWindowShowsTheListInItsMiddleColumn) {
  tab.reset();
  CAppStartup startup;
  AppStartOptions options;
  options.instanceName = TempPath("instance");
  options.showMainWindow = false;
  ASSERT_TRUE(startup.InitInstance(options));
  auto* frame = qobject_cast<CSplitterFrame*>(startup.MainWindow());
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(TheTab(), nullptr);
  EXPECT_EQ(frame->ListPane(), TheTab());
  EXPECT_EQ(TheTab()->SortState(TK_EXTENSIONS, 0).sort.column, 4);
  startup.ExitInstance();
}

}  // namespace
