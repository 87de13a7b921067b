#pragma once
// The network nodes: one record per node id (0x1000 | node number). The list
// is the one answer to "which nodes exist" and holds three sorts of node:
// - the own node, the PBX itself, named by the system item 0x2719 (the
//   system record's loader adds it here, see UseNetworkNodes there);
// - VPN nodes, other PBXs reached by dialling a number over a route or a
//   trunk line: items of class 0x39 (0x3903 name, 0x3901 phone number,
//   0x3904 selection);
// - learned nodes, reported by the PBX with items of class 0x3A (0x3A02 the
//   register server's address, 0x3A03 the address list).
// A record is a VPN node when its VPN flag is set, whatever learned data it
// also holds; a learned node has neither flag.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ListSort.h"
#include "platform/PbxText.h"
#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"
#include "store/StoredEdits.h"

constexpr std::uint16_t kNetNodeIdBase = 0x1000;
constexpr std::uint16_t TOKEN_VPN_PHONE = 0x3901;
constexpr std::uint16_t TOKEN_VPN_NAME = 0x3903;
constexpr std::uint16_t TOKEN_VPN_SELECTION = 0x3904;
constexpr std::uint16_t TOKEN_NODE_REGISTER_SERVER = 0x3A02;
constexpr std::uint16_t TOKEN_NODE_ADDRESSES = 0x3A03;
// VPN node numbers run 1..30; 31 is never a VPN node.
constexpr unsigned kMaxVpnNodeNumber = 31;

struct CNetNodeRec {
  static constexpr std::size_t kNameMax = 15;
  static constexpr std::size_t kPhoneMax = 32;

  explicit CNetNodeRec(std::uint16_t nodeId) : id(nodeId) {}

  std::uint16_t id;
  bool ownNode = false;
  bool vpn = false;
  // Learned data: address list (one number per address) and register server,
  // addresses with the first octet in the high byte.
  std::vector<std::uint32_t> addresses;
  std::vector<std::uint32_t> numbers;
  std::uint32_t registerServer = 0;
  // VPN data.
  PbxText name;
  std::string phone;  // a dial string
  std::uint16_t selection = 0;  // a route or trunk-line key; 0 none

  unsigned GetNumber() const { return id & 0xEFFFu; }
  // Applies an item of class 0x39 or 0x3A; other tokens are ignored.
  void LoadParam(std::uint16_t token, const std::uint8_t* value, std::size_t length);
  // "192.168.0.1 (5), 192.168.0.2 (0)".
  std::string FormatAddressList() const;
  // "10.0.0.1".
  std::string FormatRegisterServer() const;
  // The leaf of a VPN node: "<number>-<name>".
  PbxText FormatLabel() const;
};

class CNetworkNodeRecords : public CConfigTable {
 public:
  // ---- The image's table ----
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x39), TokenClassRange(0x3A)}; }
  // An item finds the record of its id or adds one; class 0x39 sets the VPN flag.
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // The field of the item goes back to its default, the VPN flag follows the
  // VPN items still stored, and a node with no item left that is not the own
  // node goes.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  void DescribeRecords(std::string& out) const override;
  void Clear() override { records_.Clear(); }
  // A route or trunk line being deleted is no longer any VPN node's
  // selection: the selection becomes 0 and its item 0x3904 is deleted.
  [[nodiscard]] bool DeleteReferencesTo(std::uint16_t key) override;

  // ---- Records (read-only: only the loaders change a node) ----
  RecordsView<CNetNodeRec> Records() const { return records_.View(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) { records_.SortRecords(std::forward<Sort>(sort)); }
  const CNetNodeRec* FindByKey(std::uint16_t id) const { return records_.FindByKey(id); }
  // The VPN nodes in list order.
  std::vector<const CNetNodeRec*> VpnNodes() const;
  // The learned nodes (neither flag) in list order.
  std::vector<const CNetNodeRec*> LearnedNodes() const;
  // 0x1000 (node 0), then the id of every record in list order, the own
  // node's only with `includeOwn`.
  std::vector<std::uint32_t> CollectIds(bool includeOwn) const;
  // Records without the own-node flag.
  int CountNotOwn() const;
  // The numbers of the records without the own-node flag, ascending: the
  // other nodes that extensions and trunk lines can belong to.
  std::vector<unsigned> OtherNodeNumbers() const;
  // The number a new VPN node gets: the lowest free one above 0 among the
  // ids in use with the own node (31 when 1..30 are all taken).
  unsigned FreeVpnNumber() const;
  // The "<number>-<name>" of a VPN node, or nothing.
  std::optional<PbxText> Label(std::uint16_t id) const;

  // ---- Changes (false at the first failed write) ----
  // Writes the items of a new VPN node (name, phone number (empty: deleted),
  // selection), which the loader puts into its record; a node stored at the
  // number is another's (KeyTaken, nothing written). The new node is listed
  // before the first write and goes again when that write is refused, so a
  // failed write leaves no record behind.
  [[nodiscard]] store::Creation AddVpnNode(unsigned number, const PbxText& name, const PbxText& phone,
                                           std::uint16_t selection);
  [[nodiscard]] bool SetVpnName(std::uint16_t id, const PbxText& name);
  [[nodiscard]] bool SetVpnPhone(std::uint16_t id, const PbxText& phone);
  [[nodiscard]] bool SetVpnSelection(std::uint16_t id, std::uint16_t selection);
  // Deletes the node's VPN items (class 0x39); the record stays.
  [[nodiscard]] bool DeleteVpnItems(std::uint16_t id);
  // Erases the node: its record and every item of class 0x39 of its id.
  [[nodiscard]] bool DeleteRecord(std::uint16_t id);

 private:
  // The system record's loader names the own node (item 0x2719).
  friend class CSystemRecords;
  // The own node's record, added when there is none (`id` of 0x1000 | n);
  // the node that was the own one before is no longer (ClearOwnNode).
  void AddOwnNode(std::uint16_t id);
  // No node but `except` is the own node any more; one that holds no item
  // goes.
  void ClearOwnNode(std::uint16_t except = 0);
  // A new VPN node's record, listed with its id and its VPN flag before its
  // first write, so that what the PBX announces for it meanwhile lands in it
  // and the lists show it as a VPN node; no item holds it yet.
  void ListNewVpnNode(std::uint16_t id) { records_.FindOrAdd(id).vpn = true; }

  // Whether an item of the node is stored.
  static bool HoldsItems(std::uint16_t id);
  // At most 256 node ids: found by a scan.
  CKeyedRecords<CNetNodeRec, &CNetNodeRec::id> records_;
};
