// The save selection, PBX reset, table reset and date/time dialogs, driven
// through their controls against the fake PBX.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateEdit>
#include <QTime>
#include <QTimeEdit>

#include "shell/SplitterFrame.h"
#include "store/ui/DateTimeDlg.h"
#include "store/ui/PbxResetDlg.h"
#include "store/PbxStatus.h"
#include "store/ui/SaveSelDlg.h"
#include "store/ui/TableResetDlg.h"
#include "LinkDialogsFixture.h"

namespace {

using namespace linkdlgtest;
using platform::BST_CHECKED;
using platform::BST_UNCHECKED;
using platform::Dialog;
using platform::IDOK;

// The hooks cleared here are program-wide state that outlives a test. The tests fill them with
// lambdas that capture locals by reference, so a hook left in place would touch a dead stack frame
// in the next test. That is why they are emptied both before and after each test.
class LinkDialogsTest : public LinkDialogsFixture {
 protected:
  void SetUp() override {
    LinkDialogsFixture::SetUp();
    FrameHooks() = {};
    store::SaveSelHooks() = {};
    store::ResetLinkLostHook() = nullptr;
  }
  void TearDown() override {
    FrameHooks() = {};
    store::SaveSelHooks() = {};
    LinkDialogsFixture::TearDown();
  }
  // The requests with `code` once the fake has them (sends without a reply).
  std::vector<testsupport::FakeRequest> Sent(std::uint16_t code) {
    // The result of the wait is not looked at: after three seconds without the request, the
    // returned list is simply empty. Callers therefore assert the size before they read the first
    // element.
    fake_.WaitForCode(code, 3s);
    return fake_.RequestsWithCode(code);
  }
};

// ---- Save selection ----

TEST_F(LinkDialogsTest, SaveSelectionReturnsTheCheckedPartsAfterTheCheck) {
  // One row is one pass through the dialog. `answer` and `box` work together: a box with answer 0
  // is a plain message closed with OK, a box with an answer is the question about problems, and no
  // box means nothing may be shown.
  struct Case {
    const char* name;
    int config, directory, lcr;
    bool problems;
    int answer;          // to the question about problems; 0: no question
    bool closes;
    std::uint8_t parts;
    const char* box;     // text expected in the one box shown, if any
  } cases[] = {
      {"all", 1, 1, 1, false, 0, true, 0x07, nullptr},
      {"none", 0, 0, 0, false, 0, false, 0, "Select at least one kind of data!"},
      {"directory with problems", 0, 1, 0, true, 0, true, 0x02, nullptr},
      {"configuration with problems, no", 1, 0, 1, true, platform::IDNO, false, 0, "Do you want to continue?"},
      {"configuration with problems, yes", 1, 0, 0, true, platform::IDYES, true, 0x01, "Be careful"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int checks = 0;
    // Takes the place of the real configuration check. It counts its calls and leaves the problem
    // list that the dialog reads afterwards, so each row decides whether there are problems.
    store::SaveSelHooks().checkConfiguration = [&] {
      ++checks;
      theApp().ProblemList = c.problems ? std::vector<std::string>{"Extension 20: no port"}
                                        : std::vector<std::string>{};
    };
    if (c.box) Prompts().Expect(c.answer ? c.answer : IDOK, c.box);
    int result = -1;
    std::vector<int> initial;
    // The hook plays the user while DoModal runs. In the rows that do not close, the OK press
    // leaves the dialog without an IDOK result, which is what `closes` compares.
    Dialog::SetModalHook<store::CSaveMode>([&](store::CSaveMode& d) {
      for (int id : {1061, 1062, 1212}) initial.push_back(d.IsButtonChecked(id));
      d.CheckButton(1061, c.config);
      d.CheckButton(1062, c.directory);
      d.CheckButton(1212, c.lcr);
      d.PressButton(IDOK);
      return d.result();
    });
    store::CSaveMode dlg;
    result = dlg.DoModal();
    EXPECT_EQ(initial, (std::vector<int>{BST_CHECKED, BST_CHECKED, BST_CHECKED}));
    EXPECT_EQ(result == IDOK, c.closes);
    // Box 1061 gives bit 0, box 1062 bit 1 and box 1212 bit 2, so all three make 0x07 and the
    // directory alone 0x02. After a "no" the value is 0 although 1061 and 1212 are still checked.
    EXPECT_EQ(dlg.ChosenParts(), c.parts);
    // The check runs once as soon as one box is checked, even for the directory alone. With no box
    // checked the selection is refused before any check.
    EXPECT_EQ(checks, c.config || c.directory || c.lcr ? 1 : 0);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Prompts().Shown().size(), c.box ? 1u : 0u);
    // Problems lead to a question only in the rows with the configuration box. The directory row
    // has the same problem list but shows nothing, so there is no text to search.
    if (c.problems && c.answer) {
      EXPECT_NE(Prompts().Texts().back().find("Extension 20: no port"), std::string::npos);
    }
    Prompts().ClearShown();
    EXPECT_EQ(dlg.GetItemText(1062), "Public directory");
  }
}

// ---- PBX reset ----

TEST_F(LinkDialogsTest, ResetSendsTheChosenModeAndClearsThePendingReset) {
  // Radio 1414 sends parameter 1 and no time. Radio 1415 sends parameter 2 with the hour in the
  // high byte and the minute in the low byte, so 7:05 becomes 0x0705.
  struct Case {
    const char* name;
    int radio;
    std::uint16_t parameter, argument;
  } cases[] = {
      {"postponed", 1414, 1, 0},
      {"at time", 1415, 2, 0x0705},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_.ClearRequests();
    theApp().ResetPending = 1;
    theApp().PhoneResetList = {0x8001, 0x8002};
    bool pickerEnabled = false;
    Dialog::SetModalHook<store::CResetMode>([&](store::CResetMode& d) {
      // The dialog opens with radio 1413 chosen and the time picker disabled. The test of the
      // immediate reset relies on this default: it presses OK without touching a radio button.
      EXPECT_FALSE(d.IsControlEnabled(1419));
      EXPECT_EQ(d.IsButtonChecked(1413), BST_CHECKED);
      d.PressButton(c.radio);
      pickerEnabled = d.IsControlEnabled(1419);
      // The time is set in both rows, even while the picker is disabled. The postponed row must
      // still send argument 0, which shows that a time is sent only with the timed mode.
      d.TimePicker()->setTime(QTime(7, 5));
      d.PressButton(IDOK);
      return d.result();
    });
    store::CResetMode dlg(1);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(pickerEnabled, c.radio == 1415);
    auto sent = Sent(0xFF0E);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameter, c.parameter);
    EXPECT_EQ(sent[0].arg1, c.argument);
    EXPECT_EQ(theApp().ResetPending, 0);
    EXPECT_TRUE(theApp().PhoneResetList.empty());
    // These two modes leave the link up and show no box, unlike the immediate reset.
    EXPECT_TRUE(connection::IsConnected());
    EXPECT_TRUE(Prompts().Shown().empty());
  }
}

