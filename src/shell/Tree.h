#pragma once
// The navigation tree: one root per table kind, one leaf per record of the
// configuration image (image/ConfigImage.h), which it shows but does not
// own. It holds the table modules and calls the image's lifecycle. There is
// one instance, reached through TheTree().
//
// The control's own selection is off: each root and leaf carries its own
// selected flag, which the tree paints over the control's own painting.
#include <QIcon>
#include <QRect>
#include <QTreeWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "extensions/ui/ExtensionTable.h"
#include "platform/Messages.h"
#include "kit/ImageLists.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "store/ReplyWait.h"

class QContextMenuEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPaintEvent;
class QPainter;

// One leaf of the tree.
struct CTreeLeaf {
  QTreeWidgetItem* item = nullptr;
  int selected = 0;
  QRect textRect;
  std::uint32_t key = 0;  // record key of the leaf
};

// The item of a leaf. Its rank orders the leaves when a sort moves them all
// at once (see CTree::OrderLeaves).
class CLeafItem : public QTreeWidgetItem {
 public:
  static constexpr int kType = QTreeWidgetItem::UserType + 1;
  CLeafItem() : QTreeWidgetItem(kType) {}
  explicit CLeafItem(QTreeWidgetItem* parent) : QTreeWidgetItem(parent, kType) {}
  int rank = 0;
  // The text and image the tree last gave the item (CTree::SetLeafItem), so
  // that a refresh compares its rows with them and not with Qt's copies.
  std::string shownText;
  int shownImage = -1;
  bool operator<(const QTreeWidgetItem& other) const override;
};

// The root of one table kind and its leaves in display order.
struct CTreeRoot {
  QTreeWidgetItem* rootItem = nullptr;  // null while the kind has no root
  QTreeWidgetItem* anchorItem = nullptr;
  QRect textRect;
  std::vector<std::unique_ptr<CTreeLeaf>> leaves;
  int rootSelected = 0;
};

// The operation held while a higher profile is asked for.
struct CHeldOperation {
  std::uint16_t key = 0;  // record key of the leaf to open (kinds 0, 5, 6)
  int index = 0;          // leaf index to open; for a menu 1 leaf, 0 root
  int x = 0;              // screen position of the menu
  int y = 0;
};

// Where a point of the tree lies, as HitTest reports it.
enum TreeHit : unsigned {
  HIT_NOWHERE = 0x01,     // below the last item
  HIT_ON_ICON = 0x02,     // on the item's picture
  HIT_ON_LABEL = 0x04,    // on the item's text
  HIT_ON_INDENT = 0x08,   // in the indentation in front of the item
  HIT_ON_BUTTON = 0x10,   // on the expand button of a root
  HIT_ON_RIGHT = 0x20,    // right of the item's text
};

class CTree : public QTreeWidget, public store::CWaitHeldTarget {
  // The module of every kind (see TableModules.cpp); first, so that the
  // members naming a module are made after it.
  std::array<std::unique_ptr<CTableModule>, kTableKindCount> modules_;
  // What the kit reaches of the tree (kit/ModuleHost.h).
  CModuleHost host_;

 public:
  explicit CTree(QWidget* parent = nullptr);
  ~CTree() override;

  // The first window set-up: the image of a new configuration, the roots and
  // the leaves; Extensions current and shown.
  void InitialUpdate();

  // The image of a new configuration, with every module's view state
  // cleared. Stops at a step that fails; false then.
  [[nodiscard]] bool ResetConfiguration();
  // Frees the records of the image and every module's view state; the data
  // memory, the roots and the menus stay.
  void DestroyTables();
  // Resets what a load does not rewrite (the image's part).
  void ResetBeforeLoad();
  // Inserts every kind's root in tree order.
  void InitTables();
  // Refills every list and leaf; with `selectFirst` Extensions become current
  // and shown.
  void RebuildAll(bool selectFirst);
  // Refills one kind's rows and leaves; with `newOnly` the leaves select the
  // module's keys to select.
  void RefreshTable(int kind, bool newOnly);
  // Makes the kind's root the highlighted one and clears the leaf selections
  // of the other kinds.
  void SelectTable(int kind);
  // Test seam: positions of the selected leaves of the kind, as the user sees
  // them highlighted.
  std::vector<int> GetSelectedIndices(int kind) const;
  // Keys of the selected leaves of the kind.
  std::vector<std::uint32_t> GetSelectedKeys(int kind) const;
  void DeleteLeaves(int kind);
  // Inserts the kind's root at the end of the top level (see CModuleHost).
  QTreeWidgetItem* InsertRoot(int kind, unsigned stringId);

