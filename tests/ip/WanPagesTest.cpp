// The WAN and secondary-LAN pages of the Ethernet card sheet, opened from the
// System node's "Network" leaf: what they write, refuse and ask.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <string>

#include "EthCardSheetFixture.h"
#include "image/ConfigImage.h"
#include "ip/ui/ConfEth1.h"
#include "ip/ui/ConfEth2.h"
#include "ip/ui/ConfEthL2.h"
#include "ip/ui/EthCardSheet.h"
#include "kit/NexaloApp.h"
#include "support/ConfigFixture.h"
#include "support/NameTable.h"
#include "store/DataMem.h"
#include "system/PortInfo.h"

namespace ethtest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using Wan = CConfEth2;
using Lan2 = CConfEthL2;

class WanPagesTest : public EthCardSheetFixture {
 protected:
  void SetUp() override {
    EthCardSheetFixture::SetUp();
    theApp().ProfileLevel = 2;
  }
};

TEST_F(WanPagesTest, APublicAddressOrHostNameIsWrittenWithItsPort) {
  testsupport::TestNames().Add("pbx.example.com", 0x0A010204);
  const struct Case {
    const char* what;
    unsigned generation;
    const char* address;
    const char* message;
    Texts sent;
  } cases[] = {
      {"address", 6, "10.1.2.3", "", {"W 27e1 500 a010203|13c4"}},
      {"name, generation 4", 4, "pbx.example.com", "", {"W 27e1 500 0|13c4", "W 27f2 500 pbx.example.com"}},
      // No host name stored: none to delete.
      {"name, generation 3", 3, "pbx.example.com", "", {"W 27e1 500 a010204|13c4"}},
      {"unknown name, generation 3", 3, "nowhere.example.com", "Specify an IP address!", {}},
      // Looked up as typed: the name need not fit the PBX's code page, which
      // gets the address alone.
      {"international name, generation 3", 3, "pbx.köln.example", "", {"W 27e1 500 a010205|13c4"}},
      {"name beyond the code page, generation 3", 3, "pbx.łódź.example", "", {"W 27e1 500 a010206|13c4"}},
      {"name beyond the code page, generation 4", 4, "pbx.łódź.example", "The character \"ł\" cannot be stored", {}},
  };
  testsupport::TestNames().Add("pbx.köln.example", 0x0A010205);
  testsupport::TestNames().Add("pbx.łódź.example", 0x0A010206);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    theApp().PbxGeneration = c.generation;
    // Each case starts with no public address nor host name stored.
    for (std::uint16_t token : {std::uint16_t{0x27E1}, std::uint16_t{0x27F2}}) {
      DataMem().Remove(MakeConfigKey(token, 0x0500));
      TheConfigImage().ForgetItem(token, 0x0500);
    }
    EXPECT_EQ(OkWith<Wan>(c.message, [&](Wan& page) {
      EXPECT_TRUE(page.IsControlEnabled(Wan::IDC_WAN_IP));
      Click(page, Wan::IDC_ENABLING);
      // Enabling with the address rewrite on leaves the WAN address to the PBX.
      EXPECT_FALSE(page.IsControlEnabled(Wan::IDC_WAN_IP));
      page.SetItemText(Wan::IDC_PUBLIC_ADDRESS, c.address);
      page.SetItemText(Wan::IDC_PUBLIC_PORT, "5060");
    }), c.sent);
  }
}

