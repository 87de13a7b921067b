#pragma once
// The network nodes the PBX knows: each node reports its record as items of
// class 0x3A and its VPN settings as items of class 0x39, all with the node's
// key (0x1000 | node number) as id. The table keeps which ids have items of
// either class; the items themselves stay in the data memory.
#include <cstdint>
#include <vector>

#include "store/ConfigTable.h"

struct CNetworkNode {
  std::uint16_t key = 0;
  bool hasNodeItems = false;  // class 0x3A: the node's record
  bool hasVpnItems = false;   // class 0x39: its VPN settings
};

class CNetworkNodeRecords : public CConfigTable {
 public:
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x39), TokenClassRange(0x3A)}; }
  // Any item of the two classes lists its id, in the order first met.
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  void Clear() override { records_.clear(); }

  const std::vector<CNetworkNode>& Records() const { return records_; }
  const CNetworkNode* FindByKey(std::uint16_t key) const;
  // Whether the node has its record (items of class 0x3A).
  bool NodeExists(std::uint16_t key) const;
  // The numbers of the nodes other than the own node, ascending: the ids
  // 0x1000 | n with items of either class, without the own node named by the
  // system item 0x2719.
  // (Defined in rules/NetworkNodeRules.cpp: it reaches other tables through the image.)
  std::vector<unsigned> OtherNodeNumbers() const;
  // Deletes the node's VPN items (class 0x39); false at the first failed
  // delete. A node left without items leaves the table.
  bool DeleteVpnItems(std::uint16_t key);

 private:
  std::vector<CNetworkNode> records_;
};
