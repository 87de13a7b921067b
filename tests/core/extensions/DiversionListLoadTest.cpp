// A stored list of diversion numbers is read the same way by the extension
// and the group loaders: its numbers up to the first empty field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/RecordRoundTrip.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ExtensionTokens.h"
#include "groups/GroupRecords.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"

// A namespace of its own: the core tests compile in batches.
namespace diversion_list_load_test {
namespace {

constexpr std::uint16_t kExtension = 0x8000;
constexpr std::uint16_t kExtensionTrunkAlwaysList = 0x402;  // entry 3
constexpr std::uint16_t kGroup = 0x2001;
constexpr std::uint16_t kGroupAlwaysList = 0x24B4;

class DiversionListLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataMem().Clear();
    TheConfigImage().ResetState();
    roundtrip::Feed({TOKEN_EXT_PORT, kExtension, "101"});
    roundtrip::Feed({0x2401, kGroup, "690"});
  }
  void TearDown() override { TheConfigImage().ResetState(); }
};

TEST_F(DiversionListLoadTest, BothLoadersStopAtTheFirstEmptyNumber) {
  using Numbers = std::vector<std::string>;
  const struct {
    const char* stored;  // 0x7F separates the fields
    Numbers numbers;
  } cases[] = {
      {"0612\x7f" "0613", {"0612", "0613"}},
      {"0612\x7f\x7f" "0613", {"0612"}},
      {"\x7f" "0612", {}},
      {"0612\x7f", {"0612"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    roundtrip::Feed({kExtensionTrunkAlwaysList, kExtension, c.stored});
    roundtrip::Feed({kGroupAlwaysList, kGroup, c.stored});
    const CExtension* ext = TheConfigImage().extensions.FindByKey(kExtension);
    const CCallGroup* group = TheConfigImage().groups.FindByKey(kGroup);
    ASSERT_TRUE(ext && group);
    EXPECT_EQ(ext->diversions[3].kind, 1);
    EXPECT_EQ(ext->diversions[3].numbers, c.numbers);
    EXPECT_EQ(group->diversions[0].kind, 1);
    EXPECT_EQ(group->diversions[0].numbers, c.numbers);
  }
}

}  // namespace
}  // namespace diversion_list_load_test