TEST_F(LinkDialogsTest, ImmediateResetEndsTheConnection) {
  // With the default radio the request carries parameter 0. The PBX goes down at once, so the
  // program announces it, ends its connection and rebuilds the views once.
  Prompts().Expect(IDOK, "Pabx is being reset.");
  Dialog::SetModalHook<store::CResetMode>([&](store::CResetMode& d) {
    EXPECT_EQ(d.GetItemText(IDOK), "Reset");
    d.PressButton(IDOK);
    return d.result();
  });
  store::CResetMode dlg(1);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  auto sent = Sent(0xFF0E);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].parameter, 0);
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(LinkDialogsTest, ARefusedResetKeepsThePendingStateAndSaysSo) {
  theApp().ResetPending = 1;
  theApp().PhoneResetList = {0x8003};
  // Holding the lock makes the send fail while the connection itself stays up. The refusal must
  // then leave the pending flag and the phone list as they were, because nothing was reset.
  theApp().LinkLock.Acquire();  // another reply is awaited
  Prompts().Expect(IDOK, "Connection to Pabx hang up!");
  Dialog::SetModalHook<store::CResetMode>([&](store::CResetMode& d) {
    d.PressButton(IDOK);
    return d.result();
  });
  store::CResetMode dlg(1);
  EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
  theApp().LinkLock.Release();
  EXPECT_FALSE(dlg.Sent());
  EXPECT_EQ(theApp().ResetPending, 1);
  EXPECT_EQ(theApp().PhoneResetList, (std::vector<std::uint16_t>{0x8003}));
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_TRUE(Prompts().AllAnswered());
  // Gives a request sent by mistake time to reach the fake; without the pause the count could be 0
  // merely because it was read too early.
  testsupport::PumpFor(50ms);
  EXPECT_EQ(fake_.RequestCount(), 0u);
}

