#pragma once
// The base of the table modules of the navigation tree: one module per table
// kind owns the records of its table, puts its root and its leaves into the
// tree and handles the commands of its two popup menus. The tree calls the
// operations below on the module of the kind concerned.
//
// The header needs no Qt header: the menus are only named here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/EraseTable.h"
#include "kit/PopupMenus.h"

class QMenu;

// The kinds of configuration table, in the order of their index.
enum TableKind : int {
  TK_EXTENSIONS = 0,
  TK_GROUPS = 1,
  TK_TRUNK_LINES = 2,
  TK_TRUNK_NUMBERS = 3,
  TK_ROUTES = 4,
  TK_SYSTEM_TIMEOUTS = 5,
  TK_NUMBERING_PLAN = 6,
  TK_SYSTEM = 7,
  TK_COMPANIES = 8,
  TK_PUBLIC_DIRECTORY = 9,
  TK_BARRING_TABLES = 10,
  TK_DDI = 11,
  TK_LEAST_COST_ROUTING = 12,
  TK_VPN = 13,
  TK_IP_CLIENT_SERVICES = 14,
  TK_INTERCALL = 15,
  TK_EXPANSIONS = 16,
  TK_WEB_RELAY = 17,
};
constexpr int kTableKindCount = 18;

// The command of every module's Erase.
constexpr unsigned ID_ERASE = 32791;

class CTableModule {
 public:
  CTableModule(int kind, unsigned rootStringId, bool selectsOnInit);
  virtual ~CTableModule();
  CTableModule(const CTableModule&) = delete;
  CTableModule& operator=(const CTableModule&) = delete;

  // Creates the kind's root in the tree and fills the two popup menus.
  virtual void Init();
  // Shows the kind in the list view and fills its rows with the stored sort.
  virtual void RefreshList(bool withLeaves);
  // Rebuilds the kind's leaves, one per record; leaves whose key is in `keys`
  // are selected.
  virtual void FillTree(const std::vector<std::uint32_t>& keys);
  // Sorts the records by the column, refills the rows and, with leaves,
  // rebuilds them keeping the selected keys.
  virtual void FillRows(int column, bool ascending, bool withLeaves);
  // The default action on the selected leaves (leaf index for the kinds with
  // fixed leaves).
  virtual void OnOpenItem(int leafIndex);
  // A command of the kind's menus; true when handled.
  virtual bool OnCommand(unsigned command);
  // Shows the root or leaf menu at (x, y).
  virtual void TrackMenu(bool isLeaf, int x, int y);
  // Frees every record of the kind.
  virtual void RemoveAll();
  // Fills the two popup menus again (initialisation, language change).
  virtual void RebuildMenus();
  // What the erase dialog does with the kind's selected rows; none for a
  // kind that cannot be erased.
  virtual std::optional<EraseKind> EraseEntry() { return std::nullopt; }

  // The records as the tree lists them: count, key, leaf text (UTF-8) and
  // leaf image. The base has none.
  virtual int LeafCount() const { return 0; }
  virtual std::uint32_t LeafKey(int /*leaf*/) const { return 0; }
  virtual std::string LeafText(int /*leaf*/) const { return {}; }
  virtual int LeafImage(int /*leaf*/) const { return 0; }

  // The index of the list view shown for the kind (kinds with several
  // views override it).
  virtual int CurrentViewIndex() const { return 0; }

  int Kind() const { return kind_; }
  unsigned RootStringId() const { return rootStringId_; }
  bool SelectsOnInit() const { return selectsOnInit_; }

  // Set by Init: the kind's menus in the tree.
  QMenu* rootMenu = nullptr;
  QMenu* leafMenu = nullptr;
  // Leaf positions of the current selection (renewed by the tree).
  std::vector<int> selectedIndices;
  bool hasSelectedIndices = false;
  // Keys of records just created; the next refresh with "new only" selects them.
  std::vector<std::uint32_t> keysToSelect;
  // The stored sort of the list.
  int sortColumn = 0;
  bool sortAscending = true;

 protected:
  // Rows of the root and leaf menus (none by default).
  virtual std::vector<PopupMenuItem> RootMenuRows() const;
  virtual std::vector<PopupMenuItem> LeafMenuRows() const;

 private:
  int kind_;
  unsigned rootStringId_;
  bool selectsOnInit_;
};
