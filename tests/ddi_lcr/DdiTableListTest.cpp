// The DDI tables in the tree and the table list: leaves and rows, sorts that
// keep the selection, menu states, the erase dialog, and the Intercall root
// that only the Intercall flag shows.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMenu>
#include <memory>
#include <string>
#include <vector>

#include "ddi_lcr/ui/DdiTableList.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "platform/ui/Dialog.h"
#include "shell/ConsistencyCheck.h"
#include "kit/EraseDlg.h"
#include "shell/EraseDlgFixture.h"
#include "kit/Tab.h"
#include "image/ConfigImage.h"
#include "rules/SharedLineSlots.h"
#include "store/ConfigFile.h"
#include "support/FakeLink.h"

namespace {

using Posted = erasetest::TreeMessages::Posted;
using Texts = std::vector<std::string>;

// Four DDI tables are added to the sample, with keys of 0x0E00 plus the table number, so 0x0E0A is
// table 10. They differ on purpose: table 7 has no name, tables 0 and 7 have no entry, table 2 has
// one, and table 10 has two entries that share the suffix 55.
class DdiTableListTest : public erasetest::TreeFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    auto items = testsupport::SampleConfiguration();
    testsupport::ConfigBuilder b;
    b.Text(0x3500, 0x0E02, "Sales")
        .Text(0x3501, 0x0E02, "21")
        .Text(0x3601, 0x0E02, "1\x7f" "8001\x7f" "\x7f\x7f" "0\x7f" "0\x7f" "0")
        .Text(0x3500, 0x0E00, "day")
        .Text(0x3501, 0x0E00, "0")
        .Text(0x3501, 0x0E07, "9")  // no name
        .Text(0x3500, 0x0E0A, "Night")
        .Text(0x3501, 0x0E0A, "105")
        .Text(0x3601, 0x0E0A, "55\x7f" "8000\x7f\x7f\x7f" "0\x7f" "0\x7f" "0")
        .Text(0x3602, 0x0E0A, "55\x7f" "8002\x7f\x7f\x7f" "0\x7f" "0\x7f" "0")
        .Number(0x011B, 0x8001, 0x0E02);
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
  CDdiTableList& Module() { return *static_cast<CDdiTableList*>(tree->Module(TK_DDI)); }
  // The leaves' texts, and the keys of the selected ones.
  Texts Leaves() {
    Texts texts;
    for (const auto& leaf : tree->Root(TK_DDI).leaves) texts.push_back(leaf->item->text(0).toStdString());
    return texts;
  }
  std::vector<std::uint32_t> SelectedLeafKeys() { return tree->GetSelectedKeys(TK_DDI); }
  // The flags are set on the leaves directly and those of other leaves cleared. A key without a
  // leaf is passed over silently, and the order of the keys has no effect: selected tables are met
  // in leaf order.
  void Select(const std::vector<std::uint16_t>& keys) {
    for (auto& leaf : tree->Root(TK_DDI).leaves) {
      leaf->selected = 0;
      for (std::uint16_t key : keys)
        if (leaf->key == key) leaf->selected = 1;
    }
  }
  Texts Column(int column) const {
    Texts texts;
    for (int row = 0; row < tab->RowCount(); ++row) texts.push_back(tab->CellText(row, column));
    return texts;
  }
};

TEST_F(DdiTableListTest, TheTreeAndTheListShowTheTablesByName) {
  // The order ignores case: "day" comes before "Night", though a plain byte comparison would put
  // the capital first. The table without a name sorts as an empty text and so leads, its leaf
  // showing just the number.
  EXPECT_EQ(Leaves(), (Texts{"7", "0-day", "10-Night", "2-Sales"}));
  Module().RefreshList(false);
  EXPECT_EQ(tab->ColumnCount(), 4);
  EXPECT_EQ(tab->HeadingText(1), "Id");
  EXPECT_EQ(tab->HeadingText(3), "Outgoing suffix");
  // The rows come in the same order as the leaves, by name and not by number.
  EXPECT_EQ(Column(1), (Texts{"7", "0", "10", "2"}));
  EXPECT_EQ(Column(2), (Texts{"", "day", "Night", "Sales"}));
  EXPECT_EQ(Column(3), (Texts{"9", "0", "105", "21"}));
}

