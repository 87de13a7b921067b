// The program wired as main() wires it, against the fake PBX: what the status
// bar shows of a configuration read from file, the link ended at exit, the
// view-mode marks of the tree's menus, and the tree's and the application's
// messages held while a reply is awaited.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "LinkFixture.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "kit/AppMessages.h"
#include "shell/AppStartup.h"
#include "shell/AppWiring.h"
#include "shell/ConfigFileChooser.h"
#include "shell/LanguageDlg.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "store/ConfigFile.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/ReplyWait.h"

namespace linktest {
namespace {

using testsupport::ConfigBuilder;

constexpr unsigned kLinkLostTextId = 1091;  // Connection to Pabx hang up!

class ProgramWiringTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    InstallCommandHandlers();
    WireMainWindow(frame_.get());
  }
  void TearDown() override {
    WireMainWindow(nullptr);
    LinkFixture::TearDown();
  }

  // Whether the status pane shows the text, once the frame's idle refresh
  // has had its turn.
  bool PaneShows(int index, const QString& text) {
    QLabel* label = frame_->PaneLabel(index);
    Pump([&] { return label->text() == text; }, 2s);
    EXPECT_EQ(label->text(), text) << "pane " << index;
    return label->text() == text;
  }

  // The checked items of the extensions' view-mode submenu as the tree's
  // root menu shows them (the menu is opened and closed again).
  std::vector<unsigned> ShownViewMarks() {
    std::vector<unsigned> marks;
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      shown = true;
      for (QAction* action : menu->actions())
        if (QMenu* sub = action->menu())
          for (QAction* item : sub->actions())
            if (item->isChecked()) marks.push_back(item->property("command").toUInt());
      menu->close();
    });
    TheTree()->ShowContextMenu(TK_EXTENSIONS, false, 10, 10);
    EXPECT_TRUE(shown) << "the root menu of the extensions did not open";
    return marks;
  }

  int ExtensionLeaves() const { return static_cast<int>(TheTree()->Root(TK_EXTENSIONS).leaves.size()); }
};

TEST_F(ProgramWiringTest, ReadFileShowsTheSystemTypeAndNameOfTheFileInTheStatusBar) {
  // The new configuration of the start: the default system type, no name.
  EXPECT_TRUE(PaneShows(3, "Dorvik (M) 4 cards"));
  EXPECT_TRUE(PaneShows(4, ""));

  // A configuration of another type, named in Windows-1252, saved to a file.
  const std::string path = TempPath("cafe.mem").toStdString();
  testsupport::StoreItems(
      ConfigBuilder().Text(0x2701, ID_SYSTEM, "Caff\xE8 Roma").Number(0x2710, ID_SYSTEM, 9).Items());
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  int dialogs = 0;
  SetConfigFileDialogHook([&](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
    ++dialogs;
    return ConfigFileDialogChoice{path, 1};
  });

  ASSERT_TRUE(Command(kCmdReadFile));
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(PaneShows(3, "Dorvik (L) 4 cards"));
  EXPECT_TRUE(PaneShows(4, QString::fromUtf8("Caff\u00e8 Roma")));
  EXPECT_TRUE(PaneShows(5, "cafe.mem"));

  // The type's name follows the language chosen with the Language command.
  platform::Dialog::SetModalHook<CLanguage>([](CLanguage& d) {
    d.PressButton(CLanguage::kItalianRadio);
    d.PressButton(platform::IDOK);
    return d.result();
  });
  ASSERT_TRUE(Command(kCmdLanguage));
  EXPECT_TRUE(PaneShows(3, "Dorvik (L) 4 schede"));
  EXPECT_TRUE(PaneShows(4, QString::fromUtf8("Caff\u00e8 Roma")));
  SetConfigFileDialogHook(nullptr);
}

