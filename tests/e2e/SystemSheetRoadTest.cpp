// The "System parameters" sheet on line against the fake PBX: no system type
// page, the identifier from the PBX's reply, the new system name written,
// acknowledged and shown in the status bar, and the wait music written with
// the table-changed notice after it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <chrono>

#include "../shell/LinkFixture.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "kit/Tab.h"
#include "platform/ui/PropertySheet.h"
#include "shell/AppWiring.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "platform/ui/IpAddressCtrl.h"
#include "system/ui/Music.h"
#include "system/ui/RemAcc.h"
#include "system/ui/SystemId.h"

namespace linktest {
namespace {

class SystemSheetRoadTest : public LinkFixture {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
  // Opens the System node's leaf of that key as the tree does.
  static void OpenLeaf(std::uint32_t key) {
    const auto& leaves = TheTree()->Root(TK_SYSTEM).leaves;
    for (int leaf = 0; leaf < static_cast<int>(leaves.size()); ++leaf)
      if (leaves[static_cast<std::size_t>(leaf)]->key == key) TheTree()->OpenItem(TK_SYSTEM, leaf);
  }
};

TEST_F(SystemSheetRoadTest, NameAndWaitMusicAreAcknowledgedAndTheMusicIsAnnounced) {
  fake_.SetIdentification("PBX 6 rel. 4");
  ConnectAndRead();
  fake_.ClearRequests();
  std::vector<std::string> captions;
  std::string identifier;
  platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
    for (int i = 0; i < sheet.PageCount(); ++i) captions.push_back(sheet.Page(i)->Caption());
    auto* id = dynamic_cast<CSystemId*>(sheet.ActivePage());
    EXPECT_NE(id, nullptr);
    if (!id) return platform::IDCANCEL;
    identifier = id->GetItemText(CSystemId::IDC_IDENTIFIER);
    id->SetItemText(CSystemId::IDC_NAME, "Head office");
    sheet.SetActivePage(2);
    auto* music = dynamic_cast<CMusic*>(sheet.ActivePage());
    EXPECT_NE(music, nullptr);
    if (!music) return platform::IDCANCEL;
    auto* kind = music->ControlAs<QComboBox>(CMusic::IDC_WAIT_KIND);
    const int row = kind->findText("Notice 8");
    kind->setCurrentIndex(row);
    emit kind->activated(row);
    sheet.PressButton(platform::IDOK);
    return sheet.result();
  });
  OpenLeaf(0);
  platform::DrainPostedMessages();

  EXPECT_EQ(captions, (std::vector<std::string>{"Identify", "Remote access", "Music/Greetings", "Preset announces"}));
  EXPECT_EQ(identifier, "PBX 6 rel. 4");
  EXPECT_EQ(fake_.Item(0x2701, 0x0500), Bytes({'H', 'e', 'a', 'd', ' ', 'o', 'f', 'f', 'i', 'c', 'e', 0}));
  EXPECT_EQ(fake_.Item(0x271E, 0x0500), Bytes({'0', 0, '8', 0}));
  EXPECT_EQ(frame_->PaneLabel(4)->text().toStdString(), "Head office");
  // The writes, acknowledged, then the notice of the changed table (it
  // needs no answer, so it may still be on its way to the PBX).
  ASSERT_TRUE(fake_.WaitForCode(0xFF0D, std::chrono::seconds(5)));
  const std::vector<testsupport::FakeRequest> requests = fake_.Requests();
  std::vector<std::uint16_t> codes;
  for (const auto& r : requests) codes.push_back(r.code);
  const auto notice = std::find(codes.begin(), codes.end(), 0xFF0D);
  ASSERT_NE(notice, codes.end());
  const testsupport::FakeRequest& announced = requests[static_cast<std::size_t>(notice - codes.begin())];
  EXPECT_EQ(announced.parameter, 8);
  EXPECT_EQ(announced.arg1, 0);
  EXPECT_EQ(announced.arg2, 0);
  const auto writes = fake_.RequestsWithCode(0xFF02);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].arg2, 0x2701);
  EXPECT_EQ(writes[1].arg2, 0x271E);
  EXPECT_EQ(notice - codes.begin(), static_cast<long>(codes.size()) - 1);  // after both writes
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(SystemSheetRoadTest, RemoteAccessAddressesAreAcknowledgedAndAnnouncedWithMaskTwo) {
  ConnectAndRead();
  fake_.ClearRequests();
  platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
    sheet.SetActivePage(1);
    auto* page = dynamic_cast<CRemAcc*>(sheet.ActivePage());
    EXPECT_NE(page, nullptr);
    if (!page) return platform::IDCANCEL;
    const char* addresses[] = {"192.168.0.1", "192.168.0.100", "192.168.0.200"};
    const int ids[] = {CRemAcc::IDC_PBX_ADDRESS, CRemAcc::IDC_POOL_START, CRemAcc::IDC_POOL_END};
    for (int i = 0; i < 3; ++i) page->ControlAs<platform::IpAddressCtrl>(ids[i])->SetText(addresses[i]);
    sheet.PressButton(platform::IDOK);
    return sheet.result();
  });
  OpenLeaf(0);
  platform::DrainPostedMessages();
  EXPECT_EQ(fake_.Item(0x2707, 0x0500), Bytes({'c', '0', 'a', '8', '0', '0', '0', '1', 0, 'c', '0', 'a', '8', '0',
                                              '0', '6', '4', 0, 'c', '0', 'a', '8', '0', '0', 'c', '8', 0}));
  // The notice follows the acknowledged write: mask 2, item key 0.
  ASSERT_TRUE(fake_.WaitForCode(0xFF0D, std::chrono::seconds(5)));
  const auto notices = fake_.RequestsWithCode(0xFF0D);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].parameter, 2);
  EXPECT_EQ(notices[0].arg1, 0);
  EXPECT_EQ(notices[0].arg2, 0);
  EXPECT_EQ(theApp().ModifiedOffline, 0);
}

}  // namespace
}  // namespace linktest
