#include "kit/TableModule.h"

#include <QCursor>
#include <QMenu>

#include "kit/PopupMenus.h"
#include "shell/Tree.h"
#include "shell/TreeNodes.h"

CTableModule::CTableModule(int kind, unsigned rootStringId, bool selectsOnInit)
    : kind_(kind), rootStringId_(rootStringId), selectsOnInit_(selectsOnInit) {}

CTableModule::~CTableModule() = default;

std::vector<PopupMenuItem> CTableModule::RootMenuRows() const { return {}; }
std::vector<PopupMenuItem> CTableModule::LeafMenuRows() const { return {}; }

void CTableModule::Init() {
  InsertTableRoot(*this, rootStringId_, true, selectsOnInit_);
  RebuildMenus();
}

void CTableModule::RebuildMenus() {
  const auto rootRows = RootMenuRows();
  const auto leafRows = LeafMenuRows();
  RebuildPopupMenu(rootMenu, rootRows);
  RebuildPopupMenu(leafMenu, leafRows);
}

void CTableModule::RefreshList(bool withLeaves) {
  // The list view shows the kind once it exists; the rows follow the stored sort.
  FillRows(sortColumn, sortAscending, withLeaves);
}

void CTableModule::FillTree(const std::vector<std::uint32_t>& keys) {
  CTree* tree = TheTree();
  QTreeWidgetItem* root = ClearTableLeaves(kind_);
  if (!tree || !root) return;
  const int count = LeafCount();
  for (int i = 0; i < count; ++i) tree->AddLeaf(LeafText(i), LeafKey(i), LeafImage(i), root, kind_, keys);
}

void CTableModule::FillRows(int column, bool ascending, bool withLeaves) {
  sortColumn = column;
  sortAscending = ascending;
  if (!withLeaves) return;
  CTree* tree = TheTree();
  if (!tree) return;
  FillTree(tree->GetSelectedKeys(kind_));
}

void CTableModule::OnOpenItem(int /*leafIndex*/) {}

bool CTableModule::OnCommand(unsigned /*command*/) { return false; }

void CTableModule::TrackMenu(bool isLeaf, int x, int y) {
  QMenu* menu = isLeaf ? leafMenu : rootMenu;
  if (!menu || menu->isEmpty()) return;
  QAction* chosen = menu->exec(QPoint(x, y));
  if (!chosen) return;
  // The tree's command path hides the live monitors first and then gives the
  // application's handler its turn as well.
  const unsigned command = chosen->property("command").toUInt();
  if (CTree* tree = TheTree())
    tree->OnCommand(command, 0);
  else
    OnCommand(command);
}

void CTableModule::RemoveAll() {
  selectedIndices.clear();
  hasSelectedIndices = false;
}
