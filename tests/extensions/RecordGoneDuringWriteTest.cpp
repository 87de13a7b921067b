// The extension pages against a PBX link that, while the first write of a
// save waits for its answer, takes the first extension away (its items leave
// the data memory and its record the image): each page finds its records again by key after every
// write, writes nothing more for a record that is gone and goes on with the
// other extensions (the sanitizers watch every access to a record that has
// gone).
#include <gtest/gtest.h>

#include <QTime>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ExtensionPageFixture.h"
#include "extensions/ui/ExtAlarm.h"
#include "extensions/ui/ExtAnsGp.h"
#include "extensions/ui/ExtDiv.h"
#include "extensions/ui/ExtMobil.h"
#include "extensions/ui/ExtOpt.h"
#include "extensions/ui/ExtParam.h"
#include "extensions/ui/ExtPoa.h"
#include "extensions/ui/ExtRestr.h"
#include "extensions/ui/ExtRoute.h"
#include "extensions/ui/ExtTim.h"
#include "extensions/ui/ExtensionViews.h"
#include "image/ConfigImage.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TimePicker.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"
#include "store/DataMem.h"

// A namespace of its own: the files of this folder compile in batches.
namespace record_gone {
namespace {

using Sheet = platform::PropertySheet;

constexpr std::uint16_t kGoneA = 0x8001;  // "201", goes during the first write
constexpr std::uint16_t kStaysB = 0x8002;  // "202"
constexpr unsigned kOptionsPage = 32794, kDiversionsPage = 32802, kDdiPage = 32872, kParamsPage = 32795, kAlarmsPage = 32796, kRoutesPage = 32797, kAnswerGroupsPage = 32799,
                   kTimeoutsPage = 32856, kMobilityPage = 32858;
constexpr std::uint32_t kMobility = 0x1000000;

class RecordGoneDuringWriteTest : public testsupport::ExtensionPageFixture {
 protected:
  void SetUp() override {
    ExtensionPageFixture::SetUp();
    SetModes(0, 2);
    AddExtension(kGoneA, 0x0101, "201", "Anna");
    AddExtension(kStaysB, 0x0102, "202", "Bruno");
    for (std::uint16_t key : {kGoneA, kStaysB}) FeedNumber(0x117, key, kMobility);
    Feed(0x3500, 0x0E00, "Day");  // a DDI table
    ShowView(kViewDefault);
  }
  // The (token, id) of each write or delete the link sent, in order.
  static std::vector<std::pair<std::uint16_t, std::uint16_t>> Sent(const testsupport::FakeLink& link) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> sent;
    for (const auto& frame : link.sent)
      sent.emplace_back(static_cast<std::uint16_t>(frame[9] << 8 | frame[10]),
                        static_cast<std::uint16_t>(frame[7] << 8 | frame[8]));
    return sent;
  }

