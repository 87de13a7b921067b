// The Ethernet card sheet and its LAN page, opened from the System node's
// "Network" leaf: the pages by profile, the caption, the vendors in use, and
// what the LAN page writes, refuses and asks.
#include <gtest/gtest.h>

#include <QChildEvent>
#include <QGuiApplication>
#include <algorithm>
#include <string>
#include <vector>

#include "EthCardSheetFixture.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "ip/IpPhoneModels.h"
#include "ip/TimeServers.h"
#include "ip/ui/ConfEth1.h"
#include "ip/ui/ConfEthL2.h"
#include "ip/ui/ConfPh.h"
#include "ip/ui/EthCardSheet.h"
#include "ip/ui/Network.h"
#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "store/ProgramSettings.h"
#include "support/ConfigFixture.h"
#include "support/FakeHttpServer.h"
#include "support/FakeLink.h"
#include "support/NameTable.h"
#include "system/PortInfo.h"

namespace ethtest {
namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

// Base of the tests that drive the LAN page. They share one stored configuration within a test, so
// the rows of a case table build on what earlier rows saved, and the order of rows matters.
class EthCardSheetTest : public EthCardSheetFixture {
 protected:
  using Lan = CConfEth1;
  // Gives the control itself, for calls such as Clear and IsBlank that the page's text functions
  // do not offer.
  static platform::IpAddressCtrl* Address(Lan& page, int id) { return page.ControlAs<platform::IpAddressCtrl>(id); }
};

// Profile 0 gets five pages, profiles 1 and 2 the same ten. The two vendor pages at the end come
// from the phones on 300 and 301; the Aastra model on 302 adds no page because it has no 0x11D
// item.
TEST_F(EthCardSheetTest, PagesFollowTheProfileUnderThePortCaption) {
  const struct {
    int profile;
    Texts captions;
  } cases[] = {
      {0, {"Network", "LAN configuration", "SIP configuration", "Grandstream IP phones", "Snom IP phones"}},
      {1,
       {"Network", "LAN configuration", "WAN configuration", "Secondary LAN configuration", "Static routes",
        "Local networks", "SIP configuration", "DHCP server", "Grandstream IP phones", "Snom IP phones"}},
      {2,
       {"Network", "LAN configuration", "WAN configuration", "Secondary LAN configuration", "Static routes",
        "Local networks", "SIP configuration", "DHCP server", "Grandstream IP phones", "Snom IP phones"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    theApp().ProfileLevel = c.profile;
    std::string title;
    Texts captions;
    RunSheet(kNetwork, [&](Sheet& sheet) {
      title = sheet.windowTitle().toStdString();
      captions = Captions(sheet);
      // Cancel closes each of the three sheets, so the single check after the loop can demand that
      // opening them wrote nothing at all.
      sheet.PressButton(IDCANCEL);
    });
    EXPECT_EQ(title, "Port configuration 0/00 (ETH)");
    EXPECT_EQ(captions, c.captions);
  }
  EXPECT_TRUE(TakeSent().empty());
}

// Both halves are needed for a vendor to count: the model number in 0x118 and the phone text in
// 0x11D. Extension 302 has the first without the second, and 300 is brought to the same state
// halfway through the test while its model stays.
TEST_F(EthCardSheetTest, AVendorIsInUseOnlyThroughAnExtensionWithAnIpPhone) {
  EXPECT_TRUE(HasIpPhonesOfVendor(VENDOR_GRANDSTREAM));
  EXPECT_TRUE(HasIpPhonesOfVendor(VENDOR_SNOM));
  EXPECT_FALSE(HasIpPhonesOfVendor(VENDOR_THOMSON));
  // 302 has an Aastra model but no IP phone.
  EXPECT_FALSE(HasIpPhonesOfVendor(VENDOR_AASTRA));
  // 300 loses its IP phone.
  DataMem().Remove(MakeConfigKey(0x011D, 0x8064));
  // The item is taken out of the data store and out of the configuration image, so neither can
  // still report a phone on 300 when the vendor is asked for again.
  TheConfigImage().ForgetItem(0x011D, 0x8064);
  EXPECT_FALSE(HasIpPhonesOfVendor(VENDOR_GRANDSTREAM));
}

// Sees the cursor shown while each page joins a sheet.
class PageJoinCursors : public QObject {
 public:
  // The filter sits on the application object, so it sees the events of the sheet and its pages
  // without knowing them beforehand. The destructor takes it off again, which ties the watching to
  // the object's scope.
  PageJoinCursors() { qApp->installEventFilter(this); }
  ~PageJoinCursors() override { qApp->removeEventFilter(this); }
  std::vector<int> shapes;  // -1: no cursor of the program's own

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The dynamic_cast recognises a page only if it was fully built before it got its parent. A
    // child that is given its parent in a base class constructor is not yet a PropertyPage when
    // ChildAdded arrives, and would not be counted.
    if (event->type() == QEvent::ChildAdded &&
        dynamic_cast<platform::PropertyPage*>(static_cast<QChildEvent*>(event)->child())) {
      const QCursor* cursor = QGuiApplication::overrideCursor();
      shapes.push_back(cursor ? static_cast<int>(cursor->shape()) : -1);
    }
    // False lets the event travel on to its receiver; the filter just watches.
    return false;
  }
};

TEST_F(EthCardSheetTest, TheSheetIsBuiltUnderTheWaitCursorAndRunsWithoutIt) {
  std::vector<int> shapes;
  int shownWith = 0;
  {
    // The watcher lives in an inner block, so it is uninstalled before the results are checked.
    // Its list is copied out first because it dies with the object.
    PageJoinCursors joins;
    RunSheet(kNetwork, [&](Sheet& sheet) {
      const QCursor* cursor = QGuiApplication::overrideCursor();
      // This runs while the sheet is already open, so it records the cursor the user would work
      // with, as opposed to the one shown during building.
      shownWith = cursor ? static_cast<int>(cursor->shape()) : -1;
      sheet.PressButton(IDCANCEL);
    });
    shapes = joins.shapes;
  }
  // Without this check the loop below would pass on an empty list, that is, when no page was seen
  // joining.
  ASSERT_FALSE(shapes.empty());
  for (int shape : shapes) EXPECT_EQ(shape, static_cast<int>(Qt::WaitCursor));
  EXPECT_EQ(shownWith, -1);
  // Override cursors form a stack, so one that was set and not restored would still be found here.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Port 5 has no descriptor. Opening its sheet must end in a message box, and the modal hook turns
// a sheet that opens anyway into a test failure instead of letting it wait for input.
TEST_F(EthCardSheetTest, APortWithoutSettingsOpensNoSheet) {
  ASSERT_EQ(FindPortInfo(5, 0), nullptr);
  Prompts().Expect(IDOK, "cannot open");
  platform::Dialog::SetModalHook<CRecordSheet>([](Sheet&) {
    ADD_FAILURE() << "a sheet opened";
    return IDCANCEL;
  });
  OpenEthCardSheet(5);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(EthCardSheetTest, AddressMaskAndGatewayAreCheckedAndWrittenWithThePortCode) {
  const struct Case {
    const char* what;
    const char* ip;
    const char* mask;
    const char* gateway;
    const char* message;
    Texts sent;
  } cases[] = {
      {"scattered mask, no gateway", nullptr, "255.0.255.0", nullptr, "Invalid subnet mask!", {}},
      {"scattered mask, gateway", nullptr, "255.0.255.0", "192.168.0.1", "Invalid subnet mask!", {}},
      {"gateway outside", nullptr, nullptr, "10.0.0.1", "Default gateway incompatible", {}},
      {"gateway inside", nullptr, "255.255.0.0", "192.168.7.1", "", {"W 330a 0 ffff0000", "W 330b 0 c0a80701"}},
      {"default mask, no gateway", nullptr, "255.255.255.0", "", "", {"D 330a 0", "D 330b 0"}},
      // A partly typed address is no address with zeros filled in.
      {"incomplete address", "192.168.0", nullptr, nullptr, "Incomplete IP address", {}},
      {"incomplete mask", nullptr, "255.255.", nullptr, "Incomplete IP address", {}},
      {"incomplete gateway", nullptr, nullptr, "10.", "Incomplete IP address", {}},
      {"address", "10.0.0.2", nullptr, nullptr, "", {"W 3307 0 a000002"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // OkWith queues the expected box before it opens the page, and cancels the sheet after a
    // refusal, so a refused row leaves the stored values as they were for the next one.
    EXPECT_EQ(OkWith<Lan>(c.message, [&](Lan& page) {
      if (c.ip) page.SetItemText(Lan::IDC_IP_ADDRESS, c.ip);
      if (c.mask) page.SetItemText(Lan::IDC_SUBNET_MASK, c.mask);
      if (c.gateway) page.SetItemText(Lan::IDC_GATEWAY, c.gateway);
    }), c.sent);
  }
  // The address of the last row is stored, and the mask and gateway are back at their defaults,
  // although a default is stored as a deleted item and not as a value.
  EXPECT_EQ(Port().ipAddress, 0x0A000002u);
  EXPECT_EQ(Port().subnetMask, kDefaultSubnetMask);
  EXPECT_EQ(Port().gateway, kNoAddress);
}

// The rows pair a write with a later delete, since a default can be seen to be deleted only when
// another value is stored. For the VLAN, 4094 is written as ffe, 4095 is refused and leaves 4094
// in place, and 0 then deletes the item. For the base port, 40200 is stored as 9d08 so that the
// empty field has something to delete, just as 40000 did after 40100. 65536 is the first number
// that does not fit in 16 bits.
TEST_F(EthCardSheetTest, NumbersAreRangeCheckedAndDefaultsDeleted) {
  ExpectFieldCases<Lan>({
      {Lan::IDC_VLAN, "4094", "", {"W 27e6 500 ffe"}},
      {Lan::IDC_VLAN, "4095", "Invalid number!", {}},
      {Lan::IDC_VLAN, "0", "", {"D 27e6 500"}},
      {Lan::IDC_BASE_PORT, "40100", "", {"W 3315 0 9ca4"}},
      {Lan::IDC_BASE_PORT, "40000", "", {"D 3315 0"}},
      {Lan::IDC_BASE_PORT, "40200", "", {"W 3315 0 9d08"}},
      {Lan::IDC_BASE_PORT, "", "", {"D 3315 0"}},
      {Lan::IDC_BASE_PORT, "65536", "Invalid number!", {}},
      {Lan::IDC_HTTP_PORT, "8080", "", {"W 2733 500 1f90"}},
      {Lan::IDC_HTTP_PORT, "40080", "", {"D 2733 500"}},
  });
  // A deleted system item is marked as not present in the record, whereas the port descriptor
  // shows its default value again.
  EXPECT_FALSE(Record().httpPort.present);
  EXPECT_FALSE(Record().vlanId.present);
  EXPECT_EQ(Port().basePort, kDefaultBasePort);
}

TEST_F(EthCardSheetTest, TheRegisterServiceAsksOnceAndDropsTheDefaultPortInServerMode) {
  // Client mode writes the port; a register address equal to the PBX's asks
  // once: No keeps the page, Yes goes on.
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    EXPECT_EQ(page.IsButtonChecked(Lan::IDC_CLIENT_MODE), 1);
    EXPECT_EQ(page.GetItemText(Lan::IDC_REGISTER_PORT), "40009");
    // This is the port's own address, kLanIp, which is what brings up the question.
    page.SetItemText(Lan::IDC_REGISTER_ADDRESS, "192.168.0.10");
    page.SetItemText(Lan::IDC_REGISTER_PORT, "40009");
    Prompts().Expect(IDNO, "equal to Pabx IP address");
    EXPECT_FALSE(PressOk(sheet));
    Prompts().Expect(IDYES, "equal to Pabx IP address");
    // Apply saves with the answer Yes. The OK that follows finds nothing changed, so it neither
    // asks again nor writes the two items a second time.
    EXPECT_TRUE(sheet.Apply());
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // 40009 is 9c49 in hex. In client mode the port is written although it equals the default that
  // the page showed at first.
  EXPECT_EQ(SentFields(), (Texts{"W 3308 0 c0a8000a", "W 3309 0 9c49"}));

  // Server mode points the register service at the PBX and deletes the
  // default port.
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    Click(page, Lan::IDC_SERVER_MODE);
    EXPECT_FALSE(page.IsControlEnabled(Lan::IDC_REGISTER_ADDRESS));
    page.SetItemText(Lan::IDC_IP_ADDRESS, "192.168.0.12");
    Click(page, Lan::IDC_SERVER_MODE);
    EXPECT_EQ(page.GetItemText(Lan::IDC_REGISTER_ADDRESS), "192.168.0.12");
    page.SetItemText(Lan::IDC_REGISTER_PORT, "40009");
    EXPECT_TRUE(PressOk(sheet));
  });
  // The register address follows the port's new address, bit 0x1000 of the options marks server
  // mode, and the port number written in client mode is deleted because it is the default. No
  // question is queued here, although both addresses are equal.
  EXPECT_EQ(SentFields(), (Texts{"W 3307 0 c0a8000c", "W 3308 0 c0a8000c", "W 3301 0 1000", "D 3309 0"}));
  EXPECT_EQ(Port().options & 0x1000, 0x1000u);
  EXPECT_EQ(Port().registerPortSet, 0);
}

TEST_F(EthCardSheetTest, TheDnsPairIsWrittenOrDeletedBackToTheDefault) {
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    page.SetItemText(Lan::IDC_DNS_PRIMARY, "8.8.8.8");
    page.SetItemText(Lan::IDC_DNS_SECONDARY, "8.8.4.4");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(SentFields(), Texts{"W 2731 500 8080808|8080404"});
  EXPECT_EQ(Port().dnsSecondary, 0x08080404u);
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    Address(page, Lan::IDC_DNS_PRIMARY)->Clear();
    Address(page, Lan::IDC_DNS_SECONDARY)->Clear();
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(SentFields(), Texts{"D 2731 500"});
  EXPECT_EQ(Port().dnsPrimary, kDefaultDnsPrimary);
  EXPECT_EQ(Port().dnsSecondary, kDefaultDnsSecondary);
  // Neither asks for a PBX reset.
  EXPECT_EQ(theApp().ResetPending, 0);
}

// The time server is kept in one of two items, 0x272E for an address and 0x2752 for a name.
// Storing one deletes the other if it is there, so what a row sends depends on what the rows
// before it left behind. The first row drops the old name, the second finds no name to drop, and
// the third replaces the address by a name.
TEST_F(EthCardSheetTest, TheTimeServerIsAnAddressOrANameByGeneration) {
  // Row 0 of the combo is "None", so this server, index 0 of the table, is chosen as row 1 below.
  const DefaultTimeServer& first = kDefaultTimeServers[0];
  testsupport::TestNames().Add(first.name, first.address);
  const std::string firstHex = "d8ef2300";
  // A name stored before: an address written drops it.
  testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x2752, 0x0500, "ntp.old.test").Items());
  const struct Case {
    const char* what;
    unsigned generation;
    int row;             // -1: typed
    const char* typed;
    const char* message;
    Texts sent;
  } cases[] = {
      {"typed address", 6, -1, "10.1.1.1", "", {"W 272e 500 a010101", "D 2752 500"}},
      {"default server, generation 3", 3, 1, "", "", {"W 272e 500 " + firstHex}},
      {"default server, generation 4", 4, 1, "", "", {"W 2752 500 time1.google.com", "D 272e 500"}},
      {"None", 6, 0, "", "", {"D 2752 500"}},
      {"typed name, generation 3", 3, -1, "time1.google.com", "", {"W 272e 500 " + firstHex}},
      {"unknown name, generation 3", 3, -1, "ntp.nowhere.test", "Specify an IP address!", {}},
      // Digits and dots are an address, whole, or refused: never a name, never resolved.
      {"partial address, generation 3", 3, -1, "1.2.3", "Invalid IP address!", {}},
      {"partial address, generation 5", 5, -1, "10.1", "Invalid IP address!", {}},
      {"number above 255, generation 5", 5, -1, "192.168.1.300", "Invalid IP address!", {}},
      // Below generation 4 a name is looked up as typed, whatever its letters;
      // from 4 it goes to the PBX, which cannot hold every letter.
      {"typed international name, generation 3", 3, -1, "ntp.köln.test", "", {"W 272e 500 a0b0c0d"}},
      {"typed name beyond the code page, generation 3", 3, -1, "ntp.łódź.test", "", {"W 272e 500 a0b0c0e"}},
      {"typed name beyond the code page, generation 5", 5, -1, "ntp.łódź.test",
       "The character \"ł\" cannot be stored", {}},
      {"typed name, generation 5", 5, -1, "ntp.nowhere.test", "", {"W 2752 500 ntp.nowhere.test", "D 272e 500"}},
  };
  // These two names are given addresses for the lookups made at generation 3. ntp.nowhere.test is
  // left unknown on purpose: it is refused there, yet accepted at generation 5, where the name is
  // stored without a lookup.
  testsupport::TestNames().Add("ntp.köln.test", 0x0A0B0C0D);
  testsupport::TestNames().Add("ntp.łódź.test", 0x0A0B0C0E);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The generation is set before the page opens and holds for the whole run of the row,
    // including the save.
    theApp().PbxGeneration = c.generation;
    EXPECT_EQ(OkWith<Lan>(c.message, [&](Lan& page) {
      // Choosing a row and typing its text are different paths through the page, so both are
      // driven: time1.google.com is chosen in two rows and typed in another, and at generation 3
      // both end in the same address.
      if (c.row >= 0) {
        Choose(page, Lan::IDC_SNTP, c.row);
      } else {
        Type(page, Lan::IDC_SNTP, c.typed);
      }
    }), c.sent);
  }
  // The last row stored a name, which also removed the address left by the earlier lookup of
  // ntp.łódź.test.
  EXPECT_EQ(Record().sntpName.Bytes(), "ntp.nowhere.test");
  EXPECT_FALSE(Record().sntpAddress.present);
}

// Opens the page on four stored states. An address from the default table is shown by its server's
// name and as a chosen row, another address or name as plain text without a row, and nothing
// stored as "None".
TEST_F(EthCardSheetTest, TheStoredTimeServerIsShownAsChosenOrAsText) {
  const struct {
    bool address;
    std::uint32_t value;
    const char* name;
    const char* shown;
    bool chosen;
  } cases[] = {
      {true, kDefaultTimeServers[1].address, "", kDefaultTimeServers[1].name, true},
      {true, 0x0A010101, "", "010.001.001.001", false},
      {false, 0, "ntp.example.org", "ntp.example.org", false},
      {false, 0, "", "None", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // Each row sets or removes both items, so nothing from the row before can decide what is
    // shown.
    if (c.address)
      StoreSystemNumber(TOKEN_SNTP_ADDRESS, c.value);
    else
      RemoveSystemItem(TOKEN_SNTP_ADDRESS);
    if (*c.name)
      StoreSystemText(TOKEN_SNTP_NAME, c.name);
    else
      RemoveSystemItem(TOKEN_SNTP_NAME);
    OnPage<Lan>([&](Sheet& sheet, Lan& page) {
      EXPECT_EQ(page.GetItemText(Lan::IDC_SNTP), c.shown);
      EXPECT_EQ(page.ComboGetCurSel(Lan::IDC_SNTP) >= 0, c.chosen);
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_TRUE(SentFields().empty());
  }
}

// A gateway on the LAN and one on the secondary LAN exclude each other. Typing the first while the
// second is stored brings up a question: No keeps the page open and writes nothing, Yes deletes
// the secondary address and gateway before the new gateway is written.
TEST_F(EthCardSheetTest, ALanGatewayOffersToEraseTheSecondaryLans) {
  testsupport::LoadItems(
      testsupport::ConfigBuilder().Number(0x27E2, 0x0500, 0xC0A80501).Number(0x27E4, 0x0500, 0xC0A80502).Items());
  ASSERT_EQ(Record().lan2Gateway, 0xC0A80501u);
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    // The secondary LAN page, open in the same sheet, shows the erase.
    auto* lan2 = FindSheetPage<CConfEthL2>(&sheet);
    ASSERT_NE(lan2, nullptr);
    // The secondary page has to be shown once before the question, because the test looks at its
    // controls and a page is filled on its first showing.
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(lan2)));
    EXPECT_FALSE(lan2->ControlAs<platform::IpAddressCtrl>(CConfEthL2::IDC_GATEWAY)->IsBlank());
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(&page)));
    page.SetItemText(Lan::IDC_GATEWAY, "192.168.0.1");
    Prompts().Expect(IDNO, "erase IP and gateway in the secondary LAN");
    EXPECT_FALSE(PressOk(sheet));
    EXPECT_TRUE(TakeSent().empty());
    Prompts().Expect(IDYES, "erase IP and gateway in the secondary LAN");
    // The second attempt is answered Yes and saves through Apply, which leaves the sheet open so
    // that the emptied fields of the other page can be read.
    EXPECT_TRUE(sheet.Apply());
    EXPECT_TRUE(lan2->ControlAs<platform::IpAddressCtrl>(CConfEthL2::IDC_GATEWAY)->IsBlank());
    EXPECT_TRUE(lan2->ControlAs<platform::IpAddressCtrl>(CConfEthL2::IDC_IP_ADDRESS)->IsBlank());
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // The three operations come from the Apply; the OK after it adds nothing. The deletes stand
  // before the write, so the two gateways are not stored together at any point.
  EXPECT_EQ(SentFields(), (Texts{"D 27e2 500", "D 27e4 500", "W 330b 0 c0a80001"}));
  EXPECT_EQ(Record().lan2Gateway, kNoAddress);
  EXPECT_FALSE(Record().lan2Address.present);
}

