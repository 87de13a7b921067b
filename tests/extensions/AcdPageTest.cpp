// The ACD numbers of an extension and of a group: the page's list and erase,
// the number dialog with its three sources and its checks, and the limits
// of an owner's list.
#include <gtest/gtest.h>

#include <QHeaderView>

#include <string>
#include <vector>

#include "DirPagesFixture.h"
#include "rules/AcdNumbers.h"
#include "extensions/ui/ACD.h"
#include "extensions/ui/NewACD.h"
#include "groups/ui/GroupTable.h"
#include "platform/Prompts.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "support/FakeLink.h"

namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

constexpr std::uint16_t kGroup = 0x2001;  // "691" Sales

// The shared starting data: extension kA owns ACD entries 3 and 7, extension kB and the group own
// one entry 0 each. Several expectations below depend on these exact numbers and on the gaps
// between them.
class AcdPageTest : public testsupport::DirPagesFixture {
 protected:
  void SetUp() override {
    DirPagesFixture::SetUp();
    // The low byte of the token is the entry number within the owner's list, so 0x2903 is entry 3.
    // The key tells owners apart: kB and the group both use 0x2900 further down.
    Feed(0x2903, kA, "0612345");
    Feed(0x2907, kA, "0298765");
    Feed(0x2900, kB, "0511111");
    Feed(0x2401, kGroup, "691");
    Feed(0x2402, kGroup, "Sales");
    Feed(0x2900, kGroup, "0733333");
    // \x7f separates the fields. The literal is split after each separator because a hex escape
    // takes in every hex digit that follows it: the 0 or the B of Bank would otherwise become part
    // of the escape.
    Feed(0x2D20, 4, "7fff\x7f" "0\x7f" "0612345\x7f" "Bank");  // public directory entry 4
    Feed(0x303, kA, "7fff\x7f" "0299,1\x7f" "Pause");         // private entry with a pause
  }
  const NamedList& Acd(std::uint16_t key) { return *AcdListOf(key); }
  void OnDialog(const std::function<void(CNewACD&)>& body) {
    // The hook plays the user each time a CNewACD runs modally, so it must be set before the
    // button that opens the dialog is pressed. The body is captured by copy, since the hook
    // outlives this call; locals that the body itself refers to must live until the page has run.
    platform::Dialog::SetModalHook<CNewACD>([body](CNewACD& d) {
      body(d);
      // Result 0 means the dialog is still open, as after a refused number or a creation. Cancel
      // then ends it, so a body needs to close the dialog only when the way it closes is being
      // tested.
      if (d.result() == 0) d.PressButton(IDCANCEL);
      return d.result();
    });
  }
  // Runs the ACD page of the extension.
  void OnPage(std::uint16_t key, const std::function<void(CACD&)>& body) {
    RunSheet(kAcdPage, {key}, [&](platform::PropertySheet& sheet) { body(ActiveAs<CACD>(sheet)); });
  }
};

// A heading click sorts the rows only: the extension's numbers keep the
// order they were loaded in, and the page opened again shows the same sort.
TEST_F(AcdPageTest, SortsOrderTheRowsAndLeaveTheNumbersAsLoaded) {
  // A third number makes the order telling: by text the rows are 0298765 (entry 7), 0400000 (entry
  // 1), 0612345 (entry 3), which gives 7, 1, 3 ascending and 3, 1, 7 descending.
  Feed(0x2901, kA, "0400000");
  const auto loaded = [&] {
    std::vector<int> numbers;
    for (const NamedEntry& e : Acd(kA)) numbers.push_back(e.number);
    return numbers;
  };
  // Reads the entry numbers behind the rows in display order, to be compared with the click
  // results.
  const auto rows = [](CACD& page) {
    std::vector<std::int64_t> keys;
    for (int r = 0; r < page.List()->RowCount(); ++r) keys.push_back(page.List()->RowData(r));
    return keys;
  };
  const std::vector<int> before = loaded();
  // The list counts as sorted ascending before any click: descending first.
  const std::vector<std::vector<std::int64_t>> clicks = {{3, 1, 7}, {7, 1, 3}};
  OnPage(kA, [&](CACD& page) {
    for (const auto& shown : clicks) {
      emit page.List()->header()->sectionClicked(0);
      EXPECT_EQ(rows(page), shown);
      EXPECT_EQ(loaded(), before);
    }
  });
  // No click is made here: the second page must start with the last sort of the first one, 7, 1,
  // 3.
  OnPage(kA, [&](CACD& page) { EXPECT_EQ(rows(page), clicks.back()); });
}

