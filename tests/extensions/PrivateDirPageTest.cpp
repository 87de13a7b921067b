// The private-directory page and its entry dialog: the list of one
// extension's entries, creation and modification with their checks, the
// erase with the keys that dial the erased entries, and the ACD page that
// follows directory changes.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <string>
#include <vector>

#include "DirPagesFixture.h"
#include "extensions/ui/ACD.h"
#include "extensions/ui/ExtDir.h"
#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/ModPDir.h"
#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "support/FakeLink.h"

namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

class PrivateDirPageTest : public testsupport::DirPagesFixture {
 protected:
  void SetUp() override {
    DirPagesFixture::SetUp();
    Feed(0x300, kA, "7fff\x7f" "0612345\x7f" "Bank");
    Feed(0x303, kA, "0\x7f" "0298765\x7f" "Courier");
  }
  const CExtension& Ext(std::uint16_t key) { return *TheConfigImage().extensions.FindByKey(key); }
  static std::vector<std::int64_t> RowKeys(const platform::ReportList* list) {
    std::vector<std::int64_t> keys;
    for (int r = 0; r < list->RowCount(); ++r) keys.push_back(list->RowData(r));
    return keys;
  }
  // Runs the entry dialog from the page's button.
  void OnDialog(const std::function<void(CModPDir&)>& body) {
    platform::Dialog::SetModalHook<CModPDir>([body](CModPDir& d) {
      body(d);
      if (d.result() == 0) d.PressButton(IDCANCEL);
      return d.result();
    });
  }
};

TEST_F(PrivateDirPageTest, PageCommandsFollowTheirRules) {
  AddExtension(0x8403, 0x0103, "1003", "Remote");  // node 1
  struct Case {
    const char* what;
    std::vector<std::uint16_t> selection;
    bool directory, acd, shared;
  };
  const Case cases[] = {
      {"one local extension", {kA}, true, true, true},
      {"two extensions", {kA, kB}, false, false, false},
      {"one remote extension", {0x8403}, false, true, false},
      {"nothing", {}, false, false, false},
  };
  ShowView(kViewDefault);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(c.selection);
    EXPECT_EQ(Table().IsMenuCommandEnabled(kDirPage), c.directory);
    EXPECT_EQ(Table().IsMenuCommandEnabled(kAcdPage), c.acd);
    EXPECT_EQ(Table().IsMenuCommandEnabled(kSharedPage), c.shared);
  }
}

TEST_F(PrivateDirPageTest, ListShowsTheEntriesAndTheButtonsFollowTheSelection) {
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    platform::ReportList* list = page.List();
    EXPECT_EQ(sheet.windowTitle().toStdString(), "Ext. 201-Anna");
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"8000", "8003"}));
    EXPECT_EQ(ColumnTexts(list, 1), (std::vector<std::string>{"Bank", "Courier"}));
    EXPECT_EQ(ColumnTexts(list, 2), (std::vector<std::string>{"0612345", "0298765"}));
    EXPECT_EQ(ColumnTexts(list, 3), (std::vector<std::string>{"Default route", "None"}));
    EXPECT_TRUE(list->isColumnHidden(4));
    EXPECT_EQ(SelectedRows(list), std::vector<std::int64_t>{0});
    EXPECT_TRUE(page.IsControlEnabled(CExtDir::kEraseButton));
    EXPECT_TRUE(page.IsControlEnabled(CExtDir::kModifyButton));
    list->selectAll();
    EXPECT_TRUE(page.IsControlEnabled(CExtDir::kEraseButton));
    EXPECT_FALSE(page.IsControlEnabled(CExtDir::kModifyButton));
    list->clearSelection();
    EXPECT_FALSE(page.IsControlEnabled(CExtDir::kEraseButton));
    EXPECT_FALSE(page.IsControlEnabled(CExtDir::kModifyButton));
    EXPECT_TRUE(page.IsControlEnabled(CExtDir::kNewButton));
    // A double click with no row selected opens nothing (the fallback hook
    // would fail the test).
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    // Sorting by name, then again descending.
    emit list->header()->sectionClicked(1);
    emit list->header()->sectionClicked(1);
    EXPECT_EQ(ColumnTexts(list, 1), (std::vector<std::string>{"Courier", "Bank"}));
  });
  RunSheet(kDirPage, {kB}, [&](platform::PropertySheet& sheet) {
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    EXPECT_EQ(page.List()->RowCount(), 0);
    EXPECT_FALSE(page.IsControlEnabled(CExtDir::kEraseButton));
    EXPECT_FALSE(page.IsControlEnabled(CExtDir::kModifyButton));
    EXPECT_TRUE(page.IsControlEnabled(CExtDir::kNewButton));
  });
}

