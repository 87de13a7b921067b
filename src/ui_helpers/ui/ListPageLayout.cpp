/*
 * Builds the widgets of list pages and radio groups in code and registers them with the dialog
 * under their ids, so that later code can reach them by id.
 */
#include "ui_helpers/ui/ListPageLayout.h"

#include <QGroupBox>
#include <QRadioButton>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/Dialog.h"
#include "platform/ui/ReportList.h"

platform::ReportList* LayOutButtonsAndList(platform::Dialog& dialog, std::span<const int> buttonIds, int listId) {
  return LayOutButtonsAndList(dialog, dialog.Body(), buttonIds, listId);
}

platform::ReportList* LayOutButtonsAndList(platform::Dialog& dialog, QWidget* body, std::span<const int> buttonIds,
                                           int listId) {
  // A layout built on a widget installs itself there, and Qt allows one layout per widget, so the
  // body must not have one yet.
  auto* layout = new QVBoxLayout(body);
  auto* row = new QHBoxLayout;
  for (int id : buttonIds) row->addWidget(dialog.AddToolButton(id));
  // The stretch takes the spare width and keeps the buttons together on the left.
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

QGroupBox* LayOutRadioGroup(platform::Dialog& dialog, int groupId, std::span<const int> radioIds, int comboId) {
  auto* group = new QGroupBox(dialog.Body());
  dialog.RegisterControl(groupId, group);
  auto* groupLayout = new QVBoxLayout(group);
  for (int id : radioIds) {
    QRadioButton* radio = dialog.AddRadio(id);
    // Left on, Qt's auto-exclusion would uncheck the sibling radios under the same parent and
    // would not let the user uncheck the checked one.
    radio->setAutoExclusive(false);  // the dialog sets the radios itself
    radio->setParent(group);
    groupLayout->addWidget(radio);
  }
  platform::ComboBox* combo = dialog.AddCombo(comboId);
  combo->setParent(group);
  groupLayout->addWidget(combo);
  // The group is a child of the body but is in no layout yet; the caller has to place it.
  return group;
}
