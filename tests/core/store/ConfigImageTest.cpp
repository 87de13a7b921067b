// The configuration image: items reach the table that registered their class,
// and the image's lifecycle.
#include <gtest/gtest.h>

#include "../../support/RecordsOracle.h"

#include <cstring>
#include <string>

#include "extensions/Extension.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"

namespace {

// The data memory, the image and the config state are reached through global accessors, so what
// one test leaves would show in the next. Reset therefore runs on both sides of each test.
class ConfigImageTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    // Runs before Reset, while the test's own items and records are still there to be checked.
    testsupport::ExpectRecordsFollowDataMemory();
    Reset();
  }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    ResetConfigState();
  }
  // Stores the item, then applies it, as a read does.
  static void Apply(std::uint16_t token, std::uint16_t id, const char* text) {
    // The length counts the closing NUL: "201" is stored and applied with length 4.
    const auto length = static_cast<std::uint16_t>(std::strlen(text) + 1);
    DataMem().Store(token, id, text, length);
    ApplyConfigRecord(token, id, reinterpret_cast<const std::uint8_t*>(text), length);
  }
};

// The token alone does not decide the table: 0x2901 belongs to the extensions at id 0x8001, to the
// groups at 0x2001 and to no table at 0x0101. A null table in a row means TableOfItem must find
// none.
TEST_F(ConfigImageTest, EachItemGoesToTheTableThatRegisteredIt) {
  CConfigImage& image = TheConfigImage();
  struct Case {
    std::uint16_t token;
    std::uint16_t id;
    CConfigTable* table;
  } cases[] = {
      {0x0102, 0x8001, &image.extensions}, {0x0310, 0x8001, &image.extensions}, {0x0450, 0x8001, &image.extensions},
      {0x0801, 0x8001, &image.extensions}, {0x0F00, 0x8001, &image.extensions}, {0x2901, 0x8001, &image.extensions},
      {0x2901, 0x2001, &image.groups},  // a group's ACD number
      {0x2901, 0x0101, nullptr},        // an id of neither kind
      {0x2401, 0x2001, &image.groups},  {0x24BB, 0x2305, &image.groups},
      {0x3001, 0x8001, &image.extensions}, {0x2701, 0x0500, &image.system},     {0x2718, 0x0500, &image.system},
      {0x3201, 0x0001, &image.equipment},  {0x3301, 0x0101, &image.equipment},  {0x0201, 0x0001, nullptr},
      {0x2D10, 0x0000, &image.publicDir},  {0x2D20, 0x0003, &image.publicDir},  {0x2D01, 0x0000, &image.publicDir},
      {0xFF00, 0x0000, nullptr},
  };
  for (const Case& c : cases) {
    // The trace shows the token in decimal: 0x2901 appears as 10497, a number three of the rows
    // share.
    SCOPED_TRACE(c.token);
    EXPECT_EQ(image.TableOfItem(c.token, c.id), c.table);
  }
}

TEST_F(ConfigImageTest, ItemsBuildTheRecordsOfTheirTables) {
  // Three of these items have id 0x8001 and must build one extension together: its number, its
  // name and one ACD number.
  Apply(TOKEN_EXT_NUMBER, 0x8001, "201");
  Apply(0x0103, 0x8001, "Reception");
  Apply(0x2701, ID_SYSTEM, "Studio");
  Apply(0x2718, ID_SYSTEM, "5");
  Apply(0x2901, 0x8001, "Sales");  // an extension's ACD number
  Apply(0x2901, 0x0010, "Group");  // an id of neither kind: no table's
  Apply(0x2D20, 3, "7fff");        // a public-directory entry

  const CConfigImage& image = TheConfigImage();
  ASSERT_EQ(image.extensions.Count(), 1u);
  const CExtension* ext = image.extensions.FindByKey(0x8001);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(ext->number, "201");
  EXPECT_EQ(ext->name.Bytes(), "Reception");
  EXPECT_EQ(ext->acdNumbers.size(), 1u);
  EXPECT_EQ(image.extensions.FindByKey(0x0010), nullptr);
  EXPECT_EQ(image.groups.Count(), 0u);
  EXPECT_EQ(image.system.Record().name.Bytes(), "Studio");
  EXPECT_EQ(TheConfigState().PbxGeneration, 5u);
  ASSERT_NE(image.publicDir.FindByKey(3), nullptr);
  // The value is read as hexadecimal text, so "7fff" becomes 0x7FFF.
  EXPECT_EQ(image.publicDir.FindByKey(3)->routeSelection, 0x7FFF);
}