// A heading click sorts the rows only: the extension's entries keep the
// order they were loaded in, and the page opened again shows the same sort.
// Equal routes keep the order shown before the click.
TEST_F(PrivateDirPageTest, SortsOrderTheRowsAndLeaveTheEntriesAsLoaded) {
  Feed(0x305, kA, "7fff\x7f" "0551234\x7f" "anna");
  Feed(0x301, kA, "7fff\x7f" "0287\x7f" "Caffe");
  const auto loaded = [&] {
    std::vector<int> indexes;
    for (const CPrivDirEntry& e : Ext(kA).privateDirectory) indexes.push_back(e.index);
    return indexes;
  };
  const std::vector<int> before = loaded();
  const struct {
    int column;
    std::vector<std::int64_t> shown;
  } clicks[] = {
      {1, {5, 0, 1, 3}},  // by name, without regard to case
      {1, {3, 1, 0, 5}},  // again: descending
      {3, {1, 0, 5, 3}},  // "Default route" before "None"
  };
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    platform::ReportList* list = ActiveAs<CExtDir>(sheet).List();
    for (const auto& c : clicks) {
      SCOPED_TRACE(c.column);
      emit list->header()->sectionClicked(c.column);
      EXPECT_EQ(RowKeys(list), c.shown);
      EXPECT_EQ(loaded(), before);
    }
  });
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    EXPECT_EQ(RowKeys(ActiveAs<CExtDir>(sheet).List()), clicks[2].shown);
  });
}

TEST_F(PrivateDirPageTest, CreateWritesTheEntryReportsItAndPresetsTheNext) {
  std::vector<std::string> proposed;
  OnDialog([&](CModPDir& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "New private directory entry");
    EXPECT_EQ(d.GetItemText(IDOK), "Create");
    EXPECT_EQ(d.GetItemText(CModPDir::kPrefixEdit), "80");
    EXPECT_EQ(d.GetItemText(CModPDir::kOwnerGroup), "Ext. 201-Anna");
    EXPECT_EQ(d.IsButtonChecked(CModPDir::kRadioDefault), platform::BST_CHECKED);
    EXPECT_FALSE(d.IsControlEnabled(CModPDir::kDestCombo));
    EXPECT_FALSE(d.IsControlEnabled(CModPDir::kRadioRoute));  // no route exists
    proposed.push_back(d.GetItemText(CModPDir::kDigitsEdit));
    d.SetItemText(CModPDir::kNameEdit, "Zeta");
    d.SetItemText(CModPDir::kNumberEdit, "0212345,1F");  // pause and flash are allowed
    d.PressButton(CModPDir::kRadioNone);
    Prompts().Expect(IDOK, "New private directory entry created:\nShort N. = 8001\nName = Zeta\nNumber = 0212345,1F\n");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);  // still open, preset for the next entry
    proposed.push_back(d.GetItemText(CModPDir::kDigitsEdit));
    EXPECT_EQ(d.GetItemText(CModPDir::kNameEdit), "");
    EXPECT_EQ(d.IsButtonChecked(CModPDir::kRadioDefault), platform::BST_CHECKED);
    EXPECT_EQ(d.IsButtonChecked(CModPDir::kRadioNone), platform::BST_UNCHECKED);
  });
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    page.PressButton(CExtDir::kNewButton);
    EXPECT_EQ(ColumnTexts(page.List(), 0), (std::vector<std::string>{"8000", "8001", "8003"}));
    EXPECT_EQ(SelectedRows(page.List()), std::vector<std::int64_t>{1});
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(proposed, (std::vector<std::string>{"01", "02"}));
  EXPECT_EQ(Fields(0x301, kA), "0|0212345,1F|Zeta");
  EXPECT_EQ(Ext(kA).privateDirectory.size(), 3u);
}

