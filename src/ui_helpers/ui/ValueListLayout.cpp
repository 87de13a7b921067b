/*
 * Places an entry, its two picture buttons and a list in a three-column grid, and supplies the
 * picture sets for the same button ids.
 */
#include "ui_helpers/ui/ValueListLayout.h"

#include <QGridLayout>

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

ValueListControls LayOutValueList(platform::Dialog& dialog, QWidget* container, const ValueListIds& ids) {
  auto* grid = new QGridLayout(container);
  platform::Edit* entry = dialog.AddEdit(ids.entry);
  grid->addWidget(entry, 0, 0);
  grid->addWidget(dialog.AddToolButton(ids.addButton), 0, 1);
  // Top alignment keeps Delete close to Add when the list makes this row taller than the button.
  grid->addWidget(dialog.AddToolButton(ids.deleteButton), 1, 1, Qt::AlignTop);
  platform::ListBox* list = dialog.AddListBox(ids.list, platform::ListBox::Selection::Extended);
  grid->addWidget(list, 0, 2, 2, 1);
  grid->setColumnStretch(2, 1);
  return {entry, list};
}

std::array<BitmapButtonSpec, 2> ValueListButtons(const ValueListIds& ids) {
  return {{{ids.addButton, 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}},  // Add
           {ids.deleteButton, 114, {"DELU", "DELD", "DELF", "DELX"}}}};     // Erase
}
