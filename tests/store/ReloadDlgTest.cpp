// The configuration reads of the progress dialogs against the fake PBX.
#include <gtest/gtest.h>

#include <QTimer>
#include <string>

#include "image/ConfigImage.h"
#include "store/ui/ReloadDlg.h"
#include "system/EquipmentModel.h"
#include "LinkDialogsFixture.h"

namespace {

using namespace linkdlgtest;
using store::CLoad;
using store::CReload;

class ReloadDlgTest : public LinkDialogsFixture {
 protected:
  // The data memory holds exactly the fake's items.
  void ExpectDataMemIsFake() {
    auto items = fake_.Items();
    ASSERT_EQ(DataMem().Size(), items.size());
    for (const auto& item : items) EXPECT_EQ(Stored(item.token, item.id), item.value) << item.token;
  }
};

TEST_F(ReloadDlgTest, LoadReadsTheWholeConfigurationAndDropsWhatThePbxNoLongerHolds) {
  fake_.SetTextItem(0x0102, 0x8001, "Reception");
  fake_.SetTextItem(0x2D01, 3, "Hotel");
  Store(0x0102, 0x8002, "gone");  // not on the PBX any more
  Store(0x2D01, 9, "gone too");
  CLoad dlg;
  dlg.DoModal();
  EXPECT_EQ(dlg.Result(), 1);
  ExpectDataMemIsFake();
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0xFF01, 0xFF07, 0xFF08}));
  // The image holds what was read, and nothing of what the PBX dropped.
  EXPECT_NE(TheConfigImage().extensions.FindByKey(0x8001), nullptr);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8002), nullptr);
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_EQ(theApp().PbxGeneration, 6u);
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Configuration reload");
  EXPECT_EQ(dlg.GetItemText(1184), "Configuration is being loaded...");
  EXPECT_FALSE(dlg.IsControlEnabled(platform::IDCANCEL));
  EXPECT_TRUE(Prompts().Shown().empty());
}

// The read's window counts the items as they arrive, not only "Please wait".
TEST_F(ReloadDlgTest, TheReadsWindowCountsTheItemsAsTheyArrive) {
  for (int i = 0; i < 30; ++i) fake_.SetTextItem(0x0102, static_cast<std::uint16_t>(0x8000 + i), "x");
  const std::string all = "Items received: " + std::to_string(fake_.Items().size());
  fake_.HoldAnswers(0xFF08);  // the read's end waits: every item has come, the read goes on
  CLoad dlg;
  std::string seen;
  int looks = 0;
  QTimer look;  // of no window: the program's own timers of the window wait with it
  look.setInterval(20);
  QObject::connect(&look, &QTimer::timeout, [&] {
    seen = dlg.GetItemText(store::kItemCountLabelId);
    if (seen == all || ++looks > 250) {
      look.stop();
      fake_.ReleaseAnswers();
    }
  });
  look.start();
  dlg.DoModal();
  EXPECT_EQ(dlg.Result(), 1);
  EXPECT_EQ(seen, all) << "seen while the read went on";
  EXPECT_EQ(dlg.GetItemText(1185), "Please wait.....");
}

TEST_F(ReloadDlgTest, LoadOfAnUnsupportedGenerationGoesOfflineKeepingWhatWasRead) {
  fake_.SetGeneration(2);
  fake_.SetTextItem(0x0102, 0x8001, "Reception");
  int offline = 0;
  store::PbxRequestHooks().goOffline = [&] {
    ++offline;
    connection::Disconnect();
  };
  Prompts().Expect(platform::IDOK, "(002)");
  CLoad dlg;
  dlg.DoModal();
  EXPECT_EQ(dlg.Result(), 0);
  EXPECT_EQ(offline, 1);
  EXPECT_FALSE(connection::IsConnected());
  ExpectDataMemIsFake();
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_TRUE(Prompts().AllAnswered());
  // The configuration stays: nothing was reset.
  EXPECT_NE(TheConfigImage().extensions.FindByKey(0x8001), nullptr);
}

