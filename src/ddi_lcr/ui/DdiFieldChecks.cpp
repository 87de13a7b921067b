/*
 * Works on a dialog's controls by their ids: one function lays out rows of labels and edits, the
 * other stops a text with an unstorable byte before it is written.
 */
#include "ddi_lcr/ui/DdiFieldChecks.h"

#include <QGridLayout>
#include <QLabel>

#include "ddi_lcr/DdiTexts.h"
#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "platform/ui/Dialog.h"
#include "ui_helpers/LangTexts.h"

namespace {
constexpr unsigned kCharNotAllowedId = 64300;  // Character not allowed:
}  // namespace

bool CheckStoreTextField(platform::Dialog& dialog, int controlId) {
  const std::optional<char> bad = StoreTextBadChar(dialog.GetItemPbxText(controlId).Bytes());
  if (!bad) return true;
  platform::ShowPrompt(LoadLangString(kCharNotAllowedId) + " " + StoreCharName(*bad), kAppCaption, platform::MB_OK);
  dialog.FocusControl(controlId);
  return false;
}

void AddLabelledEdits(platform::Dialog& dialog, QGridLayout* grid, std::initializer_list<LabelledEdit> rows,
                      int firstRow) {
  int row = firstRow;
  for (const LabelledEdit& r : rows) {
    QLabel* label = dialog.AddLabel(r.labelId);
    platform::Edit* edit = dialog.AddEdit(r.editId);
    edit->SetLimitText(r.limit);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    // The row advances only after both widgets are placed. With firstRow 2, three rows occupy grid
    // rows 2, 3 and 4.
    grid->addWidget(edit, row++, 1);
  }
}
