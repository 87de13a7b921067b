// The time and date pickers: values set by code are no user changes, stored
// values a picker cannot show stay as they were until the user changes them,
// 29 February can be chosen, and a dialog hears the user's changes by id.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/DayMonthPicker.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TimePicker.h"
#include "support/AppFixture.h"

namespace {

using namespace platform;

void Key(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

void TypeDigits(QWidget* w, const QString& digits) {
  for (QChar c : digits) Key(w, c.unicode(), QString(c));
}

class PickersTest : public testsupport::AppFixture {};

// Counts the user-change notices of a picker.
struct NoticeCount {
  int count = 0;
  explicit NoticeCount(DateTimePicker& picker) {
    QObject::connect(&picker, &DateTimePicker::changeNotice, [this] { ++count; });
  }
};

TEST_F(PickersTest, TimesAreShownWhenTheyAreTimesOfDayAndKeptWhenNot) {
  struct Case {
    std::uint16_t value;
    const char* shown;  // "" for a blank picker
  } cases[] = {
      {0x0000, "00:00"}, {0x0C1E, "12:30"}, {0x173B, "23:59"}, {0x0800, "08:00"}, {0x0705, "07:05"},
      {0x1800, ""},      {0x1900, ""},      {0x003C, ""},      {0x0A3D, ""},      {0xFFFF, ""},
  };
  TimePicker picker;
  NoticeCount notices(picker);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    picker.SetValue(c.value);
    EXPECT_EQ(GetWidgetText(&picker), c.shown);
    EXPECT_EQ(picker.IsBlank(), std::string(c.shown).empty());
    EXPECT_EQ(picker.Value(), c.value);  // shown or not, the value reads back
  }
  EXPECT_EQ(notices.count, 0);  // nothing set by code is a user change
}

TEST_F(PickersTest, UserChangesOfATimeAreAnnouncedAndReadAsHourTimes256PlusMinute) {
  TimePicker picker;
  NoticeCount notices(picker);
  picker.SetValue(0x0C1E);
  picker.setCurrentSection(QDateTimeEdit::HourSection);
  Key(&picker, Qt::Key_Up);
  EXPECT_EQ(picker.Value(), 0x0D1E);
  EXPECT_EQ(notices.count, 1);
  picker.setCurrentSection(QDateTimeEdit::MinuteSection);
  Key(&picker, Qt::Key_Down);
  EXPECT_EQ(picker.Value(), 0x0D1D);
  EXPECT_EQ(notices.count, 2);
  picker.SetValue(0x173B);  // 23:59; the hour runs round
  picker.setCurrentSection(QDateTimeEdit::HourSection);
  Key(&picker, Qt::Key_Up);
  EXPECT_EQ(picker.Value(), 0x003B);
  EXPECT_EQ(notices.count, 3);
}

TEST_F(PickersTest, ABlankTimeStaysAsStoredUntilTheUserChangesIt) {
  // The picker between two other fields of a window.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLineEdit(&window));
  TimePicker& picker = *new TimePicker(&window);
  layout->addWidget(&picker);
  auto* after = new QLineEdit(&window);
  layout->addWidget(after);
  NoticeCount notices(picker);
  window.show();
  QApplication::setActiveWindow(&window);
  picker.SetValue(0x1900);  // hour 25
  // Passing through the field changes nothing.
  picker.setFocus(Qt::BacktabFocusReason);
  Key(&picker, Qt::Key_Tab);
  if (window.isActiveWindow()) {
    EXPECT_EQ(QApplication::focusWidget(), after);  // on to the next field
  }
  picker.setFocus(Qt::TabFocusReason);
  Key(&picker, Qt::Key_Backspace);
  Key(&picker, Qt::Key_Delete);
  Key(&picker, Qt::Key_Left);
  Key(&picker, Qt::Key_A, QStringLiteral("a"));
  picker.clearFocus();
  EXPECT_TRUE(picker.IsBlank());
  EXPECT_EQ(GetWidgetText(&picker), "");
  EXPECT_EQ(picker.Value(), 0x1900);
  EXPECT_EQ(notices.count, 0);

  // A step starts from 00:00 at the hour.
  Key(&picker, Qt::Key_Up);
  EXPECT_FALSE(picker.IsBlank());
  EXPECT_EQ(picker.Value(), 0x0100);
  EXPECT_EQ(GetWidgetText(&picker), "01:00");
  EXPECT_EQ(notices.count, 1);

  // Typing replaces a blank as well.
  picker.SetValue(0x0A3D);  // minute 61
  TypeDigits(&picker, QStringLiteral("0745"));
  EXPECT_EQ(picker.Value(), 0x072D);
  EXPECT_EQ(GetWidgetText(&picker), "07:45");
  EXPECT_GE(notices.count, 2);

  // A value shown again by code after a blank is drawn in full.
  picker.SetValue(0x1900);
  picker.SetValue(0x0000);
  EXPECT_EQ(GetWidgetText(&picker), "00:00");
  EXPECT_FALSE(picker.IsBlank());
}

TEST_F(PickersTest, DatesOfALeapYearAreShownAndOthersKept) {
  struct Case {
    int day;
    int month;
    const char* shown;
  } cases[] = {
      {1, 1, "01/01"},  {29, 2, "29/02"}, {31, 12, "31/12"}, {30, 4, "30/04"}, {15, 3, "15/03"},
      {31, 4, ""},      {30, 2, ""},      {0, 1, ""},        {32, 1, ""},      {1, 0, ""},
      {1, 13, ""},      {255, 255, ""},
  };
  DayMonthPicker picker;
  NoticeCount notices(picker);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month));
    picker.SetDayMonth(c.day, c.month);
    EXPECT_EQ(GetWidgetText(&picker), c.shown);
    EXPECT_EQ(picker.IsBlank(), std::string(c.shown).empty());
    EXPECT_EQ(picker.Day(), c.day);
    EXPECT_EQ(picker.Month(), c.month);
  }
  picker.SetValue(0x030F);  // month x 256 + day
  EXPECT_EQ(GetWidgetText(&picker), "15/03");
  EXPECT_EQ(picker.Value(), 0x030F);
  picker.SetValue(0x041F);  // 31 April
  EXPECT_TRUE(picker.IsBlank());
  EXPECT_EQ(picker.Value(), 0x041F);
  EXPECT_EQ(notices.count, 0);
}

