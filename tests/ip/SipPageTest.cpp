// The SIP page of the Ethernet card sheet: the two ports deleted at their
// defaults (the Ethernet base port + 60 and + 200), the re-transmission
// count checked even when not edited, and the restart it needs.
#include <gtest/gtest.h>

#include "connection/LinkState.h"
#include "ip/EthernetPagesFixture.h"
#include "ip/ui/ConfEthS.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "support/ItemFeed.h"
#include "system/PortInfo.h"

namespace iptest {
namespace {

using Texts = std::vector<std::string>;
using SipPageTest = EthernetPagesFixture;

TEST_F(SipPageTest, PortsAtTheirDefaultAreDeleted) {
  struct Case {
    int control;
    const char* typed;
    Texts sent;  // empty: refused with 187
  };
  const Case cases[] = {
      {CConfEthS::IDC_SIP_PORT, "5060", {"W 330d 0 13c4"}},
      {CConfEthS::IDC_SIP_PORT, "40060", {"D 330d 0"}},
      {CConfEthS::IDC_SIP_PORT, "5070", {"W 330d 0 13ce"}},
      {CConfEthS::IDC_SIP_PORT, "", {"D 330d 0"}},
      {CConfEthS::IDC_SIP_PORT, "65536", {}},
      {CConfEthS::IDC_RTP_BASE_PORT, "10000", {"W 330e 0 2710"}},
      {CConfEthS::IDC_RTP_BASE_PORT, "40200", {"D 330e 0"}},
      {CConfEthS::IDC_RTP_BASE_PORT, "12000", {"W 330e 0 2ee0"}},
      {CConfEthS::IDC_RTP_BASE_PORT, "99999", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.sent.empty()) Prompts().Expect(platform::IDOK, "Invalid number!");
    EXPECT_EQ(OkOnPage<CConfEthS>([&](CConfEthS& page) { page.SetItemText(c.control, c.typed); }), !c.sent.empty());
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(SentFields(), c.sent);
  }
  // The descriptor follows.
  EXPECT_EQ(Port().sipPortSet, 0);
  EXPECT_EQ(Port().rtpBasePortSet, 1);
  EXPECT_EQ(Port().rtpBasePort, 12000u);
}

TEST_F(SipPageTest, TheFieldsShowTheDefaultsOfTheBasePort) {
  // The card's items as a read brings them: base port 41000, an RTP base
  // port of 16384 and no SIP port of its own.
  ASSERT_EQ(DataMem().Lookup(TOKEN_PORT_SIP_PORT, kPortCode), nullptr);
  testsupport::LoadItemText(TOKEN_PORT_BASE_PORT, kPortCode, "a028");
  testsupport::LoadItemText(TOKEN_PORT_RTP_BASE, kPortCode, "4000");
  ASSERT_EQ(Port().basePort, 41000);
  ASSERT_EQ(Port().sipPortSet, 0);
  Texts shown;
  RunEthPage<CConfEthS>([&](platform::PropertySheet& sheet, CConfEthS& page) {
    for (int id : {CConfEthS::IDC_SIP_PORT, CConfEthS::IDC_RTP_BASE_PORT, CConfEthS::IDC_MAX_RETRANSMIT})
      shown.push_back(page.GetItemText(id));
    // The base port's own default is 41000 + 60: 40060 is written.
    page.SetItemText(CConfEthS::IDC_SIP_PORT, "40060");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(shown, (Texts{"41060", "16384", "8"}));
  EXPECT_EQ(SentFields(), (Texts{"W 330d 0 9c7c"}));
}

TEST_F(SipPageTest, ReTransmissionsAreCheckedEvenWhenNotEdited) {
  testsupport::LoadItemText(TOKEN_PORT_MAX_RETRANSMIT, kPortCode, "c");  // 12, more than a page accepts
  Prompts().Expect(platform::IDOK, "Invalid number!");
  EXPECT_FALSE(OkOnPage<CConfEthS>([&](CConfEthS& page) { page.SetItemText(CConfEthS::IDC_SIP_PORT, "5060"); }));
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(SentFields().empty());

  struct Case {
    const char* typed;
    const char* sent;
    int kept;
  };
  const Case cases[] = {
      {"16", "W 3312 0 10", 16}, {"", "D 3312 0", 8}, {"32", "W 3312 0 20", 32}, {"8", "D 3312 0", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_TRUE(OkOnPage<CConfEthS>([&](CConfEthS& page) { page.SetItemText(CConfEthS::IDC_MAX_RETRANSMIT, c.typed); }));
    EXPECT_EQ(SentFields(), Texts{c.sent});
    EXPECT_EQ(Port().maxRetransmit, c.kept);
  }
}

TEST_F(SipPageTest, AChangeWhileConnectedNeedsARestart) {
  struct Case {
    bool connected;
    bool edited;
    int pending;
  };
  const Case cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.connected);
    theApp().ResetPending = 0;
    connection::SetLinkState(c.connected ? connection::LINK_ETHERNET_LAN : connection::LINK_NONE);
    EXPECT_TRUE(OkOnPage<CConfEthS>([&](CConfEthS& page) {
      if (c.edited) page.SetItemText(CConfEthS::IDC_RTP_BASE_PORT, "20000");
    }));
    EXPECT_EQ(theApp().ResetPending, c.pending);
    SentFields();
  }
}

}  // namespace
}  // namespace iptest
