// The main window as the program assembles it: the frame with its three
// columns and the hidden monitors, and the list of the link fixture's window
// following an edit made over the link.
#include <gtest/gtest.h>

#include <string>

#include "LinkFixture.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/NewInt.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "kit/TableModule.h"
#include "platform/ui/Dialog.h"
#include "shell/MainWindow.h"
#include "shell/NexaloView.h"
#include "shell/Tree.h"
#include "support/AppFixture.h"
#include "support/HiddenWindows.h"
#include "equipment/ui/PopupS0.h"
#include "equipment/ui/PopupT0.h"
#include "equipment/ui/PortMonitors.h"

namespace {

class MainWindowTest : public testsupport::AppFixture {};

TEST_F(MainWindowTest, TheWindowHasTheTreeTheListTheEquipmentViewAndHiddenMonitors) {
  DestroyPortPopups();
  ASSERT_EQ(testsupport::HiddenWindowsOf<CPopupT0>(), 0);
  MainWindowParts parts = AssembleMainWindow();
  ASSERT_NE(parts.frame, nullptr);
  EXPECT_EQ(CSplitterFrame::Instance(), parts.frame.get());
  EXPECT_EQ(theApp().Frame, &parts.frame->AppFrame());
  EXPECT_EQ(parts.frame->TreePane(), parts.tree);
  EXPECT_EQ(parts.frame->ListPane(), parts.list);
  EXPECT_EQ(parts.frame->EquipmentPane(), parts.equipment);
  EXPECT_EQ(TheTree(), parts.tree);
  EXPECT_EQ(TheTab(), parts.list);
  EXPECT_EQ(CNexaloView::Instance(), parts.equipment);
  // The tree started a new configuration: every table has its root.
  EXPECT_NE(parts.tree->Root(TK_EXTENSIONS).rootItem, nullptr);
  EXPECT_EQ(testsupport::HiddenWindowsOf<CPopupT0>(), 1);
  EXPECT_EQ(testsupport::HiddenWindowsOf<CPopupS0>(), 1);
  parts.frame.reset();
  DestroyPortPopups();
}

}  // namespace

namespace linktest {
namespace {

class MainWindowLinkTest : public LinkFixture {
 protected:
  bool ListHas(const std::string& text) const {
    const CTab* tab = TheTab();
    if (!tab) return false;
    for (int r = 0; r < tab->RowCount(); ++r)
      for (int c = 0; c < tab->ColumnCount(); ++c)
        if (tab->CellText(r, c) == text) return true;
    return false;
  }
};

// The fixture's window is the program's: an extension created over the link
// shows in its table list.
TEST_F(MainWindowLinkTest, AnExtensionCreatedOverTheLinkShowsInTheList) {
  ConnectAndRead();
  theApp().SelectedTableKind = TK_EXTENSIONS;
  TheTree()->extensions.OnCommand(kViewDefault);
  ASSERT_NE(TheTab(), nullptr);
  EXPECT_EQ(TheTab(), frame_->ListPane());
  ASSERT_TRUE(Pump([this] { return ListHas("201"); }));
  EXPECT_FALSE(ListHas("210"));

  platform::Dialog::SetModalHook<CNewInt>([](CNewInt& d) {
    // The last port of the plug-in card: no extension is on it yet.
    auto* ports = d.ControlAs<platform::ComboBox>(CNewInt::kPortCombo);
    int row = -1;
    for (int i = 0; i < ports->count(); ++i)
      if (ports->itemText(i).startsWith("1/")) row = i;
    EXPECT_GE(row, 0);
    ports->setCurrentIndex(row);
    emit ports->activated(row);
    d.SetItemText(CNewInt::kNumberEdit, "210");
    d.SetItemText(CNewInt::kNameEdit, "Lab");
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  Prompts().AllowAny();
  TheTree()->extensions.UpdateMenus();
  ASSERT_TRUE(TheTree()->extensions.IsMenuCommandEnabled(kCmdExtAdd));
  TheTree()->extensions.OnCommand(kCmdExtAdd);

  EXPECT_TRUE(connection::IsConnected());
  ASSERT_FALSE(fake_.RequestsWithCode(0xFF02).empty());  // written over the link
  EXPECT_TRUE(Pump([this] { return ListHas("210") && ListHas("Lab"); }));
}

}  // namespace
}  // namespace linktest
