// The navigation tree's actions: Delete, the profile rule with its held
// operation, open and context menus, commands, the list's column sort and
// the change of language, through the program's own table modules.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <QMenu>
#include <QScrollBar>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TreeSelectionFixture.h"
#include "connection/LinkState.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "kit/ViewHooks.h"
#include "platform/Texts.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/SplitterFrame.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"

namespace {

using testsupport::ConfigBuilder;
using testsupport::ShownMenu;
using treetest::ProfileRequests;
using treetest::TreeFixture;
using Indices = std::vector<int>;
using Texts = std::vector<std::string>;
using Request = std::pair<platform::WPARAM, platform::LPARAM>;

// Keeps the ids of the messages it receives in order of arrival and drops both parameters, so a
// test can tell which messages came but not what they carried.
struct IdRecordingTarget : platform::MessageTarget {
  std::vector<unsigned> received;
  void OnMessage(unsigned m, platform::WPARAM, platform::LPARAM) override { received.push_back(m); }
};

// What the extensions, the public directory, the system timeouts and the
// System node's Options open on a leaf: the extension sheet, the entry's
// dialog, the timer's dialog, the options sheet.
constexpr const char* kExtensionSheet = "CRecordSheet";
constexpr const char* kSystemOptionsSheet = "CRecordSheet";
constexpr const char* kPublicDirDialog = "CModDir";
constexpr const char* kTimeoutDialog = "CModTim";


// Shares two helpers among the tests. Input goes in as keys, clicks or posted messages, and the
// outcome is read from the dialogs opened, the menu shown, the profile requests received and the
// state of the tree and of theApp().
class TreeActionsTest : public TreeFixture {
 protected:
  // Sets the link state and the profile together because the rules under test depend on the pair.
  // Passing both in each case also keeps a loop from inheriting a value from the case before.
  void SetOnline(bool online, int profile) {
    connection::SetLinkState(online ? connection::LINK_ETHERNET_LAN : connection::LINK_NONE);
    theApp().ProfileLevel = profile;
  }
  // The erase dialog answers No; the rows it listed are kept, one list per
  // dialog.
  void RecordEraseDialogs() {
    // Answering IDCANCEL leaves the records in place, so a loop of cases can select the same
    // leaves again. The rows are read inside the hook, while the dialog still exists.
    platform::Dialog::SetModalHook<CDelete>([this](CDelete& d) {
      eraseDialogs.push_back(d.ListedRows());
      return platform::IDCANCEL;
    });
  }
  // The outer size is the number of dialogs that came up. An empty outer vector therefore means no
  // dialog at all, which differs from one dialog with an empty list.
  std::vector<Texts> eraseDialogs;
};

// The cases pin down when Delete reaches the erase dialog. Trunk lines are refused online at
// profile 0, yet allowed offline at 0 or online at 1, while the public directory is allowed even
// online at 0. Kinds that cannot be erased stay silent even offline at profile 3.
TEST_F(TreeActionsTest, DeleteErasesOnlyWhereKindAndProfileAllow) {
  struct Case {
    const char* what;
    int kind;
    bool online;
    int profile;
    bool select;
    Texts erased;  // the rows the erase dialog lists; none: no dialog
  };
  // The rows expected for leaves 1 and 3 of each kind. Leaf indices count from 0, so these are the
  // second and fourth leaves.
  const Texts lines = {"0-2 (2/01)", "0-5 (2/02)"};
  const Texts entries = {"5001-Hotel Roma", "5003-Firenze office"};
  const Case cases[] = {
      {"trunk lines offline", TK_TRUNK_LINES, false, 0, true, lines},
      {"trunk lines online as User", TK_TRUNK_LINES, true, 0, true, {}},
      {"trunk lines online as Installer", TK_TRUNK_LINES, true, 1, true, lines},
      {"public directory online as User", TK_PUBLIC_DIRECTORY, true, 0, true, entries},
      {"web relays without a selected leaf", TK_WEB_RELAY, false, 3, false, {}},
      {"system timeouts", TK_SYSTEM_TIMEOUTS, false, 3, true, {}},
      {"numbering plan", TK_NUMBERING_PLAN, false, 3, true, {}},
      {"system", TK_SYSTEM, false, 3, false, {}},
      {"IP client services", TK_IP_CLIENT_SERVICES, false, 3, false, {}},
  };
  RecordEraseDialogs();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eraseDialogs.clear();
    SetOnline(c.online, c.profile);
    // Clicking the root makes the kind current without selecting a leaf, so Delete arrives with
    // nothing to erase.
    if (c.select)
      SelectLeaves(c.kind, {1, 3});
    else
      Click(RootItem(c.kind));
    Key(Qt::Key_Delete);
    if (c.erased.empty()) {
      EXPECT_TRUE(eraseDialogs.empty());
    } else {
      // Comparing with a one-element vector checks two things at once: exactly one dialog came up,
      // and it listed exactly these rows.
      EXPECT_EQ(eraseDialogs, std::vector<Texts>{c.erased});
    }
    // Holds for the erasing cases too: the hooked erase dialog is seen through eraseDialogs, so an
    // entry here would mean that Delete opened something else.
    EXPECT_TRUE(OpenedDialogs().empty());
  }
}

