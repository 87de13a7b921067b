#pragma once
// The public directory (kind 9 of the navigation tree): one leaf per entry,
// labelled with its short number and name, the list of entries with their
// short number, name, number, route selection and area, and the commands of
// its two popup menus (erase, the number of digits of the short numbers,
// show). The records are the configuration image's
// (system/PublicDirRecords.h); the module keeps the leaves and the menus.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"
#include "system/PublicDirRecords.h"

// Commands of the public directory's menus.
inline constexpr unsigned kCmdDirAdd = 32783;
inline constexpr unsigned kCmdDirErase = 32791;
inline constexpr unsigned kCmdDirModify = 32792;
inline constexpr unsigned kCmdDirDigits = 32812;
inline constexpr unsigned kCmdDirShow = 32852;

class CPublicDirTable : public CTableModule {
 public:
  CPublicDirTable();

  void Init() override;
  void RefreshList(bool withLeaves) override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
  void FillTree(const std::vector<std::uint32_t>& keys) override;
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;
  void RemoveAll() override;
  // The selected entries are listed by label and erased from the last to the
  // first, each with its item; the programmable keys calling them are cleared.
  std::optional<EraseKind> EraseEntry() override;
  int LeafCount() const override { return static_cast<int>(leafKeys_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;

  // ---- Selection ----
  // The indices of the entries whose leaves are selected in the tree, in
  // leaf order.
  std::vector<std::uint16_t> SelectedKeys() const;
  // The labels of the selected entries (UTF-8), in selection order.
  std::vector<std::string> SelectedLabels() const;

  // ---- Menus ----
  // Enables and greys the items of both menus for the selection.
  void UpdateMenus();
  // Whether the command's item is enabled (false when no menu holds it).
  bool IsMenuCommandEnabled(unsigned command) const;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;

 private:
  void SetEnabled(unsigned command, bool enabled);
  std::vector<std::uint16_t> leafKeys_;  // entry index of each leaf, in leaf order
};

// The list's one view: short number, name, number, route selection and area,
// sorted by short number.
std::vector<TabColumnSet> PublicDirColumnSets();

// The short-number, name, number, route-selection and area texts of an entry
// (UTF-8), as the list shows them in columns 1 to 5.
std::vector<std::string> PublicDirRowTexts(const CPublicDirEntry& entry);
// Sorts the entries in place by a list column: 1 the indices, 2 the names, 3
// the numbers, 4 the route-selection texts (texts without regard to case), 5
// the areas; reversed when not ascending. Entries with equal keys keep their
// order.
void SortPublicDirEntries(std::vector<std::unique_ptr<CPublicDirEntry>>& entries, int column, bool ascending);
