// The navigation tree's actions: Delete, the profile rule with its held
// operation, open and context menus, commands, the list's column sort and
// the change of language.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <memory>
#include <string>
#include <vector>

#include "TreeSelectionFixture.h"
#include "store/ConfigImage.h"
#include "connection/LinkState.h"
#include "platform/Texts.h"
#include "shell/AppCommands.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "kit/Tab.h"

namespace {

using testsupport::ConfigBuilder;
using treetest::CRecordingModule;
using treetest::MakeRows;
using treetest::ProfileRequests;
using treetest::TreeFixture;
using Indices = std::vector<int>;
using Request = std::pair<platform::WPARAM, platform::LPARAM>;

struct RecordingTarget : platform::MessageTarget {
  std::vector<unsigned> received;
  void OnMessage(unsigned m, platform::WPARAM, platform::LPARAM) override { received.push_back(m); }
};

class TreeActionsTest : public TreeFixture {
 protected:
  void SetOnline(bool online, int profile) {
    connection::SetLinkState(online ? connection::LINK_ETHERNET_LAN : connection::LINK_NONE);
    theApp().ProfileLevel = profile;
  }
  // Selects the leaves at the indices with a click and Ctrl-clicks.
  void SelectLeaves(int kind, const Indices& indices) {
    for (std::size_t i = 0; i < indices.size(); ++i)
      Click(Leaf(kind, indices[i]), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
  }
  int LeafOfKey(int kind, std::uint32_t key) const {
    const auto& leaves = tree->Root(kind).leaves;
    for (std::size_t i = 0; i < leaves.size(); ++i)
      if (leaves[i]->key == key) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(TreeActionsTest, DeleteErasesOnlyWhereKindAndProfileAllow) {
  struct Case {
    const char* what;
    int kind;
    bool online;
    int profile;
    bool select;
    bool erases;
  };
  const Case cases[] = {
      {"trunk lines offline", TK_TRUNK_LINES, false, 0, true, true},
      {"trunk lines online as User", TK_TRUNK_LINES, true, 0, true, false},
      {"trunk lines online as Installer", TK_TRUNK_LINES, true, 1, true, true},
      {"public directory online as User", TK_PUBLIC_DIRECTORY, true, 0, true, true},
      {"web relays without a selected leaf", TK_WEB_RELAY, false, 3, false, false},
      {"system timeouts", TK_SYSTEM_TIMEOUTS, false, 3, true, false},
      {"numbering plan", TK_NUMBERING_PLAN, false, 3, true, false},
      {"system", TK_SYSTEM, false, 3, true, false},
      {"IP client services", TK_IP_CLIENT_SERVICES, false, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRecordingModule& module = UseModule(c.kind, MakeRows("row", 4, 0x0100));
    SetOnline(c.online, c.profile);
    if (c.select)
      SelectLeaves(c.kind, {1, 3});
    else
      Click(RootItem(c.kind));
    Key(Qt::Key_Delete);
    if (c.erases) {
      ASSERT_EQ(module.commands, std::vector<unsigned>{ID_ERASE});
      EXPECT_EQ(module.commandSelections[0], (std::vector<std::uint16_t>{0x0102, 0x0104}));
    } else {
      EXPECT_TRUE(module.commands.empty());
    }
  }
}

TEST_F(TreeActionsTest, DeleteOfExtensionsPassesRecordIndicesOnlineAsUser) {
  CRecordingModule& module = UseModule(TK_EXTENSIONS, {});
  SetOnline(true, 0);
  SelectLeaves(TK_EXTENSIONS, {1, 3});
  Key(Qt::Key_Delete);
  EXPECT_EQ(module.commands, std::vector<unsigned>{ID_ERASE});
  // The two hidden service extensions come first among the records.
  const auto& records = TheConfigImage().extensions.Records();
  EXPECT_EQ(tree->extensions.SelectedRecords(), (std::vector<CExtension*>{records[3].get(), records[5].get()}));
}

TEST_F(TreeActionsTest, ServiceExtensionInTheSelectionBlocksTheWholeErase) {
  LoadItems(ConfigBuilder().Extension(0x8005, 0xFEFE, "205", "on the HDLC port").Items());
  CRecordingModule& module = UseModule(TK_EXTENSIONS, {});
  // One rule for the Delete key and the Erase menu: what is on a service port
  // is erased only with the maker's profile.
  struct Case {
    const char* what;
    int profile;
    std::vector<std::uint32_t> keys;
    bool erases;
  };
  const Case cases[] = {
      {"plain extensions", 2, {0x8001, 0x8003}, true},
      {"with the HDLC service extension", 2, {0x8001, 0xFFFF}, false},
      {"the PPPoE service extension alone", 2, {0xFFFE}, false},
      {"a plain key on a service port", 2, {0x8005}, false},
      {"service extensions with the maker's profile", 3, {0x8001, 0xFFFF, 0x8005}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    theApp().ProfileLevel = c.profile;  // service extensions are shown from profile 2
    tree->RebuildAll(true);
    module.commands.clear();
    Indices leaves;
    for (std::uint32_t key : c.keys) leaves.push_back(LeafOfKey(TK_EXTENSIONS, key));
    SelectLeaves(TK_EXTENSIONS, leaves);
    Key(Qt::Key_Delete);
    // The tree hands the selection to the table's Erase, which applies the rule.
    EXPECT_EQ(module.commands, std::vector<unsigned>{ID_ERASE});
    EXPECT_EQ(tree->extensions.CanEraseSelection(), c.erases);
  }
}

TEST_F(TreeActionsTest, ProfileRuleHoldsOpenAndMenusOnlineAsUser) {
  enum Action { Open, RootMenu, LeafMenu };
  struct Case {
    const char* what;
    int kind;
    Action action;
    bool online;
    int profile;
    bool held;
  };
  const Case cases[] = {
      {"open of trunk lines", TK_TRUNK_LINES, Open, true, 0, true},
      {"leaf menu of trunk lines", TK_TRUNK_LINES, LeafMenu, true, 0, true},
      {"root menu of trunk lines", TK_TRUNK_LINES, RootMenu, true, 0, true},
      {"open of an extension", TK_EXTENSIONS, Open, true, 0, true},
      {"root menu of the extensions", TK_EXTENSIONS, RootMenu, true, 0, true},
      {"leaf menu of the extensions", TK_EXTENSIONS, LeafMenu, true, 0, false},
      {"open in the public directory", TK_PUBLIC_DIRECTORY, Open, true, 0, false},
      {"root menu of the public directory", TK_PUBLIC_DIRECTORY, RootMenu, true, 0, false},
      {"open of trunk lines offline", TK_TRUNK_LINES, Open, false, 0, false},
      {"leaf menu of trunk lines as Installer", TK_TRUNK_LINES, LeafMenu, true, 1, false},
  };
  ProfileRequests requests;
  requests.Install();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    requests.received.clear();
    tree->held = {};
    CRecordingModule& module = UseModule(c.kind, c.kind == TK_EXTENSIONS ? std::vector<treetest::Row>{}
                                                                        : MakeRows("row", 3, 0x0100));
    SetOnline(c.online, c.profile);
    QTreeWidgetItem* item = c.action == RootMenu ? RootItem(c.kind) : Leaf(c.kind, 1);
    const QPoint screen = tree->viewport()->mapToGlobal(LabelPoint(item));
    if (c.action == Open)
      DoubleClick(item);
    else
      RightClick(item);
    platform::DrainPostedMessages();

    if (!c.held) {
      EXPECT_TRUE(requests.received.empty());
      EXPECT_EQ(module.opened.size() + module.menus.size(), 1u);
      continue;
    }
    EXPECT_TRUE(module.opened.empty());
    EXPECT_TRUE(module.menus.empty());
    ASSERT_EQ(requests.received,
              std::vector<Request>{Request(static_cast<platform::WPARAM>(c.kind), c.action == Open ? 1 : 0)});
    if (c.action == Open) {
      EXPECT_EQ(tree->held.index, 1);
      if (c.kind == TK_EXTENSIONS) {
        EXPECT_EQ(tree->held.key, 0x8001);
      }
    } else {
      EXPECT_EQ(tree->held.index, c.action == LeafMenu ? 1 : 0);
      EXPECT_EQ(QPoint(tree->held.x, tree->held.y), screen);
    }
  }
}

TEST_F(TreeActionsTest, GrantedOpenFindsTheHeldRecordAfterAResort) {
  ProfileRequests requests;
  requests.Install();
  CRecordingModule& timers = UseModule(TK_SYSTEM_TIMEOUTS, {{0x10, "a"}, {0x20, "b"}, {0x30, "c"}});
  SetOnline(true, 0);
  DoubleClick(Leaf(TK_SYSTEM_TIMEOUTS, 2));
  platform::DrainPostedMessages();
  ASSERT_EQ(requests.received, std::vector<Request>{Request(TK_SYSTEM_TIMEOUTS, 1)});
  EXPECT_EQ(tree->held.key, 0x30);
  EXPECT_EQ(tree->held.index, 2);

  // While the prompt is open the table is sorted the other way round.
  timers.FillRows(0, false, true);
  ASSERT_EQ(LeafOfKey(TK_SYSTEM_TIMEOUTS, 0x30), 0);
  theApp().ProfileLevel = 1;
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_SYSTEM_TIMEOUTS, 1);
  EXPECT_EQ(timers.opened, Indices{0});
  EXPECT_EQ(timers.SelectedKeys(), std::vector<std::uint16_t>{0x30});
  EXPECT_EQ(tree->Root(TK_SYSTEM_TIMEOUTS).anchorItem, Leaf(TK_SYSTEM_TIMEOUTS, 0));
  EXPECT_EQ(Selected(TK_SYSTEM_TIMEOUTS).front(), 0);
}

TEST_F(TreeActionsTest, GrantedOpenStillAtUserAsksAgainForTheMovedExtension) {
  ProfileRequests requests;
  requests.Install();
  CRecordingModule& module = UseModule(TK_EXTENSIONS, {});
  SetOnline(true, 0);
  DoubleClick(Leaf(TK_EXTENSIONS, 2));  // "202"
  platform::DrainPostedMessages();
  EXPECT_EQ(tree->held.key, 0x8002);

  // The first extension goes while the prompt is open: "202" moves up.
  ASSERT_TRUE(TheConfigImage().extensions.Remove(0x8000));
  tree->SetModuleOverride(TK_EXTENSIONS, nullptr);  // the real table refills its leaves
  tree->RefreshTable(TK_EXTENSIONS, false);
  tree->SetModuleOverride(TK_EXTENSIONS, &module);
  ASSERT_EQ(LeafOfKey(TK_EXTENSIONS, 0x8002), 1);
  requests.received.clear();
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_EXTENSIONS, 1);
  platform::DrainPostedMessages();
  EXPECT_EQ(requests.received, std::vector<Request>{Request(TK_EXTENSIONS, 1)});
  EXPECT_EQ(tree->held.index, 1);
  EXPECT_EQ(tree->Root(TK_EXTENSIONS).leaves[1]->selected, 1);
  EXPECT_TRUE(module.opened.empty());
}

TEST_F(TreeActionsTest, GrantedMenuOrMissingLeafAfterThePrompt) {
  CRecordingModule& lines = UseModule(TK_TRUNK_LINES, MakeRows("line", 3, 0x4000));
  theApp().ProfileLevel = 1;
  tree->held = {0, 1, 50, 60};
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_TRUNK_LINES, 0);
  ASSERT_EQ(lines.menus.size(), 1u);
  EXPECT_TRUE(lines.menus[0].isLeaf);
  EXPECT_EQ(QPoint(lines.menus[0].x, lines.menus[0].y), QPoint(50, 60));

  // The records changed meanwhile: no leaf at the held index, nothing opens.
  tree->held = {0, 3, 0, 0};
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_TRUNK_LINES, 1);
  EXPECT_TRUE(lines.opened.empty());
  tree->held.index = 2;
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_TRUNK_LINES, 1);
  EXPECT_EQ(lines.opened, Indices{2});
}

