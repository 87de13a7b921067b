#pragma once
// The trunk-number table (kind 3 of the navigation tree): one leaf per trunk
// number of the configuration image, the rows of one of eight list views, the
// two popup menus with the "View mode" submenu, and their commands. The
// records are the image's (TheConfigImage().trunkNumbers); the module keeps
// the selection, the current view and the menus.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/EraseTable.h"
#include "kit/TableModule.h"
#include "trunks/TrunkNumberRecords.h"
#include "trunks/ui/TrunkNumberViews.h"

class QListWidget;
class QMenu;

// Menu commands of the trunk-number table.
inline constexpr unsigned kCmdTknAdd = 32783;
inline constexpr unsigned kCmdTknErase = 32791;
inline constexpr unsigned kCmdTknModify = 32792;

// The pages of the trunk-number sheet, in the order the sheet adds them.
struct TrunkNumberPageInfo {
  unsigned command;
  unsigned titleId;
  bool several;   // may open for several numbers at once
  bool perMode;   // needs every selected number in one company
};
inline constexpr TrunkNumberPageInfo kTrunkNumberPages[] = {
    {32817, 491, false, false},   // Trunk lines' list
    {32794, 119, true, false},    // Options
    {32819, 493, true, true},     // Greetings
    {32820, 554, false, false},   // IP line configuration
    {32818, 492, true, true},     // Destinations
    {32843, 1121, true, true},    // Data destinations
    {32876, 1965, true, true},    // Destination for ND calls
    {32846, 1082, true, true},    // Max duration incoming call
};
inline constexpr unsigned kCmdTknLinesPage = 32817;
inline constexpr unsigned kCmdTknOptionsPage = 32794;
inline constexpr unsigned kCmdTknIpPage = 32820;

class CTrunkNumberTable : public CTableModule {
 public:
  CTrunkNumberTable();
  ~CTrunkNumberTable() override;

  void Init() override;
  void RebuildMenus() override;
  void RefreshList(bool withLeaves) override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;
  void RemoveAll() override;
  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;
  int CurrentViewIndex() const override { return ViewIndexOfCommand(currentView_); }
  std::optional<EraseKind> EraseEntry() override;

  // ---- Views ----
  unsigned CurrentView() const { return currentView_; }
  // The index 0..7 of a view command (0 for any other command).
  static int ViewIndexOfCommand(unsigned command);
  // Posts a refresh of the numbers to the tree when that view is shown.
  void RefreshIfView(unsigned viewCommand) const;
  // What the rows of the current view depend on: the current company and its
  // working modes.
  TrunkRowContext CurrentRowContext() const;

  // ---- Selection and menus ----
  void TakeSelectionFromTree();
  std::vector<CTrunkNumber*> SelectedRecords() const;
  std::vector<std::uint16_t> SelectedKeys() const;
  // Adds the label of each selected number to the list.
  void FillSelectedListBox(QListWidget* list) const;
  // "Trunk number 3-0551234 (Main)" or "Trunk numbers 1,3,4" (UTF-8).
  std::string FormatSelectionTitle() const;
  // Whether the page (its position in the page table) may open for the
  // selection: one number, or several when the page allows it; the IP page
  // only for an IP number; the per-mode pages only within one company.
  bool IsPageAllowed(int page) const;
  // The menu state for the selection; Add, Modify and the pages stay grey
  // until their dialogs and pages are built.
  void UpdateMenus();
  bool IsMenuCommandEnabled(unsigned command) const;

 protected:
  std::vector<ModuleMenuRow> LeafMenuRows() const override;

 private:
  void SetColumns();
  void SetEnabled(unsigned command, bool enabled);
  void SetViewMenuMarks();

  unsigned currentView_ = kViewTknLines;
  std::unique_ptr<QMenu> viewMenu_;
};

// The trunk-number module of the tree, or null while there is no tree.
CTrunkNumberTable* ConfigTrunkNumberTable();
