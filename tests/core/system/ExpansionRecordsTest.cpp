// The expansion records: loading, labels, free numbers, creation and the
// erase with the cabinet's positions.
#include <gtest/gtest.h>

#include "../trunks/TrunksTestSupport.h"
#include "../support/StoredRecordRoundTrip.h"

#include <string>

#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "system/EquipmentModel.h"
#include "system/ExpansionRecords.h"
#include "rules/PortUsers.h"

namespace {

class ExpansionRecordsTest : public trunkstest::TrunksCoreTest {
 protected:
  static CExpansionRecords& List() { return TheConfigImage().expansions; }
  static std::string Bytes(std::uint16_t token, std::uint16_t id) {
    const CDataMemRec* rec = DataMem().Lookup(token, id);
    return rec ? std::string(rec->ValueView()) : "<none>";
  }
};

TEST_F(ExpansionRecordsTest, AnyItemOfTheClassMakesTheRecordAndTheLabelFallsBackToTheAddress) {
  Feed(0x3C03, 0x1305, "");  // the name alone
  ASSERT_EQ(List().Count(), 1u);
  const CExpansion& five = *List().FindByKey(0x1305);
  EXPECT_EQ(five.Number(), 5u);
  EXPECT_EQ(five.type, 12);
  EXPECT_EQ(five.ipAddress, 0u);
  FeedNumber(0x3C01, 0x1305, 0x0A000007);
  EXPECT_EQ(List().Label(0x1305), "5-10.0.0.7");
  Feed(0x3C03, 0x1305, "Warehouse-North");  // cut to 10 characters
  FeedNumber(0x3C02, 0x1305, 11);
  EXPECT_EQ(List().Label(0x1305), "5-Warehouse-");
  EXPECT_EQ(five.type, 11);
  EXPECT_EQ(List().Label(0x1306), std::nullopt);
  // The image sends the class to the expansions.
  EXPECT_EQ(TheConfigImage().TableOfItem(0x3C02, 0x1301), &List());
}

TEST_F(ExpansionRecordsTest, TheFirstFreeNumberSkipsThoseInUse) {
  EXPECT_EQ(List().FreeKey(), 1u);
  for (std::uint16_t id : {0x1301, 0x1302, 0x1304}) FeedNumber(0x3C02, id, 10);
  EXPECT_EQ(List().FreeKey(), 3u);
  for (std::uint16_t n = 3; n <= 15; ++n) FeedNumber(0x3C02, static_cast<std::uint16_t>(0x1300 | n), 10);
  EXPECT_EQ(List().FreeKey(), 15u);  // all taken: the id check refuses it
}

TEST_F(ExpansionRecordsTest, CreationWritesTheItemsBeforeTheRecordAndStopsAtAFailure) {
  ASSERT_EQ(List().Add(3, 0xC0A80003, *PbxText::FromUi("Annex building"), 11), store::Creation::Created);
  EXPECT_EQ(Stored(0x3C01, 0x1303), "c0a80003|");
  EXPECT_EQ(Stored(0x3C03, 0x1303), "Annex buil|");
  EXPECT_EQ(Stored(0x3C02, 0x1303), "b|");
  const CExpansion* three = List().FindByKey(0x1303);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->name.Bytes(), "Annex buil");
  EXPECT_EQ(three->type, 11);

  // The name's write fails and the user stops: the address the PBX took
  // stays stored, and the record shows it as a read of the items would; the
  // name and the type are not written.
  trunkstest::RefusingLink link(2);
  EXPECT_EQ(List().Add(4, 0xC0A80004, *PbxText::FromUi("B"), 10), store::Creation::Stopped);
  EXPECT_EQ(Stored(0x3C01, 0x1304), "c0a80004|");
  EXPECT_EQ(Stored(0x3C03, 0x1304), "<none>");
  EXPECT_EQ(Stored(0x3C02, 0x1304), "<none>");
  const CExpansion* four = List().FindByKey(0x1304);
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->ipAddress, 0xC0A80004u);
  EXPECT_EQ(four->name.Bytes(), "");
  EXPECT_EQ(four->type, kLastExpansionType);
}

