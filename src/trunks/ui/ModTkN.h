#pragma once
// "Trunk number modify": the number, name, description and company of the
// first selected trunk number (a record dialog in modification mode). Only
// the fields the user changed are checked and written. A new number or
// description refreshes the numbers with this one selected; a new number or
// name tells the PBX that the trunk-number table changed; the "Name" view is
// refreshed when shown.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CModTkN : public CRecordDialog {
 public:
  static constexpr int kNumberEdit = 1006;
  static constexpr int kNameEdit = 1007;
  static constexpr int kDescriptionEdit = 1008;
  static constexpr int kNumberLabel = 1012;
  static constexpr int kNameLabel = 1013;
  static constexpr int kDescriptionLabel = 1014;
  static constexpr int kCompanyLabel = 1015;
  static constexpr int kCaption = 1095;
  static constexpr int kCompanyCombo = 1787;

  // `refresh` shows the written records in the view that opened the dialog.
  // After a write the list of the numbers is refreshed when it shows a view
  // that the change alters (the names' view).
  using ViewRefresh = std::function<void(unsigned viewCommand)>;

  CModTkN(std::uint16_t key, RecordRefresh refresh, ViewRefresh refreshIfView, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override;
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  std::uint16_t key_;
  ViewRefresh refreshIfView_;
  bool numberChanged_ = false;
  bool nameChanged_ = false;
  bool descriptionChanged_ = false;
  bool companyChanged_ = false;
};