// The secondary LAN page loses its address and gateway only: a VLAN typed
// there is still written on OK.
TEST_F(EthCardSheetTest, ErasingTheSecondaryGatewayKeepsWhatWasTypedOnItsPage) {
  testsupport::LoadItems(
      testsupport::ConfigBuilder().Number(0x27E2, 0x0500, 0xC0A80501).Number(0x27E4, 0x0500, 0xC0A80502).Items());
  // The VLAN is typed on the secondary page first and the gateway on the LAN page afterwards, so
  // the erase meets a page that already holds an unsaved entry. Refilling that page from the
  // stored data would lose the 12.
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    auto* lan2 = FindSheetPage<CConfEthL2>(&sheet);
    ASSERT_NE(lan2, nullptr);
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(lan2)));
    lan2->SetItemText(CConfEthL2::IDC_VLAN, "12");
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(&page)));
    page.SetItemText(Lan::IDC_GATEWAY, "192.168.0.1");
    Prompts().Expect(IDYES, "erase IP and gateway in the secondary LAN");
    EXPECT_TRUE(PressOk(sheet));
    EXPECT_EQ(lan2->GetItemText(CConfEthL2::IDC_VLAN), "12");
    EXPECT_TRUE(lan2->ControlAs<platform::IpAddressCtrl>(CConfEthL2::IDC_GATEWAY)->IsBlank());
    EXPECT_TRUE(lan2->ControlAs<platform::IpAddressCtrl>(CConfEthL2::IDC_IP_ADDRESS)->IsBlank());
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // The LAN page writes first, then the secondary page adds its VLAN, 12 as c. The secondary page
  // does not delete its address and gateway a second time.
  EXPECT_EQ(SentFields(), (Texts{"D 27e2 500", "D 27e4 500", "W 330b 0 c0a80001", "W 27e5 500 c"}));
  EXPECT_EQ(Record().lan2VlanId.value, 12u);
}

