#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <string>
#include <vector>

#include "kit/NexaloApp.h"
#include "store/PbxStatus.h"
#include "support/AppFixture.h"
#include "ui_helpers/ui/ValueControls.h"

namespace {

class ValueControlsTest : public testsupport::AppFixture {};

// Stands in for the IPv4 address control and logs what it was told.
struct FakeIpControl {
  std::vector<std::string> calls;
  void ClearAddress() { calls.push_back("clear"); }
  void SetAddress(std::uint32_t address) { calls.push_back("set " + std::to_string(address)); }
};

TEST_F(ValueControlsTest, MinutesAndSecondsGoToTheirWindows) {
  QLineEdit minutes;
  QLabel seconds;
  SetMinSecWindows(125, &minutes, &seconds);
  EXPECT_EQ(minutes.text(), "2");
  EXPECT_EQ(seconds.text(), "05");

  seconds.setText("untouched");
  SetMinSecWindows(7260, &minutes, nullptr);
  EXPECT_EQ(minutes.text(), "121");
  EXPECT_EQ(seconds.text(), "untouched");
}

TEST_F(ValueControlsTest, IpControlIsSetOrCleared) {
  FakeIpControl control;
  SetIpCtrlOrClear(control, true, 0xC0A80001);
  SetIpCtrlOrClear(control, false, 0xC0A80001);
  SetIpCtrlOrClear(control, false, 0);  // address 0 is set, not cleared
  SetIpCtrlFromOptional(control, {0, 0x0A000001});
  SetIpCtrlFromOptional(control, {1, 0x0A000001});
  EXPECT_EQ(control.calls, (std::vector<std::string>{"clear", "set 3232235521", "set 0", "clear",
                                                     "set 167772161"}));
}

TEST_F(ValueControlsTest, PbxClockPresetsThePickers) {
  static const char kPayload[] = "18\0" "21d\0" "a1e\0" "2d";  // the final NUL ends the last field
  const std::string payload(kPayload, sizeof kPayload);
  store::ThePbxStatusBlock().Set(payload.data(), payload.size());
  QDateEdit datePicker(QDate(2000, 5, 5));
  QTimeEdit timePicker;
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
