// The barring-table dialogs as the tree's menus and double clicks open them
// after a configuration is loaded: new tables one after the other, and the
// sheet of one table with its locked-numbers and free-numbers pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "TrunksModuleFixture.h"
#include "kit/RecordSheet.h"
#include "platform/Prompts.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"
#include "image/ConfigImage.h"
#include "support/Typing.h"
#include "trunks/ui/BarringTableList.h"
#include "trunks/ui/ModRestr.h"
#include "trunks/ui/NewRestr.h"

namespace trunkstest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Texts = std::vector<std::string>;
using testsupport::ConfigBuilder;

// Drives the new-table dialog and the two-page sheet of a barring table through the tree, and
// checks what is stored afterwards. A table's key is 0x0800 plus its id, and its item 0x2C01 holds
// the locked list, a 0x7F and the free list, with commas between entries. OnSheet() selects a
// leaf, hooks the sheet and sends the command through MenuCommand(), so a test supplies only the
// steps on the sheet. Page 0 shows the locked list and page 1 the free one, and OK writes both
// together.
class BarringDialogsTest : public TrunksModuleFixture {
 protected:
  // The two default tables and table 3, whose free list is full (64 entries).
  std::vector<testsupport::ConfigItem> Items() const override {
    // Starts with the separator, so the locked list is empty; the entries 100 to 163 then fill the
    // free list to its limit.
    std::string full = "\x7f";
    for (int n = 0; n < kMaxBarringEntries; ++n) full += (n ? "," : "") + std::to_string(100 + n);
    // The literals are split after \x7f because a following digit would be read as part of the hex
    // escape.
    return ConfigBuilder()
        .Text(0x2C01, 0x0800, "?\x7f" "9,7812,785,787,011,*#,c3")
        .Text(0x2C01, 0x0801, "81,83,12,13,**,150,153\x7f")
        .Text(0x2C01, 0x0803, full)
        .Items();
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    TrunksModuleFixture::TearDown();
  }
  CBarringTableList& Module() { return *static_cast<CBarringTableList*>(tree->Module(TK_BARRING_TABLES)); }
  // Runs a command of the barring menus as the tree does.
  void MenuCommand(unsigned command) {
    // The kind says which table the command is meant for, so it is set first. The drain then
    // delivers what the command posted, so results can be checked on return.
    theApp().SelectedTableKind = TK_BARRING_TABLES;
    tree->OnCommand(command, 0);
    platform::DrainPostedMessages();
  }
  // Opens the sheet of one table through its leaf menu; `body` drives it.
  void OnSheet(std::uint16_t key, const std::function<void(CRecordSheet&)>& body) {
    SelectLeaves(TK_BARRING_TABLES, {key});
    platform::Dialog::SetModalHook<CRecordSheet>([body](CRecordSheet& sheet) {
      body(sheet);
      // A body that only looks at the sheet need not close it: it is cancelled here. A sheet
      // already ended by a button keeps its result.
      if (sheet.result() == 0 && !sheet.IsStopped()) sheet.PressButton(IDCANCEL);
      return sheet.result();
    });
    MenuCommand(kCmdBarringModify);
  }
  static CModRestr& PageOf(CRecordSheet& sheet, int index) {
    // The page is made active first, as a user would have to do; tests also call this just to
    // leave the other page.
    sheet.SetActivePage(index);
    return *static_cast<CModRestr*>(sheet.Page(index));
  }
  static Texts Rows(const CModRestr& page) {
    Texts rows;
    for (int row = 0; row < page.List()->GetCount(); ++row) rows.push_back(page.List()->GetText(row));
    return rows;
  }
  static void AddEntry(CModRestr& page, const std::string& text) {
    // Goes through the edit field and the button, so the page's own checks apply. An added or
    // duplicate entry empties the field; a refused one stays in it.
    page.SetItemText(CModRestr::kEntryEdit, text);
    page.PressButton(CModRestr::kAddButton);
  }
  // Gives the raw record as hex with a space after each byte, which is why an expected text ends
  // with a space.
  static std::string RecordBytes(std::uint16_t token, std::uint16_t id) {
    const CDataMemRec* rec = DataMem().Lookup(token, id);
    if (!rec) return "<none>";
    std::string hex;
    for (std::size_t i = 0; i < rec->Size(); ++i) {
      char byte[4];
      std::snprintf(byte, sizeof byte, "%02X ", rec->Bytes()[i]);
      hex += byte;
    }
    return hex;
  }
};