TEST_F(PickersTest, TheUserCanChooseThe29thOfFebruary) {
  DayMonthPicker picker;
  NoticeCount notices(picker);
  picker.SetDayMonth(28, 2);
  picker.setCurrentSection(QDateTimeEdit::DaySection);
  Key(&picker, Qt::Key_Up);
  EXPECT_EQ(picker.Day(), 29);
  EXPECT_EQ(picker.Month(), 2);
  EXPECT_EQ(GetWidgetText(&picker), "29/02");
  EXPECT_EQ(notices.count, 1);
  Key(&picker, Qt::Key_Up);  // the day runs round within February
  EXPECT_EQ(picker.Day(), 1);
  EXPECT_EQ(picker.Month(), 2);

  // December runs round to January; the year never shows.
  picker.SetDayMonth(24, 12);
  picker.setCurrentSection(QDateTimeEdit::MonthSection);
  Key(&picker, Qt::Key_Up);
  EXPECT_EQ(picker.Value(), 0x0118);

  // From a blank date the user starts at 1 January.
  picker.SetDayMonth(31, 4);
  Key(&picker, Qt::Key_Up);
  EXPECT_EQ(picker.Day(), 2);
  EXPECT_EQ(picker.Month(), 1);
}

TEST_F(PickersTest, TheDifferingMarkIsAStyleThatLeavesTheValueAlone) {
  TimePicker time;
  DayMonthPicker date;
  NoticeCount timeNotices(time);
  NoticeCount dateNotices(date);
  time.SetValue(0x0800);
  date.SetDayMonth(25, 12);
  SetDiffersMark(&time, true);
  SetDiffersMark(&date, true);
  EXPECT_TRUE(HasDiffersMark(&time));
  EXPECT_TRUE(HasDiffersMark(&date));
  EXPECT_FALSE(time.styleSheet().isEmpty());
  EXPECT_EQ(time.Value(), 0x0800);
  EXPECT_EQ(date.Value(), 0x0C19);
  SetDiffersMark(&time, false);
  EXPECT_FALSE(HasDiffersMark(&time));
  EXPECT_TRUE(time.styleSheet().isEmpty());
  EXPECT_EQ(timeNotices.count + dateNotices.count, 0);
}

// A dialog with a time and a date picker.
class CPickerDlg : public Dialog {
 public:
  enum { IDC_TIME = 1419, IDC_DATE = 1418 };
  std::vector<std::pair<int, Notice>> notices;
  CPickerDlg() {
    auto* grid = new QGridLayout(Body());
    grid->addWidget(AddTimePicker(IDC_TIME), 0, 0);
    grid->addWidget(AddDayMonthPicker(IDC_DATE), 1, 0);
    AddOkCancel();
  }

 protected:
  void OnCommand(int id, Notice notice) override {
    notices.emplace_back(id, notice);
    Dialog::OnCommand(id, notice);
  }
};

TEST_F(PickersTest, ADialogHearsOnlyTheUsersChangesByTheirIds) {
  CPickerDlg d;
  auto* time = d.ControlAs<TimePicker>(CPickerDlg::IDC_TIME);
  auto* date = d.ControlAs<DayMonthPicker>(CPickerDlg::IDC_DATE);
  ASSERT_NE(time, nullptr);
  ASSERT_NE(date, nullptr);
  time->SetValue(0x091E);
  date->SetDayMonth(1, 5);
  EXPECT_TRUE(d.notices.empty());
  EXPECT_EQ(d.GetItemText(CPickerDlg::IDC_TIME), "09:30");
  EXPECT_EQ(d.GetItemText(CPickerDlg::IDC_DATE), "01/05");

  time->setCurrentSection(QDateTimeEdit::MinuteSection);
  Key(time, Qt::Key_Up);
  date->setCurrentSection(QDateTimeEdit::DaySection);
  Key(date, Qt::Key_Down);
  EXPECT_EQ(d.notices, (std::vector<std::pair<int, Notice>>{{CPickerDlg::IDC_TIME, Notice::DateTimeChange},
                                                            {CPickerDlg::IDC_DATE, Notice::DateTimeChange}}));
  EXPECT_EQ(time->Value(), 0x091F);
  EXPECT_EQ(date->Value(), 0x051F);  // 1 May back to 31 May

  d.EnableControl(CPickerDlg::IDC_TIME, false);
  EXPECT_FALSE(time->isEnabled());
}

}  // namespace
