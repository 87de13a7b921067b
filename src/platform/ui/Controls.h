#pragma once
// Control wrappers whose notices behave the way the pages expect:
// - an edit announces a change for user typing and for every text set by code,
//   even when the text stays the same;
// - a combo announces a selection only when the user picks a row, and filling
//   it selects none;
// - an edit's limit and digits rule bind what the user types or pastes, never
//   the text the program sets;
// - a check box or push button announces a click only when clicked (by the
//   user or by click()); setting a state by code announces nothing;
// - a three-state check box cycles unchecked -> checked -> indeterminate ->
//   unchecked, and reading it turns indeterminate into unchecked.
// Texts handed to and read from controls are UTF-8; a text the PBX holds is
// handed over as a PbxText, which the control shows through PbxText::ToUi.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <string>

#include "platform/PbxText.h"

class QAbstractButton;
class QWidget;

namespace platform {

// Check states as the pages count them.
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

// A combo or list row index meaning "no row"; also the error answer of the
// combo operations.
constexpr int CB_ERR = -1;

class Edit : public QLineEdit {
  Q_OBJECT
 public:
  explicit Edit(QWidget* parent = nullptr);

  // Sets the text and always announces a change, even for the same text. The
  // text is shown whole, whatever the limit and the digits rule.
  void SetText(const std::string& text);
  std::string GetText() const;
  // The user cannot type or paste text that leaves more than `count`
  // characters (0: no limit); deleting is always possible. A longer text set
  // by the program stays whole.
  void SetLimitText(int count);
  // Only the digits 0 to 9 can be typed or pasted.
  void SetDigitsOnly(bool digitsOnly = true);

 signals:
  void changeNotice();

 private:
  // Whether the user's change from the shown text to `input` may stand.
  bool TakesInput(const QString& input) const;

  int limit_ = 0;
  bool digitsOnly_ = false;
  int byCode_ = 0;
  QString shown_;
};

class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit CheckBox(QWidget* parent = nullptr, bool threeState = false);

  // Sets BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; announces nothing.
  void SetCheck(int state);
  // The raw state, indeterminate included.
  int GetCheck() const;

 protected:
  void nextCheckState() override;
};

class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboBox(QWidget* parent = nullptr);

  void ResetContent();
  // Appends a row; returns its index. Filling a combo selects no row.
  int AddString(const std::string& text, std::intptr_t data = 0);
  // Inserts a row at `index` (appended when out of range); returns its index.
  int InsertString(int index, const std::string& text, std::intptr_t data = 0);
  // The same with a text the PBX holds, shown as its letters.
  int AddString(const PbxText& text, std::intptr_t data = 0);
  int InsertString(int index, const PbxText& text, std::intptr_t data = 0);
  int GetCount() const { return count(); }
  std::string GetRowText(int index) const;
  bool SetItemData(int index, std::intptr_t data);
  // CB_ERR for a row that does not exist.
  std::intptr_t GetItemData(int index) const;
  // The first row holding `data`, or CB_ERR.
  int FindItemData(std::intptr_t data) const;
  // CB_ERR when nothing is selected.
  int GetCurSel() const;
  // An index outside the rows (CB_ERR included) clears the selection.
  void SetCurSel(int index);

 signals:
  // The user chose a row (never raised by code that changes the selection).
  void selectNotice();
};

class PushButton : public QPushButton {
  Q_OBJECT
 public:
  explicit PushButton(const std::string& text = {}, QWidget* parent = nullptr);
};

// Text of any control or window: edits, labels, buttons, group boxes, editable
// combos; a top-level window or dialog gets its title.
void SetWidgetText(QWidget* widget, const std::string& text);
std::string GetWidgetText(const QWidget* widget);

// Check state of any button: check boxes (three states) and radio buttons.
void SetButtonState(QAbstractButton* button, int state);
int ButtonState(const QAbstractButton* button);

// The mark of a text field that shows "$" because the selected records differ.
void SetDiffersMark(QWidget* widget, bool differs);
bool HasDiffersMark(const QWidget* widget);

}  // namespace platform
