// The Ethernet port's pages save while the PBX announces the very item being
// written (a busy PBX, or one that holds another value): the port shows what
// the PBX holds afterwards, never the value the page typed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ip/EthernetPagesFixture.h"
#include "ip/ui/ConfEth1.h"
#include "ip/ui/ConfEthS.h"
#include "ip/ui/LocalNets.h"
#include "ip/ui/StcRoute.h"
#include "platform/ui/ListBox.h"
#include "support/FakeLink.h"
#include "system/PortInfo.h"

namespace iptest {
namespace {

// Each case saves one page through a link that answers the page's write with a value of the PBX's
// own, then asks the port record which value it kept. The cases run in table order on the same
// port, so what an earlier one leaves is the ground a later one stands on.
class PortWritesAnnouncedTest : public EthernetPagesFixture {
 protected:
  // The test emits selectNotice itself after selecting, so the page takes the row as a user's
  // choice before any address is typed.
  static void ChooseRow(platform::Dialog& page, int row) {
    auto* list = page.ControlAs<platform::ListBox>(CAddressRowsPage::IDC_ROWS);
    list->SelectOnly(row);
    emit list->selectNotice();
  }
};

TEST_F(PortWritesAnnouncedTest, ThePortShowsWhatThePbxAnnouncedWhileItsItemWasWritten) {
  struct Case {
    const char* what;
    std::uint16_t token;
    const char* announced;  // the PBX's value, fields split by '\x7f'
    std::function<bool()> save;
    std::function<bool(const CPortInfo&)> holdsAnnounced;
  };
  const Case cases[] = {
      {"IP address", TOKEN_PORT_IP_ADDRESS, "a000063",
       [this] {
         return OkOnPage<CConfEth1>([](CConfEth1& page) { page.SetItemText(CConfEth1::IDC_IP_ADDRESS, "10.0.0.2"); });
       },
       [](const CPortInfo& port) { return port.ipAddress == 0x0A000063u; }},
      {"SIP retransmissions", TOKEN_PORT_MAX_RETRANSMIT, "20",
       [this] {
         return OkOnPage<CConfEthS>([](CConfEthS& page) { page.SetItemText(CConfEthS::IDC_MAX_RETRANSMIT, "16"); });
       },
       [](const CPortInfo& port) { return port.maxRetransmit == 32; }},
      {"local network", TOKEN_PORT_LOCAL_NET, "ac100000\x7f" "ffff0000",
       [this] {
         return OkOnPage<CLocalNets>([](CLocalNets& page) {
           ChooseRow(page, 0);
           TypeAddress(page, CLocalNets::IDC_ADDRESS, "192.168.5.0");
           TypeAddress(page, CLocalNets::IDC_MASK, "255.255.255.0");
         });
       },
       [](const CPortInfo& port) { return port.localNetAddr[0] == 0xAC100000u && port.localNetMask[0] == 0xFFFF0000u; }},
      {"static route", TOKEN_PORT_STATIC_ROUTE, "a000000\x7f" "c0a80002\x7f" "ff000000",
       [this] {
         return OkOnPage<CStcRoute>([](CStcRoute& page) {
           ChooseRow(page, 0);
           TypeAddress(page, CStcRoute::IDC_DESTINATION, "10.0.0.0");
           TypeAddress(page, CStcRoute::IDC_MASK, "255.0.0.0");
           TypeAddress(page, CStcRoute::IDC_GATEWAY, "10.0.0.1");  // on the LAN the first case left
         });
       },
       [](const CPortInfo& port) { return port.routeGateway[0] == 0xC0A80002u && port.routeMask[0] == 0xFF000000u; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ChattyLink chatty;
    int announced = 0;
    chatty.chatter = [&](std::uint16_t token, std::uint16_t id) {
      // The counter moves only for the case's own item on this port. The first such write is
      // answered, later ones are only counted, so the 1 expected below means the item was written
      // exactly once.
      if (token != c.token || id != kPortCode || announced++) return;
      testsupport::SendDataItem(c.token, kPortCode, c.announced);
    };
    EXPECT_TRUE(c.save());
    // The chatty link ends with this turn of the loop, so the program must stop pointing to it
    // before then.
    SetPbxLink(&link);  // the fixture's link again
    EXPECT_EQ(announced, 1) << "the page wrote no such item";
    EXPECT_TRUE(c.holdsAnnounced(Port()));
  }
}

}  // namespace
}  // namespace iptest