TEST_F(TreeActionsTest, DeleteOfExtensionsPassesRecordIndicesOnlineAsUser) {
  RecordEraseDialogs();
  SetOnline(true, 0);
  SelectLeaves(TK_EXTENSIONS, {1, 3});
  // The tree passes the Delete of extensions on even online as User; the
  // table finds the records of the leaves (the hidden service extensions are
  // records too) and refuses the read-only user.
  Key(Qt::Key_Delete);
  EXPECT_TRUE(eraseDialogs.empty());
  std::vector<std::uint16_t> keys;
  // Reads the selection back as records instead of leaf positions. A leaf index used directly as a
  // record index would give wrong keys here, because the hidden service extensions take up places
  // among the records.
  for (const CExtension* ext : tree->extensions.SelectedRecords()) keys.push_back(ext->key);
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{testsupport::sample::kSales, testsupport::sample::kWarehouse}));
  // With the Installer's profile the same Delete lists them for erasing.
  theApp().ProfileLevel = 1;
  Key(Qt::Key_Delete);
  EXPECT_EQ(eraseDialogs, (std::vector<Texts>{Texts{"201-Caff\xC3\xA8 bar", "203"}}));
}

TEST_F(TreeActionsTest, ServiceExtensionInTheSelectionBlocksTheWholeErase) {
  // The added record's key, 0x8005, lies in the same run as the plain extensions' keys. Its cases
  // therefore show that the rule looks at the port and not just at the key.
  LoadItems(ConfigBuilder().Extension(0x8005, 0xFEFE, "205", "on the HDLC port").Items());
  RecordEraseDialogs();
  // One rule for the Delete key and the Erase menu: what is on a service port
  // is erased only with the maker's profile.
  struct Case {
    const char* what;
    int profile;
    // Cases name keys, not leaf indices, because the leaves shown depend on the profile and an
    // index could mean another extension after the rebuild.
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
    // Must come after the profile is set and before LeafOfKey: the rebuild decides which service
    // extensions have leaves, and the indices are looked up in the rebuilt tree.
    tree->RebuildAll(true);
    eraseDialogs.clear();
    Indices leaves;
    for (std::uint32_t key : c.keys) leaves.push_back(LeafOfKey(TK_EXTENSIONS, key));
    SelectLeaves(TK_EXTENSIONS, leaves);
    Key(Qt::Key_Delete);
    // The tree hands the selection to the table's Erase, which applies the rule.
    EXPECT_EQ(tree->extensions.CanEraseSelection(), c.erases);
    // One blocked record stops the whole erase: {0x8001, 0xFFFF} at profile 2 must give 0 dialogs,
    // not one dialog listing 0x8001 alone. The check is an ASSERT because eraseDialogs[0] is read
    // next.
    ASSERT_EQ(eraseDialogs.size(), c.erases ? 1u : 0u);
    if (c.erases) {
      EXPECT_EQ(eraseDialogs[0].size(), c.keys.size());
    }
  }
}