TEST_F(DdiTableListTest, SortsKeepTheSelectedTables) {
  Select({0x0E02, 0x0E07});
  struct Case {
    int column;
    bool ascending;
    Texts numbers;
  } cases[] = {
      {1, true, {"0", "2", "7", "10"}},   // numbers, not texts
      {1, false, {"10", "7", "2", "0"}},
      {3, true, {"0", "10", "2", "7"}},   // suffixes as texts
      {2, false, {"2", "10", "0", "7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    Module().FillRows(c.column, c.ascending, true);
    EXPECT_EQ(Column(1), c.numbers);
    // The leaves follow the rows and keep their selection.
    Texts leafNumbers;
    // For the leaf "7" find returns npos, and substr then takes the whole text, so a table without
    // a name needs no special case.
    for (const std::string& leaf : Leaves()) leafNumbers.push_back(leaf.substr(0, leaf.find('-')));
    EXPECT_EQ(leafNumbers, c.numbers);
    std::vector<std::uint32_t> selected = SelectedLeafKeys();
    // The selected keys come back in an order that may change with each sort, so they are sorted
    // before the comparison.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<std::uint32_t>{0x0E02, 0x0E07}));
  }
}

TEST_F(DdiTableListTest, AClickOnAHeadingSortsAndASecondReverses) {
  theApp().SelectedTableKind = TK_DDI;
  ASSERT_TRUE(Module().OnCommand(kCmdShowTables));
  // Messages posted by the command are taken out here, and the refresh is then called directly.
  Drained();
  tree->RefreshTable(TK_DDI, false);
  tree->SortShownTable(1);
  EXPECT_EQ(Column(1), (Texts{"0", "2", "7", "10"}));
  tree->SortShownTable(1);
  EXPECT_EQ(Column(1), (Texts{"10", "7", "2", "0"}));
  // Another column starts in ascending order again, even though the last click had reversed the Id
  // column.
  tree->SortShownTable(3);
  EXPECT_EQ(Column(1), (Texts{"0", "10", "2", "7"}));
}

TEST_F(DdiTableListTest, MenusFollowTheSelection) {
  struct Case {
    std::vector<std::uint16_t> selected;
    // This flag also serves for Modify, which follows the same rule as Erase: at least one table
    // selected.
    bool erase;
  } cases[] = {{{}, false}, {{0x0E02}, true}, {{0x0E02, 0x0E00}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected.size());
    Select(c.selected);
    Module().UpdateMenus();
    EXPECT_EQ(Module().IsMenuCommandEnabled(kCmdDdiErase), c.erase);
    // Add always, Modify with a selection, "Table modify" with one table.
    EXPECT_TRUE(Module().IsMenuCommandEnabled(kCmdDdiAdd));
    EXPECT_EQ(Module().IsMenuCommandEnabled(kCmdDdiModify), c.erase);
    EXPECT_EQ(Module().IsMenuCommandEnabled(kCmdDdiTableModify), c.selected.size() == 1);
  }
  // "Show" is grey while the list shows the DDI tables.
  theApp().EquipmentShown = 1;
  Module().UpdateMenus();
  EXPECT_TRUE(Module().IsMenuCommandEnabled(kCmdShowTables));
  theApp().EquipmentShown = 0;
  theApp().TableFamily = TK_DDI;
  Module().UpdateMenus();
  EXPECT_FALSE(Module().IsMenuCommandEnabled(kCmdShowTables));
  theApp().TableFamily = TK_EXTENSIONS;
  Module().UpdateMenus();
  EXPECT_TRUE(Module().IsMenuCommandEnabled(kCmdShowTables));
  // The menu rows and their texts.
  ASSERT_NE(Module().leafMenu, nullptr);
  Texts rows;
  for (QAction* action : Module().leafMenu->actions()) rows.push_back(action->text().toStdString());
  // The empty text is the separator, which is also an action of the menu.
  EXPECT_EQ(rows, (Texts{"Erase", "Modify", "", "Table modify"}));
}

TEST_F(DdiTableListTest, SelectionTitles) {
  Select({0x0E02});
  EXPECT_EQ(Module().FormatSelectionTitle(), "DDI table 2");
  Select({0x0E0A, 0x0E02, 0x0E00});
  // The title lists the tables in leaf order, not in the order they were selected. Sorted by name
  // the leaves would give 0,10,2, so they are put in number order first.
  Module().FillRows(1, true, true);  // leaves in number order: 0, 2, 10
  EXPECT_EQ(Module().FormatSelectionTitle(), "DDI tables 0,2,10");
}

TEST_F(DdiTableListTest, EraseListsTheNumbersAndRemovesTheTables) {
  Select({0x0E02, 0x0E07});
  std::vector<std::string> rows;
  std::string title, question;
  // The hook reads the texts while the dialog exists and then confirms it, as nothing can be read
  // from it once EraseSelected has returned.
  platform::Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    rows = d.ListedRows();
    title = d.windowTitle().toStdString();
    question = d.GetItemText(CDelete::kQuestionText);
    d.PressButton(platform::IDOK);
    return d.result();
  });
  // A key is left here beforehand, so that finding the list empty afterwards shows that the erase
  // cleared it.
  Module().keysToSelect = {0x0E00};
  theApp().SelectedTableKind = TK_DDI;
  ASSERT_TRUE(tree->EraseSelected());  // the Delete key: the module's Erase

  // The dialog lists bare numbers, without the names that the leaves carry.
  EXPECT_EQ(rows, (Texts{"7", "2"}));  // leaf order: "7" sorts first by name
  EXPECT_EQ(title, "DDI tables erase");
  EXPECT_EQ(question, "Are you sure you want to erase the following DDI tables?");
  EXPECT_EQ(TheConfigImage().ddiTables.FindByKey(0x0E02), nullptr);
  EXPECT_EQ(TheConfigImage().ddiTables.FindByKey(0x0E07), nullptr);
  EXPECT_NE(TheConfigImage().ddiTables.FindByKey(0x0E00), nullptr);
  // The tables must be gone from the image and their items from the stored data too: name, suffix
  // and entries. Table 10 shows that the others are left alone.
  EXPECT_FALSE(Has(0x3500, 0x0E02));
  EXPECT_FALSE(Has(0x3601, 0x0E02));
  EXPECT_FALSE(Has(0x3501, 0x0E07));
  EXPECT_TRUE(Has(0x3500, 0x0E0A));
  EXPECT_TRUE(Module().keysToSelect.empty());
  const auto posted = Drained();
  // Calling back() on an empty vector is undefined, so the test has to end here if nothing was
  // posted.
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted.back(), (Posted{platform::WM_REFRESH_TABLE, TK_DDI, 1}));
  // The hook captures local variables by reference and must not outlive this test.
  platform::Dialog::SetModalHook<CDelete>(nullptr);
}

