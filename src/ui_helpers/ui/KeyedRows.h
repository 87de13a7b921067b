#pragma once
// Keyed rows: every row of a list box or a combo carries the key of its
// record as item data, and code reads keys back, never a row's text (texts
// are for the user and may change with the language or a label). The
// helpers fill rows from (key, text) pairs, read keys back, move selected
// rows between an "available" and an "assigned" list, move one row up or
// down, and enable the move buttons. Texts are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QWidget;
namespace platform {
class ListBox;
}

struct KeyedRow {
  std::int64_t key = 0;
  std::string text;
};

// ---- Filling ----
// The list emptied and filled with the rows in order; no row selected.
void FillKeyedRows(platform::ListBox& list, const std::vector<KeyedRow>& rows);
// The combo emptied and filled with the rows in order; the row of `chosen`
// chosen, else none.
void FillKeyedRows(QComboBox& combo, const std::vector<KeyedRow>& rows,
                   std::optional<std::int64_t> chosen = std::nullopt);

// ---- Reading keys back ----
// The key of every row, in row order.
std::vector<std::int64_t> RowKeys(const platform::ListBox& list);
// The keys of the selected rows, in row order.
std::vector<std::int64_t> SelectedKeys(const platform::ListBox& list);
// The key of the chosen row; none when no row is chosen.
std::optional<std::int64_t> ChosenKey(const QComboBox& combo);
// The (first) row holding `key`, or -1.
int FindKeyRow(const platform::ListBox& list, std::int64_t key);
int FindKeyRow(const QComboBox& combo, std::int64_t key);
// Selects exactly the rows of these keys (keys without a row are skipped);
// the last of them is scrolled into view.
void SelectKeys(platform::ListBox& list, const std::vector<std::int64_t>& keys);

// ---- Rows between two lists ----
enum class RowPlace {
  AtEnd,     // appended in the source's order
  KeyOrder,  // before the first row with a greater key
  // before the first row with a greater number: the text before the first
  // "-" read as a decimal number ("300-Porter" is 300, a row without digits 0)
  NumberOrder,
};
// Adds to `target` each selected row of `source` whose key it does not hold
// yet, with its text and key, at the place asked for. The rows added become
// the target's selection; the source keeps its rows. Returns the keys added.
std::vector<std::int64_t> CopySelectedRows(const platform::ListBox& source, platform::ListBox& target,
                                           RowPlace place);
// Deletes the selected rows; the first row is then selected and scrolled to
// the top.
void RemoveSelectedRows(platform::ListBox& list);
// CopySelectedRows, then RemoveSelectedRows on the source.
std::vector<std::int64_t> MoveSelectedRows(platform::ListBox& source, platform::ListBox& target, RowPlace place);

// ---- One row up or down ----
// Whether the single selected row can move up or down (both blocked unless
// exactly one row is selected in a list of two rows or more).
struct RowMoveLimits {
  bool upBlocked = true;
  bool downBlocked = true;
};
RowMoveLimits SingleRowMoveLimits(const platform::ListBox& list);
// Moves the single selected row by one, with its key; returns the new limits.
RowMoveLimits MoveSelectedRowUp(platform::ListBox& list);
RowMoveLimits MoveSelectedRowDown(platform::ListBox& list);

// ---- Buttons ----
// Whether the selected rows of `source` may go to `target`, which holds at
// most `limit` rows: at least one row selected, and the selected rows with
// the target's rows within the limit.
bool CanAddSelectedRows(const platform::ListBox& source, const platform::ListBox& target, int limit);
// Enables `button` (none: nothing) by CanAddSelectedRows.
void EnableAddButton(const platform::ListBox& source, const platform::ListBox& target, QWidget* button, int limit);
// Enables `button` (none: nothing) while the list has a selected row.
void EnableOnSelection(const platform::ListBox& list, QWidget* button);
