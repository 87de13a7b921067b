#pragma once
// The System node of the tree (kind 7): no records and no menus, a fixed set
// of leaves, each opening a sheet or a dialog of system-wide settings. The
// leaves come from one table; a leaf whose sheet or dialog is not built is
// not shown. The system record itself is a table of the configuration image
// (system/SystemRecords.h).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kit/TableModule.h"

struct SystemLeafRow {
  std::uint32_t key;  // the leaf's position in the full table
  unsigned textId;
  int image;          // in the tree's image list
  // What opening the leaf runs; null while its dialog or sheet is not built.
  void (*open)();
  // For a leaf that opens a sheet: whether the sheet has a page. Null: built
  // when `open` is set.
  bool (*isBuilt)();
};
using SystemLeafTable = std::span<const SystemLeafRow>;

// The node's leaves in tree order.
SystemLeafTable SystemLeaves();
// The rows of the table the tree shows, in its order: those whose dialog or
// sheet is built.
std::vector<const SystemLeafRow*> ShownSystemLeaves(SystemLeafTable table);

class CSystemNode : public CTableModule {
 public:
  CSystemNode();

  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;
  // Runs what the shown leaf at `leafIndex` opens.
  void OnOpenItem(int leafIndex) override;


 private:
  const SystemLeafRow* ShownRow(int leaf) const;
};
