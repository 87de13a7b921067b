#pragma once
// The program's tree and table list over a configuration of trunk lines and
// trunk numbers (two companies, extensions and a group as destinations),
// loaded item by item as a read loads it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/ModuleFixture.h"
#include "trunks/ui/TrunkLineTable.h"
#include "trunks/ui/TrunkNumberTable.h"

namespace trunktest {

// The configuration: generation 6; company 0 with modes "Day" and "Night",
// company 1 with three modes; extensions 201 (0x8001) and 202 (0x8002) and
// ports 2/01 (PRI) and 3/00 (BRI, trunk side), made by the card codes
// (with 2/00 PRI and 3/02 BRI beside them); 201 has keys on line 0-1
// and on trunk number 1.
//  lines: 0x4001 "0-1" (2/01), 0x4002 "0-2" (2/01), 0x4203 "1-3" (3/00),
//         0x4004 "0-4" IP line (0/00)
//  numbers: 0x0200 "0551234" company 0, lines 0-1 and 0-2, options 0x802,
//             destinations mode 0 E.201, mode 1 G.3 (0x2003), DDI/POA mode 0
//             table 5 (0x0E05), busy mode 0 a route key 0x0301;
//           0x0201 "0559999" "Sales" company 1, options 0x005, greetings
//             mode 0 Not.3/None, timeout entry mode 1 3000 ms;
//           0x0203 "voip" IP number (proxy 10.0.0.1 port 5061, user "acc",
//             register host "reg.example.net"), company 0, options 0x818,
//             max duration mode 1 timer 118.
std::vector<testsupport::ConfigItem> TrunkItems();

class TrunkTableFixture : public testsupport::ModuleFixture {
 protected:
  void TearDown() override;
  std::vector<testsupport::ConfigItem> Items() const override { return TrunkItems(); }
  // The installer's profile, the working modes of both companies and the
  // trunk ports, before the items are read.
  void BeforeLoad() override;

  CTrunkLineTable& Lines() const;
  CTrunkNumberTable& Numbers() const;
  // Selects exactly the leaves of these keys in the kind's branch.
  void Select(int kind, const std::vector<std::uint16_t>& keys);
  // Shows a trunk-number view through its menu command.
  void ShowView(unsigned viewCommand);
  // The leaf keys of a branch, in leaf order.
  std::vector<std::uint32_t> LeafKeys(int kind) const;
  // Sorts the shown table by the column as a heading click does (twice on
  // the same column: descending).
  void SortBy(int column);
};

}  // namespace trunktest