  // ---- User actions ----
  // Where a point of the viewport lies; `item` gets the item of its row.
  unsigned HitTest(const QPoint& point, QTreeWidgetItem** item) const;
  // The item's picture and text in viewport coordinates; empty when the item
  // is not shown (a collapsed root's leaf, an absent root) or has no picture.
  QRect ItemIconRect(QTreeWidgetItem* item) const;
  QRect ItemLabelRect(QTreeWidgetItem* item) const;
  // A click on an item: a root makes its kind current; a leaf's picture or
  // text selects it (Ctrl toggles, Shift selects from the anchor). Either
  // becomes the control's current item.
  void OnClickItem(unsigned hitFlags, QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers);
  // Up, Down and Delete; false for any other key.
  bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // Opens the leaf of the kind, unless the profile rule holds it.
  void OpenItem(int kind, int leafIndex);
  // Shows the kind's root or leaf menu at the screen point, unless the
  // profile rule holds it.
  void ShowContextMenu(int kind, bool isLeaf, int x, int y);
  // Continues the held open (`open`) or menu once a profile was granted.
  void OnProfileGranted(int kind, bool open);
  // Erases the selected leaves of SelectedTableKind through the module's
  // Erase; false when the kind erases nothing or the selection may not go.
  bool EraseSelected();
  // A command of a popup menu: to the module of SelectedTableKind, then to
  // the application's handler of the command, if any.
  void OnCommand(platform::WPARAM wParam, platform::LPARAM lParam);
  // Sorts the table shown in the list view by the column: ascending, or
  // descending when the same column was sorted ascending last.
  void SortShownTable(int column);
  // Roots, menus and leaves again in the current language; the equipment
  // view is shown.
  void OnLanguageChanged();
  // Paints the own selection over the control's painting: highlighted roots
  // and leaves in white on teal, the others in black on white. Only the rows
  // in sight are painted and record their rectangle (textRect).
  void PaintItemTexts(QPainter& painter);

  // The tree's posted messages (0x8003, 0x8004, 0x8005, 0x8008, 0x800F); held
  // while a reply is awaited and handled after the wait.
  void OnTargetMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override;

  // ---- The image ----
  // The module of the kind; null outside 0 to 17.
  CTableModule* Module(int kind) const;

  // ---- What the modules ask of the tree (kit/ModuleHost.h) ----
  // The answers as the kit reaches them; registered while the tree exists.
  CModuleHost& Host() { return host_; }
  QMenu* RootMenu(int kind) const { return PopupMenu(2 * kind); }
  QMenu* LeafMenu(int kind) const { return PopupMenu(2 * kind + 1); }
  void InsertTableRoot(int kind, unsigned rootStringId, bool select);
  void SetLeaves(int kind, const std::vector<CLeafRow>& leaves, const std::vector<std::uint32_t>& selectKeys);
  bool OrderLeaves(int kind, const std::vector<std::uint32_t>& keys, const std::vector<std::uint32_t>& selectKeys);
  std::optional<CLeafPatch> PatchLeaves(int kind, const std::vector<std::uint32_t>& keys,
                                        const std::vector<std::uint32_t>& changed,
                                        const std::function<CLeafRow(int place)>& rowAt);
  platform::MessageTarget* TreeTarget() { return this; }
  CTreeRoot& Root(int kind) { return roots_[static_cast<std::size_t>(kind)]; }
  const CTreeRoot& Root(int kind) const { return roots_[static_cast<std::size_t>(kind)]; }
  QMenu* PopupMenu(int index) const;

  // The extension module (kind 0), which the extension pages and look-ups use.
  CExtensionTable& extensions;
  CHeldOperation held;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The kind of a root or leaf item, or -1.
  int KindOfItem(QTreeWidgetItem* item) const;
  // Puts a leaf row's text and picture on the item (and the kind on a
  // `fresh` one), changing only what differs; true when something changed.
  bool SetLeafItem(QTreeWidgetItem* item, int kind, const CLeafRow& row, bool fresh);
  // Gives the root's items, as many as the rows, their rows in place;
  // returns them in order.
  QList<QTreeWidgetItem*> UpdateLeafItems(QTreeWidgetItem* rootItem, int kind, const std::vector<CLeafRow>& rows);
  // Selects the root's leaves whose key is in `selectKeys` (clearing the
  // others); the last one becomes the anchor and is scrolled into sight.
  void MarkSelectedLeaves(CTreeRoot& root, const std::vector<std::uint32_t>& selectKeys);
  // The icon of a tree image, made once per image (null outside the images).
  const QIcon& ImageIcon(int image) const;
  // The label rectangle of the item shown in the row `row` (viewport
  // coordinates; empty for an empty row).
  QRect LabelRectInRow(const QRect& row, QTreeWidgetItem* item) const;
  // The position of the item among the kind's leaves, or -1.
  int FindLeaf(int kind, const QTreeWidgetItem* item) const;
  // Whether the profile rule holds an open (or a root or leaf menu) of the kind.
  bool IsHeldByProfile(int kind, bool open, bool isLeaf) const;
  // Asks for a repaint of the own selection.
  void Redraw();
  // Moves the control's current item to the item the user clicked or
  // reached, so that the keys left to the control (Left, Right, Home, End,
  // the type-ahead) act there.
  void MakeCurrent(QTreeWidgetItem* item);

  std::array<CTreeRoot, kTableKindCount> roots_;
  std::array<QMenu*, 2 * kTableKindCount> menus_{};
  mutable std::array<QIcon, kTreeImageCount> icons_;
};

// The tree of the program, or null while there is none.
CTree* TheTree();
