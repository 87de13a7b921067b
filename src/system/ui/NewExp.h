#pragma once
// "New expansion": creates expansion cabinets one after the other (a record
// dialog in creation mode). The id field proposes the first free number;
// Create checks the number (1..15, not in use) and the IP address, writes the
// expansion's items, refreshes the expansions table with it selected,
// reports it in an information box and prepares the next one; Exit closes.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CNewExp : public CRecordDialog {
 public:
  static constexpr int kIdLabel = 1003;
  static constexpr int kIdEdit = 1004;
  static constexpr int kNameLabel = 1006;
  static constexpr int kNameEdit = 1007;
  static constexpr int kAddressLabel = 1170;
  static constexpr int kAddressEdit = 1171;  // a dotted IPv4 address
  static constexpr int kTypeGroup = 1709;
  static constexpr int kType10Radio = 1712;
  static constexpr int kType11Radio = 1710;
  static constexpr int kType12Radio = 1711;

  explicit CNewExp(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;

  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  // The first free number, no name, no address, type 10.
  void ProposeNext() override;

 private:
  std::string proposedId_;  // the number the dialog proposed
  bool RefuseId(unsigned errorId);
  // The validated expansion that Write creates.
  unsigned number_ = 0;
  std::uint32_t address_ = 0;
  std::string addressText_;
  PbxText name_;
  int type_ = 0;
};