TEST_F(PrivateDirPageTest, CreationChecksEachFieldAndKeepsTheDialogOpen) {
  struct Case {
    const char* what;
    const char* digits;
    const char* name;
    const char* number;
    const char* message;
  };
  const Case cases[] = {
      {"index above 29", "30", "X", "1", "Invalid Id!"},
      {"index in use", "03", "X", "1", "Id already used!"},
      {"name of another entry", "05", "Courier", "1", "Name already used!"},
      {"character outside names", "05", "A+B", "1", "Digit only the following characters"},
      {"empty number", "05", "X", "", "At least one digit must be provided!"},
      {"a letter in the number", "05", "X", "12e", "Only the following digits are valid"},
  };
  OnDialog([&](CModPDir& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      d.SetItemText(CModPDir::kDigitsEdit, c.digits);
      d.SetItemText(CModPDir::kNameEdit, c.name);
      d.SetItemText(CModPDir::kNumberEdit, c.number);
      Prompts().Expect(IDOK, c.message);
      d.PressButton(IDOK);
      EXPECT_TRUE(Prompts().AllAnswered());
      EXPECT_EQ(d.result(), 0);
    }
    // A number that another entry has is a question; No keeps the dialog.
    d.SetItemText(CModPDir::kDigitsEdit, "05");
    d.SetItemText(CModPDir::kNumberEdit, "0612345");
    Prompts().Expect(IDNO, "Number already used!\nDo you want to continue?");
    d.PressButton(IDOK);
    EXPECT_EQ(Stored(0x305, kA), "<none>");
    Prompts().Expect(IDYES, "Number already used!");
    Prompts().Expect(IDOK, "created");
    d.PressButton(IDOK);
  });
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) { ActiveAs<CExtDir>(sheet).PressButton(CExtDir::kNewButton); });
  EXPECT_EQ(Fields(0x305, kA), "7fff|0612345|X");
}

TEST_F(PrivateDirPageTest, ModifyWritesOnlyAfterAChangeAndMayReplaceAnotherEntry) {
  const std::size_t itemsBefore = testsupport::DataMemItems().size();
  int opened = 0;
  OnDialog([&](CModPDir& d) {
    ++opened;
    EXPECT_EQ(d.windowTitle().toStdString(), "Modify private directory entry");
    if (opened == 1) {  // OK without a change writes nothing
      EXPECT_EQ(d.GetItemText(CModPDir::kNameEdit), "Courier");
      EXPECT_EQ(d.GetItemText(CModPDir::kDigitsEdit), "03");
      EXPECT_EQ(d.IsButtonChecked(CModPDir::kRadioNone), platform::BST_CHECKED);
      d.PressButton(IDOK);
      EXPECT_EQ(d.result(), IDOK);
      return;
    }
    // The short number must have every digit; an existing one is replaced
    // after the question (Yes is its default here).
    d.SetItemText(CModPDir::kDigitsEdit, "0");
    Prompts().Expect(IDOK, "Short number incomplete!");
    d.PressButton(IDOK);
    d.SetItemText(CModPDir::kDigitsEdit, "00");
    Prompts().Expect(IDYES, "The short number specified already exists");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDOK);
  });
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    page.List()->SelectRowsWithData({3});
    page.PressButton(CExtDir::kModifyButton);
    EXPECT_EQ(testsupport::DataMemItems().size(), itemsBefore);
    emit page.List()->itemDoubleClicked(page.List()->topLevelItem(1), 0);
    EXPECT_EQ(ColumnTexts(page.List(), 1), std::vector<std::string>{"Courier"});
  });
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x303, kA), "<none>");
  EXPECT_EQ(Fields(0x300, kA), "0|0298765|Courier");
  ASSERT_EQ(Ext(kA).privateDirectory.size(), 1u);
  EXPECT_EQ(Ext(kA).privateDirectory[0].index, 0);
}

