// The renumbering dialog, run from the extension table's Ri-Number command
// and driven through its dialog hook: the rows and their order, the checks of
// the whole run before anything is written, and the numbers written by key.
#include <gtest/gtest.h>

#include <functional>

#include "ExtensionTableFixture.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/RinumExt.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/ui/ListBox.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "support/FakeLink.h"
#include "support/ItemFeed.h"
#include "system/NumberingPlanRecords.h"

namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

class RinumExtTest : public testsupport::ExtensionTableFixture {
 protected:
  // The runs meet only extensions: every service of the numbering plan is
  // stored without digits, so that no code stands in their way.
  void SetUp() override {
    ExtensionTableFixture::SetUp();
    for (const DefaultFeatureCode& row : FeatureCodeItems::Rows()) testsupport::LoadItemText(TOKEN_FEATURE_CODE, row.code, "");
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    connection::SetLinkState(0xFF);
    ExtensionTableFixture::TearDown();
  }
  // Extension id n of node 0 on an analogue port.
  static std::uint16_t Key(unsigned id) { return static_cast<std::uint16_t>(0x8000 | id); }
  void Add(unsigned id, const std::string& number, const std::string& name = {}) {
    AddExtension(Key(id), 0x0101, number, name);
  }

  // Ri-Number on the extensions; `drive` plays the user and gives the result.
  int Renumber(const std::vector<std::uint16_t>& keys, std::function<int(CRinumExt&)> drive) {
    ShowView(kViewDefault);
    int result = -1;
    platform::Dialog::SetModalHook<CRinumExt>([&](CRinumExt& d) {
      result = drive(d);
      return result;
    });
    Select(keys);
    EXPECT_TRUE(Table().IsMenuCommandEnabled(kCmdExtRenumber));
    Table().OnCommand(kCmdExtRenumber);
    platform::DrainPostedMessages();
    return result;
  }
  // Types the start and presses OK: the result, or -1 while the dialog stays open.
  static int Start(CRinumExt& d, const std::string& start) {
    d.SetItemText(CRinumExt::kStartEdit, start);
    d.setResult(-1);
    d.PressButton(IDOK);
    return d.result();
  }
  static std::vector<std::string> Rows(const CRinumExt& d) {
    std::vector<std::string> rows;
    for (int i = 0; i < d.RowList()->GetCount(); ++i) rows.push_back(d.RowList()->GetText(i));
    return rows;
  }
  static void SelectRows(CRinumExt& d, const std::vector<int>& rows) {
    platform::ListBox* list = d.RowList();
    list->SelectOnly(-1);
    for (int r : rows) list->SetSel(r, true);
    emit list->selectNotice();
  }
  static std::string Number(std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key)->number; }
};

TEST_F(RinumExtTest, RowsAreInLabelOrderAndMoveOneAtATime) {
  Add(1, "301", "Anna");
  Add(2, "1000");
  Add(3, "25", "Carlo");
  Renumber({Key(1), Key(2), Key(3)}, [](CRinumExt& d) {
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"1000", "25-Carlo", "301-Anna"}));
    const struct {
      std::vector<int> selected;
      bool up, down;
    } cases[] = {{{0}, false, true}, {{1}, true, true}, {{2}, true, false}, {{0, 1}, false, false}};
    for (const auto& c : cases) {
      SelectRows(d, c.selected);
      EXPECT_EQ(d.IsControlEnabled(CRinumExt::kUpButton), c.up);
      EXPECT_EQ(d.IsControlEnabled(CRinumExt::kDownButton), c.down);
    }
    SelectRows(d, {2});
    d.PressButton(CRinumExt::kUpButton);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"1000", "301-Anna", "25-Carlo"}));
    EXPECT_TRUE(d.IsControlEnabled(CRinumExt::kDownButton));
    d.PressButton(CRinumExt::kUpButton);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"301-Anna", "1000", "25-Carlo"}));
    EXPECT_FALSE(d.IsControlEnabled(CRinumExt::kUpButton));
    return IDCANCEL;
  });
  EXPECT_EQ(Stored(0x102, Key(1)), "301");  // Cancel writes nothing
}

