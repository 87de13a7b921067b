#pragma once
// "Options", the first page of the "Charges documentation" sheet: whether
// charge documentation is on and which calls it documents (bits of options
// word A), how many digits of the caller's number are masked (item 0x2717, 3
// when absent) and the cost of one second or charge unit (item 0x270D, in
// ten-thousandths). Ticking "Enabling" makes the Print page of the same sheet
// follow at once; it reaches that page through the sheet only.
#include "kit/RecordPage.h"

class CDocPrint;

class CDocAdd : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 119;  // Options
  static constexpr int IDC_ENABLING = 1237;
  static constexpr int IDC_EXTENSION_CALLS = 1238;
  static constexpr int IDC_NO_ANSWER_CALLS = 1241;
  static constexpr int IDC_CIRCULAR_BUFFER = 1259;
  static constexpr int IDC_DIGITS = 1244;
  static constexpr int IDC_SECONDS = 1247;
  static constexpr int IDC_CHARGE = 1248;
  static constexpr int IDC_COST_LABEL = 1258;
  static constexpr int IDC_UNITS = 1256;
  static constexpr int IDC_DECIMALS = 1257;

  explicit CDocAdd(QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  // The digits and the four call kinds follow "Enabling"; the digits show 3
  // while enabled, nothing otherwise (after the opening, a change the save
  // takes).
  void UpdateControls();
  void ShowCostLabel();
  // The Print page of the sheet, when the sheet holds one.
  CDocPrint* PrintPage() const;
  bool Save();
  // The page's bits of options word A as the boxes and radios show them.
  std::uint32_t ShownBits() const;

  std::uint32_t opened_ = 0;  // ShownBits at opening (or at the last save)
  int boxesChanged_ = 0;
  int digitsChanged_ = 0;
  int costChanged_ = 0;
  int initialising_ = 0;
};
