/*
 * Fills list boxes and combos with rows that carry a 64-bit key, and finds, selects, copies, moves
 * and removes rows by that key or by the selection. The widgets themselves hold the state: keys
 * are read back from the item data, and no table of rows is kept between calls. Moving between two
 * lists is a copy followed by a removal, both driven by the source's selection. The button helpers
 * at the end derive their state from the selection and row counts, so they have to be called again
 * after a change.
 */
#include "ui_helpers/ui/KeyedRows.h"

#include <QComboBox>
#include <QVariant>
#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "platform/ui/ListBox.h"
#include "ui_helpers/Validators.h"

namespace {

// Only the part before the first "-" is parsed: "12-Sales" is read as "12". A text without a dash
// is passed whole, since find then returns npos and substr takes everything.
long long RowNumber(const std::string& text) {
  return LeadingDecimal(std::string_view(text).substr(0, text.find('-')));
}

// A null button is ignored, so pages without one can use the same helpers.
void EnableButton(QWidget* button, bool enable) {
  if (button) button->setEnabled(enable);
}

// Moves the row only if exactly one is selected and the target row exists; otherwise the list
// stays as it is. In each case the caller gets the limits for the resulting position.
RowMoveLimits MoveSelectedRow(platform::ListBox& list, int step) {
  const std::vector<int> selected = list.GetSelItems();
  if (selected.size() != 1) return SingleRowMoveLimits(list);
  const int from = selected.front();
  const int to = from + step;
  if (to < 0 || to >= list.GetCount()) return SingleRowMoveLimits(list);
  // Text and key are copied first, since deleting the row discards them.
  const std::string text = list.GetText(from);
  const std::intptr_t key = list.GetItemData(from);
  list.DeleteString(from);
  // The target index fits the shortened list in both directions: moving A down in A, B, C leaves
  // B, C, and inserting at 1 gives B, A, C.
  list.InsertString(to, text, key);
  list.SelectOnly(to);
  if (QListWidgetItem* item = list.item(to)) list.scrollToItem(item);
  return SingleRowMoveLimits(list);
}

}  // namespace

// ---- Filling ----

void FillKeyedRows(platform::ListBox& list, const std::vector<KeyedRow>& rows) {
  list.ResetContent();
  for (const KeyedRow& row : rows) list.InsertString(-1, row.text, static_cast<std::intptr_t>(row.key));
}

void FillKeyedRows(QComboBox& combo, const std::vector<KeyedRow>& rows, std::optional<std::int64_t> chosen) {
  combo.clear();
  int chosenRow = -1;
  for (const KeyedRow& row : rows) {
    combo.addItem(QString::fromStdString(row.text), QVariant::fromValue<qlonglong>(row.key));
    // The first row with the chosen key wins if the key occurs twice. A key that matches no row,
    // or none given, leaves the combo without selection.
    if (chosen && *chosen == row.key && chosenRow < 0) chosenRow = combo.count() - 1;
  }
  combo.setCurrentIndex(chosenRow);
}

// ---- Reading keys back ----

std::vector<std::int64_t> RowKeys(const platform::ListBox& list) {
  std::vector<std::int64_t> keys;
  for (int row = 0; row < list.GetCount(); ++row) keys.push_back(list.GetItemData(row));
  return keys;
}

std::vector<std::int64_t> SelectedKeys(const platform::ListBox& list) {
  std::vector<std::int64_t> keys;
  for (int row : list.GetSelItems()) keys.push_back(list.GetItemData(row));
  return keys;
}

std::optional<std::int64_t> ChosenKey(const QComboBox& combo) {
  const int row = combo.currentIndex();
  if (row < 0) return std::nullopt;
  const QVariant data = combo.itemData(row);
  // A row without data counts as no choice. The optional result keeps that apart from key 0, which
  // is a valid answer.
  if (!data.isValid()) return std::nullopt;
  return data.toLongLong();
}

int FindKeyRow(const platform::ListBox& list, std::int64_t key) {
  for (int row = 0; row < list.GetCount(); ++row)
    if (list.GetItemData(row) == key) return row;
  return -1;
}

int FindKeyRow(const QComboBox& combo, std::int64_t key) {
  for (int row = 0; row < combo.count(); ++row) {
    const QVariant data = combo.itemData(row);
    // The validity test matters for key 0, because an invalid variant also converts to 0 and would
    // match.
    if (data.isValid() && data.toLongLong() == key) return row;
  }
  return -1;
}

void SelectKeys(platform::ListBox& list, const std::vector<std::int64_t>& keys) {
  // Clears the old selection, so the result is exactly the keys found; keys without a row are
  // skipped.
  list.SelectOnly(-1);
  int last = -1;
  for (std::int64_t key : keys) {
    const int row = FindKeyRow(list, key);
    if (row < 0) continue;
    list.SetSel(row, true);
    last = row;
  }
  // Scrolls to the row of the last key found in the order of `keys`, which need not be the lowest
  // row. If none was found, item(-1) is null and the view stays put.
  if (QListWidgetItem* item = list.item(last)) list.scrollToItem(item);
}

// ---- Rows between two lists ----

