// Web relays and mail services on line against the fake PBX: a relay created
// from the tree's Add and a pulse duration changed from the root menu's table
// are acknowledged with the relay's leaf shown; the SMTP server written from
// the "Mail services" leaf reaches the PBX with its name item deleted.
#include <gtest/gtest.h>

#include <algorithm>

#include "../shell/LinkFixture.h"
#include "image/ConfigImage.h"
#include "ip/ui/IpClientServiceTable.h"
#include "ip/ui/MailServ.h"
#include "ip/ui/ModRelayT.h"
#include "ip/ui/NewRelay.h"
#include "ip/ui/RelayTab.h"
#include "ip/ui/WebRelayTable.h"
#include "kit/NexaloApp.h"
#include "kit/RecordListBody.h"
#include "kit/Tab.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/IpAddressCtrl.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "support/StoredItems.h"

namespace linktest {
namespace {

using testsupport::bytes::Text;

// Web relays and the mail server are edited through hooked dialogs while connected, and the
// resulting PBX items are compared as text. Numbers are stored as hexadecimal without leading
// zeros, each field ended by a zero byte. Each test clears the recorded requests after connecting,
// so its request counts cover only its own edits.
class IpServicesRoadTest : public LinkFixture {
 protected:
  // Hooks may capture the fixture, so they are cleared while it still exists.
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
};

TEST_F(IpServicesRoadTest, ARelayAndAPulseDurationAreAcknowledged) {
  ConnectAndRead();
  fake_.ClearRequests();
  theApp().ProfileLevel = 2;

  platform::Dialog::SetModalHook<CNewRelay>([this](CNewRelay& d) {
    d.SetItemText(CNewRelay::kNameEdit, "Gate");
    d.ControlAs<platform::IpAddressCtrl>(CNewRelay::kAddressCtrl)->SetAddress(0x0A000001);
    d.SetItemText(CNewRelay::kPortEdit, "80");
    Prompts().Expect(platform::IDOK, "New web relay created:");
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  ASSERT_TRUE(TreeMenuCommand(TK_WEB_RELAY, ID_ADD));
  ASSERT_TRUE(Pump([] { return TreeLeafTexts(TK_WEB_RELAY) == std::vector<std::string>{"0-Gate"}; }));
  EXPECT_EQ(fake_.Item(0x3D01, 0x1400), Bytes({'a', '0', '0', '0', '0', '0', '1', 0, '5', '0', 0}));
  EXPECT_EQ(fake_.Item(0x3D02, 0x1400), Text("Gate"));

  platform::Dialog::SetModalHook<CRelayTab>([](CRelayTab& tab) {
    // Modify opens this dialog from within the table's hook, so its own hook must be set before
    // the button is pressed.
    platform::Dialog::SetModalHook<CModRelayT>([](CModRelayT& d) {
      // The duration is stored as the bits of a single-precision float: 1.5 is 0x3FC00000, hence
      // "3fc00000" below.
      d.SetItemText(CModRelayT::kDurationEdit, "1.5");
      d.PressButton(platform::IDOK);
      return d.result();
    });
    tab.List()->SelectRowsWithData({0});
    tab.PressButton(CRecordListBody::kModifyButton);
    EXPECT_EQ(tab.List()->CellText(0, 1).toStdString(), "1.5 sec");
    // The inner OK has already saved the duration, so leaving the table with Cancel does not take
    // it back.
    return platform::IDCANCEL;
  });
  ASSERT_TRUE(TreeMenuCommand(TK_WEB_RELAY, kCmdRelayDurations));
  // Duration 0 shares its id with relay 0, which keeps its items.
  EXPECT_EQ(fake_.Item(0x3D03, 0x1400), Text("3fc00000"));
  EXPECT_EQ(fake_.Item(0x3D02, 0x1400), Text("Gate"));
  // Three writes in all: the relay's address with port, its name, and the duration.
  EXPECT_EQ(fake_.RequestsWithCode(0xFF02).size(), 3u);
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(IpServicesRoadTest, TheSmtpServerIsWrittenFromMailServices) {
  // The server starts out as a host name, held in an item separate from the address.
  fake_.SetTextItem(0x2B14, 0x0500, "smtp.example.org");
  ConnectAndRead();
  fake_.ClearRequests();
  theApp().ProfileLevel = 2;
  platform::Dialog::SetModalHook<CMailServ>([](CMailServ& d) {
    EXPECT_EQ(d.GetItemText(CMailServ::kServerEdit), "smtp.example.org");
    // A numeric address goes to 0x2B12 as "c0a80119" (192 is c0, 168 is a8, 1 is 01, 25 is 19).
    // Port 587 is 0x24b.
    d.SetItemText(CMailServ::kServerEdit, "192.168.1.25");
    d.SetItemText(CMailServ::kPortEdit, "587");
    d.PressButton(platform::IDOK);
    return d.result();
  });
  TheTree()->OpenItem(TK_IP_CLIENT_SERVICES, 1);
  platform::DrainPostedMessages();
  EXPECT_EQ(fake_.Item(0x2B12, 0x0500), Text("c0a80119"));
  EXPECT_EQ(fake_.Item(0x2B13, 0x0500), Text("24b"));
  const auto deletes = fake_.RequestsWithCode(0xFF03);
  // Exactly one deletion, that of the name item: otherwise the PBX would hold the old name beside
  // the new address.
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].arg2, 0x2B14);
  EXPECT_FALSE(fake_.Item(0x2B14, 0x0500).has_value());
  EXPECT_EQ(TheConfigImage().ipClientServices.Record().smtp.address.value, 0xC0A80119u);
}

}  // namespace
}  // namespace linktest