TEST_F(DdiTableListTest, TheCheckReportsEmptyTablesAndDuplicatedSuffixes) {
  CheckConfiguration();
  std::string problems;
  for (const std::string& p : theApp().ProblemList) problems += p + "\n";
  EXPECT_NE(problems.find("'7'"), std::string::npos) << problems;          // no entry
  EXPECT_NE(problems.find("'0-day'"), std::string::npos) << problems;
  EXPECT_EQ(problems.find("'2-Sales'"), std::string::npos) << problems;    // one entry, no duplicate
  // Each duplicate is reported as entry number and suffix: entries 1 and 2 of table 10 both have
  // 55, hence "1-55,2-55".
  EXPECT_NE(problems.find("'10-Night':\n1-55,2-55"), std::string::npos) << problems;
}

// Table 2 "Sales" is named by trunk number 3 (mode 1), by extension 201
// (its DDI table, beside its notice and wrong-dialling destination) and by
// shared-line slots 0 and 3 of extension 200; table 10 by trunk number 3
// (mode 0), extension 202 and slot 4, a trunk number alone by slot 1.
class DdiTableEraseTest : public DdiTableListTest {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    auto items = DdiTableListTest::Items();
    testsupport::ConfigBuilder b;
    b.Text(0x27A0, 0x0500, "Day").Text(0x27A1, 0x0500, "Night");
    b.Text(0x2102, kTrunk, "0255551").Number(0x2113, kTrunk, 0);
    b.Number(0x21B0, kTrunk, 0x0E0A).Number(0x21B1, kTrunk, 0x0E02);
    // The notice and the wrong-dialling destination belong to the same extension as a reference to
    // table 2. They are there to show that the erase clears the one field and not its neighbours.
    b.Number(0x011A, 0x8001, 2).Number(0x0122, 0x8001, 0x8000);
    b.Number(0x011B, 0x8002, 0x0E0A);
    // The token is 0x0420 plus the slot number, so 0x0423 is slot 3. The middle field holds the
    // table's key in hexadecimal.
    b.Text(0x0420, 0x8000, "203\x7f" "e02\x7f" "3601")
        .Number(0x0421, 0x8000, kTrunk)
        .Text(0x0423, 0x8000, "203\x7f" "e02\x7f" "3601")
        .Text(0x0424, 0x8000, "203\x7f" "e0a\x7f" "3601");
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
  // Erases table 2 through the erase dialog, as the Delete key does.
  void EraseSales() {
    Select({0x0E02});
    platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
      d.PressButton(platform::IDOK);
      return d.result();
    });
    theApp().SelectedTableKind = TK_DDI;
    EXPECT_TRUE(tree->EraseSelected());
    platform::Dialog::SetModalHook<CDelete>(nullptr);
  }
  // What still names a DDI table: "trunk/<mode>", "ext/<key>" and
  // "line/<key>/<slot>", each with the table's key.
  static Texts References() {
    Texts refs;
    char text[48];
    for (const auto& tn : TheConfigImage().trunkNumbers.Records())
      for (int m = 0; m < 2; ++m)
        if (const std::uint16_t t = tn->dest[TDC_DDI_POA][static_cast<std::size_t>(m)]; t)
          refs.push_back((std::snprintf(text, sizeof text, "trunk/%d=%x", m, t), text));
    for (const auto& ext : TheConfigImage().extensions.Records()) {
      // An extension marks "no table" with -1, whereas a trunk number does so with 0, which is why
      // the two conditions differ.
      if (ext->ddiTable != -1) refs.push_back((std::snprintf(text, sizeof text, "ext/%x=%x", ext->key, unsigned(ext->ddiTable)), text));
      // Only slots of the DDI entry type are counted, so slot 1, a trunk number alone, never
      // appears.
      for (std::size_t n = 0; n < ext->sharedLines.size(); ++n)
        if (SharedLineTypeOf(ext->sharedLines[n]) == SLT_DDI_ENTRY)
          refs.push_back((std::snprintf(text, sizeof text, "line/%x/%zu=%x", ext->key, n,
                                        SharedLineDdiTableKey(ext->sharedLines[n])), text));
    }
    return refs;
  }
  static constexpr std::uint16_t kTrunk = 0x0203;
};

