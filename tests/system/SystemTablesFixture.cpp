/*
 * Gives the tests the two table modules of the tree and small helpers to change an item, select
 * leaves and read back what is stored. Feed() changes the data memory and the image together, but
 * a list already shown needs a refresh of its own.
 */
#include "SystemTablesFixture.h"

#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"

namespace systest {

void SystemTablesFixture::BeforeLoad() { theApp().ProfileLevel = 1; }

CSysTimeoutTable& SystemTablesFixture::Timeouts() const {
  return static_cast<CSysTimeoutTable&>(*tree->Module(TK_SYSTEM_TIMEOUTS));
}

CNumberingPlanTable& SystemTablesFixture::Plan() const {
  return static_cast<CNumberingPlanTable&>(*tree->Module(TK_NUMBERING_PLAN));
}

void SystemTablesFixture::Feed(std::uint16_t token, std::uint16_t id, const std::string& text) {
  // The NUL is part of the stored value, so "70" is stored as three bytes.
  const std::string value = text + '\0';
  const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
  ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
}

void SystemTablesFixture::Select(int kind, const std::vector<std::uint32_t>& keys) {
  for (auto& leaf : tree->Root(kind).leaves) {
    // Each leaf is cleared first, so an empty key list deselects the whole kind.
    leaf->selected = 0;
    for (std::uint32_t key : keys)
      if (leaf->key == key) leaf->selected = 1;
  }
}

std::string SystemTablesFixture::Stored(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  if (!rec) return "<none>";
  std::string value(reinterpret_cast<const char*>(rec->Value()), rec->ValueLength());
  if (!value.empty() && value.back() == '\0') value.pop_back();
  return value;
}

}  // namespace systest