// The 51 version items of the IP phones' model groups.
constexpr std::uint16_t kVersionItems[] = {
    0x2746, 0x2747, 0x2748, 0x2749, 0x274A, 0x274B, 0x274C, 0x274D, 0x274F, 0x2751, 0x2754, 0x2756, 0x275C,
    0x275E, 0x2761, 0x2762, 0x2763, 0x2764, 0x2768, 0x2769, 0x276A, 0x276E, 0x276F, 0x2771, 0x2773, 0x2776,
    0x277C, 0x277E, 0x27EC, 0x27EE, 0x27F6, 0x27FB, 0x27FD, 0x6021, 0x6023, 0x6025, 0x6027, 0x6029, 0x602B,
    0x602D, 0x602F, 0x6031, 0x6033, 0x6035, 0x6037, 0x6039, 0x603B, 0x603D, 0x603F, 0x6041, 0x6043,
};

// Adds a local HTTP server with two provisioning directories, phones/ and fw/, which the combos of
// the LAN page offer as choices. The tests tell the two apart by what a vendor page lists after
// loading and by the address found in the stored items.
class ProvisioningServerTest : public EthCardSheetTest {
 protected:
  void SetUp() override {
    // The base setup runs first, so that the profile and the list of servers set below are not
    // overwritten by it.
    EthCardSheetTest::SetUp();
    theApp().ProfileLevel = 3;  // the local server shows only to the service profile
    theApp().ProvisioningUrls = {Phones(), Fw()};
    // Both servers list the vendors' directories.
    server_.Serve("/phones/IpPhones.csv", "h\nlk/;gs/;th/;sn/;ye/;po/;as/\n");
    // The two lists differ in one entry, gs/ against gs2/. A Grandstream file or firmware path
    // with gs2 in it can therefore only stem from the fw/ server.
    server_.Serve("/fw/IpPhones.csv", "h\nlk/;gs2/;th/;sn/;ye/;po/;as/\n");
  }
  // Returns a reference into the configuration image and no copy, so a call made while a sheet is
  // open sees the block as it is at that moment.
  static const ProvisioningBlock& Block() { return TheConfigImage().provisioning.Records(); }
  // The rows of a vendor page's first version list.
  static Texts VersionRows(platform::Dialog& page) {
    Texts texts;
    auto* box = page.ControlAs<QComboBox>(CConfPhPage::kFirstList);
    // A page without the combo gives an empty list here, which then fails in the comparison
    // instead of crashing the test.
    for (int i = 0; box && i < box->count(); ++i) texts.push_back(box->itemText(i).toStdString());
    return texts;
  }
  std::string Phones() const { return server_.Location("phones/"); }
  std::string Fw() const { return server_.Location("fw/"); }

