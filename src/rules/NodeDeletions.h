#pragma once
// Removing everything that belongs to network nodes that go away: their
// extensions, call groups and trunk lines (each with every reference to it
// and the programmable keys that named it) and the node's VPN settings. The
// node records themselves are deleted by the caller afterwards.
#include <cstdint>
#include <vector>

// What DeleteNodeObjects removed, over all nodes.
struct NodeObjectsRemoved {
  int extensions = 0;
  int groups = 0;
  int trunkLines = 0;
};

// The node number of a network-node key (0x1000 | n).
inline unsigned NetworkNodeNumber(std::uint16_t nodeKey) { return nodeKey & 0xEFFFu; }

// For each node key in order (keys that no record of the node list has are
// skipped; VPN, learned and own nodes alike count): the
// extensions of the node, then its groups, then its trunk lines, then its
// VPN items (class 0x39). False at the first failed deletion; what was
// deleted before stays deleted and is counted.
[[nodiscard]] bool DeleteNodeObjects(const std::vector<std::uint16_t>& nodeKeys, NodeObjectsRemoved& removed);
