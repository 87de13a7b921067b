#pragma once
// "New DDI table": creates DDI tables one after the other (a record dialog
// in creation mode). The id field proposes the lowest free table number;
// Create checks the number (0..255, not in use now: a proposal another user
// took meanwhile gives way to the next free one) and the outgoing suffix (DDI
// digits, not empty), refuses a name or suffix the store cannot hold, writes
// the table's name and suffix, reports it, selects its leaf and proposes the
// next number; Exit closes.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"
#include "platform/PbxText.h"

class CNewDDI : public CRecordDialog {
 public:
  static constexpr int kIdLabel = 1010;
  static constexpr int kIdEdit = 1004;
  static constexpr int kNameLabel = 1013;
  static constexpr int kNameEdit = 1007;
  static constexpr int kSuffixLabel = 1014;
  static constexpr int kSuffixEdit = 1008;

  explicit CNewDDI(RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;

  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  bool RefuseId(unsigned errorId);
  std::string proposedId_;  // the id the dialog proposed
  std::uint16_t key_ = 0;
  std::string idText_;  // what was created, for the summary
  PbxText name_, suffix_;
};
