#pragma once
// The system timeouts and the numbering plan as the program shows them: a
// tree and a table list over a configuration image read item by item.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/Tab.h"
#include "shell/Tree.h"
#include "support/ConfigFixture.h"
#include "system/ui/NumberingPlanTable.h"
#include "system/ui/SysTimeoutTable.h"

namespace systest {

class SystemTablesFixture : public testsupport::ConfigFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  CSysTimeoutTable& Timeouts() const;
  CNumberingPlanTable& Plan() const;
  // Stores an item and applies it to the image, as a read does.
  static void Feed(std::uint16_t token, std::uint16_t id, const std::string& text);
  // Selects exactly the leaves of these keys of the kind.
  void Select(int kind, const std::vector<std::uint32_t>& keys);
  // The texts of the leaves of the kind, in leaf order.
  std::vector<std::string> LeafTexts(int kind) const;
  // The texts of a column of the list, row by row.
  std::vector<std::string> Column(int column) const;
  // The stored value of an item (without its final NUL), or "<none>".
  static std::string Stored(std::uint16_t token, std::uint16_t id);

  std::unique_ptr<CTab> tab;
  std::unique_ptr<CTree> tree;
};

}  // namespace systest
