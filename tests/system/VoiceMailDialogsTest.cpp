// The voice-mail dialogs a click on the voice-mail card opens, run through
// the dialog hook, with the items they write.
//
// The configuration: extensions 201 "Anna" (60 min, notice 1 min) and 202
// "bob" (30 min, notice 1 min, with its extension calls diverted to the
// voice mail) assigned to the voice mail of card 0; 203 "Carl" not assigned.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SystemFixture.h"
#include "extensions/ExtensionRecords.h"
#include "platform/Messages.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ReportList.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/MainWindow.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"
#include "system/EquipmentModel.h"
#include "rules/VoiceMailAssignments.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "system/ui/VMConfig.h"
#include "system/ui/VMParams.h"
#include "support/StoredItems.h"

namespace systemtest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;

// Drives the voice-mail card's dialog, and the times dialog it opens, on a loaded configuration
// and checks the lists, labels and stored items. Each dialog class has its own modal hook: Open()
// hooks the outer dialog, and a test hooks the times dialog before pressing Add or Modify. Edits
// stay in the dialog until OK, which writes the changed rows and updates the extension records.
// SetUp marks the writes at its end, so Written() shows what the test itself caused. The last test
// checks the time format and the budget sum without a dialog.
constexpr std::uint16_t kAnna = 0x8001;
constexpr std::uint16_t kBob = 0x8002;
constexpr std::uint16_t kCarl = 0x8003;

using testsupport::Fields;

std::vector<std::string> Column(const platform::ReportList* list, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < list->RowCount(); ++row) texts.push_back(list->CellText(row, column).toStdString());
  return texts;
}

// The dialog's lists, by their control ids; rows carry their extension's key.
platform::ReportList* Assigned(const CVMConfig& d) {
  return dynamic_cast<platform::ReportList*>(d.Control(CVMConfig::kAssigned));
}
platform::ReportList* Available(const CVMConfig& d) {
  return dynamic_cast<platform::ReportList*>(d.Control(CVMConfig::kAvailable));
}

// Row numbers come out ascending whatever the order of selection, so expected vectors are written
// in row order.
std::vector<int> Selected(const platform::ReportList* list) {
  std::vector<int> rows;
  for (int row = 0; row < list->RowCount(); ++row)
    if (list->topLevelItem(row)->isSelected()) rows.push_back(row);
  return rows;
}

class VoiceMailDialogsTest : public SystemFixture {
 protected:
  void SetUp() override {
    SystemFixture::SetUp();
    theApp().ProfileLevel = 1;
    MainWindowParts window = AssembleMainWindow();
    frame_ = std::move(window.frame);
    tab_ = window.list;
    tree_ = window.tree;
    CEquipmentModel& model = ConfigEquipmentToLoad();  // the definitions, parsed anew
    model.Clear();
    ParseSystemTypeText(model);
    ASSERT_TRUE(WriteDefaultCardCodes(model, true));  // stored as items, as a new configuration does
    // Item 0x0116 holds three hex fields parted by 0x7F: the voice mail, the total and the notice
    // in seconds. Anna's e10 is 3600 s, Bob's 708 is 1800 s and 3c is 60 s. The literals are split
    // after \x7f because a hex escape takes in the hex digits that follow: \x7fe10 would be read
    // as one character.
    testsupport::LoadItems(testsupport::ConfigBuilder()
                               .Card(0, CARD_CPU, 1, 1, 1, 1)
                               .Extension(kAnna, 0x0001, "201", "Anna")
                               .Text(0x0116, kAnna, "900\x7f" "e10\x7f" "3c")
                               .Extension(kBob, 0x0001, "202", "bob")
                               .Text(0x0116, kBob, "900\x7f" "708\x7f" "3c")
                               .Number(0x0408, kBob, 0x0900)
                               .Extension(kCarl, 0x0001, "203", "Carl")
                               .Items());
    TheConfigImage().FinishLoad();
    ASSERT_TRUE(TheConfigImage().extensions.CreateServiceExtensions());
    // Comes last, so that items stored by the set-up do not count as written by the test.
    MarkWrites();
  }
  void TearDown() override {
    // Runs first, while the configuration still stands, and so checks after every test that the
    // records agree with the stored items.
    ExpectRecordsFollowStoredItems();
    // The hooks may hold references to variables of the finished test, so none may outlive it.
    platform::Dialog::ClearModalHooks();
    platform::DrainPostedMessages();
    tree_ = nullptr;
    tab_ = nullptr;
    frame_.reset();
    ConfigEquipmentToLoad().Clear();
    SystemFixture::TearDown();
  }
  // Opens the voice-mail dialog of card 0 with the hook `run`, which ends it.
  void Open(std::function<void(CVMConfig&)> run) {
    // The hook plays the user and returns d.result(), so `run` has to end the dialog with a
    // button.
    platform::Dialog::SetModalHook<CVMConfig>([run](CVMConfig& d) {
      run(d);
      return d.result();
    });
    OpenVoiceMailCardDialog(0);
  }

