#include "groups/ui/CompanyTable.h"

#include <QListWidget>
#include <algorithm>

#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "kit/EraseDlg.h"
#include "kit/EraseTable.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/ConfigImage.h"
#include "trunks/ui/KeyedListModule.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kRootTextId = 1983;  // Companies
constexpr int kLeafImage = 39;

CCompanyRecords& Companies() { return TheConfigImage().companies; }

const CCompany* CompanyAtLeaf(int leaf) {
  return leaf >= 0 && static_cast<std::size_t>(leaf) < Companies().Count() ? Companies().CompanyAt(leaf) : nullptr;
}

std::vector<std::uint16_t> CompanyNumbers() {
  std::vector<std::uint16_t> numbers;
  for (const auto& company : Companies().Records()) numbers.push_back(company->number);
  return numbers;
}

}  // namespace

int CompareCompanies(const CCompany& a, const CCompany& b, int column) {
  switch (column) {
    case 1: return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    case 2: {
      const int order = CompareTextNoCase(a.name, b.name);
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

CCompanyTable::CCompanyTable() : CTableModule(TK_COMPANIES, TableKindInfo{.rootTextId = kRootTextId, .selectsOnInit = false, .eraseTitleId = 1985, .eraseQuestionId = 1986}) { sortColumn = 1; }

std::vector<ModuleMenuRow> CCompanyTable::RootMenuRows() const {
  return {{0, kCmdCompanyAdd, 105}, {1, 0, 0}, {0, kCmdCompanyHolidays, 794}, {1, 0, 0}, {0, kCmdCompanyShow, 1185}};
}

std::vector<ModuleMenuRow> CCompanyTable::LeafMenuRows() const {
  return {{0, ID_ERASE, 114},
          {0, kCmdCompanyModify, 115},
          {1, 0, 0},
          {0, kCmdCompanyWorkingModes, 994},
          {0, kCmdCompanyOperator, 827}};
}

void CCompanyTable::RefreshList(bool withLeaves) {
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) {
    tab->ShowTable(TK_COMPANIES, 0, kRootTextId, nullptr);
    const TableSortState& state = tab->SortState(TK_COMPANIES, 0);
    column = state.sortColumn;
    ascending = state.direction != platform::kSortDescending;
  }
  FillRows(column, ascending, withLeaves);
}

void CCompanyTable::FillRows(int column, bool ascending, bool withLeaves) {
  const std::vector<std::uint16_t> selected = trunksui::SelectedLeafKeys(TK_COMPANIES);
  sortColumn = column;
  sortAscending = ascending;
  // The sort reorders the company list itself: company indices follow it.
  auto& records = Companies().RecordsToSort();
  std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
    const int order = CompareCompanies(*a, *b, column);
    return ascending ? order < 0 : order > 0;
  });
  selectedIndices = trunksui::IndicesOfKeys(CompanyNumbers(), selected);
  if (CTab* tab = TheTab()) {
    tab->DeleteAllRows();
    int row = 0;
    for (const auto& company : Companies().Records()) {
      tab->InsertRow(row, -1);
      tab->SetCellText(row, 1, std::to_string(company->number));
      if (!company->name.empty()) tab->SetCellText(row, 2, platform::Cp1252ToUtf8(company->name));
      ++row;
    }
  }
  if (withLeaves) FillTree(std::vector<std::uint32_t>(selected.begin(), selected.end()));
}

void CCompanyTable::TakeSelectionFromTree() {
  selectedIndices = trunksui::IndicesOfKeys(CompanyNumbers(), trunksui::SelectedLeafKeys(TK_COMPANIES));
  hasSelectedIndices = true;
}

std::vector<std::uint16_t> CCompanyTable::SelectedNumbers() const {
  std::vector<std::uint16_t> numbers;
  for (int index : selectedIndices)
    if (const CCompany* company = CompanyAtLeaf(index)) numbers.push_back(company->number);
  return numbers;
}

void CCompanyTable::EnableMenus() {
  const std::vector<std::uint16_t> selected = SelectedNumbers();
  const bool withCompany0 = std::find(selected.begin(), selected.end(), 0) != selected.end();
  auto set = [this](unsigned command, bool enabled) {
    trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, command, enabled);
  };
  set(kCmdCompanyShow, !trunksui::ListShowsKind(TK_COMPANIES));
  set(ID_ERASE, !selected.empty() && !withCompany0);
  // The company dialogs (new and modify, working modes, operators, holidays)
  // come later: their items stay greyed until then.
  set(kCmdCompanyAdd, false);
  set(kCmdCompanyHolidays, false);
  set(kCmdCompanyModify, false);
  set(kCmdCompanyWorkingModes, false);
  set(kCmdCompanyOperator, false);
}

bool CCompanyTable::IsMenuCommandEnabled(unsigned command) const {
  return trunksui::IsMenuCommandEnabled(rootMenu, leafMenu, command);
}

void CCompanyTable::OnOpenItem(int /*leafIndex*/) {
  TakeSelectionFromTree();
  EnableMenus();
}

bool CCompanyTable::OnCommand(unsigned command) {
  switch (command) {
    case ID_ERASE: {
      TakeSelectionFromTree();
      const std::vector<std::uint16_t> selected = SelectedNumbers();
      if (!selected.empty() && std::find(selected.begin(), selected.end(), 0) == selected.end())
        RunEraseDialog(TK_COMPANIES);
      return true;
    }
    case kCmdCompanyShow:
      ShowTableFamily(TK_COMPANIES);
      return true;
    default:
      return false;
  }
}

void CCompanyTable::TrackMenu(bool isLeaf, int x, int y) {
  TakeSelectionFromTree();
  EnableMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

std::optional<EraseKind> CCompanyTable::EraseEntry() {
  EraseKind kind = EraseKindTemplate(TK_COMPANIES);
  kind.selectedKeys = [this] {
    TakeSelectionFromTree();
    return SelectedNumbers();
  };
  kind.fill = [this](QListWidget* list) {
    for (std::uint16_t number : SelectedNumbers())
      list->addItem(QString::fromStdString(platform::Cp1252ToUtf8(Companies().CompanyName(number))));
  };
  kind.label = [](std::uint16_t number) { return Companies().CompanyName(number); };
  // Company 0 always exists: it is never erased, whatever the selection.
  kind.eraseOne = [](std::uint16_t number, EraseOutcome&) {
    return number == 0 || Companies().Remove(static_cast<std::uint8_t>(number));
  };
  kind.afterwards = [](const EraseOutcome&) {
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_COMPANIES, 1);
  };
  return kind;
}

int CCompanyTable::LeafCount() const { return static_cast<int>(Companies().Count()); }

std::uint32_t CCompanyTable::LeafKey(int leaf) const {
  const CCompany* company = CompanyAtLeaf(leaf);
  return company ? company->number : 0;
}

std::string CCompanyTable::LeafText(int leaf) const {
  const CCompany* company = CompanyAtLeaf(leaf);
  return company ? platform::Cp1252ToUtf8(company->name) : std::string();
}

int CCompanyTable::LeafImage(int /*leaf*/) const { return kLeafImage; }
