#pragma once
// What the table list asks of the rows it shows: their count, the text of a
// cell and the picture of a row, on demand. The list keeps no copy of the
// texts; a module answers from its records in the order it sorted them.
#include <string>

class CTableRows {
 public:
  virtual ~CTableRows() = default;
  // The rows shown now.
  virtual int RowCount() const = 0;
  // The text (UTF-8) of a cell; row and column are within range.
  virtual std::string CellText(int row, int column) const = 0;
  // The row's picture (see ImageLists.h); -1 for none.
  virtual int RowImage(int /*row*/) const { return -1; }
};
