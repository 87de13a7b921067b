/*
 * Checks the helpers that write values into real Qt controls: IP addresses into an IpAddressCtrl,
 * and the PBX clock into a date and a time picker. The clock test fills the shared status block
 * first, then calls the formatter without and with the flag that lets it touch the pickers.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <string>
#include <vector>

#include "kit/NexaloApp.h"
#include "platform/ui/IpAddressCtrl.h"
#include "store/PbxStatus.h"
#include "support/AppFixture.h"
#include "ui_helpers/ui/ValueControls.h"

namespace {

class ValueControlsTest : public testsupport::AppFixture {};

TEST_F(ValueControlsTest, IpControlIsSetOrCleared) {
  platform::IpAddressCtrl control;
  std::vector<std::string> seen;  // what the control showed at each change notice
  QObject::connect(&control, &platform::IpAddressCtrl::changeNotice,
                   [&] { seen.push_back(control.IsBlank() ? "blank" : control.text().toStdString()); });
  // The two helpers read their flag in opposite ways: true clears the control here, while a
  // nonzero first member sets it in SetIpCtrlFromOptional.
  SetIpCtrlOrClear(control, true, 0xC0A80001);
  SetIpCtrlOrClear(control, false, 0xC0A80001);
  SetIpCtrlOrClear(control, false, 0);  // address 0 is set, not cleared
  EXPECT_EQ(control.Address(), 0u);
  SetIpCtrlFromOptional(control, {0, 0x0A000001});
  EXPECT_EQ(control.Address(), std::nullopt);
  SetIpCtrlFromOptional(control, {1, 0x0A000001});
  SetIpCtrlFromOptional(control, {1, 0x0A000001});  // the same again still announces
  // Six calls give six notices, one for each call.
  EXPECT_EQ(seen, (std::vector<std::string>{"blank", "192.168.0.1", "0.0.0.0", "blank", "10.0.0.1", "10.0.0.1"}));
}

TEST_F(ValueControlsTest, PbxClockPresetsThePickers) {
  // The literals are split after each NUL because "\021" written in one piece would be an octal
  // escape. sizeof counts the closing NUL.
  static const char kPayload[] = "18\0" "21d\0" "a1e\0" "2d";  // the final NUL ends the last field
  const std::string payload(kPayload, sizeof kPayload);
  store::ThePbxStatusBlock().Set(payload.data(), payload.size());
  QDateEdit datePicker(QDate(2000, 5, 5));
  QTimeEdit timePicker;
  // The date part starts as 2000-05-05, so the 2007-01-01 expected later must come from the call.
  timePicker.setDateTime(QDateTime(QDate(2000, 5, 5), QTime(1, 2, 3)));

  std::string date, time, mode;
  EXPECT_TRUE(FormatDateTimeFields(store::ThePbxStatusBlock(), date, time, mode, false,
                                   &datePicker, &timePicker));
  EXPECT_EQ(datePicker.date(), QDate(2000, 5, 5));  // without the flag the pickers stay
  EXPECT_EQ(date, "29/02/2024");

  EXPECT_TRUE(FormatDateTimeFields(store::ThePbxStatusBlock(), date, time, mode, true,
                                   &datePicker, &timePicker));
  EXPECT_EQ(datePicker.date(), QDate(2024, 2, 29));
  EXPECT_EQ(timePicker.dateTime(), QDateTime(QDate(2007, 1, 1), QTime(10, 30, 45)));
  EXPECT_EQ(time, "10:30");
  EXPECT_EQ(mode, "Day mode");  // company 0's mode 1
  EXPECT_EQ(theApp().PbxDayIndex, 3);
}

}  // namespace
