// The alarm page of the extension sheet: the two alarms of the first
// selected extension, what a save writes and deletes, and what it leaves.
#include <gtest/gtest.h>

#include <QTime>

#include "ExtensionPageFixture.h"
#include "extensions/ui/ExtAlarm.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Messages.h"
#include "platform/ui/TimePicker.h"
#include "image/ConfigImage.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"

namespace {

using platform::BST_CHECKED;
using platform::BST_UNCHECKED;
using platform::IDCANCEL;
using platform::IDYES;
using Sheet = platform::PropertySheet;

constexpr std::uint16_t kA = 0x8001;  // "201"
constexpr std::uint16_t kB = 0x8002;  // "202"
constexpr unsigned kAlarmPage = 32796;
// Picker() takes these numbers. In the tests below alarm 0 is stored as item 0x10E and alarm 1 as
// item 0x10F, both under the extension's key.
constexpr int kTemporary = 0;
constexpr int kDaily = 1;

class ExtAlarmTest : public testsupport::ExtensionPageFixture {
 protected:
  void SetUp() override {
    ExtensionPageFixture::SetUp();
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    ShowView(kViewDefault);
  }
  int Run(const std::vector<std::uint16_t>& keys, const std::function<void(Sheet&, CExtAlarm&)>& drive) {
    return RunPage<CExtAlarm>(kAlarmPage, keys, drive);
  }
  // The lookup is dereferenced unchecked, so the key must belong to an extension that SetUp added.
  static const CExtension& Ext(std::uint16_t key) { return *TheConfigImage().extensions.FindByKey(key); }
  // Sets the time and leaves the check box alone. A test that starts with the alarm off presses
  // its box first, which also enables the picker.
  static void SetTime(CExtAlarm& page, int alarm, int hour, int minute) {
    page.Picker(alarm)->setTime(QTime(hour, minute));
  }
};

TEST_F(ExtAlarmTest, AnExtensionWithoutAlarmsShowsBothOffAndUntouchedWritesNothing) {
  // Comparing all stored items, not just the two alarms, catches a stray write to any other item
  // as well.
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Run({kA}, [](Sheet& sheet, CExtAlarm& page) {
    EXPECT_EQ(page.IsButtonChecked(CExtAlarm::IDC_TEMPORARY), BST_UNCHECKED);
    EXPECT_EQ(page.IsButtonChecked(CExtAlarm::IDC_DAILY), BST_UNCHECKED);
    EXPECT_FALSE(page.IsControlEnabled(CExtAlarm::IDC_TEMPORARY_TIME));
    EXPECT_FALSE(page.IsControlEnabled(CExtAlarm::IDC_DAILY_TIME));
    EXPECT_EQ(page.GetItemText(CExtAlarm::IDC_DAILY), "Daily");
    EXPECT_EQ(page.Picker(kDaily)->displayFormat(), "HH:mm");
    EXPECT_FALSE(sheet.IsApplyEnabled());
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(testsupport::DataMemItems(), before);
}

TEST_F(ExtAlarmTest, ADailyAlarmIsWrittenAndTheTemporaryOneLeftAlone) {
  // The high byte is the hour and the low byte the minute: 0x07 is 7 and 0x15 is 21.
  FeedNumber(0x10E, kA, 0x0715);  // temporary 07:21
  Run({kA}, [](Sheet& sheet, CExtAlarm& page) {
    EXPECT_EQ(page.IsButtonChecked(CExtAlarm::IDC_TEMPORARY), BST_CHECKED);
    EXPECT_EQ(page.Picker(kTemporary)->time(), QTime(7, 21));
    page.PressButton(CExtAlarm::IDC_DAILY);
    EXPECT_TRUE(page.IsControlEnabled(CExtAlarm::IDC_DAILY_TIME));
    SetTime(page, kDaily, 6, 30);
    EXPECT_TRUE(PressOk(sheet));
  });
  // 6:30 packs into 0x06 and 0x1E. Stored gives hexadecimal without leading zeros, so the text is
  // "61e" where the image holds 0x061E.
  EXPECT_EQ(Stored(0x10F, kA), "61e");
  EXPECT_EQ(Ext(kA).dailyAlarm, 0x061E);
  EXPECT_EQ(Stored(0x10E, kA), "715");

  // A new time alone marks the alarm changed.
  Run({kA}, [](Sheet& sheet, CExtAlarm& page) {
    SetTime(page, kTemporary, 22, 5);
    EXPECT_TRUE(sheet.IsApplyEnabled());
    EXPECT_TRUE(PressOk(sheet));
  });
  // 22 is 0x16 and 5 is 0x05. The daily alarm was loaded from the first save and not touched, so
  // its item stays the same.
  EXPECT_EQ(Stored(0x10E, kA), "1605");
  EXPECT_EQ(Stored(0x10F, kA), "61e");
}

TEST_F(ExtAlarmTest, ClearingABoxDeletesTheAlarm) {
  FeedNumber(0x10E, kA, 0x0715);
  FeedNumber(0x10F, kA, 0x061E);
  Run({kA}, [](Sheet& sheet, CExtAlarm& page) {
    page.PressButton(CExtAlarm::IDC_TEMPORARY);
    EXPECT_FALSE(page.IsControlEnabled(CExtAlarm::IDC_TEMPORARY_TIME));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x10E, kA), "<none>");
  // With the item deleted, the image holds 0x7FFF instead of 0, because 0 would read as an alarm
  // at 00:00.
  EXPECT_EQ(Ext(kA).temporaryAlarm, 0x7FFF);
  EXPECT_EQ(Stored(0x10F, kA), "61e");
}

TEST_F(ExtAlarmTest, AStoredValueThatIsNoTimeIsKeptUnlessReplaced) {
  FeedNumber(0x10E, kA, 0xFFFF);  // 255:255, as a failed conversion once wrote
  Run({kA}, [](Sheet& sheet, CExtAlarm& page) {
    EXPECT_EQ(page.IsButtonChecked(CExtAlarm::IDC_TEMPORARY), BST_CHECKED);
    // Changing the daily alarm gives the save something to write, so the test shows that the
    // untouched temporary alarm is skipped on its own and its bad value does not block the save.
    page.PressButton(CExtAlarm::IDC_DAILY);
    SetTime(page, kDaily, 5, 0);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x10E, kA), "ffff");
  EXPECT_EQ(Stored(0x10F, kA), "500");
  // Touched, it gets a real time.
  Run({kA}, [](Sheet& sheet, CExtAlarm& page) {
    SetTime(page, kTemporary, 0, 45);
    EXPECT_TRUE(PressOk(sheet));
  });
  // 0:45 packs to 0x002D, which prints as "2d".
  EXPECT_EQ(Stored(0x10E, kA), "2d");
}

// A stored hour 25 shows blank and stays as stored: toggling the box leaves
// the time to the user, and only a time the user sets replaces it.
TEST_F(ExtAlarmTest, AStoredHourTwentyFiveShowsBlankAndIsNeverRewrittenAsMidnight) {
  FeedNumber(0x10E, kA, 0x1900);
  Run({kA}, [this](Sheet& sheet, CExtAlarm& page) {
    EXPECT_EQ(page.IsButtonChecked(CExtAlarm::IDC_TEMPORARY), BST_CHECKED);
    EXPECT_EQ(page.GetItemText(CExtAlarm::IDC_TEMPORARY_TIME), "");
    // Two presses bring the box back to checked, but the alarm now counts as touched. The save
    // therefore checks the blank time and refuses it, where an untouched bad value would pass.
    page.PressButton(CExtAlarm::IDC_TEMPORARY);
    page.PressButton(CExtAlarm::IDC_TEMPORARY);
    Prompts().Expect(platform::IDOK, "Invalid time!");
    EXPECT_FALSE(PressOk(sheet));
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x10E, kA), "1900");
  // The refused save must leave the image as well as the store at the raw value, 0x19 being hour
  // 25.
  EXPECT_EQ(Ext(kA).temporaryAlarm, 0x1900);

  Run({kA}, [](Sheet& sheet, CExtAlarm& page) {
    SetTime(page, kTemporary, 6, 30);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x10E, kA), "61e");
}

TEST_F(ExtAlarmTest, AFailedTemporaryWriteLeavesTheDailyAlarmUnsaved) {
  testsupport::FakeLink link;
  // The first item sent is refused. The temporary alarm is saved before the daily one, so the
  // refusal falls on it.
  link.acks = {AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "");  // stop and be disconnected
  Run({kA}, [](Sheet& sheet, CExtAlarm& page) {
    page.PressButton(CExtAlarm::IDC_TEMPORARY);
    page.PressButton(CExtAlarm::IDC_DAILY);
    EXPECT_FALSE(PressOk(sheet));
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // A second entry here would mean the daily alarm was still sent after the user chose to stop.
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(Stored(0x10F, kA), "<none>");
}

TEST_F(ExtAlarmTest, TheAlarmsViewShowsTheNewTime) {
  FeedNumber(0x10E, kA, 0x0715);
  // The view is already open when the page saves, so the test covers the update of a shown table
  // and not just a fresh build.
  ShowView(kViewAlarms);
  Run({kA}, [](Sheet& sheet, CExtAlarm& page) {
    page.PressButton(CExtAlarm::IDC_DAILY);
    SetTime(page, kDaily, 6, 30);
    EXPECT_TRUE(PressOk(sheet));
  });
  platform::DrainPostedMessages();
  // A single row comes back although SetUp added two extensions: 202 has no alarm and is not
  // listed.
  EXPECT_EQ(Column(3), std::vector<std::string>{"06:30"});
}

}  // namespace