std::vector<std::int64_t> CopySelectedRows(const platform::ListBox& source, platform::ListBox& target,
                                           RowPlace place) {
  // The target's keys are read once and kept beside its rows: a list of
  // thousands of rows takes each added row without reading every row again.
  // The numbers of the rows, for a number order, are kept the same way.
  std::vector<std::int64_t> targetKeys = RowKeys(target);
  std::vector<long long> targetNumbers;
  if (place == RowPlace::NumberOrder)
    for (int row = 0; row < target.GetCount(); ++row) targetNumbers.push_back(RowNumber(target.GetText(row)));
  std::unordered_set<std::int64_t> held(targetKeys.begin(), targetKeys.end());
  std::vector<std::int64_t> added;
  for (int row : source.GetSelItems()) {
    const std::int64_t key = source.GetItemData(row);
    // Skips a key the target already holds, and also one that was added earlier in this same loop.
    if (!held.insert(key).second) continue;
    const std::string text = source.GetText(row);
    // The end of the list, which stands when no order is asked for or no greater entry exists.
    std::size_t index = targetKeys.size();
    if (place == RowPlace::KeyOrder) {
      // The place before the first greater key: with 10, 30, 50 in the target, key 40 goes to
      // index 2. The scan is linear, so it does not need the target to be sorted already.
      index = static_cast<std::size_t>(
          std::find_if(targetKeys.begin(), targetKeys.end(), [key](std::int64_t k) { return k > key; }) -
          targetKeys.begin());
    } else if (place == RowPlace::NumberOrder) {
      const long long number = RowNumber(text);
      // A row goes behind rows of equal number: adding 15 to 12, 15, 20 gives index 2.
      const auto at =
          std::find_if(targetNumbers.begin(), targetNumbers.end(), [number](long long n) { return n > number; });
      index = static_cast<std::size_t>(at - targetNumbers.begin());
      targetNumbers.insert(at, number);
    }
    // The kept keys and the list have to receive the row at the same index, as the next searches
    // and the final selection use the vector in place of the list.
    targetKeys.insert(targetKeys.begin() + static_cast<std::ptrdiff_t>(index), key);
    target.InsertString(static_cast<int>(index), text, static_cast<std::intptr_t>(key));
    added.push_back(key);
  }
  // When nothing was added, the target keeps its present selection and scroll position.
  if (added.empty()) return added;
  // The rows added are the selection, wherever their place is; the last one
  // added is scrolled into view.
  const std::unordered_set<std::int64_t> addedKeys(added.begin(), added.end());
  target.SelectOnly(-1);
  int last = -1;
  for (int row = 0; row < static_cast<int>(targetKeys.size()); ++row) {
    if (!addedKeys.count(targetKeys[static_cast<std::size_t>(row)])) continue;
    target.SetSel(row, true);
    if (targetKeys[static_cast<std::size_t>(row)] == added.back()) last = row;
  }
  if (QListWidgetItem* item = target.item(last)) target.scrollToItem(item);
  return added;
}

void RemoveSelectedRows(platform::ListBox& list) {
  // Each run of neighbouring rows goes at once, from the last run to the first.
  const std::vector<int> rows = list.GetSelItems();
  // `end` is one past the run being looked for. With rows 2, 3, 4 and 7 selected, row 7 goes
  // first, then three rows from row 2. Working backwards keeps the remaining indices right, since
  // a deletion shifts only the rows behind it. This relies on the selection being listed in
  // ascending order.
  std::size_t end = rows.size();
  while (end > 0) {
    std::size_t begin = end - 1;
    while (begin > 0 && rows[begin - 1] == rows[begin] - 1) --begin;
    list.DeleteRows(rows[begin], static_cast<int>(end - begin));
    end = begin;
  }
  list.SelectOnly(0);
  list.SetTopIndex(0);
}

std::vector<std::int64_t> MoveSelectedRows(platform::ListBox& source, platform::ListBox& target, RowPlace place) {
  // The copy has to come first, because it reads the selection that the removal takes away.
  // Selected rows whose key the target already held leave the source too, but are not in the
  // result.
  std::vector<std::int64_t> added = CopySelectedRows(source, target, place);
  RemoveSelectedRows(source);
  return added;
}

// ---- One row up or down ----

RowMoveLimits SingleRowMoveLimits(const platform::ListBox& list) {
  RowMoveLimits limits;
  const std::vector<int> selected = list.GetSelItems();
  // With no or several rows selected, or a single row in the list, the limits keep their default
  // values.
  if (selected.size() == 1 && list.GetCount() > 1) {
    limits.upBlocked = selected.front() == 0;
    limits.downBlocked = selected.front() == list.GetCount() - 1;
  }
  return limits;
}

RowMoveLimits MoveSelectedRowUp(platform::ListBox& list) { return MoveSelectedRow(list, -1); }
RowMoveLimits MoveSelectedRowDown(platform::ListBox& list) { return MoveSelectedRow(list, 1); }

// ---- Buttons ----

bool CanAddSelectedRows(const platform::ListBox& source, const platform::ListBox& target, int limit) {
  const int selected = source.GetSelCount();
  // Counts the whole selection, including rows the target already holds and a copy would skip.
  // With a limit of 10 and 8 rows in the target, 2 selected rows are accepted and 3 are not.
  return selected > 0 && selected + target.GetCount() <= limit;
}

void EnableAddButton(const platform::ListBox& source, const platform::ListBox& target, QWidget* button, int limit) {
  EnableButton(button, CanAddSelectedRows(source, target, limit));
}

void EnableOnSelection(const platform::ListBox& list, QWidget* button) { EnableButton(button, list.GetSelCount() > 0); }
