#pragma once
// Texts by string id in the current user-interface language, the small
// wrappers that put such a text into a window, control, menu, list or buffer,
// and the message boxes that every page and check uses.
//
// A text is loaded anew at every call, so a language change needs nothing here.
// Texts are UTF-8. Every box goes through platform::ShowPrompt.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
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

// The caption of every message box.
inline constexpr const char* kAppCaption = "Telvane";
// Message texts are at most this long (a buffer of 1001 with its NUL).
constexpr std::size_t kMessageTextMax = 1000;

// ---- The loader ----

// The entry of `id` in the current language; the empty text when the entry is
// missing in that language (there is no fallback to the other one).
std::string LoadLangString(unsigned id);

// ---- Texts into windows, controls, menus, lists and buffers ----

// Sets the window's text; returns it.
std::string SetWindowTextFromId(QWidget* window, unsigned id);
// Sets the control's text, followed by ":" when `colon` is set; returns the
// text without the ":".
std::string SetCtrlTextFromId(QWidget* control, unsigned id, bool colon);
// Sets a window's or dialog's title.
void SetTitleFromId(QWidget* window, unsigned id);
// Sets the caption (tab text) of a property page; the page keeps its own copy.
void SetPageCaptionId(platform::PropertyPage* page, unsigned id);
// Copies the text with its NUL into `buffer` of `capacity` bytes; a longer text
// is cut (at a character boundary) and the buffer is always NUL-terminated.
void LoadStringIdToBuffer(char* buffer, std::size_t capacity, unsigned id);
// For each i: stores the control with id controlIds[i] of `dialog` into
// controlSlots[i] (when there is such a slot) and sets its text to stringIds[i].
// Works on as many pairs as both id lists hold.
void SetDlgTextsFromIds(platform::Dialog& dialog, std::span<const int> controlIds,
                        std::span<QWidget*> controlSlots, std::span<const unsigned> stringIds);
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
// Appends the text to a list of texts.
void AddListStringId(std::vector<std::string>& list, unsigned id);
// 211 "Yes" when value & mask is non-zero, else 212 "No".
unsigned YesNoStringId(unsigned value, unsigned mask);
// Writes "<text A> <text B>" into `buffer` of `capacity` bytes (cut as above).
void FormatTwoIds(char* buffer, std::size_t capacity, unsigned idA, unsigned idB);
// 0 when `text` equals the text of `id` byte for byte, else non-zero.
int CompareWithStringId(const std::string& text, unsigned id);

// ---- Message boxes ----

// What a yes/no box is shown with.
struct MessageBoxParams {
  std::string text;
  std::string caption;
  unsigned style = 0;
};
// Yes/No with the question icon, caption "Telvane"; No is the default button
// when `defaultNo` is set.
void InitMessageBoxParams(MessageBoxParams& params, const std::string& text, bool defaultNo);

// The text of `id` with only an OK button and no icon.
void MessageBoxOkId(unsigned id);
// The text of `id` with an OK button; with `information` the information icon.
void MessageBoxId(unsigned id, bool information);
// Asks the text of `id`; true when the user chose Yes.
bool YesNoBoxId(unsigned id, bool defaultNo);
// Asks `text`; true when the user chose Yes.
bool YesNoBox(const std::string& text, bool defaultNo);
// Interactive: asks `text` with No as the default, true on Yes. Report mode:
// appends `text` to `report`, shows nothing and returns true.
bool MessageBoxOrReport(const std::string& text, bool interactive, std::vector<std::string>& report);
// One information box: the title, ":" and a line break, then "name = value"
// and a line break for every position present in both lists.
void ShowNameValueList(const std::string& title, const std::vector<std::string>& names,
                       const std::vector<std::string>& values);
// Warns (string 1237) when the PBX generation is not the configurator's own, 6.
void WarnConfigVersion(unsigned generation);

// The generation of configuration this program is made for.
constexpr unsigned kConfiguratorVersion = 6;

// Formats a table text with integers: every "%d"-style conversion (flags,
// width, precision) takes the next number; "%%" is a percent sign; any other
// conversion, or one without a number left, is kept as it stands. Table texts
// are never handed to printf.
std::string FormatTextInts(const std::string& format, std::initializer_list<long long> numbers);
