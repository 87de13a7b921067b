// The main frame: menus in both languages, toolbars, status panes, the
// right-hand column, prompts, timers and the close guard.
#include <gtest/gtest.h>

#include <QApplication>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "connection/LinkState.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "shell/AppCommands.h"
#include "kit/AppMessages.h"
#include "shell/AppStartup.h"
#include "shell/AppViews.h"
#include "shell/CommandHandlers.h"
#include "kit/NexaloApp.h"
#include "shell/NexaloView.h"
#include "shell/SplitterFrame.h"
#include "shell/StatusPanes.h"
#include "kit/ViewModeMenus.h"
#include "image/ConfigImage.h"
#include "store/PbxStatus.h"
#include "store/ui/DateTimeDlg.h"
#include "platform/ui/Dialog.h"
#include "support/AppFixture.h"
#include "support/ItemFeed.h"
#include "support/TreeDriving.h"
#include "support/FakePbx.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "equipment/ui/PopupS0.h"
#include "equipment/ui/PopupT0.h"

namespace {

using platform::IDNO;
using platform::IDYES;

// Drives a real CSplitterFrame through the shell's own entry points and checks what shows in its
// menus, toolbars, splitter, status panes and title. The fixture builds and shows the frame for a
// test and takes it down afterwards; the tests trigger actions, call timer ticks or close the
// window, then read the result from the widgets or from theApp(). The application object, the
// hooks, the link state and the UI language are shared by the whole process, so the order in which
// a test sets them matters. Work that travels as posted messages arrives only after the queue is
// drained or events are processed.
struct IdParamRecordingTarget : platform::MessageTarget {
  std::vector<std::pair<unsigned, platform::WPARAM>> received;
  // The LPARAM is dropped, so comparisons against received cover just the message number and its
  // WPARAM, in order of arrival.
  void OnMessage(unsigned m, platform::WPARAM w, platform::LPARAM) override { received.emplace_back(m, w); }
};

// Keeps the event loop turning, at most 20 ms at a time, until done() holds or ms milliseconds
// have passed. done() is called repeatedly, so it should only look at state and not change it.
template <class F>
bool WaitFor(F done, int ms = 2000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Asked once more after the loop, so a condition that came true during the last round of events
  // still counts as success even if the time is up.
  return done();
}

class SplitterFrameTest : public testsupport::AppFixture {
 protected:
  // The base fixture comes first, so the frame is built on the state it prepares. The frame is
  // then shown and events are processed because splitter sizes mean something only once the window
  // has been laid out.
  void SetUp() override {
    AppFixture::SetUp();
    frame_ = std::make_unique<CSplitterFrame>(InstallCommandHandlers);
    frame_->resize(1000, 700);
    frame_->show();
    QCoreApplication::processEvents();
  }
  // The record check runs while the frame still exists. The frame is then destroyed before the
  // base fixture is torn down, the reverse of the order in SetUp.
  void TearDown() override {
    ExpectRecordsFollowStoredItems();
    frame_.reset();
    AppFixture::TearDown();
  }

  // Finds commands that are in no menu as well, such as kCmdResetPending. The tests use the
  // pointer unchecked, so the id must be one the frame has an action for.
  QAction* Action(unsigned id) { return frame_->CommandAction(id); }
  // The command ids of the menu bar's popups as built, 0 for separators.
  std::vector<std::vector<unsigned>> MenuIds() {
    std::vector<std::vector<unsigned>> ids;
    for (QAction* popup : frame_->menuBar()->actions()) {
      ids.emplace_back();
      // An action without an id in its data would also read as 0 and look like a separator. Each
      // entry of the menu bar must have a popup, since menu() is used unchecked.
      for (QAction* a : popup->menu()->actions()) ids.back().push_back(a->isSeparator() ? 0 : a->data().toUInt());
    }
    return ids;
  }
  std::vector<QString> MenuTitles() {
    std::vector<QString> titles;
    for (QAction* popup : frame_->menuBar()->actions()) titles.push_back(popup->text());
    return titles;
  }
  QString Pane(int index) { return frame_->PaneLabel(index)->text(); }