  std::unique_ptr<CSplitterFrame> frame_;
  // The frame's table list and navigation tree.
  CTab* tab_ = nullptr;
  CTree* tree_ = nullptr;
};

// Follows one new assignment from the opened lists to the stored item. The card offers 7200 s, of
// which Anna and Bob hold 3600 and 1800, so 1800 s (30:00) are left over.
TEST_F(VoiceMailDialogsTest, OpeningListsTheAssignmentAndAddingWritesTheNewRow) {
  Open([this](CVMConfig& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Port configuration 0/01 (VM)");
    EXPECT_EQ(Column(Assigned(d), 0), (std::vector<std::string>{"201-Anna", "202-bob"}));
    EXPECT_EQ(Column(Assigned(d), 1), (std::vector<std::string>{"60:00", "30:00"}));
    EXPECT_EQ(Column(Assigned(d), 2), (std::vector<std::string>{"01:00", "01:00"}));
    // The service extensions are not offered.
    EXPECT_EQ(Column(Available(d), 0), (std::vector<std::string>{"203-Carl"}));
    // The first assigned row is selected on opening, so Erase and Modify are enabled, while Add
    // needs a row selected in the other list.
    EXPECT_EQ(Selected(Assigned(d)), (std::vector<int>{0}));
    EXPECT_EQ(d.GetItemText(CVMConfig::kCapacityText), "Total time available (mm:ss): 120:00");
    EXPECT_EQ(d.GetItemText(CVMConfig::kSurplusText), "Surplus time available (mm:ss): 30:00");
    EXPECT_FALSE(d.IsControlEnabled(CVMConfig::kAdd));
    EXPECT_TRUE(d.IsControlEnabled(CVMConfig::kErase));
    EXPECT_TRUE(d.IsControlEnabled(CVMConfig::kModify));

    // Carl gets 40 minutes, a notice of 1 minute 75 seconds: the budget shown
    // is what the others leave, and the surplus goes negative.
    Available(d)->SelectRowsWithData({kCarl});
    EXPECT_TRUE(d.IsControlEnabled(CVMConfig::kAdd));
    std::string caption, budget;
    // Set before Add is pressed, since the times dialog runs to its end inside PressButton. The
    // captured strings bring the caption and the budget out for the checks below.
    platform::Dialog::SetModalHook<CVMParams>([&](CVMParams& p) {
      caption = p.ControlAs<QGroupBox>(CVMParams::kGroup)->title().toStdString();
      budget = p.GetItemText(CVMParams::kAvailableLabel) + " " + p.GetItemText(CVMParams::kAvailableValue);
      EXPECT_EQ(p.GetItemText(CVMParams::kTotalMinutes), "");
      p.SetItemText(CVMParams::kTotalMinutes, "40");
      p.SetItemText(CVMParams::kNoticeMinutes, "1");
      p.SetItemText(CVMParams::kNoticeSeconds, "75");
      p.PressButton(IDOK);
      return p.result();
    });
    d.PressButton(CVMConfig::kAdd);
    EXPECT_EQ(caption, "Ext. 203-Carl");
    EXPECT_EQ(budget, "Available time: 30:00");
    EXPECT_EQ(Column(Assigned(d), 0), (std::vector<std::string>{"201-Anna", "202-bob", "203-Carl"}));
    EXPECT_EQ(Column(Assigned(d), 2).back(), "02:15");
    EXPECT_EQ(Selected(Assigned(d)), (std::vector<int>{2}));
    EXPECT_EQ(Available(d)->RowCount(), 0);
    // 7200 - 3600 - 1800 - 2400 = -600 s. Overbooking the card is shown but does not stop the
    // assignment: OK below still writes it.
    EXPECT_EQ(d.GetItemText(CVMConfig::kSurplusText), "Surplus time available (mm:ss): -10:00");
    EXPECT_TRUE(Written().empty());  // nothing before OK
    d.PressButton(IDOK);
  });
  // Unchanged rows are left as the PBX holds them.
  EXPECT_EQ(Written(), (testsupport::ConfigItemMap{{MakeConfigKey(0x0116, kCarl), Fields({"900", "960", "87"})}}));
  const CExtension* carl = TheConfigImage().extensions.FindByKey(kCarl);
  EXPECT_EQ(carl->voiceMailRefs[0].value, 0x0900);
  EXPECT_EQ(carl->voiceMailRefs[1].value, 2400);
  EXPECT_EQ(carl->voiceMailRefs[2].value, 135);
}