  testsupport::FakeHttpServer server_;
};

TEST_F(ProvisioningServerTest, TypedServerTextsMustBeProvisioningAddresses) {
  const std::string tooLong = "www.site.com/" + std::string(248, 'd') + "/";
  ASSERT_EQ(tooLong.size(), 262u);
  const struct Case {
    int combo;
    std::string typed;
    const char* message;
    Texts sent;
    // The versions list deleted is the default address again, which the
    // page fails to load from here.
    bool defaultListFails = false;
  } cases[] = {
      {Lan::IDC_VERSIONS_LIST, "prov.example.com/phones", "Invalid URL!", {}},
      {Lan::IDC_LOCAL_SERVER, "10.0.0.9/fw", "Invalid URL!", {}},
      {Lan::IDC_VERSIONS_LIST, tooLong, "Invalid URL!", {}},
      {Lan::IDC_VERSIONS_LIST, "", "", {}},
      {Lan::IDC_LOCAL_SERVER, "10.0.0.7/fw/", "", {}, true},
  };
  // A versions list is stored beforehand so that the row with the empty text has an item to
  // delete.
  testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x273F, 0x0500, Phones()).Items());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // After that delete the page falls back on the default address, so the last row meets the
    // loading failure when it opens the page. The box is queued here, before OkWith opens the
    // sheet.
    if (c.defaultListFails) Prompts().Expect(IDOK, "temporarily impossible to load");
    EXPECT_EQ(OkWith<Lan>(c.message, [&](Lan& page) {
      Type(page, c.combo, c.typed);
      // Typing must leave no row selected, or the save could take the selected row's text for the
      // typed one.
      EXPECT_EQ(page.ComboGetCurSel(c.combo), platform::CB_ERR);
    }), c.sent);
    // An empty versions list deletes its item: the block shows the default
    // address, as a read gives it.
    if (c.combo == Lan::IDC_VERSIONS_LIST && c.typed.empty()) {
      EXPECT_EQ(Stored(0x273F), "<absent>");
      EXPECT_EQ(Block().versionsListAddress.Bytes(), kDefaultProvisioningUrl);
    }
  }
  // The next save leaves the versions list, which the user did not change,
  // as stored; the typed local server is written.
  EXPECT_EQ(Stored(0x273F), "<absent>");
  EXPECT_EQ(Stored(0x273A), "10.0.0.7/fw/");
  EXPECT_EQ(Block().localServerAddress.Bytes(), "10.0.0.7/fw/");
}