// The entry dialog shows the chosen entry and checks the others' names.
TEST_F(PrivateDirPageTest, ModifyShowsTheEntryAndRefusesAnotherEntrysName) {
  Feed(0x302, kA, "7fff\x7f" "0287\x7f" "Caff\xe8");
  const std::size_t itemsBefore = testsupport::DataMemItems().size();
  OnDialog([&](CModPDir& d) {
    EXPECT_EQ(d.GetItemText(CModPDir::kNumberEdit), "0287");
    EXPECT_EQ(d.GetItemText(CModPDir::kNameEdit), "Caff\xc3\xa8");  // shown as UTF-8
    EXPECT_EQ(d.GetItemText(CModPDir::kDigitsEdit), "02");
    EXPECT_EQ(d.IsButtonChecked(CModPDir::kRadioDefault), platform::BST_CHECKED);
    for (const char* other : {"Bank", "Courier"}) {
      SCOPED_TRACE(other);
      d.SetItemText(CModPDir::kNameEdit, other);
      Prompts().Expect(IDOK, "Name already used!");
      d.PressButton(IDOK);
      EXPECT_EQ(d.result(), 0);
    }
  });
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    page.List()->SelectRowsWithData({2});
    page.PressButton(CExtDir::kModifyButton);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(testsupport::DataMemItems().size(), itemsBefore);
}

// An entry given another short number: the owner's keys that dialled it
// follow it, in memory and in the data memory; another extension's key on
// its own entry of that number stays.
TEST_F(PrivateDirPageTest, OwnKeysFollowAnEntryGivenAnotherShortNumber) {
  FeedNumber(0x800, kA, 0x20003);  // F1: entry 3
  FeedNumber(0x801, kA, 0x20000);  // F2: entry 0
  FeedNumber(0x800, kB, 0x20003);  // Bruno's own entry 3
  OnDialog([&](CModPDir& d) {
    d.SetItemText(CModPDir::kDigitsEdit, "07");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDOK);
  });
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    page.List()->SelectRowsWithData({3});
    page.PressButton(CExtDir::kModifyButton);
  });
  EXPECT_EQ(Stored(0x303, kA), "<none>");
  EXPECT_EQ(Fields(0x307, kA), "0|0298765|Courier");
  EXPECT_EQ(Ext(kA).keys[0], 0x20007);
  EXPECT_EQ(Stored(0x800, kA), "20007");
  EXPECT_EQ(Ext(kA).keys[1], 0x20000);
  EXPECT_EQ(Stored(0x800, kB), "20003");
}

// The PBX refuses the entry under its new short number and the user stops:
// the page lists it under its old number and the PBX still holds it there.
TEST_F(PrivateDirPageTest, ARefusedMoveLeavesTheEntryUnderItsOldNumber) {
  testsupport::RefusingLink link;
  link.token = 0x307;
  link.id = kA;
  OnDialog([&](CModPDir& d) {
    d.SetItemText(CModPDir::kDigitsEdit, "07");
    Prompts().Expect(IDYES, "stop saving records");
    d.PressButton(IDOK);
  });
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    page.List()->SelectRowsWithData({3});
    page.PressButton(CExtDir::kModifyButton);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Fields(0x303, kA), "0|0298765|Courier");
  EXPECT_EQ(Stored(0x307, kA), "<none>");
  std::vector<unsigned> indexes;
  for (const CPrivDirEntry& e : Ext(kA).privateDirectory) indexes.push_back(e.index);
  EXPECT_EQ(indexes, (std::vector<unsigned>{0, 3}));
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    EXPECT_EQ(RowKeys(ActiveAs<CExtDir>(sheet).List()), (std::vector<std::int64_t>{0, 3}));
    sheet.PressButton(IDCANCEL);
  });
  for (const std::string& op : testsupport::SentItemOps(link)) EXPECT_NE(op.rfind("D 303", 0), 0u) << op;
}

