// A carrier's scales of charges, opened by the leaf menu and by a double
// click: the list's rows and sorts, the cost table, the new scale's form and
// refusals, the number taken and the item written, the 257th scale refused,
// and a stored time the picker cannot show kept when only a cost changes.
#include <gtest/gtest.h>

#include <QHeaderView>

#include "LcrDialogFixture.h"
#include "ddi_lcr/ui/LcrTarif.h"
#include "ddi_lcr/ui/ModTarif.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DayBoxes.h"
#include "platform/ui/TimePicker.h"
#include "image/ConfigImage.h"

namespace lcrtest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using Texts = std::vector<std::string>;

// Each test opens a carrier's scale list and fills the form nested in it control by control. Times
// are packed with the hour in the high byte and the minute in the low one, so 0x121E is 18:30.
class ScaleDialogsTest : public LcrDialogFixture {
 protected:
  // Opens the list by its command with this one carrier selected and hands the dialog to drive.
  void OnScales(std::uint16_t carrier, const std::function<void(CLcrTarif&)>& drive) {
    Run<CLcrTarif>(kCmdLcrScales, {carrier}, drive);
  }
  // Fills the whole form at once. An empty code leaves the combo as it stands; costs must hold
  // four texts, which are read by index.
  static void Fill(CModTarif& d, const std::string& code, std::uint8_t days, std::uint16_t start, std::uint16_t end,
                   const Texts& costs) {
    if (!code.empty()) Choose(d, CModTarif::kCodeCombo, code);
    d.ControlAs<platform::DayBoxes>(CModTarif::kDays)->SetMask(days);
    d.ControlAs<platform::TimePicker>(CModTarif::kStartPicker)->SetValue(start);
    d.ControlAs<platform::TimePicker>(CModTarif::kEndPicker)->SetValue(end);
    // The order pairs with costs: units and decimals per minute, then units and decimals per
    // answer.
    const int edits[] = {CModTarif::kMinuteUnits, CModTarif::kMinuteDecimals, CModTarif::kAnswerUnits,
                         CModTarif::kAnswerDecimals};
    for (std::size_t i = 0; i < 4; ++i) d.SetItemText(edits[i], costs[i]);
  }
};

TEST_F(ScaleDialogsTest, TheListShowsEachScaleAndSortsByItsColumns) {
  // The sorts order the rows only: the carrier's scales stay as loaded.
  const auto loaded = [] {
    // Takes the numbers in the order the carrier holds them, so a sort that moved the records
    // themselves would show.
    std::vector<int> numbers;
    for (const auto& s : TheConfigImage().lcr.FindCarrier(kAlpha)->Scales()) numbers.push_back(s->number);
    return numbers;
  };
  const std::vector<int> before = loaded();
  Texts codes, bands, minutes, byCost, reversed, reopened;
  std::string title;
  RunOpen<CLcrTarif>(TK_LEAST_COST_ROUTING, {kAlpha}, kAlpha, [&](CLcrTarif& list) {
    title = list.windowTitle().toStdString();
    codes = Rows(list.List(), 0);
    bands = Rows(list.List(), 1);
    minutes = Rows(list.List(), 2);
    // Selected before the sorts, so the check below can tell whether the selection stays with the
    // scale or with its place on the screen.
    list.List()->SelectRowsWithData({1});
    // The signal stands for a click on the header of the cost column; the first click sorts
    // upwards.
    emit list.List()->header()->sectionClicked(2);
    byCost = Rows(list.List(), 2);
    EXPECT_EQ(loaded(), before);
    // The same column clicked again turns the order round.
    emit list.List()->header()->sectionClicked(2);
    reversed = Rows(list.List(), 2);
    EXPECT_EQ(list.List()->SelectedData(), std::vector<std::int64_t>{1});
    EXPECT_EQ(loaded(), before);
  });
  OnScales(kAlpha, [&](CLcrTarif& list) { reopened = Rows(list.List(), 2); });
  EXPECT_EQ(reopened, reversed);  // opened again, the list keeps its sort
  EXPECT_EQ(title, "L.C.R.: Scales of charges \"Alpha\"");
  EXPECT_EQ(codes, (Texts{"Land", "Mobile", "Mobile"}));
  EXPECT_EQ(bands[1], "08:00/18:00 (Mo,Tu,We,Th,Fr)");
  EXPECT_EQ(minutes[1], "0,1200 Euro");
  EXPECT_EQ(byCost, (Texts{"0,0100 Euro", "0,0300 Euro", "0,1200 Euro"}));
  EXPECT_EQ(reversed, (Texts{"0,1200 Euro", "0,0300 Euro", "0,0100 Euro"}));
  Texts missing;
  // This carrier's scale has a dialling code that is gone, so a question mark stands for the name.
  OnScales(kGamma, [&](CLcrTarif& list) { missing = Rows(list.List(), 0); });
  EXPECT_EQ(missing, Texts{"?"});
}

