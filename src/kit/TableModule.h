#pragma once
// The base of the table modules of the navigation tree. One module per table
// kind puts its root and its leaves into the tree, gives the table list its
// rows, and handles the commands of its two popup menus. The base does what
// every table shares, once: the selection by keys, the list refresh with one
// sort rule, the leaves and their re-selection by key, the menus with their
// enable rules, the "Show" command and the erase entry. A module gives only
// what is its own: its kind's description, its rows (texts, comparator), its
// menu rows and rules, its commands and the dialogs it opens.
//
// The records are the configuration image's; a module keeps view state only.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/EraseTable.h"
#include "kit/PopupMenus.h"
#include "kit/TableRows.h"
#include "platform/ListSort.h"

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
constexpr bool IsTableKind(int kind) { return kind >= 0 && kind < kTableKindCount; }

// The commands that every table's menus share, with the same id everywhere.
constexpr unsigned ID_ADD = 32783;
constexpr unsigned ID_ERASE = 32791;
constexpr unsigned ID_MODIFY = 32792;
constexpr unsigned ID_SHOW = 32852;

// What a kind is, as the tree, the list and the erase dialog read it.
struct TableKindInfo {
  unsigned rootTextId = 0;         // the root's text
  int leafImage = 0;               // a leaf's picture (a module may vary it per leaf)
  bool selectsOnInit = true;       // Init makes the root the highlighted one
  bool hasList = true;             // rows in the table list: refreshed and sorted
  bool hasLeaves = true;           // leaves under the root
  bool hasMenus = true;            // root and leaf menus
  bool opensLeaves = true;         // a double click on a leaf runs the module's open
  bool refreshesLeaves = false;    // every refresh rebuilds the leaves too
  // The rebuild of every table sorts the records for the list; off for a kind
  // whose records keep the order they were read in until its list is shown.
  bool sortsOnRebuild = true;
  // While connected with the User profile, opening a leaf or a menu asks
  // for a higher profile first; the leaf menu of a kind that greys its own
  // items for that profile does not ask.
  bool asksProfile = true;
  bool leafMenuAsksProfile = true;
  // The erase dialog: title, question, order and the type of the
  // programmable keys that can point at the rows. No title: the kind erases
  // nothing (neither its menu nor the Delete key).
  unsigned eraseTitleId = 0;
  unsigned eraseQuestionId = 0;
  bool eraseLastToFirst = true;
  std::uint32_t eraseReferenceType = 0;
};

// What the enable rule of a menu row sees.
struct MenuState {
  std::size_t selected = 0;    // selected leaves of the kind
  bool listShowsKind = false;  // the table list shows this kind now
};
using MenuRule = std::function<bool(const MenuState&)>;

// One row of a module's popup menu: a separator, or a command with its text
// and the rule that enables it (none: always enabled).
struct ModuleMenuRow {
  int separator = 0;
  unsigned command = 0;
  unsigned stringId = 0;
  MenuRule enabled = {};
};

// The rules most rows use.
namespace menurules {
bool AnySelected(const MenuState& state);
bool OneSelected(const MenuState& state);
// "Show": only while the list does not show the kind already.
bool NotShown(const MenuState& state);
}  // namespace menurules

class CTableModule : public CTableRows {
 public:
  CTableModule(int kind, const TableKindInfo& info);
  ~CTableModule() override;
  CTableModule(const CTableModule&) = delete;
  CTableModule& operator=(const CTableModule&) = delete;

  int Kind() const { return kind_; }
  const TableKindInfo& Info() const { return info_; }

  // ---- Lifecycle (the tree calls these) ----
  // Creates the kind's root in the tree and fills the two popup menus.
  virtual void Init();
  // Fills the two popup menus again (initialisation, language change).
  virtual void RebuildMenus();
  // Frees the module's view state.
  virtual void RemoveAll();

  // ---- List and leaves ----
  // Shows the kind in the list with its current view's columns and fills
  // the rows in the stored order (a state never sorted counts as ascending).
  virtual void RefreshList(bool withLeaves);
  // Puts the records in the order of the column, shows them and, with
  // leaves, rebuilds those keeping the selected keys.
  virtual void FillRows(int column, bool ascending, bool withLeaves);
  // A click on a heading: the rows in the column's order and the leaves
  // moved to follow them. A sort changes no record, so the leaves keep their
  // texts; they are built again only when they no longer match the records.
  void SortRows(int column, bool ascending);
  // Rebuilds the leaves; leaves whose key is in `keys` are selected.
  virtual void FillTree(const std::vector<std::uint32_t>& keys);
  // The records of `keys` changed, came or went, and nothing else did: their
  // leaves and, while the list shows the kind, their rows follow; every other
  // leaf and row stays as it is. False, when that cannot serve (other records
  // would move too, or the rows are not the leaves): the kind's whole
  // refresh must.
  bool RefreshRecords(const std::vector<std::uint32_t>& keys);
  // For a kind that follows its records one by one: the key of the record an
  // item of its table belongs to. None: the item may change more than one
  // record (the kind's whole refresh follows it).
  virtual std::optional<std::uint32_t> RecordKeyOfItem(std::uint16_t /*token*/, std::uint16_t /*id*/) const {
    return std::nullopt;
  }
  // Whether the list's rows are the leaves, row for leaf in the same order.
  virtual bool RowsAreLeaves() const { return false; }
  // The index of the list view shown for the kind.
  virtual int CurrentViewIndex() const { return 0; }
  // Posts a refresh of the list when it shows the view of `viewCommand`: a
  // page that wrote what that view shows tells its table through this.
  virtual void RefreshIfView(unsigned /*viewCommand*/) const {}
  // The leaves, as the tree lists them: count, key, text (UTF-8), image.
  virtual int LeafCount() const { return 0; }
  virtual std::uint32_t LeafKey(int /*leaf*/) const { return 0; }
  virtual std::string LeafText(int /*leaf*/) const { return {}; }
  virtual int LeafImage(int /*leaf*/) const { return info_.leafImage; }
  // The rows the list shows (none by default).
  int RowCount() const override { return 0; }
  std::string CellText(int /*row*/, int /*column*/) const override { return {}; }