// Cancel is tried after a real change, an erased row, and OK on an untouched dialog. As the first
// pass writes nothing, the second starts from the same configuration.
TEST_F(VoiceMailDialogsTest, CancelAndAnUnchangedOkWriteNothing) {
  for (int button : {IDCANCEL, IDOK}) {
    Open([button](CVMConfig& d) {
      if (button == IDCANCEL) {
        Assigned(d)->SelectRowsWithData({kAnna});
        d.PressButton(CVMConfig::kErase);
      }
      d.PressButton(button);
    });
    EXPECT_TRUE(Written().empty()) << button;
  }
}

// Bob has a diversion item (0x0408) aimed at voice mail 0x0900 besides his assignment, so erasing
// him removes two items, while Anna's stays as it was.
TEST_F(VoiceMailDialogsTest, ErasingAnExtensionDeletesItsItemAndItsDiversionsToTheVoiceMail) {
  Open([](CVMConfig& d) {
    Assigned(d)->SelectRowsWithData({kBob});
    d.PressButton(CVMConfig::kErase);
    // Back among the available ones at its place by label, ignoring case.
    EXPECT_EQ(Column(Available(d), 0), (std::vector<std::string>{"202-bob", "203-Carl"}));
    // The row moved back is selected in its new list. No assigned row is selected any more, so
    // Erase is disabled.
    EXPECT_EQ(Selected(Available(d)), (std::vector<int>{0}));
    EXPECT_EQ(Column(Assigned(d), 0), (std::vector<std::string>{"201-Anna"}));
    EXPECT_FALSE(d.IsControlEnabled(CVMConfig::kErase));
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x0116, kBob), "<absent>");
  EXPECT_EQ(Stored(0x0408, kBob), "<absent>");
  EXPECT_EQ(Stored(0x0116, kAnna), Fields({"900", "e10", "3c"}));
  const CExtension* bob = TheConfigImage().extensions.FindByKey(kBob);
  EXPECT_EQ(bob->voiceMailRefs[0].set, 0);
  EXPECT_EQ(bob->diversions[0].target, 0x7FFF);  // its item gone, as a read gives it
  EXPECT_EQ(AssignedToVoiceMail(0x0900).size(), 1u);
}

