/*
 * A page that edits one company's supervisor through a class choice and one list, holding the
 * change until OnApply stores it.
 */
#pragma once
// The "Supervisor" page of the company sheet: an extension or a group.
#include <cstdint>

#include "groups/ui/CompanyPage.h"
#include "kit/RecordPage.h"

class CSuperv : public CRecordPageOf<CCompany, FindCompanyRecord> {
 public:
  static constexpr unsigned kCaptionId = 828;  // Supervisor
  static constexpr int kExtRadio = 1238;
  static constexpr int kGroupRadio = 1317;
  static constexpr int kTargetCombo = 1308;

  explicit CSuperv(std::uint16_t company, QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  enum class Class { None, Extension, Group };
  void ShowClass(Class shown, int key);

  // The class whose rows the combo holds now; only ShowClass changes it, which keeps it in step
  // with the radios.
  Class class_ = Class::None;
  int modified_ = 0;
  int initialising_ = 0;
};
