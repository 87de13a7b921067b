#include "ui_helpers/ui/ListPageLayout.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/Dialog.h"
#include "platform/ui/ReportList.h"

platform::ReportList* LayOutButtonsAndList(platform::Dialog& dialog, std::initializer_list<int> buttonIds, int listId) {
  QWidget* body = dialog.Body();
  auto* layout = new QVBoxLayout(body);
  auto* row = new QHBoxLayout;
  for (int id : buttonIds) {
    auto* button = new QToolButton(body);
    dialog.RegisterControl(id, button);
    row->addWidget(button);
  }
  row->addStretch(1);
  layout->addLayout(row);
  auto* list = new platform::ReportList(body);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setRootIsDecorated(false);
  dialog.RegisterControl(listId, list);
  layout->addWidget(list);
  list->header()->setSectionsClickable(true);
  return list;
}
