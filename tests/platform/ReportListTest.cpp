// The report list control: columns from a column table, sort arrows beside
// the headings, and colours given as 0x00BBGGRR.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTreeWidget>

#include "platform/ui/ReportList.h"
#include "platform/Texts.h"
#include "support/AppFixture.h"

namespace {

using platform::ColumnDesc;
using platform::kSortAscending;
using platform::kSortDescending;
using platform::ReportList;

// Each row holds a text id, a width and an alignment. The tests below see 0 give a right-aligned
// heading (column 1) and 1 a left-aligned one (column 2). Row 0 has width 0, which hides its
// column.
const ColumnDesc kColumns[] = {{217, 0, 0}, {129, 60, 0}, {132, 150, 1}, {131, 75, 0}};

class ReportListTest : public testsupport::AppFixture {};

TEST_F(ReportListTest, ColoursAreGivenRedInTheLowByte) {
  EXPECT_EQ(platform::ColorFromRef(0x0000FF), QColor(0xFF, 0, 0));
  // Blue is the third byte, green the second and red the lowest, so 0xBBCCD5 gives red 0xD5, green
  // 0xCC and blue 0xBB.
  EXPECT_EQ(platform::ColorFromRef(0xBBCCD5), QColor(0xD5, 0xCC, 0xBB));
  EXPECT_EQ(platform::ColorFromRef(0xFFACC1CC), QColor(0xCC, 0xC1, 0xAC));  // the top byte is no colour
}

TEST_F(ReportListTest, ColumnsComeFromTheTableAndRowsStay) {
  ReportList list;
  ReportList::InsertColumns(&list, 3, kColumns);
  list.AddRow({"", "1", "one"}, 11);
  // A second call replaces the columns instead of adding to them, so the count is 4 and not 7. The
  // row and its data value 11 must come through the change.
  ReportList::InsertColumns(&list, 4, kColumns);
  ASSERT_EQ(list.columnCount(), 4);
  EXPECT_EQ(list.RowCount(), 1);
  EXPECT_EQ(list.RowData(0), 11);
  EXPECT_EQ(list.headerItem()->text(1).toStdString(), "Id");
  EXPECT_EQ(list.headerItem()->text(3).toStdString(), "Number");
  EXPECT_TRUE(list.isColumnHidden(0));  // width 0 hides
  EXPECT_FALSE(list.isColumnHidden(2));
  EXPECT_EQ(list.columnWidth(2), 150);
  EXPECT_TRUE(list.headerItem()->textAlignment(1) & Qt::AlignRight);
  EXPECT_TRUE(list.headerItem()->textAlignment(2) & Qt::AlignLeft);

  ReportList::InsertColumns(&list, 2, kColumns);
  EXPECT_EQ(list.columnCount(), 2);
  // A null table leaves no columns, whatever count is passed with it.
  ReportList::InsertColumns(&list, 2, nullptr);
  EXPECT_EQ(list.columnCount(), 0);
}

TEST_F(ReportListTest, SortArrowsBesideTheSortedHeadingOnly) {
  ReportList list;
  ReportList::InsertColumns(&list, 4, kColumns);
  // HeaderArrow has three kinds of answer: -1 for a column without an arrow slot, 0 for a slot
  // that shows no arrow, and otherwise the sort direction.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(ReportList::HeaderArrow(&list, c), -1);  // no arrow slot yet

  ReportList::SetHeaderSortArrows(&list, 2, kSortDescending, 4, kColumns);
  EXPECT_EQ(ReportList::HeaderArrow(&list, 0), 0);
  EXPECT_EQ(ReportList::HeaderArrow(&list, 2), kSortDescending);
  EXPECT_EQ(ReportList::HeaderArrow(&list, 3), 0);
  // Moving the arrow to column 3 must clear column 2. A count of 99 would run past both the four
  // headings and the four rows of kColumns, so column 4 still answers -1.
  ReportList::SetHeaderSortArrows(&list, 3, kSortAscending, 99, kColumns);  // count bounded by the columns
  EXPECT_EQ(ReportList::HeaderArrow(&list, 2), 0);
  EXPECT_EQ(ReportList::HeaderArrow(&list, 3), kSortAscending);
  EXPECT_EQ(ReportList::HeaderArrow(&list, 4), -1);

  // New columns drop the arrows.
  ReportList::InsertColumns(&list, 4, kColumns);
  EXPECT_EQ(ReportList::HeaderArrow(&list, 3), -1);

  // A plain tree widget shows the arrow as the heading's icon.
  QTreeWidget plain;
  ReportList::InsertColumns(&plain, 4, kColumns);
  ReportList::SetHeaderSortArrows(&plain, 1, kSortAscending, 4, kColumns);
  EXPECT_EQ(ReportList::HeaderArrow(&plain, 1), kSortAscending);
  EXPECT_FALSE(plain.headerItem()->icon(1).isNull());
}

TEST_F(ReportListTest, TheArrowIsDrawnOnTheRightOfItsHeading) {
  ReportList list;
  ReportList::InsertColumns(&list, 4, kColumns);
  ReportList::SetHeaderSortArrows(&list, 2, kSortAscending, 4, kColumns);
  list.headerItem()->setText(2, "");  // only the arrow can leave ink
  list.resize(400, 200);
  list.show();
  QCoreApplication::processEvents();
  const QImage header = list.header()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int left = list.header()->sectionViewportPosition(2);
  // The last pixel of the section. At the table's width of 150 this is left + 149, so the arrow
  // zone below, x > right - 16, begins at left + 134.
  const int right = left + list.header()->sectionSize(2) - 1;
  int inkLeft = 0;
  int inkRight = 0;
  const int y = header.height() / 2;
  // Two pixels at either end are skipped to keep the section borders out of the count. Seven rows
  // around the middle are scanned, and a grey value below 100 counts as ink.
  for (int x = left + 2; x < right - 1; ++x)
    for (int dy = -3; dy <= 3; ++dy)
      if (qGray(header.pixel(x, y + dy)) < 100) (x > right - 16 ? inkRight : inkLeft)++;
  EXPECT_GT(inkRight, 0);
  EXPECT_EQ(inkLeft, 0);
}

}  // namespace
