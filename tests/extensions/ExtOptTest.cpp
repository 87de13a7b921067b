// The options page of the extension sheet: the boxes of one or several
// extensions, the enabling rules, the click rules, the rooms rule, the check
// of "CLI with base number", and exactly which items a save writes.
#include <gtest/gtest.h>

#include <map>

#include "ExtensionPageFixture.h"
#include "extensions/ui/ExtOpt.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Messages.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "rules/TrunkRules.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace ext_opt_test {
namespace {

using platform::BST_CHECKED;
using platform::BST_INDETERMINATE;
using platform::BST_UNCHECKED;
using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using Sheet = platform::PropertySheet;

constexpr std::uint16_t kA = 0x8001;       // "201" on 1/01
constexpr std::uint16_t kB = 0x8002;       // "202" on 1/02
constexpr std::uint16_t kRemote = 0x8403;  // "1003" on node 1
constexpr std::uint16_t kSystemId = 0x0500;
constexpr unsigned kOptionsPage = kCmdExtOptionsPage;

// Boxes by control id.
constexpr int kBusyOnBusy = 1046;  // 0x111 bit 0x1
constexpr int kSts = 1047;         // 0x111 bit 0x4
constexpr int kHeadGroup = 1042;
constexpr int kCallingNumberMask = 1050;  // 0x117 bit 0x1
constexpr int kTapi = 1059;

class ExtOptTest : public testsupport::ExtensionPageFixture {
 protected:
  void SetUp() override {
    ExtensionPageFixture::SetUp();
    SetModes(0, 3);
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    AddExtension(kRemote, 0x0103, "1003");
    ShowView(kViewDefault);
  }
  void MakeHotel() { FeedNumber(0x270A, kSystemId, 0x8); }
  int Run(const std::vector<std::uint16_t>& keys, const std::function<void(Sheet&, CExtOpt&)>& drive) {
    return RunPage<CExtOpt>(kOptionsPage, keys, drive);
  }
  static std::uint32_t Options(std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key)->options; }
};

TEST_F(ExtOptTest, SeveralExtensionsShowTheirCommonBitsAndOnlyTouchedBoxesAreWritten) {
  FeedNumber(0x111, kA, 0x5);  // Busy on busy, STS
  FeedNumber(0x111, kB, 0x4);  // STS
  FeedNumber(0x10C, kA, 0x3);  // Areas 1 and 2
  FeedNumber(0x10C, kB, 0x1);
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();

  // Opened and closed with OK untouched: nothing is written.
  EXPECT_EQ(Run({kA, kB},
                [](Sheet& sheet, CExtOpt& page) {
                  EXPECT_EQ(page.IsButtonChecked(kBusyOnBusy), BST_INDETERMINATE);
                  EXPECT_EQ(page.IsButtonChecked(kSts), BST_CHECKED);
                  EXPECT_EQ(page.IsButtonChecked(CExtOpt::IDC_FIRST_AREA), BST_CHECKED);
                  EXPECT_EQ(page.IsButtonChecked(CExtOpt::IDC_FIRST_AREA + 1), BST_INDETERMINATE);
                  EXPECT_EQ(page.IsButtonChecked(kTapi), BST_UNCHECKED);
                  EXPECT_EQ(page.GetItemText(CExtOpt::IDC_FIRST_AREA + 15), "Area 16");
                  EXPECT_FALSE(sheet.IsApplyEnabled());
                  EXPECT_TRUE(PressOk(sheet));
                }),
            IDOK);
  EXPECT_EQ(testsupport::DataMemItems(), before);

  // One click on the indeterminate box unchecks it on both; the other bits of
  // each word stay as they were.
  Run({kA, kB}, [](Sheet& sheet, CExtOpt& page) {
    page.PressButton(kBusyOnBusy);
    EXPECT_EQ(page.IsButtonChecked(kBusyOnBusy), BST_UNCHECKED);
    EXPECT_TRUE(sheet.IsApplyEnabled());
    page.PressButton(CExtOpt::IDC_FIRST_AREA + 2);  // Area 3 on
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x111, kA), "4");
  EXPECT_EQ(Stored(0x111, kB), "4");
  EXPECT_EQ(Stored(0x10C, kA), "7");
  EXPECT_EQ(Stored(0x10C, kB), "5");
  EXPECT_EQ(Stored(0x112, kA), "<none>");
  EXPECT_EQ(Stored(0x117, kA), "<none>");
  EXPECT_EQ(Options(kA), 0x4u);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kB)->areas, 0x5);
}

