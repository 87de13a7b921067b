#pragma once
// The company table (kind 8 of the navigation tree): one leaf and one list
// row per company of the configuration image (groups/CompanyRecords.h), in
// the same order, which the list's sort sets. Its menus add, erase and modify
// companies and open their working modes, operators and the holidays; the
// company dialogs come later, so those items stay greyed until then.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "groups/CompanyRecords.h"
#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

// Commands of the company menus.
constexpr unsigned kCmdCompanyAdd = 32783;
constexpr unsigned kCmdCompanyModify = 32792;
constexpr unsigned kCmdCompanyHolidays = 32826;
constexpr unsigned kCmdCompanyShow = 32852;
constexpr unsigned kCmdCompanyWorkingModes = 32877;
constexpr unsigned kCmdCompanyOperator = 32878;

class CCompanyTable : public CTableModule {
 public:
  CCompanyTable();

  void RefreshList(bool withLeaves) override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
  // A double click: the modification of the one selected company, a dialog
  // still to come.
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;
  std::optional<EraseKind> EraseEntry() override;

  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;

  // The selection from the tree (selectedIndices as record indices).
  void TakeSelectionFromTree();
  // The selected companies' numbers in selection order.
  std::vector<std::uint16_t> SelectedNumbers() const;
  // Greys the items for the selection: "Show" while the list shows the
  // companies, "Add" at 16 companies, "Erase" without a selection or with
  // company 0 in it; the dialogs' items until they exist.
  void EnableMenus();
  bool IsMenuCommandEnabled(unsigned command) const;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
};

// The order of two companies by a list column: 1 numbers, 2 names without
// regard to case; negative, zero or positive. Other columns give 0.
int CompareCompanies(const CCompany& a, const CCompany& b, int column);

// The column sets of the company list.
std::vector<TabColumnSet> CompanyColumnSets();
