#pragma once
// The public directory (kind 9 of the navigation tree): one leaf per entry,
// labelled with its short number and name, the list of entries with their
// short number, name, number, route selection and area, and the commands of
// its two popup menus (erase, the number of digits of the short numbers,
// show). The records are the configuration image's
// (system/PublicDirRecords.h), in the list's order; every entry has a row and
// a leaf, so the module keeps nothing of its own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"
#include "system/PublicDirRecords.h"

// Commands of the public directory's menus.
inline constexpr unsigned kCmdDirAdd = ID_ADD;
inline constexpr unsigned kCmdDirErase = ID_ERASE;
inline constexpr unsigned kCmdDirModify = ID_MODIFY;
inline constexpr unsigned kCmdDirDigits = 32812;
inline constexpr unsigned kCmdDirShow = ID_SHOW;

class CPublicDirTable : public CTableModule {
 public:
  CPublicDirTable();

  void Init() override;
  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;
  // An entry is its one item: the directory follows its entries one by one.
  std::optional<std::uint32_t> RecordKeyOfItem(std::uint16_t token, std::uint16_t id) const override;
  bool RowsAreLeaves() const override { return true; }

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  void SortRecords(int view, int column, bool ascending) override;
  // The short-number prefix, read from what is stored once for the leaves
  // about to be read, not once per leaf.
  void CollectLeaves() override;
  bool OnTableCommand(unsigned command) override;
  // The selected entries are listed by label and erased from the last to the
  // first; the programmable keys calling them are cleared, and the PBX is
  // told the directory changed.
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  void AfterErase(const EraseOutcome& outcome) override;

 private:
  std::string leafPrefix_;
};

// The list's one view: short number, name, number, route selection and area,
// sorted by short number.
std::vector<TabColumnSet> PublicDirColumnSets();

// The text (UTF-8) of a cell of an entry's row: short number, name, number,
// route selection and area in columns 1 to 5.
std::string PublicDirCellText(const CPublicDirEntry& entry, int column);
// Sorts the entries in place by a list column: 1 the indices, 2 the names, 3
// the numbers, 4 the route-selection texts (texts without regard to case), 5
// the areas; reversed when not ascending. Entries with equal keys keep their
// order.
void SortPublicDirEntries(std::vector<const CPublicDirEntry*>& entries, int column, bool ascending);
