// The public directory in the tree and the list: rows, leaves and their sort,
// the menus for a selection, the erase of entries (with the keys that call
// them, and a delete the PBX refuses) and the number of digits of the short
// numbers.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "extensions/Extension.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/ui/Dialog.h"
#include "shell/MainWindow.h"
#include "shell/AppViews.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"
#include "support/TreeDriving.h"
#include "system/ui/DirIdLen.h"
#include "system/PublicDirRecords.h"
#include "system/ui/PublicDirTable.h"

namespace {

using platform::Dialog;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using Row = std::vector<std::string>;
namespace sample = testsupport::sample;

struct PostedMessage {
  unsigned message;
  platform::WPARAM wParam;
  platform::LPARAM lParam;
  bool operator==(const PostedMessage&) const = default;
};

class Recorder : public platform::MessageTarget {
 public:
  void OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override {
    messages.push_back({message, wParam, lParam});
  }
  std::vector<PostedMessage> messages;
};

// The program's tree and list with the sample configuration read into them.
class PublicDirTableTest : public testsupport::ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    theApp().ProfileLevel = 1;
    MainWindowParts window = AssembleMainWindow();
    frame = std::move(window.frame);
    tab = window.list;
    tree = window.tree;
    testsupport::LoadItems(Items());
    theApp().ModifiedOffline = 0;
    tree->RebuildAll(false);
    ViewHooks().tree = &recorder;
  }
  void TearDown() override {
    ExpectRecordsFollowStoredItems();
    platform::DrainPostedMessages();
    ViewHooks().tree = nullptr;
    tree = nullptr;
    tab = nullptr;
    frame.reset();
    ConfigFixture::TearDown();
  }
  virtual std::vector<testsupport::ConfigItem> Items() const { return testsupport::SampleConfiguration(); }

  CPublicDirTable& Module() const { return static_cast<CPublicDirTable&>(*tree->Module(TK_PUBLIC_DIRECTORY)); }
  static CPublicDirRecords& Records() { return TheConfigImage().publicDir; }
  // Shows the public directory in the list, as its "Show" does.
  void Show() {
    theApp().SelectedTableKind = TK_PUBLIC_DIRECTORY;
    ASSERT_TRUE(Module().OnCommand(kCmdDirShow));
    platform::DrainPostedMessages();
    recorder.messages.clear();  // the refresh that Show asks for
    Module().RefreshList(true);
  }

  // Selects exactly the leaves of these entries.
  void Select(const std::set<std::uint16_t>& indices) {
    for (auto& leaf : tree->Root(TK_PUBLIC_DIRECTORY).leaves)
      leaf->selected = indices.count(static_cast<std::uint16_t>(leaf->key)) ? 1 : 0;
  }
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (int r = 0; r < tab->RowCount(); ++r) {
      Row row;
      for (int c = 1; c <= 5; ++c) row.push_back(tab->CellText(r, c));
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<std::string> LeafTexts() const { return testsupport::LeafTexts(*tree, TK_PUBLIC_DIRECTORY); }
  std::vector<std::uint32_t> LeafKeys() const {
    std::vector<std::uint32_t> keys;
    for (const auto& leaf : tree->Root(TK_PUBLIC_DIRECTORY).leaves) keys.push_back(leaf->key);
    return keys;
  }
  std::vector<std::uint32_t> SelectedLeafKeys() const { return tree->GetSelectedKeys(TK_PUBLIC_DIRECTORY); }
  std::vector<PostedMessage> Drained() {
    platform::DrainPostedMessages();
    return std::exchange(recorder.messages, {});
  }
  static bool Has(std::uint16_t token, std::uint16_t id) { return DataMem().Lookup(token, id) != nullptr; }
  static std::string Stored(std::uint16_t token, std::uint16_t id) {
    const CDataMemRec* rec = DataMem().Lookup(token, id);
    return rec ? std::string(rec->ValueView()) : "(absent)";
  }

  std::unique_ptr<CSplitterFrame> frame;
  // The frame's table list and navigation tree.
  CTab* tab = nullptr;
  CTree* tree = nullptr;
  Recorder recorder;
};