TEST_F(TreeActionsTest, RightClickOnASelectedLeafKeepsTheMultiSelection) {
  CRecordingModule& lines = UseModule(TK_TRUNK_LINES, MakeRows("line", 4, 0x4000));
  SelectLeaves(TK_TRUNK_LINES, {1, 2});

  RightClick(Leaf(TK_TRUNK_LINES, 2));
  EXPECT_EQ(Selected(TK_TRUNK_LINES), (Indices{1, 2}));
  ASSERT_EQ(lines.menus.size(), 1u);
  EXPECT_TRUE(lines.menus[0].isLeaf);
  EXPECT_EQ(QPoint(lines.menus[0].x, lines.menus[0].y),
            tree->viewport()->mapToGlobal(LabelPoint(Leaf(TK_TRUNK_LINES, 2))));

  RightClick(Leaf(TK_TRUNK_LINES, 3));
  EXPECT_EQ(Selected(TK_TRUNK_LINES), Indices{3});
  EXPECT_EQ(tree->Root(TK_TRUNK_LINES).anchorItem, Leaf(TK_TRUNK_LINES, 3));

  RightClick(RootItem(TK_TRUNK_LINES));
  EXPECT_TRUE(Selected(TK_TRUNK_LINES).empty());
  EXPECT_EQ(HighlightedRoots(), Indices{TK_TRUNK_LINES});
  ASSERT_EQ(lines.menus.size(), 3u);
  EXPECT_FALSE(lines.menus[2].isLeaf);
  EXPECT_EQ(theApp().SelectedTableKind, TK_TRUNK_LINES);
}