  std::unique_ptr<CSplitterFrame> frame_;
};

TEST_F(SplitterFrameTest, BuildsWithTheMenuOfEitherLanguage) {
  EXPECT_EQ(CSplitterFrame::Instance(), frame_.get());
  EXPECT_EQ(theApp().Frame, &frame_->AppFrame());
  EXPECT_EQ(frame_->MenuId(), 128u);
  // One row per popup, in menu bar order, with 0 for a separator. The comparison is exact, so
  // adding, moving or dropping an item in either language's menu means changing this table.
  const std::vector<std::vector<unsigned>> expected{
      {32866, 0, 57607, 57609, 57606, 0, 32776, 32777, 32778, 0, 57665},
      {32772, 32773, 32853, 32774, 32775, 0, 32779, 32780, 0, 32781, 32782},
      {59392, 59393, 32868, 32829, 32831, 32838, 32861},
      {57664}};
  EXPECT_EQ(MenuIds(), expected);
  EXPECT_EQ(Action(32866)->text(), "&Language");
  EXPECT_EQ(Action(32775)->text(), "&Save on Pabx");
  EXPECT_EQ(Action(32772)->toolTip(), "Connect to Pabx");

  // The language is set before the menu is loaded, and the flag passed to LoadLangMenu agrees with
  // it: false for Italian, true for English. The frame then reports menu 315 instead of 128.
  platform::SetUiLanguage(platform::kLangItalian);
  frame_->LoadLangMenu(false);
  EXPECT_EQ(frame_->MenuId(), 315u);
  EXPECT_EQ(MenuIds(), expected);  // the same ids in the same places
  EXPECT_EQ(MenuTitles(), (std::vector<QString>{"&File", "&Pabx", "&Visualizza", "&?"}));
  EXPECT_EQ(Action(32866)->text(), "L&ingua");
  EXPECT_EQ(Action(32775)->text(), "&Salva su centralino");
  EXPECT_EQ(Action(32868)->text(), "Mantieni con&fig su discon.");
  EXPECT_EQ(Action(32853)->text(), "Rin&fresca\tF5");
  EXPECT_EQ(Action(32772)->toolTip(), "Connette al centralino");

  platform::SetUiLanguage(platform::kLangEnglish);
  frame_->LoadLangMenu(true);
  EXPECT_EQ(MenuTitles(), (std::vector<QString>{"&File", "&Pabx", "&View", "&?"}));
  EXPECT_EQ(Action(32866)->text(), "&Language");
  // The toolbar keeps working on the same commands after the menu changed.
  EXPECT_TRUE(frame_->MainToolBar()->actions().contains(Action(32772)));
}

TEST_F(SplitterFrameTest, MenuItemTextsInBothLanguages) {
  struct Case {
    unsigned id;
    const char* english;
    const char* italian;
  };
  // The texts are compared whole, including the & that marks the mnemonic and the tab that sets
  // off the shortcut shown at the right of the item. An empty text means that the command must be
  // in no popup.
  const Case cases[] = {
      {32866, "&Language", "L&ingua"},
      {57607, "&Print...\tCtrl+P", "&Stampa...\tCtrl+P"},
      {32778, "&New configuration", "&Nuova configurazione"},
      {32853, "Re&fresh\tF5", "Rin&fresca\tF5"},
      {32775, "&Save on Pabx", "&Salva su centralino"},
      {32868, "Con&fig on disconnect", "Mantieni con&fig su discon."},
      {57664, "&Information about software...", "&Informazioni sul software..."},
      {32864, "", ""},  // the reset button is on its toolbar only
  };
  for (bool english : {true, false}) {
    SCOPED_TRACE(english);
    platform::SetUiLanguage(english ? platform::kLangEnglish : platform::kLangItalian);
    frame_->LoadLangMenu(english);
    std::vector<unsigned> inMenu;
    // Joins the popups into one flat list. The zeros of the separators come along but do no harm,
    // because no case has the id 0.
    for (const std::vector<unsigned>& popup : MenuIds()) inMenu.insert(inMenu.end(), popup.begin(), popup.end());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      const std::string text = english ? c.english : c.italian;
      const bool listed = std::find(inMenu.begin(), inMenu.end(), c.id) != inMenu.end();
      // Checks presence and absence with one comparison: for 32864 the text is empty, so listed
      // has to be false, while each of the other cases has to be found.
      EXPECT_EQ(listed, !text.empty());
      if (listed) {
        EXPECT_EQ(Action(c.id)->text().toStdString(), text);
      }
    }
  }
  // Puts English back before TearDown, whose record check would otherwise run in the language of
  // the last round, Italian.
  platform::SetUiLanguage(platform::kLangEnglish);
  frame_->LoadLangMenu(true);
}

