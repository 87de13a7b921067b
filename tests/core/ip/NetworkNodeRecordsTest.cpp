// The node list: loading the VPN items (class 0x39), the learned nodes
// (class 0x3A) and the own node (system item 0x2719); which nodes the rest of
// the program sees; the creation that writes before it adds; the cascade of
// a removed route or trunk line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../trunks/TrunksTestSupport.h"
#include "../support/StoredRecordRoundTrip.h"
#include "image/ConfigImage.h"
#include "platform/Prompts.h"
#include "rules/TrunkRules.h"
#include "store/DataMem.h"

namespace {

class NetworkNodeRecordsTest : public trunkstest::TrunksCoreTest {
 protected:
  static CNetworkNodeRecords& Nodes() { return TheConfigImage().networkNodes; }
  static std::vector<unsigned> VpnNumbers() {
    std::vector<unsigned> numbers;
    for (const CNetNodeRec* node : Nodes().VpnNodes()) numbers.push_back(node->GetNumber());
    return numbers;
  }
};

TEST_F(NetworkNodeRecordsTest, ItemsLoadIntoTheirNodes) {
  const struct {
    std::uint16_t token, id;
    const char* value;
  } items[] = {
      {0x3903, 0x1003, "Roma"},
      {0x3901, 0x1003, "0612345"},
      {0x3904, 0x1003, "301"},
      {0x3A03, 0x1005, "c0a80001\x7f" "5\x7f" "c0a80002"},  // a last address without its number
      {0x3A02, 0x1005, "a000001"},
      {0x3903, 0x1007, "A name longer than fifteen"},
      {0x3A03, 0x1008, "c0a80001\x7f" "5\x7f\x7f" "c0a80009\x7f" "1"},  // an empty field ends the list
      {0x2719, 0x0500, "1009"},
  };
  for (const auto& item : items) Feed(item.token, item.id, item.value);

  const CNetNodeRec* roma = Nodes().FindByKey(0x1003);
  ASSERT_NE(roma, nullptr);
  EXPECT_TRUE(roma->vpn);
  EXPECT_EQ(roma->FormatLabel().Bytes(), "3-Roma");
  EXPECT_EQ(roma->phone, "0612345");
  EXPECT_EQ(roma->selection, 0x0301);
  const CNetNodeRec* learned = Nodes().FindByKey(0x1005);
  ASSERT_NE(learned, nullptr);
  EXPECT_FALSE(learned->vpn || learned->ownNode);
  EXPECT_EQ(learned->FormatAddressList(), "192.168.0.1 (5), 192.168.0.2 (0)");
  EXPECT_EQ(learned->registerServer, 0x0A000001u);
  EXPECT_EQ(Nodes().FindByKey(0x1007)->name.Bytes(), "A name longer t");
  EXPECT_EQ(Nodes().FindByKey(0x1008)->FormatAddressList(), "192.168.0.1 (5)");
  // The own node from the system item: its record, never a VPN node.
  const CNetNodeRec* own = Nodes().FindByKey(0x1009);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->ownNode);
  EXPECT_EQ(VpnNumbers(), (std::vector<unsigned>{3, 7}));
  // A second 0x3A03 replaces the list: only it is stored.
  Feed(0x3A03, 0x1005, "a000002\x7f" "7");
  EXPECT_EQ(learned->FormatAddressList(), "10.0.0.2 (7)");
}

TEST_F(NetworkNodeRecordsTest, TheOtherNodesAreEveryRecordButTheOwn) {
  Feed(0x3A02, 0x1005, "1");     // learned node 5
  Feed(0x3903, 0x1003, "Roma");  // VPN node 3
  Feed(0x2719, 0x0500, "1001");  // the own node 1, before its own item
  Feed(0x3A02, 0x1001, "1");
  EXPECT_EQ(Nodes().OtherNodeNumbers(), (std::vector<unsigned>{3, 5}));
  EXPECT_EQ(Nodes().CountNotOwn(), 2);
  EXPECT_EQ(Nodes().CollectIds(false), (std::vector<std::uint32_t>{0x1000, 0x1005, 0x1003}));
  EXPECT_EQ(Nodes().CollectIds(true), (std::vector<std::uint32_t>{0x1000, 0x1005, 0x1003, 0x1001}));
  EXPECT_EQ(Nodes().Records().size(), 3u);
  ClearDataMem(CLEAR_ALL);  // the configuration goes: its items, then its tables
  TheConfigImage().Empty();
  EXPECT_TRUE(Nodes().Records().empty());
  EXPECT_EQ(Nodes().CountNotOwn(), 0);
}