TEST_F(AcdPageTest, CreatedNumbersAreWrittenThenReportedAndTheFormIsReset) {
  OnDialog([&](CNewACD& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "New ACD number");
    EXPECT_EQ(d.GetItemText(CNewACD::kOwnerGroup), "Ext. 201-Anna");
    EXPECT_EQ(d.IsButtonChecked(CNewACD::kRadioTyped), platform::BST_CHECKED);
    d.SetItemText(CNewACD::kNumberEdit, "0244444");
    // The answer is queued before the press because the message box appears while PressButton is
    // still running.
    Prompts().Expect(IDOK, "New ACD number created:\nCaller number = 0244444\n");
    d.PressButton(IDOK);
    // A creation leaves the dialog open with an empty field, ready for the next number.
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.GetItemText(CNewACD::kNumberEdit), "");
    // From the public directory: the entry's number, not its short number.
    d.PressButton(CNewACD::kRadioPublic);
    EXPECT_FALSE(d.IsControlEnabled(CNewACD::kNumberEdit));
    EXPECT_EQ(d.ComboGetCurSel(CNewACD::kPublicCombo), 0);
    Prompts().Expect(IDOK, "Number already used!");  // 0612345 is the owner's already
    d.PressButton(IDOK);
  });
  OnPage(kA, [&](CACD& page) {
    EXPECT_EQ(ColumnTexts(page.List(), 0), (std::vector<std::string>{"0298765", "0612345 (5004-Bank)"}));
    page.PressButton(CACD::kNewButton);
    // The dialog ended by Cancel after the refused second number, yet the number created before it
    // must be in the list.
    EXPECT_EQ(ColumnTexts(page.List(), 0),
              (std::vector<std::string>{"0244444", "0298765", "0612345 (5004-Bank)"}));
    // The new number is entry 0 and, being the lowest text, also sorts to row 0.
    EXPECT_EQ(SelectedRows(page.List()), std::vector<std::int64_t>{0});
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x2900, kA), "0244444");  // the lowest free index
}

TEST_F(AcdPageTest, NumbersAreCheckedAgainstEveryOwner) {
  struct Case {
    const char* what;
    int radio;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"empty", CNewACD::kRadioTyped, "", "At least one digit must be provided!"},
      {"a pause is no ACD digit", CNewACD::kRadioTyped, "02,1", "Only the following digits are valid"},
      {"the owner's own number", CNewACD::kRadioTyped, "0298765", "Number already used!"},
      {"another extension's number", CNewACD::kRadioTyped, "0511111",
       "Number already used in another ACD table!202"},
      {"a group's number", CNewACD::kRadioTyped, "0733333", "Number already used in another ACD table!sconosciuto"},
      {"a private entry with a pause", CNewACD::kRadioPrivate, "", "Only the following digits are valid"},
  };
  // One dialog goes through all the cases, which works because a refusal leaves it open.
  OnDialog([&](CNewACD& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      d.PressButton(c.radio);
      // The private case types nothing: the number comes from the private entry 0299,1, and its
      // comma is what gets refused.
      if (c.radio == CNewACD::kRadioTyped) d.SetItemText(CNewACD::kNumberEdit, c.typed);
      Prompts().Expect(IDOK, c.message);
      d.PressButton(IDOK);
      // Checked inside the loop so that a missing message is reported under the case that caused
      // it.
      EXPECT_TRUE(Prompts().AllAnswered());
      EXPECT_EQ(d.result(), 0);
    }
  });
  // An unchanged item count afterwards shows that no refused number was stored under any owner.
  const std::size_t itemsBefore = testsupport::DataMemItems().size();
  OnPage(kA, [&](CACD& page) { page.PressButton(CACD::kNewButton); });
  EXPECT_EQ(testsupport::DataMemItems().size(), itemsBefore);
  EXPECT_EQ(Acd(kA).size(), 2u);
}