TEST_F(PrivateDirPageTest, EraseDeletesTheEntriesAndTheOwnKeysThatDialThem) {
  FeedNumber(0x800, kA, 0x20003);  // F1: entry 3
  FeedNumber(0x801, kA, 0x20000);  // F2: entry 0
  FeedNumber(0x802, kA, 0x18002);  // F3: extension 202
  FeedNumber(0x800, kB, 0x20003);  // Bruno's own entry 3: not Anna's
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    page.List()->selectAll();
    Prompts().Expect(IDNO, "Are you sure you want to erase the selected private directory entries?");
    page.PressButton(CExtDir::kEraseButton);
    EXPECT_EQ(page.List()->RowCount(), 2);
    Prompts().Expect(IDYES, "private directory entries");
    page.PressButton(CExtDir::kEraseButton);
    EXPECT_EQ(page.List()->RowCount(), 0);
    EXPECT_FALSE(page.IsControlEnabled(CExtDir::kEraseButton));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x300, kA), "<none>");
  EXPECT_EQ(Stored(0x303, kA), "<none>");
  EXPECT_TRUE(Ext(kA).privateDirectory.empty());
  EXPECT_EQ(Stored(0x800, kA), "<none>");
  EXPECT_EQ(Stored(0x801, kA), "<none>");
  EXPECT_EQ(Ext(kA).keys[0], -1);
  EXPECT_EQ(Stored(0x802, kA), "18002");
  EXPECT_EQ(Stored(0x800, kB), "20003");
  EXPECT_EQ(Ext(kB).keys[0], 0x20003);
}

TEST_F(PrivateDirPageTest, TheAcdPageFollowsTheDirectoryOnceShown) {
  Feed(0x2900, kA, "0298765");  // Courier's number
  int created = 0;
  OnDialog([&](CModPDir& d) {
    if (d.IsCreation()) {
      ++created;
      return;  // "Exit" at once
    }
    d.SetItemText(CModPDir::kNameEdit, "Carrier");
    d.PressButton(IDOK);
  });
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    // The ACD page and the directory page among the sheet's pages.
    int acdIndex = -1, dirIndex = -1;
    for (int i = 0; i < sheet.PageCount(); ++i) {
      if (dynamic_cast<CACD*>(sheet.Page(i))) acdIndex = i;
      if (dynamic_cast<CExtDir*>(sheet.Page(i))) dirIndex = i;
    }
    ASSERT_GE(acdIndex, 0);
    ASSERT_GE(dirIndex, 0);
    auto* acd = dynamic_cast<CACD*>(sheet.Page(acdIndex));
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    // Before the ACD page is shown nothing happens to it.
    page.PressButton(CExtDir::kNewButton);
    EXPECT_FALSE(acd->IsInitialised());
    EXPECT_EQ(acd->List()->RowCount(), 0);
    ASSERT_TRUE(sheet.SetActivePage(acdIndex));
    EXPECT_EQ(ColumnTexts(acd->List(), 0), std::vector<std::string>{"0298765 (8003-Courier)"});
    ASSERT_TRUE(sheet.SetActivePage(dirIndex));
    page.List()->SelectRowsWithData({3});
    page.PressButton(CExtDir::kModifyButton);
    EXPECT_EQ(ColumnTexts(acd->List(), 0), std::vector<std::string>{"0298765 (8003-Carrier)"});
  });
  EXPECT_EQ(created, 1);
}

TEST_F(PrivateDirPageTest, AFailedWriteClosesTheDialogAndLeavesTheDirectory) {
  testsupport::FakeLink link;
  link.acks = {AckResult::NotAcknowledged};
  OnDialog([&](CModPDir& d) {
    d.SetItemText(CModPDir::kNameEdit, "Zeta");
    d.SetItemText(CModPDir::kNumberEdit, "0212345");
    Prompts().Expect(IDYES, "stop saving records");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDCANCEL);
  });
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    ActiveAs<CExtDir>(sheet).PressButton(CExtDir::kNewButton);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Ext(kA).privateDirectory.size(), 2u);  // no entry without its item
  EXPECT_EQ(link.linkLostCalls, 1);
}