TEST_F(ScaleDialogsTest, ANewScaleIsCheckedWrittenAndListed) {
  testsupport::FakeLink link;
  Texts rows;
  OnScales(kBeta, [&](CLcrTarif& list) {
    // The first function opens the form from the list, the second drives it while it is open.
    Nested<CModTarif>([&] { list.PressButton(CRecordListBody::kAddButton); }, [&](CModTarif& d) {
      // A new form starts with every day bit set, and its band ends at 23:59: 0x17 is 23 and 0x3B
      // is 59.
      EXPECT_EQ(d.ControlAs<platform::DayBoxes>(CModTarif::kDays)->Mask(), 0xFF);
      EXPECT_EQ(d.ControlAs<platform::TimePicker>(CModTarif::kEndPicker)->Value(), 0x173B);
      EXPECT_EQ(Chosen(d, CModTarif::kCodeCombo), "<none>");
      // The expected message is registered before the press that raises it.
      Prompts().Expect(IDOK, "Select a dialling code!");
      d.PressButton(IDOK);
      const struct {
        Texts costs;
        std::uint8_t days;
        const char* message;
      } refusals[] = {
          {{"0", "12", "0", "0500"}, 0, "Select at least one day of validity!"},
          {{"6", "6", "0", "0"}, 0x7C, "Invalid cost!"},
          {{"", "12", "0", "0"}, 0x7C, "Invalid cost!"},
          {{"0", "12", "", ""}, 0x7C, "Invalid cost!"},
      };
      // A refusal leaves the form open, so one dialog serves every row. With decimals padded on
      // the right, 6 and 6 make 66000 ten-thousandths, more than the 65535 that 16 bits hold.
      // Empty units are refused too, as is a cost with both edits empty.
      for (const auto& r : refusals) {
        Fill(d, "Land", r.days, 0x0800, 0x121E, r.costs);
        Prompts().Expect(IDOK, r.message);
        d.PressButton(IDOK);
      }
      // Short decimals are read from the left: 12 means 0,1200 and 05 means 0,0500.
      Fill(d, "Land", 0x7C, 0x0800, 0x121E, {"0", "12", "0", "05"});
      Prompts().Expect(IDOK,
                       "New L.C.R. scale of charges created:\nDialling code = Land\nTime-table = 08:00/18:30\n"
                       "For days = Mo,Tu,We,Th,Fr\nCost for minute = 0,1200 Euro\nCost for answer = 0,0500 Euro\n");
      // Creating a scale does not close the form: the next one is entered in the same dialog, and
      // Cancel ends it.
      d.PressButton(IDOK);
      // A band across midnight.
      Fill(d, "Mobile", 0x81, 0x1600, 0x0600, {"1", "", "0", "0"});
      // Empty decimals beside filled units count as zero, so this cost is 1,0000, written as 2710
      // hexadecimal (10000).
      Prompts().Expect(IDOK, "created");
      d.PressButton(IDOK);
      d.PressButton(IDCANCEL);
    });
    rows = Rows(list.List(), 1);
  });
  // The token is 0x3400 plus the scale's number, the id is the carrier. The fields are
  // hexadecimal: code, days, start, end, cost per minute and cost per answer, so 4b0 is 1200 and
  // 1f4 is 500 ten-thousandths.
  EXPECT_EQ(Requests(link), (Texts{"w3401/0b01=a02|7c|800|121e|4b0|1f4|", "w3402/0b01=a00|81|1600|600|2710|0|"}));
  // The middle row was there before. The new Land scale stands ahead of it, so the rows do not
  // follow the order of creation.
  EXPECT_EQ(rows, (Texts{"08:00/18:30 (Mo,Tu,We,Th,Fr)", "08:00/18:00 (Mo,Tu,We,Th,Fr)", "22:00/06:00 (Sa,Ho)"}));
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(ScaleDialogsTest, AnErasedNumberIsTakenAgainAndThe257thScaleIsRefused) {
  OnScales(kAlpha, [&](CLcrTarif& list) {
    list.List()->SelectRowsWithData({1});
    Prompts().Expect(IDYES, "erase the following scales");
    list.PressButton(CRecordListBody::kEraseButton);
    Nested<CModTarif>([&] { list.PressButton(CRecordListBody::kAddButton); }, [&](CModTarif& d) {
      // Erasing freed number 1, which the first of two equal scales must take; the second goes on
      // to number 3. Equal scales are not refused.
      Fill(d, "Land", 0x04, 0, 0x0100, {"0", "1", "0", "1"});
      Prompts().Expect(IDOK, "created");
      d.PressButton(IDOK);
      Fill(d, "Land", 0x04, 0, 0x0100, {"0", "1", "0", "1"});
      Prompts().Expect(IDOK, "created");
      d.PressButton(IDOK);
      d.PressButton(IDCANCEL);
    });
  });
  // Decimals of 1 mean 1000 ten-thousandths, 3e8 in hexadecimal.
  EXPECT_EQ(Stored(0x3401, kAlpha), "a02|4|0|100|3e8|3e8|");
  EXPECT_NE(Stored(0x3403, kAlpha), "<none>");

  CLcrRecords& lcr = TheConfigImage().lcr;
  // Only the gaps are filled, so the carrier keeps its own scales and ends with numbers 0 to 255
  // all in use.
  for (std::uint16_t n = 0; n < 256; ++n)
    if (!lcr.FindCarrier(kBeta)->FindScale(n)) {
      ASSERT_TRUE(lcr.SetScale(kBeta, n, kLand, 1, 0, 0, 0, 0));
    }
  // Kept to show that the refused scale does not overwrite the highest number.
  const std::string last = Stored(0x34FF, kBeta);
  OnScales(kBeta, [&](CLcrTarif& list) {
    Nested<CModTarif>([&] { list.PressButton(CRecordListBody::kAddButton); }, [&](CModTarif& d) {
      // The values themselves pass the form's checks, so the full carrier is the reason left for
      // the refusal.
      Fill(d, "Mobile", 0x04, 0, 0x0100, {"0", "1", "0", "1"});
      Prompts().Expect(IDOK, "already has 256 scales");
      d.PressButton(IDOK);
      d.PressButton(IDCANCEL);
    });
  });
  EXPECT_EQ(Stored(0x3500, kBeta), "<none>");  // a DDI item, never a scale
  EXPECT_EQ(Stored(0x34FF, kBeta), last);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(ScaleDialogsTest, AStoredTimeThePickerCannotShowIsKept) {
  testsupport::FakeLink link;
  OnScales(kGamma, [&](CLcrTarif& list) {
    // Its code is gone: one is chosen, and the cost changed; 25:00 stays.
    Nested<CModTarif>([&] { list.PressButton(CRecordListBody::kModifyButton); }, [&](CModTarif& d) {
      EXPECT_EQ(d.GetItemText(CModTarif::kMinuteDecimals), "0700");
      d.PressButton(IDOK);  // nothing changed: nothing written
    });
    Nested<CModTarif>([&] { list.PressButton(CRecordListBody::kModifyButton); }, [&](CModTarif& d) {
      Choose(d, CModTarif::kCodeCombo, "Land");
      d.SetItemText(CModTarif::kMinuteDecimals, "0800");
      d.PressButton(IDOK);
    });
  });
  // One request for two presses of OK. The start 0x1900 is 25:00 and goes back as it was stored;
  // the new cost of 800 is 320 in hexadecimal.
  EXPECT_EQ(Requests(link), Texts{"w3405/0b03=a02|7c|1900|1200|320|0|"});
}

// A stored cost the edits cannot take is shown whole, and the dialog's own
// check refuses it: nothing is written with a cost the user never touched.
TEST_F(ScaleDialogsTest, AStoredCostTooLargeIsShownWholeAndRefused) {
  // Set directly in the record, past the form's check, since 123456 is above 65535.
  ASSERT_TRUE(TheConfigImage().lcr.SetScale(kBeta, 1, kLand, 0x7C, 0x0800, 0x1200, 123456, 0));
  testsupport::FakeLink link;
  Texts minutes;
  OnScales(kBeta, [&](CLcrTarif& list) {
    list.List()->SelectRowsWithData({1});
    minutes = Rows(list.List(), 2);
    Nested<CModTarif>([&] { list.PressButton(CRecordListBody::kModifyButton); }, [&](CModTarif& d) {
      // 123456 splits by 10000 into 12 units and 3456 decimals.
      EXPECT_EQ(d.GetItemText(CModTarif::kMinuteUnits), "12");
      EXPECT_EQ(d.GetItemText(CModTarif::kMinuteDecimals), "3456");
      // The user ticks Saturday only.
      auto* days = d.ControlAs<platform::DayBoxes>(CModTarif::kDays);
      // Clicks just the boxes whose state differs from the wanted one, so the mask goes from 0x7C
      // to 0x80.
      for (int box = 0; box < platform::DayBoxes::kCount; ++box)
        if ((days->Box(box)->GetCheck() == platform::BST_CHECKED) != (platform::DayBoxes::kBits[box] == 0x80))
          days->Box(box)->click();
      EXPECT_EQ(days->Mask(), 0x80);
      Prompts().Expect(IDOK, "Invalid cost!");
      d.PressButton(IDOK);
      EXPECT_EQ(d.result(), 0);  // kept open
      d.PressButton(IDCANCEL);
    });
  });
  EXPECT_EQ(minutes, (Texts{"12,3456 Euro", "0,0900 Euro"}));
  EXPECT_EQ(Requests(link), Texts{});
  // The cost, 1e240 for 123456, and the days 7c are both as before: the tick for Saturday stayed
  // in the form.
  EXPECT_EQ(Stored(0x3401, kBeta), "a02|7c|800|1200|1e240|0|");
  EXPECT_TRUE(Prompts().AllAnswered());
}

}  // namespace
}  // namespace lcrtest