TEST_F(WanPagesTest, UncheckingEnablingDeletesThePublicAddress) {
  testsupport::LoadItems(testsupport::ConfigBuilder()
                             .Text(0x27E1, 0x0500, "a010203\x7f" "13c4")
                             .Text(0x27F2, 0x0500, "old.example.com")
                             .Items());
  ASSERT_EQ(Record().publicPort, 5060);
  OnPage<Wan>([&](Sheet& sheet, Wan& page) {
    EXPECT_EQ(page.IsButtonChecked(Wan::IDC_ENABLING), 1);
    EXPECT_EQ(page.GetItemText(Wan::IDC_PUBLIC_ADDRESS), "010.001.002.003");
    EXPECT_EQ(page.GetItemText(Wan::IDC_PUBLIC_PORT), "5060");
    Click(page, Wan::IDC_ENABLING);
    EXPECT_TRUE(page.GetItemText(Wan::IDC_PUBLIC_ADDRESS).empty());
    EXPECT_FALSE(page.IsControlEnabled(Wan::IDC_PUBLIC_PORT));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(SentFields(), (Texts{"D 27e1 500", "D 27f2 500"}));
  EXPECT_FALSE(Record().publicAddress.present);
  EXPECT_EQ(Record().publicPort, 0);
}

// A public host name the PBX holds with an accented letter (its code page,
// one byte per letter) is shown as its letters and blocks no OK of the sheet.
TEST_F(WanPagesTest, AnAccentedPublicHostNameIsShownAsLettersAndKept) {
  theApp().PbxGeneration = 4;
  testsupport::LoadItems(testsupport::ConfigBuilder()
                             .Text(0x27E1, 0x0500, "0\x7f" "13c4")
                             .Text(0x27F2, 0x0500, "pbx.k\xF6ln.de")
                             .Items());
  OnPage<Wan>([&](Sheet& sheet, Wan& page) {
    EXPECT_EQ(page.GetItemText(Wan::IDC_PUBLIC_ADDRESS), "pbx.köln.de");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(SentFields(), Texts{});
}

TEST_F(WanPagesTest, FieldsAreCheckedAndDefaultsDeleted) {
  ExpectFieldCases<Wan>({
      {Wan::IDC_WAN_IP, "10.9.9.9", "", {"W 27e0 500 a090909"}},
      {Wan::IDC_WAN_IP, "192.168.0.128", "", {"D 27e0 500"}},
      {Wan::IDC_WAN_IP, "", "Specify an IP address!", {}},
      {Wan::IDC_VPN_SERVICE_PORT, "40070", "", {"W 2736 500 9c86"}},
      {Wan::IDC_VPN_SERVICE_PORT, "40061", "", {"D 2736 500"}},  // the SIP port + 1
      {Wan::IDC_VPN_SERVICE_PORT, "70000", "Invalid number!", {}},
      {Wan::IDC_DOMAIN_NAME, "www.site.com/", "Invalid URL!", {}},
      {Wan::IDC_DOMAIN_NAME, "www.site.com", "", {"W 277f 500 www.site.com"}},
      {Wan::IDC_DOMAIN_NAME, "", "", {"D 277f 500"}},
  });
  EXPECT_FALSE(Record().vpnServicePort.present);
}

TEST_F(WanPagesTest, TheTwoBoxesChangeOnlyTheirBitsOfOptionsWordA) {
  const struct {
    std::uint32_t before;
    const char* sent;
    std::uint32_t after;
  } cases[] = {
      {0x180000, "D 270a 500", 0},
      {0x380014, "W 270a 500 200014", 0x200014},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, c.before);
    OnPage<Wan>([&](Sheet& sheet, Wan& page) {
      Click(page, Wan::IDC_SERVER_VPN);
      Click(page, Wan::IDC_ADDRESS_REWRITE);
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(SentFields(), Texts{c.sent});
    EXPECT_EQ(Record().options2, c.after);
  }
  // Only the VPN server waits for a PBX reset.
  EXPECT_EQ(theApp().ResetPending, 1);
}

// "Server VPN enable" whose write the PBX refuses, and the user stops: option
// word A keeps what is stored, so that no later write of the word (the
// Configuration options page off line) carries the refused bit.
TEST_F(WanPagesTest, ARefusedServerVpnLeavesOptionsWordAAsStored) {
  const struct {
    const char* what;
    const char* stored;  // nullptr: absent
  } cases[] = {{"absent", nullptr}, {"stored", "10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stored) {
      testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x270A, 0x0500, c.stored).Items());
    } else {  // a configuration without the word: 0, as a read gives it
      RemoveSystemItem(0x270A);
    }
    const std::uint32_t before = Record().options2;
    const std::string storedBefore = Stored(0x270A);
    link.connected = true;
    link.defaultAck = AckResult::NotAcknowledged;
    Prompts().Expect(IDYES, "Record saving failed");
    OnPage<Wan>([&](Sheet& sheet, Wan& page) {
      Click(page, Wan::IDC_SERVER_VPN);
      EXPECT_FALSE(PressOk(sheet));
      if (!sheet.IsStopped()) sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Stored(0x270A), storedBefore);
    EXPECT_EQ(Record().options2, before) << "the refused bit stayed in the record";
    SentFields();
  }
}

TEST_F(WanPagesTest, AnInstallerSeesOnlyTheDomainName) {
  theApp().ProfileLevel = 1;
  OnPage<Wan>([&](Sheet& sheet, Wan& page) {
    for (int id : {Wan::IDC_WAN_IP, Wan::IDC_ENABLING, Wan::IDC_PUBLIC_ADDRESS, Wan::IDC_PUBLIC_PORT,
                   Wan::IDC_SERVER_VPN, Wan::IDC_ADDRESS_REWRITE, Wan::IDC_VPN_SERVICE_PORT})
      EXPECT_TRUE(page.Control(id)->isHidden()) << id;
    EXPECT_FALSE(page.Control(Wan::IDC_DOMAIN_NAME)->isHidden());
    EXPECT_FALSE(page.Control(Wan::IDC_DOMAIN_LABEL)->isHidden());
    sheet.PressButton(IDCANCEL);
  });
}

TEST_F(WanPagesTest, SecondaryLanFieldsAreCheckedAndWritten) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x27E3, 0x0500, 0xFFFF0000).Items());
  const struct Case {
    const char* what;
    const char* ip;
    const char* mask;
    const char* gateway;
    const char* vlan;
    const char* message;
    Texts sent;
  } cases[] = {
      {"address without gateway", "192.168.5.1", nullptr, nullptr, nullptr, "Gateway must be configured", {}},
      {"VLAN 4095", nullptr, nullptr, nullptr, "4095", "Invalid number!", {}},
      {"scattered mask", nullptr, "255.0.255.0", nullptr, nullptr, "Invalid subnet mask!", {}},
      {"gateway outside", "192.168.5.1", "255.255.255.0", "192.168.6.1", nullptr, "Default gateway incompatible", {}},
      {"blank mask", nullptr, "", nullptr, nullptr, "", {"D 27e3 500"}},
      {"network", "192.168.5.1", nullptr, "192.168.5.254", "12", "",
       {"W 27e4 500 c0a80501", "W 27e2 500 c0a805fe", "W 27e5 500 c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OkWith<Lan2>(c.message, [&](Lan2& page) {
      if (c.ip) page.SetItemText(Lan2::IDC_IP_ADDRESS, c.ip);
      if (c.mask) page.SetItemText(Lan2::IDC_SUBNET_MASK, c.mask);
      if (c.gateway) page.SetItemText(Lan2::IDC_GATEWAY, c.gateway);
      if (c.vlan) page.SetItemText(Lan2::IDC_VLAN, c.vlan);
    }), c.sent);
  }
  // A blank mask leaves the image at the default the PBX then uses.
  EXPECT_EQ(Record().lan2Mask, kDefaultSubnetMask);
  EXPECT_EQ(Record().lan2VlanId.value, 12u);
}