// Each case makes one gesture and checks one of two outcomes. Either the action goes through and
// its dialog or menu appears, or nothing appears, a profile request is received and tree->held
// keeps what is needed to resume.
TEST_F(TreeActionsTest, ProfileRuleHoldsOpenAndMenusOnlineAsUser) {
  enum Action { Open, RootMenu, LeafMenu };
  struct Case {
    const char* what;
    int kind;
    Action action;
    bool online;
    int profile;
    // A null pointer marks a held case, and the loop chooses its branch by testing the pointer,
    // not the text.
    const char* opened;  // not held: the dialog the open shows (a menu shows its menu)
  };
  const char* held = nullptr;
  const Case cases[] = {
      {"open of trunk lines", TK_TRUNK_LINES, Open, true, 0, held},
      {"leaf menu of trunk lines", TK_TRUNK_LINES, LeafMenu, true, 0, held},
      {"root menu of trunk lines", TK_TRUNK_LINES, RootMenu, true, 0, held},
      {"open of an extension", TK_EXTENSIONS, Open, true, 0, held},
      {"root menu of the extensions", TK_EXTENSIONS, RootMenu, true, 0, held},
      {"leaf menu of the extensions", TK_EXTENSIONS, LeafMenu, true, 0, ""},
      {"open in the public directory", TK_PUBLIC_DIRECTORY, Open, true, 0, kPublicDirDialog},
      {"root menu of the public directory", TK_PUBLIC_DIRECTORY, RootMenu, true, 0, ""},
      {"open of system timeouts offline", TK_SYSTEM_TIMEOUTS, Open, false, 0, kTimeoutDialog},
      {"leaf menu of trunk lines as Installer", TK_TRUNK_LINES, LeafMenu, true, 1, ""},
  };
  ProfileRequests requests;
  requests.Install();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    requests.received.clear();
    // Cleared so that an index or a point left by the previous case cannot satisfy the checks on
    // the held operation.
    tree->held = {};
    SetOnline(c.online, c.profile);
    QTreeWidgetItem* item = c.action == RootMenu ? RootItem(c.kind) : Leaf(c.kind, 1);
    // The held point is compared in screen coordinates, so the label's viewport position is
    // converted before the click.
    const QPoint screen = tree->viewport()->mapToGlobal(LabelPoint(item));
    const std::optional<ShownMenu> menu = MenuShownBy([&] {
      if (c.action == Open)
        DoubleClick(item);
      else
        RightClick(item);
      // The profile request travels as a posted message, so it has to be delivered before the
      // checks. Draining inside the callback also lets MenuShownBy see a menu that comes up during
      // delivery.
      platform::DrainPostedMessages();
    });
    const std::vector<std::string> dialogs = OpenedDialogs();

    if (c.opened) {
      EXPECT_TRUE(requests.received.empty());
      if (c.action == Open) {
        EXPECT_EQ(dialogs, std::vector<std::string>{c.opened});
        EXPECT_FALSE(menu);
      } else {
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->menu, c.action == LeafMenu ? tree->LeafMenu(c.kind) : tree->RootMenu(c.kind));
        EXPECT_TRUE(dialogs.empty());
      }
      continue;
    }
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(menu);
    // The request carries the kind in the first parameter and the action in the second, 1 for an
    // open and 0 for a menu: a held open of a trunk line gives (TK_TRUNK_LINES, 1).
    // WM_CONTINUE_AFTER_PROFILE takes the same pair when the operation resumes.
    ASSERT_EQ(requests.received,
              std::vector<Request>{Request(static_cast<platform::WPARAM>(c.kind), c.action == Open ? 1 : 0)});
    if (c.action == Open) {
      EXPECT_EQ(tree->held.index, 1);
      if (c.kind == TK_EXTENSIONS) {
        EXPECT_EQ(tree->held.key, 0x8001);
      }
    } else {
      // For these menus the held index is 1 for the leaf's menu and 0 for the root's. The click
      // point is held too, so that the resumed menu can appear where the user clicked.
      EXPECT_EQ(tree->held.index, c.action == LeafMenu ? 1 : 0);
      EXPECT_EQ(QPoint(tree->held.x, tree->held.y), screen);
    }
  }
}

