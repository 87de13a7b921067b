#pragma once
// The common frame of the private-directory and ACD pages: a report list with
// several selectable rows and the three picture buttons "Add", "Erase" and
// "Modify". Erase is enabled while a row is selected, Modify while exactly
// one is; a double click on a selected row modifies it, and a click on a
// column heading sorts by that column.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/ui/PropertySheet.h"
#include "kit/BitmapButtons.h"

namespace platform {
class ReportList;
}

class CDirListPage : public platform::PropertyPage {
  Q_OBJECT
 public:
  static constexpr int kList = 1020;
  static constexpr int kNewButton = 1555;
  static constexpr int kEraseButton = 1033;
  static constexpr int kModifyButton = 1556;

  platform::ReportList* List() const { return list_; }

 protected:
  explicit CDirListPage(QWidget* parent = nullptr);

  virtual void OnNew() = 0;
  virtual void OnModify() = 0;
  virtual void OnErase() = 0;
  virtual void OnColumnClick(int column) = 0;

  // Creates the buttons with their tool tips (once).
  void CreateButtons();
  // Erase and Modify by the selection.
  void UpdateButtons();
  // Selects row `row` alone and scrolls it into view (nothing without rows).
  void SelectRow(int row);
  // The item data of the selected rows, in row order.
  std::vector<std::int64_t> SelectedData() const;
  // The selected rows, ascending.
  std::vector<int> SelectedRows() const;

  void OnCommand(int id, platform::Notice notice) override;

 private:
  void OnDoubleClick();

  platform::ReportList* list_;
  std::array<BitmapButtonSpec, 3> buttons_;
};