TEST_F(WanPagesTest, ASecondaryGatewayOffersToEraseTheLans) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x330B, 0x0000, 0xC0A80001).Items());
  ASSERT_EQ(Port().gateway, 0xC0A80001u);
  OnPage<CConfEth1>([&](Sheet& sheet, CConfEth1& lan) {
    EXPECT_FALSE(lan.ControlAs<platform::IpAddressCtrl>(CConfEth1::IDC_GATEWAY)->IsBlank());
    auto* lan2 = FindSheetPage<Lan2>(&sheet);
    ASSERT_NE(lan2, nullptr);
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(lan2)));
    lan2->SetItemText(Lan2::IDC_IP_ADDRESS, "192.168.5.1");
    lan2->SetItemText(Lan2::IDC_GATEWAY, "192.168.5.254");
    Prompts().Expect(IDYES, "erase the gateway in the LAN configuration page");
    EXPECT_TRUE(sheet.Apply());
    // The LAN page, read again, shows no gateway.
    EXPECT_TRUE(lan.ControlAs<platform::IpAddressCtrl>(CConfEth1::IDC_GATEWAY)->IsBlank());
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(SentFields(), (Texts{"D 330b 0", "W 27e4 500 c0a80501", "W 27e2 500 c0a805fe"}));
  EXPECT_EQ(Port().gateway, kNoAddress);
}

