// The table list as a screen reader reads it: its headings and each cell of
// each row, through the accessibility interfaces of the view, with rows
// pushed and rows given by a module alike.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "kit/Tab.h"
#include "kit/TableModule.h"
#include "support/AppFixture.h"

namespace {

class NamedRows : public CTableRows {
 public:
  int RowCount() const override { return static_cast<int>(names.size()); }
  std::string CellText(int row, int column) const override {
    if (column == 1) return std::to_string(row + 1);
    if (column == 2) return names[static_cast<std::size_t>(row)];
    return {};
  }
  std::vector<std::string> names;
};

class TabAccessibilityTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    tab = std::make_unique<CTab>();
    tab->ShowTable(TK_COMPANIES, 0, 217, nullptr);  // " ", "Id", "Name"
  }
  void TearDown() override {
    tab.reset();
    AppFixture::TearDown();
  }
  // The view laid out and shown, then its table interface.
  QAccessibleTableInterface* Table() {
    tab->resize(600, 300);
    tab->show();
    QCoreApplication::processEvents();
    tab->doItemsLayout();
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(tab.get());
    return view ? view->tableInterface() : nullptr;
  }
  static std::string Name(QAccessibleInterface* cell) {
    return cell ? cell->text(QAccessible::Name).toStdString() : "<no cell>";
  }

  std::unique_ptr<CTab> tab;
};

TEST_F(TabAccessibilityTest, EveryCellOfAModulesRowsIsRead) {
  NamedRows rows;
  rows.names = {"Head office", "Caff\xc3\xa8", ""};  // UTF-8 read as such
  tab->SetRows(&rows);
  QAccessibleTableInterface* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->columnDescription(1).toStdString(), "Id");
  EXPECT_EQ(table->columnDescription(2).toStdString(), "Name");
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(Name(table->cellAt(r, 1)), std::to_string(r + 1));
    EXPECT_EQ(Name(table->cellAt(r, 2)), rows.names[static_cast<std::size_t>(r)]);
  }
  // Nothing there can be selected.
  EXPECT_EQ(table->selectedCellCount(), 0);
  ASSERT_NE(table->cellAt(0, 2), nullptr);
  EXPECT_FALSE(table->cellAt(0, 2)->state().selectable);
  tab->ReleaseRows(&rows);
}

}  // namespace