TEST_F(DdiTableEraseTest, ErasingATableRemovesEveryReferenceToItAlsoAfterASaveAndARead) {
  ASSERT_EQ(References(), (Texts{"trunk/0=e0a", "trunk/1=e02", "line/8000/0=e02", "line/8000/3=e02",
                                 "line/8000/4=e0a", "ext/8001=e02", "ext/8002=e0a"}));
  EraseSales();
  // Four of the seven references name table 2 and go: one trunk mode, one extension and two slots.
  // The three that name table 10 remain.
  const Texts left{"trunk/0=e0a", "line/8000/4=e0a", "ext/8002=e0a"};
  EXPECT_EQ(References(), left);
  // The notice, the wrong-dialling destination and the trunk-number line stay.
  for (const auto& [token, id] : std::vector<std::pair<std::uint16_t, std::uint16_t>>{
           {0x011A, 0x8001}, {0x0122, 0x8001}, {0x0421, 0x8000}, {0x0424, 0x8000}, {0x011B, 0x8002}, {0x21B0, kTrunk}})
    EXPECT_TRUE(Has(token, id)) << std::hex << token << "/" << id;
  for (const auto& [token, id] : std::vector<std::pair<std::uint16_t, std::uint16_t>>{
           {0x011B, 0x8001}, {0x0420, 0x8000}, {0x0423, 0x8000}, {0x21B1, kTrunk}})
    EXPECT_FALSE(Has(token, id)) << std::hex << token << "/" << id;
  // The image is checked beside the stored items, since the two could disagree.
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8001)->noticeIndex, 2);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8001)->wrongDialDestination, 0x8000);
  // The extensions' list is refreshed as well as the tables'.
  const auto posted = Drained();
  EXPECT_NE(std::find(posted.begin(), posted.end(), Posted{platform::WM_REFRESH_TABLE, TK_EXTENSIONS, 0}),
            posted.end());
  EXPECT_EQ(posted.back(), (Posted{platform::WM_REFRESH_TABLE, TK_DDI, 1}));

  // Saved and read back, the file names the erased table nowhere.
  const std::string path = TempPath("erased.mem").toStdString();
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  // The tables are destroyed and the stored data cleared before the read, so what References finds
  // afterwards can only come from the file.
  tree->DestroyTables();
  DataMem().Clear();
  ASSERT_TRUE(ReadConfigFile(path).Ok());
  tree->RebuildAll(false);
  EXPECT_EQ(References(), left);
  EXPECT_FALSE(Has(0x011B, 0x8001));
  EXPECT_FALSE(Has(0x0423, 0x8000));
}

