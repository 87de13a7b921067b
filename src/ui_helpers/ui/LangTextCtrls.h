#pragma once
// Texts by string id put into windows, controls, menus and lists.
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QMenu;
class QTableWidget;
class QTreeWidget;
class QWidget;

namespace platform {
class Dialog;
class PropertyPage;
}  // namespace platform

// Sets the window's text; returns it.
std::string SetWindowTextFromId(QWidget* window, unsigned id);
// Sets the control's text, followed by ":" when `colon` is set; returns the
// text without the ":".
std::string SetCtrlTextFromId(QWidget* control, unsigned id, bool colon);
// Sets a window's or dialog's title.
void SetTitleFromId(QWidget* window, unsigned id);
// Sets the caption (tab text) of a property page; the page keeps its own copy.
void SetPageCaptionId(platform::PropertyPage* page, unsigned id);
// For each i: stores the control with id controlIds[i] of `dialog` into
// controlSlots[i] (when there is such a slot) and sets its text to stringIds[i].
// Works on as many pairs as both id lists hold.
void SetDlgTextsFromIds(platform::Dialog& dialog, std::span<const int> controlIds,
                        std::span<QWidget*> controlSlots, std::span<const unsigned> stringIds);
// Refuses a field of a dialog being validated: shows the text of `stringId`
// with only an OK button, puts the focus back on the control and returns
// false, for `return RefuseControl(...)` in a check.
bool RefuseControl(platform::Dialog& dialog, unsigned stringId, int controlId);
// Checks a name against the names in use (case counting, CheckNameUnique);
// one in use is refused: the text of `labelId`, a blank and "already used!"
// with only an OK button, the focus back on the control, false.
bool RefuseUsedName(platform::Dialog& dialog, std::string_view name, const std::vector<std::string>& used,
                    unsigned labelId, int controlId);
// Creation mode: "Create" and "Exit"; otherwise "OK" and "Cancel".
void SetOkCancelTexts(QAbstractButton* first, QAbstractButton* second, bool creationMode);
// Appends the text as a new combo row.
void AddComboStringId(QComboBox* combo, unsigned id);
// Sets one cell of a list; a cell outside the list is left alone.
void SetListCtrlTextId(QTreeWidget* list, int row, int column, unsigned id);
void SetListCtrlTextId(QTableWidget* list, int row, int column, unsigned id);
// Inserts a row at `row` (at the end when beyond it) with the text in column 0.
void InsertListRowId(QTreeWidget* list, int row, unsigned id);
void InsertListRowId(QTableWidget* list, int row, unsigned id);
// Appends a menu item that carries `commandId` as its data.
void AppendMenuFromId(QMenu* menu, int commandId, unsigned id);
// Gives the item of `commandId` (in the menu or its submenus) the new text.
void ModifyMenuText(QMenu* menu, int commandId, unsigned id);
// The command id an item of these menus carries (-1 for other items).
int MenuCommandId(const QAction* action);