TEST_F(ExtOptTest, ApplyWritesOnceAndTheFollowingOkWritesNothingMore) {
  Run({kA}, [this](Sheet& sheet, CExtOpt& page) {
    page.PressButton(kSts);
    EXPECT_TRUE(sheet.IsApplyEnabled());
    sheet.PressButton(platform::ID_APPLY_NOW);
    EXPECT_FALSE(sheet.IsApplyEnabled());
    EXPECT_EQ(Stored(0x111, kA), "4");
    FeedNumber(0x111, kA, 0x1);  // changed elsewhere meanwhile
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x111, kA), "1");
}

TEST_F(ExtOptTest, AClickedBoxOnlyToggles) {
  FeedNumber(0x111, kA, 0x5);
  FeedNumber(0x111, kB, 0x4);
  const struct {
    int box;
    int clicks;
    int state;
  } cases[] = {
      {kSts, 1, BST_UNCHECKED},        // checked, once: unchecked
      {kBusyOnBusy, 1, BST_UNCHECKED},  // indeterminate, once: unchecked
      {kBusyOnBusy, 2, BST_CHECKED},    // twice: checked
      {kBusyOnBusy, 3, BST_UNCHECKED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.box) + " x" + std::to_string(c.clicks));
    Run({kA, kB}, [&](Sheet& sheet, CExtOpt& page) {
      for (int i = 0; i < c.clicks; ++i) page.PressButton(c.box);
      EXPECT_EQ(page.IsButtonChecked(c.box), c.state);
      sheet.PressButton(IDCANCEL);
    });
  }
  // Cancel wrote nothing.
  EXPECT_EQ(Stored(0x111, kA), "5");
}

TEST_F(ExtOptTest, WordsLeftWithoutBitsAreDeletedAndTheMobilityFlagFollowsMobility) {
  FeedNumber(0x112, kA, 0x10);                  // Don't disturb
  FeedNumber(0x117, kA, 0x20000);               // the mobility page's flag without "Mobility"
  FeedNumber(0x117, kB, 0x20000 | 0x1000000);   // with "Mobility"
  Run({kA}, [](Sheet& sheet, CExtOpt& page) {
    page.PressButton(CExtOpt::IDC_DONT_DISTURB);
    page.PressButton(kCallingNumberMask);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x112, kA), "<none>");  // 0 deletes the item
  EXPECT_EQ(Stored(0x117, kA), "1");       // the flag went with "Mobility"

  // With "Mobility" on, the flag stays; without a changed box of 0x117 the
  // item is not written at all.
  Run({kB}, [](Sheet& sheet, CExtOpt& page) {
    page.PressButton(kCallingNumberMask);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x117, kB), "1020001");
  FeedNumber(0x117, kA, 0x20000);
  Run({kA}, [](Sheet& sheet, CExtOpt& page) {
    page.PressButton(kSts);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x117, kA), "20000");
  EXPECT_EQ(Stored(0x111, kA), "4");
}

