#include "shell/Tree.h"

#include "shell/TableModules.h"
#include "image/ConfigImage.h"

#include <QAction>
#include <QAnyStringView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/IdleWork.h"
#include "platform/Texts.h"
#include "shell/AppCommands.h"
#include "shell/AppViews.h"
#include "shell/MainMenus.h"
#include "shell/SplitterFrame.h"
#include "kit/ImageLists.h"
#include "kit/PopupMenus.h"
#include "kit/NexaloApp.h"
#include "kit/ViewHooks.h"
#include "kit/ViewModeMenus.h"
#include "shell/ViewsFollowStore.h"
#include "store/DataMem.h"
#include "equipment/ui/PortMonitors.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {
CTree* g_tree = nullptr;

constexpr int kKindRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

// Rows two pixels higher than the style's, and none of the control's own
// selection, hover or focus marks: the tree paints its own selection.
class CTreeItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain(option);
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    QStyledItemDelegate::paint(painter, plain, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rheight() += 2;
    return size;
  }
};
}  // namespace

CTree* TheTree() { return g_tree; }

namespace {
// The modules of every kind, made once for the tree.
std::array<std::unique_ptr<CTableModule>, kTableKindCount> MakeModules() {
  std::array<std::unique_ptr<CTableModule>, kTableKindCount> modules;
  for (int kind = 0; kind < kTableKindCount; ++kind) modules[static_cast<std::size_t>(kind)] = MakeTableModule(kind);
  return modules;
}
}  // namespace

CTree::CTree(QWidget* parent)
    : QTreeWidget(parent),
      modules_(MakeModules()),
      extensions(static_cast<CExtensionTable&>(*modules_[TK_EXTENSIONS])) {
  for (auto& menu : menus_) menu = new QMenu(this);

  setHeaderHidden(true);
  setRootIsDecorated(true);
  setUniformRowHeights(true);
  setItemDelegate(new CTreeItemDelegate(this));
  // The leaves carry their own selection; the control's stays off.
  setSelectionMode(QAbstractItemView::NoSelection);
  setIconSize(QSize(16, 16));

  g_tree = this;
  host_.module = [this](int kind) { return Module(kind); };
  host_.selectedLeafKeys = [this](int kind) { return GetSelectedKeys(kind); };
  host_.insertTableRoot = [this](int kind, unsigned id, bool select) { InsertTableRoot(kind, id, select); };
  host_.rootMenu = [this](int kind) { return RootMenu(kind); };
  host_.leafMenu = [this](int kind) { return LeafMenu(kind); };
  host_.setLeaves = [this](int kind, const std::vector<CLeafRow>& leaves, const std::vector<std::uint32_t>& keys) {
    SetLeaves(kind, leaves, keys);
  };
  host_.orderLeaves = [this](int kind, const std::vector<std::uint32_t>& order,
                             const std::vector<std::uint32_t>& keys) { return OrderLeaves(kind, order, keys); };
  host_.patchLeaves = [this](int kind, const std::vector<std::uint32_t>& keys, const std::vector<std::uint32_t>& changed,
                             const std::function<CLeafRow(int)>& rowAt) { return PatchLeaves(kind, keys, changed, rowAt); };
  host_.treeTarget = [this] { return TreeTarget(); };
  host_.runMenuCommand = [this](unsigned command) { OnCommand(command, 0); };
  host_.showTableFamily = [](int kind) { ShowTableFamily(kind); };
  host_.mainWindow = [] { return static_cast<QWidget*>(CSplitterFrame::Instance()); };
  SetModuleHost(&host_);
  theApp().PollTimerId = 0;
}

CTree::~CTree() {
  for (int kind = 0; kind < kTableKindCount; ++kind) DeleteLeaves(kind);
  ClearDataMem(CLEAR_ALL);
  DestroyTables();
  if (TheModuleHost() == &host_) SetModuleHost(nullptr);
  g_tree = nullptr;
}