TEST_F(RinumExtTest, TheRowsGetConsecutiveNumbersInTheirOrder) {
  Add(1, "301", "Anna");
  Add(2, "1000");
  Add(3, "25", "Carlo");
  EXPECT_EQ(Renumber({Key(1), Key(2), Key(3)}, [](CRinumExt& d) { return Start(d, "200"); }), IDOK);
  EXPECT_EQ(Stored(0x102, Key(2)), "200");
  EXPECT_EQ(Stored(0x102, Key(3)), "201");
  EXPECT_EQ(Stored(0x102, Key(1)), "202");
  EXPECT_EQ((std::vector<std::string>{Number(Key(2)), Number(Key(3)), Number(Key(1))}),
            (std::vector<std::string>{"200", "201", "202"}));
  // The renumbered extensions are selected again in the refreshed tree.
  EXPECT_EQ(Table().SelectedRecords().size(), 3u);
  EXPECT_TRUE(Prompts().Shown().empty());
}

// Each row keeps its extension's key: a run overlapping the old numbers, and
// rows whose labels name no extension or another one, reach their own.
TEST_F(RinumExtTest, RowsAreRenumberedByKeyWhateverTheirLabelsSay) {
  Add(1, "200", "A");
  Add(2, "201", "B");
  Add(3, "", "Desk-2");  // no number, a "-" in the name
  Add(4, "", "Desk");    // its label is the text before the other's "-"
  EXPECT_EQ(Renumber({Key(1), Key(2)}, [](CRinumExt& d) { return Start(d, "201"); }), IDOK);
  EXPECT_EQ(Number(Key(1)), "201");
  EXPECT_EQ(Number(Key(2)), "202");
  EXPECT_EQ(Renumber({Key(3), Key(4)},
                     [](CRinumExt& d) {
                       EXPECT_EQ(Rows(d), (std::vector<std::string>{"Desk", "Desk-2"}));
                       return Start(d, "300");
                     }),
            IDOK);
  EXPECT_EQ(Number(Key(4)), "300");
  EXPECT_EQ(Number(Key(3)), "301");
  EXPECT_EQ(Stored(0x102, Key(3)), "301");
}

TEST_F(RinumExtTest, TheStartsLeadingZerosAreKeptAtItsWidth) {
  for (unsigned id = 1; id <= 4; ++id) Add(id, std::to_string(500 + id));
  EXPECT_EQ(Renumber({Key(1), Key(2), Key(3), Key(4)}, [](CRinumExt& d) { return Start(d, "007"); }), IDOK);
  EXPECT_EQ((std::vector<std::string>{Number(Key(1)), Number(Key(2)), Number(Key(3)), Number(Key(4))}),
            (std::vector<std::string>{"007", "008", "009", "010"}));
  EXPECT_EQ(Stored(0x102, Key(4)), "010");
}

// A run that cannot serve is refused before anything is written, naming the
// number of the run that cannot be used, and the dialog stays open.
TEST_F(RinumExtTest, ARunThatCannotBeWrittenWholeIsRefusedBeforeAnyWrite) {
  Add(1, "201");
  Add(2, "202");
  Add(3, "30");
  Add(4, "700");
  const struct {
    const char* start;
    const char* named;  // the number the message names
  } cases[] = {
      {"700", "700"},      // the number of an extension not selected
      {"699", "700"},      // the second row would take 700
      {"301", "301"},      // begins with 30, an extension not selected
      {"299", "300"},      // the second row would begin with 30
      {"99999", "99999"},  // the second number would need six characters
      {"", ""},            // no start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    Prompts().Expect(IDOK, std::string("Impossible to use the number ") + c.named + " as base for numbering!");
    EXPECT_EQ(Renumber({Key(1), Key(2)},
                       [&](CRinumExt& d) {
                         EXPECT_EQ(Start(d, c.start), -1);
                         return IDCANCEL;
                       }),
              IDCANCEL);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Stored(0x102, Key(1)), "201");
    EXPECT_EQ(Stored(0x102, Key(2)), "202");
  }
  // The selected extensions' own numbers are no conflict.
  EXPECT_EQ(Renumber({Key(1), Key(2)}, [](CRinumExt& d) { return Start(d, "202"); }), IDOK);
  EXPECT_EQ(Number(Key(1)), "202");
  EXPECT_EQ(Number(Key(2)), "203");
}