TEST_F(PublicDirTableTest, ListAndLeavesShowEveryEntryWithItsShortNumber) {
  Show();
  EXPECT_EQ(theApp().TitleText, "Telvane [Public directory]");
  EXPECT_EQ(Rows(), (std::vector<Row>{
                        {"5000", "Bank", "0612345678", "Default route", "Area 1"},
                        {"5001", "Hotel Roma", "0298765432", "Route 1", "Area 2"},
                        {"5002", "Assistance", "800123123", "Default route", "Area 1"},
                        {"5003", "Firenze office", "0039055111222", "Trunk ?", "Area 3"},
                        {"5004", "Emergency", "112", "Default route", "Area 1"},
                    }));
  EXPECT_EQ(LeafTexts(), (std::vector<std::string>{"5000-Bank", "5001-Hotel Roma", "5002-Assistance",
                                                   "5003-Firenze office", "5004-Emergency"}));
  EXPECT_EQ(LeafKeys(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  for (int leaf = 0; leaf < Module().LeafCount(); ++leaf) EXPECT_EQ(Module().LeafImage(leaf), 6);

  // The "Public directory" service's digits become the prefix at the next
  // refresh; an entry without a name shows its short number alone.
  const std::string unnamed("7fff\0" "0\0" "555\0", 11);
  testsupport::LoadItems({{0x2501, 0x0F, std::string("7\0", 2)}, {0x2D20, 12, unnamed}});
  Module().RefreshList(true);
  EXPECT_EQ(Rows().front().front(), "7000");
  EXPECT_EQ(LeafTexts().back(), "7012");
}

TEST_F(PublicDirTableTest, RowsAndLeavesFollowTheSortAndKeepTheSelection) {
  Show();
  Select({2});
  struct Case {
    int column;
    bool ascending;
    std::vector<std::uint32_t> order;
  } cases[] = {
      {1, true, {0, 1, 2, 3, 4}}, {1, false, {4, 3, 2, 1, 0}},
      {2, true, {2, 0, 4, 3, 1}},  // names without regard to case
      {3, true, {3, 1, 0, 4, 2}},  // numbers as texts
      {4, true, {0, 2, 4, 1, 3}},  {4, false, {3, 1, 0, 2, 4}},  // route texts; equal ones keep their order
      {5, true, {0, 2, 4, 1, 3}},  {5, false, {3, 1, 0, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << (c.ascending ? " up" : " down"));
    Module().FillRows(1, true, false);  // from the order by index
    Module().FillRows(c.column, c.ascending, true);
    EXPECT_EQ(LeafKeys(), c.order);
    std::vector<std::uint32_t> rowOrder;
    for (const Row& row : Rows()) rowOrder.push_back(static_cast<std::uint32_t>(std::stoi(row[0]) - 5000));
    EXPECT_EQ(rowOrder, c.order);
    EXPECT_EQ(SelectedLeafKeys(), std::vector<std::uint32_t>{2});
  }
}

// Names compare with only A to Z folded to lower case, byte by byte as
// unsigned: "[" (between "Z" and "a") comes before "a", a Windows-1252 accent
// after "z". Equal names keep their order both ways, and sorting again by
// the same column changes nothing.
TEST(PublicDirSortTest, NamesFoldOnlyLettersAndEqualOnesKeepTheirOrder) {
  const std::vector<std::string> names = {"b", "B", "a", "Ab", "ab", "", "\xE9t\xE9", "z", "[x]"};
  const auto sorted = [&](const std::vector<std::pair<int, bool>>& sorts) {
    std::vector<std::unique_ptr<CPublicDirEntry>> entries;
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto entry = std::make_unique<CPublicDirEntry>();
      entry->index = static_cast<std::uint16_t>(i);
      entry->name = PbxText::Held(names[i]);
      entry->area = static_cast<int>(i % 2);
      entries.push_back(std::move(entry));
    }
    std::vector<const CPublicDirEntry*> list;
    for (const auto& entry : entries) list.push_back(entry.get());
    for (const auto& [column, ascending] : sorts) SortPublicDirEntries(list, column, ascending);
    std::vector<int> order;
    for (const CPublicDirEntry* entry : list) order.push_back(entry->index);
    return order;
  };
  const std::vector<int> up = {5, 8, 2, 3, 4, 0, 1, 7, 6};
  const std::vector<int> down = {6, 7, 0, 1, 3, 4, 2, 8, 5};
  struct Case {
    const char* what;
    std::vector<std::pair<int, bool>> sorts;
    std::vector<int> order;
  } cases[] = {
      {"names up", {{2, true}}, up},
      {"names down", {{2, false}}, down},
      {"names up twice", {{2, true}, {2, true}}, up},
      {"names down from the names up", {{2, true}, {2, false}}, down},
      {"names up from the indices down", {{1, false}, {2, true}}, {5, 8, 2, 4, 3, 1, 0, 7, 6}},
      {"areas down from the names' order", {{2, true}, {5, false}}, {5, 3, 1, 7, 8, 2, 4, 0, 6}},
      {"back to the indices", {{2, false}, {1, true}}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sorted(c.sorts), c.order);
  }
}

TEST_F(PublicDirTableTest, MenusFollowTheSelectionAndWhatIsShown) {
  const auto rootCommands = [&] {
    std::vector<unsigned> commands;
    for (QAction* a : Module().rootMenu->actions()) commands.push_back(a->property("command").toUInt());
    return commands;
  };
  EXPECT_EQ(rootCommands(), (std::vector<unsigned>{kCmdDirAdd, 0, kCmdDirDigits, 0, kCmdDirShow}));
  struct Case {
    const char* what;
    std::set<std::uint16_t> selected;
    bool shown;
    bool erase, show;
  } cases[] = {
      {"nothing selected, the extensions shown", {}, false, false, true},
      {"one entry, the directory shown", {3}, true, true, false},
      {"two entries", {1, 3}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.shown) Show();
    Select(c.selected);
    Module().UpdateMenus();
    EXPECT_EQ(Module().IsMenuCommandEnabled(kCmdDirErase), c.erase);
    EXPECT_EQ(Module().IsMenuCommandEnabled(kCmdDirShow), c.show);
    EXPECT_TRUE(Module().IsMenuCommandEnabled(kCmdDirDigits));
    // Add while the directory has room, Modify for one entry.
    EXPECT_TRUE(Module().IsMenuCommandEnabled(kCmdDirAdd));
    EXPECT_EQ(Module().IsMenuCommandEnabled(kCmdDirModify), c.selected.size() == 1);
  }
}

TEST_F(PublicDirTableTest, EraseDeletesTheEntriesAndTheKeysThatCallThem) {
  testsupport::FakeLink link;
  Show();
  Select({2, 4});
  std::vector<std::string> rows;
  std::string title, question;
  Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    rows = d.ListedRows();
    title = d.windowTitle().toStdString();
    question = d.GetItemText(CDelete::kQuestionText);
    d.PressButton(IDOK);
    return d.result();
  });
  theApp().SelectedTableKind = TK_PUBLIC_DIRECTORY;
  ASSERT_TRUE(Module().OnCommand(kCmdDirErase));

  EXPECT_EQ(rows, (std::vector<std::string>{"5002-Assistance", "5004-Emergency"}));
  EXPECT_EQ(title, "Public directory entry erase");
  EXPECT_EQ(question, "Are you sure you want to erase the following directory's entries? (Number-Name)");
  EXPECT_EQ(Records().FindByKey(2), nullptr);
  EXPECT_EQ(Records().FindByKey(4), nullptr);
  EXPECT_EQ(Records().Count(), 3u);
  EXPECT_FALSE(Has(0x2D20, 2));
  EXPECT_FALSE(Has(0x2D20, 4));
  EXPECT_TRUE(Has(0x2D20, 3));
  // Sales' key called short number 2: cleared with its item.
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(sample::kSales)->keys[0], -1);
  EXPECT_FALSE(Has(0x0800, sample::kSales));
  // The PBX got the deletes, last entry first (the change notice that
  // follows goes over the link's socket: PublicDirWiringTest).
  ASSERT_GE(link.sent.size(), 2u);
  const auto idOf = [](const std::vector<std::uint8_t>& frame) { return frame[7] << 8 | frame[8]; };
  EXPECT_EQ(idOf(link.sent[0]), 4);
  EXPECT_EQ(idOf(link.sent[1]), 2);
  EXPECT_EQ(Drained(), (std::vector<PostedMessage>{{platform::WM_REFRESH_TABLE, TK_PUBLIC_DIRECTORY, 1}}));
}