CTableModule* CTree::Module(int kind) const {
  if (!IsTableKind(kind)) return nullptr;
  return modules_[static_cast<std::size_t>(kind)].get();
}

QMenu* CTree::PopupMenu(int index) const {
  return index >= 0 && index < static_cast<int>(menus_.size()) ? menus_[static_cast<std::size_t>(index)] : nullptr;
}

void CTree::InitialUpdate() {
  // At start-up there is no link: the setters only store, no write is refused.
  static_cast<void>(ResetConfiguration());
  InitTables();
  roots_[TK_IP_CLIENT_SERVICES].rootSelected = 0;
  roots_[TK_EXTENSIONS].rootSelected = 1;
  theApp().SelectedTableKind = TK_EXTENSIONS;
  theApp().TableFamily = TK_EXTENSIONS;
  UncheckTableMenus(true);
  RebuildAll(true);
}

bool CTree::ResetConfiguration() {
  for (int kind = 0; kind < kTableKindCount; ++kind) Module(kind)->RemoveAll();
  return TheConfigImage().ResetConfiguration();
}

void CTree::DestroyTables() {
  for (int kind = 0; kind < kTableKindCount; ++kind) Module(kind)->RemoveAll();
  TheConfigImage().Empty();
}

void CTree::ResetBeforeLoad() { TheConfigImage().ResetBeforeLoad(); }

void CTree::InitTables() {
  std::vector<int> order;
  for (int kind = 0; kind <= TK_IP_CLIENT_SERVICES; ++kind) order.push_back(kind);
  if (theApp().IntercallEnabled) order.push_back(TK_INTERCALL);
  order.push_back(TK_WEB_RELAY);
  order.push_back(TK_EXPANSIONS);
  for (int kind : order) Module(kind)->Init();
}

void CTree::RebuildAll(bool selectFirst) {
  // The whole tree shows what was stored before it.
  ForgetNotedViewChanges();
  // A new configuration or a read may have left out the company the
  // per-mode views showed.
  theApp().CheckCurrentCompany();
  // The lists of every kind with one, the extensions last (so the list ends
  // showing them, and their refresh rebuilds their leaves too) ...
  for (int kind = 0; kind < kTableKindCount; ++kind)
    if (kind != TK_EXTENSIONS && Module(kind)->Info().hasList && Module(kind)->Info().sortsOnRebuild)
      Module(kind)->RefreshList(false);
  extensions.RefreshList(true);
  // ... then the leaves of the others.
  for (int kind = 0; kind < kTableKindCount; ++kind)
    if (kind != TK_EXTENSIONS && Module(kind)->Info().hasLeaves) Module(kind)->FillTree({});
  platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0);
  if (selectFirst) {
    SelectTable(TK_EXTENSIONS);
    theApp().TableFamily = TK_EXTENSIONS;
  }
  Redraw();
}

void CTree::RefreshTable(int kind, bool newOnly) {
  if (!IsTableKind(kind)) return;
  CTableModule* module = Module(kind);
  const TableKindInfo& info = module->Info();
  if (!info.hasList) return;
  if (info.refreshesLeaves) {
    module->RefreshList(true);
    return;
  }
  module->RefreshList(!newOnly);
  if (newOnly) {
    module->FillTree(module->keysToSelect);
    module->keysToSelect.clear();  // used once: the next creation starts afresh
  }
  Redraw();
}

void CTree::SelectTable(int kind) {
  if (!IsTableKind(kind)) return;
  for (int k = 0; k < kTableKindCount; ++k) {
    CTreeRoot& root = roots_[static_cast<std::size_t>(k)];
    root.rootSelected = k == kind ? 1 : 0;
    if (k != kind)
      for (auto& leaf : root.leaves) leaf->selected = 0;
  }
  Redraw();
}