// The version items, with the firmware location of the first group, which stays.
std::vector<testsupport::ConfigItem> ChosenVersions() {
  testsupport::ConfigBuilder b;
  for (std::uint16_t token : kVersionItems) b.Text(token, 0x0500, "1.0");
  b.Text(0x273D, 0x0500, "fw/th/");
  return b.Items();
}

// Saving another versions list makes the versions picked from the old one meaningless, so all 51
// items are deleted ahead of the new address. The check uses TakeSent and not SentFields, which
// would leave out the 273f write that ends the sequence.
TEST_F(ProvisioningServerTest, ChoosingAVersionsListDiscardsEveryChosenVersion) {
  testsupport::LoadItems(ChosenVersions());
  ASSERT_EQ(Block().table4[11].versionLabel.Bytes(), "1.0");
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    EXPECT_EQ(page.GetItemText(Lan::IDC_VERSIONS_LIST), kDefaultProvisioningUrl);
    ChooseText(page, Lan::IDC_VERSIONS_LIST, Phones());
    EXPECT_EQ(Block().versionsListAddress.Bytes(), kDefaultProvisioningUrl);  // chosen, not saved
    EXPECT_TRUE(PressOk(sheet));
  });
  Texts expected;
  for (std::uint16_t token : kVersionItems) {
    char op[32];
    // The recorded texts use lower-case hex without leading zeros, so the first token becomes "D
    // 2746 500".
    std::snprintf(op, sizeof op, "D %x 500", token);
    expected.push_back(op);
  }
  expected.push_back("W 273f 500 " + Phones());  // once, for one OK
  EXPECT_EQ(TakeSent(), expected);
  EXPECT_EQ(Stored(0x273D), "fw/th/");
  EXPECT_TRUE(Block().table2[0].versionLabel.empty());
  EXPECT_TRUE(Block().table4[11].versionLabel.empty());
}