// The held operation carries both key and index. After a sort the index is stale, so the resumed
// open must find its leaf by the key.
TEST_F(TreeActionsTest, GrantedOpenFindsTheHeldRecordAfterAResort) {
  ProfileRequests requests;
  requests.Install();
  SetOnline(true, 0);
  const std::uint32_t key = tree->Root(TK_SYSTEM_TIMEOUTS).leaves[2]->key;
  DoubleClick(Leaf(TK_SYSTEM_TIMEOUTS, 2));
  platform::DrainPostedMessages();
  ASSERT_EQ(requests.received, std::vector<Request>{Request(TK_SYSTEM_TIMEOUTS, 1)});
  EXPECT_EQ(tree->held.key, key);
  EXPECT_EQ(tree->held.index, 2);
  EXPECT_TRUE(OpenedDialogs().empty());

  // While the prompt is open the table is sorted the other way round.
  tree->Module(TK_SYSTEM_TIMEOUTS)->FillRows(0, false, true);
  const int moved = LeafOfKey(TK_SYSTEM_TIMEOUTS, key);
  // Proves that the sort really moved the leaf. If it were still at 2, opening by the stale index
  // would pass as well and the test would show nothing.
  ASSERT_NE(moved, 2);
  ASSERT_GE(moved, 0);
  // The profile has to rise before the continuation is posted; still at 0 online, the open would
  // be held again, as the next test shows.
  theApp().ProfileLevel = 1;
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_SYSTEM_TIMEOUTS, 1);
  EXPECT_EQ(OpenedDialogs(), std::vector<std::string>{kTimeoutDialog});
  EXPECT_EQ(tree->Module(TK_SYSTEM_TIMEOUTS)->SelectedKeys(), std::vector<std::uint16_t>{static_cast<std::uint16_t>(key)});
  EXPECT_EQ(tree->Root(TK_SYSTEM_TIMEOUTS).anchorItem, Leaf(TK_SYSTEM_TIMEOUTS, moved));
  EXPECT_EQ(Selected(TK_SYSTEM_TIMEOUTS).front(), moved);
}

// Resuming does not skip the profile rule. With the profile still at 0, the continuation sends a
// new request and refreshes the held index, here from 2 to 1 because the extension before it was
// removed.
TEST_F(TreeActionsTest, GrantedOpenStillAtUserAsksAgainForTheMovedExtension) {
  ProfileRequests requests;
  requests.Install();
  SetOnline(true, 0);
  DoubleClick(Leaf(TK_EXTENSIONS, 2));  // "202"
  platform::DrainPostedMessages();
  EXPECT_EQ(tree->held.key, 0x8002);

  // The first extension goes while the prompt is open: "202" moves up. Its
  // items go, then its record, as an erase ends.
  for (sConfigKey key : DataMem().KeysOfId(0x8000)) {
    ASSERT_TRUE(DataMem().Remove(key));
    TheConfigImage().ForgetItem(TokenOfKey(key), IdOfKey(key));
  }
  ASSERT_TRUE(TheConfigImage().extensions.RemoveRecord(0x8000));
  tree->RefreshTable(TK_EXTENSIONS, false);
  ASSERT_EQ(LeafOfKey(TK_EXTENSIONS, 0x8002), 1);
  // Drops the request made by the double click, so the comparison below sees just the one sent by
  // the continuation.
  requests.received.clear();
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_EXTENSIONS, 1);
  platform::DrainPostedMessages();
  EXPECT_EQ(requests.received, std::vector<Request>{Request(TK_EXTENSIONS, 1)});
  EXPECT_EQ(tree->held.index, 1);
  EXPECT_EQ(tree->Root(TK_EXTENSIONS).leaves[1]->selected, 1);
  EXPECT_TRUE(OpenedDialogs().empty());
}