TEST_F(TreeActionsTest, DoubleClickOpensExceptExpansionsAndIntercall) {
  theApp().IntercallEnabled = 1;
  MakeTree();
  struct Case {
    int kind;
    bool opens;
  };
  const Case cases[] = {{TK_TRUNK_LINES, true}, {TK_SYSTEM, true}, {TK_EXPANSIONS, false}, {TK_INTERCALL, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CRecordingModule& module = UseModule(c.kind, MakeRows("row", 3, 0x0100));
    DoubleClick(Leaf(c.kind, 1));
    EXPECT_EQ(Selected(c.kind), Indices{1});
    EXPECT_EQ(theApp().SelectedTableKind, c.kind);
    EXPECT_EQ(module.opened, c.opens ? Indices{1} : Indices{});
  }
  // A root only expands or collapses.
  CRecordingModule& lines = UseModule(TK_TRUNK_LINES, MakeRows("line", 2, 0x4000));
  ASSERT_TRUE(RootItem(TK_TRUNK_LINES)->isExpanded());
  DoubleClick(RootItem(TK_TRUNK_LINES));
  EXPECT_FALSE(RootItem(TK_TRUNK_LINES)->isExpanded());
  EXPECT_TRUE(lines.opened.empty());
}

TEST_F(TreeActionsTest, CommandsGoToTheCurrentKindThenToTheApplication) {
  CRecordingModule& lines = UseModule(TK_TRUNK_LINES, MakeRows("line", 2, 0x4000));
  CRecordingModule& system = UseModule(TK_SYSTEM, MakeRows("part", 2, 0x0500));
  int applicationRuns = 0;
  RegisterCommandHandler(40001, [&applicationRuns] { ++applicationRuns; });

  Click(Leaf(TK_TRUNK_LINES, 0));
  tree->OnCommand(40001, 0);
  EXPECT_EQ(lines.commands, std::vector<unsigned>{40001});
  EXPECT_EQ(applicationRuns, 1);

  Click(RootItem(TK_SYSTEM));  // a kind without menus
  tree->OnCommand(40001, 0);
  EXPECT_TRUE(system.commands.empty());
  EXPECT_EQ(applicationRuns, 2);
}

TEST_F(TreeActionsTest, RepeatedHeadingClicksAlternateTheSortDirection) {
  CTab tab;
  tab.resize(300, 300);
  tab.show();
  CRecordingModule& lines = UseModule(TK_TRUNK_LINES, {{0x4001, "b"}, {0x4002, "c"}, {0x4003, "a"}});
  theApp().TableFamily = TK_TRUNK_LINES;
  struct Step {
    int column;
    bool ascending;
  };
  // The list starts sorted by column 1 ascending.
  const Step steps[] = {{2, true}, {2, false}, {2, true}, {1, true}, {1, false}, {2, true}};
  int scroll = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "column " << s.column << (s.ascending ? " ascending" : " descending"));
    Post(platform::WM_SORT_TABLE, static_cast<platform::WPARAM>(s.column), 0);
    const TableSortState& state = tab.SortState(TK_TRUNK_LINES, 0);
    EXPECT_EQ(state.sortColumn, s.column);
    EXPECT_EQ(state.direction, s.ascending ? platform::kSortAscending : platform::kSortDescending);
    ASSERT_FALSE(lines.sorts.empty());
    EXPECT_EQ(lines.sorts.back().column, s.column);
    EXPECT_EQ(lines.sorts.back().ascending, s.ascending);
    EXPECT_TRUE(lines.sorts.back().withLeaves);
    EXPECT_EQ(LeafTexts(TK_TRUNK_LINES),
              s.ascending ? (std::vector<std::string>{"a", "b", "c"}) : (std::vector<std::string>{"c", "b", "a"}));
    // The list keeps its horizontal position though its columns were rebuilt.
    EXPECT_EQ(tab.horizontalScrollBar()->value(), scroll);
    scroll = 250;
    QCoreApplication::processEvents();
    tab.horizontalScrollBar()->setValue(scroll);
    ASSERT_EQ(tab.horizontalScrollBar()->value(), scroll);
  }
}