// ---- Table reset ----

TEST_F(LinkDialogsTest, TableResetSendsTheFlagsAndReadsAgainWhatThePbxEmptied) {
  store::InstallReloadHooks();
  // Entry 1 exists only on the fake and entry 2 only in the data memory. Reading the directory
  // again must therefore bring in the first and drop the second.
  fake_.SetTextItem(0x2D01, 1, "Alpha");
  Store(0x2D01, 2, "emptied on the PBX");
  // The flags are the OR of the chosen boxes: 1414 gives 0x01 and 1315 gives 0x08, so both make
  // 0x09. `codes` starts with the reset request 0xFF22, followed by the reads it calls for.
  // Charges and voice mail need no read, the directory needs 0xFF07, and user messages need the
  // whole configuration, the same three codes as a full reload.
  struct Case {
    const char* name;
    std::vector<int> boxes;
    std::uint16_t flags;
    std::vector<std::uint16_t> codes;
  } cases[] = {
      {"charges and voice mail", {1415, 1213}, 0x14, {0xFF22}},
      {"public directory", {1315}, 0x08, {0xFF22, 0xFF07}},
      {"user messages and directory", {1414, 1315}, 0x09, {0xFF22, 0xFF01, 0xFF07, 0xFF08}},
      {"nothing", {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_.ClearRequests();
    tree_.messages.clear();
    Dialog::SetModalHook<store::CResetTab>([&](store::CResetTab& d) {
      for (int id : {1414, 1415, 1315, 1213}) EXPECT_EQ(d.IsButtonChecked(id), BST_UNCHECKED);
      for (int id : c.boxes) d.PressButton(id);
      d.PressButton(IDOK);
      return d.result();
    });
    store::CResetTab dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.ChosenTables(), c.flags);
    if (!c.codes.empty()) {
      ASSERT_TRUE(fake_.WaitForRequests(c.codes.size(), 3s));
    }
    // Lets surplus requests arrive before the exact comparison of the codes. In the row with no
    // box this is the only wait, as there is no request to wait for.
    testsupport::PumpFor(30ms);
    EXPECT_EQ(Codes(), c.codes);
    if (c.flags) {
      EXPECT_EQ(fake_.Requests()[0].parameter, c.flags);
    }
    EXPECT_EQ(Rebuilds(), c.flags ? 1 : 0);
  }
  EXPECT_EQ(DataMem().Lookup(0x2D01, 2), nullptr);  // not brought back by a later save
  EXPECT_EQ(Stored(0x2D01, 1), Text("Alpha"));
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(LinkDialogsTest, ARefusedTableResetIsReported) {
  connection::Disconnect();
  Prompts().Expect(IDOK, "Connection to Pabx hang up!");
  Dialog::SetModalHook<store::CResetTab>([&](store::CResetTab& d) {
    d.PressButton(1315);
    d.PressButton(IDOK);
    return d.result();
  });
  store::CResetTab dlg;
  dlg.DoModal();
  EXPECT_EQ(Rebuilds(), 0);
  EXPECT_TRUE(Prompts().AllAnswered());
}

// ---- Date and time ----

TEST_F(LinkDialogsTest, DateTimeSendsThePickedDateAndTime) {
  Dialog::SetModalHook<store::CDateTime>([&](store::CDateTime& d) {
    d.DatePicker()->setDate(QDate(2024, 12, 31));
    d.TimePicker()->setTime(QTime(23, 59, 30));
    d.PressButton(IDOK);
    return d.result();
  });
  store::CDateTime dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  auto sent = Sent(0xFF0F);
  ASSERT_EQ(sent.size(), 1u);
  // The fields are hexadecimal texts, each ended by a NUL: year 24 is 18, month 12 and day 31 are
  // c1f, 23:59 is 173b and 30 seconds are 1e. The literal is split because digits right after \0
  // would be read as part of an octal escape. `sizeof` counts the closing NUL, which belongs to
  // the payload.
  const char expected[] = "18\0" "c1f\0" "173b\0" "1e";
  EXPECT_EQ(sent[0].payload, Bytes(expected, expected + sizeof expected));
  EXPECT_EQ(sent[0].parameter, 0);
}

TEST_F(LinkDialogsTest, DateTimeShowsThePbxClockAndPresetsThePickersOnce) {
  // 2024-03-15 10:30:05 on the PBX.
  const char status[] = "18\0" "30f\0" "a1e\0" "5\0" "0";
  // The status block uses the same field layout as the date/time request: 30f is month 3, day 15,
  // and a1e is 10:30.
  store::ThePbxStatusBlock().Set(status, sizeof status);
  Dialog::SetModalHook<store::CDateTime>([&](store::CDateTime& d) {
    EXPECT_EQ(store::OpenDateTimeDialog(), &d);
    EXPECT_EQ(d.windowTitle().toStdString(), "Date/time setting");
    EXPECT_EQ(d.GetItemText(1416), "Date:");
    // Timer 9 of the frame.
    EXPECT_TRUE(store::RefreshOpenDateTimeDialog());
    EXPECT_FALSE(d.FirstRefresh());
    EXPECT_EQ(d.GetItemText(1571), "15/03/2024");
    EXPECT_EQ(d.GetItemText(1570), "10:30");
    EXPECT_EQ(d.DatePicker()->date(), QDate(2024, 3, 15));
    EXPECT_EQ(d.TimePicker()->time().hour(), 10);
    // Later refreshes follow the PBX but leave the pickers to the user.
    d.DatePicker()->setDate(QDate(2025, 1, 2));
    // Only the minute moves on, from 1e (30) to 1f (31), so the clock label must change while the
    // picker keeps the date set by hand.
    const char later[] = "18\0" "30f\0" "a1f\0" "5\0" "0";
    store::ThePbxStatusBlock().Set(later, sizeof later);
    EXPECT_TRUE(store::RefreshOpenDateTimeDialog());
    EXPECT_EQ(d.GetItemText(1570), "10:31");
    EXPECT_EQ(d.DatePicker()->date(), QDate(2025, 1, 2));
    // "Set actual date/time" takes the computer's clock.
    d.PressButton(3);
    EXPECT_EQ(d.DatePicker()->date(), QDate::currentDate());
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  store::CDateTime dlg;
  EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
  // Closed: the next tick of timer 9 finds no dialog and stops.
  EXPECT_EQ(store::OpenDateTimeDialog(), nullptr);
  EXPECT_FALSE(store::RefreshOpenDateTimeDialog());
  // Cancelling must send nothing, although the pickers were changed before it; the pause lets a
  // stray request show up.
  testsupport::PumpFor(30ms);
  EXPECT_EQ(fake_.RequestCount(), 0u);
}

}  // namespace