TEST_F(ProgramWiringTest, ExitWhileConnectedEndsTheLinkAsDisconnectDoes) {
  ConnectAndRead();
  ASSERT_TRUE(fake_.ClientConnected());
  PollTick();
  ASSERT_NE(theApp().PollTimerId, 0u);
  theApp().DiagnosticMode = 1;

  CAppStartup startup;  // the exit path alone: no instance marker was taken
  EXPECT_EQ(startup.ExitInstance(), 0);

  EXPECT_FALSE(connection::IsConnected());
  EXPECT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 3s));
  // The disconnection's own clean-up ran: no polling, no diagnostic mode.
  EXPECT_EQ(theApp().PollTimerId, 0u);
  EXPECT_FALSE(frame_->IsTimerActive(CSplitterFrame::kPollTimer));
  EXPECT_EQ(theApp().DiagnosticMode, 0);
  // Nothing is shown any more: the configuration stays as it was read.
  EXPECT_NE(DataMem().Lookup(0x0103, office::kDesk), nullptr);
  EXPECT_NE(TheConfigImage().extensions.FindByKey(office::kDesk), nullptr);
  Settle();
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(ProgramWiringTest, ViewModeMarksGoWhenTheEquipmentIsShown) {
  const unsigned kNumbersView = 32785;  // another view of all extensions
  // The program starts with the equipment view: no view is marked.
  EXPECT_EQ(ShownViewMarks(), std::vector<unsigned>{});

  ASSERT_TRUE(Command(kCmdTables));
  EXPECT_EQ(ShownViewMarks(), std::vector<unsigned>{kViewDefault});

  // Another view chosen from the submenu (the tree's command path).
  TheTree()->OnCommand(kNumbersView, 0);
  platform::DrainPostedMessages();
  EXPECT_EQ(ShownViewMarks(), std::vector<unsigned>{kNumbersView});

  ASSERT_TRUE(Command(kCmdEquipment));
  platform::DrainPostedMessages();
  EXPECT_EQ(ShownViewMarks(), std::vector<unsigned>{});

  // The tables again: the chosen view is marked again.
  ASSERT_TRUE(Command(kCmdTables));
  EXPECT_EQ(ShownViewMarks(), std::vector<unsigned>{kNumbersView});
}

TEST_F(ProgramWiringTest, TreeAndApplicationMessagesWaitForTheAwaitedReply) {
  ConnectAndRead();
  const int leaves = ExtensionLeaves();
  // A record the tree does not show until it refreshes (0x8003) or rebuilds (0x8004).
  testsupport::LoadItems(ConfigBuilder().Extension(0x8010, 0x0103, "210", "Ten").Items());
  Settle();
  EXPECT_EQ(ExtensionLeaves(), leaves);
  const int redraws = view_.Count(platform::WM_REDRAW_EQUIPMENT, 0);

  // Posted from inside the wait, each looked at once what is posted has had
  // its turn; the PBX holds the acknowledge back until then.
  struct Seen {
    bool waiting = false;
    int leaves = -1;
    int redraws = -1;
    std::size_t boxes = 99;
  };
  Seen afterRefresh, afterRebuild;
  auto look = [&](Seen& seen) {
    Settle();
    seen.waiting = store::IsWaitingForReply();
    seen.leaves = ExtensionLeaves();
    seen.redraws = view_.Count(platform::WM_REDRAW_EQUIPMENT, 0);
    seen.boxes = Prompts().Shown().size();
  };
  fake_.HoldAnswers(testsupport::fakecode::kWriteItem);
  QTimer::singleShot(0, [&] {  // the first event inside the write's wait
    platform::PostMessageTo(TheTree(), platform::WM_REFRESH_TABLE, TK_EXTENSIONS, 0);
    platform::PostMessageTo(AppMessageTarget(), platform::WM_MESSAGE_BOX_ID, kLinkLostTextId, 0);
    look(afterRefresh);
    testsupport::LoadItems(ConfigBuilder().Extension(0x8011, 0x0103, "211", "Eleven").Items());
    platform::PostMessageTo(TheTree(), platform::WM_REBUILD_TREE, 0, 0);
    look(afterRebuild);
    fake_.ReleaseAnswers();
  });
  Prompts().Expect(platform::IDOK, "Connection to Pabx hang up!");
  EXPECT_TRUE(SetTextParam(0x0103, office::kDesk, PbxText::Stored("Front desk")));  // waits for the acknowledge

  // Inside the wait none of them was handled.
  for (const Seen* seen : {&afterRefresh, &afterRebuild}) {
    EXPECT_TRUE(seen->waiting);
    EXPECT_EQ(seen->leaves, leaves);
    EXPECT_EQ(seen->redraws, redraws);
    EXPECT_EQ(seen->boxes, 0u);
  }
  // After it, all of them: both records shown, the rebuild's redraw, the box.
  EXPECT_TRUE(Pump([&] {
    return ExtensionLeaves() == leaves + 2 && view_.Count(platform::WM_REDRAW_EQUIPMENT, 0) > redraws &&
           Prompts().AllAnswered();
  }));
  EXPECT_EQ(ExtensionLeaves(), leaves + 2);
  EXPECT_EQ(view_.Count(platform::WM_REDRAW_EQUIPMENT, 0), redraws + 1);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(connection::IsConnected());
}

}  // namespace
}  // namespace linktest
