#pragma once
// The VPN node table (kind 13 of the navigation tree, "Virtual private
// network"): one leaf and one list row per VPN node of the node list
// (ip/NetworkNodeRecords.h); the own node and the learned nodes never show.
// Its menus create nodes (CModVPN in creation mode), modify one, erase the
// selected ones with everything of their node numbers, and show the list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ip/NetworkNodeRecords.h"
#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

class CVpnNodeTable : public CTableModule {
 public:
  CVpnNodeTable();

  // The records are gone: no row or leaf names them any more.
  void RemoveAll() override { shown_.clear(); }
  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;

 protected:
  // Add always; Show unless the list shows the nodes; Erase with a node
  // selected, Modify with exactly one.
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  bool OnTableCommand(unsigned command) override;
  void SortRecords(int view, int column, bool ascending) override;
  void CollectLeaves() override;
  // Erasing a node removes the extensions, groups and trunk lines of its
  // number and its VPN items, then its record; the learned-node items stay.
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  void AfterErase(const EraseOutcome& outcome) override;

 private:
  // The ids of the VPN nodes in list order; each read finds its record, so a
  // row never names a record that is gone.
  std::vector<std::uint16_t> shown_;
  const CNetNodeRec* ShownAt(int index) const;
  bool removedExtensions_ = false;
  bool removedTrunkLines_ = false;
};

// The VPN node module of the program's tree, or null.
CVpnNodeTable* ConfigVpnNodeTable();

// The text (UTF-8) of a VPN node's cell: number, name, phone number and the
// selection's name in columns 1 to 4.
std::string VpnNodeCellText(const CNetNodeRec& node, int column);
// The order of two VPN nodes by a list column: 1 id, 2 name, 3 phone number
// (both without regard to case), 4 the selection's text (likewise).
int CompareVpnNodeRows(const CNetNodeRec& a, const CNetNodeRec& b, int column);
std::vector<TabColumnSet> VpnColumnSets();