// A write the PBX does not acknowledge, after which the user chooses to
// stop: the rows after it are not written and the dialog closes itself with
// Cancel.
TEST_F(VoiceMailDialogsTest, ARefusedWriteStopsTheSaveAndClosesWithCancel) {
  testsupport::RefusingLink link;
  link.token = 0x0116;
  link.id = kAnna;  // the first row written
  // Queued before the dialog runs, as the question comes up while OK is being handled. IDYES is
  // the answer that stops the saving.
  Prompts().Expect(platform::IDYES, "Record saving failed!");
  // -1 is no button id, so a hook that did not run cannot pass for Cancel.
  int result = -1;
  Open([&result](CVMConfig& d) {
    // Anna's and Bob's totals become 20 minutes: both rows are written.
    Assigned(d)->SelectRowsWithData({kAnna, kBob});
    // 20 min is 1200 s and differs from both stored totals (3600 and 1800), so Bob's row would be
    // written too if the save went on.
    platform::Dialog::SetModalHook<CVMParams>([](CVMParams& p) {
      p.SetItemText(CVMParams::kTotalMinutes, "20");
      p.PressButton(IDOK);
      return p.result();
    });
    d.PressButton(CVMConfig::kModify);
    d.PressButton(IDOK);
    result = d.result();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  const std::vector<std::string> sent = testsupport::SentItemOps(link);
  ASSERT_EQ(sent.size(), 1u) << testing::PrintToString(sent);  // Bob's row is not written
  char refused[32];
  std::snprintf(refused, sizeof refused, "W 116 %x", kAnna);
  // rfind with position 0 can match only at the start, so the operation has to begin with "W 116
  // 8001", the token and id in hex; what follows is not compared.
  EXPECT_EQ(sent[0].rfind(refused, 0), 0u) << sent[0];
}

TEST_F(VoiceMailDialogsTest, ModifyPresetsOnlyTheTimesTheRowsShare) {
  Open([this](CVMConfig& d) {
    Assigned(d)->SelectRowsWithData({kAnna, kBob});
    EXPECT_EQ(d.GetItemText(CVMConfig::kSurplusText), "Surplus time available (mm:ss): 30:00");
    int opened = 0;
    platform::Dialog::SetModalHook<CVMParams>([&](CVMParams& p) {
      ++opened;
      EXPECT_EQ(p.ControlAs<QGroupBox>(CVMParams::kGroup)->title().toStdString(), "Extensions 201,202");
      EXPECT_EQ(p.GetItemText(CVMParams::kAvailableLabel), "Available time each:");
      // The time held by the selected rows counts as free again and is shared out: no other row is
      // assigned, so 7200 / 2 = 3600 s each.
      EXPECT_EQ(p.GetItemText(CVMParams::kAvailableValue), "60:00");
      // The totals differ: empty; the common notice: shown.
      EXPECT_EQ(p.GetItemText(CVMParams::kTotalMinutes), "");
      EXPECT_EQ(p.GetItemText(CVMParams::kNoticeMinutes), "1");
      EXPECT_EQ(p.GetItemText(CVMParams::kNoticeSeconds), "00");
      // This OK is refused because the total is empty. The dialog stays open, so the same hook can
      // fill in the total and press OK again.
      p.PressButton(IDOK);
      EXPECT_NE(p.result(), IDOK);  // no total time
      p.SetItemText(CVMParams::kTotalMinutes, "20");
      p.PressButton(IDOK);
      return p.result();
    });
    Prompts().Expect(IDOK, "Set the total time of voice mail!");
    d.PressButton(CVMConfig::kModify);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Column(Assigned(d), 1), (std::vector<std::string>{"20:00", "20:00"}));
    EXPECT_EQ(Selected(Assigned(d)), (std::vector<int>{0, 1}));
    d.PressButton(IDOK);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // 20 min = 1200 s = 4b0. The notice was left as preset, so its 60 s = 3c is kept for both rows.
  EXPECT_EQ(Stored(0x0116, kAnna), Fields({"900", "4b0", "3c"}));
  EXPECT_EQ(Stored(0x0116, kBob), Fields({"900", "4b0", "3c"}));
}

// Feeds typed times straight to the times dialog, without the outer one. Refused input has to
// bring up its message and not end with OK; accepted input has to come back in seconds.
TEST_F(VoiceMailDialogsTest, TimesDialogRefusesZeroAndANoticeLongerThanTheTotal) {
  struct Case {
    const char* totalMin;
    const char* totalSec;
    const char* noticeMin;
    const char* noticeSec;
    const char* message;  // nullptr: accepted
    // In seconds, and compared for accepted input only; the refused cases leave both at 0.
    std::int32_t total;
    std::int32_t notice;
  };
  // Minutes and seconds are added up as typed: 1:75 is 60 + 75 = 135 s, and 999:99 is 59940 + 99 =
  // 60039 s. An empty field counts as 0, so the first case has no total and the second no notice;
  // the third fails because a notice of 61 s exceeds the total of 60 s.
  const std::vector<Case> cases = {
      {"", "", "1", "0", "Set the total time of voice mail!", 0, 0},
      {"1", "0", "", "00", "Invalid max time for notice!", 0, 0},
      {"1", "0", "1", "1", "The number of minutes for each notice", 0, 0},
      {"1", "75", "2", "15", nullptr, 135, 135},  // seconds past 59 count; equal times pass
      {"999", "99", "0", "5", nullptr, 60039, 5},
      {"2", "05", "0", "5", nullptr, 125, 5},
      {"10", "75", "10", "75", nullptr, 675, 675},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.totalMin) + ":" + c.totalSec + " / " + c.noticeMin + ":" + c.noticeSec);
    if (c.message) Prompts().Expect(IDOK, c.message);
    int result = 0;
    platform::Dialog::SetModalHook<CVMParams>([&](CVMParams& d) {
      d.SetItemText(CVMParams::kTotalMinutes, c.totalMin);
      d.SetItemText(CVMParams::kTotalSeconds, c.totalSec);
      d.SetItemText(CVMParams::kNoticeMinutes, c.noticeMin);
      d.SetItemText(CVMParams::kNoticeSeconds, c.noticeSec);
      d.PressButton(IDOK);
      // The outcome is taken from the dialog here, since the hook returns IDCANCEL in every case,
      // which also ends a dialog that refused its input.
      result = d.result();
      return IDCANCEL;
    });
    CVMParams times(0, 1, CVMParams::NewAssignment, {kCarl}, 0, -1, -1);
    times.DoModal();
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(result == IDOK, c.message == nullptr);
    if (!c.message) {
      EXPECT_EQ(times.Total(), c.total);
      EXPECT_EQ(times.Notice(), c.notice);
    }
  }
}

// Minutes are not turned into hours: 125 s gives 2 and 05, 7260 s gives 121 and 00. A preset of 0
// is a real time and is shown, unlike -1.
TEST_F(VoiceMailDialogsTest, PresetTimesShowPlainMinutesAndTwoDigitSeconds) {
  struct Case {
    CVMParams::Mode mode;
    std::int32_t total;
    std::int32_t notice;
    std::vector<std::string> shown;  // total minutes, seconds, notice minutes, seconds
  };
  const Case cases[] = {
      {CVMParams::Change, 125, 7260, {"2", "05", "121", "00"}},
      {CVMParams::Change, -1, 0, {"", "", "0", "00"}},  // -1: no common time, fields empty
      {CVMParams::NewAssignment, 125, 7260, {"", "", "", ""}},  // a new assignment shows no presets
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    std::vector<std::string> shown;
    platform::Dialog::SetModalHook<CVMParams>([&](CVMParams& d) {
      for (int id : {CVMParams::kTotalMinutes, CVMParams::kTotalSeconds, CVMParams::kNoticeMinutes,
                     CVMParams::kNoticeSeconds})
        shown.push_back(d.GetItemText(id));
      return IDCANCEL;
    });
    CVMParams times(0, 1, c.mode, {kCarl}, 36000, c.total, c.notice);
    times.DoModal();
    EXPECT_EQ(shown, c.shown);
  }
}

// Anna and Bob plus the 254 loaded here make 256, at which Add stays disabled even with an
// available extension selected.
TEST_F(VoiceMailDialogsTest, AddStaysDisabledWith256Assigned) {
  testsupport::ConfigBuilder many;
  for (std::uint16_t i = 0; i < 254; ++i) {
    // Keys 0x8100 to 0x81FD and numbers 3000 to 3253 do not collide with those of the fixture's
    // extensions, which stay loaded.
    const auto key = static_cast<std::uint16_t>(0x8100 + i);
    many.Extension(key, 0x0001, std::to_string(3000 + i), "").Text(0x0116, key, "900\x7f" "a\x7f" "1");
  }
  testsupport::LoadItems(many.Items());
  Open([](CVMConfig& d) {
    EXPECT_EQ(Assigned(d)->RowCount(), 256);
    Available(d)->SelectRowsWithData({kCarl});
    EXPECT_FALSE(d.IsControlEnabled(CVMConfig::kAdd));
    d.PressButton(CVMConfig::kAdd);  // nothing happens: no times dialog is hooked
    d.PressButton(IDCANCEL);
  });
}

TEST(VoiceMailTimes, MinutesAreNotLimitedAndNegativeTimesGetASign) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  const Case durations[] = {
      {125, "02:05"}, {0, "00:00"},     {59, "00:59"},         {60, "01:00"},
      {3599, "59:59"}, {6000, "100:00"}, {255 * 60, "255:00"}, {300 * 60, "300:00"},
  };
  for (const Case& d : durations) {
    SCOPED_TRACE(d.seconds);
    EXPECT_EQ(FormatVoiceMailTime(d.seconds), d.text);
  }
  EXPECT_EQ(FormatVoiceMailTime(7200), "120:00");
  EXPECT_EQ(FormatVoiceMailTime(-600), "-10:00");
  // The minutes are 0 here, so the sign has to come from the whole time and not from the minutes.
  EXPECT_EQ(FormatVoiceMailTime(-59), "-00:59");
  EXPECT_EQ(FormatVoiceMailTime(0), "00:00");
  const std::vector<VoiceMailRow> rows = {{1, 3600, 60}, {2, 3600, 60}, {3, 600, 60}};
  // The flags mark the second row as selected. The surplus counts every row: 7200 - (3600 + 3600 +
  // 600) = -600. The budget is what the unselected rows leave: 7200 - 3600 - 600 = 3000.
  const VoiceMailBudget b = ComputeVoiceMailBudget(7200, rows, {false, true, false});
  EXPECT_EQ(b.surplus, -600);
  EXPECT_EQ(b.budget, 3000);
}

}  // namespace
}  // namespace systemtest