TEST_F(TreeActionsTest, GrantedMenuOrMissingLeafAfterThePrompt) {
  theApp().ProfileLevel = 1;
  // The second value is the held index, and the last two are the screen point where the menu must
  // come up.
  tree->held = {0, 1, 50, 60};
  const std::optional<ShownMenu> menu =
      MenuShownBy([&] { Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_TRUNK_LINES, 0); });
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->menu, tree->LeafMenu(TK_TRUNK_LINES));
  EXPECT_EQ(menu->position, QPoint(50, 60));

  // The records changed meanwhile: no leaf at the held index, nothing opens.
  const int extensions = static_cast<int>(tree->Root(TK_EXTENSIONS).leaves.size());
  // The leaf count is the first index past the last leaf, the smallest one that names none.
  tree->held = {0, extensions, 0, 0};
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_EXTENSIONS, 1);
  EXPECT_TRUE(OpenedDialogs().empty());
  EXPECT_TRUE(Selected(TK_EXTENSIONS).empty());
  // Only the index changes before the same message is posted again, so it was the missing leaf
  // that stopped the first attempt.
  tree->held.index = 2;
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_EXTENSIONS, 1);
  EXPECT_EQ(OpenedDialogs(), std::vector<std::string>{kExtensionSheet});
  EXPECT_EQ(Selected(TK_EXTENSIONS), Indices{2});
}

// Covers three right clicks in turn. On a selected leaf the selection {1, 2} stays, on the
// unselected leaf 3 it becomes {3} with the anchor there, and on the root the leaves are
// deselected and the root is highlighted.
TEST_F(TreeActionsTest, RightClickOnASelectedLeafKeepsTheMultiSelection) {
  SelectLeaves(TK_TRUNK_LINES, {1, 2});

  std::optional<ShownMenu> menu = MenuShownBy([&] { RightClick(Leaf(TK_TRUNK_LINES, 2)); });
  EXPECT_EQ(Selected(TK_TRUNK_LINES), (Indices{1, 2}));
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->menu, tree->LeafMenu(TK_TRUNK_LINES));
  EXPECT_EQ(menu->position, tree->viewport()->mapToGlobal(LabelPoint(Leaf(TK_TRUNK_LINES, 2))));

  menu = MenuShownBy([&] { RightClick(Leaf(TK_TRUNK_LINES, 3)); });
  ASSERT_TRUE(menu);
  EXPECT_EQ(Selected(TK_TRUNK_LINES), Indices{3});
  EXPECT_EQ(tree->Root(TK_TRUNK_LINES).anchorItem, Leaf(TK_TRUNK_LINES, 3));

  menu = MenuShownBy([&] { RightClick(RootItem(TK_TRUNK_LINES)); });
  EXPECT_TRUE(Selected(TK_TRUNK_LINES).empty());
  EXPECT_EQ(HighlightedRoots(), Indices{TK_TRUNK_LINES});
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->menu, tree->RootMenu(TK_TRUNK_LINES));
  EXPECT_EQ(theApp().SelectedTableKind, TK_TRUNK_LINES);
}