TEST_F(NetworkNodeRecordsTest, ANewNodeGetsTheLowestFreeNumber) {
  EXPECT_EQ(Nodes().FreeVpnNumber(), 1u);
  for (unsigned n : {1u, 2u, 4u}) Feed(0x3903, static_cast<std::uint16_t>(0x1000 | n), "N");
  EXPECT_EQ(Nodes().FreeVpnNumber(), 3u);
  Feed(0x2719, 0x0500, "1003");  // the own node counts as used
  EXPECT_EQ(Nodes().FreeVpnNumber(), 5u);
  for (unsigned n = 1; n <= 30; ++n) Feed(0x3A02, static_cast<std::uint16_t>(0x1000 | n), "1");
  EXPECT_EQ(Nodes().FreeVpnNumber(), 31u);  // refused by the dialog
}

TEST_F(NetworkNodeRecordsTest, ANewNodeKeepsWhatWasWrittenAndGoesOnlyWhenItsFirstWriteIsRefused) {
  {
    trunkstest::RefusingLink link(1);  // the name is not acknowledged
    EXPECT_EQ(Nodes().AddVpnNode(4, PbxText::Stored("Napoli"), PbxText::Stored("0811"), 0x0301),
              store::Creation::Stopped);
  }
  EXPECT_EQ(Nodes().FindByKey(0x1004), nullptr);
  EXPECT_EQ(Nodes().FreeVpnNumber(), 1u);
  {
    trunkstest::RefusingLink link(2);  // the phone number is not acknowledged
    EXPECT_EQ(Nodes().AddVpnNode(4, PbxText::Stored("Napoli"), PbxText::Stored("0811"), 0x0301),
              store::Creation::Stopped);
  }
  // The name is stored: the node stays listed with it, and nothing else.
  const CNetNodeRec* node = Nodes().FindByKey(0x1004);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->name.Bytes(), "Napoli");
  EXPECT_EQ(node->phone, "");
  EXPECT_EQ(node->selection, 0);

  // A node stored at the number is not created over.
  EXPECT_EQ(Nodes().AddVpnNode(4, PbxText::Stored("Torino"), PbxText(), 0x4001), store::Creation::KeyTaken);
  EXPECT_EQ(Stored(0x3903, 0x1004), "Napoli|");
  EXPECT_EQ(Stored(0x3904, 0x1004), "<none>");

  ASSERT_EQ(Nodes().AddVpnNode(5, PbxText::Stored("Roma"), PbxText(), 0x4001), store::Creation::Created);
  EXPECT_EQ(Stored(0x3903, 0x1005), "Roma|");
  EXPECT_EQ(Stored(0x3901, 0x1005), "<none>");
  EXPECT_EQ(Stored(0x3904, 0x1005), "4001|");
  EXPECT_EQ(VpnNumbers(), (std::vector<unsigned>{4, 5}));
}

