#pragma once
// The carrier dialog of least-cost routing, a record dialog. Creation mode
// ("New carrier") proposes the lowest free carrier number and creates
// carriers one after the other: number, name, macro and selection (the
// default route, one route or one trunk line), written as items 0x3103,
// 0x3104 and 0x3105. Modification mode ("Modify carrier") edits the name,
// macro and selection of one carrier, writing only what the user changed.
// Rows of the route and trunk-line list carry their keys.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CNewCarr : public CRecordDialog {
 public:
  static constexpr int kIdLabel = 1375;
  static constexpr int kIdEdit = 1004;
  static constexpr int kNameLabel = 1083;
  static constexpr int kNameEdit = 1007;
  static constexpr int kMacroLabel = 1319;
  static constexpr int kMacroEdit = 1320;
  static constexpr int kSelectionGroup = 1085;
  static constexpr int kRadioDefault = 1087;
  static constexpr int kRadioRoute = 1088;
  static constexpr int kRadioTrunk = 1089;
  static constexpr int kDestCombo = 1090;

  // Creation mode with no key; modification mode on the carrier `key`.
  // `refresh` shows the written carrier in the view that opened the dialog.
  CNewCarr(bool creation, std::uint16_t key, RecordRefresh refresh, QWidget* parent = nullptr);

  // 0 none, 1 default route, 2 route, 3 trunk line.
  int SelectionType() const { return type_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return nameChanged_ || macroChanged_ || selectionChanged_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  void CollectCarriers();
  void ApplySelectionType(int type);
  std::uint16_t SelectionValue() const;

  std::uint16_t key_;
  int type_ = 0;
  bool nameChanged_ = false;
  bool macroChanged_ = false;
  bool selectionChanged_ = false;
  bool filling_ = false;
  std::vector<std::uint32_t> usedKeys_;
  std::vector<std::string> otherNames_;
  // What Write saves (PBX texts).
  std::uint16_t newKey_ = 0;
  // The id text ProposeNext put in the id edit.
  std::string proposedId_;
  PbxText name_;
  PbxText macro_;
};
