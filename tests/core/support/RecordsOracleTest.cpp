// The check that every fixture's tear-down makes: the records as a test
// left them against the records loaded anew from the data memory. Shown on
// an image of one tiny table (a name per id, loaded from token 0x0001), so
// that it is seen to work whatever the program's tables describe.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../../support/RecordsOracle.h"
#include "store/DataMem.h"

namespace recordsoracletest {
namespace {

constexpr std::uint16_t kName = 0x0001;

// A table of names with a loader, and a record field no item feeds (the
// view's sort order), which the description leaves out.
class TinyImage {
 public:
  struct Record {
    std::string name;
    int sortColumn = 0;
  };
  std::map<std::uint16_t, Record> records;
  int finished = 0;

  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) {
    if (token == kName) records[id].name = ValueText(value, length, 32);
  }
  void Empty() { records.clear(); }
  void FinishLoad() { ++finished; }
  std::string DescribeRecords() const {
    std::string out;
    for (const auto& [id, rec] : records) out += "name " + std::to_string(id) + ": name=" + rec.name + "\n";
    return out;
  }
};

class RecordsOracleTest : public ::testing::Test {
 protected:
  void SetUp() override { memory.Clear(); }
  // Stores the name and applies it, as a read does.
  void Read(std::uint16_t id, const std::string& name) {
    const CDataMemRec& rec = memory.Store(kName, id, name.c_str(), name.size() + 1);
    image.ApplyItem(kName, id, rec.Value(), rec.ValueLength());
  }
  DataMemory memory;
  TinyImage image;
};

TEST_F(RecordsOracleTest, TellsRecordsThatDoNotFollowTheStoredItems) {
  const struct Case {
    const char* what;
    void (*act)(TinyImage&, DataMemory&);
    bool agree;
  } cases[] = {
      {"as read", [](TinyImage&, DataMemory&) {}, true},
      {"a field no item feeds", [](TinyImage& i, DataMemory&) { i.records[1].sortColumn = 3; }, true},
      {"a value assigned that is not stored", [](TinyImage& i, DataMemory&) { i.records[1].name = "Typed"; }, false},
      {"an item deleted, the record kept", [](TinyImage&, DataMemory& m) { m.Remove(MakeConfigKey(kName, 2)); },
       false},
      {"a record no item makes", [](TinyImage& i, DataMemory&) { i.records[9].name = "Ghost"; }, false},
      {"an item stored, not applied",
       [](TinyImage&, DataMemory& m) { m.Store(kName, 3, "Carla", 6); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    memory.Clear();
    image.Empty();
    Read(1, "Anna");
    Read(2, "Bruno");
    c.act(image, memory);
    const testsupport::DescribedRecords texts = testsupport::RecordsAgainstStored(image, memory);
    EXPECT_EQ(texts.live == texts.stored, c.agree) << texts.live << "--\n" << texts.stored;
    // The image is then the one the data memory makes, loaded as a read
    // loads it, and agrees.
    const testsupport::DescribedRecords again = testsupport::RecordsAgainstStored(image, memory);
    EXPECT_EQ(again.live, again.stored);
    EXPECT_EQ(again.stored, texts.stored);
  }
  EXPECT_GT(image.finished, 0);
}

// The tear-down's check fails the test that leaves the records apart from
// the data memory, and only that one.
TEST_F(RecordsOracleTest, TheTearDownCheckFailsTheTestThatLeavesThemApart) {
  Read(1, "Anna");
  testsupport::ExpectRecordsFollow(image, memory);
  image.records[1].name = "Typed";
  EXPECT_NONFATAL_FAILURE(testsupport::ExpectRecordsFollow(image, memory), "are not what the stored items make");
}

}  // namespace
}  // namespace recordsoracletest
