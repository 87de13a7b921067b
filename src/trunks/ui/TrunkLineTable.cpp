/*
 * Presents the trunk-line records of the configuration image as a table module with list rows,
 * tree leaves, menus, commands, sorting and erasing. It keeps no copy: rows and leaves index the
 * same record sequence, so row i and leaf i are the same line. Menu commands arrive in
 * OnTableCommand, which opens a dialog or the options sheet, and SortRecords hands the records to
 * SortTrunkLines.
 */
#include "trunks/ui/TrunkLineTable.h"

#include <algorithm>
#include <utility>

#include "extensions/KeyReferences.h"
#include "kit/ModuleHost.h"
#include "kit/RecordSheet.h"
#include "kit/ViewHooks.h"
#include "image/ConfigImage.h"
#include "rules/TrunkRules.h"
#include "system/PortLabel.h"
#include "rules/TrunkDialogRules.h"
#include "trunks/ui/ModTkL.h"
#include "trunks/ui/NewTkL.h"
#include "trunks/ui/TrunkLineSheet.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kTrunkLineRootTextId = 480;  // Trunk lines
constexpr int kImageLine = 7;
constexpr int kImageIpLine = 26;
constexpr int kRowImageLine = 0;
constexpr int kRowImageIpLine = 1;

CTrunkLineRecords& LineRecords() { return TheConfigImage().trunkLines; }

std::string PortLabelOf(const CTrunkLine& line) { return FormatPortLabel(line.port.GetCard(), line.port.GetPort()); }

}  // namespace

// Columns 1 and 2 share one order, node number first and then id, so node 1, id 5 comes before
// node 2, id 1 under either. A column other than 1 to 3 sorts by the IP flag, which puts the lines
// that are not IP first when ascending.
int CompareTrunkLines(const CTrunkLine& a, const CTrunkLine& b, int column) {
  switch (column) {
    case 1:
    case 2: {
      const unsigned nodeA = CardNumberOfKey(a.key), nodeB = CardNumberOfKey(b.key);
      if (nodeA != nodeB) return nodeA < nodeB ? -1 : 1;
      const unsigned idA = PortNumberOfKey(a.key), idB = PortNumberOfKey(b.key);
      return idA == idB ? 0 : idA < idB ? -1 : 1;
    }
    case 3:
      return CompareTextNoCase(PortLabelOf(a), PortLabelOf(b));
    default:
      return static_cast<int>(a.IsIpLine()) - static_cast<int>(b.IsIpLine());
  }
}

// The sort is stable, and descending tests for order > 0 instead of reversing the result, so lines
// that compare equal keep their former order in both directions.
void SortTrunkLines(std::vector<const CTrunkLine*>& records, int column, bool ascending) {
  if (column != 3) {
    std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
      const int order = CompareTrunkLines(*a, *b, column);
      return ascending ? order < 0 : order > 0;
    });
    return;
  }
  // A port label is looked up in the equipment's port tables: build each once,
  // not once per comparison.
  std::vector<std::pair<std::string, const CTrunkLine*>> labelled;
  labelled.reserve(records.size());
  for (const CTrunkLine* record : records) labelled.emplace_back(PortLabelOf(*record), record);
  // Must stay the same comparison as column 3 of CompareTrunkLines, which this path bypasses.
  std::stable_sort(labelled.begin(), labelled.end(), [&](const auto& a, const auto& b) {
    const int order = CompareTextNoCase(a.first, b.first);
    return ascending ? order < 0 : order > 0;
  });
  for (std::size_t i = 0; i < records.size(); ++i) records[i] = labelled[i].second;
}

std::string TrunkLineCellText(const CTrunkLine& line, int column) {
  switch (column) {
    case 1: return std::to_string(CardNumberOfKey(line.key));
    case 2: return std::to_string(PortNumberOfKey(line.key));
    case 3: return PortLabelOf(line);
    default: return {};
  }
}

CTrunkLineTable::CTrunkLineTable()
    : CTableModule(TK_TRUNK_LINES, TableKindInfo{.rootTextId = kTrunkLineRootTextId,
                                                 .leafImage = kImageLine,
                                                 .eraseTitleId = 481,  // Trunk lines erase
                                                 .eraseQuestionId = 482,
                                                 .eraseReferenceType = kKeyTypeObject}) {}

CTrunkLineTable::~CTrunkLineTable() = default;

std::vector<ModuleMenuRow> CTrunkLineTable::RootMenuRows() const {
  return {{0, kCmdTrunkLineAdd, 105}, {1}, {0, kCmdTrunkLineShow, 1185, menurules::NotShown}};
}