TEST_F(PublicDirTableTest, AnEntryWhoseDeleteFailsStaysWithItsKeys) {
  // The PBX acknowledges the delete of entry 4 and not that of entry 2; the
  // user chooses to stop.
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "stop deleting records");
  Prompts().Expect(IDOK, "Record erase failed");
  Show();
  Select({2, 4});
  std::vector<std::string> afterFailure;
  Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    d.PressButton(IDOK);
    afterFailure = d.ListedRows();
    return IDOK;
  });
  RunEraseDialog(TK_PUBLIC_DIRECTORY);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(afterFailure, std::vector<std::string>{"5002-Assistance"});
  EXPECT_EQ(Records().FindByKey(4), nullptr);
  ASSERT_NE(Records().FindByKey(2), nullptr);  // the PBX may still hold it: so does the table
  EXPECT_EQ(Records().FindByKey(2)->name.Bytes(), "Assistance");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(sample::kSales)->keys[0], 0x30002);
  // The kept entry keeps its item, so a later save of the file holds it too.
  EXPECT_EQ(DataMem().Lookup(TOKEN_PUBLIC_DIR_ENTRY, 4), nullptr);
  EXPECT_NE(DataMem().Lookup(TOKEN_PUBLIC_DIR_ENTRY, 2), nullptr);
}

