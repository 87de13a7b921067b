// The local-network and static-route pages of the Ethernet card sheet: one
// row shown at a time, the network kept as address AND mask, the masks and
// the route checks, "Erase", and a route's WAN address: written again with
// its route when stored, left in the page when it is only the default.
#include <gtest/gtest.h>

#include <QApplication>

#include "ip/EthernetPagesFixture.h"
#include "ip/IpTokens.h"
#include "ip/ui/LocalNets.h"
#include "ip/ui/StcRoute.h"
#include "platform/ui/Controls.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ListBox.h"
#include "store/DataMem.h"
#include "support/ItemFeed.h"
#include "system/PortInfo.h"

namespace iptest {
namespace {

using platform::IDOK;
using Texts = std::vector<std::string>;

// Drives the address-row pages of the Ethernet sheet as a user would and checks the two results of
// OK: the write and delete commands sent, and the port image that Port() returns. A test loads
// stored items first, then opens the page, chooses a row, types and presses OK. SentFields() gives
// the commands since its last call as text: "W token id fields" for a write, "D token id" for a
// delete, fields in hex without leading zeros. Rows count from 0 in the list and from 1 in the
// group title, and row n has the item at the base token plus n.
class AddressRowsPagesTest : public EthernetPagesFixture {
 protected:
  // Chooses the row (0 up) in the page's list as the user does.
  static void ChooseRow(platform::Dialog& page, int row) {
    auto* list = page.ControlAs<platform::ListBox>(CAddressRowsPage::IDC_ROWS);
    list->SelectOnly(row);
    // The notice is raised by hand after the selection is set, so that whatever answers it finds
    // the new row already current.
    emit list->selectNotice();
  }
  static std::string Group(const platform::Dialog& page) {
    return platform::GetWidgetText(page.Control(CAddressRowsPage::IDC_ROW_GROUP));
  }
  // Puts "|" between the fields as SentFields() shows them: {"a000000", "ff000000"} gives
  // "a000000|ff000000". The first field must not be empty, because the separator is left out while
  // the result is still empty.
  static std::string Joined(std::initializer_list<const char*> fields) {
    std::string joined;
    for (const char* field : fields) joined += std::string(joined.empty() ? "" : "|") + field;
    return joined;
  }
};

TEST_F(AddressRowsPagesTest, ALocalNetworkKeepsItsNetworkAndMask) {
  testsupport::LoadItemText(TOKEN_PORT_LOCAL_NET + 2, kPortCode, "a000000\x7f" "ff000000");
  struct Case {
    const char* what;
    int row;
    const char* address;  // nullptr: left as it is
    const char* mask;
    Texts sent;
  };
  const Case cases[] = {
      {"network of a host", 0, "192.168.5.77", "255.255.255.0", {"W 33e8 0 c0a80500|ffffff00"}},
      {"address cleared", 2, "", nullptr, {"W 33ea 0 0|ff000000"}},
      {"both cleared", 2, "", "", {"D 33ea 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(OkOnPage<CLocalNets>([&](CLocalNets& page) {
      ChooseRow(page, c.row);
      if (c.address) TypeAddress(page, CLocalNets::IDC_ADDRESS, c.address);
      if (c.mask) TypeAddress(page, CLocalNets::IDC_MASK, c.mask);
    }));
    std::vector<std::string> sent = SentFields();
    EXPECT_EQ(sent, c.sent);
  }
  EXPECT_EQ(Port().localNetAddr[0], 0xC0A80500u);
  EXPECT_EQ(Port().localNetMask[0], 0xFFFFFF00u);
  // The OR is 0 only when both values are 0, so one check covers the deleted address and mask.
  EXPECT_EQ(Port().localNetAddr[2] | Port().localNetMask[2], 0u);
}

TEST_F(AddressRowsPagesTest, MovingBetweenRowsChangesNothingAndABadMaskShowsItsRow) {
  // Local network 2 is stored: 172.16.0.0/255.255.0.0.
  testsupport::LoadItemValue(static_cast<std::uint16_t>(TOKEN_PORT_LOCAL_NET + 1), 0, std::string("ac100000\0ffff0000\0", 18));
  Texts shown;
  // The expected prompt is queued before the page runs, with the answer it gets. AllAnswered()
  // later proves that it really appeared.
  Prompts().Expect(IDOK, "Invalid subnet mask!");
  RunEthPage<CLocalNets>([&](platform::PropertySheet& sheet, CLocalNets& page) {
    EXPECT_EQ(Group(page), "L.N. 1");
    EXPECT_TRUE(page.ControlAs<platform::IpAddressCtrl>(CLocalNets::IDC_ADDRESS)->IsBlank());
    ChooseRow(page, 1);
    shown = {Group(page), page.GetItemText(CLocalNets::IDC_ADDRESS), page.GetItemText(CLocalNets::IDC_MASK)};
    ChooseRow(page, 3);
    TypeAddress(page, CLocalNets::IDC_MASK, "255.0.255.0");
    // Leaves the faulty row before OK, so the checks below can only pass if the page has gone back
    // to row 3 by itself.
    ChooseRow(page, 0);
    EXPECT_FALSE(PressOk(sheet));
    EXPECT_EQ(Group(page), "L.N. 4");
    EXPECT_EQ(page.ControlAs<platform::ListBox>(CAddressRowsPage::IDC_ROWS)->GetCurSel(), 3);
    // Put right, only that row is written.
    TypeAddress(page, CLocalNets::IDC_MASK, "255.255.0.0");
    // The refused OK left the sheet open, so the same page can be corrected and confirmed without
    // reopening it.
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(shown, (Texts{"L.N. 2", "172.16.0.0", "255.255.0.0"}));
  // Token 33eb is row 3. Its blank address is sent as 0, and the stored row 1, which was only
  // looked at, is not written again.
  EXPECT_EQ(SentFields(), (Texts{"W 33eb 0 0|ffff0000"}));
}

// Without a mask the network would be 0.0.0.0/0.0.0.0, every address: the
// row is refused with its mask in error, and nothing is written.
TEST_F(AddressRowsPagesTest, ALocalNetworkWithoutAMaskIsRefused) {
  for (const char* mask : {"", "0.0.0.0"}) {
    SCOPED_TRACE(mask);
    Prompts().Expect(IDOK, "Specify a subnet mask!");
    RunEthPage<CLocalNets>([&](platform::PropertySheet& sheet, CLocalNets& page) {
      ChooseRow(page, 2);
      TypeAddress(page, CLocalNets::IDC_ADDRESS, "10.1.2.3");
      TypeAddress(page, CLocalNets::IDC_MASK, mask);
      ChooseRow(page, 0);
      EXPECT_FALSE(PressOk(sheet));
      EXPECT_EQ(Group(page), "L.N. 3");
      // Qt returns no focus widget when nothing in the application has the focus, as can happen
      // without an active window, so that case is accepted too.
      EXPECT_TRUE(page.Control(CLocalNets::IDC_MASK)->hasFocus() || QApplication::focusWidget() == nullptr);
      // A refused OK keeps the sheet open; Cancel closes it so that the next mask starts on a new
      // page.
      sheet.PressButton(platform::IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_TRUE(SentFields().empty());
  }
}

// The page is filled in as destination, mask, gateway, but the item holds destination, gateway,
// mask. A swap of the last two would show in the text compared here.
TEST_F(AddressRowsPagesTest, ARouteIsWrittenDestinationGatewayMask) {
  EXPECT_TRUE(OkOnPage<CStcRoute>([&](CStcRoute& page) {
    // A route without a WAN address of its own shows the default one.
    EXPECT_EQ(page.GetItemText(CStcRoute::IDC_WAN_ADDRESS), "192.168.0.128");
    TypeAddress(page, CStcRoute::IDC_DESTINATION, "10.0.0.0");
    TypeAddress(page, CStcRoute::IDC_MASK, "255.0.0.0");
    TypeAddress(page, CStcRoute::IDC_GATEWAY, "192.168.0.1");
  }));
  EXPECT_EQ(SentFields(), (Texts{"W 33f0 0 " + Joined({"a000000", "c0a80001", "ff000000"})}));
  EXPECT_EQ(Port().routeDest[0], 0x0A000000u);
  // The default WAN address was on display, yet it is neither sent as a fourth field nor marked as
  // set in the image.
  EXPECT_EQ(Port().routeWan[0].set, 0);
}

TEST_F(AddressRowsPagesTest, RoutesMustBeCompleteWithAGatewayInOneOfTheLans) {
  testsupport::LoadItemText(TOKEN_ETH_L2_ADDRESS, ID_SYSTEM, "a0a0001");  // the secondary LAN: 10.10.0.1/24
  testsupport::LoadItemText(TOKEN_ETH_L2_MASK, ID_SYSTEM, "ffffff00");
  struct Case {
    const char* what;
    const char* destination;
    const char* mask;
    const char* gateway;
    const char* message;  // empty: written
  };
  const Case cases[] = {
      {"no gateway", "10.0.0.0", "255.0.0.0", "", "Static route wrong or incomplete!"},
      {"destination 0.0.0.0", "0.0.0.0", "255.0.0.0", "192.168.0.1", "Static route wrong or incomplete!"},
      {"gateway outside both LANs", "10.0.0.0", "255.0.0.0", "172.16.0.1",
       "Gateway incompatible with the other network settings!"},
      {"mask with a gap", "10.0.0.0", "255.0.255.0", "192.168.0.1", "Invalid subnet mask!"},
      {"gateway in the secondary LAN", "10.0.0.0", "255.0.0.0", "10.10.0.254", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.message) Prompts().Expect(IDOK, c.message);
    std::string group, destination;
    int listed = -1;
    bool ok = false;
    RunEthPage<CStcRoute>([&](platform::PropertySheet& sheet, CStcRoute& page) {
      ChooseRow(page, 4);
      TypeAddress(page, CStcRoute::IDC_DESTINATION, c.destination);
      TypeAddress(page, CStcRoute::IDC_MASK, c.mask);
      TypeAddress(page, CStcRoute::IDC_GATEWAY, c.gateway);
      // Row 0 is current when OK is pressed, so the title, list row and destination read
      // afterwards show whether the page returned to the refused row.
      ChooseRow(page, 0);
      ok = PressOk(sheet);
      group = Group(page);
      destination = page.GetItemText(CStcRoute::IDC_DESTINATION);
      listed = page.ControlAs<platform::ListBox>(CAddressRowsPage::IDC_ROWS)->GetCurSel();
      if (!ok) sheet.PressButton(platform::IDCANCEL);
    });
    EXPECT_EQ(ok, !*c.message);
    EXPECT_TRUE(Prompts().AllAnswered());
    // Every refused route is chosen in the list and shown with what was typed.
    if (*c.message) {
      EXPECT_EQ(group, "S.R. 5");
      EXPECT_EQ(listed, 4);
      EXPECT_EQ(destination, c.destination);
    }
    EXPECT_EQ(SentFields(), *c.message ? Texts{} : Texts{"W 33f4 0 " + Joined({"a000000", "a0a00fe", "ff000000"})});
  }
}

TEST_F(AddressRowsPagesTest, EraseThenOkDeletesTheRoute) {
  testsupport::LoadItemText(0x33F3, kPortCode, "a000000\x7f" "c0a80001\x7f" "ff000000\x7f" "a0b0c0d");
  // An assertion that ends the test: without a stored WAN address, the checks that Erase clears it
  // would prove nothing.
  ASSERT_EQ(Port().routeWan[3].value, 0x0A0B0C0Du);
  EXPECT_TRUE(OkOnPage<CStcRoute>([&](CStcRoute& page) {
    ChooseRow(page, 3);
    EXPECT_EQ(page.GetItemText(CStcRoute::IDC_WAN_ADDRESS), "10.11.12.13");
    // Erase blanks the fields of the current row; the single delete expected below belongs to the
    // OK that follows.
    page.PressButton(CStcRoute::IDC_ERASE);
    EXPECT_TRUE(page.ControlAs<platform::IpAddressCtrl>(CStcRoute::IDC_WAN_ADDRESS)->IsBlank());
  }));
  EXPECT_EQ(SentFields(), (Texts{"D 33f3 0"}));
  EXPECT_EQ(Port().routeDest[3] | Port().routeMask[3] | Port().routeGateway[3], 0u);
  EXPECT_EQ(Port().routeWan[3].set, 0);
}

TEST_F(AddressRowsPagesTest, AStoredWanAddressGoesWithItsRouteAndTheDefaultStaysInThePage) {
  testsupport::LoadItemText(TOKEN_WAN_IP, ID_SYSTEM, "a000063");  // 10.0.0.99
  testsupport::LoadItemText(TOKEN_PORT_STATIC_ROUTE + 0, kPortCode, "a000000\x7f" "c0a80001\x7f" "ff000000\x7f" "a0b0c0d");
  testsupport::LoadItemText(TOKEN_PORT_STATIC_ROUTE + 1, kPortCode, "a000000\x7f" "c0a80001\x7f" "ff000000");
  // A copy, not a reference, so it keeps the state from before the page was opened.
  const CPortInfo before = Port();
  // Opening and cancelling changes no descriptor.
  RunEthPage<CStcRoute>([&](platform::PropertySheet& sheet, CStcRoute& page) {
    ChooseRow(page, 1);
    EXPECT_EQ(page.GetItemText(CStcRoute::IDC_WAN_ADDRESS), "10.0.0.99");
    sheet.PressButton(platform::IDCANCEL);
  });
  for (int route = 0; route < kStaticRouteCount; ++route) {
    EXPECT_EQ(Port().routeWan[static_cast<std::size_t>(route)].set, before.routeWan[static_cast<std::size_t>(route)].set) << route;
  }
  // Only the gateways change: route 1 keeps its stored WAN address, route 2
  // leaves the default out.
  EXPECT_TRUE(OkOnPage<CStcRoute>([&](CStcRoute& page) {
    // Both rows are edited before one OK, so the first edit must survive the move to the second
    // row. The two writes then follow in row order.
    for (int route : {0, 1}) {
      ChooseRow(page, route);
      TypeAddress(page, CStcRoute::IDC_GATEWAY, "192.168.0.2");
    }
  }));
  EXPECT_EQ(SentFields(), (Texts{"W 33f0 0 " + Joined({"a000000", "c0a80002", "ff000000", "a0b0c0d"}),
                               "W 33f1 0 " + Joined({"a000000", "c0a80002", "ff000000"})}));
  EXPECT_EQ(Port().routeWan[0].set, 1);
  EXPECT_EQ(Port().routeWan[1].set, 0);
  // The default, once edited, is the route's own.
  EXPECT_TRUE(OkOnPage<CStcRoute>([&](CStcRoute& page) {
    ChooseRow(page, 1);
    // The text typed equals the default already shown. The edit itself makes the address the
    // route's own, so a000063 is now sent and the set mark becomes 1.
    TypeAddress(page, CStcRoute::IDC_WAN_ADDRESS, "10.0.0.99");
  }));
  EXPECT_EQ(SentFields(), (Texts{"W 33f1 0 " + Joined({"a000000", "c0a80002", "ff000000", "a000063"})}));
  EXPECT_EQ(Port().routeWan[1].set, 1);
  EXPECT_EQ(Port().routeWan[1].value, 0x0A000063u);
}

}  // namespace
}  // namespace iptest
