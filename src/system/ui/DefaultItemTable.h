#pragma once
// The module of a table of default items (the numbering plan, the system
// timeouts): one leaf and one list row per entry shown at the current
// profile (the restricted ones only above the Installer profile), the
// commands that put the defaults back (the whole table from the root, the
// selected entries from a leaf) and the dialog that changes one entry. A
// module gives its kind, its texts, its cells, its sort and its dialog.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "kit/TableModule.h"

// What differs between the tables' modules but their code.
struct DefaultItemTableInfo {
  int kind = 0;
  unsigned rootTextId = 0;
  int leafImage = 0;
  unsigned askRestoreAllId = 0;  // the question before the whole table is restored
  unsigned askRestoreId = 0;     // the question before the selected entries are
};

template <class Records>
class CDefaultItemTable : public CTableModule {
 public:
  using Entry = typename Records::Entry;
  static constexpr unsigned kCmdModify = ID_MODIFY;
  static constexpr unsigned kCmdRestoreAll = 32809;  // root: the whole table
  static constexpr unsigned kCmdRestore = 32810;     // leaf: the selected entries
  static constexpr unsigned kCmdShow = ID_SHOW;

  void Init() override;
  int LeafCount() const override { return static_cast<int>(leaves_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  int RowCount() const override { return static_cast<int>(rows_.size()); }

 protected:
  CDefaultItemTable(Records CConfigImage::*records, const DefaultItemTableInfo& info);

  Records& Table() const { return TheConfigImage().*records_; }
  // The entry a row or a leaf shows, null when gone.
  const Entry* RowEntry(int row) const { return At(rows_, row); }
  const Entry* LeafEntry(int leaf) const { return At(leaves_, leaf); }

  // Root: restore all, then the module's own rows, then Show.
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  // Rows of the root menu between restore all and Show (each followed by
  // its separator); none by default.
  virtual std::vector<ModuleMenuRow> OwnRootMenuRows() const { return {}; }
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  void CollectRows(int view) override;
  void CollectLeaves() override;
  bool OnTableCommand(unsigned command) override;
  // Opens the dialog that changes the entry of that key.
  virtual void Modify(std::uint16_t key) = 0;

 private:
  const Entry* At(const std::vector<std::size_t>& positions, int i) const;
  // Positions of the entries shown at the current profile, in table order.
  std::vector<std::size_t> ShownPositions() const;
  // Whether the first selected entry is away from its default.
  bool FirstSelectedDiffers() const;

  Records CConfigImage::*records_;
  DefaultItemTableInfo info_;
  std::vector<std::size_t> rows_;    // the shown entries, in list order
  std::vector<std::size_t> leaves_;  // the same, as the leaves were last built
};
