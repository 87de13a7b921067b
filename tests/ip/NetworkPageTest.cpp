// The "Network" page, the first page of the Ethernet card sheet's table, with
// its two dialogs: the own node and its record in the node list, the backups,
// the band, the VPN server and its quality of service; the learned nodes' list with its sort and erase; the
// reachability of the own node's extensions, groups and trunk lines.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHeaderView>

#include "../trunks/TrunkDialogFixture.h"
#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "ip/ui/EthCardSheet.h"
#include "ip/ui/NNSet.h"
#include "ip/ui/NetNodes.h"
#include "ip/ui/Network.h"
#include "kit/RecordListBody.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "support/FakeLink.h"
#include "support/NameTable.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;


constexpr std::uint16_t kOwnNode = 0x1003;
constexpr std::uint16_t kFarExtension = 0x9401;  // extension 1 of learned node 5

// Over the trunk dialogs' lines and routes (and their learned node 1): the
// own node 3, VPN node 2, learned node 5 (two addresses, register server
// 200.0.0.1, an extension) and learned node 7 (register server 10.0.0.1);
// trunk number 4 and, on node 0, extensions 201 (reachable) and 202, one on
// a virtual port, group 700.
class NetworkPageTest : public trunkstest::TrunkDialogFixture {
 protected:
  void SetUp() override {
    TrunkDialogFixture::SetUp();
  }
  std::vector<testsupport::ConfigItem> Items() const override {
    std::vector<testsupport::ConfigItem> items = trunkstest::TrunkDialogItems();
    testsupport::ConfigBuilder b;
    b.Number(0x2719, 0x0500, kOwnNode);
    b.Text(0x3903, 0x1002, "Milano");
    b.Text(0x3A03, 0x1005, "c0a80001\x7f" "5\x7f" "c0a80002").Number(0x3A02, 0x1005, 0xC8000001);
    b.Number(0x3A02, 0x1007, 0x0A000001);
    b.Text(0x2102, 0x0204, "0612345");
    b.Extension(kFarExtension, 0x0201, "501", "Far");
    b.Extension(0x8001, 0x0201, "201", "Anna").Number(0x0117, 0x8001, 0x05);
    b.Extension(0x8002, 0x0202, "202", "Bruno");
    // 1/00: a basic-rate port its options item turns to the extension side.
    b.Card(1, CARD_PLUG_IN, PLUGIN_ISDN_BRI).Number(TOKEN_PORT_OPTIONS, 0x0100, PORT_OPT_S0_SIDE);
    b.Extension(0x8003, 0x0100, "299", "Svc");  // on a basic-rate extension port
    b.Text(0x2401, 0x2000, "700");
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
  // Runs the Ethernet card sheet, open on the page; `drive` works it.
  int RunNetwork(const std::function<void(Sheet&, CNetwork&)>& drive) {
    int result = -1;
    platform::Dialog::SetModalHook<CRecordSheet>([&](Sheet& sheet) {
      auto* page = dynamic_cast<CNetwork*>(sheet.Page(0));
      EXPECT_NE(page, nullptr);
      if (page) drive(sheet, *page);
      result = sheet.result();
      return result;
    });
    RunRecordSheet("Network", EthCardPages(), CurrentPageContext({0}), 0);
    platform::Dialog::SetModalHook<CRecordSheet>({});
    platform::DrainPostedMessages();
    return result;
  }
  // Types `text` into a field of the page and presses OK; the message
  // expected, if any, keeps the sheet open and is then cancelled.
  void Enter(int field, const std::string& text, const char* message = "") {
    SCOPED_TRACE(text);
    if (*message) Prompts().Expect(IDOK, message);
    RunNetwork([&](Sheet& sheet, CNetwork& page) {
      page.SetItemText(field, text);
      sheet.PressButton(IDOK);
      EXPECT_EQ(sheet.result() == IDOK, !*message);
      if (*message) sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
  }
  static std::string System(std::uint16_t token) { return Stored(token, 0x0500); }
  static CNetworkNodeRecords& Nodes() { return TheConfigImage().networkNodes; }
  static std::vector<std::uint16_t> OwnRecords() {
    std::vector<std::uint16_t> ids;
    for (const auto& node : Nodes().Records())
      if (node->ownNode) ids.push_back(node->id);
    return ids;
  }
};

TEST_F(NetworkPageTest, OwnNodeNumbers) {
  struct Case {
    const char *typed, *message;
  };
  const Case refused[] = {
      {"31", "Invalid network node!"}, {"255", "Invalid network node!"}, {"256", "Invalid number!"},
      {"2", "Invalid network node!"},  // a VPN node
      {"5", "Invalid network node!"},  // a learned node
  };
  for (const Case& c : refused) Enter(CNetwork::IDC_OWN_NODE, c.typed, c.message);
  EXPECT_EQ(System(0x2719), "1003|");
  Enter(CNetwork::IDC_OWN_NODE, "3");  // the current number again
  EXPECT_EQ(OwnRecords(), std::vector<std::uint16_t>{kOwnNode});
  Enter(CNetwork::IDC_OWN_NODE, "0");
  EXPECT_EQ(System(0x2719), "1000|");
  EXPECT_EQ(OwnRecords(), std::vector<std::uint16_t>{0x1000});
  Enter(CNetwork::IDC_OWN_NODE, "");
  EXPECT_EQ(System(0x2719), "<none>");
  EXPECT_TRUE(OwnRecords().empty());
  EXPECT_FALSE(TheConfigImage().system.Record().ownNode.present);
}

TEST_F(NetworkPageTest, ASecondOwnNodeChangeInTheSameSheetLeavesOneOwnRecord) {
  RunNetwork([&](Sheet& sheet, CNetwork& page) {
    page.SetItemText(CNetwork::IDC_OWN_NODE, "8");
    sheet.PressButton(platform::ID_APPLY_NOW);
    EXPECT_EQ(System(0x2719), "1008|");
    page.SetItemText(CNetwork::IDC_OWN_NODE, "9");
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(System(0x2719), "1009|");
  EXPECT_EQ(OwnRecords(), std::vector<std::uint16_t>{0x1009});
  // Number 8 is free again.
  EXPECT_EQ(Nodes().FindByKey(0x1008), nullptr);
}

TEST_F(NetworkPageTest, QualityOfServiceServerAndPort) {
  const struct {
    int field;
    const char *typed, *message;
    std::uint16_t token;
    const char* stored;
  } cases[] = {
      {CNetwork::IDC_QOS, "2e", "", 0x27FF, "2e|"},
      {CNetwork::IDC_QOS, "b8", "", 0x27FF, "<none>"},
      {CNetwork::IDC_QOS, "2e", "", 0x27FF, "2e|"},
      {CNetwork::IDC_QOS, "", "", 0x27FF, "<none>"},
      {CNetwork::IDC_QOS, "B8", "Invalid hexadecimal number!", 0x27FF, "<none>"},
      {CNetwork::IDC_SERVER_PORT, "65536", "Invalid number!", 0x27F8, "<none>"},
      {CNetwork::IDC_SERVER_PORT, "5060", "", 0x27F8, "13c4|"},
      {CNetwork::IDC_SERVER_PORT, "", "", 0x27F8, "<none>"},
      {CNetwork::IDC_SERVER_ADDRESS, "vpn.example.org", "", 0x27FE, "vpn.example.org|"},
      {CNetwork::IDC_SERVER_ADDRESS, "192.168.1.10", "", 0x27F7, "c0a8010a|"},
  };
  for (const auto& c : cases) {
    Enter(c.field, c.typed, c.message);
    EXPECT_EQ(System(c.token), c.stored) << c.typed;
  }
  EXPECT_EQ(System(0x27FE), "<none>");
  // It opens again as the zero-padded address.
  RunNetwork([&](Sheet& sheet, CNetwork& page) {
    EXPECT_EQ(page.GetItemText(CNetwork::IDC_SERVER_ADDRESS), "192.168.001.010");
    EXPECT_EQ(page.GetItemText(CNetwork::IDC_QOS), "b8");
    sheet.PressButton(IDCANCEL);
  });
  Enter(CNetwork::IDC_SERVER_ADDRESS, "vpn.example.org");
  EXPECT_EQ(System(0x27F7), "<none>");
  // Before generation 4 a name is written as the address it resolves to; a
  // name that does not resolve is refused and nothing is written.
  SetGeneration(3);
  testsupport::TestNames().Add("vpn.example.org", 0x0A000009);
  Enter(CNetwork::IDC_SERVER_ADDRESS, "vpn.example.org");
  EXPECT_EQ(System(0x27F7), "a000009|");
  EXPECT_EQ(System(0x27FE), "<none>");
  Enter(CNetwork::IDC_SERVER_ADDRESS, "nowhere.example.org", "Specify an IP address!");
  EXPECT_EQ(System(0x27F7), "a000009|");
  // Looked up as typed: only the address goes to the PBX.
  testsupport::TestNames().Add("vpn.łódź.pl", 0x0A00000A);
  Enter(CNetwork::IDC_SERVER_ADDRESS, "vpn.łódź.pl");
  EXPECT_EQ(System(0x27F7), "a00000a|");
  EXPECT_EQ(testsupport::TestNames().Asked().back(), "vpn.łódź.pl");
  Enter(CNetwork::IDC_SERVER_ADDRESS, "");
  EXPECT_EQ(System(0x27F7), "<none>");
}

TEST_F(NetworkPageTest, BandAndBackups) {
  RunNetwork([&](Sheet& sheet, CNetwork& page) {
    EXPECT_EQ(Chosen(page, CNetwork::IDC_BACKUP_NUMBER), "None");
    EXPECT_EQ(Chosen(page, CNetwork::IDC_BACKUP_ROUTE), "None");
    page.PressButton(CNetwork::IDC_HIGH_SPEED);
    Choose(page, CNetwork::IDC_BACKUP_ROUTE, "1");
    Choose(page, CNetwork::IDC_BACKUP_NUMBER, ComboRows(page, CNetwork::IDC_BACKUP_NUMBER).back());
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(System(0x2709), "80000000|");
  EXPECT_EQ(System(0x2727), "301|");
  EXPECT_EQ(System(0x2726), "204|");
  RunNetwork([&](Sheet& sheet, CNetwork& page) {
    EXPECT_EQ(page.IsButtonChecked(CNetwork::IDC_HIGH_SPEED), platform::BST_CHECKED);
    EXPECT_EQ(Chosen(page, CNetwork::IDC_BACKUP_ROUTE), "1");
    page.PressButton(CNetwork::IDC_LOW_SPEED);
    Choose(page, CNetwork::IDC_BACKUP_ROUTE, "None");
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(System(0x2709), "<none>");
  EXPECT_EQ(System(0x2727), "<none>");
}

TEST_F(NetworkPageTest, TheNodesListSortsAndErasesLearnedNodes) {
  // The sort orders the rows only: the node table keeps its records as loaded.
  const auto loaded = [] {
    std::vector<int> ids;
    for (const auto& node : TheConfigImage().networkNodes.Records()) ids.push_back(node->id);
    return ids;
  };
  const std::vector<int> before = loaded();
  Texts byServer, numbers;
  RunNetwork([&](Sheet& sheet, CNetwork& page) {
    Nested<CNetNodes>([&] { page.PressButton(CNetwork::IDC_NODES_LIST); }, [&](CNetNodes& d) {
      platform::ReportList* list = d.List();
      for (int row = 0; row < list->RowCount(); ++row) numbers.push_back(list->CellText(row, 0).toStdString());
      EXPECT_EQ(list->CellText(1, 1).toStdString(), "192.168.0.1 (5), 192.168.0.2 (0)");
      emit list->header()->sectionClicked(2);
      for (int row = 0; row < list->RowCount(); ++row) byServer.push_back(list->CellText(row, 2).toStdString());
      EXPECT_EQ(loaded(), before);
      list->SelectRowsWithData({0x1005});
      Prompts().Expect(platform::IDYES, "erase the following nodes");
      d.PressButton(CRecordListBody::kEraseButton);
      EXPECT_EQ(list->RowCount(), 2);
      d.PressButton(IDCANCEL);
    });
    // The erased node's number is free for the own node now.
    page.SetItemText(CNetwork::IDC_OWN_NODE, "5");
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(numbers, (Texts{"1", "5", "7"}));
  EXPECT_EQ(byServer, (Texts{"0.0.0.0", "10.0.0.1", "200.0.0.1"}));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kFarExtension), nullptr);
  EXPECT_EQ(Stored(0x3A03, 0x1005), "<none>");
  EXPECT_EQ(Stored(0x3A02, 0x1005), "<none>");
  EXPECT_EQ(System(0x2719), "1005|");
  EXPECT_EQ(LeafOfKey(TK_EXTENSIONS, kFarExtension), -1);
}

TEST_F(NetworkPageTest, NodeSettingsMoveTheOwnNodesRecordsAndWriteOnlyChangedWords) {
  testsupport::FakeLink link;
  connection::SetLinkState(connection::LINK_ETHERNET_LAN);
  theApp().ResetPending = 0;
  RunNetwork([&](Sheet& sheet, CNetwork& page) {
    Nested<CNNSet>([&] { page.PressButton(CNetwork::IDC_SETTINGS); }, [&](CNNSet& d) {
      const auto& ext = CNNSet::kIds[CNNSet::EXTENSIONS];
      // Node 0 only; an extension on a basic-rate port is listed (only the
      // service ports' extensions are left out).
      EXPECT_EQ(ListRows(d, ext.notReachable), (Texts{"202-Bruno", "299-Svc"}));
      EXPECT_EQ(ListRows(d, ext.reachable), Texts{"201-Anna"});
      EXPECT_EQ(ListRows(d, CNNSet::kIds[CNNSet::TRUNKS].notReachable).size(), 2u);
      EXPECT_EQ(ListRows(d, CNNSet::kIds[CNNSet::TRUNKS].reachable).size(), 1u);  // the IP line, option 0x01
      SelectRows(d, ext.notReachable, {"202-Bruno"});
      d.PressButton(ext.add);
      SelectRows(d, ext.reachable, {"201-Anna"});
      d.PressButton(ext.remove);
      EXPECT_EQ(ListRows(d, ext.reachable), Texts{"202-Bruno"});
      d.PressButton(IDOK);
    });
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_EQ(testsupport::SentItemOps(link), (Texts{"W 117 8001 1", "W 117 8002 4"}));
  EXPECT_EQ(theApp().ResetPending, 1);
  // Moving 202 back clears its bit, and its word, now 0, is deleted.
  link.sent.clear();
  RunNetwork([&](Sheet& sheet, CNetwork& page) {
    Nested<CNNSet>([&] { page.PressButton(CNetwork::IDC_SETTINGS); }, [&](CNNSet& d) {
      const auto& ext = CNNSet::kIds[CNNSet::EXTENSIONS];
      SelectRows(d, ext.reachable, {"202-Bruno"});
      d.PressButton(ext.remove);
      d.PressButton(IDOK);
    });
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_EQ(testsupport::SentItemOps(link), Texts{"D 117 8002"});
  connection::SetLinkState(connection::LINK_NONE);
}

}  // namespace
