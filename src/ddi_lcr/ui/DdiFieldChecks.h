#pragma once
// What the DDI and Intercall dialogs share: their rows of labelled edits and
// the refusal of a text that an item cannot hold.
#include <initializer_list>
#include <string>

class QGridLayout;
namespace platform {
class Dialog;
}

// One row of a form: a label, its edit and the edit's length limit.
struct LabelledEdit {
  int labelId;
  int editId;
  int limit;
};
// Adds the rows to the grid from `firstRow` on, each label the buddy of its
// edit.
void AddLabelledEdits(platform::Dialog& dialog, QGridLayout* grid, std::initializer_list<LabelledEdit> rows,
                      int firstRow = 0);

// Refuses a text field whose text (UTF-8) holds a byte that an item cannot
// hold (0x7F or NUL): "Character not allowed:" naming the byte, the focus
// back on the field, false. True for a text that can be written.
bool CheckStoreTextField(platform::Dialog& dialog, int controlId);
