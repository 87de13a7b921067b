#pragma once
// "New company" / "Modify company": the name of a company (a record dialog).
// Creation proposes the first free company number, creates the company with
// its name, its operators and supervisor (the operator group when it exists)
// and its two default working modes, all written as items, reports it and
// proposes the next number; it closes once the table holds 16 companies.
// Modification renames the selected company; its name item is written again
// even when the name is unchanged.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CModComp : public CRecordDialog {
 public:
  static constexpr int kNameLabel = 1013;
  static constexpr int kNameEdit = 1007;

  // `number`: the company to modify; ignored when creating.
  CModComp(bool creation, std::uint8_t number, QWidget* parent = nullptr);

  std::uint8_t Number() const { return number_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  // The next free number with an empty name; closes at 16 companies.
  void ProposeNext() override;

 private:
  std::uint8_t number_;
  PbxText name_;                         // the validated name
  bool nameChanged_ = false;
};