std::vector<int> CTree::GetSelectedIndices(int kind) const {
  std::vector<int> indices;
  if (!IsTableKind(kind)) return indices;
  indices.reserve(1);
  const auto& leaves = Root(kind).leaves;
  for (std::size_t i = 0; i < leaves.size(); ++i)
    if (leaves[i]->selected) indices.push_back(static_cast<int>(i));
  return indices;
}

std::vector<std::uint32_t> CTree::GetSelectedKeys(int kind) const {
  std::vector<std::uint32_t> keys;
  if (!IsTableKind(kind)) return keys;
  for (const auto& leaf : Root(kind).leaves)
    if (leaf->selected) keys.push_back(leaf->key);
  return keys;
}

void CTree::DeleteLeaves(int kind) {
  if (!IsTableKind(kind)) return;
  Root(kind).leaves.clear();
  Root(kind).anchorItem = nullptr;
}

void CTree::InsertTableRoot(int kind, unsigned rootStringId, bool select) {
  if (!IsTableKind(kind)) return;
  InsertRoot(kind, rootStringId);
  if (select) SelectTable(kind);
}

void CTree::SetLeaves(int kind, const std::vector<CLeafRow>& rows, const std::vector<std::uint32_t>& selectKeys) {
  if (!IsTableKind(kind)) return;
  CTreeRoot& root = Root(kind);
  root.anchorItem = nullptr;
  if (!root.rootItem) {
    DeleteLeaves(kind);
    return;
  }
  // Making and freeing thousands of items is most of the time of a refresh:
  // the items there already serve again, row by row, and only what differs
  // on them changes.
  const auto count = static_cast<qsizetype>(rows.size());
  QList<QTreeWidgetItem*> items;
  if (root.rootItem->childCount() == count) {
    items = UpdateLeafItems(root.rootItem, kind, rows);
  } else {
    // Another number of leaves: the items leave the root and come back as
    // one batch each (adding them one by one re-lays out the tree for every
    // leaf).
    items = root.rootItem->takeChildren();
    for (qsizetype i = count; i < items.size(); ++i) delete items[i];
    if (items.size() > count) items.resize(count);
    items.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
      const bool fresh = i == items.size();
      if (fresh) items.push_back(new CLeafItem);
      SetLeafItem(items[i], kind, rows[static_cast<std::size_t>(i)], fresh);
    }
    root.rootItem->addChildren(items);
  }

  // The leaves in the rows' order; their objects serve again too.
  auto& leaves = root.leaves;
  leaves.resize(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    auto& leaf = leaves[r];
    if (leaf)
      *leaf = CTreeLeaf{};
    else
      leaf = std::make_unique<CTreeLeaf>();
    leaf->item = items[static_cast<qsizetype>(r)];
    leaf->key = rows[r].key;
  }
  MarkSelectedLeaves(root, selectKeys);
}

bool CLeafItem::operator<(const QTreeWidgetItem& other) const {
  if (other.type() != kType) return QTreeWidgetItem::operator<(other);
  return rank < static_cast<const CLeafItem&>(other).rank;
}

