/*
 * Puts record values into dialog controls. An optional address becomes a choice between clearing
 * and setting, and the PBX clock reaches the Qt pickers through a small adapter that the
 * formatting overload calls by its interface.
 */
#include "ui_helpers/ui/ValueControls.h"

#include <QDateTimeEdit>
#include <QVariant>
#include <QWidget>

#include "platform/ui/IpAddressCtrl.h"
#include "rules/PbxTimeFormat.h"
#include "ui_helpers/TimeFormat.h"

namespace {

// Hands the PBX clock to two Qt pickers.
class QtClockPickers final : public PbxClockPickers {
 public:
  QtClockPickers(QDateTimeEdit* date, QDateTimeEdit* time) : date_(date), time_(time) {}
  void SetDate(const CalendarDate& d) override {
    // A null picker is skipped, so a dialog may have only one of the two.
    if (date_ != nullptr) date_->setDate(QDate(d.year, static_cast<int>(d.month), static_cast<int>(d.day)));
  }
  void SetTime(unsigned hour, unsigned minute, unsigned second) override {
    if (time_ != nullptr)
      time_->setDateTime(QDateTime(QDate(2007, 1, 1), QTime(static_cast<int>(hour),
                                                            static_cast<int>(minute),
                                                            static_cast<int>(second))));
  }

 private:
  QDateTimeEdit* date_;
  QDateTimeEdit* time_;
};

}  // namespace

void SetIpCtrlOrClear(platform::IpAddressCtrl& control, bool clear, std::uint32_t address) {
  if (clear)
    control.Clear();
  else
    control.SetAddress(address);
}

void SetIpCtrlFromOptional(platform::IpAddressCtrl& control, const OptionalIpAddress& value) {
  // Only the present flag decides: an address of 0 with the flag set is shown, not blanked.
  SetIpCtrlOrClear(control, value.present == 0, value.address);
}

bool FormatDateTimeFields(const store::PbxStatusBlock& block, std::string& dateText,
                          std::string& timeText, std::string& modeText, bool setPickers,
                          QDateTimeEdit* datePicker, QDateTimeEdit* timePicker) {
  QtClockPickers pickers(datePicker, timePicker);
  // The pointer argument selects the PbxClockPickers overload, not this function again; null means
  // texts only.
  return FormatDateTimeFields(block, dateText, timeText, modeText,
                              setPickers ? &pickers : nullptr);
}
