#pragma once
// The extension table (kind 0 of the navigation tree): the extension records
// of the configuration image in table order, which is also display order. It
// puts one leaf per shown extension into the tree, fills the table list in
// one of twelve views, keeps the user's selection and answers the commands of
// its two popup menus (create, erase, modify, renumber, the property sheet,
// copy and paste of settings).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ui/ExtensionSheet.h"
#include "extensions/ui/ExtensionViews.h"
#include "kit/PageTable.h"
#include "kit/TableModule.h"

class QComboBox;
class QListWidget;
class QMenu;
class QTreeWidget;

class CExtensionTable : public CTableModule {
 public:
  CExtensionTable();
  ~CExtensionTable() override;

  // The records are the configuration image's (store/ConfigImage.h); the
  // module keeps the selection, the views, the leaves and the menus.

  // ---- Selection ----
  // Turns the leaf positions in selectedIndices into record indices (a leaf
  // after hidden records names a later record); leaves naming no record are
  // dropped.
  void AdjustSelection();
  // The selected leaves of the tree, adjusted, become the selection.
  void TakeSelectionFromTree();
  // The record shown by a leaf, or null.
  CExtension* RecordOfLeaf(int leaf) const;
  // The selected records in selection order (indices naming no record are
  // skipped).
  std::vector<CExtension*> SelectedRecords() const;
  // Appends the keys of the selected extensions.
  void SelectedKeys(std::vector<std::uint16_t>& keys) const;
  // Adds the label of each selected extension to the list.
  void FillSelectedListBox(QListWidget* list) const;
  // The erase of the selected extensions, in list order, with their
  // references.
  std::optional<EraseKind> EraseEntry() override;

  // ---- Views, list and tree ----
  unsigned CurrentView() const { return currentView_; }
  int CurrentViewIndex() const override { return ViewIndex(currentView_); }
  // The position of a view command in the view table; 0 when not found.
  static int ViewIndex(unsigned viewCommand);
  // Posts a refresh of the extensions to the tree when that view is shown
  // (pages call it after saving).
  void RefreshIfView(unsigned viewCommand) const;
  // Sets the list view's title and the columns of the current view.
  void SetColumns();

  void Init() override;
  void RebuildMenus() override;
  void RefreshList(bool withLeaves) override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
  void FillTree(const std::vector<std::uint32_t>& keys) override;
  // Opens the property sheet on its "Options" page for the selected leaves.
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;
  void RemoveAll() override;
  int LeafCount() const override { return static_cast<int>(leafKeys_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;

  // ---- Menus ----
  // The selection from the tree, then the menu state (UpdateMenus).
  void PrepareMenus();
  // Enables and greys the items of both menus for the selection; a page
  // command is enabled when its row in the page table is offered for the
  // selection. Sets the view-mode marks.
  void UpdateMenus();
  // Whether the command's item is enabled (false when no menu holds it).
  bool IsMenuCommandEnabled(unsigned command) const;
  // The item's text (UTF-8), empty when no menu holds it.
  std::string MenuCommandText(unsigned command) const;
  bool IsViewModeMenuEnabled() const;
  // Whether the page (its position in kExtensionPages) may open for every
  // selected extension (ExtensionPageAllows).
  bool IsPageAllowed(int page) const;
  // What the page rows read: the selected keys, the link, the profile and the
  // system record now.
  PageContext SheetContext() const;
  // The sheet's page table (ExtensionSheet.h); a test may give the module
  // another table.
  RecordPageTable pages = ExtensionSheetPages();
  // Whether the selected extensions may be erased: at least one selected,
  // none on a service port unless the profile is the maker's, and no User
  // profile while connected. The Erase item and the Delete key both ask it.
  bool CanEraseSelection() const;
  // Whether the selected extensions may be renumbered: at least one
  // selected, all local, and no User profile while connected.
  bool CanRenumberSelection() const;
  unsigned CopySource() const { return copySource_; }
  std::uint16_t CopySourceKey() const { return copySourceKey_; }
  // Copies the settings of the copy source onto the selected extensions.
  // False (with message 1136 when the source or a selected record is
  // missing) at the first failure.
  bool Paste();

  // ---- Operations used by pages and other tables ----
  // Adds the labels of the extensions ordered by number into the combo (when
  // given) or as rows of the list: skipping the excluded keys, those on
  // service ports with `skipServicePorts`, and with `onlyFreeLocal` every
  // remote extension and every one that another names as associated. The key
  // is each row's data.
  void FillChooser(QComboBox* combo, QTreeWidget* list, const std::vector<std::uint16_t>& excluded,
                   bool skipServicePorts, bool onlyFreeLocal) const;
  // "Ext." and the label of the one selected extension, or "Extensions" and
  // the numbers of all joined with "," (UTF-8).
  std::string SheetTitle() const;
  // Before "CLI with base number" is set on the first selected extension:
  // asks for every other extension on its port that has the option whether
  // it may be cleared there, then clears it. False at the first No or failed
  // write.
  bool ConfirmCliBaseN();
  // False when, for a selected extension, the extension naming it as
  // associated is the target (byKey) or a member of the target group.
  bool CheckDiversionLoop(bool byKey, std::uint16_t target) const;
  // False when, for a selected extension, the extension naming it as
  // associated is the one the text names.
  bool CheckAssociated(std::string_view text) const;

 private:
  // The view-mode submenu's marks from the application's (ViewModeMenus.h).
  void SetViewMenuMarks();
  void ApplyPasteTitle();
  void RunPageCommand(unsigned command);
  void SetEnabled(unsigned command, bool enabled);
  std::vector<std::uint16_t> leafKeys_;  // key of each leaf, in leaf order
  unsigned currentView_ = kViewDefault;
  unsigned copySource_ = 0;
  std::uint16_t copySourceKey_ = 0;
  std::unique_ptr<QMenu> viewMenu_;
};

// The extension table of the configuration image, or null while there is no
// image.
CExtensionTable* ConfigExtensionTable();
