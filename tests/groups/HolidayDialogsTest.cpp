// "Holidays table" and "New holiday" through the company root menu: the
// refusals (a date already there, a full table), the item a new holiday
// writes and its bytes in a saved file, ids used again, and the erase by
// the ids the rows carry, which stops at a failed delete.
#include <gtest/gtest.h>

#include <QFile>

#include "CompanyDialogsFixture.h"
#include "groups/HolidayRecords.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/HolTab.h"
#include "groups/ui/NewHol.h"
#include "platform/ui/DayMonthPicker.h"
#include "platform/ui/ReportList.h"
#include "store/ConfigFile.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"

namespace companytest {
namespace {

using testsupport::FakeLink;
using testsupport::SentItemOps;

class HolidayDialogsTest : public CompanyDialogsFixture {
 protected:
  void SetUp() override {
    CompanyDialogsFixture::SetUp();
    ASSERT_TRUE(TheConfigImage().holidays.CreateDefaultHolidays());  // off line: stored only
  }
  static Texts Rows(const CHolTab& d) {
    Texts rows;
    for (int row = 0; row < d.List()->RowCount(); ++row)
      rows.push_back(d.List()->CellText(row, 0).toStdString() + "/" + d.List()->CellText(row, 1).toStdString());
    return rows;
  }
  // Runs "New holiday" from the holidays table for each date in turn.
  void CreateFromTable(const std::vector<std::pair<int, int>>& dates, std::vector<int>* results = nullptr) {
    std::size_t next = 0;
    platform::Dialog::SetModalHook<CNewHol>([&](CNewHol& d) {
      auto [day, month] = dates[next++];
      d.ControlAs<platform::DayMonthPicker>(CNewHol::kDatePicker)->SetDayMonth(day, month);
      d.PressButton(platform::IDOK);
      if (results) results->push_back(d.result());
      return d.result() ? d.result() : platform::IDCANCEL;
    });
    platform::Dialog::SetModalHook<CHolTab>([&](CHolTab& d) {
      for (std::size_t i = 0; i < dates.size(); ++i) d.PressButton(CHolTab::kAddButton);
      return platform::IDCANCEL;
    });
    ASSERT_TRUE(RunCommand(kCmdCompanyHolidays, {}));
  }
};

TEST_F(HolidayDialogsTest, ANewDateIsWrittenWithTheFirstFreeIdAndAnExistingOneRefused) {
  Prompts().Expect(platform::IDOK, "Holiday already existing!");
  Prompts().Expect(platform::IDOK, "New holiday created:\nDate = 24/12\n");
  std::vector<int> results;
  CreateFromTable({{25, 12}, {24, 12}}, &results);
  // The refused date keeps the dialog open (closed by the hook's Exit).
  EXPECT_EQ(results, (std::vector<int>{0, platform::IDOK}));
  EXPECT_EQ(Stored(TOKEN_HOLIDAY, 0x070A), "c18|");
  EXPECT_TRUE(Prompts().AllAnswered());

  const std::string path = TempPath("holidays.mem").toStdString();
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray record("\x40\x08\x00\x0A\x07\x01\x28\x63\x31\x38\x00", 11);
  EXPECT_TRUE(file.readAll().contains(record));
}

TEST_F(HolidayDialogsTest, TheTableShowsDatesInOrderAndErasesByIdFromTheLastRow) {
  FakeLink link;
  Texts shown, afterErase;
  platform::Dialog::SetModalHook<CHolTab>([&](CHolTab& d) {
    shown = Rows(d);
    // The first and third rows of the sorted defaults: 1/1 and 25/4.
    d.List()->clearSelection();
    d.List()->topLevelItem(0)->setSelected(true);
    d.List()->topLevelItem(2)->setSelected(true);
    Prompts().Expect(platform::IDYES, "erase the following holidays");
    d.PressButton(CHolTab::kEraseButton);
    afterErase = Rows(d);
    return platform::IDCANCEL;
  });
  ASSERT_TRUE(RunCommand(kCmdCompanyHolidays, {}));
  EXPECT_EQ(shown.front(), "1/January");
  EXPECT_EQ(shown[2], "25/April");
  EXPECT_EQ(shown.back(), "26/December");
  EXPECT_EQ(SentItemOps(link), (Texts{"D 2801 702", "D 2801 700"}));
  EXPECT_EQ(afterErase.size(), 8u);
  EXPECT_EQ(afterErase.front(), "6/January");

  // The ids of erased holidays are used again, the lowest first.
  link.sent.clear();
  Prompts().AllowAny();
  CreateFromTable({{24, 12}});
  EXPECT_EQ(SentItemOps(link), (Texts{"W 2801 700 c18"}));
}

TEST_F(HolidayDialogsTest, AFullTableRefusesAndWritesNothing) {
  CHolidayRecords& holidays = TheConfigImage().holidays;
  // 246 more dates: 256 in all.
  testsupport::ConfigBuilder dates;
  for (int n = 10; n < kMaxHolidays; ++n)
    dates.Number(TOKEN_HOLIDAY, static_cast<std::uint16_t>(kHolidayIdBase + n),
                 static_cast<std::uint32_t>((1 + n % 12) << 8 | (1 + n / 12)));
  testsupport::LoadItems(dates.Items());
  const std::size_t stored = DataMem().Size();
  Prompts().Expect(platform::IDOK, "The holidays table is full");
  std::vector<int> results;
  CreateFromTable({{31, 12}}, &results);
  EXPECT_EQ(results, (std::vector<int>{0}));
  EXPECT_EQ(holidays.Count(), static_cast<std::size_t>(kMaxHolidays));
  EXPECT_EQ(DataMem().Size(), stored);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(HolidayDialogsTest, AFailedWriteOfANewHolidayClosesTheTableToo) {
  FakeLink link;
  link.defaultAck = AckResult::NotAcknowledged;
  int holidayResult = -1, tableResult = -1;
  platform::Dialog::SetModalHook<CNewHol>([&](CNewHol& d) {
    d.ControlAs<platform::DayMonthPicker>(CNewHol::kDatePicker)->SetDayMonth(24, 12);
    Prompts().Expect(platform::IDYES, "stop saving records");
    d.PressButton(platform::IDOK);
    holidayResult = d.result();
    return d.result();
  });
  platform::Dialog::SetModalHook<CHolTab>([&](CHolTab& d) {
    d.PressButton(CHolTab::kAddButton);
    tableResult = d.result();
    return tableResult;
  });
  ASSERT_TRUE(RunCommand(kCmdCompanyHolidays, {}));
  EXPECT_EQ(SentItemOps(link), (Texts{"W 2801 70a c18"}));
  EXPECT_EQ(holidayResult, platform::IDCANCEL);
  EXPECT_EQ(tableResult, platform::IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(HolidayDialogsTest, AFailedDeleteStopsTheEraseAndClosesTheTable) {
  FakeLink link;
  link.defaultAck = AckResult::NotAcknowledged;
  int result = 0;
  platform::Dialog::SetModalHook<CHolTab>([&](CHolTab& d) {
    d.List()->clearSelection();
    d.List()->topLevelItem(0)->setSelected(true);
    d.List()->topLevelItem(1)->setSelected(true);
    Prompts().Expect(platform::IDYES, "erase the following holidays");
    Prompts().Expect(platform::IDYES, "Record erase failed");
    d.PressButton(CHolTab::kEraseButton);
    result = d.result();
    return result;
  });
  ASSERT_TRUE(RunCommand(kCmdCompanyHolidays, {}));
  EXPECT_EQ(result, platform::IDCANCEL);
  // The second row's delete failed; the first row's was never sent.
  EXPECT_EQ(SentItemOps(link), (Texts{"D 2801 701"}));
}

}  // namespace
}  // namespace companytest
