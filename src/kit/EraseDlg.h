#pragma once
// The erase dialog of the table modules: lists the rows selected in the table
// of one kind, asks, and erases them with the references that point at them.
//
// The dialog keeps the keys of the rows it lists, so a second "Yes" after an
// erase that stopped works on the rows that still exist and nothing else.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "kit/EraseTable.h"

class QListWidget;

class CDelete : public platform::Dialog {
 public:
  static constexpr int kQuestionText = 1018;
  static constexpr int kRowList = 1020;

  // The dialog of the kind with the module's erase entry; none for a kind
  // that cannot be erased (empty texts, nothing erased).
  CDelete(int kind, std::optional<EraseKind> entry, QWidget* parent = nullptr);

  QListWidget* RowList() const { return list_; }
  // Test seam: the lines the list shows now (UTF-8), as the user reads them.
  std::vector<std::string> ListedRows() const;
  // Rows erased while the dialog was open.
  int ErasedCount() const { return erasedCount_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  // Erases the listed rows that still exist; false when an erase stopped.
  bool EraseListed(EraseOutcome& outcome);
  // Keeps only the rows that still exist and lists them again.
  void ListSurvivingRows();

  bool hasEntry_ = false;
  EraseKind entry_;
  std::vector<std::uint16_t> keys_;               // the listed rows
  std::vector<std::uint16_t> referencesPending_;  // erased rows whose key references are not cleared yet
  int erasedCount_ = 0;
  QListWidget* list_ = nullptr;
};

// Runs the erase dialog with that entry; true when rows were erased.
bool RunEraseDialog(int kind, std::optional<EraseKind> entry);
