#pragma once
// The "User announce" page of the company sheet: the working mode whose
// notice users hear, or none. The modes are listed by number and rows carry
// the mode number, so the stored value (item 0x27D0) is the chosen mode's
// number whatever order the mode list was sorted in; a stored value that
// names no mode of the company shows no choice.
#include <cstdint>

#include "groups/ui/CompanyPage.h"
#include "kit/RecordPage.h"

class CUserAnn : public CRecordPageOf<CCompany, FindCompanyRecord> {
 public:
  static constexpr unsigned kCaptionId = 1998;  // User announce
  static constexpr int kModeLabel = 1360;
  static constexpr int kModeCombo = 1075;

  explicit CUserAnn(std::uint16_t company, QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  int modified_ = 0;
  int initialising_ = 0;
};