TEST_F(TreeActionsTest, DoubleClickOpensExceptExpansionsAndIntercall) {
  theApp().IntercallEnabled = 1;
  // The tree is made again after the flag is set, so that it is built with Intercall enabled; the
  // checks on that root below depend on it.
  MakeTree();
  struct Case {
    int kind;
    std::vector<std::string> dialogs;
  };
  const Case cases[] = {{TK_PUBLIC_DIRECTORY, {kPublicDirDialog}},
                        {TK_EXTENSIONS, {kExtensionSheet}},
                        {TK_SYSTEM, {kSystemOptionsSheet}},
                        {TK_EXPANSIONS, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    DoubleClick(Leaf(c.kind, 1));
    // Also holds for the expansions: the double click selects the leaf and makes the kind current,
    // and only the opening is left out.
    EXPECT_EQ(Selected(c.kind), Indices{1});
    EXPECT_EQ(theApp().SelectedTableKind, c.kind);
    EXPECT_EQ(OpenedDialogs(), c.dialogs);
  }
  // Intercall shows its root and no leaf to open.
  ASSERT_NE(RootItem(TK_INTERCALL), nullptr);
  EXPECT_TRUE(tree->Root(TK_INTERCALL).leaves.empty());
  // A root only expands or collapses.
  ASSERT_TRUE(RootItem(TK_PUBLIC_DIRECTORY)->isExpanded());
  DoubleClick(RootItem(TK_PUBLIC_DIRECTORY));
  EXPECT_FALSE(RootItem(TK_PUBLIC_DIRECTORY)->isExpanded());
  EXPECT_TRUE(OpenedDialogs().empty());
}

TEST_F(TreeActionsTest, CommandsGoToTheCurrentKindThenToTheApplication) {
  int applicationRuns = 0;
  RegisterCommandHandler(ID_SHOW, [&applicationRuns] { ++applicationRuns; });
  // Starts from another family with the equipment shown, so that both changes made by Show are
  // visible.
  theApp().TableFamily = TK_EXTENSIONS;
  theApp().EquipmentShown = 1;

  // Show of the trunk lines' leaf menu: the table shows its list.
  Click(Leaf(TK_TRUNK_LINES, 0));
  tree->OnCommand(ID_SHOW, 0);
  EXPECT_EQ(theApp().TableFamily, TK_TRUNK_LINES);
  EXPECT_EQ(theApp().EquipmentShown, 0);
  // The application's handler runs even though the table has already acted on the command: the
  // current kind comes first but does not consume it.
  EXPECT_EQ(applicationRuns, 1);

  theApp().TableFamily = TK_EXTENSIONS;
  // The family stays as set while the application's count still rises to 2, so a kind without
  // menus does not block the command.
  Click(RootItem(TK_SYSTEM));  // a kind without menus
  tree->OnCommand(ID_SHOW, 0);
  EXPECT_EQ(theApp().TableFamily, TK_EXTENSIONS);
  EXPECT_EQ(applicationRuns, 2);
}

TEST_F(TreeActionsTest, RepeatedHeadingClicksAlternateTheSortDirection) {
  // Kept narrow so that the columns do not fit and the list has a horizontal range to scroll.
  tab->resize(200, 300);
  tab->show();
  theApp().TableFamily = TK_GROUPS;
  theApp().EquipmentShown = 0;
  tree->RefreshTable(TK_GROUPS, false);
  constexpr int kNumber = 3;
  constexpr int kName = 4;
  // The fixture's groups and the operator group of every configuration.
  const Texts byNumber = {"601", "602", "603", "604", "605", "606", "690"};
  const Texts byName = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "OPERATOR"};
  const Texts leavesByNumber = {"601-Delta", "602-Alpha",   "603-Foxtrot", "604-Bravo",
                                "605-Echo",  "606-Charlie", "690-OPERATOR"};
  const Texts leavesByName = {"602-Alpha", "604-Bravo", "606-Charlie", "601-Delta",
                              "605-Echo",  "603-Foxtrot", "690-OPERATOR"};
  const auto reversed = [](Texts texts) {
    std::reverse(texts.begin(), texts.end());
    return texts;
  };
  struct Step {
    int column;
    bool ascending;
  };
  // The list starts sorted by the number ascending.
  const Step steps[] = {{kName, true},    {kName, false},  {kName, true},
                        {kNumber, true}, {kNumber, false}, {kName, true}};
  int scroll = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "column " << s.column << (s.ascending ? " ascending" : " descending"));
    Post(platform::WM_SORT_TABLE, static_cast<platform::WPARAM>(s.column), 0);
    const TableSortState& state = tab->SortState(TK_GROUPS, tab->CurrentViewOf(TK_GROUPS));
    EXPECT_EQ(state.sort.column, s.column);
    EXPECT_EQ(state.sort.direction, s.ascending ? platform::kSortAscending : platform::kSortDescending);
    const Texts& rows = s.column == kName ? byName : byNumber;
    const Texts& leaves = s.column == kName ? leavesByName : leavesByNumber;
    EXPECT_EQ(Column(s.column), s.ascending ? rows : reversed(rows));
    // The leaves follow the list's order.
    EXPECT_EQ(LeafTexts(TK_GROUPS), s.ascending ? leaves : reversed(leaves));
    // The list keeps its horizontal position though it was filled anew.
    EXPECT_EQ(tab->horizontalScrollBar()->value(), scroll);
    // Lets pending layout work finish, so that the scroll bar's range belongs to the newly filled
    // list before its maximum is read.
    QCoreApplication::processEvents();
    // Half the range is a position that neither a reset to 0 nor a jump to the end would
    // reproduce. The next step checks that it survived the refill.
    scroll = tab->horizontalScrollBar()->maximum() / 2;
    ASSERT_GT(scroll, 0);
    tab->horizontalScrollBar()->setValue(scroll);
    ASSERT_EQ(tab->horizontalScrollBar()->value(), scroll);
  }
}

