// The network-node table: the ids of the node and VPN items (classes 0x3A
// and 0x39) as the PBX reports them, the other nodes' numbers without the own
// node, and the deletion of a node's VPN items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"

namespace {

class NetworkNodeRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
  }
  static void Feed(std::uint16_t token, std::uint16_t id, std::string text) {
    text += '\0';
    const CDataMemRec& rec = DataMem().Store(token, id, text.data(), text.size());
    ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
  }
  static CNetworkNodeRecords& Nodes() { return TheConfigImage().networkNodes; }
};

TEST_F(NetworkNodeRecordsTest, OtherNodesAreTheNodeKeysWithItemsOfEitherClassButTheOwn) {
  Feed(0x3A02, 0x1005, "1");      // node 5: its record
  Feed(0x3901, 0x1003, "5");      // node 3: VPN settings only
  Feed(0x3903, 0x1001, "Home");   // node 1
  Feed(0x3A02, 0x0007, "1");      // not a node key
  Feed(0x3A01, 0x1005, "2");      // node 5 again
  EXPECT_EQ(Nodes().OtherNodeNumbers(), (std::vector<unsigned>{1, 3, 5}));
  Feed(0x2719, ID_SYSTEM, "1001");  // the own node is node 1
  EXPECT_EQ(Nodes().OtherNodeNumbers(), (std::vector<unsigned>{3, 5}));
  EXPECT_EQ(Nodes().Records().size(), 4u);
  // A node exists with its record, not with VPN items alone.
  EXPECT_TRUE(Nodes().NodeExists(0x1005));
  EXPECT_FALSE(Nodes().NodeExists(0x1003));
  EXPECT_FALSE(Nodes().NodeExists(0x1009));
  TheConfigImage().Clear();
  EXPECT_TRUE(Nodes().Records().empty());
}

TEST_F(NetworkNodeRecordsTest, DeletingVpnItemsForgetsANodeLeftWithoutItems) {
  Feed(0x3901, 0x1003, "5");
  Feed(0x3902, 0x1003, "6");
  Feed(0x3901, 0x1004, "5");
  Feed(0x3A02, 0x1004, "1");
  ASSERT_TRUE(Nodes().DeleteVpnItems(0x1003));
  ASSERT_TRUE(Nodes().DeleteVpnItems(0x1004));
  EXPECT_EQ(DataMem().Lookup(0x3901, 0x1003), nullptr);
  EXPECT_EQ(DataMem().Lookup(0x3902, 0x1003), nullptr);
  EXPECT_EQ(DataMem().Lookup(0x3901, 0x1004), nullptr);
  EXPECT_NE(DataMem().Lookup(0x3A02, 0x1004), nullptr);  // the node record is not a VPN item
  EXPECT_EQ(Nodes().FindByKey(0x1003), nullptr);
  EXPECT_EQ(Nodes().OtherNodeNumbers(), (std::vector<unsigned>{4}));
  EXPECT_TRUE(Nodes().NodeExists(0x1004));
}

}  // namespace
