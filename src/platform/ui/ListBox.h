#pragma once
// A list box as the pages use it: rows of text with item data, single,
// multiple (each click toggles) or extended (Ctrl and Shift) selection, and
// optionally sorted rows (case-insensitive, ASCII folding). It announces a
// selection change only when the user changes the selection; selections made
// by code announce nothing. Texts are UTF-8; a text the PBX holds is handed
// over as a PbxText, shown through PbxText::ToUi.
#include <QListWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/PbxText.h"

namespace platform {

class ListBox : public QListWidget {
  Q_OBJECT
 public:
  enum class Selection { Single, Multiple, Extended };

  explicit ListBox(QWidget* parent = nullptr, Selection selection = Selection::Single, bool sorted = false);

  void ResetContent();
  // Adds a row: at the end, or at its sorted place for a sorted list; returns
  // its index.
  int AddString(const std::string& text, std::intptr_t data = 0);
  // Inserts a row at `index` (appended when out of range); returns its index.
  int InsertString(int index, const std::string& text, std::intptr_t data = 0);
  // The same with a text the PBX holds (or will hold), shown as its letters;
  // the row keeps the text's bytes (GetPbxText).
  int AddString(const PbxText& text, std::intptr_t data = 0);
  int InsertString(int index, const PbxText& text, std::intptr_t data = 0);
  // Deletes a row; false when there is none at `index`.
  bool DeleteString(int index);
  // Deletes `rowCount` rows from `first` at once; false when they are not all there.
  bool DeleteRows(int first, int rowCount);
  int GetCount() const { return count(); }
  std::string GetText(int index) const;
  // The row's text replaced by a PBX text.
  void SetRowText(int index, const PbxText& text);
  // The PBX text of a row added as one; nothing for a row added as plain text.
  std::optional<PbxText> GetPbxText(int index) const;
  std::intptr_t GetItemData(int index) const;
  // The first row whose text equals `text` exactly, or -1.
  int FindStringExact(const std::string& text) const;

  // Selection (never announced).
  void SetSel(int index, bool selected);
  // Only the row at `index` selected (none when out of range).
  void SelectOnly(int index);
  int GetSelCount() const;
  // The selected rows, in row order.
  std::vector<int> GetSelItems() const;
  // The first selected row, or -1.
  int GetCurSel() const;
  // Scrolls the row to the top of the list.
  void SetTopIndex(int index);

 signals:
  // The user changed the selection.
  void selectNotice();

 private:
  // Where AddString puts a row showing `shown`: the end, or in a sorted list
  // before the first row it sorts before.
  int AddIndex(const std::string& shown) const;
  bool sorted_;
  int quiet_ = 0;  // selection changes made by code are not announced
};

}  // namespace platform