TEST_F(AcdPageTest, ModifyOpensOnTheSourceOfTheNumberAndSkipsItselfInTheChecks) {
  // Both dialogs run through the same hook; the counter tells the public number's dialog from the
  // typed one's.
  int opened = 0;
  OnDialog([&](CNewACD& d) {
    ++opened;
    EXPECT_EQ(d.windowTitle().toStdString(), "Modify ACD number");
    if (opened == 1) {
      // 0612345 is the public entry 4's number.
      EXPECT_EQ(d.SourceType(), CNewACD::kFromPublic);
      EXPECT_EQ(d.IsButtonChecked(CNewACD::kRadioPublic), platform::BST_CHECKED);
      EXPECT_EQ(d.ComboGetItemData(CNewACD::kPublicCombo, d.ComboGetCurSel(CNewACD::kPublicCombo)), 4);
      EXPECT_FALSE(d.IsControlEnabled(CNewACD::kNumberEdit));
      EXPECT_FALSE(d.IsControlEnabled(CNewACD::kPrivateCombo));
      d.PressButton(IDOK);  // nothing changed: nothing written
      return;
    }
    EXPECT_EQ(d.SourceType(), CNewACD::kTyped);
    EXPECT_EQ(d.GetItemText(CNewACD::kNumberEdit), "0298765");
    // If the check did not leave out the entry being modified, this would be refused as already
    // used.
    d.SetItemText(CNewACD::kNumberEdit, "0298765");  // its own number passes
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDOK);
  });
  const std::size_t itemsBefore = testsupport::DataMemItems().size();
  OnPage(kA, [&](CACD& page) {
    // Rows are selected by entry number, not by position: 3 is 0612345, which stands in the second
    // row.
    page.List()->SelectRowsWithData({3});
    page.PressButton(CACD::kModifyButton);
    page.List()->SelectRowsWithData({7});
    // Top row 0 is 0298765, entry 7, so the double click opens the same number that was just
    // selected.
    emit page.List()->itemDoubleClicked(page.List()->topLevelItem(0), 0);
  });
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(testsupport::DataMemItems().size(), itemsBefore);
  EXPECT_EQ(Stored(0x2907, kA), "0298765");
}

TEST_F(AcdPageTest, EraseDeletesTheItemsOfTheSelectedNumbers) {
  OnPage(kA, [&](CACD& page) {
    page.List()->selectAll();
    // Answering No must leave both rows; the same button with Yes then removes them.
    Prompts().Expect(IDNO, "Are you sure you want to erase the selected ACD numbers?");
    page.PressButton(CACD::kEraseButton);
    EXPECT_EQ(page.List()->RowCount(), 2);
    Prompts().Expect(IDYES, "ACD numbers");
    page.PressButton(CACD::kEraseButton);
    EXPECT_EQ(page.List()->RowCount(), 0);
    EXPECT_FALSE(page.IsControlEnabled(CACD::kModifyButton));
  });
  EXPECT_EQ(Stored(0x2903, kA), "<none>");
  EXPECT_EQ(Stored(0x2907, kA), "<none>");
  EXPECT_TRUE(Acd(kA).empty());
  EXPECT_EQ(Stored(0x2900, kB), "0511111");
}

TEST_F(AcdPageTest, TheTwoHundredFiftySeventhNumberIsRefused) {
  // Fills entries 0 to 255 with 91000 to 91255. Entry 0 replaces the 0511111 fed by SetUp, so the
  // list holds exactly 256 numbers and has no free index.
  for (int n = 0; n < 256; ++n) Feed(static_cast<std::uint16_t>(0x2900 | n), kB, "9" + std::to_string(1000 + n));
  OnDialog([&](CNewACD& d) {
    d.SetItemText(CNewACD::kNumberEdit, "0244444");
    Prompts().Expect(IDOK, "already holds 256 ACD numbers");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
  });
  OnPage(kB, [&](CACD& page) { page.PressButton(CACD::kNewButton); });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x29FF, kB), "91255");
  EXPECT_EQ(Acd(kB).size(), 256u);
}

TEST_F(AcdPageTest, AFailedWriteAddsNothingAndReportsNoCreation) {
  testsupport::FakeLink link;
  // The link refuses the write, which raises the question answered with Yes below; that answer
  // ends the dialog with IDCANCEL instead of resetting it.
  link.acks = {AckResult::NotAcknowledged};
  OnDialog([&](CNewACD& d) {
    d.SetItemText(CNewACD::kNumberEdit, "0244444");
    Prompts().Expect(IDYES, "stop saving records");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDCANCEL);
    EXPECT_TRUE(d.WriteFailed());  // told to the page that opened it
  });
  OnPage(kA, [&](CACD& page) {
    page.PressButton(CACD::kNewButton);
    EXPECT_EQ(page.List()->RowCount(), 2);
  });
  EXPECT_TRUE(Prompts().AllAnswered());  // no "created" box
  EXPECT_EQ(Acd(kA).size(), 2u);
}

