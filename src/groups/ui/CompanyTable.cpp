/*
 * Presents the image's companies as leaves and list rows and runs the commands of their menus.
 * Leaf and row positions are both indexes into the one company list, so a sort changes what a
 * position stands for; selections and erases therefore work with company numbers. A command reads
 * the selected numbers and opens a dialog or the sheet, while an erase is split over EraseKeys,
 * EraseLabel and EraseOne, with AfterErase posting the refresh.
 */
#include "groups/ui/CompanyTable.h"

#include <algorithm>

#include "groups/ui/CompanySheet.h"
#include "groups/ui/HolTab.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModComp.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "rules/WorkingModeRules.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kRootTextId = 1983;  // Companies
constexpr int kLeafImage = 39;

CCompanyRecords& Companies() { return TheConfigImage().companies; }

// Gives null for a position outside the list, so that the cell and leaf methods can answer with
// empty text or 0.
const CCompany* CompanyAtLeaf(int leaf) {
  return leaf >= 0 && static_cast<std::size_t>(leaf) < Companies().Count() ? Companies().CompanyAt(leaf) : nullptr;
}

}  // namespace

int CompareCompanies(const CCompany& a, const CCompany& b, int column) {
  // Column 0 is the blank one, so the cases start at 1. They must stay in step with the column
  // order in CompanyColumnSets and the cases of CellText.
  switch (column) {
    case 1: return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    case 2: {
      const int order = CompareTextNoCase(a.name.Bytes(), b.name.Bytes());
      return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    default: return 0;
  }
}

std::vector<TabColumnSet> CompanyColumnSets() {
  return {MakeColumnSet(TK_COMPANIES, 0, 1, platform::kSortAscending,
                        {kBlankColumn,
                         {129, 60, kRightAligned},    // Id
                         {132, 220, kLeftAligned}})};  // Name
}

CCompanyTable::CCompanyTable()
    : CTableModule(TK_COMPANIES, TableKindInfo{.rootTextId = kRootTextId,
                                               .leafImage = kLeafImage,
                                               .selectsOnInit = false,
                                               .eraseTitleId = 1985,  // Companies erase
                                               .eraseQuestionId = 1986}) {
  lastSort.column = 1;
}

std::vector<ModuleMenuRow> CCompanyTable::RootMenuRows() const {
  return {{0, kCmdCompanyAdd, 105,
           [](const MenuState&) { return Companies().Count() < static_cast<std::size_t>(kMaxCompanies); }},
          {1},
          {0, kCmdCompanyHolidays, 794},
          {1},
          {0, kCmdCompanyShow, 1185, menurules::NotShown}};
}

std::vector<ModuleMenuRow> CCompanyTable::LeafMenuRows() const {
  // Erase takes its state from EraseKeys, so the menu item and the erase itself follow the same
  // rule about company 0.
  return {{0, ID_ERASE, 114, [this](const MenuState&) { return !EraseKeys().empty(); }},
          {0, kCmdCompanyModify, 115, menurules::OneSelected},
          {1},
          {0, kCmdCompanyWorkingModes, 994, menurules::OneSelected},
          {0, kCmdCompanyOperator, 827, menurules::OneSelected}};
}

void CCompanyTable::SortRecords(int /*view*/, int column, bool ascending) {
  // Sorts the image's own list and not a copy, so whatever reads companies by position, such as
  // the combo of the company choice, sees the new order too.
  Companies().SortRecords([&](auto& records) { SortByColumn(records, CompareCompanies, column, ascending); });
}

int CCompanyTable::RowCount() const { return static_cast<int>(Companies().Count()); }

std::string CCompanyTable::CellText(int row, int column) const {
  const CCompany* company = CompanyAtLeaf(row);
  if (!company) return {};
  switch (column) {
    case 1: return std::to_string(company->number);
    case 2: return company->name.ToUi();
    default: return {};
  }
}

int CCompanyTable::LeafCount() const { return static_cast<int>(Companies().Count()); }

std::uint32_t CCompanyTable::LeafKey(int leaf) const {
  const CCompany* company = CompanyAtLeaf(leaf);
  // The 0 for a position without a company is also the number of company 0, so a caller can't use
  // it to detect a missing leaf.
  return company ? company->number : 0;
}

std::string CCompanyTable::LeafText(int leaf) const {
  const CCompany* company = CompanyAtLeaf(leaf);
  return company ? company->name.ToUi() : std::string();
}

// ---- Commands ----

bool CCompanyTable::OnTableCommand(unsigned command) {
  const std::vector<std::uint16_t> keys = SelectedKeys();
  switch (command) {
    case kCmdCompanyAdd: {
      CModComp dialog(true, 0);
      dialog.DoModal();
      return true;
    }
    case kCmdCompanyModify: {
      // front() needs at least one key, so the count is checked here as well as in the menu; the
      // command still counts as handled.
      if (keys.size() != 1) return true;  // its item is grey
      CModComp dialog(false, static_cast<std::uint8_t>(keys.front()));
      dialog.DoModal();
      return true;
    }
    case kCmdCompanyWorkingModes: {
      if (keys.size() != 1) return true;
      CMFList dialog(static_cast<std::uint8_t>(keys.front()));
      dialog.DoModal();
      return true;
    }
    case kCmdCompanyOperator:
      if (keys.size() == 1) RunCompanySheet(keys.front(), command);
      return true;
    case kCmdCompanyHolidays: {
      CHolTab dialog;
      dialog.DoModal();
      return true;
    }
    default: return false;
  }
}

// ---- Erase ----

std::vector<std::uint16_t> CCompanyTable::EraseKeys() const {
  std::vector<std::uint16_t> keys = SelectedKeys();
  // A single 0 empties the whole list instead of dropping out alone: a selection of 0 and 3 gives
  // no keys, while 2 and 3 gives both.
  if (std::find(keys.begin(), keys.end(), 0) != keys.end()) keys.clear();
  return keys;
}

std::optional<std::string> CCompanyTable::EraseLabel(std::uint16_t key) const {
  const CCompany* company = Companies().FindByKey(key);
  if (!company) return std::nullopt;
  return company->name.ToUi();
}

bool CCompanyTable::EraseOne(std::uint16_t key, EraseOutcome& /*outcome*/) {
  // Company 0 always exists: it is never erased, whatever the selection.
  return key == 0 || EraseCompany(Companies(), static_cast<std::uint8_t>(key));
}

void CCompanyTable::AfterErase(const EraseOutcome& /*outcome*/) {
  // The current company may be among those just erased, so it is checked before the refresh is
  // posted.
  theApp().CheckCurrentCompany();  // the per-mode views fall back to company 0
  // The companies' list, then their leaves with nothing selected.
  keysToSelect.clear();
  PostRefresh(true);
}
