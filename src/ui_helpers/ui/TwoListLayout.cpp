/*
 * Builds the controls of a two-list dialog and places them in a four-column grid: first list, move
 * buttons, second list, side buttons. Both public functions create their lists first and hand them
 * to one shared grid routine, so list boxes and report lists get the same arrangement. The
 * report-list variant also returns the grid and its next free row, so that the caller can go on
 * below.
 */
#include "ui_helpers/ui/TwoListLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ReportList.h"

namespace {

// Lays out the labels, the two lists and the button columns; returns the
// grid and the first row below the lists.
std::pair<QGridLayout*, int> LayOutGrid(platform::Dialog& dialog, const TwoListIds& ids, QWidget* first,
                                        QWidget* second, std::initializer_list<int> betweenButtons,
                                        std::initializer_list<int> sideButtons) {
  auto* grid = new QGridLayout(dialog.Body());
  if (ids.firstLabel) grid->addWidget(dialog.AddLabel(ids.firstLabel), 0, 0);
  if (ids.secondLabel) grid->addWidget(dialog.AddLabel(ids.secondLabel), 0, 2);
  // One row more than the longer button column. With 2 and 3 buttons, rows is 4: the buttons end
  // at row 3, row 4 takes the spare height, and row 5 is the first one free for the caller.
  const int rows = static_cast<int>(std::max(betweenButtons.size(), sideButtons.size())) + 1;
  grid->addWidget(first, 1, 0, rows, 1);
  grid->addWidget(second, 1, 2, rows, 1);
  auto addColumn = [&](std::initializer_list<int> buttons, int column) {
    int row = 1;
    for (int id : buttons) {
      grid->addWidget(dialog.AddToolButton(id), row++, column);
    }
  };
  addColumn(betweenButtons, 1);
  addColumn(sideButtons, 3);
  grid->setRowStretch(rows, 1);
  return {grid, rows + 1};
}

platform::ReportList* AddReportList(platform::Dialog& dialog, int id) {
  auto* list = new platform::ReportList(dialog.Body());
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setRootIsDecorated(false);
  // This list is constructed directly, not through an Add call of the dialog, so its id has to be
  // registered here.
  dialog.RegisterControl(id, list);
  return list;
}

}  // namespace

TwoLists LayOutTwoLists(platform::Dialog& dialog, const TwoListIds& ids, std::initializer_list<int> betweenButtons,
                        std::initializer_list<int> sideButtons) {
  TwoLists lists{dialog.AddListBox(ids.firstList, platform::ListBox::Selection::Extended),
                 dialog.AddListBox(ids.secondList, platform::ListBox::Selection::Extended)};
  LayOutGrid(dialog, ids, lists.first, lists.second, betweenButtons, sideButtons);
  return lists;
}

TwoReportLists LayOutTwoReportLists(platform::Dialog& dialog, const TwoListIds& ids,
                                    std::initializer_list<int> betweenButtons, std::initializer_list<int> sideButtons) {
  platform::ReportList* first = AddReportList(dialog, ids.firstList);
  platform::ReportList* second = AddReportList(dialog, ids.secondList);
  const auto [grid, nextRow] = LayOutGrid(dialog, ids, first, second, betweenButtons, sideButtons);
  return {first, second, grid, nextRow};
}
