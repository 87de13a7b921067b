#pragma once
// The web relays (kind 17 of the navigation tree): one leaf and one list row
// per relay of the configuration image (ip/WebRelayRecords.h), in the order
// the list's sort sets. The root menu adds relays (CNewRelay) and opens the
// pulse durations (CRelayTab); the leaf menu erases relays or modifies one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ip/WebRelayRecords.h"
#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

// The root menu's "Durations pulse table".
constexpr unsigned kCmdRelayDurations = 32824;

class CWebRelayTable : public CTableModule {
 public:
  CWebRelayTable();

  void Init() override;
  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  void SortRecords(int view, int column, bool ascending) override;
  bool OnTableCommand(unsigned command) override;
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  // Deletes the relay's two items; its pulse duration stays.
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  // The relays' list and leaves again, nothing selected.
  void AfterErase(const EraseOutcome& outcome) override;
};

// The text (UTF-8) of a cell of a relay's row: number, name, IP address and
// port in columns 1 to 4 (column 0 has none).
std::string WebRelayCellText(const CWebRelayRec& relay, int column);
// The order of two relays by a list column: 1 number, 2 name (without regard
// to case), 3 address as a number, 4 port; negative, zero or positive.
int CompareWebRelays(const CWebRelayRec& a, const CWebRelayRec& b, int column);
std::vector<TabColumnSet> WebRelayColumnSets();
