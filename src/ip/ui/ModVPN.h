#pragma once
// The VPN node dialog, a record dialog. Creation mode ("New network node")
// proposes the lowest free node number and creates nodes one after the
// other: number, name, phone number and the route or trunk line the node is
// dialled over, written as items 0x3903, 0x3901 and 0x3904. Modification
// mode ("Modify network node") edits the name, phone number and selection of
// one node, writing only what the user changed. The rows of the route and
// trunk-line list carry their keys.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CModVPN : public CRecordDialog {
 public:
  static constexpr int kIdLabel = 1375;
  static constexpr int kIdEdit = 1004;
  static constexpr int kNameLabel = 1083;
  static constexpr int kNameEdit = 1007;
  static constexpr int kPhoneLabel = 1424;
  static constexpr int kPhoneEdit = 1423;
  static constexpr int kSelectionGroup = 1085;
  static constexpr int kRadioRoute = 1088;
  static constexpr int kRadioTrunk = 1089;
  static constexpr int kDestCombo = 1090;

  // Creation mode with no id; modification mode on the node `id`.
  // `refresh` shows the written node in the view that opened the dialog.
  CModVPN(bool creation, std::uint16_t id, RecordRefresh refresh, QWidget* parent = nullptr);

  // 0 none, 1 default route, 2 route, 3 trunk line.
  int SelectionType() const { return type_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return nameChanged_ || phoneChanged_ || selectionChanged_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  void ApplySelectionType(int type);
  std::uint16_t SelectionValue() const;

  std::uint16_t id_;
  int type_ = 0;
  bool nameChanged_ = false;
  bool phoneChanged_ = false;
  bool selectionChanged_ = false;
  bool filling_ = false;
  std::string proposedId_;  // the number the dialog proposed
  bool RefuseId(unsigned errorId);
  // What Write saves (PBX texts).
  unsigned number_ = 0;
  PbxText name_;
  PbxText phone_;
};
