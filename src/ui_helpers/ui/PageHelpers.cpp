/*
 * Carries values between records and the controls of pages that edit one or several records at
 * once. When filling, fields and boxes show what the records share, and a differing one gets the
 * differs mark or the indeterminate state. When reading back, that state leaves an option word's
 * bits alone, and the mark is handed on with the field's text. Changes are noted through flags
 * owned by the caller, while the profile level and the pending reset live in the application
 * object.
 */
#include "ui_helpers/ui/PageHelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <algorithm>

#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "kit/NexaloApp.h"

namespace {

// One updater is shared by the whole program; as a function-local static it is built on first use,
// so it can be set or called at any time during start-up.
std::function<void()>& ResetToolbarUpdater() {
  static std::function<void()> updater;
  return updater;
}

bool HasAny(std::uint32_t word, std::uint32_t mask) { return (word & mask) != 0; }

std::string ValueText(const CValue& v) { return v.set ? std::to_string(v.value) : std::string(); }

// Shows the first text, or "$" with the differs mark when any other differs.
template <class List, class TextOf>
void ShowCommon(std::span<const List> lists, std::span<QWidget* const> windows, TextOf textOf) {
  std::size_t n = std::min(lists.size(), windows.size());
  for (std::size_t i = 0; i < n; ++i) {
    QWidget* window = windows[i];
    const List& list = lists[i];
    if (list.empty()) {  // no record: nothing to show
      platform::SetWidgetText(window, {});
      platform::SetDiffersMark(window, false);
      continue;
    }
    std::string first = textOf(list.front());
    // The texts are compared, not the values: an unset number is empty and so differs from a set
    // 0, which shows as "0".
    bool differs = std::any_of(list.begin() + 1, list.end(),
                               [&](const auto& element) { return textOf(element) != first; });
    platform::SetWidgetText(window, differs ? std::string(kDiffersText) : first);
    // The mark is written on both paths, so one left from an earlier filling is cleared when the
    // records now agree.
    platform::SetDiffersMark(window, differs);
  }
}

}  // namespace

// ---- Profile tests ----

bool IsProfileAboveUser() { return theApp().ProfileLevel > 0; }
bool IsProfileAboveInstaller() { return theApp().ProfileLevel > 1; }
bool IsProfileAboveAdministrator() { return theApp().ProfileLevel > 2; }


// ---- Reset toolbar ----

void SetResetToolbarUpdater(std::function<void()> updater) { ResetToolbarUpdater() = std::move(updater); }

void UpdateResetToolbar() {
  // Calling an empty std::function would throw, so nothing happens until an updater is installed.
  if (const auto& updater = ResetToolbarUpdater()) updater();
}

// ---- Page state ----

void MarkPageModified(QWidget* page, int& changedFlag, int initialising) {
  if (initialising) return;  // the page's own filling is no user change
  changedFlag = 1;
  if (auto* propertyPage = qobject_cast<platform::PropertyPage*>(page)) propertyPage->SetModified(true);
}

int NoteResetRequired(unsigned /*stringId*/, int& noted) {
  noted = 1;
  // A pending value that is already non-zero is kept as it is, not overwritten with 1.
  if (!theApp().ResetPending) theApp().ResetPending = 1;
  UpdateResetToolbar();
  return 0;
}

// ---- Check boxes and option words ----

int GetCheckState(QAbstractButton* box) {
  if (!box) return platform::BST_UNCHECKED;
  // This changes the box on screen too, so the "differs" state is lost after the call;
  // FlagFromCheck reads the box without touching it.
  if (platform::ButtonState(box) == platform::BST_INDETERMINATE)
    platform::SetButtonState(box, platform::BST_UNCHECKED);
  return platform::ButtonState(box);
}

void FlagFromCheck(std::uint32_t& word, std::uint32_t mask, QAbstractButton* box) {
  switch (platform::ButtonState(box)) {
    case platform::BST_CHECKED: word |= mask; break;
    case platform::BST_UNCHECKED: word &= ~mask; break;
    default: break;  // indeterminate: every record keeps its own bits
  }
}

void SetOrClearFlag(std::uint32_t& word, std::uint32_t mask, int flag) {
  if (flag)
    word |= mask;
  else
    word &= ~mask;
}