// A refused write in the number dialog stops the page's sheet as well, from
// New and from Modify: the sheet ends without OK and the list keeps its rows.
TEST_F(AcdPageTest, ARefusedWriteStopsTheSheet) {
  struct Case {
    const char* what;
    int button;
    std::int64_t row;  // the row to modify; -1: none
  };
  const Case cases[] = {{"new", CACD::kNewButton, -1}, {"modify", CACD::kModifyButton, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh link for each case gives each its own refusal and lets the count of lost links start
    // again.
    testsupport::FakeLink link;
    link.acks = {AckResult::NotAcknowledged};
    OnDialog([&](CNewACD& d) {
      d.SetItemText(CNewACD::kNumberEdit, "0244444");
      Prompts().Expect(IDYES, "stop saving records");
      d.PressButton(IDOK);
    });
    int sheetResult = 0;
    std::vector<std::string> rows;
    RunSheet(kAcdPage, {kA}, [&](platform::PropertySheet& sheet) {
      CACD& page = ActiveAs<CACD>(sheet);
      if (c.row >= 0) page.List()->SelectRowsWithData({c.row});
      page.PressButton(c.button);
      // Read while the sheet is still in the callback, right after the press, so it shows what the
      // button itself did to the sheet.
      sheetResult = sheet.result();
      rows = ColumnTexts(page.List(), 0);
    });
    EXPECT_EQ(sheetResult, IDCANCEL);
    EXPECT_EQ(rows, (std::vector<std::string>{"0298765", "0612345 (5004-Bank)"}));
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(link.linkLostCalls, 1);
  }
}

// A number erased while its dialog was open is not written again: the
// dialog ends as after Cancel, and the page's sheet stays open.
TEST_F(AcdPageTest, ANumberGoneWhileItsDialogWasOpenEndsOnlyTheDialog) {
  // The starting values are the opposite of what is expected, so a dialog that never ran fails the
  // test.
  int dialogResult = -1;
  bool writeFailed = true;
  OnDialog([&](CNewACD& d) {
    // Deletes entry 7 behind the open dialog, which still holds it as the number to modify.
    ASSERT_TRUE(DeleteAcdNumber(Acd(kA), kA, 7));
    d.SetItemText(CNewACD::kNumberEdit, "0244444");
    d.PressButton(IDOK);
    dialogResult = d.result();
    writeFailed = d.WriteFailed();
  });
  int sheetResult = -1;
  RunSheet(kAcdPage, {kA}, [&](platform::PropertySheet& sheet) {
    CACD& page = ActiveAs<CACD>(sheet);
    page.List()->SelectRowsWithData({7});
    page.PressButton(CACD::kModifyButton);
    sheetResult = sheet.result();
  });
  EXPECT_EQ(dialogResult, IDCANCEL);
  EXPECT_FALSE(writeFailed);
  // 0 means the sheet was still open after the dialog had ended.
  EXPECT_EQ(sheetResult, 0);
  EXPECT_EQ(Stored(0x2907, kA), "<none>");
  EXPECT_EQ(Acd(kA).size(), 1u);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(AcdPageTest, AGroupsPageFollowsTheGroupSelection) {
  ShowView(kViewDefault);
  Select({});  // no extension selected: the group's page does not care
  CGroupTable& groups = *ConfigGroupTable();
  groups.FillTree({});
  for (auto& leaf : tree->Root(TK_GROUPS).leaves) leaf->selected = leaf->key == kGroup ? 1 : 0;
  // Run after the selection is set, as the command's enabled state checked next depends on it.
  groups.UpdateMenus();
  ASSERT_TRUE(groups.IsMenuCommandEnabled(kCmdGroupAcdPage));
  OnDialog([&](CNewACD& d) {
    EXPECT_EQ(d.GetItemText(CNewACD::kOwnerGroup), "Group 691-Sales");
    EXPECT_TRUE(d.Control(CNewACD::kRadioPrivate)->isHidden());
    EXPECT_TRUE(d.Control(CNewACD::kPrivateCombo)->isHidden());
    d.SetItemText(CNewACD::kNumberEdit, "0612345");
    // 0612345 is entry 3 of extension 201, so a group's number is checked against the extensions'
    // lists too.
    Prompts().Expect(IDOK, "Number already used in another ACD table!201");
    d.PressButton(IDOK);
    d.SetItemText(CNewACD::kNumberEdit, "0766666");
    Prompts().Expect(IDOK, "created");
    d.PressButton(IDOK);
  });
  bool ran = false;
  // The group's page is opened by a menu command rather than RunSheet, so the sheet needs a hook
  // of its own; the number dialog's hook runs nested inside it.
  platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
    ran = true;
    EXPECT_EQ(sheet.windowTitle().toStdString(), "Group 691-Sales");
    CACD& page = ActiveAs<CACD>(sheet);
    EXPECT_EQ(page.OwnerKind(), CACD::kOwnerGroup);
    EXPECT_EQ(ColumnTexts(page.List(), 0), std::vector<std::string>{"0733333"});
    page.PressButton(CACD::kNewButton);
    // Entry 0 is 0733333. The number just created took entry 1, the lowest free one, and must
    // survive the erase.
    page.List()->SelectRowsWithData({0});
    Prompts().Expect(IDYES, "ACD numbers");
    page.PressButton(CACD::kEraseButton);
    sheet.PressButton(IDOK);
    return sheet.result();
  });
  groups.OnCommand(kCmdGroupAcdPage);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x2900, kGroup), "<none>");
  EXPECT_EQ(Stored(0x2901, kGroup), "0766666");
}

}  // namespace
