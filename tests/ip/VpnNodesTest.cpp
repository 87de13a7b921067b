// The VPN node branch as the tree shows it: its leaves, rows and menus, the
// node dialog in both modes opened from the menus and by a double click, and
// the erase of nodes with everything of their numbers.
#include <gtest/gtest.h>

#include "../trunks/TrunkDialogFixture.h"
#include "image/ConfigImage.h"
#include "ip/ui/ModVPN.h"
#include "ip/ui/VpnNodeTable.h"
#include "kit/EraseDlg.h"
#include "rules/TrunkRules.h"
#include "support/FakeLink.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Texts = std::vector<std::string>;
using trunkstest::kLine01;
using trunkstest::kRoute1;

constexpr std::uint16_t kMilano = 0x1002, kRoma = 0x1004;
constexpr std::uint16_t kRomaExtension = 0x9001;  // extension 1 of node 4

// Over the trunk dialogs' lines and routes (and their learned node 1): VPN
// node 2 "Milano" over line 0-1, VPN node 4 "Roma" over route 1 with learned
// data and an extension of its own, the own node 6.
class VpnNodesTest : public trunkstest::TrunkDialogFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    std::vector<testsupport::ConfigItem> items = trunkstest::TrunkDialogItems();
    testsupport::ConfigBuilder b;
    b.Text(0x3903, kMilano, "Milano").Text(0x3901, kMilano, "0299").Number(0x3904, kMilano, kLine01);
    b.Text(0x3903, kRoma, "Roma").Text(0x3901, kRoma, "0612345").Number(0x3904, kRoma, kRoute1);
    b.Number(0x3A02, kRoma, 0x0A000001);
    b.Number(0x2719, 0x0500, 0x1006);
    b.Extension(kRomaExtension, 0x0000, "401", "Far");
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
  int Run(unsigned command, const std::vector<std::uint16_t>& keys, const std::function<void(CModVPN&)>& drive) {
    return RunCommand<CModVPN>(TK_VPN, command, keys, drive);
  }
  static CNetworkNodeRecords& Nodes() { return TheConfigImage().networkNodes; }
};

TEST_F(VpnNodesTest, TheBranchShowsTheVpnNodesOnly) {
  EXPECT_EQ(Leaves(TK_VPN), (Texts{"2-Milano", "4-Roma"}));
  ShowKind(TK_VPN);
  EXPECT_EQ(Column(1), (Texts{"2", "4"}));
  EXPECT_EQ(Column(2), (Texts{"Milano", "Roma"}));
  EXPECT_EQ(Column(3), (Texts{"0299", "0612345"}));
  EXPECT_EQ(Column(4), (Texts{"Trunk 0-1 (2/00)", "Route 1"}));
  tree->Module(TK_VPN)->SortRows(4, true);
  EXPECT_EQ(Column(1), (Texts{"4", "2"}));
  EXPECT_EQ(Leaves(TK_VPN), (Texts{"4-Roma", "2-Milano"}));

  // Menus: Add always, Show unless shown, Erase with a node, Modify with one.
  Select(TK_VPN, {});
  EXPECT_TRUE(Enabled(TK_VPN, ID_ADD));
  EXPECT_FALSE(Enabled(TK_VPN, ID_SHOW));
  EXPECT_FALSE(Enabled(TK_VPN, ID_ERASE));
  Select(TK_VPN, {kMilano, kRoma});
  EXPECT_TRUE(Enabled(TK_VPN, ID_ERASE));
  EXPECT_FALSE(Enabled(TK_VPN, ID_MODIFY));
  Select(TK_VPN, {kRoma});
  EXPECT_TRUE(Enabled(TK_VPN, ID_MODIFY));

  // A removed route leaves its node with no selection.
  ASSERT_TRUE(EraseRoute(TheConfigImage().routes, kRoute1));
  tree->Module(TK_VPN)->RefreshList(true);
  EXPECT_EQ(Column(4), (Texts{"None", "Trunk 0-1 (2/00)"}));
  EXPECT_EQ(Stored(0x3904, kRoma), "<none>");
}