TEST_F(NetworkNodeRecordsTest, ARemovedRouteOrTrunkLineLeavesItsNodesWithoutSelection) {
  Feed(0x3903, 0x1001, "A");
  Feed(0x3904, 0x1001, "301");
  Feed(0x3903, 0x1002, "B");
  Feed(0x3904, 0x1002, "4001");
  Feed(0x3903, 0x1003, "C");
  Feed(0x3904, 0x1003, "302");
  Feed(0x3A02, 0x1004, "301");  // not a VPN item
  Feed(0x2301, 0x0301, "4001");
  Feed(0x2001, 0x4001, "201");
  ASSERT_TRUE(EraseRoute(TheConfigImage().routes, 0x0301));
  ASSERT_TRUE(EraseTrunkLine(TheConfigImage().trunkLines, 0x4001));
  EXPECT_EQ(Nodes().FindByKey(0x1001)->selection, 0);
  EXPECT_EQ(Stored(0x3904, 0x1001), "<none>");
  EXPECT_EQ(Nodes().FindByKey(0x1002)->selection, 0);
  EXPECT_EQ(Stored(0x3904, 0x1002), "<none>");
  EXPECT_EQ(Stored(0x3904, 0x1003), "302|");
  EXPECT_EQ(Stored(0x3A02, 0x1004), "301|");
}

TEST_F(NetworkNodeRecordsTest, DeleteRemovesTheRecordAndItsVpnItemsOnly) {
  Feed(0x3903, 0x1003, "Roma");
  Feed(0x3901, 0x1003, "5");
  Feed(0x3A02, 0x1003, "1");
  ASSERT_TRUE(Nodes().DeleteRecord(0x1003));
  // What the PBX learnt of the node keeps it, a learned node, as a read shows it.
  ASSERT_NE(Nodes().FindByKey(0x1003), nullptr);
  EXPECT_FALSE(Nodes().FindByKey(0x1003)->vpn);
  EXPECT_EQ(Stored(0x3903, 0x1003), "<none>");
  EXPECT_EQ(Stored(0x3901, 0x1003), "<none>");
  EXPECT_EQ(Stored(0x3A02, 0x1003), "1|");
  // Its learned item makes it a learned node, as a read of the items does.
  ASSERT_NE(Nodes().FindByKey(0x1003), nullptr);
  EXPECT_FALSE(Nodes().FindByKey(0x1003)->vpn);
  EXPECT_EQ(Nodes().FindByKey(0x1003)->name.Bytes(), "");
  // With no learned item the erase leaves nothing.
  Feed(0x3903, 0x1004, "Pisa");
  ASSERT_TRUE(Nodes().DeleteRecord(0x1004));
  EXPECT_EQ(Nodes().FindByKey(0x1004), nullptr);
}

TEST_F(NetworkNodeRecordsTest, EachItemIsShownAndForgottenAsAReadOfTheItemsShowsIt) {
  using namespace std::string_literals;
  Feed(0x3903, 0x1002, "Milano");  // another node, which stays
  roundtrip::CheckItemCases({{"name", 0x3903, 0x1003, "Roma\0"s},
                             {"phone", 0x3901, 0x1003, "0612345\0"s},
                             {"selection", 0x3904, 0x1003, "301\0"s},
                             {"register server", 0x3A02, 0x1005, "a000001\0"s},
                             {"addresses", 0x3A03, 0x1005, "c0a80001\0" "5\0" "c0a80002\0"s},
                             {"a learned item of a VPN node", 0x3A02, 0x1002, "a000002\0"s}},
                            [](const CConfigImage& image) -> const CConfigTable& { return image.networkNodes; });
  EXPECT_EQ(Nodes().Records().size(), 1u);
}

// The own node moves with its system item: the node before is the own one
// no more (and goes, holding no item); with the item deleted none is.
TEST_F(NetworkNodeRecordsTest, TheOwnNodeFollowsItsSystemItem) {
  Feed(0x2719, 0x0500, "1009");
  Feed(0x3A02, 0x1004, "a000001");
  Feed(0x2719, 0x0500, "1004");
  EXPECT_EQ(Nodes().FindByKey(0x1009), nullptr);
  ASSERT_NE(Nodes().FindByKey(0x1004), nullptr);
  EXPECT_TRUE(Nodes().FindByKey(0x1004)->ownNode);
  ASSERT_TRUE(DeleteParam(0x2719, 0x0500));
  ASSERT_NE(Nodes().FindByKey(0x1004), nullptr);  // it holds a learned item
  EXPECT_FALSE(Nodes().FindByKey(0x1004)->ownNode);
  EXPECT_EQ(Nodes().CountNotOwn(), 1);
}

}  // namespace