bool CTree::OrderLeaves(int kind, const std::vector<std::uint32_t>& keys,
                        const std::vector<std::uint32_t>& selectKeys) {
  if (!IsTableKind(kind)) return false;
  CTreeRoot& root = Root(kind);
  auto& leaves = root.leaves;
  const std::size_t count = leaves.size();
  if (!root.rootItem || keys.size() != count || root.rootItem->childCount() != static_cast<int>(count)) return false;
  // Pair the places the keys ask for with the leaves (by their key) through
  // a table of the leaves' keys: each key must name one leaf and be asked for
  // once. (An open-addressed table: one pass over each list, no sort.)
  std::size_t slotCount = 2;
  while (slotCount < 2 * count) slotCount *= 2;
  const std::size_t mask = slotCount - 1;
  constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);
  struct Slot {
    std::uint32_t key = 0;
    std::size_t leaf = kEmpty;
  };
  std::vector<Slot> table(slotCount);
  const auto slotOf = [mask](std::uint32_t key) { return (key * std::size_t{0x9E3779B1u}) & mask; };
  for (std::size_t i = 0; i < count; ++i) {
    if (leaves[i]->item->type() != CLeafItem::kType) return false;
    const std::uint32_t key = leaves[i]->key;
    std::size_t slot = slotOf(key);
    for (; table[slot].leaf != kEmpty; slot = (slot + 1) & mask)
      if (table[slot].key == key) return false;  // two leaves of one key
    table[slot] = {key, i};
  }
  std::vector<std::size_t> from(count);
  std::vector<bool> taken(count, false);
  bool moved = false;
  for (std::size_t r = 0; r < count; ++r) {
    const std::uint32_t key = keys[r];
    std::size_t slot = slotOf(key);
    while (table[slot].leaf != kEmpty && table[slot].key != key) slot = (slot + 1) & mask;
    const std::size_t leaf = table[slot].leaf;
    if (leaf == kEmpty || taken[leaf]) return false;  // no such leaf, or asked for twice
    taken[leaf] = true;
    from[r] = leaf;
    moved |= leaf != r;
  }
  root.anchorItem = nullptr;
  if (moved) {
    // The items are sorted in place on their new rank: the model moves them
    // in one layout change, without taking them out and putting them back.
    std::vector<std::unique_ptr<CTreeLeaf>> ordered(count);
    for (std::size_t r = 0; r < count; ++r) {
      ordered[r] = std::move(leaves[from[r]]);
      ordered[r]->textRect = QRect();
      static_cast<CLeafItem*>(ordered[r]->item)->rank = static_cast<int>(r);
    }
    leaves = std::move(ordered);
    root.rootItem->sortChildren(0, Qt::AscendingOrder);
  }
  MarkSelectedLeaves(root, selectKeys);
  return true;
}

std::optional<CLeafPatch> CTree::PatchLeaves(int kind, const std::vector<std::uint32_t>& keys,
                                             const std::vector<std::uint32_t>& changed,
                                             const std::function<CLeafRow(int place)>& rowAt) {
  if (!IsTableKind(kind)) return std::nullopt;
  CTreeRoot& root = Root(kind);
  auto& leaves = root.leaves;
  if (!root.rootItem || root.rootItem->childCount() != static_cast<int>(leaves.size())) return std::nullopt;
  std::vector<std::uint32_t> touched = changed;
  std::sort(touched.begin(), touched.end());
  const auto isTouched = [&touched](std::uint32_t key) { return std::binary_search(touched.begin(), touched.end(), key); };
  // The leaves left alone must stand in the wanted order already.
  std::size_t wanted = 0;
  bool samePlaces = leaves.size() == keys.size();
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    const std::uint32_t key = leaves[i]->key;
    samePlaces = samePlaces && keys[i] == key;
    if (isTouched(key)) continue;
    while (wanted < keys.size() && isTouched(keys[wanted])) ++wanted;
    if (wanted == keys.size() || keys[wanted] != key) return std::nullopt;
    ++wanted;
  }
  for (; wanted < keys.size(); ++wanted)
    if (!isTouched(keys[wanted])) return std::nullopt;

  CLeafPatch patch;
  if (samePlaces) {  // every leaf stays where it is: the changed ones take their rows
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (isTouched(keys[i])) {
        SetLeafItem(leaves[i]->item, kind, rowAt(static_cast<int>(i)), false);
        patch.updated.push_back(static_cast<int>(i));
      }
    return patch;
  }
  // The changed leaves leave (last first), each with its item and its
  // selection, and come back at their new places; the others stay untouched.
  std::vector<std::unique_ptr<CTreeLeaf>> outside;
  for (std::size_t i = leaves.size(); i-- > 0;) {
    if (!isTouched(leaves[i]->key)) continue;
    root.rootItem->takeChild(static_cast<int>(i));
    outside.push_back(std::move(leaves[i]));
    leaves.erase(leaves.begin() + static_cast<std::ptrdiff_t>(i));
    patch.removed.push_back(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!isTouched(keys[i])) continue;
    const auto found = std::find_if(outside.begin(), outside.end(), [&](const auto& leaf) { return leaf && leaf->key == keys[i]; });
    std::unique_ptr<CTreeLeaf> leaf;
    bool fresh = false;
    if (found != outside.end()) {
      leaf = std::move(*found);
      leaf->textRect = QRect();
    } else {
      leaf = std::make_unique<CTreeLeaf>();
      leaf->item = new CLeafItem;
      leaf->key = keys[i];
      fresh = true;
    }
    root.rootItem->insertChild(static_cast<int>(i), leaf->item);
    SetLeafItem(leaf->item, kind, rowAt(static_cast<int>(i)), fresh);
    leaves.insert(leaves.begin() + static_cast<std::ptrdiff_t>(i), std::move(leaf));
    patch.inserted.push_back(static_cast<int>(i));
  }
  // The leaves of records gone.
  for (auto& leaf : outside) {
    if (!leaf) continue;
    if (root.anchorItem == leaf->item) root.anchorItem = nullptr;
    delete leaf->item;
  }
  return patch;
}