// The link refuses the second of the 51 deletes. Answering Yes to the question about stopping ends
// the save there, so neither the other deletes nor the new server address are sent.
TEST_F(ProvisioningServerTest, ARefusedDeleteStopsTheSheetWithNothingMoreWritten) {
  testsupport::LoadItems(ChosenVersions());
  ASSERT_EQ(Block().table2[0].versionLabel.Bytes(), "1.0");
  testsupport::RefusingLink refusing;
  refusing.token = 0x2747;
  refusing.id = 0x0500;
  Prompts().Expect(IDYES, "stop");
  const int result = OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    ChooseText(page, Lan::IDC_VERSIONS_LIST, Phones());
    // The button is pressed directly and the outcome is read from the sheet's result, which must
    // be something other than IDOK.
    sheet.PressButton(IDOK);
  });
  EXPECT_NE(result, IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  // The refused delete is recorded too, since it was sent; no third operation follows it.
  EXPECT_EQ(testsupport::SentItemOps(refusing), (Texts{"D 2746 500", "D 2747 500"}));
  EXPECT_EQ(Block().table2[0].versionLabel.Bytes(), "1.0");  // the selections go only after every delete
}

// Both combos are changed and then the sheet is cancelled. With no server item stored, going back
// means the default address for the versions list and an empty text for the local server.
TEST_F(ProvisioningServerTest, CancelAfterAChoicePutsBackTheStoredTexts) {
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    ChooseText(page, Lan::IDC_VERSIONS_LIST, Fw());
    ChooseText(page, Lan::IDC_LOCAL_SERVER, Phones());
    EXPECT_TRUE(Block().localServerAddress.empty());  // chosen, not saved
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(Block().versionsListAddress.Bytes(), kDefaultProvisioningUrl);
  EXPECT_TRUE(Block().localServerAddress.empty());
}

// A choice on the LAN page reaches the vendor pages of the same sheet at once. The Grandstream
// page, shown before, must reload and swap 1.0.1 for the two versions of the other server, while
// the Snom page has not been shown and must stay unfilled.
TEST_F(ProvisioningServerTest, AnotherVersionsListFillsTheOpenVendorPageAgain) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x273F, 0x0500, Phones()).Items());
  server_.Serve("/phones/gs/GS.csv", "g0;f0\n1.0.1;gxp.bin\n");
  server_.Serve("/fw/gs2/GS.csv", "g0;f0\n2.0.1;gxp.bin\n2.0.2;gxp2.bin\n");
  const auto rows = VersionRows;
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    auto* grandstream = FindSheetPage<CConfPhGs>(&sheet);
    auto* snom = FindSheetPage<CConfPhSn>(&sheet);
    ASSERT_NE(grandstream, nullptr);
    ASSERT_NE(snom, nullptr);
    // Showing the page fills it from the stored server and makes it one of the pages the later
    // choice has to refresh.
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(grandstream)));
    EXPECT_EQ(rows(*grandstream), (Texts{"None", "1.0.1"}));
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(&page)));
    ChooseText(page, Lan::IDC_VERSIONS_LIST, Fw());
    // The open page read the other server's list; the page never shown
    // stays for its first showing.
    EXPECT_EQ(rows(*grandstream), (Texts{"None", "2.0.1", "2.0.2"}));
    EXPECT_FALSE(snom->IsInitialised());
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // An exact count catches lists that are fetched more often than needed, which the rows alone
  // would not show.
  EXPECT_EQ(server_.Requests().size(), 5u);
}

// A server chosen in the combos stays in the page: the provisioning block
// keeps what is stored until OK writes the choice, and the vendor pages of
// the sheet load from the chosen server meanwhile.
TEST_F(ProvisioningServerTest, AChosenServerStaysInThePageUntilOkWritesIt) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x273F, 0x0500, Phones()).Items());
  server_.Serve("/phones/gs/GS.csv", "g0;f0\n1.0.1;gxp.bin\n");
  server_.Serve("/fw/gs2/GS.csv", "g0;f0\n2.0.1;gxp.bin\n");
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    ChooseText(page, Lan::IDC_VERSIONS_LIST, Fw());
    ChooseText(page, Lan::IDC_LOCAL_SERVER, Phones());
    // The block still gives the stored server after the choice. A vendor page that took its
    // address from the block would therefore load 1.0.1 here and not the 2.0.1 expected below.
    EXPECT_EQ(Block().versionsListAddress.Bytes(), Phones());
    EXPECT_TRUE(Block().localServerAddress.empty());
    // A vendor page shown after the choice reads the chosen server's list.
    auto* grandstream = FindSheetPage<CConfPhGs>(&sheet);
    ASSERT_NE(grandstream, nullptr);
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(grandstream)));
    EXPECT_EQ(VersionRows(*grandstream), (Texts{"None", "2.0.1"}));
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(&page)));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x273F), Fw());
  EXPECT_EQ(Block().versionsListAddress.Bytes(), Fw());
  EXPECT_EQ(Block().localServerAddress.Bytes(), Phones());
}

