// The DHCP server page of the Ethernet card sheet: the pool within one /24
// network, the mask at its default deleted, the server switch written whole,
// the MAC rows (upper case, wildcards, one row per MAC whatever its case),
// and the stop after a refused write.
#include <gtest/gtest.h>

#include <functional>

#include "connection/LinkState.h"
#include "ip/EthernetPagesFixture.h"
#include "ip/IpTokens.h"
#include "ip/ui/DhcpSrv.h"
#include "kit/NexaloApp.h"
#include "platform/ui/ListBox.h"
#include "store/DataMem.h"
#include "system/SystemRecords.h"
#include "support/ItemFeed.h"
#include "ui_helpers/Validators.h"

namespace iptest {
namespace {

using platform::IDOK;
using Texts = std::vector<std::string>;

// Checks the DHCP page through its controls, comparing after each OK the commands sent with the
// system record image that Record() returns. Every test starts with the server switched on,
// because its fields are disabled while it is off. Stored values go in through StoreSystem()
// before the page opens, and a test that loops over cases carries the result of one accepted case
// into the next, so their order matters. Refusals need their prompt announced before the page
// runs.
class DhcpPageTest : public EthernetPagesFixture {
 protected:
  void SetUp() override {
    EthernetPagesFixture::SetUp();
    StoreSystem(TOKEN_SYSTEM_OPTIONS1, "9");  // the server runs (0x01 | 0x08)
  }
  // A system item as the PBX holds it (stored and applied as a read does).
  static void StoreSystem(std::uint16_t token, const std::string& text) {
    testsupport::LoadItemText(token, ID_SYSTEM, text);
  }
  // The mask typed; the default one for a blank field.
  static std::uint32_t MaskOf(const char* typed) {
    // The default is set first and the parse result is not looked at: a blank text leaves this
    // value in place, while a typed mask replaces it.
    std::uint32_t mask = 0xFFFFFF00;
    ParseDottedIp(typed, mask);
    return mask;
  }
  static platform::ListBox& Macs(CDhcpSrv& page) { return *page.ControlAs<platform::ListBox>(CDhcpSrv::IDC_MAC_LIST); }
  static void AddMac(CDhcpSrv& page, const std::string& mac) {
    page.SetItemText(CDhcpSrv::IDC_MAC, mac);
    page.PressButton(CDhcpSrv::IDC_ADD_MAC);
  }
};

TEST_F(DhcpPageTest, ThePoolEndsInTheNetworkOfItsStartBelowTheBroadcast) {
  struct Case {
    const char* end;
    Texts sent;  // empty: refused with 1754
  };
  const Case cases[] = {
      {"192.168.0.5", {}},
      {"192.168.1.20", {}},
      {"192.168.0.255", {}},
      {"192.168.0.50", {"W 2777 500 c0a8000a|c0a80032"}},
      {"192.168.0.10", {"W 2777 500 c0a8000a|c0a8000a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    if (c.sent.empty()) Prompts().Expect(IDOK, "Invalid end pool address!");
    EXPECT_EQ(OkOnPage<CDhcpSrv>([&](CDhcpSrv& page) {
                TypeAddress(page, CDhcpSrv::IDC_POOL_START, "192.168.0.10");
                TypeAddress(page, CDhcpSrv::IDC_POOL_END, c.end);
              }),
              !c.sent.empty());
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(SentFields(), c.sent);
  }
  // The last accepted case ended the pool at .10, so the end entry holds c0a8000a with its flag
  // set.
  EXPECT_EQ(Record().dhcpPool[1], (FlaggedValue{1, 0xC0A8000A}));
  // Both blank: deleted, and the image holds no pool.
  EXPECT_TRUE(OkOnPage<CDhcpSrv>([&](CDhcpSrv& page) {
    TypeAddress(page, CDhcpSrv::IDC_POOL_START, "");
    TypeAddress(page, CDhcpSrv::IDC_POOL_END, "");
  }));
  EXPECT_EQ(SentFields(), (Texts{"D 2777 500"}));
  // The sum of the two flags is 0 only if neither the start nor the end is present.
  EXPECT_EQ(Record().dhcpPool[0].present + Record().dhcpPool[1].present, 0);
}

TEST_F(DhcpPageTest, MaskAndGateway) {
  StoreSystem(TOKEN_DHCP_MASK, "ffff0000");
  struct Case {
    int control;
    const char* typed;
    Texts sent;
    const char* message;
  };
  // A blank mask is the default one, in the image too.
  const Case cases[] = {
      {CDhcpSrv::IDC_MASK, "255.255.0.0", {"W 2779 500 ffff0000"}, ""},
      {CDhcpSrv::IDC_MASK, "", {"D 2779 500"}, ""},
      {CDhcpSrv::IDC_MASK, "255.255.0.0", {"W 2779 500 ffff0000"}, ""},
      {CDhcpSrv::IDC_MASK, "255.255.255.0", {"D 2779 500"}, ""},
      {CDhcpSrv::IDC_MASK, "255.255.0.0", {"W 2779 500 ffff0000"}, ""},
      {CDhcpSrv::IDC_MASK, "255.0.255.0", {}, "Invalid subnet mask!"},
      {CDhcpSrv::IDC_GATEWAY, "10.0.0.1", {}, "Default gateway incompatible with the specified subnet mask!"},
      {CDhcpSrv::IDC_GATEWAY, "192.168.0.1", {"W 2778 500 c0a80001"}, ""},
      {CDhcpSrv::IDC_GATEWAY, "", {"D 2778 500"}, ""},
  };
  StoreSystem(TOKEN_DHCP_POOL, "c0a8000a\x7f" "c0a80032");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (*c.message) Prompts().Expect(IDOK, c.message);
    EXPECT_EQ(OkOnPage<CDhcpSrv>([&](CDhcpSrv& page) { TypeAddress(page, c.control, c.typed); }), !*c.message);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(SentFields(), c.sent);
    // Only accepted mask cases are compared here; for a blank one MaskOf() gives the default that
    // the image must hold.
    if (c.control == CDhcpSrv::IDC_MASK && !*c.message) {
      EXPECT_EQ(Record().dhcpMask, MaskOf(c.typed));
    }
  }
  // The refused mask and the gateway cases must have left the last accepted mask in place.
  EXPECT_EQ(Record().dhcpMask, 0xFFFF0000u);
  EXPECT_EQ(Record().dhcpGateway, kNoAddress);
}

TEST_F(DhcpPageTest, TurningTheServerOffWritesTheWholeWordAndThePoolUnchecked) {
  // Only 0x08 is set, so switching the server off must send the whole word as 0.
  StoreSystem(TOKEN_SYSTEM_OPTIONS1, "8");
  bool disabled = false;
  EXPECT_TRUE(OkOnPage<CDhcpSrv>([&](CDhcpSrv& page) {
    // Changed while the server still ran: the pool goes as it stands, the
    // mask is not saved.
    TypeAddress(page, CDhcpSrv::IDC_POOL_START, "192.168.0.10");
    // With the server on, this end is refused, being in another /24 network than the start. Here
    // it goes out as c0a80114.
    TypeAddress(page, CDhcpSrv::IDC_POOL_END, "192.168.1.20");
    TypeAddress(page, CDhcpSrv::IDC_MASK, "255.255.0.0");
    // The switch comes last because it disables the fields typed into above.
    Click(page, CDhcpSrv::IDC_ENABLING);
    disabled = !page.IsControlEnabled(CDhcpSrv::IDC_POOL_START) && !page.IsControlEnabled(CDhcpSrv::IDC_MASK) &&
               !page.IsControlEnabled(CDhcpSrv::IDC_MAC) && !page.IsControlEnabled(CDhcpSrv::IDC_ADD_MAC);
  }));
  EXPECT_TRUE(disabled);
  // The pool goes before the options word, and no write for 2779 appears although a mask was
  // typed.
  EXPECT_EQ(SentFields(), (Texts{"W 2777 500 c0a8000a|c0a80114", "W 2709 500 0"}));
  EXPECT_EQ(Record().options1, 0u);
  // The image keeps the default mask, in step with the mask not being sent.
  EXPECT_EQ(Record().dhcpMask, 0xFFFFFF00u);
}

TEST_F(DhcpPageTest, MacRowsAreUpperCaseAndListedOnce) {
  Texts rows;
  EXPECT_TRUE(OkOnPage<CDhcpSrv>([&](CDhcpSrv& page) {
    AddMac(page, "00a0b1c2d3e4");
    AddMac(page, "00A0B1C2D3E4");  // the same MAC
    AddMac(page, "00A0B1??????");
    EXPECT_EQ(page.GetItemText(CDhcpSrv::IDC_MAC), "");
    // Adding a MAC empties the field, and Add stays disabled while there is nothing to add.
    EXPECT_FALSE(page.IsControlEnabled(CDhcpSrv::IDC_ADD_MAC));
  }));
  // Three additions give two rows: the lower-case text is raised to upper case, and its upper-case
  // twin is not listed again.
  EXPECT_EQ(SentFields(), (Texts{"W 277a 500 00A0B1C2D3E4|00A0B1??????"}));
  EXPECT_EQ(Record().dhcpMacList, (Texts{"00A0B1C2D3E4", "00A0B1??????"}));

  struct Case {
    const char* mac;
    const char* message;
  };
  // The first text has 10 digits instead of 12; the second has the right length but contains a G.
  // Each message starts with the text as typed.
  const Case cases[] = {
      {"0123456789", "0123456789\nMAC-address must contain 12 digits!"},
      {"00A0B1C2D3G4", "00A0B1C2D3G4\nDigit only the following characters:\n'0'..'9', 'A'...'F', 'a'...'f'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mac);
    Prompts().Expect(IDOK, c.message);
    EXPECT_FALSE(OkOnPage<CDhcpSrv>([&](CDhcpSrv& page) { AddMac(page, c.mac); }));
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_TRUE(SentFields().empty());
  }
}

TEST_F(DhcpPageTest, AnEmptyListIsWrittenAsAnEmptyText) {
  StoreSystem(TOKEN_DHCP_MACS, "00A0B1C2D3E4");
  EXPECT_TRUE(OkOnPage<CDhcpSrv>([&](CDhcpSrv& page) {
    // The first row is already selected when the page opens, so Delete has a row to act on.
    EXPECT_EQ(Macs(page).GetCurSel(), 0);
    page.PressButton(CDhcpSrv::IDC_DELETE_MAC);
    EXPECT_EQ(Macs(page).GetCount(), 0);
    EXPECT_FALSE(page.IsControlEnabled(CDhcpSrv::IDC_DELETE_MAC));
  }));
  // The token is followed by a space and no fields: an empty list is a write, unlike the pool or
  // mask, which are deleted when blank.
  EXPECT_EQ(SentFields(), (Texts{"W 277a 500 "}));
  EXPECT_EQ(Stored(0x277A), "");
  EXPECT_TRUE(Record().dhcpMacList.empty());
}

TEST_F(DhcpPageTest, EveryKindOfChangeEnablesApply) {
  StoreSystem(TOKEN_DHCP_MACS, "00A0B1C2D3E4");
  struct Case {
    const char* what;
    std::function<void(CDhcpSrv&)> change;
  };
  // The added MAC differs from the stored one in its last digit, since a repeated one would leave
  // the list unchanged. The delete case relies on the stored row.
  const Case cases[] = {
      {"server switched off", [](CDhcpSrv& page) { Click(page, CDhcpSrv::IDC_ENABLING); }},
      {"MAC added", [](CDhcpSrv& page) { AddMac(page, "00A0B1C2D3E5"); }},
      {"MAC deleted", [](CDhcpSrv& page) { page.PressButton(CDhcpSrv::IDC_DELETE_MAC); }},
      {"pool start typed", [](CDhcpSrv& page) { TypeAddress(page, CDhcpSrv::IDC_POOL_START, "192.168.0.10"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both start with the value that fails the checks below, so a page body that never ran could
    // not pass.
    bool before = true, after = false;
    RunEthPage<CDhcpSrv>([&](platform::PropertySheet& sheet, CDhcpSrv& page) {
      before = sheet.IsApplyEnabled();
      c.change(page);
      after = sheet.IsApplyEnabled();
      // Cancel drops the change, so every case starts from the same stored state and nothing has
      // been sent by the end.
      sheet.PressButton(platform::IDCANCEL);
    });
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
  }
  EXPECT_TRUE(SentFields().empty());
}

TEST_F(DhcpPageTest, TheFirstChangeWhileConnectedNotesARestartAndARefusedWriteStops) {
  connection::SetLinkState(connection::LINK_ETHERNET_LAN);
  // Cleared first, so that the 1 below can only come from this change.
  theApp().ResetPending = 0;
  EXPECT_TRUE(OkOnPage<CDhcpSrv>([&](CDhcpSrv& page) { AddMac(page, "00A0B1C2D3E4"); }));
  EXPECT_EQ(theApp().ResetPending, 1);
  // Discards the commands of the first part.
  SentFields();

  // A link that refuses just the pool item, token 2777 with id 500; its own record of commands is
  // read further down.
  testsupport::RefusingLink refusing;
  refusing.token = 0x2777;
  refusing.id = 0x0500;
  Prompts().Expect(platform::IDYES, "Record saving failed!");
  EXPECT_FALSE(OkOnPage<CDhcpSrv>([&](CDhcpSrv& page) {
    TypeAddress(page, CDhcpSrv::IDC_POOL_START, "192.168.0.10");
    TypeAddress(page, CDhcpSrv::IDC_POOL_END, "192.168.0.20");
    // Switching the server off would also send the options word 2709, which makes its absence
    // below proof that saving stopped at the pool.
    Click(page, CDhcpSrv::IDC_ENABLING);
  }));
  EXPECT_TRUE(Prompts().AllAnswered());
  // Nothing after the refused pool: the server's bit is neither sent nor kept.
  // The LAN page, applied first, wrote its server texts; the DHCP page
  // stopped at the refused pool.
  const Texts sent = testsupport::SentItemOps(refusing);
  // back() on an empty vector is undefined, so the test must end here if nothing was sent.
  ASSERT_FALSE(sent.empty());
  // These commands hold the raw zero byte between fields. It is added as a character because a
  // zero inside the literal would end the text there.
  EXPECT_EQ(sent.back(), std::string("W 2777 500 c0a8000a") + '\0' + "c0a80014");
  for (const std::string& op : sent) EXPECT_EQ(op.find("2709"), std::string::npos) << op;
  // Puts the fixture's own link back before the local refusing link is destroyed at the end of the
  // test.
  SetPbxLink(&link);
}

}  // namespace
}  // namespace iptest
