#pragma once
// Texts by string id put into windows, controls and combos.
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QComboBox;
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
// For each i: the control with id controlIds[i] of `dialog` shows the text of
// stringIds[i], followed by ":" when `colon` is set. Works on as many pairs as
// both id lists hold.
void SetDlgTextsFromIds(platform::Dialog& dialog, std::span<const int> controlIds,
                        std::span<const unsigned> stringIds, bool colon);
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