TEST_F(ExtOptTest, EnablingRulesAtOpening) {
  // Company 0 has modes 0..2; 202 is the operator of mode 1.
  FeedNumber(0x2AF1, 0x600, kB);
  FeedNumber(0x111, kA, 0x8000000 | 0x800000);  // Conference, Software Phone UC/Pro
  FeedNumber(0x111, kB, 0x800000);
  struct Case {
    const char* name;
    std::vector<std::uint16_t> selection;
    bool hotel;
    int profile;
    int systemType;
    std::map<int, bool> enabled;
    std::map<int, bool> visible;
  };
  const Case cases[] = {
      {"one extension, office",
       {kA},
       false,
       1,
       6,
       {{CExtOpt::IDC_ROOM, false},
        {CExtOpt::IDC_ROOM_ALARM, false},
        {CExtOpt::IDC_CHECK_IN, false},
        {CExtOpt::IDC_SHOW_ROOM_STATUS, false},
        {CExtOpt::IDC_PICK_UP, true},
        {CExtOpt::IDC_CLI_BASE_NUMBER, true},
        {CExtOpt::IDC_CONFERENCE_2_TRUNKS, true},
        {CExtOpt::IDC_DONT_DISTURB, true},
        {CExtOpt::IDC_SOFT_PHONE_STANDARD, false},
        {CExtOpt::IDC_SOFT_PHONE_HOTEL, false},
        {CExtOpt::IDC_SOFT_PHONE_UC, true},
        {CExtOpt::IDC_ENABLE_CALL_RECORDING, false},
        {CExtOpt::IDC_CALL_RECORDING, false},
        {CExtOpt::IDC_TEST_MODE, false}},
       {{CExtOpt::IDC_TEST_MODE, false}}},
      {"operator among several, hotel, type 13, maker",
       {kA, kB},
       true,
       3,
       13,
       {{CExtOpt::IDC_ROOM, true},
        {CExtOpt::IDC_CHECK_IN, true},
        {CExtOpt::IDC_CLI_BASE_NUMBER, false},
        {CExtOpt::IDC_DONT_DISTURB, false},
        {CExtOpt::IDC_CONFERENCE_2_TRUNKS, true},  // "Conference" indeterminate counts as on
        {CExtOpt::IDC_ENABLE_CALL_RECORDING, true},
        {CExtOpt::IDC_CALL_RECORDING, true}},
       {{CExtOpt::IDC_TEST_MODE, true}}},
      {"without conference", {kB}, false, 1, 6, {{CExtOpt::IDC_CONFERENCE_2_TRUNKS, false}}, {}},
      {"remote, hotel",
       {kRemote},
       true,
       1,
       6,
       {{CExtOpt::IDC_ROOM, false},
        {kSts, false},
        {kCallingNumberMask, false},
        {CExtOpt::IDC_FIRST_AREA, false},
        {CExtOpt::IDC_DONT_DISTURB, false},
        {CExtOpt::IDC_CHECK_IN, true},
        {CExtOpt::IDC_ROOM_NOT_READY, true},
        // Software-phone exclusivity comes last and enables.
        {CExtOpt::IDC_SOFT_PHONE_UC, true},
        {CExtOpt::IDC_SOFT_PHONE_STANDARD, true}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FeedNumber(0x270A, kSystemId, c.hotel ? 0x8 : 0);
    FeedNumber(0x2710, kSystemId, static_cast<std::uint32_t>(c.systemType));
    theApp().ProfileLevel = c.profile;
    ShowView(kViewDefault);
    Run(c.selection, [&](Sheet& sheet, CExtOpt& page) {
      for (const auto& [control, enabled] : c.enabled) EXPECT_EQ(page.IsControlEnabled(control), enabled) << control;
      for (const auto& [control, visible] : c.visible) EXPECT_EQ(page.Control(control)->isVisibleTo(&page), visible) << control;
      EXPECT_EQ(page.GetItemText(kHeadGroup), c.hotel ? "Room head-group" : "Users head-group");
      sheet.PressButton(IDCANCEL);
    });
  }
}

TEST_F(ExtOptTest, TestModeOnlyForExtensionsWithoutAPhoneOfTheirOwn) {
  theApp().ProfileLevel = 3;
  AddExtension(0x8010, 0xFEF8, "210");  // on the TEST port
  AddExtension(0x8011, 0, "211");       // no port
  AddExtension(0x8012, 0, "212");
  FeedNumber(0x117, 0x8012, 0x40);  // a software phone
  ShowView(kViewDefault);
  const std::pair<std::vector<std::uint16_t>, bool> cases[] = {
      {{kA}, false}, {{0x8010}, true}, {{0x8011, kA}, true}, {{0x8012}, false}};
  for (const auto& c : cases) {
    Run(c.first, [&c](Sheet& sheet, CExtOpt& page) {
      EXPECT_EQ(page.IsControlEnabled(CExtOpt::IDC_TEST_MODE), c.second) << c.first.front();
      sheet.PressButton(IDCANCEL);
    });
  }
}

TEST_F(ExtOptTest, ClickRulesConferenceAndSoftwarePhones) {
  FeedNumber(0x111, kA, 0x8000000 | 0x10000000);  // Conference, Conference 2 trunks
  FeedNumber(0x117, kA, 0x40);                    // Software Phone standard
  Run({kA}, [](Sheet& sheet, CExtOpt& page) {
    EXPECT_FALSE(page.IsControlEnabled(CExtOpt::IDC_SOFT_PHONE_UC));
    page.PressButton(CExtOpt::IDC_CONFERENCE);
    EXPECT_EQ(page.IsButtonChecked(CExtOpt::IDC_CONFERENCE_2_TRUNKS), BST_UNCHECKED);
    EXPECT_FALSE(page.IsControlEnabled(CExtOpt::IDC_CONFERENCE_2_TRUNKS));
    // The standard soft phone off frees the other two; the hotel one on
    // takes them away again.
    page.PressButton(CExtOpt::IDC_SOFT_PHONE_STANDARD);
    EXPECT_TRUE(page.IsControlEnabled(CExtOpt::IDC_SOFT_PHONE_UC));
    EXPECT_TRUE(page.IsControlEnabled(CExtOpt::IDC_SOFT_PHONE_HOTEL));
    page.PressButton(CExtOpt::IDC_SOFT_PHONE_HOTEL);
    EXPECT_FALSE(page.IsControlEnabled(CExtOpt::IDC_SOFT_PHONE_UC));
    EXPECT_FALSE(page.IsControlEnabled(CExtOpt::IDC_SOFT_PHONE_STANDARD));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x111, kA), "<none>");    // both conference bits went: 0 deletes
  EXPECT_EQ(Stored(0x117, kA), "2000000");  // hotel soft phone only
}

TEST_F(ExtOptTest, RoomOnAHotelSystemAssignsTheRoomsBarringAndLocksThePhone) {
  MakeHotel();
  SetModes(1, 2);
  FeedNumber(0x12F, kB, 1);  // 202 is of company 1 (two modes)
  FeedNumber(0x1D1, kA, 0x2);  // mode 1 already has the rooms' table
  FeedNumber(0x111, kA, 0x2);  // Pick up
  Feed(0x2C01, 0x801, "Rooms");  // barring table 0x801 exists
  ShowView(kViewDefault);
  Prompts().Expect(IDYES, "assign to the selected extensions");
  Prompts().Expect(IDOK, "to the selected extensions has been set\nthe option 'Phone locked'");
  Run({kA, kB}, [](Sheet& sheet, CExtOpt& page) {
    page.PressButton(CExtOpt::IDC_ROOM);
    EXPECT_EQ(page.IsButtonChecked(CExtOpt::IDC_PICK_UP), BST_UNCHECKED);
    EXPECT_FALSE(page.IsControlEnabled(CExtOpt::IDC_PICK_UP));
    EXPECT_TRUE(PressOk(sheet));
    EXPECT_EQ(page.IsButtonChecked(CExtOpt::IDC_PHONE_LOCKED), BST_CHECKED);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x111, kA), "10");  // Room on, Pick up off
  EXPECT_EQ(Stored(0x111, kB), "10");
  EXPECT_EQ(Stored(0x112, kA), "1");  // Phone locked
  EXPECT_EQ(Stored(0x112, kB), "1");
  // Each extension's own working modes; a mode that had the table is not rewritten.
  EXPECT_EQ(Stored(0x1D0, kA), "2");
  EXPECT_EQ(Stored(0x1D1, kA), "2");
  EXPECT_EQ(Stored(0x1D2, kA), "2");
  EXPECT_EQ(Stored(0x1D0, kB), "2");
  EXPECT_EQ(Stored(0x1D1, kB), "2");
  EXPECT_EQ(Stored(0x1D2, kB), "<none>");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kB)->extensionBarring[1], 0x2u);

  // Room off: the removal is asked because a mask has the table, and it is
  // cleared on every mode of each company; "Phone locked" is offered too.
  Prompts().Expect(IDYES, "remove from the selected extensions\nthe barring table");
  Prompts().Expect(IDNO, "the option 'Phone locked'?");
  Run({kA, kB}, [](Sheet& sheet, CExtOpt& page) {
    page.PressButton(CExtOpt::IDC_ROOM);
    EXPECT_TRUE(page.IsControlEnabled(CExtOpt::IDC_PICK_UP));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x1D0, kA), "0");
  EXPECT_EQ(Stored(0x1D2, kA), "0");
  EXPECT_EQ(Stored(0x1D1, kB), "0");
  EXPECT_EQ(Stored(0x1D2, kB), "<none>");
  EXPECT_EQ(Stored(0x112, kA), "1");  // still locked: the user said No
  EXPECT_EQ(Stored(0x111, kA), "<none>");
}

