#pragma once
// The navigation tree and the owner of the configuration image. One root per
// table kind, one leaf per record; every table module, the system record, the
// equipment model and the small lists of the configuration live here. There
// is one instance, reached through TheTree().
//
// The control's own selection is off: each leaf carries its own selected
// flag, which the tree paints.
#include <QRect>
#include <QTreeWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "extensions/ExtensionTable.h"
#include "groups/Holidays.h"
#include "platform/Messages.h"
#include "shell/LeastModules.h"
#include "shell/NexaloAppOps.h"
#include "shell/TableModule.h"
#include "system/EquipmentModel.h"

class QMenu;

// One leaf of the tree.
struct CTreeLeaf {
  QTreeWidgetItem* item = nullptr;
  int selected = 0;
  QRect textRect;
  std::uint32_t key = 0;  // record key of the leaf
};

// The root of one table kind and its leaves in display order.
struct CTreeRoot {
  QTreeWidgetItem* rootItem = nullptr;  // null while the kind has no root
  QTreeWidgetItem* anchorItem = nullptr;
  QRect textRect;
  std::vector<std::unique_ptr<CTreeLeaf>> leaves;
  int rootSelected = 0;
};

// One phone box: its id (item 0x3801) and the extension it belongs to.
struct CPhoneBox {
  std::uint16_t id = 0;
  std::uint16_t extensionKey = 0x8000;
};

// The operation held while a higher profile is asked for.
struct CHeldOperation {
  std::uint16_t key = 0;
  int index = 0;
  int x = 0;
  int y = 0;
};

class CTree : public QTreeWidget, public platform::MessageTarget {
 public:
  explicit CTree(QWidget* parent = nullptr);
  ~CTree() override;

  // The first window set-up: the image of a new configuration, the roots and
  // the leaves; Extensions current and shown.
  void InitialUpdate();

  // The image of a new configuration (the tables are freed already). Stops at
  // a step that fails; false then.
  bool ResetConfiguration();
  // Frees the records of every module and list; the data memory, the roots
  // and the menus stay.
  void DestroyTables();
  // Resets what a load does not rewrite.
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
  // Appends a leaf under `root`; selected (and made the anchor) when `key` is
  // in `keys`.
  CTreeLeaf* AddLeaf(const std::string& text, std::uint32_t key, int image, QTreeWidgetItem* root, int kind,
                     const std::vector<std::uint32_t>& keys);
  // Positions of the selected leaves of the kind.
  std::vector<int> GetSelectedIndices(int kind) const;
  // Keys of the selected leaves of the kind.
  std::vector<std::uint32_t> GetSelectedKeys(int kind) const;
  void DeleteLeaves(int kind);
  void DeleteChildItems(QTreeWidgetItem* item);
  // Inserts the kind's root at the end of the top level (see TreeNodes.h).
  QTreeWidgetItem* InsertRoot(int kind, unsigned stringId);
  // Opens the leaf of the kind (the held operation after a profile prompt).
  void OnProfileGranted(int kind, bool open);
  // Sorts the table shown in the list view by the column.
  void SortShownTable(int column);
  // Roots, menus and leaves again in the current language.
  void OnLanguageChanged();
  // Paints the leaves' own selection flags.
  void PaintItemTexts();

  void OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override;

  // Where 0x8006 goes after a rebuild (the equipment view, once it exists).
  void SetEquipmentViewTarget(platform::MessageTarget* target) { equipmentView_ = target; }

  // ---- The image ----
  CTableModule* Module(int kind) const;
  CTreeRoot& Root(int kind) { return roots_[static_cast<std::size_t>(kind)]; }
  const CTreeRoot& Root(int kind) const { return roots_[static_cast<std::size_t>(kind)]; }
  QMenu* PopupMenu(int index) const;

  CExtensionTable extensions;
  CSystemNode systemNode;
  CEquipmentModel equipment;
  VoiceMailPortList voiceMailPorts;
  std::vector<CPhoneBox> phoneBoxes;
  CHeldOperation held;
  HolidayTable& Holidays() const { return ConfigHolidayTable(); }

 private:
  void ApplyLeafLook(CTreeLeaf& leaf) const;

  std::array<CTreeRoot, kTableKindCount> roots_;
  std::array<QMenu*, 2 * kTableKindCount> menus_{};
  std::array<std::unique_ptr<CTableModule>, kTableKindCount> leastModules_;
  platform::MessageTarget* equipmentView_ = nullptr;
};

// The tree of the program, or null while there is none.
CTree* TheTree();
