#pragma once
// "New call group": creates call groups one after the other (a record
// dialog in creation mode). The fields propose the first free Id and
// number of this PBX's node. "Create" checks the Id (0..255, 0..63 up to
// PBX generation 5, not in use), the number (a number no other group has
// or begins with, then the numbering warnings), and the type; it writes the
// group's number, name and type and runs the group's member list as a
// dialog:
// - closed with OK, the group is reported, refreshed with it selected, and
//   the next Id and number proposed from it;
// - cancelled by the user, the group is deleted again with its items;
// - ended by a failed write, nothing is deleted or reported, and this
//   dialog stops as well.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CNewGrp : public CRecordDialog {
 public:
  static constexpr int kIdLabel = 1010;
  static constexpr int kIdEdit = 1004;
  static constexpr int kNumberLabel = 1012;
  static constexpr int kNumberEdit = 1006;
  static constexpr int kNameLabel = 1013;
  static constexpr int kNameEdit = 1007;
  static constexpr int kTypeLabel = 1017;
  static constexpr int kTypeCombo = 1016;

  // `refresh` shows the groups created in the view that opened the dialog.
  explicit CNewGrp(RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;

  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  // The proposal: the first free Id, and the first free number from `start`
  // (none: from the default start).
  void ProposeNextGroup(long long start);
  // The Id and the number against the groups as stored now: false after
  // the refusal.
  bool CheckIdAndNumber();
  bool RefuseId(unsigned errorId);
  std::string proposedId_;  // the Id the dialog proposed

  std::uint16_t code_ = 0;
  int type_ = 0;
  bool created_ = false;  // the last Create kept its group
};