// A refused write in the entry dialog stops the page's sheet as well: it ends
// without OK and applies no page.
TEST_F(PrivateDirPageTest, AFailedWriteStopsTheSheet) {
  testsupport::FakeLink link;
  link.acks = {AckResult::NotAcknowledged};
  OnDialog([&](CModPDir& d) {
    d.SetItemText(CModPDir::kNameEdit, "Zeta");
    Prompts().Expect(IDYES, "stop saving records");
    d.PressButton(IDOK);
  });
  int sheetResult = 0;
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    int acdIndex = -1, dirIndex = -1;
    for (int i = 0; i < sheet.PageCount(); ++i) {
      if (dynamic_cast<CACD*>(sheet.Page(i))) acdIndex = i;
      if (dynamic_cast<CExtDir*>(sheet.Page(i))) dirIndex = i;
    }
    ASSERT_GE(acdIndex, 0);
    ASSERT_GE(dirIndex, 0);
    ASSERT_TRUE(sheet.SetActivePage(acdIndex));
    ASSERT_TRUE(sheet.SetActivePage(dirIndex));
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    page.List()->SelectRowsWithData({3});
    page.PressButton(CExtDir::kModifyButton);
    sheetResult = sheet.result();
  });
  EXPECT_EQ(sheetResult, IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  for (const CPrivDirEntry& e : Ext(kA).privateDirectory) EXPECT_NE(e.name.Bytes(), "Zeta");
}

// A PBX that announces an entry of its own under the short number 07 while
// the first delete waits.
class AnnouncingLink : public testsupport::FakeLink {
 public:
  std::uint16_t owner = 0;
  AckResult WaitAck() override {
    if (!announced) {
      announced = true;
      testsupport::SendDataItem(0x307, owner, "7fff\x7f" "0555\x7f" "Other");
    }
    return FakeLink::WaitAck();
  }

 private:
  bool announced = false;
};

// The short number given meanwhile is refused: the message, the dialog open
// with its edits, the sheet open with its other pages.
TEST_F(PrivateDirPageTest, AShortNumberTakenMeanwhileKeepsTheDialogAndTheSheetOpen) {
  AnnouncingLink link;
  link.owner = kA;
  int dialogResult = -1;
  std::string digitsAfter;
  OnDialog([&](CModPDir& d) {
    d.SetItemText(CModPDir::kDigitsEdit, "07");
    Prompts().Expect(IDOK, "Meanwhile the Pabx gave this short number to another entry");
    d.PressButton(IDOK);
    dialogResult = d.result();
    digitsAfter = d.GetItemText(CModPDir::kDigitsEdit);
  });
  int sheetResult = -1;
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    page.List()->SelectRowsWithData({3});
    page.PressButton(CExtDir::kModifyButton);
    sheetResult = sheet.result();
    if (sheetResult == 0) sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(dialogResult, 0);
  EXPECT_EQ(digitsAfter, "07");
  EXPECT_EQ(sheetResult, 0);
  EXPECT_EQ(link.linkLostCalls, 0);
  EXPECT_EQ(Fields(0x307, kA), "7fff|0555|Other");   // the PBX's entry is not written over
  EXPECT_EQ(Fields(0x303, kA), "0|0298765|Courier");  // the entry went back under its number
}

