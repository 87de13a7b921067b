#pragma once
// "New ACD number" / "Modify ACD number": one ACD number of the ACD page's
// owner, typed, or taken from a public-directory entry or from a
// private-directory entry of the owning extension. A record dialog: in
// creation mode "Create" validates and saves, and the dialog stays open for
// the next number; in modification mode OK saves the number of the row
// selected in the page and closes. The page's list shows the number saved.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CAcdNumbersPage;

class CNewACD : public CRecordDialog {
 public:
  static constexpr int kOwnerGroup = 1095;
  static constexpr int kRadioTyped = 1158;
  static constexpr int kRadioPublic = 1159;
  static constexpr int kRadioPrivate = 1160;
  static constexpr int kNumberEdit = 1155;
  static constexpr int kPublicCombo = 1156;
  static constexpr int kPrivateCombo = 1157;
  static constexpr std::size_t kNumberMax = 32;

  // Source types of the number.
  enum Source : int { kTyped = 0, kFromPublic = 1, kFromPrivate = 2 };

  CNewACD(bool creation, int ownerKind, CAcdNumbersPage* page, QWidget* parent = nullptr);

  // Test seam: where the number comes from, as the user chose (a Source).
  int SourceType() const { return source_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_ != 0; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override { ResetForm(); }

 private:
  void ResetForm();
  void SetSource(int source);
  void FillPublic(int indexToSelect);
  void FillPrivate(int indexToSelect);
  int SourceControl() const;
  bool IsExtensionOwner() const;
  bool Fail(const std::string& message);

  int ownerKind_;
  CAcdNumbersPage* page_;
  std::uint16_t ownerKey_ = 0;
  bool hasOwner_ = false;
  std::optional<std::uint8_t> edited_;
  int source_ = kTyped;
  int changed_ = 0;
  std::string number_;  // checked by Validate, written by Write
};