  static void ChooseRow(platform::Dialog& page, int combo, int row) { ASSERT_TRUE(Choose(page, combo, row)); }
  // A page case: its command, the extensions it opens on, and what the user
  // sets before OK.
  struct PageCase {
    const char* name;
    std::function<int(RecordGoneDuringWriteTest&)> run;
    bool others;  // whether the page is open on the second extension too
  };
  template <class Page>
  static PageCase Case(const char* name, unsigned command, std::vector<std::uint16_t> keys,
                       std::function<void(Page&)> set) {
    return {name, [command, keys, set](RecordGoneDuringWriteTest& t) {
              return t.RunPage<Page>(command, keys, [&](Sheet& sheet, Page& page) {
                set(page);
                sheet.PressButton(platform::IDOK);
              });
            },
            keys.size() > 1};
  }
};

TEST_F(RecordGoneDuringWriteTest, ARecordGoneDuringAWriteGetsNothingMoreAndTheOthersAreSaved) {
  const std::vector<PageCase> cases = {
      Case<CExtParam>("parameters", kParamsPage, {kGoneA, kStaysB},
                      [](CExtParam& page) {
                        page.SetItemText(CExtParam::IDC_PASSWORD, "4321");
                        page.SetItemText(CExtParam::IDC_HOTLINE, "555");
                      }),
      Case<CExtMobil>("mobility", kMobilityPage, {kGoneA, kStaysB},
                      [](CExtMobil& page) {
                        page.PressButton(CExtMobil::IDC_ANSWER_MESSAGE);
                        page.SetItemText(CExtMobil::IDC_MESSAGE, "Back soon");
                        page.PressButton(CExtMobil::IDC_DIRECT_CALL);
                        page.SetItemText(CExtMobil::IDC_DIRECT_NUMBER, "0612");
                      }),
      Case<CExtOpt>("options", kOptionsPage, {kGoneA, kStaysB},
                    [](CExtOpt& page) {
                      page.PressButton(CExtOpt::IDC_DONT_DISTURB);
                      page.PressButton(CExtOpt::IDC_CONFERENCE);
                    }),
      Case<CExtDiv>("diversions", kDiversionsPage, {kGoneA, kStaysB},
                    [](CExtDiv& page) {
                      page.PressButton(CExtDiv::IDC_QUEUING_EXTENSION);
                      page.SetItemText(CExtDiv::IDC_TIMEOUT, "40");
                    }),
      Case<CExtPoa>("DDI", kDdiPage, {kGoneA, kStaysB},
                    [](CExtPoa& page) {
                      ChooseRow(page, CExtPoa::IDC_DDI, 1);
                    }),
      Case<CExtTim>("timeouts", kTimeoutsPage, {kGoneA, kStaysB},
                    [](CExtTim& page) { page.SetItemText(CExtTim::IDC_LOCK_TIME, "30"); }),
      Case<CExtAlarm>("alarms", kAlarmsPage, {kGoneA},
                      [](CExtAlarm& page) {
                        page.PressButton(CExtAlarm::IDC_TEMPORARY);
                        page.Picker(0)->setTime(QTime(7, 15));
                        page.PressButton(CExtAlarm::IDC_DAILY);
                        page.Picker(1)->setTime(QTime(6, 30));
                      }),
      Case<CExtAnsGp>("answer groups", kAnswerGroupsPage, {kGoneA},
                      [](CExtAnsGp& page) {
                        page.Available()->SetSel(2, true);
                        page.PressButton(CExtAnsGp::IDC_ASSIGN);
                      }),
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    AddExtension(kGoneA, 0x0101, "201", "Anna");
    FeedNumber(0x117, kGoneA, kMobility);
    ShowView(kViewDefault);
    testsupport::ChattyLink link;
    bool taken = false;
    link.chatter = [&](std::uint16_t, std::uint16_t id) {
      if (taken || id != kGoneA) return;
      taken = true;
      // The extension goes whole, items and record, as an erase leaves it:
      // the PBX itself removes no record.
      for (const sConfigKey item : DataMem().Keys())
        if (IdOfKey(item) == kGoneA) DataMem().Remove(item);
      ASSERT_TRUE(TheConfigImage().extensions.RemoveRecord(kGoneA));
    };
    EXPECT_EQ(c.run(*this), platform::IDOK);
    ASSERT_TRUE(taken) << "nothing was written for the first extension";
    const auto sent = Sent(link);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().second, kGoneA);
    // After the first write, nothing more for the extension that went.
    std::set<std::uint16_t> laterIds;
    for (std::size_t i = 1; i < sent.size(); ++i) laterIds.insert(sent[i].second);
    EXPECT_EQ(laterIds.count(kGoneA), 0u);
    EXPECT_EQ(laterIds.count(kStaysB), c.others ? 1u : 0u);
    EXPECT_EQ(TheConfigImage().extensions.FindByKey(kGoneA), nullptr);
    EXPECT_NE(TheConfigImage().extensions.FindByKey(kStaysB), nullptr);
  }
}

}  // namespace
}  // namespace record_gone