// The gateway questions are asked when a page is left; the erase of the
// other network's gateway waits for the save that stores the new one.
TEST_F(EthCardSheetTest, AGatewayQuestionAnsweredYesErasesNothingUntilOk) {
  // The rows depend on each other. The LAN starts without a gateway, so the first two type one
  // there; the second saves it and removes the secondary pair. That stored LAN gateway is what
  // makes the third and fourth rows ask the opposite question, and the fourth swaps the two back.
  testsupport::LoadItems(
      testsupport::ConfigBuilder().Number(0x27E2, 0x0500, 0xC0A80501).Number(0x27E4, 0x0500, 0xC0A80502).Items());
  ASSERT_EQ(Port().gateway, kNoAddress);
  const struct Case {
    bool fromLan;  // the LAN page's gateway typed, else the secondary LAN's
    const char* question;
    bool ok;
    Texts sent;
  } cases[] = {
      {true, "erase IP and gateway in the secondary LAN", false, {}},
      {true, "erase IP and gateway in the secondary LAN", true, {"D 27e2 500", "D 27e4 500", "W 330b 0 c0a80002"}},
      {false, "erase the gateway in the LAN", false, {}},
      {false, "erase the gateway in the LAN", true, {"D 330b 0", "W 27e4 500 c0a80501", "W 27e2 500 c0a80509"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    OnPage<Lan>([&](Sheet& sheet, Lan& page) {
      auto* lan2 = FindSheetPage<CConfEthL2>(&sheet);
      ASSERT_NE(lan2, nullptr);
      // Both pages are shown once before anything is typed, so either one can display an erase
      // caused by the other.
      ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(lan2)));
      ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(&page)));
      // The cast gives both arms of the conditional the same type; the two page classes have no
      // other common type the compiler would choose by itself.
      platform::PropertyPage& typedOn = c.fromLan ? static_cast<platform::PropertyPage&>(page) : *lan2;
      platform::PropertyPage& other = c.fromLan ? static_cast<platform::PropertyPage&>(*lan2) : page;
      if (!c.fromLan) ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(lan2)));
      if (!c.fromLan) typedOn.SetItemText(CConfEthL2::IDC_IP_ADDRESS, "192.168.5.1");
      // The LAN page's gateway id is used for whichever page is being typed on, and again for the
      // other page below, so the gateway ids of the two classes have to stay equal.
      typedOn.SetItemText(Lan::IDC_GATEWAY, c.fromLan ? "192.168.0.2" : "192.168.5.9");
      Prompts().Expect(IDYES, c.question);
      // Leaving the page is what asks the question. Nothing may have been sent by then, although
      // the answer was Yes.
      ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(&other)));
      EXPECT_TRUE(TakeSent().empty());
      // The other page shows the erase at once; the question is not asked again.
      EXPECT_TRUE(other.ControlAs<platform::IpAddressCtrl>(Lan::IDC_GATEWAY)->IsBlank());
      // Going back and leaving again repeats the step that asked. No second answer is queued, so
      // the page has to remember the Yes it was given.
      ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(&typedOn)));
      ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(&other)));
      if (c.ok)
        EXPECT_TRUE(PressOk(sheet));
      else
        sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(SentFields(), c.sent);
  }
  EXPECT_EQ(Record().lan2Gateway, 0xC0A80509u);
  EXPECT_EQ(Record().lan2Address.value, 0xC0A80501u);
  EXPECT_EQ(Port().gateway, kNoAddress);
}

// Looking at a vendor page after another server was chosen deletes nothing:
// the chosen versions go in the save that stores the new server, before the
// vendor pages write their new choices; Cancel keeps them all.
TEST_F(ProvisioningServerTest, TheVersionsGoOnlyWithTheSaveOfANewServer) {
  std::vector<testsupport::ConfigItem> items = ChosenVersions();
  // Kept in a named vector so that the begin and end used for the insertion belong to the same
  // container.
  const std::vector<testsupport::ConfigItem> stored = testsupport::ConfigBuilder().Text(0x273F, 0x0500, Phones()).Items();
  items.insert(items.end(), stored.begin(), stored.end());
  testsupport::LoadItems(items);
  server_.Serve("/phones/gs/GS.csv", "g0;f0\n1.0.1;gxp.bin\n");
  server_.Serve("/fw/gs2/GS.csv", "g0;f0\n2.0.1;gxp.bin\n");
  const struct Case {
    const char* server;  // "phones" or "fw"
    bool ok;
  } cases[] = {{"fw", false}, {"phones", true}, {"fw", true}};
  // The three runs are ordered so that the versions survive until the last. Cancel after choosing
  // fw/ keeps them, and so does OK with phones/, which is the server already stored. Only the
  // final run saves a different server and deletes them.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.server) + (c.ok ? " OK" : " Cancel"));
    // One side is made a std::string because comparing two character pointers would compare
    // addresses and not the texts.
    const std::string server = c.server == std::string("fw") ? Fw() : Phones();
    OnPage<Lan>([&](Sheet& sheet, Lan& page) {
      ChooseText(page, Lan::IDC_VERSIONS_LIST, server);
      auto* grandstream = FindSheetPage<CConfPhGs>(&sheet);
      ASSERT_NE(grandstream, nullptr);
      // Showing the vendor page makes it load from the chosen server, and this alone must not send
      // a delete.
      ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(grandstream)));
      EXPECT_TRUE(TakeSent().empty());
      if (!c.ok) {
        sheet.PressButton(IDCANCEL);
        return;
      }
      // Row 0 is "None", so row 1 is the first version of the loaded list: 1.0.1 from phones/ or
      // 2.0.1 from fw/.
      Choose(*grandstream, CConfPhPage::kFirstList, 1);
      EXPECT_TRUE(PressOk(sheet));
    });
    const Texts sent = TakeSent();
    // Counts the operations that delete one of the version items, by building the expected text
    // for each token. Other deletes and the writes of the vendor page are left out of the count.
    const auto deleted = std::count_if(sent.begin(), sent.end(), [](const std::string& op) {
      return std::any_of(std::begin(kVersionItems), std::end(kVersionItems), [&](std::uint16_t token) {
        char text[32];
        std::snprintf(text, sizeof text, "D %x 500", token);
        return op == text;
      });
    });
    if (!c.ok || server == Phones()) {
      EXPECT_EQ(deleted, 0);
      EXPECT_EQ(Stored(0x2746), "1.0");
    } else {
      // One delete for each entry of kVersionItems. 0x2746 is checked as an item the Grandstream
      // choice does not write again, so it stays absent.
      EXPECT_EQ(deleted, 51);
      EXPECT_EQ(Stored(0x2746), "<absent>");
    }
  }
  EXPECT_EQ(Stored(0x273F), Fw());
  // 0x2748 is itself among the deleted tokens. It can hold 2.0.1 only if the vendor page wrote it
  // after the deletes.
  EXPECT_EQ(Stored(0x2748), "2.0.1");  // the vendor page's new choice stays
  EXPECT_EQ(Block().table2[0].versionLabel.Bytes(), "2.0.1");
}