TEST_F(ExpansionRecordsTest, ErasingEmptiesTheCabinetButItsCpuPosition) {
  // (The equipment is as an empty data memory gives it: the fixture's reset.)
  const CEquipmentModel& model = TheConfigImage().equipment.model;
  FeedRaw(0x3201, 9, std::string("\x03\x02\x01\x01\x01", 5));   // a 4BCA module
  FeedRaw(0x3201, 13, std::string("\x03\x02\x01\x01\x01", 5));  // expansion 3's
  FeedNumber(0x0101, 0x8010, 0x0901);  // an extension on a port of the cabinet
  Feed(0x0102, 0x8010, "310");
  for (std::uint16_t id : {0x1302, 0x1303}) FeedNumber(0x3C02, id, 10);
  Feed(0x3C03, 0x1302, "Annex");

  ASSERT_TRUE(EraseExpansion(List(), model, 0x1302));
  EXPECT_EQ(List().FindByKey(0x1302), nullptr);
  EXPECT_NE(List().FindByKey(0x1303), nullptr);
  EXPECT_EQ(Stored(0x3C02, 0x1302), "<none>");
  EXPECT_EQ(Stored(0x3C03, 0x1302), "<none>");
  for (std::uint16_t pos : {9, 10, 11}) {
    SCOPED_TRACE(pos);
    EXPECT_EQ(Bytes(0x3201, pos), std::string("\x01\x01\x01\x01\x01\0", 6));
    EXPECT_EQ(model.cardType[pos], 1);
  }
  EXPECT_EQ(Bytes(0x3201, 8), "<none>");  // the expansion's own position is kept
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8010), nullptr);
  EXPECT_EQ(FindPortInfo(model.portList, 9, 1), nullptr);
  EXPECT_NE(FindPortInfo(model.portList, 13, 1), nullptr);  // another cabinet keeps its ports
}

TEST_F(ExpansionRecordsTest, EachItemIsShownAndForgottenAsAReadOfTheItemsShowsIt) {
  using namespace std::string_literals;
  Feed(0x3C03, 0x1302, "Annex");  // another expansion, which stays
  roundtrip::CheckItemCases({{"address", 0x3C01, 0x1305, "c0a80005\0"s},
                             {"type", 0x3C02, 0x1305, "a\0"s},
                             {"name", 0x3C03, 0x1305, "Warehouse-North\0"s},
                             {"a second item of a record", 0x3C02, 0x1302, "b\0"s}},
                            [](const CConfigImage& image) -> const CConfigTable& { return image.expansions; });
  ASSERT_NE(List().FindByKey(0x1302), nullptr);
  EXPECT_EQ(List().FindByKey(0x1305), nullptr);
}

// An erase whose second delete is refused (the user stops): the record
// stays with what is still stored, and shows no more what was deleted.
TEST_F(ExpansionRecordsTest, ARefusedEraseKeepsTheRecordOfTheItemsLeft) {
  FeedNumber(0x3C01, 0x1303, 0xC0A80003);
  Feed(0x3C03, 0x1303, "Annex");
  FeedNumber(0x3C02, 0x1303, 11);
  trunkstest::RefusingLink link(2);
  struct StopAtRefusal : platform::Prompter {
    int Show(const std::string&, const std::string&, unsigned) override { return platform::IDYES; }
  } stop;
  platform::SetPrompter(&stop);
  EXPECT_FALSE(List().DeleteRecord(0x1303));
  platform::SetPrompter(nullptr);
  EXPECT_EQ(Stored(0x3C01, 0x1303), "<none>");
  const CExpansion* three = List().FindByKey(0x1303);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->ipAddress, 0u);
  EXPECT_EQ(three->type, 11);
  EXPECT_EQ(three->name.Bytes(), "Annex");
  const std::string live = roundtrip::Describe([](const CConfigImage& image) -> const CConfigTable& { return image.expansions; });
  EXPECT_EQ(live, roundtrip::DescribeFresh([](const CConfigImage& image) -> const CConfigTable& { return image.expansions; }));
}

}  // namespace