std::vector<ModuleMenuRow> CTrunkLineTable::LeafMenuRows() const {
  // Options: its page's row in the page table, offered for the selection.
  const auto optionsOffered = [this](const MenuState&) {
    // Evaluated when the rule is called, with the selection of that moment. It captures this, so
    // the menu rows must not outlive the table.
    return IsPageOffered(TrunkLineSheetPages(), kCmdTrunkLineOptions, CurrentPageContext(SelectedKeys()));
  };
  return {{0, kCmdTrunkLineErase, 114, menurules::AnySelected},
          {0, kCmdTrunkLineModify, 115, menurules::OneSelected},
          {1},
          {0, kCmdTrunkLineOptions, 119, optionsOffered}};
}

// True means the command was recognised, even when nothing was done; only a command not listed
// here returns false.
bool CTrunkLineTable::OnTableCommand(unsigned command) {
  switch (command) {
    case kCmdTrunkLineAdd: {
      CNewTkL dialog(TableRefresh(ConfigTrunkLineTable(), TreeMessageTarget()));
      dialog.DoModal();
      return true;
    }
    case kCmdTrunkLineModify: {
      const std::vector<std::uint16_t> keys = SelectedKeys();
      if (keys.size() != 1) return true;  // its item is grey
      CModTkL dialog(keys.front(), TableRefresh(ConfigTrunkLineTable(), TreeMessageTarget()));
      dialog.DoModal();
      return true;
    }
    case kCmdTrunkLineOptions:
      RunOptionsSheet();
      return true;
    default:
      return false;
  }
}

// Applies the same offer test as the menu row, again on the selection as it is now, so the command
// and its item follow one rule.
void CTrunkLineTable::RunOptionsSheet() {
  const std::vector<std::uint16_t> keys = SelectedKeys();
  const PageContext context = CurrentPageContext(keys);
  if (!IsPageOffered(TrunkLineSheetPages(), kCmdTrunkLineOptions, context)) return;  // its item is grey
  RunRecordSheet(TrunkLinesCaption(keys), TrunkLineSheetPages(), context,
                 kCmdTrunkLineOptions);
}

void CTrunkLineTable::SortRecords(int /*view*/, int column, bool ascending) {
  LineRecords().SortRecords([&](auto& records) { SortTrunkLines(records, column, ascending); });
}

int CTrunkLineTable::RowCount() const { return static_cast<int>(LineRecords().Count()); }

// A row out of range gives empty text, so an outdated row number cannot index past the records.
std::string CTrunkLineTable::CellText(int row, int column) const {
  if (row < 0 || row >= RowCount()) return {};
  return TrunkLineCellText(*LineRecords().Records()[static_cast<std::size_t>(row)], column);
}

// Row images 0 and 1 and leaf images 7 and 26 are separate numberings; -1 stands for a row that
// does not exist.
int CTrunkLineTable::RowImage(int row) const {
  if (row < 0 || row >= RowCount()) return -1;
  return LineRecords().Records()[static_cast<std::size_t>(row)]->IsIpLine() ? kRowImageIpLine : kRowImageLine;
}

int CTrunkLineTable::LeafCount() const { return static_cast<int>(LineRecords().Count()); }

// Gives 0 for an index out of range.
std::uint32_t CTrunkLineTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? LineRecords().Records()[static_cast<std::size_t>(leaf)]->key : 0;
}

std::string CTrunkLineTable::LeafText(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return {};
  return LineRecords().Records()[static_cast<std::size_t>(leaf)]->FormatName(false);
}

// Unlike RowImage, this falls back to the plain line image when the index is out of range.
int CTrunkLineTable::LeafImage(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return kImageLine;
  return LineRecords().Records()[static_cast<std::size_t>(leaf)]->IsIpLine() ? kImageIpLine : kImageLine;
}

std::optional<std::string> CTrunkLineTable::EraseLabel(std::uint16_t key) const {
  const auto label = LineRecords().Label(key);
  if (!label) return std::nullopt;
  return *label;
}

bool CTrunkLineTable::EraseOne(std::uint16_t key, EraseOutcome& /*outcome*/) {
  return EraseTrunkLine(LineRecords(), key);
}

// Null when no trunk-line module is hosted or the hosted one is of another class, since
// dynamic_cast of a null pointer gives null.
CTrunkLineTable* ConfigTrunkLineTable() {
  return dynamic_cast<CTrunkLineTable*>(HostedModule(TK_TRUNK_LINES));
}