// The PBX gave short number 05 to an entry of its own while the creation
// dialog stood open: Create refuses the number and writes nothing.
TEST_F(PrivateDirPageTest, CreateRefusesANumberThePbxGaveWhileTheDialogStoodOpen) {
  testsupport::FakeLink link;
  OnDialog([&](CModPDir& d) {
    if (!d.IsCreation()) return;
    testsupport::SendDataItem(0x305, kA, "7fff\x7f" "0111\x7f" "Theirs");
    d.SetItemText(CModPDir::kDigitsEdit, "05");
    d.SetItemText(CModPDir::kNameEdit, "Taxi");
    d.SetItemText(CModPDir::kNumberEdit, "0233333");
    Prompts().Expect(IDOK, "Id already used!");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
  });
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    ActiveAs<CExtDir>(sheet).PressButton(CExtDir::kNewButton);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Fields(0x305, kA), "7fff|0111|Theirs");
  EXPECT_TRUE(testsupport::SentItemOps(link).empty());
}

// A stored name with a letter the name check does not take: the entry's
// number can still be changed, and its short number too.
TEST_F(PrivateDirPageTest, AnUnchangedNameIsNotCheckedAgain) {
  Feed(0x302, kA, "7fff\x7f" "0287\x7f" "Caff\xe8");
  OnDialog([](CModPDir& d) {
    d.SetItemText(CModPDir::kNumberEdit, "0288");
    d.SetItemText(CModPDir::kDigitsEdit, "09");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDOK);
  });
  RunSheet(kDirPage, {kA}, [&](platform::PropertySheet& sheet) {
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    page.List()->SelectRowsWithData({2});
    page.PressButton(CExtDir::kModifyButton);
  });
  EXPECT_EQ(Stored(0x302, kA), "<none>");
  EXPECT_EQ(Fields(0x309, kA), "7fff|0288|Caff\xe8");
}

// The keys page of the sheet shows where a key goes after the directory page
// moved or erased the entry it dials.
TEST_F(PrivateDirPageTest, TheKeysPageFollowsTheDirectoryPage) {
  constexpr std::uint16_t kPhone = 0x8003;
  AddExtension(kPhone, 0x0203, "203", "Carla");
  Feed(0x11D, kPhone, "c0a8000a");
  FeedNumber(0x118, kPhone, 20);  // a managed IP model with its keys page
  Feed(0x303, kPhone, "0\x7f" "0298765\x7f" "Courier");
  Feed(0x304, kPhone, "0\x7f" "0299999\x7f" "Depot");
  FeedNumber(0x800, kPhone, 0x20003);  // F1: entry 03
  FeedNumber(0x801, kPhone, 0x20004);  // F2: entry 04
  OnDialog([](CModPDir& d) {
    d.SetItemText(CModPDir::kDigitsEdit, "07");
    d.PressButton(IDOK);
  });
  RunSheet(kDirPage, {kPhone}, [&](platform::PropertySheet& sheet) {
    CExtKeys* keys = nullptr;
    int keysIndex = -1, dirIndex = -1;
    for (int i = 0; i < sheet.PageCount(); ++i) {
      if (auto* k = dynamic_cast<CExtKeys*>(sheet.Page(i))) keys = k, keysIndex = i;
      if (dynamic_cast<CExtDir*>(sheet.Page(i))) dirIndex = i;
    }
    ASSERT_NE(keys, nullptr);
    ASSERT_GE(dirIndex, 0);
    ASSERT_TRUE(sheet.SetActivePage(keysIndex));
    const auto cell = [&](int row) { return keys->KeyList()->topLevelItem(row)->text(CExtKeys::kColName).toStdString(); };
    EXPECT_EQ(cell(0), "8003-Courier");
    ASSERT_TRUE(sheet.SetActivePage(dirIndex));
    CExtDir& page = ActiveAs<CExtDir>(sheet);
    page.List()->SelectRowsWithData({3});
    page.PressButton(CExtDir::kModifyButton);
    page.List()->SelectRowsWithData({4});
    Prompts().Expect(IDYES, "private directory entries");
    page.PressButton(CExtDir::kEraseButton);
    ASSERT_TRUE(sheet.SetActivePage(keysIndex));
    EXPECT_EQ(cell(0), "8007-Courier");
    EXPECT_NE(cell(1), "8004-Depot");
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x800, kPhone), "20007");
  EXPECT_EQ(Stored(0x801, kPhone), "<none>");
}

}  // namespace
