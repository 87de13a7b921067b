#pragma once
// "New dialling code" / "Modify dialling code": the name of one dialling
// code and its list of codes (digits), each added once. Creation mode takes
// the lowest free id within 0x0A00..0x0AFF and refuses a new code when all
// 256 are used; it writes item 0x3101 (name, then the codes joined by ",").
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/BitmapButtons.h"
#include "kit/RecordDialog.h"

class CModPref : public CRecordDialog {
 public:
  static constexpr int kNameLabel = 1083;
  static constexpr int kNameEdit = 1007;
  static constexpr int kCodesGroup = 1322;
  static constexpr int kCodeEdit = 1155;
  static constexpr int kAddButton = 1558;
  static constexpr int kCodeList = 1020;
  static constexpr int kEraseButton = 1033;
  static constexpr unsigned kFullId = 64400;  // All the dialling codes are in use!

  // Creation mode (id unused) or modification of the dialling code `id`.
  // `refresh` refills the list that opened the dialog.
  CModPref(bool creation, std::uint16_t id, RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  void AddCode();
  void EraseCodes();
  void UpdateButtons();
  std::vector<std::string> Codes() const;

  std::uint16_t id_;
  bool changed_ = false;
  bool filling_ = false;
  std::array<BitmapButtonSpec, 2> buttons_;
  // What Write saves.
  std::uint16_t newId_ = 0;
  PbxText name_;
  // What the dialog showed at opening (modification): the name and the codes
  // the user changed are told from it.
  PbxText openedName_;
  std::vector<std::string> openedCodes_;
};
