#pragma once
// The system timeouts and the numbering plan as the program shows them: the
// program's tree and table list over a new configuration, which the tests
// change item by item as a read does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/ModuleFixture.h"
#include "system/ui/NumberingPlanTable.h"
#include "system/ui/SysTimeoutTable.h"

namespace systest {

class SystemTablesFixture : public testsupport::ModuleFixture {
 protected:
  // A new configuration only.
  std::vector<testsupport::ConfigItem> Items() const override { return {}; }
  // The installer's profile.
  void BeforeLoad() override;

  CSysTimeoutTable& Timeouts() const;
  CNumberingPlanTable& Plan() const;
  // Stores an item and applies it to the image, as a read does.
  static void Feed(std::uint16_t token, std::uint16_t id, const std::string& text);
  // Selects exactly the leaves of these keys of the kind.
  void Select(int kind, const std::vector<std::uint32_t>& keys);
  // The stored value of an item (without its final NUL), or "<none>".
  static std::string Stored(std::uint16_t token, std::uint16_t id);
};

}  // namespace systest