// The LAN page keeps what the user typed there: only its gateway goes, and
// the typed address is still written on OK.
TEST_F(WanPagesTest, ErasingTheLansGatewayKeepsWhatWasTypedOnTheLanPage) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x330B, 0x0000, 0xC0A80001).Items());
  OnPage<CConfEth1>([&](Sheet& sheet, CConfEth1& lan) {
    lan.SetItemText(CConfEth1::IDC_IP_ADDRESS, "192.168.0.20");
    auto* lan2 = FindSheetPage<Lan2>(&sheet);
    ASSERT_NE(lan2, nullptr);
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(lan2)));
    lan2->SetItemText(Lan2::IDC_IP_ADDRESS, "192.168.5.1");
    lan2->SetItemText(Lan2::IDC_GATEWAY, "192.168.5.254");
    Prompts().Expect(IDYES, "erase the gateway in the LAN configuration page");
    EXPECT_TRUE(PressOk(sheet));
    EXPECT_EQ(lan.GetItemText(CConfEth1::IDC_IP_ADDRESS), "192.168.0.20");
    EXPECT_TRUE(lan.ControlAs<platform::IpAddressCtrl>(CConfEth1::IDC_GATEWAY)->IsBlank());
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(SentFields(),
            (Texts{"W 3307 0 c0a80014", "D 330b 0", "W 27e4 500 c0a80501", "W 27e2 500 c0a805fe"}));
  EXPECT_EQ(Port().ipAddress, 0xC0A80014u);
  EXPECT_EQ(Port().gateway, kNoAddress);
}

// "Enabling" without a public address would leave the WAN address to be
// deleted: refused like a blank WAN address, and nothing is written.
TEST_F(WanPagesTest, EnablingWithoutAPublicAddressIsRefused) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x27E0, 0x0500, 0x01020304).Items());
  OnPage<Wan>([&](Sheet& sheet, Wan& page) {
    EXPECT_EQ(page.IsButtonChecked(Wan::IDC_ENABLING), 0);
    Click(page, Wan::IDC_ENABLING);
    Prompts().Expect(IDOK, "Specify an IP address!");
    EXPECT_FALSE(PressOk(sheet));
    EXPECT_TRUE(page.Control(Wan::IDC_PUBLIC_ADDRESS)->hasFocus() || QApplication::focusWidget() == nullptr);
    EXPECT_TRUE(TakeSent().empty());
    // With an address the WAN address stays as stored.
    page.SetItemText(Wan::IDC_PUBLIC_ADDRESS, "10.1.2.3");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  const Texts sent = SentFields();
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& op) { return op.rfind("D 27e0", 0) == 0; }),
            0);
  EXPECT_TRUE(Record().wanAddress.present);
  EXPECT_EQ(Record().wanAddress.value, 0x01020304u);
}

}  // namespace
}  // namespace ethtest
