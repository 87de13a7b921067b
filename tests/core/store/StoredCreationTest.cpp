// The creation side of the stored edits: a creation writes only at a key
// nothing is stored at; a stored key is reported taken and keeps its item,
// and nothing reaches the PBX.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../support/FakeLink.h"
#include "../../support/RecordsOracle.h"
#include "../../support/StoredItems.h"
#include "store/DataMem.h"
#include "store/StoredEdits.h"

namespace storedcreation {
namespace {

class StoredCreationTest : public testsupport::ImageItemsFixture {};

TEST_F(StoredCreationTest, ACreationWritesAtAFreeKeyAndLeavesAStoredOneAsItIs) {
  const struct Case {
    const char* what;
    std::function<store::Creation(std::uint16_t id)> create;
    std::string written;  // the item created at a free key, '|' for each NUL
  } cases[] = {
      {"raw", [](std::uint16_t id) { return store::CreateParam(0x7F01, id, "ab\0", 3); }, "ab|"},
      {"text", [](std::uint16_t id) { return store::CreateTextParam(0x7F01, id, PbxText::Stored("Mine")); }, "Mine|"},
      {"number", [](std::uint16_t id) { return store::CreateNumberParam(0x7F01, id, 0x8001); }, "8001|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    const std::string theirs = "Theirs";
    DataMem().Store(0x7F01, 1, reinterpret_cast<const std::uint8_t*>(theirs.c_str()), theirs.size() + 1);
    testsupport::FakeLink link;
    EXPECT_EQ(c.create(1), store::Creation::KeyTaken);
    EXPECT_EQ(testsupport::StoredFields(0x7F01, 1), "Theirs|");
    EXPECT_TRUE(link.sent.empty()) << "a request reached the PBX";
    EXPECT_EQ(c.create(2), store::Creation::Created);
    EXPECT_EQ(testsupport::StoredFields(0x7F01, 2), c.written);
    EXPECT_EQ(link.sent.size(), 1u);
  }
}

}  // namespace
}  // namespace storedcreation
