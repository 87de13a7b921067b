#pragma once
// Values put into dialog controls: durations into a minutes and a seconds
// window, IPv4 addresses into an address control, the PBX clock into the date
// and time pickers.
#include <cstdint>
#include <string>

class QWidget;
class QDateTimeEdit;
namespace platform {
class IpAddressCtrl;
}
namespace store {
class PbxStatusBlock;
}

// An address that may be absent, as records keep it.
struct OptionalIpAddress {
  std::uint32_t present = 0;
  std::uint32_t address = 0;  // host order, first octet in bits 31..24
};

// Blanks the address control, or shows the address (0 included). Either way
// the control announces one change.
void SetIpCtrlOrClear(platform::IpAddressCtrl& control, bool clear, std::uint32_t address);
// Blank when the record holds no address.
void SetIpCtrlFromOptional(platform::IpAddressCtrl& control, const OptionalIpAddress& value);

// The texts of the PBX clock as the pure FormatDateTimeFields gives them; with
// `setPickers`, the date picker gets the PBX's date and the time picker
// 1 January 2007 at the PBX's time of day.
bool FormatDateTimeFields(const store::PbxStatusBlock& block, std::string& dateText,
                          std::string& timeText, std::string& modeText, bool setPickers,
                          QDateTimeEdit* datePicker, QDateTimeEdit* timePicker);
