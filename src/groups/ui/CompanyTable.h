#pragma once
// The company table (kind 8 of the navigation tree): one leaf and one list
// row per company of the configuration image (groups/CompanyRecords.h), in
// the same order, which the list's sort sets. Its menus add, erase and modify
// companies and open their working modes, operators and the holidays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "groups/CompanyRecords.h"
#include "groups/ui/CompanyCommands.h"
#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

class CCompanyTable : public CTableModule {
 public:
  CCompanyTable();

  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;

 protected:
  // "Show" while the list does not show the companies, "Add" below 16
  // companies, "Erase" for a selection without company 0, the commands on
  // one company with exactly one selected.
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  // The sort reorders the company list itself: company indices follow it.
  void SortRecords(int view, int column, bool ascending) override;
  // The company dialogs, the working modes, the company sheet, the holidays.
  bool OnTableCommand(unsigned command) override;
  // Company 0 always exists: a selection with it erases nothing.
  std::vector<std::uint16_t> EraseKeys() const override;
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  void AfterErase(const EraseOutcome& outcome) override;
};

// The order of two companies by a list column: 1 numbers, 2 names without
// regard to case; negative, zero or positive. Other columns give 0.
int CompareCompanies(const CCompany& a, const CCompany& b, int column);

// The column sets of the company list.
std::vector<TabColumnSet> CompanyColumnSets();
