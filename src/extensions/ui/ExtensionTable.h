#pragma once
// The extension table (kind 0 of the navigation tree): the extension records
// of the configuration image in table order, which is also display order. It
// puts one leaf per shown extension into the tree, gives the table list the
// rows of one of twelve views and answers the commands of its two popup menus
// (create, erase, modify, renumber, the property sheet, copy and paste of
// settings). The records are the image's; the module keeps the view, the
// leaves, the rows shown and the copy source.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ui/ExtensionRows.h"
#include "extensions/ui/ExtensionSheet.h"
#include "extensions/ui/ExtensionViews.h"
#include "kit/PageTable.h"
#include "kit/TableModule.h"

class QAction;
class QComboBox;
class QTreeWidget;

class CExtensionTable : public CTableModule {
 public:
  CExtensionTable();
  ~CExtensionTable() override;

  // ---- Selection ----
  // The record shown by a leaf, or null.
  const CExtension* RecordOfLeaf(int leaf) const;
  // The selected records in leaf order (keys naming no record are skipped).
  std::vector<const CExtension*> SelectedRecords() const;
  // The tree still calls this after it reads its selection; the module reads
  // the selection by key (SelectedKeys), so there is nothing to adjust.

  // ---- Views, list and tree ----
  unsigned CurrentView() const { return currentView_; }
  int CurrentViewIndex() const override { return ViewIndex(currentView_); }
  // The position of a view command in the view table; 0 when not found.
  static int ViewIndex(unsigned viewCommand);
  // Posts a refresh of the extensions to the tree when that view is shown
  // (pages call it after saving).
  void RefreshIfView(unsigned viewCommand) const override;

  void Init() override;
  void RebuildMenus() override;
  void RemoveAll() override;
  // Opens the property sheet on its "Options" page for the selected leaves.
  void OnOpenItem(int leafIndex) override;
  int LeafCount() const override { return static_cast<int>(leafKeys_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;
  int RowCount() const override { return static_cast<int>(rows_.size()); }
  std::string CellText(int row, int column) const override;

  // ---- Menus ----
  // The rows' rules, then what the rules do not cover: the view-mode submenu
  // (grey for the User profile while connected), the paste text and the
  // view-mode marks.
  void UpdateMenus() override;
  // Test seam: the item's text (UTF-8) as the user reads it, empty when no
  // menu holds it.
  std::string MenuCommandText(unsigned command) const;
  // Test seam: whether the user can open the view-mode submenu.
  bool IsViewModeMenuEnabled() const;
  // Whether the page (its position in kExtensionPages) may open for every
  // selected extension (ExtensionPageAllows).
  bool IsPageAllowed(int page) const;
  // What the page rows read: the selected keys, the link, the profile and the
  // system record now.
  PageContext SheetContext() const;
  // Whether the selected extensions may be erased: at least one selected,
  // none on a service port unless the profile is the maker's, and no User
  // profile while connected. The Erase item and the Delete key both ask it.
  bool CanEraseSelection() const;
  // Whether the selected extensions may be renumbered: at least one
  // selected, all local, and no User profile while connected.
  bool CanRenumberSelection() const;
  // Test seam: what the user copied (the copy command, 0 for none) and from
  // which extension.
  unsigned CopySource() const { return copySource_; }
  std::uint16_t CopySourceKey() const { return copySourceKey_; }
  // Copies the settings of the copy source onto the selected extensions.
  // False (with message 1136 when the source or a selected record is
  // missing) at the first failure.
  [[nodiscard]] bool Paste();

  // ---- Operations used by pages and other tables ----
  // The extensions a chooser offers, ordered by number: all but the excluded
  // keys, those on service ports with `skipServicePorts`, and with
  // `onlyFreeLocal` every remote extension and every one that another names
  // as associated.
  std::vector<const CExtension*> ChooserExtensions(const std::vector<std::uint16_t>& excluded,
                                                   bool skipServicePorts, bool onlyFreeLocal) const;
  // Adds the labels of the chooser's extensions (ChooserExtensions) into the
  // combo (when given) or as rows of the list. The key is each row's data.
  void FillChooser(QComboBox* combo, QTreeWidget* list, const std::vector<std::uint16_t>& excluded,
                   bool skipServicePorts, bool onlyFreeLocal) const;
  // "Ext." and the label of the one selected extension, or "Extensions" and
  // the numbers of all joined with "," (UTF-8; ExtensionSheetTitle).
  std::string SheetTitle() const;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  std::vector<MenuCommandItem> ViewModeRows() const override;
  int ViewModeFamily() const override;
  bool OnTableCommand(unsigned command) override;
  // The title and the columns of the view; the per-mode views head their
  // column groups with the current company's working modes.
  void ShowColumns(int view) override;
  void SortRecords(int view, int column, bool ascending) override;
  void CollectRows(int view) override;
  void CollectLeaves() override;
  // Erasable rows: the selection, when its erase is allowed.
  std::vector<std::uint16_t> EraseKeys() const override;
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  // Deletes the extension with every reference to it.
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  // The tree rebuilt, then the note of a reset the erased IP phones need.
  void AfterErase(const EraseOutcome& outcome) override;

 private:
  // The entry "View mode" of the root menu.
  QAction* ViewModeAction() const;
  void ApplyPasteTitle();
  void RunPageCommand(unsigned command);
  std::vector<std::uint16_t> leafKeys_;  // key of each leaf, in leaf order
  // Keys of the records the view shows, in list order (a record
  // gone before the next refresh shows empty cells), and what their texts
  // depend on.
  std::vector<std::uint16_t> rows_;
  ExtensionRowContext rowContext_;
  int rowsView_ = EV_DEFAULT;
  unsigned currentView_ = kViewDefault;
  unsigned copySource_ = 0;
  std::uint16_t copySourceKey_ = 0;
};

// The extension table of the tree, or null while there is no tree.
CExtensionTable* ConfigExtensionTable();