void CTree::MarkSelectedLeaves(CTreeRoot& root, const std::vector<std::uint32_t>& selectKeys) {
  std::vector<std::uint16_t> wanted;
  wanted.reserve(selectKeys.size());
  for (std::uint32_t key : selectKeys) wanted.push_back(static_cast<std::uint16_t>(key));
  std::sort(wanted.begin(), wanted.end());
  QTreeWidgetItem* lastSelected = nullptr;
  for (auto& leaf : root.leaves) {
    leaf->selected = std::binary_search(wanted.begin(), wanted.end(), static_cast<std::uint16_t>(leaf->key)) ? 1 : 0;
    if (leaf->selected) lastSelected = leaf->item;
  }
  if (lastSelected) {
    root.anchorItem = lastSelected;
    scrollToItem(lastSelected);
  }
}

QList<QTreeWidgetItem*> CTree::UpdateLeafItems(QTreeWidgetItem* rootItem, int kind, const std::vector<CLeafRow>& rows) {
  // The same number of leaves: each item takes its row in place. The model
  // tells the view once for the whole range, not once per changed item.
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  QAbstractItemModel* itemModel = model();
  const bool wereBlocked = itemModel->blockSignals(true);
  bool changed = false;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    QTreeWidgetItem* item = rootItem->child(static_cast<int>(r));
    changed |= SetLeafItem(item, kind, rows[r], false);
    items.push_back(item);
  }
  itemModel->blockSignals(wereBlocked);
  if (changed && !items.isEmpty())
    emit itemModel->dataChanged(indexFromItem(items.front()), indexFromItem(items.back()));
  // As when the leaves are taken out and put back: the control has no
  // current item any more when it was one of them.
  if (currentIndex().isValid() && currentIndex().parent() == indexFromItem(rootItem))
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  return items;
}

bool CTree::SetLeafItem(QTreeWidgetItem* item, int kind, const CLeafRow& row, bool fresh) {
  // An item used again keeps what did not change: its text is compared
  // before a new one is made, its kind is the same. A picture is one icon
  // shared by every item with that image.
  // A leaf's own item knows what it was last given without asking Qt.
  auto* leaf = item->type() == CLeafItem::kType ? static_cast<CLeafItem*>(item) : nullptr;
  const bool sameText =
      leaf ? leaf->shownText == row.text : QAnyStringView::equal(item->text(0), QUtf8StringView(row.text));
  bool changed = fresh;
  if (fresh || !sameText) {
    item->setText(0, QString::fromStdString(row.text));
    if (leaf) leaf->shownText = row.text;
    changed = true;
  }
  if (fresh) {
    item->setData(0, kKindRole, kind);
  } else if ((leaf ? leaf->shownImage : item->data(0, kImageRole).toInt()) == row.image) {
    return changed;
  }
  item->setData(0, kImageRole, row.image);
  item->setIcon(0, ImageIcon(row.image));
  if (leaf) leaf->shownImage = row.image;
  return true;
}

