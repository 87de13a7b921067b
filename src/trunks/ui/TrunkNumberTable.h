#pragma once
// The trunk-number table (kind 3 of the navigation tree): one leaf per trunk
// number of the configuration image, the rows of one of eight list views, the
// two popup menus with the "View mode" submenu, and their commands. The
// records are the image's (TheConfigImage().trunkNumbers); the module keeps
// the current view and the rows it shows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/TableModule.h"
#include "kit/TableRefresh.h"
#include "trunks/TrunkNumberRecords.h"
#include "trunks/ui/TrunkNumberPages.h"
#include "trunks/ui/TrunkNumberViews.h"

// Menu commands of the trunk-number table.
inline constexpr unsigned kCmdTknAdd = ID_ADD;
inline constexpr unsigned kCmdTknErase = ID_ERASE;
inline constexpr unsigned kCmdTknModify = ID_MODIFY;

class CTrunkNumberTable : public CTableModule {
 public:
  CTrunkNumberTable();
  ~CTrunkNumberTable() override;

  // Starts in the "Trunk lines' list" view, then the root and its menus.
  void Init() override;
  // A double click opens the lines' page of one number, the options of several.
  void OnOpenItem(int leafIndex) override;
  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;
  int RowImage(int row) const override;
  int CurrentViewIndex() const override { return ViewIndexOfCommand(currentView_); }

  // ---- Views ----
  unsigned CurrentView() const { return currentView_; }
  // The index 0..7 of a view command (0 for any other command).
  static int ViewIndexOfCommand(unsigned command);
  // Posts a refresh of the numbers to the tree when that view is shown.
  void RefreshIfView(unsigned viewCommand) const override;
  // What the rows of the current view depend on: the current company and its
  // working modes.
  TrunkRowContext CurrentRowContext() const;

  // ---- Selection ----
  // The selected numbers, in leaf order.
  std::vector<const CTrunkNumber*> SelectedRecords() const;
  // "Trunk number 3-0551234 (Main)" or "Trunk numbers 1,3,4" (UTF-8).
  std::string FormatSelectionTitle() const;
  // Whether the page (its position in the page table) may open for the
  // selection: one number, or several when the page allows it; the IP page
  // only for an IP number; the per-mode pages only within one company.
  bool IsPageAllowed(int page) const;
  // Opens the trunk-number sheet on the page of `command` with the pages the
  // selection is offered.
  void RunPageSheet(unsigned command);

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  std::vector<MenuCommandItem> ViewModeRows() const override;
  int ViewModeFamily() const override;
  bool OnTableCommand(unsigned command) override;
  void ShowColumns(int view) override;
  void SortRecords(int view, int column, bool ascending) override;
  void CollectRows(int view) override;
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  void AfterErase(const EraseOutcome& outcome) override;

 private:
  // The record of a row, or null when it is gone.
  const CTrunkNumber* RowRecord(int row) const;

  unsigned currentView_ = kViewTknLines;
  // The keys of the numbers the current view shows, in list order, and what
  // their texts depend on. Keys, not records: the list may be painted while
  // an erase waits for the PBX, after a number it shows is gone.
  std::vector<std::uint16_t> rows_;
  TrunkRowContext rowContext_;
};

// The trunk-number module of the tree, or null while there is no tree.
CTrunkNumberTable* ConfigTrunkNumberTable();

// The refresh of the numbers after a dialog wrote some, with those selected;
// a write that names no key (a creation given up, a change the leaves do not
// show) refreshes nothing.
RecordRefresh TrunkNumberRefresh();