TEST_F(ReloadDlgTest, FullReloadClearsTheDataMemoryFirst) {
  fake_.SetTextItem(0x0102, 0x8001, "Reception");
  fake_.SetTextItem(0x3001, 0x8001, "message");
  Store(0x3002, 0x8001, "reset on the PBX");  // a table reset removed it there
  CReload dlg(0);
  dlg.DoModal();
  EXPECT_EQ(dlg.Result(), 1);
  ExpectDataMemIsFake();
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0xFF01, 0xFF07, 0xFF08}));
  ASSERT_NE(TheConfigImage().extensions.FindByKey(0x8001), nullptr);
  EXPECT_EQ(TheConfigImage().extensions.Count(), 1u);
  EXPECT_EQ(dlg.GetItemText(1184), "Configuration is being reloaded...");
  EXPECT_EQ(Rebuilds(), 1);  // the reload ends with the views showing what it read
}

TEST_F(ReloadDlgTest, DirectoryReloadReplacesOnlyThePublicDirectory) {
  fake_.SetTextItem(0x2D01, 1, "Alpha");
  fake_.SetTextItem(0x2D02, 1, "0123");
  Store(0x2D01, 1, "Old alpha");
  Store(0x2D01, 2, "Deleted on the PBX");
  Store(0x0102, 0x8001, "Kept");       // not on the fake: only the directory is read again
  Store(0x3101, 0x0B01, "carrier");
  CReload dlg(1);
  dlg.DoModal();
  EXPECT_EQ(dlg.Result(), 1);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0xFF07}));
  EXPECT_EQ(Stored(0x2D01, 1), Text("Alpha"));
  EXPECT_EQ(Stored(0x2D02, 1), Text("0123"));
  EXPECT_EQ(DataMem().Lookup(0x2D01, 2), nullptr);
  EXPECT_EQ(Stored(0x0102, 0x8001), Text("Kept"));
  EXPECT_EQ(Stored(0x3101, 0x0B01), Text("carrier"));
}

TEST_F(ReloadDlgTest, AFailedReadEndsTheConnectionAndResetsTheConfiguration) {
  for (int i = 0; i < 20; ++i) fake_.SetTextItem(0x0102, static_cast<std::uint16_t>(0x8000 + i), "x");
  fake_.DropLinkAfterItems(5);
  struct Case {
    bool load;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load ? "load" : "reload");
    if (!connection::IsConnected()) {
      ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 5s));
      ASSERT_TRUE(testsupport::ConnectProgrammingSocket(fake_, &store::PbxLinkWindow()));
      ASSERT_TRUE(fake_.WaitUntil([&] { return fake_.ClientConnected(); }, 5s));
    }
    tree_.messages.clear();
    Prompts().Expect(platform::IDOK, "Connection to pabx hang up during configuration's reading!");
    int result = -1;
    if (c.load) {
      CLoad dlg;
      dlg.DoModal();
      result = dlg.Result();
    } else {
      CReload dlg(0);
      dlg.DoModal();
      result = dlg.Result();
    }
    EXPECT_EQ(result, 0);
    // A new configuration: only the two service extensions.
    EXPECT_EQ(TheConfigImage().extensions.Count(), 2u);
    EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8000), nullptr);
    EXPECT_FALSE(connection::IsConnected());
    EXPECT_EQ(Rebuilds(), 1);
    EXPECT_FALSE(theApp().LinkLock.IsAcquired());
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

// The dialogs cannot be cancelled by the user while they work.
TEST_F(ReloadDlgTest, EscapeDoesNotEndAProgressDialog) {
  CReload dlg(1);
  bool stillOpen = false;
  platform::Dialog::SetModalHook<CReload>([&](CReload& d) {
    static_cast<QDialog&>(d).reject();
    stillOpen = d.isVisible();
    return RunUntilClosed(d);
  });
  dlg.DoModal();
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(dlg.Result(), 1);
}

}  // namespace
