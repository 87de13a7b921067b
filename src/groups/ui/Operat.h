#pragma once
// The "Operator" page of the company sheet: the operator (an extension or a
// group) of each working mode. Several modes may be selected: the radios and
// the list show their common operator, or nothing when they differ in
// class. A mode without an operator must get one before the page is left.
// Saving writes each changed mode's operator and clears "Don't disturb" and
// the message of the extensions that answer for it.
#include <array>
#include <cstdint>

#include "groups/ui/CompanyPage.h"
#include "groups/WorkingModes.h"
#include "kit/RecordPage.h"

class COperat : public CRecordPageOf<CCompany, FindCompanyRecord> {
 public:
  static constexpr unsigned kCaptionId = 829;  // Operator
  static constexpr int kModeList = 1471;
  static constexpr int kSelectionGroup = 1322;
  static constexpr int kExtRadio = 1238;
  static constexpr int kGroupRadio = 1317;
  static constexpr int kTargetCombo = 1308;

  explicit COperat(std::uint16_t company, QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  // The modes of the selected rows (their ids), in row order.
  std::vector<int> SelectedModes() const;
  void ShowSelection();
  void OnRadio(bool extension);
  void OnTargetChosen();
  [[nodiscard]] bool SaveOperators();

  std::array<std::uint16_t, kMaxWorkingModes> operators_{};
  std::array<bool, kMaxWorkingModes> changed_{};
  // Changed only to write a mode without operator as 0: written only while
  // the company still has none stored for that mode.
  std::array<bool, kMaxWorkingModes> unsetOnly_{};
  int modified_ = 0;
  int initialising_ = 0;
};