// Numbers of the run that begin with an earlier one, and those that other
// extensions or groups begin with, are asked about in row order; No keeps
// the dialog open with nothing written.
TEST_F(RinumExtTest, NumbersBeginningWithAnEarlierOneOfTheRunAreConfirmed) {
  std::vector<std::uint16_t> keys;
  for (unsigned id = 1; id <= 12; ++id) {
    Add(id, std::to_string(600 + id));
    keys.push_back(Key(id));
  }
  // The new configuration's service extensions 4998, 4999 and operator group 690.
  const char* others[] = {"The extension 4998 isn't selectable because contains as prefix the extension 4.",
                          "The extension 4999 isn't selectable because contains as prefix the extension 4.",
                          "The group 690 isn't selectable because contains as prefix the extension 6."};
  for (const char* text : others) Prompts().Expect(IDYES, text);
  Prompts().Expect(IDNO, "Be careful:\nthe extension 10 isn't selectable because contains as prefix the extension 1.");
  EXPECT_EQ(Renumber(keys,
                     [](CRinumExt& d) {
                       EXPECT_EQ(Start(d, "1"), -1);
                       return IDCANCEL;
                     }),
            IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x102, Key(1)), "601");

  for (const char* text : others) Prompts().Expect(IDYES, text);
  for (const char* n : {"10", "11", "12"})
    Prompts().Expect(IDYES, std::string("the extension ") + n + " isn't selectable because contains as prefix the extension 1.");
  EXPECT_EQ(Renumber(keys, [](CRinumExt& d) { return Start(d, "1"); }), IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Number(Key(1)), "1");
  EXPECT_EQ(Number(Key(12)), "12");
}

// The PBX gives a number of the run to another extension while the dialog
// is open: OK checks the run against the numbers as they are then.
TEST_F(RinumExtTest, TheRunIsCheckedAgainstTheNumbersStoredAtOk) {
  Add(1, "301");
  Add(2, "302");
  Add(3, "310");
  Prompts().Expect(IDOK, "Impossible to use the number 402 as base for numbering!");
  EXPECT_EQ(Renumber({Key(1), Key(2)},
                     [](CRinumExt& d) {
                       testsupport::LoadItemText(0x102, Key(3), "402");
                       EXPECT_EQ(Start(d, "401"), -1);
                       return IDCANCEL;
                     }),
            IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x102, Key(1)), "301");
  EXPECT_EQ(Stored(0x102, Key(2)), "302");
}