TEST_F(VpnNodesTest, CreationProposesRefusesAndCreatesOneAfterTheOther) {
  Texts proposals;
  Run(ID_ADD, {}, [&](CModVPN& d) {
    proposals.push_back(d.GetItemText(CModVPN::kIdEdit));
    EXPECT_EQ(d.SelectionType(), 2);
    EXPECT_TRUE(d.IsControlEnabled(CModVPN::kRadioRoute));
    EXPECT_TRUE(d.IsControlEnabled(CModVPN::kRadioTrunk));
    const struct {
      const char *id, *name, *phone, *message;
    } refusals[] = {
        {"32", "Torino", "", "Invalid Id!"},
        {"0", "Torino", "", "Id already used!"},
        {"6", "Torino", "", "Id already used!"},  // the own node
        {"1", "Torino", "", "Id already used!"},  // a learned node
        {"31", "Torino", "", "Invalid network node!"},
        {"3", "", "", "Invalid name!"},
        {"3", "Torino", "12,3", "Only the following digits are valid:"},
        {"3", "Torino", "12F", "Only the following digits are valid:"},
    };
    for (const auto& r : refusals) {
      d.SetItemText(CModVPN::kIdEdit, r.id);
      d.SetItemText(CModVPN::kNameEdit, r.name);
      d.SetItemText(CModVPN::kPhoneEdit, r.phone);
      Prompts().Expect(IDOK, r.message);
      d.PressButton(IDOK);
    }
    EXPECT_TRUE(Prompts().AllAnswered());
    d.SetItemText(CModVPN::kIdEdit, "3");
    d.SetItemText(CModVPN::kPhoneEdit, "");
    d.PressButton(CModVPN::kRadioTrunk);
    Choose(d, CModVPN::kDestCombo, ComboRows(d, CModVPN::kDestCombo).back());
    Prompts().Expect(IDOK, "New network node created:\nId: = 3\nName: = Torino\nPhone number: = \n");
    d.PressButton(IDOK);
    platform::DrainPostedMessages();  // as the dialog's own loop delivers the tree's refresh
    // It stays open for the next node, over the routes again.
    proposals.push_back(d.GetItemText(CModVPN::kIdEdit));
    EXPECT_EQ(d.SelectionType(), 2);
    EXPECT_EQ(d.GetItemText(CModVPN::kNameEdit), "");
    d.SetItemText(CModVPN::kNameEdit, "Bari");
    d.SetItemText(CModVPN::kPhoneEdit, "#0801*a");
    Prompts().Expect(IDOK, "New network node created:");
    d.PressButton(IDOK);
    platform::DrainPostedMessages();
    d.PressButton(IDCANCEL);
  });
  EXPECT_EQ(proposals, (Texts{"3", "5"}));
  EXPECT_EQ(Stored(0x3903, 0x1003), "Torino|");
  EXPECT_EQ(Stored(0x3901, 0x1003), "<none>");
  EXPECT_EQ(Stored(0x3904, 0x1003), "4085|");  // the last line in key order
  EXPECT_EQ(Stored(0x3901, 0x1005), "#0801*a|");
  EXPECT_EQ(Stored(0x3904, 0x1005), "300|");  // the first route
  EXPECT_GE(LeafOfKey(TK_VPN, 0x1003), 0);
  EXPECT_EQ(Leaves(TK_VPN).size(), 4u);
  EXPECT_EQ(SelectedLeaves(TK_VPN), std::vector<std::uint32_t>{0x1005});
}

TEST_F(VpnNodesTest, WithEveryNumberInUseTheProposalIsRefused) {
  testsupport::ConfigBuilder nodes;
  for (unsigned n = 1; n <= 30; ++n) {
    const auto id = static_cast<std::uint16_t>(0x1000 | n);
    if (!TheConfigImage().networkNodes.FindByKey(id)) nodes.Text(0x3903, id, "N" + std::to_string(n));
  }
  testsupport::LoadItems(nodes.Items());
  Run(ID_ADD, {}, [&](CModVPN& d) {
    EXPECT_EQ(d.GetItemText(CModVPN::kIdEdit), "31");
    d.SetItemText(CModVPN::kNameEdit, "Full");
    Prompts().Expect(IDOK, "Invalid network node!");
    d.PressButton(IDOK);
  });
}

