/*
 * Presents a constant table of leaves as a tree node and runs the function of the leaf that is
 * opened. A leaf index counts the shown rows, not the table rows, and ShownRow translates between
 * them. The count, key, text, image and open methods apply the same filter again at each call, so
 * they agree with one another as long as the sets of built pages stay the same.
 */
#include "system/ui/SystemNode.h"

#include <array>

#include "extensions/ui/SpeedDial.h"
#include "extensions/ui/Telbox.h"
#include "ip/ui/EthCardSheet.h"
#include "system/ui/AutoSel.h"
#include "system/ui/ErrorMsg.h"
#include "system/ui/SystemSheets.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kSystemRootTextId = 622;  // System

// These wrappers reduce the page lists to the plain yes or no that the isBuilt pointer in the
// table expects.
bool HasSystemParameterPages() { return !SystemParameterPages().empty(); }
bool HasVariousOptionPages() { return !VariousOptionPages().empty(); }
bool HasChargesDocumentationPages() { return !ChargesDocumentationPages().empty(); }

// The key stays with its row when others are hidden: if Charges documentation is not shown,
// Network moves up to leaf 2 but keeps key 3.
constexpr std::array<SystemLeafRow, 8> kLeaves{{
    {0, 517, 16, OpenSystemParametersSheet, HasSystemParameterPages},           // Parameters
    {1, 119, 17, OpenVariousOptionsSheet, HasVariousOptionPages},               // Options
    {2, 624, 19, OpenChargesDocumentationSheet, HasChargesDocumentationPages},  // Charges documentation
    {3, 667, 23, OpenNetworkSheet, nullptr},                                    // Network
    {4, 365, 20, OpenSpeedDials, nullptr},                                      // Speed dial
    {5, 759, 24, OpenAutoSelections, nullptr},                                  // Automatic selection
    {6, 936, 1, OpenPhoneBoxes, nullptr},                                       // Phoneboxes
    {7, 623, 18, OpenErrorMessages, nullptr},                                   // Error messages
}};

}  // namespace

SystemLeafTable SystemLeaves() { return kLeaves; }

CSystemNode::CSystemNode()
    : CTableModule(TK_SYSTEM, TableKindInfo{.rootTextId = kSystemRootTextId, .hasList = false, .hasMenus = false}) {}

// The result points into the rows of the table passed in, so that table must outlive it. The
// constant table behind SystemLeaves lasts as long as the program.
std::vector<const SystemLeafRow*> ShownSystemLeaves(SystemLeafTable table) {
  std::vector<const SystemLeafRow*> shown;
  // A row without an open function is dropped before isBuilt is asked, and a null isBuilt counts
  // as built.
  for (const SystemLeafRow& row : table)
    if (row.open && (!row.isBuilt || row.isBuilt())) shown.push_back(&row);
  return shown;
}

// Gives null for a negative index or one past the last shown leaf, and the callers then fall back
// to 0 or an empty text.
const SystemLeafRow* CSystemNode::ShownRow(int leaf) const {
  const std::vector<const SystemLeafRow*> shown = ShownSystemLeaves(SystemLeaves());
  return leaf >= 0 && leaf < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(leaf)] : nullptr;
}

int CSystemNode::LeafCount() const { return static_cast<int>(ShownSystemLeaves(SystemLeaves()).size()); }

std::uint32_t CSystemNode::LeafKey(int leaf) const {
  const SystemLeafRow* row = ShownRow(leaf);
  return row ? row->key : 0;
}

std::string CSystemNode::LeafText(int leaf) const {
  const SystemLeafRow* row = ShownRow(leaf);
  return row ? LoadLangString(row->textId) : std::string();
}

int CSystemNode::LeafImage(int leaf) const {
  const SystemLeafRow* row = ShownRow(leaf);
  return row ? row->image : 0;
}

void CSystemNode::OnOpenItem(int leafIndex) {
  // An index without a row does nothing. The pointer needs no test of its own, since the filter
  // keeps only rows where it is set.
  if (const SystemLeafRow* row = ShownRow(leafIndex)) row->open();
}