// A server typed on the LAN page is the one the vendor pages load from and
// the firmware locations point at, once it passes the page's checks.
TEST_F(ProvisioningServerTest, ATypedServerIsTheOneTheVendorPagesUse) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x273F, 0x0500, Phones()).Items());
  server_.Serve("/phones/gs/GS.csv", "g0;f0\n1.0.1;gxp.bin\n");
  server_.Serve("/fw/gs2/GS.csv", "g0;f0\n2.0.1;gxp.bin\n");
  // The typed text is first made invalid by cutting off its closing slash. The check runs when the
  // page is left, so the sheet must refuse to change pages until the full address is typed.
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    auto* grandstream = FindSheetPage<CConfPhGs>(&sheet);
    ASSERT_NE(grandstream, nullptr);
    // A chosen row edited by typing counts as typed.
    ChooseText(page, Lan::IDC_VERSIONS_LIST, Phones());
    Type(page, Lan::IDC_VERSIONS_LIST, Fw().substr(0, Fw().size() - 1));
    Prompts().Expect(IDOK, "Invalid URL!");
    EXPECT_FALSE(sheet.SetActivePage(sheet.PageIndex(grandstream)));
    Type(page, Lan::IDC_VERSIONS_LIST, Fw());
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(grandstream)));
    EXPECT_EQ(VersionRows(*grandstream), (Texts{"None", "2.0.1"}));
    // The version is chosen, then the LAN page is visited and left again without a change. The
    // vendor page must still list the same server's versions afterwards, and OK must still save
    // the chosen one.
    Choose(*grandstream, CConfPhPage::kFirstList, 1);
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(&page)));
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(grandstream)));
    EXPECT_EQ(VersionRows(*grandstream), (Texts{"None", "2.0.1"}));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x273F), Fw());
  // The directory gs2 is named only in the fw/ list, so finding it in the firmware location shows
  // that the typed server was used there too.
  EXPECT_NE(Stored(0x273D).find("gs2"), std::string::npos) << Stored(0x273D);
  EXPECT_EQ(Stored(0x2748), "2.0.1");
}

// The Network page notes a reset only for its own node changed while
// connected; its QoS byte needs none, connected or off line, and the sheet
// closing notes nothing the page did not.
TEST_F(EthCardSheetTest, TheNetworkPagesQosNeedsNoResetConnectedOrOffLine) {
  // The same edit is made once connected and once off line, as the link state could decide whether
  // a reset is noted.
  for (const std::uint8_t state : {connection::LINK_ETHERNET_LAN, connection::LINK_NONE}) {
    SCOPED_TRACE(state);
    connection::SetLinkState(state);
    int toolbarUpdates = 0;
    // The callback holds a reference to a counter that lives for one turn of the loop, so it has
    // to be replaced by an empty one before the turn ends.
    SetResetToolbarUpdater([&] { ++toolbarUpdates; });
    OnPage<CNetwork>([&](Sheet& sheet, CNetwork& page) {
      page.SetItemText(CNetwork::IDC_QOS, "a0");
      EXPECT_TRUE(PressOk(sheet));
    });
    SetResetToolbarUpdater({});
    EXPECT_NE(Stored(0x27FF), "<absent>");  // the QoS byte was saved
    EXPECT_EQ(theApp().ResetPending, 0);
    EXPECT_EQ(toolbarUpdates, 0);
  }
  // Leaves the link state at none for whatever runs next, independent of the order of the states
  // above.
  connection::SetLinkState(connection::LINK_NONE);
}

// The DNS address and the time server are saved first and must leave the reset flag at 0. Then an
// address and a VLAN are saved in two steps, Apply and OK, within one sheet.
TEST_F(EthCardSheetTest, AResetIsNotedOnceAndNotForTheServiceSettings) {
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    page.SetItemText(Lan::IDC_DNS_PRIMARY, "8.8.8.8");
    Choose(page, Lan::IDC_SNTP, 0);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(theApp().ResetPending, 0);
  int toolbarUpdates = 0;
  // Installed only after the first sheet has closed, so the counter covers just the second one.
  SetResetToolbarUpdater([&] { ++toolbarUpdates; });
  OnPage<Lan>([&](Sheet& sheet, Lan& page) {
    page.SetItemText(Lan::IDC_IP_ADDRESS, "192.168.0.11");
    EXPECT_TRUE(sheet.Apply());
    // This second change is saved by OK after Apply has already noted the reset. The page must not
    // update the toolbar again for it.
    page.SetItemText(Lan::IDC_VLAN, "7");
    EXPECT_TRUE(PressOk(sheet));
  });
  SetResetToolbarUpdater({});
  EXPECT_EQ(theApp().ResetPending, 1);
  // The page notes it once; the sheet notes it once more when it closes.
  EXPECT_EQ(toolbarUpdates, 2);
}

}  // namespace
}  // namespace ethtest
