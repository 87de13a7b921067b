#pragma once
// "New barring table": creates barring tables one after the other (a record
// dialog in creation mode). The id field proposes the lowest free table
// number; Create checks the number (0..31, not in use; an empty field is 0),
// writes the new table with both lists empty, refreshes the barring list with
// it selected, reports it and proposes the next number; Exit closes.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CNewRestr : public CRecordDialog {
 public:
  static constexpr int kIdLabel = 1010;
  static constexpr int kIdEdit = 1004;

  explicit CNewRestr(RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;

  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  // The lowest free number, selected in the id field.
  void ProposeNext() override;

 private:
  static std::string FreeIdText();
  bool RefuseId(unsigned errorId);
  std::string proposedId_;  // the id the dialog proposed
  std::uint16_t key_ = 0;
};