TEST_F(ConfigImageTest, AnItemWithoutAValueIsTakenAsEmpty) {
  DataMem().Store(TOKEN_EXT_NUMBER, 0x8002, "", 0);
  // The length says 7 although the pointer is null, so the length alone must not cause a read. The
  // record is still made, with an empty number.
  ApplyConfigRecord(TOKEN_EXT_NUMBER, 0x8002, nullptr, 7);
  const CExtension* ext = TheConfigImage().extensions.FindByKey(0x8002);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(ext->number, "");
}

TEST_F(ConfigImageTest, ANewConfigurationHoldsItsDefaults) {
  Apply(TOKEN_EXT_NUMBER, 0x8001, "201");
  // These values differ from those expected after the reset (6, 0 and an empty path), so a field
  // the reset skips makes the test fail.
  TheConfigState().PbxGeneration = 3;
  TheConfigState().ModifiedOffline = 1;
  TheConfigState().ConfigFilePath = "/cfg/office.mem";

  ASSERT_TRUE(TheConfigImage().ResetConfiguration());

  const CConfigImage& image = TheConfigImage();
  // Both service extensions are found below under numbers other than "201", so a count of 2 shows
  // that the extension applied above is gone.
  EXPECT_EQ(image.extensions.Count(), 2u);  // the two service extensions
  ASSERT_NE(image.extensions.FindByKey(kServiceExtHdlcKey), nullptr);
  EXPECT_EQ(image.extensions.FindByKey(kServiceExtHdlcKey)->number, "4999");
  EXPECT_EQ(image.extensions.FindByKey(kServiceExtPppoeKey)->number, "4998");
  EXPECT_NE(DataMem().Lookup(TOKEN_EXT_PORT, kServiceExtPppoeKey), nullptr);
  EXPECT_NE(DataMem().Lookup(0x3201, 0), nullptr);  // the default cards
  EXPECT_FALSE(image.equipment.model.portList.empty());
  EXPECT_EQ(image.VoiceMailPorts().size(), 1u);
  ASSERT_NE(image.groups.FindByKey(kOperatorGroupCode), nullptr);  // "OPERATOR"
  EXPECT_EQ(TheConfigState().PbxGeneration, 6u);
  EXPECT_EQ(TheConfigState().ModifiedOffline, 0);
  EXPECT_TRUE(TheConfigState().ConfigFilePath.empty());
}

TEST_F(ConfigImageTest, EachNewConfigurationHoldsTheOneDefaultVoiceMailEntry) {
  // Nothing is cleared between the rounds. If a reset added its default entry to the list without
  // emptying it first, round 2 would find two entries and round 3 three.
  for (int round = 1; round <= 3; ++round) {
    ASSERT_TRUE(TheConfigImage().ResetConfiguration());
    const VoiceMailPortList& ports = TheConfigImage().VoiceMailPorts();
    ASSERT_EQ(ports.size(), 1u) << "new configuration " << round;
    EXPECT_EQ(ports[0].portCode, 0x0001);
    EXPECT_EQ(ports[0].value, 0x0900);
  }
}

TEST_F(ConfigImageTest, ClearFreesTheRecordsAndKeepsTheDefinitions) {
  ASSERT_TRUE(TheConfigImage().ResetConfiguration());
  // Counted before Clear, so that the comparison below shows that freeing the records removes no
  // stored item.
  const std::size_t items = DataMem().Size();
  TheConfigImage().Clear();
  EXPECT_EQ(TheConfigImage().extensions.Count(), 0u);
  EXPECT_EQ(TheConfigImage().groups.Count(), 0u);
  EXPECT_TRUE(TheConfigImage().equipment.model.portList.empty());
  EXPECT_TRUE(TheConfigImage().VoiceMailPorts().empty());
  EXPECT_EQ(DataMem().Size(), items);  // the data memory is not the image's
  ClearDataMem(CLEAR_ALL);              // the configuration's items go after it
  TheConfigImage().Empty();             // and the image is what no item gives
}

}  // namespace