TEST_F(TreeActionsTest, LanguageChangeRebuildsTheSameRecordsInTheNewLanguage) {
  frame->LoadLangMenu(true);  // the main window's menu
  // The equipment view's receiver of posted messages is watched for this test.
  IdRecordingTarget equipmentView;
  // Swaps the recorder in for the current receiver and puts that one back on destruction. The
  // destructor also runs when a failed ASSERT returns early, so the hook does not keep pointing at
  // the local recorder.
  struct Watch {
    platform::MessageTarget* viewTarget;
    explicit Watch(platform::MessageTarget* recorder) : viewTarget(std::exchange(ViewHooks().equipmentView, recorder)) {}
    ~Watch() { ViewHooks().equipmentView = viewTarget; }
  } watch(&equipmentView);
  ASSERT_NE(watch.viewTarget, nullptr);  // the main window's equipment view receives them
  // The selection, the family and the hidden equipment view are all set away from what the
  // language change should leave, so each of the later checks sees a real change.
  SelectLeaves(TK_TRUNK_LINES, {0, 2});
  theApp().TableFamily = TK_TRUNK_LINES;
  theApp().EquipmentShown = 0;
  const auto extensions = LeafTexts(TK_EXTENSIONS);
  const auto lines = LeafTexts(TK_TRUNK_LINES);

  platform::SetUiLanguage(platform::kLangItalian);
  Post(platform::WM_LANGUAGE_CHANGED, 0, 0);
  // The post above delivers the language change itself; this delivers the messages queued while it
  // was handled, among them the redraws for the equipment view.
  platform::DrainPostedMessages();  // what the change posted in turn

  EXPECT_EQ(RootItem(TK_EXTENSIONS)->text(0).toStdString(), platform::LoadTextIn(117, platform::kLangItalian));
  EXPECT_EQ(RootItem(TK_TRUNK_LINES)->text(0).toStdString(), platform::LoadTextIn(480, platform::kLangItalian));
  EXPECT_EQ(LeafTexts(TK_EXTENSIONS), extensions);
  EXPECT_EQ(LeafTexts(TK_TRUNK_LINES), lines);
  EXPECT_EQ(tree->Root(TK_TRUNK_LINES).leaves.size(), static_cast<std::size_t>(treetest::kTrunkLineCount));
  EXPECT_TRUE(Selected(TK_TRUNK_LINES).empty());
  EXPECT_EQ(HighlightedRoots(), Indices{TK_EXTENSIONS});
  EXPECT_EQ(theApp().SelectedTableKind, TK_EXTENSIONS);
  EXPECT_EQ(theApp().TableFamily, TK_EXTENSIONS);
  EXPECT_EQ(frame->MenuId(), 315u);
  EXPECT_EQ(theApp().EquipmentShown, 1);
  // Needed beside the loop below, which would pass without checking anything if no message had
  // come.
  EXPECT_FALSE(equipmentView.received.empty());
  for (unsigned m : equipmentView.received) EXPECT_EQ(m, platform::WM_REDRAW_EQUIPMENT);
}

}  // namespace