TEST_F(TreeActionsTest, LanguageChangeRebuildsTheSameRecordsInTheNewLanguage) {
  CSplitterFrame frame;
  frame.LoadLangMenu(true);
  RecordingTarget equipmentView;
  tree->SetEquipmentViewTarget(&equipmentView);
  UseModule(TK_TRUNK_LINES, MakeRows("line", 3, 0x4000));
  SelectLeaves(TK_TRUNK_LINES, {0, 2});
  theApp().TableFamily = TK_TRUNK_LINES;
  theApp().EquipmentShown = 0;
  const auto extensions = LeafTexts(TK_EXTENSIONS);
  const auto lines = LeafTexts(TK_TRUNK_LINES);

  platform::SetUiLanguage(platform::kLangItalian);
  Post(platform::WM_LANGUAGE_CHANGED, 0, 0);
  platform::DrainPostedMessages();  // what the change posted in turn

  EXPECT_EQ(RootItem(TK_EXTENSIONS)->text(0).toStdString(), platform::LoadTextIn(117, platform::kLangItalian));
  EXPECT_EQ(RootItem(TK_TRUNK_LINES)->text(0).toStdString(), platform::LoadTextIn(480, platform::kLangItalian));
  EXPECT_EQ(LeafTexts(TK_EXTENSIONS), extensions);
  EXPECT_EQ(LeafTexts(TK_TRUNK_LINES), lines);
  EXPECT_EQ(tree->Root(TK_TRUNK_LINES).leaves.size(), 3u);
  EXPECT_TRUE(Selected(TK_TRUNK_LINES).empty());
  EXPECT_EQ(HighlightedRoots(), Indices{TK_EXTENSIONS});
  EXPECT_EQ(theApp().SelectedTableKind, TK_EXTENSIONS);
  EXPECT_EQ(theApp().TableFamily, TK_EXTENSIONS);
  EXPECT_EQ(frame.MenuId(), 315u);
  EXPECT_EQ(theApp().EquipmentShown, 1);
  EXPECT_FALSE(equipmentView.received.empty());
  for (unsigned m : equipmentView.received) EXPECT_EQ(m, platform::WM_REDRAW_EQUIPMENT);
}

}  // namespace