// The PBX announces entry 4 again while its delete waits: it holds it, so
// the directory lists it until the erase's second delete takes it away.
TEST_F(PublicDirTableTest, AnEntryAnnouncedWhileItsDeleteWaitsIsErasedAgain) {
  testsupport::ChattyLink link;
  link.AnnounceWhileWaiting(0x2D20, 4, "7fff\x7f" "0\x7f" "0555\x7f" "Again");
  Show();
  Select({4});
  Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    d.PressButton(IDOK);
    return d.result();
  });
  RunEraseDialog(TK_PUBLIC_DIRECTORY);
  EXPECT_EQ(Records().FindByKey(4), nullptr);
  EXPECT_FALSE(Has(0x2D20, 4));
  std::vector<std::string> deletes;
  for (const std::string& op : testsupport::SentItemOps(link))
    if (op.rfind("D ", 0) == 0) deletes.push_back(op);
  EXPECT_EQ(deletes, (std::vector<std::string>{"D 2d20 4", "D 2d20 4"}));
}

TEST_F(PublicDirTableTest, DigitsDialogRefusesCountsOutsideTwoToFour) {
  Show();
  for (const char* typed : {"5", "1", "0", ""}) {
    SCOPED_TRACE(typed);
    Prompts().Expect(IDOK, "Invalid number of digits!");
    bool stayedOpen = false;
    std::string shown;
    Dialog::SetModalHook<CDirIdLen>([&](CDirIdLen& d) {
      shown = d.GetItemText(CDirIdLen::kDigitsEdit);
      d.SetItemText(CDirIdLen::kDigitsEdit, typed);
      d.PressButton(IDOK);
      stayedOpen = d.result() == 0;
      d.PressButton(platform::IDCANCEL);
      return d.result();
    });
    ASSERT_TRUE(Module().OnCommand(kCmdDirDigits));
    EXPECT_EQ(shown, "3");
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(Prompts().AllAnswered());
  }
  EXPECT_EQ(Records().DigitCount(), 3);
  EXPECT_EQ(Stored(0x2D10, 0), std::string("3", 2));
  EXPECT_EQ(theApp().ModifiedOffline, 0);

  // OK with nothing typed closes and writes nothing.
  Dialog::SetModalHook<CDirIdLen>([](CDirIdLen& d) {
    d.PressButton(IDOK);
    return d.result();
  });
  ASSERT_TRUE(Module().OnCommand(kCmdDirDigits));
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_TRUE(Drained().empty());
}

