#pragma once
// "New working mode" / "Modify working mode" of one company (a record
// dialog). Creation proposes the lowest free mode number, writes the mode's
// name and its initial settings (the operator of mode 1 off line, the
// company's extensions and trunk numbers), reports it and proposes the next;
// it closes once the company has 16 modes. Modification renames one mode and
// writes nothing when the name is left as it was. A name must be unique
// within the company (case counting).
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

struct CCompany;

class CModMode : public CRecordDialog {
 public:
  static constexpr int kNumberLabel = 1003;
  static constexpr int kNameLabel = 1006;
  static constexpr int kNameEdit = 1007;

  // `mode`: the mode to rename; ignored when creating.
  CModMode(bool creation, std::uint8_t company, std::uint16_t mode, RecordRefresh refresh,
           QWidget* parent = nullptr);

  std::uint16_t Mode() const { return mode_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return nameChanged_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  // The next free number with an empty name; closes at 16 modes.
  void ProposeNext() override;

 private:
  void ShowNumber();

  std::uint8_t company_;
  std::uint16_t mode_;
  static std::uint16_t FreeModeNumber(const CCompany& company);
  bool RefuseTakenNumber();
  PbxText name_;
  bool nameChanged_ = false;
};