// Two extensions swap their numbers: the first write parks one of them on a
// number that passes every check the run's own numbers pass (a group's
// number, a feature code's digits, another extension's beginning or an
// extension that begins it are passed over), looked for below the run when
// nothing above is free.
TEST_F(RinumExtTest, ASwapParksOnANumberEveryCheckAccepts) {
  const struct {
    const char* name;
    const char* a;
    const char* b;
    const char* other;  // a third extension's number, not selected
    bool menuCode;      // "Menu" dialled with 7
    const char* aside;
  } cases[] = {
      {"past the operator group", "688", "689", "", false, "691"},
      {"past the Menu code", "698", "699", "", true, "800"},
      {"past a number 5030 would begin", "501", "502", "5030", false, "504"},
      {"below the highest numbers", "99998", "99999", "", false, "99997"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Add(1, c.a);
    Add(2, c.b);
    if (*c.other) Add(3, c.other);
    testsupport::LoadItemText(TOKEN_FEATURE_CODE, 0x11, c.menuCode ? "7" : "");
    testsupport::FakeLink link;
    // The second row moved up: 2 takes the start, 1 the next number.
    EXPECT_EQ(Renumber({Key(1), Key(2)},
                       [&](CRinumExt& d) {
                         SelectRows(d, {1});
                         d.PressButton(CRinumExt::kUpButton);
                         return Start(d, c.a);
                       }),
              IDOK);
    EXPECT_EQ(testsupport::SentItemOps(link),
              (std::vector<std::string>{std::string("W 102 8001 ") + c.aside, std::string("W 102 8002 ") + c.a,
                                        std::string("W 102 8001 ") + c.b}));
    EXPECT_EQ(Number(Key(1)), c.b);
    EXPECT_EQ(Number(Key(2)), c.a);
  }
  EXPECT_TRUE(Prompts().Shown().empty());
}

// When every number could only be one another number begins, or that begins
// another, the swap is refused before anything is written.
TEST_F(RinumExtTest, ASwapWithNoNumberToParkOnIsRefusedBeforeAnyWrite) {
  Add(1, "1");
  Add(2, "2");
  for (unsigned digit : {0u, 3u, 4u, 5u, 6u, 7u, 8u, 9u}) Add(10 + digit, std::to_string(digit));
  Prompts().Expect(IDOK, "Impossible to use the number 1 as base for numbering!");
  testsupport::FakeLink link;
  EXPECT_EQ(Renumber({Key(1), Key(2)},
                     [](CRinumExt& d) {
                       SelectRows(d, {1});
                       d.PressButton(CRinumExt::kUpButton);
                       EXPECT_EQ(Start(d, "1"), -1);
                       return IDCANCEL;
                     }),
            IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(Number(Key(1)), "1");
  EXPECT_EQ(Number(Key(2)), "2");
}

// The PBX gives another extension a number while the parked extension's
// write waits, so that the swap cannot go on: the parked extension goes back
// to its own number when no other extension holds it, and the message says
// where the run stopped and which extension, if any, is left parked, by the
// number it had before the run (and its name, when it has one).
TEST_F(RinumExtTest, ASwapStoppedPartWayPutsTheParkedExtensionBack) {
  const struct {
    const char* name;
    const char* announced;  // extension 3's number, announced during the first write
    const char* firstName;  // extension 1's name
    std::vector<std::string> ops;
    std::vector<std::string> messages;
    const char* first;  // extension 1's number at the end
  } cases[] = {
      {"30 begins both numbers of the run", "30", "",
       {"W 102 8001 303", "W 102 8001 301"},
       {"The renumbering stopped at the number 301"},
       "301"},
      {"301 is taken", "301", "",
       {"W 102 8001 303"},
       {"The renumbering stopped at the number 301", "The extension 301 was left on the temporary number 303."},
       "303"},
      {"301 is taken, the parked extension named", "301", "Desk",
       {"W 102 8001 303"},
       {"The renumbering stopped at the number 301", "The extension 301-Desk was left on the temporary number 303."},
       "303"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Add(1, "301", c.firstName);
    Add(2, "302");
    Add(3, "310");
    testsupport::ChattyLink link;
    link.AnnounceWhileWaiting(0x102, Key(1), 0x102, Key(3), c.announced);
    Prompts().Expect(IDOK, c.messages.front());
    EXPECT_EQ(Renumber({Key(1), Key(2)},
                       [&](CRinumExt& d) {
                         SelectRows(d, {1});
                         d.PressButton(CRinumExt::kUpButton);
                         EXPECT_EQ(Start(d, "301"), -1);
                         return IDCANCEL;
                       }),
              IDCANCEL);
    EXPECT_TRUE(Prompts().AllAnswered());
    if (c.messages.size() > 1) {
      ASSERT_FALSE(Prompts().Texts().empty());
      EXPECT_NE(Prompts().Texts().back().find(c.messages[1]), std::string::npos) << Prompts().Texts().back();
    }
    EXPECT_EQ(testsupport::SentItemOps(link), c.ops);
    EXPECT_EQ(Number(Key(1)), c.first);
    EXPECT_EQ(Number(Key(2)), "302");
    EXPECT_EQ(Stored(0x102, Key(3)), c.announced);
  }
}

// A managed IP phone left on the temporary number changed its number: it is
// listed for a reset.
TEST_F(RinumExtTest, AParkedManagedPhoneIsListedForAReset) {
  Add(1, "301");
  testsupport::LoadItemText(0x011D, Key(1), "c0a80015\x7f" "13c4");  // its phone at 192.168.0.21
  testsupport::LoadItemText(0x0118, Key(1), "14");                     // a managed model
  Add(2, "302");
  Add(3, "310");
  connection::SetLinkState(1);
  theApp().PhoneResetList.clear();
  testsupport::ChattyLink link;
  link.AnnounceWhileWaiting(0x102, Key(1), 0x102, Key(3), "301");  // 301 taken while 301 parks
  Prompts().Expect(IDOK, "The renumbering stopped at the number 301");
  Renumber({Key(1), Key(2)}, [](CRinumExt& d) {
    SelectRows(d, {1});
    d.PressButton(CRinumExt::kUpButton);
    EXPECT_EQ(Start(d, "301"), -1);
    return IDCANCEL;
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Number(Key(1)), "303");
  EXPECT_EQ(theApp().PhoneResetList, std::vector<std::uint16_t>{Key(1)});
}

// The write after the park is refused and the user stops: the link ends
// with an extension on the temporary number, and the user is told which.
TEST_F(RinumExtTest, AStopWhileAnExtensionIsParkedNamesIt) {
  Add(1, "301", "Anna");
  Add(2, "302");
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "Record saving failed!");
  Prompts().Expect(IDOK, "The extension 301-Anna was left on the temporary number 303.");
  int result = -1;
  Renumber({Key(1), Key(2)}, [&](CRinumExt& d) {
    SelectRows(d, {1});
    d.PressButton(CRinumExt::kUpButton);
    result = Start(d, "301");
    return result == -1 ? IDCANCEL : result;
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Number(Key(1)), "303");
  EXPECT_EQ(Number(Key(2)), "302");
}

TEST_F(RinumExtTest, RiNumberNeedsLocalExtensionsAndNoUserWhileConnected) {
  Add(1, "201");
  AddExtension(0x8402, 0x0101, "1002");  // node 1
  ShowView(kViewDefault);
  Select({Key(1), 0x8402});
  EXPECT_FALSE(Table().IsMenuCommandEnabled(kCmdExtRenumber));
  Select({Key(1)});
  EXPECT_TRUE(Table().IsMenuCommandEnabled(kCmdExtRenumber));
  theApp().ProfileLevel = 0;
  connection::SetLinkState(1);
  Select({Key(1)});
  EXPECT_FALSE(Table().IsMenuCommandEnabled(kCmdExtRenumber));
  EXPECT_TRUE(Table().IsMenuCommandEnabled(kCmdExtModify));
}

// A number the PBX does not acknowledge, after which the user chooses to
// stop: the rows after it keep their numbers and the dialog closes itself
// with Cancel, before any notice of the lost link reaches the windows.
TEST_F(RinumExtTest, ARefusedWriteStopsTheRunAndClosesWithCancel) {
  Add(1, "301");
  Add(2, "302");
  Add(3, "303");
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "Record saving failed!");
  int result = -1;
  Renumber({Key(1), Key(2), Key(3)}, [&](CRinumExt& d) {
    result = Start(d, "400");
    return result == -1 ? IDCANCEL : result;
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(link.sent.size(), 2u);  // the refused number, nothing after it
  EXPECT_EQ(Number(Key(1)), "400");
  EXPECT_EQ(Stored(0x102, Key(3)), "303");
  EXPECT_EQ(Number(Key(3)), "303");
}

}  // namespace