// The dialog stays open after creating a table and proposes the next free id. With 0, 1 and 3 in
// use it offers 2, and once 2 exists it offers 4.
TEST_F(BarringDialogsTest, NewTablesAreProposedCheckedCreatedAndSelected) {
  std::vector<std::string> proposals;
  platform::Dialog::SetModalHook<CNewRestr>([&](CNewRestr& d) {
    proposals.push_back(d.GetItemText(CNewRestr::kIdEdit));
    Prompts().Expect(IDOK, "New barring table created:\nId = 2\n");
    d.PressButton(IDOK);
    proposals.push_back(d.GetItemText(CNewRestr::kIdEdit));
    // The checks: out of range, in use, and an empty field taken as table 0.
    for (const auto& [typed, message] : {std::pair{"40", "Invalid Id!"}, std::pair{"1", "Id already used!"},
                                         std::pair{"", "Id already used!"}}) {
      Prompts().Expect(IDOK, message);
      d.SetItemText(CNewRestr::kIdEdit, typed);
      d.PressButton(IDOK);
      EXPECT_EQ(d.GetItemText(CNewRestr::kIdEdit), typed);  // the typed id stays for mending
    }
    d.PressButton(IDCANCEL);
    return d.result();
  });
  MenuCommand(kCmdBarringAdd);

  EXPECT_EQ(proposals, (Texts{"2", "4"}));  // table 3 exists
  EXPECT_TRUE(Prompts().AllAnswered());
}

// Cancel after the creation only closes the dialog; the table made by OK stays.
TEST_F(BarringDialogsTest, ANewTableIsStoredWithTwoEmptyListsAndSelected) {
  platform::Dialog::SetModalHook<CNewRestr>([&](CNewRestr& d) {
    Prompts().Expect(IDOK, "New barring table created:\nId = 2\n");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
    return d.result();
  });
  MenuCommand(kCmdBarringAdd);

  EXPECT_EQ(RecordBytes(0x2C01, 0x0802), "40 06 00 02 08 01 2C 00 00 ");
  const Texts leaves = Leaves(TK_BARRING_TABLES);
  EXPECT_NE(std::find(leaves.begin(), leaves.end(), "2"), leaves.end());
  EXPECT_EQ(Module().SelectedKeys(), (std::vector<std::uint16_t>{0x0802}));
  const CBarringTable* table = TheConfigImage().barringTables.FindByKey(0x0802);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->lockedNumbers.empty() && table->freeNumbers.empty());
}

TEST_F(BarringDialogsTest, TheSheetOfATableShowsItsTwoLists) {
  std::string title;
  Texts captions, locked, free;
  OnSheet(0x0801, [&](CRecordSheet& sheet) {
    title = sheet.windowTitle().toStdString();
    for (int i = 0; i < sheet.PageCount(); ++i) captions.push_back(sheet.Page(i)->Caption());
    // Checked before PageOf() switches pages: the sheet opens on the locked numbers.
    EXPECT_EQ(sheet.ActiveIndex(), 0);
    locked = Rows(PageOf(sheet, 0));
    free = Rows(PageOf(sheet, 1));
  });
  EXPECT_EQ(title, "Barring table 1");
  EXPECT_EQ(captions, (Texts{"Locked numbers list", "Free numbers list"}));
  EXPECT_EQ(locked, (Texts{"81", "83", "12", "13", "**", "150", "153"}));
  EXPECT_EQ(free, Texts{});
}

// Editing one page rewrites the whole item, so the locked list "?" has to come through unchanged.
// The seven loaded entries are rows 0 to 6, hence the new one is row 7.
TEST_F(BarringDialogsTest, AnEntryAddedToTheFreeListIsStoredWithTheLockedList) {
  OnSheet(0x0800, [&](CRecordSheet& sheet) {
    CModRestr& page = PageOf(sheet, 1);
    AddEntry(page, "0039");
    EXPECT_EQ(page.GetItemText(CModRestr::kEntryEdit), "");
    EXPECT_EQ(page.List()->GetSelItems(), std::vector<int>{7});  // the new row alone is selected
    sheet.PressButton(IDOK);
  });
  // Stored() shows the separator as "|", and one follows each list.
  EXPECT_EQ(Stored(0x2C01, 0x0800), "?|9,7812,785,787,011,*#,c3,0039|");
  EXPECT_EQ(TheConfigImage().barringTables.FindByKey(0x0800)->FreeText(), "9,7812,785,787,011,*#,c3,0039");
  EXPECT_EQ(Module().SelectedKeys(), (std::vector<std::uint16_t>{0x0800}));
}