TEST_F(ExtOptTest, RoomWithoutTheRoomsBarringTableAsksNothingAboutIt) {
  MakeHotel();
  ASSERT_TRUE(EraseBarringTable(TheConfigImage().barringTables, 0x801));  // a new configuration has it
  FeedNumber(0x112, kA, 0x1);  // already locked: no notice either
  Run({kA}, [](Sheet& sheet, CExtOpt& page) {
    page.PressButton(CExtOpt::IDC_ROOM);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().Shown().empty());
  EXPECT_EQ(Stored(0x111, kA), "10");
  EXPECT_EQ(Stored(0x1D0, kA), "<none>");
  EXPECT_EQ(Stored(0x112, kA), "1");
}

TEST_F(ExtOptTest, CliWithBaseNumberTakesTheOptionOffTheOtherExtensionsOnThePort) {
  AddExtension(0x8011, 0x0101, "211");  // on the port of 201
  FeedNumber(0x111, 0x8011, 0x400 | 0x1);
  // Node 1's port 1/01 is another port: its extension is neither asked
  // about nor changed.
  AddExtension(0x8411, 0x0101, "1011");
  FeedNumber(0x111, 0x8411, 0x400 | 0x1);
  ShowView(kViewDefault);
  // "No" keeps the page open on the box, nothing written.
  Prompts().Expect(IDNO, "211");
  Run({kA}, [this](Sheet& sheet, CExtOpt& page) {
    page.PressButton(CExtOpt::IDC_CLI_BASE_NUMBER);
    EXPECT_FALSE(PressOk(sheet));
    EXPECT_TRUE(page.Control(CExtOpt::IDC_CLI_BASE_NUMBER)->hasFocus() || !page.isActiveWindow());
    // "Yes" clears it there, then the page saves.
    Prompts().Expect(IDYES, "211");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x111, 0x8011), "1");
  EXPECT_EQ(Stored(0x111, kA), "400");
  EXPECT_EQ(Stored(0x111, 0x8411), "401");
  EXPECT_EQ(Options(0x8411), 0x401u);
}

TEST_F(ExtOptTest, AFailedWriteStopsTheSaveAndTheSheetDoesNotCloseWithOk) {
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};
  FeedNumber(0x111, kA, 0x1);
  FeedNumber(0x111, kB, 0x1);
  Prompts().Expect(IDYES, "Record saving failed!");  // stop and be disconnected
  const int result = Run({kA, kB}, [](Sheet& sheet, CExtOpt& page) {
    page.PressButton(kSts);
    page.PressButton(CExtOpt::IDC_FIRST_AREA);
    EXPECT_FALSE(PressOk(sheet));
  });
  EXPECT_NE(result, IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  // 201: 0x111 acknowledged, 0x10C refused; 202 untouched.
  EXPECT_EQ(link.sent.size(), 2u);
  EXPECT_EQ(Options(kA), 0x5u);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kA)->areas, 0);  // the record keeps the old word
  EXPECT_EQ(Stored(0x111, kB), "1");
  EXPECT_EQ(Stored(0x10C, kB), "<none>");
}

}  // namespace
}  // namespace ext_opt_test