// Entries 5, 99, 100 and 2500 with four digits.
class DirDigitsTest : public PublicDirTableTest {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    testsupport::ConfigBuilder b;
    b.Number(0x2D10, 0, 4);
    for (std::uint16_t index : {5, 99, 100, 2500}) b.PublicDirEntry(index, 0x7FFF, 0, "06" + std::to_string(index), "E");
    return b.Items();
  }
  // Types the count into the dialog and presses OK; true when it closed.
  bool TypeDigits(const std::string& digits) {
    bool closed = false;
    Dialog::SetModalHook<CDirIdLen>([&](CDirIdLen& d) {
      d.SetItemText(CDirIdLen::kDigitsEdit, digits);
      d.PressButton(IDOK);
      closed = d.result() == IDOK;
      if (!closed) d.PressButton(platform::IDCANCEL);
      return d.result();
    });
    EXPECT_TRUE(Module().OnCommand(kCmdDirDigits));
    return closed;
  }
};

TEST_F(DirDigitsTest, LoweringTheCountAsksOnceAndErasesTheEntriesThatNoLongerFit) {
  Show();
  Select({99, 2500});
  Prompts().Expect(IDNO, "Be careful:\nN. 2 public directory's entries would be lost!\nDo you confirm the operation?");
  EXPECT_FALSE(TypeDigits("2"));
  EXPECT_TRUE(Prompts().Shown().back().style & platform::MB_DEFBUTTON2);  // No is the default
  EXPECT_EQ(Records().Count(), 4u);
  EXPECT_EQ(Records().DigitCount(), 4);
  EXPECT_EQ(Stored(0x2D10, 0), std::string("4", 2));

  Prompts().Expect(IDYES, "N. 2 public directory's");
  EXPECT_TRUE(TypeDigits("2"));
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Records().Count(), 2u);
  EXPECT_NE(Records().FindByKey(5), nullptr);
  EXPECT_NE(Records().FindByKey(99), nullptr);
  EXPECT_FALSE(Has(0x2D20, 100));
  EXPECT_FALSE(Has(0x2D20, 2500));
  EXPECT_EQ(Records().DigitCount(), 2);
  EXPECT_EQ(Stored(0x2D10, 0), std::string("2", 2));
  // The tree refreshes the table keeping the selection that remains.
  EXPECT_EQ(Module().keysToSelect, (std::vector<std::uint32_t>{99, 2500}));
  EXPECT_EQ(Drained(), (std::vector<PostedMessage>{{platform::WM_REFRESH_TABLE, TK_PUBLIC_DIRECTORY, 1}}));
  tree->RefreshTable(TK_PUBLIC_DIRECTORY, true);
  EXPECT_EQ(LeafTexts(), (std::vector<std::string>{"505-E", "599-E"}));
  EXPECT_EQ(SelectedLeafKeys(), std::vector<std::uint32_t>{99});
}