// Both lists share one item, so the edits wait for OK and are then written together: row 0, the
// entry 81, is gone from the locked list and 7 is the whole free list.
TEST_F(BarringDialogsTest, LeavingAnEditedPageWritesNothingAndOkWritesBothPages) {
  const std::string opened = Stored(0x2C01, 0x0801);
  std::string afterSwitch;
  OnSheet(0x0801, [&](CRecordSheet& sheet) {
    CModRestr& locked = PageOf(sheet, 0);
    locked.List()->SelectOnly(0);
    locked.PressButton(CModRestr::kDeleteButton);
    PageOf(sheet, 1);  // leaving the locked page writes nothing
    // Read while the sheet is still open, since OK changes the item.
    afterSwitch = Stored(0x2C01, 0x0801);
    AddEntry(PageOf(sheet, 1), "7");
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(afterSwitch, opened);
  EXPECT_EQ(Stored(0x2C01, 0x0801), "83,12,13,**,150,153|7|");
}

TEST_F(BarringDialogsTest, AnEditedPageLeftAndTheSheetCancelledWritesNothing) {
  const std::string opened = Stored(0x2C01, 0x0801);
  OnSheet(0x0801, [&](CRecordSheet& sheet) {
    CModRestr& locked = PageOf(sheet, 0);
    locked.List()->SelectOnly(0);
    locked.PressButton(CModRestr::kDeleteButton);
    PageOf(sheet, 1);
    // Coming back to the edited page writes nothing either; Cancel then drops the deletion of 81.
    PageOf(sheet, 0);
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_EQ(Stored(0x2C01, 0x0801), opened);
}

// Add needs text in the field and fewer than 64 rows. The field already holds 5 when a row is
// deleted, so the deletion alone enables the button, and emptying the field disables it again.
TEST_F(BarringDialogsTest, TheAddButtonFollowsTheEntryAndTheRoom) {
  OnSheet(0x0803, [&](CRecordSheet& sheet) {
    CModRestr& free = PageOf(sheet, 1);
    free.SetItemText(CModRestr::kEntryEdit, "5");
    EXPECT_FALSE(free.IsControlEnabled(CModRestr::kAddButton));  // 64 rows
    free.List()->SelectOnly(3);
    free.PressButton(CModRestr::kDeleteButton);
    EXPECT_TRUE(free.IsControlEnabled(CModRestr::kAddButton));
    free.SetItemText(CModRestr::kEntryEdit, "");
    EXPECT_FALSE(free.IsControlEnabled(CModRestr::kAddButton));
    EXPECT_EQ(free.List()->GetCount(), 63);
    CModRestr& locked = PageOf(sheet, 0);
    EXPECT_FALSE(locked.IsControlEnabled(CModRestr::kDeleteButton));  // an empty list
    testsupport::TypeText(locked.Control(CModRestr::kEntryEdit), "12345678901");
    EXPECT_EQ(locked.GetItemText(CModRestr::kEntryEdit), "1234567890");  // at most 10 characters typed
  });
}

// A duplicate leaves the rows as they are, yet the page counts as changed and the field is
// emptied. The Apply state is read before OK closes the sheet.
TEST_F(BarringDialogsTest, AnEntryAlreadyListedAddsNothingButMarksThePage) {
  bool applyEnabled = false;
  Texts rows;
  OnSheet(0x0800, [&](CRecordSheet& sheet) {
    CModRestr& free = PageOf(sheet, 1);
    EXPECT_FALSE(sheet.IsApplyEnabled());
    AddEntry(free, "785");
    rows = Rows(free);
    applyEnabled = sheet.IsApplyEnabled();
    EXPECT_EQ(free.GetItemText(CModRestr::kEntryEdit), "");
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(rows, (Texts{"9", "7812", "785", "787", "011", "*#", "c3"}));
  EXPECT_TRUE(applyEnabled);
  EXPECT_EQ(Stored(0x2C01, 0x0800), "?|9,7812,785,787,011,*#,c3|");
}

TEST_F(BarringDialogsTest, AnEntryTheItemCannotHoldIsRefused) {
  // "," joins the entries and 0x7F the two lists: such an entry would come
  // back split after the next read.
  Texts rows;
  OnSheet(0x0801, [&](CRecordSheet& sheet) {
    CModRestr& free = PageOf(sheet, 1);
    for (const auto& [entry, message] : {std::pair{"1,2", "Character not allowed: ','"},
                                         std::pair{"3\x7f", "Character not allowed: 0x7F"}}) {
      SCOPED_TRACE(entry);
      Prompts().Expect(IDOK, message);
      AddEntry(free, entry);
      EXPECT_EQ(free.GetItemText(CModRestr::kEntryEdit), entry);  // kept for mending
      EXPECT_TRUE(Prompts().AllAnswered());
    }
    rows = Rows(free);
    // Unlike a duplicate, a refused entry does not mark the page as changed.
    EXPECT_FALSE(sheet.IsApplyEnabled());
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(rows, Texts{});
  // The free list stayed empty, so its closing separator directly follows that of the locked list.
  EXPECT_EQ(Stored(0x2C01, 0x0801), "81,83,12,13,**,150,153||");
}

// The hook only counts and cancels. With two leaves selected the double click opens no sheet, so
// the count stays at 1.
TEST_F(BarringDialogsTest, ADoubleClickOpensTheSheetOfOneTableOnly) {
  int sheets = 0;
  platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet&) {
    ++sheets;
    return IDCANCEL;
  });
  SelectLeaves(TK_BARRING_TABLES, {0x0801});
  tree->OpenItem(TK_BARRING_TABLES, 1);
  EXPECT_EQ(sheets, 1);
  SelectLeaves(TK_BARRING_TABLES, {0x0800, 0x0801});
  tree->OpenItem(TK_BARRING_TABLES, 1);
  EXPECT_EQ(sheets, 1);
}

}  // namespace
}  // namespace trunkstest