TEST_F(VpnNodesTest, AFailedWriteLeavesTheNodeAsItsStoredItemsSay) {
  testsupport::RefusingLink link;  // the phone number is not acknowledged
  link.token = 0x3901;
  link.id = 0x1003;
  Prompts().Expect(platform::IDYES, "stop");
  const int result = Run(ID_ADD, {}, [&](CModVPN& d) {
    d.SetItemText(CModVPN::kNameEdit, "Torino");
    d.SetItemText(CModVPN::kPhoneEdit, "011");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(result, IDCANCEL);
  // Its name was stored before the refusal: the node stays, with no phone.
  const CNetNodeRec* node = Nodes().FindByKey(0x1003);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->name.Bytes(), "Torino");
  EXPECT_EQ(node->phone, "");
}

TEST_F(VpnNodesTest, RadiosFollowTheirTables) {
  for (std::uint16_t key : {trunkstest::kRoute0, kRoute1, trunkstest::kRoute3}) ASSERT_TRUE(EraseRoute(TheConfigImage().routes, key));
  Run(ID_ADD, {}, [&](CModVPN& d) {
    EXPECT_FALSE(d.IsControlEnabled(CModVPN::kRadioRoute));
    EXPECT_TRUE(d.IsControlEnabled(CModVPN::kRadioTrunk));
    // No route to choose: the selection must be a trunk line.
    d.SetItemText(CModVPN::kNameEdit, "Torino");
    Prompts().Expect(IDOK, "Selection type not selected!");
    d.PressButton(IDOK);
  });
}

TEST_F(VpnNodesTest, ADoubleClickModifiesWritingOnlyWhatChanged) {
  testsupport::FakeLink link;
  RunOpen<CModVPN>(TK_VPN, {kRoma}, kRoma, [&](CModVPN& d) {
    EXPECT_FALSE(d.IsCreation());
    EXPECT_FALSE(d.IsControlEnabled(CModVPN::kIdEdit));
    EXPECT_EQ(d.GetItemText(CModVPN::kIdEdit), "4");
    EXPECT_EQ(d.GetItemText(CModVPN::kPhoneEdit), "0612345");
    EXPECT_EQ(Chosen(d, CModVPN::kDestCombo), "1");
    d.PressButton(IDOK);  // nothing changed: nothing written
  });
  EXPECT_TRUE(link.sent.empty());
  RunOpen<CModVPN>(TK_VPN, {kRoma}, kRoma, [&](CModVPN& d) {
    d.SetItemText(CModVPN::kPhoneEdit, "");
    d.PressButton(CModVPN::kRadioTrunk);
    Choose(d, CModVPN::kDestCombo, ComboRows(d, CModVPN::kDestCombo)[1]);  // line 0-1
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x3903, kRoma), "Roma|");
  EXPECT_EQ(Stored(0x3901, kRoma), "<none>");
  EXPECT_EQ(Stored(0x3904, kRoma), "4001|");
  EXPECT_EQ(link.sent.size(), 2u);
}

TEST_F(VpnNodesTest, ErasingANodeTakesEverythingOfItsNumberButItsLearnedItems) {
  Select(TK_VPN, {kRoma});
  std::string title;
  Texts rows;
  platform::Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    title = d.windowTitle().toStdString();
    rows = d.ListedRows();
    d.PressButton(IDOK);
    return d.result();
  });
  ASSERT_TRUE(tree->EraseSelected());
  platform::DrainPostedMessages();
  EXPECT_EQ(title, "Network nodes erase");
  EXPECT_EQ(rows, Texts{"4-Roma"});
  for (std::uint16_t token : {0x3901, 0x3903, 0x3904}) EXPECT_EQ(Stored(token, kRoma), "<none>");
  EXPECT_EQ(Stored(0x3A02, kRoma), "a000001|");
  // What the PBX learnt keeps a learned node, as a read of the items gives it.
  const CNetNodeRec* learned = Nodes().FindByKey(kRoma);
  ASSERT_NE(learned, nullptr);
  EXPECT_FALSE(learned->vpn);
  EXPECT_EQ(learned->name.Bytes(), "");
  EXPECT_EQ(learned->registerServer, 0x0A000001u);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kRomaExtension), nullptr);
  EXPECT_EQ(Stored(0x0102, kRomaExtension), "<none>");
  EXPECT_EQ(LeafOfKey(TK_EXTENSIONS, kRomaExtension), -1);
  EXPECT_EQ(Leaves(TK_VPN), Texts{"2-Milano"});
}

}  // namespace