TEST_F(DirDigitsTest, ACountThatKeepsEveryEntryAsksNothing) {
  ASSERT_TRUE(Records().DeleteRecord(2500));
  EXPECT_TRUE(TypeDigits("3"));  // lower, but every index left has three digits or fewer
  EXPECT_EQ(Records().DigitCount(), 3);
  EXPECT_TRUE(TypeDigits("4"));  // higher
  EXPECT_EQ(Records().DigitCount(), 4);
  EXPECT_EQ(Stored(0x2D10, 0), std::string("4", 2));
  EXPECT_EQ(Records().Count(), 3u);
  EXPECT_TRUE(Prompts().Shown().empty());
}

// The PBX announces a count of its own while the count's write waits: the
// count is what the PBX holds, and the leaves show short numbers of it.
TEST_F(DirDigitsTest, ACountThePbxAnnouncesWhileItsWriteWaitsIsTheOneShown) {
  Show();
  testsupport::ChattyLink link;
  link.AnnounceWhileWaiting(0x2D10, 0, "3");
  EXPECT_TRUE(TypeDigits("4"));
  EXPECT_EQ(Stored(0x2D10, 0), std::string("3", 2));
  EXPECT_EQ(Records().DigitCount(), 3);
  tree->RefreshTable(TK_PUBLIC_DIRECTORY, true);
  EXPECT_EQ(LeafTexts().front(), "5005-E");
}

// The entries that no longer fit go as the table's erase takes them: the
// programmable keys that call them are cleared too (in memory, in the data
// memory and on the PBX), so none calls the next entry given that number.
TEST_F(DirDigitsTest, LoweringTheCountClearsTheKeysOfTheEntriesErased) {
  constexpr std::uint16_t kPhone = 0x8000;
  testsupport::LoadItems(testsupport::ConfigBuilder()
                             .Extension(kPhone, 0x0100, "200", "Desk")
                             .ProgrammableKey(kPhone, 0, 3, 2500)
                             .ProgrammableKey(kPhone, 1, 3, 99)
                             .Items());
  testsupport::FakeLink link;
  Prompts().Expect(IDYES, "N. 2 public directory's");
  EXPECT_TRUE(TypeDigits("2"));
  const CExtension* phone = TheConfigImage().extensions.FindByKey(kPhone);
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->keys[0], -1);
  EXPECT_FALSE(Has(0x0800, kPhone));
  EXPECT_EQ(phone->keys[1], 0x30063);  // entry 99 fits: its key stays
  EXPECT_TRUE(Has(0x0801, kPhone));
  const std::vector<std::string> ops = testsupport::SentItemOps(link);
  EXPECT_NE(std::find(ops.begin(), ops.end(), "D 800 8000"), ops.end());
}

// A refused delete of an entry that no longer fits ends the dialog with
// Cancel at once: the entries after it and the count are not written.
TEST_F(DirDigitsTest, ARefusedEraseClosesWithoutOkAndWritesNothingMore) {
  testsupport::RefusingLink link;
  link.token = 0x2D20;
  link.id = 2500;
  Prompts().Expect(IDYES, "N. 2 public directory's");
  Prompts().Expect(IDYES, "stop");
  int result = -1;
  Dialog::SetModalHook<CDirIdLen>([&](CDirIdLen& d) {
    d.SetItemText(CDirIdLen::kDigitsEdit, "2");
    d.PressButton(IDOK);
    result = d.result();
    if (result == 0) d.PressButton(platform::IDCANCEL);  // left open: closed here
    return d.result();
  });
  ASSERT_TRUE(Module().OnCommand(kCmdDirDigits));
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(result, platform::IDCANCEL);
  // 100 went, 2500 was refused; the count was not sent.
  EXPECT_EQ(testsupport::SentItemOps(link), (std::vector<std::string>{"D 2d20 64", "D 2d20 9c4"}));
  EXPECT_EQ(Records().DigitCount(), 4);
  EXPECT_TRUE(Drained().empty());  // no refresh of the table asked
}

}  // namespace
