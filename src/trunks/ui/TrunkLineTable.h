#pragma once
// The trunk-line table (kind 2 of the navigation tree): one leaf and one list
// row per trunk line of the configuration image, in table order; its two
// popup menus and their commands. The records are the image's
// (TheConfigImage().trunkLines); the module keeps the selection and the menus.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/EraseTable.h"
#include "kit/TableModule.h"
#include "trunks/TrunkLineRecords.h"

class QListWidget;

// Menu commands of the trunk-line table.
inline constexpr unsigned kCmdTrunkLineAdd = 32783;
inline constexpr unsigned kCmdTrunkLineErase = 32791;
inline constexpr unsigned kCmdTrunkLineModify = 32792;
inline constexpr unsigned kCmdTrunkLineOptions = 32794;
inline constexpr unsigned kCmdTrunkLineShow = 32852;

// Orders two lines by a list column: 1 and 2 by node then id, 3 by port label
// (case-insensitive), any other column card lines before IP lines. Negative,
// 0 or positive as a comparison; the list reverses it when descending.
int CompareTrunkLines(const CTrunkLine& a, const CTrunkLine& b, int column);
// Sorts the records for the list, stably.
void SortTrunkLines(std::vector<std::unique_ptr<CTrunkLine>>& records, int column, bool ascending);
// The cells of a line's row, columns 0 to 3 (column 0 holds only the image).
std::vector<std::string> TrunkLineRowTexts(const CTrunkLine& line);

class CTrunkLineTable : public CTableModule {
 public:
  CTrunkLineTable();
  ~CTrunkLineTable() override;

  void Init() override;
  void RefreshList(bool withLeaves) override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
  // Modify needs its dialog, which is not built yet: nothing happens.
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;
  void RemoveAll() override;
  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;
  std::optional<EraseKind> EraseEntry() override;

  // ---- Selection and menus ----
  void TakeSelectionFromTree();
  std::vector<CTrunkLine*> SelectedRecords() const;
  std::vector<std::uint16_t> SelectedKeys() const;
  // Adds the label (without type) of each selected line to the list.
  void FillSelectedListBox(QListWidget* list) const;
  // The menu state for the selection; the commands whose dialog or page is
  // not built yet stay grey.
  void UpdateMenus();
  bool IsMenuCommandEnabled(unsigned command) const;

 protected:
  std::vector<PopupMenuItem> RootMenuRows() const override;
  std::vector<PopupMenuItem> LeafMenuRows() const override;

 private:
  void SetEnabled(unsigned command, bool enabled);
};

// The trunk-line module of the tree, or null while there is no tree.
CTrunkLineTable* ConfigTrunkLineTable();