const QIcon& CTree::ImageIcon(int image) const {
  static const QIcon none;
  if (image < 0 || image >= kTreeImageCount) return none;
  QIcon& icon = icons_[static_cast<std::size_t>(image)];
  if (icon.isNull()) icon = TreeImage(image);
  return icon;
}

// The tree of the main window, as every poster of refreshes names it.

QTreeWidgetItem* CTree::InsertRoot(int kind, unsigned stringId) {
  if (!IsTableKind(kind)) return nullptr;
  CTreeRoot& root = Root(kind);
  if (root.rootItem) {  // a root made anew replaces the old one with its leaves
    DeleteLeaves(kind);
    delete root.rootItem;
  }
  auto* item = new QTreeWidgetItem(this);
  item->setText(0, QString::fromStdString(platform::LoadText(stringId)));
  item->setData(0, kKindRole, kind);
  item->setData(0, kImageRole, 0);
  item->setIcon(0, ImageIcon(0));
  root.rootItem = item;
  root.anchorItem = nullptr;
  return item;
}

int CTree::KindOfItem(QTreeWidgetItem* item) const {
  if (!item) return -1;
  bool ok = false;
  const int kind = item->data(0, kKindRole).toInt(&ok);
  return ok && IsTableKind(kind) ? kind : -1;
}

int CTree::FindLeaf(int kind, const QTreeWidgetItem* item) const {
  if (!IsTableKind(kind) || !item) return -1;
  const auto& leaves = Root(kind).leaves;
  for (std::size_t i = 0; i < leaves.size(); ++i)
    if (leaves[i]->item == item) return static_cast<int>(i);
  return -1;
}

void CTree::Redraw() { viewport()->update(); }

void CTree::OnCommand(platform::WPARAM wParam, platform::LPARAM /*lParam*/) {
  const auto command = static_cast<unsigned>(wParam);
  // The tables' commands work on the selection and write what they change:
  // the same rule as the main window's commands holds them until the program
  // is idle. Then the command runs when its table is still the current one
  // and its menu rule still allows it.
  if (IsHeldUntilIdle(command)) {
    const int kind = theApp().SelectedTableKind;
    std::string what = CommandMenuText(command);
    if (what.empty() && IsTableKind(kind) && Module(kind)->Info().hasMenus) {
      QAction* item = FindMenuCommand(Module(kind)->leafMenu, command);
      if (!item) item = FindMenuCommand(Module(kind)->rootMenu, command);
      if (item) what = item->text().remove('&').toStdString();
    }
    platform::HoldUntilIdle(
        [command, kind, what] {
          CTree* tree = TheTree();
          if (!tree || theApp().SelectedTableKind != kind) return;
          // The configuration it would work on is about to go with the link.
          if (platform::ConfigurationEnding()) {
            platform::NoteChoiceDropped(what);
            return;
          }
          if (IsTableKind(kind) && tree->Module(kind)->Info().hasMenus) {
            CTableModule* module = tree->Module(kind);
            module->UpdateMenus();
            QAction* item = FindMenuCommand(module->leafMenu, command);
            if (!item) item = FindMenuCommand(module->rootMenu, command);
            if (item && !item->isEnabled()) return;
          }
          tree->OnCommand(command, 0);
        },
        what);
    return;
  }
  HidePopups();
  const int kind = theApp().SelectedTableKind;
  if (IsTableKind(kind) && Module(kind)->Info().hasMenus) Module(kind)->OnCommand(command);
  // Then the command's ordinary routing: the application's handler, if any.
  ::OnCommand(command);
}