TEST_F(SplitterFrameTest, ToolbarsAndAcceleratorsShareTheCommands) {
  std::vector<unsigned> buttons;
  for (QAction* a : frame_->MainToolBar()->actions()) buttons.push_back(a->isSeparator() ? 0 : a->data().toUInt());
  // The toolbar carries a selection of the menu's commands: 57607, 57609, 57606, 57665, 59392,
  // 59393 and 32868 are in the menus but have no button here.
  EXPECT_EQ(buttons, (std::vector<unsigned>{32866, 32776, 32777, 32778, 0, 32772, 32773, 32853, 32774, 32775, 32779,
                                            32780, 32781, 32782, 0, 32829, 32831, 32838, 32861, 0, 57664}));
  ASSERT_EQ(frame_->ResetToolBar()->actions().size(), 1);
  EXPECT_EQ(frame_->ResetToolBar()->actions()[0]->data().toUInt(), kCmdResetPending);
  // Both on the top row, the reset toolbar beside the main one.
  EXPECT_EQ(frame_->toolBarArea(frame_->MainToolBar()), Qt::TopToolBarArea);
  EXPECT_EQ(frame_->toolBarArea(frame_->ResetToolBar()), Qt::TopToolBarArea);
  // A break before the reset toolbar would push it onto a row of its own, although it would still
  // be in the top area.
  EXPECT_FALSE(frame_->toolBarBreak(frame_->ResetToolBar()));
  // The shortcuts are read from the shared actions themselves. The F5 and Ctrl+P in the menu texts
  // are only lettering and would not show that the keys work.
  EXPECT_EQ(Action(kCmdRefresh)->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(Action(kCmdPrint)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
}

TEST_F(SplitterFrameTest, ResetToolbarFollowsPendingResets) {
  EXPECT_TRUE(frame_->ResetToolBar()->isHidden());
  int noted = 0;
  // Noting a required reset must both set ResetPending and show the toolbar; no UpdateResetToolbar
  // call is made here to help it.
  NoteResetRequired(1201, noted);
  EXPECT_EQ(theApp().ResetPending, 1);
  EXPECT_FALSE(frame_->ResetToolBar()->isHidden());

  // The field is written directly this time, so the toolbar has to be brought up to date by an
  // explicit call.
  theApp().ResetPending = 0;
  UpdateResetToolbar();
  EXPECT_TRUE(frame_->ResetToolBar()->isHidden());
  // IP phones waiting for their reset keep it shown as well.
  theApp().PhoneResetList.push_back(0x8001);
  // ResetPending is still 0 at this point, so the phone in the list is the only reason left to
  // show the toolbar.
  UpdateResetToolbar();
  EXPECT_FALSE(frame_->ResetToolBar()->isHidden());

  // Its button runs the handler of its command (the reset questions).
  int asked = 0;
  RegisterCommandHandler(kCmdResetPending, [&] { ++asked; });
  // trigger() does nothing on a disabled action. The handler was registered after the frame was
  // built, so the enabled states are refreshed first.
  frame_->UpdateCommandUi();
  Action(kCmdResetPending)->trigger();
  EXPECT_EQ(asked, 1);
}

TEST_F(SplitterFrameTest, MenuItemsFollowTheEnableRules) {
  // Empty handlers let the enable rules be checked without running a real connection, reset or
  // diagnostic.
  for (unsigned id : {kCmdConnect, kCmdDisconnect, kCmdReset, kCmdDiagnostic}) {
    RegisterCommandHandler(id, [] {});
  }
  // Level 1 is the one the profile pane calls Installer. With no link yet, connecting is possible
  // while disconnecting and resetting are not.
  theApp().ProfileLevel = 1;
  frame_->UpdateCommandUi();
  EXPECT_TRUE(Action(kCmdConnect)->isEnabled());
  EXPECT_FALSE(Action(kCmdDisconnect)->isEnabled());
  EXPECT_FALSE(Action(kCmdReset)->isEnabled());
  EXPECT_TRUE(Action(kCmdDocumentConfiguration)->isEnabled());  // always, once built
  EXPECT_TRUE(Action(kCmdCheckConfiguration)->isEnabled());
  EXPECT_TRUE(Action(kCmdSaveFile)->isEnabled());               // the frame installs the file commands
  EXPECT_TRUE(Action(kCmdToolBar)->isEnabled());     // the frame's own switches
  EXPECT_FALSE(Action(kCmdEquipment)->isEnabled());  // already shown
  EXPECT_TRUE(Action(kCmdTables)->isEnabled());

  connection::SetLinkState(connection::LINK_ETHERNET_WAN);
  // Opening a menu brings it up to date.
  QMenu* pabx = frame_->menuBar()->actions()[1]->menu();
  // Emits the signal that Qt sends just before a menu opens, so the update runs without a popup
  // appearing on screen. UpdateCommandUi is not called, which leaves the signal as the trigger
  // under test.
  emit pabx->aboutToShow();
  EXPECT_FALSE(Action(kCmdConnect)->isEnabled());
  EXPECT_TRUE(Action(kCmdDisconnect)->isEnabled());
  EXPECT_TRUE(Action(kCmdReset)->isEnabled());
  EXPECT_TRUE(Action(kCmdDiagnostic)->isEnabled());

  // The idle update follows without any menu being opened.
  theApp().ProfileLevel = 0;
  // The link is still up and only the profile level has dropped to 0, so the reset command must go
  // grey for that reason. WaitFor merely processes events, giving the idle update up to two
  // seconds to run.
  EXPECT_TRUE(WaitFor([&] { return !Action(kCmdReset)->isEnabled(); }));
}

TEST_F(SplitterFrameTest, FrameSwitchesShowAndHideTheBars) {
  // Brings the check marks in line with the bars first. After each trigger below the mark is read
  // without another call, so triggering has to refresh it too.
  frame_->UpdateCommandUi();
  EXPECT_TRUE(Action(kCmdToolBar)->isChecked());
  EXPECT_TRUE(Action(kCmdStatusBar)->isChecked());
  Action(kCmdToolBar)->trigger();
  EXPECT_TRUE(frame_->MainToolBar()->isHidden());
  EXPECT_FALSE(Action(kCmdToolBar)->isChecked());
  Action(kCmdStatusBar)->trigger();
  EXPECT_TRUE(frame_->statusBar()->isHidden());
  EXPECT_FALSE(Action(kCmdStatusBar)->isChecked());
  Action(kCmdToolBar)->trigger();
  EXPECT_FALSE(frame_->MainToolBar()->isHidden());
  EXPECT_TRUE(Action(kCmdToolBar)->isChecked());

  // This switch changes a setting in theApp() instead of a bar, and its check mark must follow
  // that setting.
  Action(kCmdConfigOnDisconnect)->trigger();
  EXPECT_EQ(theApp().KeepConfigOnDisconnect, 1);
  EXPECT_TRUE(Action(kCmdConfigOnDisconnect)->isChecked());
}

TEST_F(SplitterFrameTest, EquipmentAndTablesSwitchTheRightHandColumn) {
  IdParamRecordingTarget tree, view;
  std::vector<int> cabinets, heights;
  // The hooks point at locals of this test, so they are good only while its body runs. The two
  // recorders receive messages, while the two functions are called directly and note their
  // arguments.
  ViewHooks().tree = &tree;
  ViewHooks().equipmentView = &view;
  ViewHooks().setEquipmentCabinet = [&](int c) { cabinets.push_back(c); };
  ViewHooks().setEquipmentDrawingHeight = [&](int h) { heights.push_back(h); };
  QSplitter* splitter = frame_->Splitter();

  // The program starts with the equipment view.
  theApp().SelectedTableKind = kExtensionFamily;
  // The splitter holds the tree at index 0, the tables at 1 and the equipment at 2. Of the last
  // two only one has a width above 0 at a time, which is how the right-hand column switches.
  EXPECT_TRUE(frame_->IsTableColumnCollapsed());
  EXPECT_EQ(splitter->sizes()[1], 0);
  EXPECT_GT(splitter->sizes()[2], 0);
  EXPECT_FALSE(IsTablesPaneVisible());
  theApp().SetTitle(1095, 0);  // a table named while the equipment is shown
  // SetTitle must leave the window title alone while the equipment is shown; the longer title with
  // the profile name appears only after the switch to the tables.
  EXPECT_EQ(frame_->windowTitle(), "Telvane");

  frame_->UpdateCommandUi();
  Action(kCmdTables)->trigger();
  EXPECT_EQ(theApp().EquipmentShown, 0);
  EXPECT_FALSE(frame_->IsTableColumnCollapsed());
  EXPECT_GT(splitter->sizes()[1], 0);
  EXPECT_EQ(splitter->sizes()[2], 0);
  EXPECT_TRUE(IsTablesPaneVisible());
  EXPECT_EQ(frame_->windowTitle(), "Telvane [User]");
  // The family comes from SelectedTableKind, set above while the tables were still hidden, and its
  // view-mode menu gets the mark on item 32784.
  EXPECT_EQ(theApp().TableFamily, kExtensionFamily);
  EXPECT_TRUE(IsViewModeItemChecked(kExtensionFamily, 32784));
  EXPECT_FALSE(Action(kCmdTables)->isEnabled());
  EXPECT_TRUE(Action(kCmdEquipment)->isEnabled());

  // Set by hand to show that going back to the equipment also ends the diagnostic mode.
  theApp().DiagnosticMode = 1;
  Action(kCmdEquipment)->trigger();
  EXPECT_EQ(theApp().EquipmentShown, 1);
  EXPECT_EQ(theApp().DiagnosticMode, 0);
  EXPECT_TRUE(frame_->IsTableColumnCollapsed());
  EXPECT_EQ(splitter->sizes()[1], 0);
  EXPECT_GT(splitter->sizes()[2], 0);
  EXPECT_EQ(frame_->windowTitle(), "Telvane");
  EXPECT_EQ(testsupport::MarkedViewModeItems(kExtensionFamily), 0);

  // Over the two switches the cabinet is set to 0 twice, but the drawing height only once.
  EXPECT_EQ(cabinets, (std::vector<int>{0, 0}));
  EXPECT_EQ(heights, (std::vector<int>{kEquipmentDrawingHeight}));
  // The messages to the tree and the view are posted, not sent, so both recorders stay empty until
  // the queue is drained.
  platform::DrainPostedMessages();
  EXPECT_EQ(tree.received, (std::vector<std::pair<unsigned, platform::WPARAM>>{
                               {platform::WM_REFRESH_TABLE, 0}, {platform::WM_REBUILD_TREE, 0}}));
  EXPECT_EQ(view.received, (std::vector<std::pair<unsigned, platform::WPARAM>>{{platform::WM_REDRAW_EQUIPMENT, 0}}));
}

TEST_F(SplitterFrameTest, ResizingWithTheTablesShownKeepsTheTreeWidth) {
  ShowTables();
  QCoreApplication::processEvents();
  QSplitter* splitter = frame_->Splitter();
  int tree = splitter->sizes()[0];
  // Without this check a collapsed tree would make the later comparisons hold trivially as 0 == 0.
  ASSERT_GT(tree, 0);
  frame_->resize(1400, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(splitter->sizes()[0], tree);
  EXPECT_EQ(splitter->sizes()[2], 0);
  // The tables must take up the extra width. The 40 pixels leave room for splitter handles and
  // margins: with a tree of 250, the tables must be wider than 1400 - 250 - 40 = 1110.
  EXPECT_GT(splitter->sizes()[1], 1400 - tree - 40);
  frame_->resize(800, 600);
  QCoreApplication::processEvents();
  EXPECT_EQ(splitter->sizes()[0], tree);
  EXPECT_EQ(splitter->sizes()[2], 0);
}

TEST_F(SplitterFrameTest, InstalledPanesReplaceThePlaceholders) {
  auto* tree = new QLabel("tree");
  auto* list = new QLabel("list");
  auto* equipment = new QLabel("equipment");
  // A QPointer turns null when its widget is destroyed. No events are processed before it is
  // checked, so SetTreePane must delete the old pane at once and not leave that to the event loop.
  QPointer<QWidget> placeholder = frame_->TreePane();
  frame_->SetTreePane(tree);
  frame_->SetListPane(list);
  frame_->SetEquipmentPane(equipment);
  EXPECT_TRUE(placeholder.isNull());
  EXPECT_EQ(frame_->TreePane(), tree);
  EXPECT_EQ(frame_->ListPane(), list);
  EXPECT_EQ(frame_->EquipmentPane(), equipment);
  // Still three panes means that each new widget took the place of the old one instead of being
  // added beside it.
  EXPECT_EQ(frame_->Splitter()->count(), 3);
  // The column state survives the exchange.
  EXPECT_EQ(frame_->Splitter()->sizes()[1], 0);
  ShowTables();
  EXPECT_GT(frame_->Splitter()->sizes()[1], 0);
}

TEST_F(SplitterFrameTest, PointingAtACommandShowsItsPrompt) {
  Action(kCmdConnect)->hover();
  EXPECT_EQ(frame_->PromptText(), "Connect to Pabx");
  Action(kCmdConfigOnDisconnect)->hover();
  EXPECT_EQ(frame_->PromptText(), "Show configuration after disconnect");
  platform::SetUiLanguage(platform::kLangItalian);
  // The menu is not reloaded after the language change, so the Italian prompt shows that the text
  // is looked up when the pointer reaches the command.
  Action(kCmdResetPending)->hover();
  EXPECT_EQ(frame_->PromptText(), "Reset necessario");
  frame_->SetPromptText(1299);
  EXPECT_EQ(frame_->PromptText(), "Mostra le tabelle");
  // Tool tips never exceed 79 characters.
  for (auto* bar : {frame_->MainToolBar(), frame_->ResetToolBar()}) {
    for (QAction* a : bar->actions()) EXPECT_LE(a->toolTip().size(), 79);
  }
  platform::SetUiLanguage(platform::kLangEnglish);  // the language the configuration was made in
}

TEST_F(SplitterFrameTest, StatusPanesOffline) {
  // The file pane shows the last part of this path only, office.mem, without its directories.
  theApp().ConfigFilePath = "/home/user/configs/office.mem";
  CConfigImage& image = TheConfigImage();
  ParseSystemTypeText(image.equipment.ModelToLoad());  // the definitions
  testsupport::LoadItemText(TOKEN_SYSTEM_NAME, ID_SYSTEM, "Caff\xE8 Roma");  // Windows-1252
  testsupport::LoadItemText(TOKEN_SYSTEM_TYPE, ID_SYSTEM, "9");
  // The stored items and the path were changed behind the frame's back, so each pane is refreshed
  // explicitly before its label is read.
  for (int i = 0; i < kStatusPaneCount; ++i) frame_->RefreshPane(i);
  EXPECT_EQ(Pane(0), "Offline");
  EXPECT_EQ(Pane(1), "");
  EXPECT_EQ(Pane(2), "");
  EXPECT_EQ(Pane(3), "Dorvik (L) 4 cards");
  EXPECT_EQ(Pane(4), QString::fromUtf8("Caff\u00e8 Roma"));
  // A type the equipment tables do not know shows as the default one.
  testsupport::LoadItemText(TOKEN_SYSTEM_TYPE, ID_SYSTEM, "2a");
  frame_->RefreshPane(3);
  EXPECT_EQ(Pane(3), "Dorvik (M) 4 cards");
  EXPECT_EQ(Pane(5), "office.mem");
  EXPECT_EQ(frame_->GetPaneText(5), "office.mem");
  EXPECT_EQ(frame_->GetPaneText(7), "");

  // Levels 0 to 3 have names of their own. Values outside that range, here 4 and -1, fall back to
  // User.
  const std::pair<int, const char*> profiles[] = {
      {0, "User"}, {1, "Installer"}, {2, "Administrator"}, {3, "Gavrel"}, {4, "User"}, {-1, "User"}};
  for (const auto& [level, text] : profiles) {
    SCOPED_TRACE(level);
    theApp().ProfileLevel = level;
    frame_->RefreshPane(6);
    EXPECT_EQ(Pane(6), text);
  }
}

TEST_F(SplitterFrameTest, StatusPanesOnlineShowAddressAndPbxClock) {
  // The mode names of the first company, as a read stores them.
  testsupport::LoadItemText(0x27A1, 0x0500, "Giorno");
  testsupport::LoadItemText(0x27A2, 0x0500, "Nott\xE8");
  // Fields end with a NUL and hold hexadecimal numbers: 18 is 24, for 2024; 21d is 2 * 256 + 29,
  // for 29 February; a1e is 10 * 256 + 30, for 10:30. The literals are kept apart because "\0"
  // directly followed by 21d would be read as the octal escape \021. sizeof also counts the NUL
  // that ends the last field.
  const char status[] = "18\0" "21d\0" "a1e\0" "0\0" "2";
  store::ThePbxStatusBlock().Set(status, sizeof status);

  testsupport::FakePbx pbx;
  IdParamRecordingTarget window;
  connection::ProgrammingSocket() = std::make_unique<connection::CConnSocket>();
  ASSERT_EQ(connection::ProgrammingSocket()->Connect(&window, 0x7F000001, pbx.Port(), platform::WM_LINK_DATA,
                                                     platform::WM_LINK_TIMEOUT),
            0);
  connection::SetLinkState(connection::LINK_ETHERNET_LAN);
  // One call must refresh the link, address and clock panes along with the commands, as no
  // RefreshPane call is made here.
  frame_->UpdateCommandUi();
  EXPECT_EQ(Pane(0), "Online");
  EXPECT_EQ(Pane(1), "127.000.000.001");
  EXPECT_EQ(Pane(2), QString::fromUtf8("29/02/2024  10:30  Nott\u00e8"));

  connection::ResetLinks();
  frame_->UpdateCommandUi();
  EXPECT_EQ(Pane(0), "Offline");
  EXPECT_EQ(Pane(1), "");
  EXPECT_EQ(Pane(2), "");
}

TEST_F(SplitterFrameTest, PollTimerPostsAKeepAliveEveryEleventhTick) {
  std::vector<platform::WPARAM> ticks;
  RegisterAppMessageHandler(platform::WM_POLL_STEP, [&](platform::WPARAM w, platform::LPARAM) { ticks.push_back(w); });
  // 23 ticks cover two full rounds: the WPARAM is 1 on ticks 0, 11 and 22 and 0 on the ten ticks
  // between each pair.
  for (int i = 0; i < 23; ++i) frame_->OnTimer(CSplitterFrame::kPollTimer);
  platform::DrainPostedMessages();
  ASSERT_EQ(ticks.size(), 23u);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ticks[i], (i == 0 || i == 11 || i == 22) ? 1u : 0u);
  }
  // A new connection starts again with a keep-alive.
  frame_->ResetPollTickCounter();
  ticks.clear();
  frame_->OnTimer(CSplitterFrame::kPollTimer);
  platform::DrainPostedMessages();
  EXPECT_EQ(ticks, std::vector<platform::WPARAM>{1});

  // The window timer itself ticks into the same work.
  ticks.clear();
  EXPECT_EQ(frame_->SetTimer(CSplitterFrame::kPollTimer, 1), CSplitterFrame::kPollTimer);
  EXPECT_TRUE(WaitFor([&] { return !ticks.empty(); }));
  frame_->KillTimer(CSplitterFrame::kPollTimer);
  EXPECT_FALSE(frame_->IsTimerActive(CSplitterFrame::kPollTimer));
  // The direct call above already used up the keep-alive after the reset, so the first tick from
  // the real timer carries 0. Only that first one is checked, as several may have arrived.
  EXPECT_EQ(ticks[0], 0u);
}

TEST_F(SplitterFrameTest, DateTimeTimerRunsOnOnlyWhileTheDialogIsOpen) {
  const char status[] = "18\0" "30f\0" "a1e\0" "5\0" "0";  // the PBX's clock is known
  store::ThePbxStatusBlock().Set(status, sizeof status);
  // The hook runs inside DoModal in place of waiting for a user, so the dialog is open while its
  // body runs. It has to press a button and return the result for DoModal to finish.
  platform::Dialog::SetModalHook<store::CDateTime>([&](store::CDateTime& d) {
    // Opening arms timer 9; its first tick refreshes the dialog ...
    EXPECT_TRUE(frame_->IsTimerActive(CSplitterFrame::kDateTimeTimer));
    EXPECT_TRUE(WaitFor([&] { return !d.FirstRefresh(); }));
    // ... and re-arms it for the next refresh five seconds later.
    EXPECT_TRUE(frame_->IsTimerActive(CSplitterFrame::kDateTimeTimer));
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  store::CDateTime dialog(frame_.get());
  dialog.DoModal();
  // Closed: the next tick finds no dialog and the timer stops.
  frame_->OnTimer(CSplitterFrame::kDateTimeTimer);
  EXPECT_FALSE(frame_->IsTimerActive(CSplitterFrame::kDateTimeTimer));
}

TEST_F(SplitterFrameTest, ClosingWithUnsavedChangesAsksFirst) {
  int resetQuestions = 0;
  FrameHooks().askResets = [&] { ++resetQuestions; };
  theApp().ModifiedOffline = 1;
  // With an interval of a minute the timer will not tick during the test. It is there to show that
  // a refused close leaves it running and that an accepted one stops it.
  theApp().PollTimerId = frame_->SetTimer(CSplitterFrame::kPollTimer, 60000);

  Prompts().Expect(IDNO, "exit the program");
  // close() returns false when the window refuses the close, which the answer No must bring about.
  // Everything a close would clear is then checked to be untouched.
  EXPECT_FALSE(frame_->close());
  EXPECT_TRUE(frame_->isVisible());
  EXPECT_TRUE(frame_->IsTimerActive(CSplitterFrame::kPollTimer));
  EXPECT_EQ(theApp().PollTimerId, CSplitterFrame::kPollTimer);
  EXPECT_EQ(CSplitterFrame::Instance(), frame_.get());
  EXPECT_EQ(resetQuestions, 0);
  ASSERT_EQ(Prompts().Shown().size(), 1u);
  // The mask strips the other style bits, such as an icon, and leaves the button set to compare.
  EXPECT_EQ(Prompts().Shown()[0].style & platform::kButtonMask, platform::MB_YESNO);

  // Connected: the reset questions come before the window goes.
  connection::SetLinkState(connection::LINK_ETHERNET_LAN);
  // ModifiedOffline is still 1 after the refusal, so the question comes a second time and needs
  // its own expected answer.
  Prompts().Expect(IDYES, "exit the program");
  EXPECT_TRUE(frame_->close());
  EXPECT_FALSE(frame_->isVisible());
  EXPECT_EQ(resetQuestions, 1);
  EXPECT_FALSE(frame_->IsTimerActive(CSplitterFrame::kPollTimer));
  EXPECT_EQ(theApp().PollTimerId, 0u);
  // Closing takes the frame out of Instance() and theApp() although the object itself lives on in
  // frame_ until TearDown.
  EXPECT_EQ(CSplitterFrame::Instance(), nullptr);
  EXPECT_EQ(theApp().Frame, nullptr);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(SplitterFrameTest, ClosingUnchangedAndOfflineAsksNothing) {
  int resetQuestions = 0;
  FrameHooks().askResets = [&] { ++resetQuestions; };
  // The exit action must be enabled before trigger() has any effect, hence the update first.
  frame_->UpdateCommandUi();
  Action(kCmdExit)->trigger();  // File > Exit closes the frame
  EXPECT_FALSE(frame_->isVisible());
  EXPECT_EQ(resetQuestions, 0);
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(SplitterFrameTest, StartUpBuildsThisFrame) {
  // The fixture's frame goes first, because start-up builds its own and Instance() and
  // theApp().Frame each refer to a single frame.
  frame_.reset();
  CAppStartup startup;
  AppStartOptions options;
  // The Italian locale is what leads to menu 315 below, without any call to SetUiLanguage in the
  // test.
  options.locale = QLocale(QLocale::Italian, QLocale::Italy);
  options.instanceName = TempPath("instance");
  options.showMainWindow = false;
  ASSERT_TRUE(startup.InitInstance(options));
  auto* frame = qobject_cast<CSplitterFrame*>(startup.MainWindow());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(theApp().Frame, &frame->AppFrame());
  EXPECT_EQ(frame->MenuId(), 315u);
  EXPECT_EQ(frame->windowTitle(), "Telvane");
  // The right-hand column holds the equipment view, with its print commands.
  EXPECT_NE(qobject_cast<CNexaloView*>(frame->EquipmentPane()), nullptr);
  EXPECT_EQ(CNexaloView::Instance(), frame->EquipmentPane());
  EXPECT_TRUE(IsCommandEnabled(kCmdPrint));
  EXPECT_TRUE(IsCommandEnabled(kCmdPrintPreview));
  // The T0 and S0 monitors wait hidden.
  int monitors = 0;
  // topLevelWidgets() lists hidden windows too, so the monitors can be found and counted before
  // they have ever been shown.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<CPopupT0*>(w) || qobject_cast<CPopupS0*>(w)) {
      ++monitors;
      EXPECT_FALSE(w->isVisible());
    }
  EXPECT_EQ(monitors, 2);
  startup.ExitInstance();
}

}  // namespace
