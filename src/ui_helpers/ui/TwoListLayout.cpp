#include "ui_helpers/ui/TwoListLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

TwoLists LayOutTwoLists(platform::Dialog& dialog, const TwoListIds& ids, std::initializer_list<int> betweenButtons,
                        std::initializer_list<int> sideButtons) {
  auto* grid = new QGridLayout(dialog.Body());
  grid->addWidget(dialog.AddLabel(ids.firstLabel), 0, 0);
  grid->addWidget(dialog.AddLabel(ids.secondLabel), 0, 2);
  TwoLists lists{dialog.AddListBox(ids.firstList, platform::ListBox::Selection::Extended),
                 dialog.AddListBox(ids.secondList, platform::ListBox::Selection::Extended)};
  const int rows = static_cast<int>(std::max(betweenButtons.size(), sideButtons.size())) + 1;
  grid->addWidget(lists.first, 1, 0, rows, 1);
  grid->addWidget(lists.second, 1, 2, rows, 1);
  auto addColumn = [&](std::initializer_list<int> buttons, int column) {
    int row = 1;
    for (int id : buttons) {
      grid->addWidget(dialog.AddToolButton(id), row++, column);
    }
  };
  addColumn(betweenButtons, 1);
  addColumn(sideButtons, 3);
  grid->setRowStretch(rows, 1);
  return lists;
}