bool ReadCheckFlags(std::span<QAbstractButton* const> boxes, std::span<const std::uint32_t> masks,
                    std::span<const int> changed, std::uint32_t& word) {
  std::size_t n = std::min({boxes.size(), masks.size(), changed.size()});
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    // Bits of unchanged boxes stay as they are in the word, so the caller should pass the record's
    // present word, not a fresh zero.
    if (!changed[i]) continue;
    // Set even if the box is indeterminate and the word therefore stays the same.
    any = true;
    FlagFromCheck(word, masks[i], boxes[i]);
  }
  return any;
}

void SetChecksFromItems(std::span<const std::uint32_t> masks, std::span<QAbstractButton* const> boxes,
                        std::span<const std::uint32_t> words) {
  if (words.empty()) return;
  std::size_t n = std::min(masks.size(), boxes.size());
  for (std::size_t i = 0; i < n; ++i) {
    // A mask of several bits counts as set when one of them is: with mask 6, the words 2 and 4
    // both read as checked, so the box is checked and not indeterminate.
    bool checked = HasAny(words[0], masks[i]);
    bool differs = std::any_of(words.begin() + 1, words.end(),
                               [&](std::uint32_t w) { return HasAny(w, masks[i]) != checked; });
    platform::SetButtonState(boxes[i], differs ? platform::BST_INDETERMINATE
                                               : (checked ? platform::BST_CHECKED : platform::BST_UNCHECKED));
  }
}

// ---- Several selected records ----

void SelectCommonComboValue(QComboBox* combo, std::span<const int> values) {
  if (!combo) return;
  int row = -1;
  if (!values.empty()) {
    int first = values.front();
    bool common = std::all_of(values.begin(), values.end(), [&](int v) { return v == first; });
    // With five rows, a common value 3 selects row 2, while 0 or 6 has no row and leaves -1, which
    // clears the combo's selection.
    if (common && first >= 1 && first <= combo->count()) row = first - 1;
  }
  combo->setCurrentIndex(row);
}

void ShowValueLists(std::span<const std::vector<CValue>> lists, std::span<QWidget* const> windows) {
  ShowCommon(lists, windows, [](const CValue& v) { return ValueText(v); });
}

void ShowTextLists(std::span<const std::vector<std::string>> lists, std::span<QWidget* const> windows) {
  ShowCommon(lists, windows, [](const std::string& s) { return s; });
}

MarkedField ReadMarkedNumberField(const QWidget* field) {
  // The mark is passed beside the text because "$" alone cannot tell differing records from a "$"
  // that was typed.
  return ReadMarkedNumber(platform::GetWidgetText(field), platform::HasDiffersMark(field));
}

MarkedField ReadMarkedTextField(const QWidget* field) {
  return ReadMarkedText(platform::GetWidgetText(field), platform::HasDiffersMark(field));
}

// ---- Resetting controls ----

void SetButtonCheck(QAbstractButton* button, int flag) {
  platform::SetButtonState(button, flag ? platform::BST_CHECKED : platform::BST_UNCHECKED);
}

void ResetButton(QAbstractButton* button) {
  if (!button) return;
  platform::SetButtonState(button, platform::BST_UNCHECKED);
  button->setEnabled(false);
}

void ClearAndDisable(QWidget* window) {
  if (!window) return;
  platform::SetWidgetText(window, {});
  window->setEnabled(false);
}

void ResetCombo(QComboBox* combo) {
  if (!combo) return;
  combo->clear();
  combo->setEnabled(false);
}

void SetWindowNumber(long value, QWidget* window, int radix) {
  // A radix below 2 would divide by zero or never end the loop below, and one above 36 would run
  // past the digit string.
  if (radix < 2 || radix > 36) radix = 10;
  std::string text;
  if (radix == 10) {
    text = std::to_string(value);
  } else {
    // Negative values wrap to the unsigned word: -1 in radix 16 gives "ffffffff".
    auto word = static_cast<std::uint32_t>(value);
    // Digits come out lowest first and are put in front: 26 in radix 16 gives "a", then "1a". The
    // test at the end lets 0 still produce "0".
    do {
      text.insert(text.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[word % static_cast<unsigned>(radix)]);
      word /= static_cast<unsigned>(radix);
    } while (word != 0);
  }
  platform::SetWidgetText(window, text);
}
