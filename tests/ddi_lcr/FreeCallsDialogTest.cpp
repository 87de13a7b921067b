// A carrier's free calls, opened by the leaf menu: what the dialog shows of
// the stored allowance, the extensions it offers, and the items each change
// writes or deletes, in their order.
#include <gtest/gtest.h>

#include "LcrDialogFixture.h"
#include "ddi_lcr/ui/Gratis.h"
#include "platform/ui/DayMonthPicker.h"
#include "image/ConfigImage.h"
#include "support/Typing.h"

namespace lcrtest {
namespace {

using platform::IDOK;
using Texts = std::vector<std::string>;

class FreeCallsDialogTest : public LcrDialogFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    auto items = LcrDialogItems();
    testsupport::ConfigBuilder b;
    b.Number(0x3106, kAlpha, 600).Number(0x3107, kAlpha, 100).Number(0x3108, kAlpha, 30).Number(0x3109, kAlpha, 0x0C1F);
    b.Number(0x310A, kAlpha, kBruno);
    // An allowance longer than the edits take: 10000 minutes, 1000 days.
    b.Number(0x3107, kBeta, 600000).Number(0x3108, kBeta, 1000);
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
  // Runs "Gratis calls" on Alpha on line; the requests it sent.
  Texts OnAlpha(const std::function<void(CGratis&)>& drive) { return OnCarrier(kAlpha, drive); }
  Texts OnCarrier(std::uint16_t carrier, const std::function<void(CGratis&)>& drive) {
    testsupport::FakeLink link;
    Run<CGratis>(kCmdLcrFreeCalls, {carrier}, [&](CGratis& d) {
      drive(d);
      d.PressButton(IDOK);
    });
    return Requests(link);
  }
};

TEST_F(FreeCallsDialogTest, TheStoredAllowanceIsShownAndOkUntouchedWritesNothing) {
  Texts shown, advice;
  int day = 0, month = 0;
  const Texts requests = OnAlpha([&](CGratis& d) {
    for (int id : {CGratis::kAvailableEdit, CGratis::kTotalEdit, CGratis::kDaysEdit}) shown.push_back(d.GetItemText(id));
    day = d.ControlAs<platform::DayMonthPicker>(CGratis::kDatePicker)->Day();
    month = d.ControlAs<platform::DayMonthPicker>(CGratis::kDatePicker)->Month();
    advice = ComboRows(d, CGratis::kAdviceCombo);
    EXPECT_EQ(Chosen(d, CGratis::kAdviceCombo), "202-Bruno");
    EXPECT_FALSE(d.IsControlEnabled(CGratis::kAvailableEdit));
  });
  EXPECT_EQ(shown, (Texts{"10", "1", "30"}));  // 100 s is 1 minute
  EXPECT_EQ(day, 31);
  EXPECT_EQ(month, 12);
  // Neither the service port's extension nor the other node's.
  EXPECT_EQ(advice, (Texts{"None", "202-Bruno", "201-Anna"}));
  EXPECT_EQ(requests, Texts{});
}

TEST_F(FreeCallsDialogTest, EachChangeWritesOrDeletesItsItems) {
  const struct {
    const char* what;
    std::function<void(CGratis&)> change;
    Texts requests;
  } cases[] = {
      {"90 minutes", [](CGratis& d) { d.SetItemText(CGratis::kTotalEdit, "90"); }, {"w3107/0b00=1518|"}},
      {"both emptied",
       [](CGratis& d) {
         d.SetItemText(CGratis::kTotalEdit, "");
         d.SetItemText(CGratis::kDaysEdit, "");
       },
       {"d3107/0b00", "d3108/0b00", "d3109/0b00", "d310a/0b00"}},
      {"days 0", [](CGratis& d) { d.SetItemText(CGratis::kDaysEdit, "0"); }, {"d3108/0b00"}},
      {"1 January",
       [](CGratis& d) {
         d.ControlAs<platform::DayMonthPicker>(CGratis::kDatePicker)->SetDayMonth(1, 1);
         emit d.ControlAs<platform::DayMonthPicker>(CGratis::kDatePicker)->changeNotice();
       },
       {"d3109/0b00"}},
      {"15 March",
       [](CGratis& d) {
         d.ControlAs<platform::DayMonthPicker>(CGratis::kDatePicker)->SetDayMonth(15, 3);
         emit d.ControlAs<platform::DayMonthPicker>(CGratis::kDatePicker)->changeNotice();
       },
       {"w3109/0b00=30f|"}},
      {"None", [](CGratis& d) { Choose(d, CGratis::kAdviceCombo, "None"); }, {"d310a/0b00"}},
      // Written over the stored one: a refused write then leaves it stored.
      {"another extension", [](CGratis& d) { Choose(d, CGratis::kAdviceCombo, "201-Anna"); },
       {"w310a/0b00=80c9|"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OnAlpha(c.change), c.requests) << c.what;
    testsupport::LoadItems(Items());  // the next case starts from the stored allowance again
  }
  // The available time is the PBX's: never written.
  EXPECT_NE(Stored(0x3106, kAlpha), "<none>");
}

TEST_F(FreeCallsDialogTest, TheRecordFollowsTheWrites) {
  OnAlpha([](CGratis& d) {
    d.SetItemText(CGratis::kTotalEdit, "90");
    Choose(d, CGratis::kAdviceCombo, "None");
  });
  const CLcrCarrier* alpha = TheConfigImage().lcr.FindCarrier(kAlpha);
  EXPECT_EQ(alpha->freeTotal.value, 5400u);
  EXPECT_EQ(alpha->adviceExtension, 0);
}

// A stored allowance longer than the edits take is shown whole: typing past
// the limit is refused, deleting is not, and only what the user changed is
// written.
TEST_F(FreeCallsDialogTest, AStoredAllowanceIsShownWholeAndOnlyTypingIsLimited) {
  const struct {
    const char* what;
    std::function<void(CGratis&)> change;
    Texts shown;
    Texts requests;
  } cases[] = {
      {"typed past the limit",
       [](CGratis& d) {
         for (int id : {CGratis::kTotalEdit, CGratis::kDaysEdit}) testsupport::TypeText(d.Control(id), "7");
       },
       {"10000", "1000"}, {}},
      {"a day deleted", [](CGratis& d) { testsupport::TypeKey(d.Control(CGratis::kDaysEdit), Qt::Key_Backspace); },
       {"10000", "100"}, {"w3108/0b01=64|"}},
      {"a minute digit deleted",
       [](CGratis& d) { testsupport::TypeKey(d.Control(CGratis::kTotalEdit), Qt::Key_Backspace); },
       {"1000", "1000"}, {"w3107/0b01=ea60|"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Texts shown;
    const Texts requests = OnCarrier(kBeta, [&](CGratis& d) {
      c.change(d);
      for (int id : {CGratis::kTotalEdit, CGratis::kDaysEdit}) shown.push_back(d.GetItemText(id));
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(requests, c.requests);
    testsupport::LoadItems(Items());
  }
}

}  // namespace
}  // namespace lcrtest