  // ---- Selection ----
  // Keys of the selected leaves, in leaf order: the one way the selection is
  // read.
  std::vector<std::uint16_t> SelectedKeys() const;

  // ---- Menus and commands ----
  // The menu state for the selection, then the chosen command.
  virtual void TrackMenu(bool isLeaf, int x, int y);
  // Enables each row of both menus by its rule and marks the current view
  // in the view-mode submenu.
  virtual void UpdateMenus();
  // Whether the command's item is enabled (false when no menu holds it).
  bool IsMenuCommandEnabled(unsigned command) const;
  // The default action on a leaf: Modify for exactly one selected leaf, when
  // its rule allows it.
  virtual void OnOpenItem(int leafIndex);
  // Erase and Show for every table, then the module's own commands; true
  // when handled.
  virtual bool OnCommand(unsigned command);
  // What the erase dialog does with the selected rows; none for a kind that
  // erases nothing.
  virtual std::optional<EraseKind> EraseEntry();

  // Set by Init: the kind's menus in the tree.
  QMenu* rootMenu = nullptr;
  QMenu* leafMenu = nullptr;
  // Keys of records just created; the next refresh with "new only" selects them.
  std::vector<std::uint32_t> keysToSelect;
  // The last sort of the list.
  ListSort lastSort;

 protected:
  // Rows of the root and leaf menus (none by default).
  virtual std::vector<ModuleMenuRow> RootMenuRows() const;
  virtual std::vector<ModuleMenuRow> LeafMenuRows() const;
  // What the menus' rules see now.
  virtual MenuState CurrentMenuState() const;
  // The views of a kind that has several, in menu order: the root menu gets
  // them as its "View mode" submenu with a mark on the current view (none by
  // default).
  virtual std::vector<MenuCommandItem> ViewModeRows() const { return {}; }
  // The family whose view-mode marks the application keeps (ViewModeMenus.h).
  virtual int ViewModeFamily() const { return -1; }
  // Puts the view-mode submenu's marks where the application keeps them.
  void SetViewMenuMarks();
  // The module's own commands; true when handled.
  virtual bool OnTableCommand(unsigned /*command*/) { return false; }

  // Shows the kind's columns for the view (default: the view's column set).
  virtual void ShowColumns(int view);
  // Puts the records in the list's order for the view (stable).
  virtual void SortRecords(int /*view*/, int /*column*/, bool /*ascending*/) {}
  // After the sort: the rows the view shows.
  virtual void CollectRows(int /*view*/) {}
  // Before the leaves are read: the records that have a leaf.
  virtual void CollectLeaves() {}

  // The erase: the line of a row that still exists, erasing one row, and
  // what follows (default: the tree rebuilt and the kind refreshed).
  virtual std::optional<std::string> EraseLabel(std::uint16_t /*key*/) const { return std::nullopt; }
  [[nodiscard]] virtual bool EraseOne(std::uint16_t /*key*/, EraseOutcome& /*outcome*/) { return false; }
  virtual void AfterErase(const EraseOutcome& outcome);
  // The rows the erase lists (default: the selection).
  virtual std::vector<std::uint16_t> EraseKeys() const { return SelectedKeys(); }

  // Posts the kind's refresh to the tree; with `newOnly` the leaves select
  // keysToSelect.
  void PostRefresh(bool newOnly) const;
  // Posts the rebuild of every leaf to the tree.
  static void PostRebuild();

  // A stable sort of a table's records by a comparator (negative, 0 or
  // positive for a column), reversed when descending.
  template <class Records, class Compare>
  static void SortByColumn(Records& records, Compare compare, int column, bool ascending) {
    std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
      const int order = compare(*a, *b, column);
      return ascending ? order < 0 : order > 0;
    });
  }

 private:
  void SetEnabled(unsigned command, bool enabled);

  int kind_;
  TableKindInfo info_;
  std::unique_ptr<QMenu> viewMenu_;
};

// The erase dialog's texts, order and key type that a kind describes.
EraseKind EraseKindOf(const TableKindInfo& info);

// Empties the menu, then appends the rows in order (texts in the current
// language); the rules are applied by UpdateMenus.
void RebuildModuleMenu(QMenu* menu, const std::vector<ModuleMenuRow>& rows);

// Whether the table list is what the right-hand column shows, showing the kind.
bool ListShowsKind(int kind);

// Runs the erase dialog for the table kind with the erase entry of the
// tree's module of that kind; true when rows were erased.
bool RunEraseDialog(int kind);