TEST_F(DdiTableEraseTest, TheDeletesOfTheReferencesAreSentToThePbx) {
  testsupport::FakeLink link;
  EraseSales();
  // The requests that do not concern the table's own items.
  Texts sent;
  // The last four characters of a request hold its item id when that has three digits, so " e02"
  // picks out the table's own items. The subtraction needs a text of at least four characters, as
  // size() is unsigned.
  for (const std::string& op : testsupport::SentItemOps(link))
    if (op.substr(op.size() - 4) != " e02") sent.push_back(op);
  // The order in which the references are deleted is not part of the test.
  std::sort(sent.begin(), sent.end());
  // Each text gives the token and the id in hexadecimal: the extension's table, the trunk number's
  // mode 1, and slots 0 and 3.
  EXPECT_EQ(sent, (Texts{"D 11b 8001", "D 21b1 203", "D 420 8000", "D 423 8000"}));
  EXPECT_EQ(References(), (Texts{"trunk/0=e0a", "line/8000/4=e0a", "ext/8002=e0a"}));
}

class IntercallRootTest : public DdiTableListTest {};

TEST_F(IntercallRootTest, OnlyTheIntercallFlagShowsTheRootWithItsMenu) {
  // The fixture's window was built with the flag off, so the root does not exist at all, rather
  // than being hidden.
  EXPECT_EQ(tree->Root(TK_INTERCALL).rootItem, nullptr);
  theApp().IntercallEnabled = 1;
  // The window is built again, because setting the flag does not add the root to a tree that
  // already exists.
  MakeMainWindow();
  ASSERT_NE(tree->Root(TK_INTERCALL).rootItem, nullptr);
  EXPECT_EQ(tree->Root(TK_INTERCALL).rootItem->text(0).toStdString(), "Intercall");
  // The Intercall root has no leaves, so its two commands are reached from the root's own menu.
  EXPECT_TRUE(tree->Root(TK_INTERCALL).leaves.empty());
  auto& module = *static_cast<CIntercallTable*>(tree->Module(TK_INTERCALL));
  ASSERT_NE(module.rootMenu, nullptr);
  Texts rows;
  for (QAction* action : module.rootMenu->actions()) rows.push_back(action->text().toStdString());
  EXPECT_EQ(rows, (Texts{"Events table", "Destinations tables"}));
  module.UpdateMenus();  // as the menu is opened
  EXPECT_TRUE(module.IsMenuCommandEnabled(kCmdIntercallEvents));
  EXPECT_TRUE(module.IsMenuCommandEnabled(kCmdIntercallDestinations));
  // The new configuration of the start holds the default events, flag or not.
  EXPECT_EQ(TheConfigImage().intercall.Events().size(), 7u);
  // The flag lives in the shared application object and would otherwise carry over into later
  // tests, where a root is expected to be absent.
  theApp().IntercallEnabled = 0;
}

}  // namespace
