// The web relays and their pulse durations: loading, labels, free numbers,
// creation, renumbering and erase, and the durations' text and range.
#include <gtest/gtest.h>

#include "../trunks/TrunksTestSupport.h"

#include <string>

#include "image/ConfigImage.h"
#include "ip/WebRelayRecords.h"
#include "store/DataMem.h"

namespace {

class WebRelayRecordsTest : public trunkstest::TrunksCoreTest {
 protected:
  static CWebRelayRecords& Relays() { return TheConfigImage().webRelays; }
};

TEST_F(WebRelayRecordsTest, LoadingFillsRelaysAndDurations) {
  Feed(0x3D02, 0x1403, "");  // the name alone makes the record
  ASSERT_NE(Relays().FindByKey(0x1403), nullptr);
  EXPECT_EQ(Relays().Label(0x1403).value_or(PbxText()).Bytes(), "3-0.0.0.0");
  Feed(0x3D01, 0x1403, "a000001\x7f" "50");
  EXPECT_EQ(Relays().Label(0x1403).value_or(PbxText()).Bytes(), "3-10.0.0.1");
  EXPECT_EQ(Relays().FindByKey(0x1403)->port, 0x50);
  Feed(0x3D01, 0x1403, "a000002");  // the address alone keeps the port
  EXPECT_EQ(Relays().FindByKey(0x1403)->address, 0x0A000002u);
  EXPECT_EQ(Relays().FindByKey(0x1403)->port, 0x50);
  Feed(0x3D02, 0x1403, std::string(40, 'n'));
  EXPECT_EQ(Relays().FindByKey(0x1403)->name.Bytes(), std::string(32, 'n'));

  Feed(0x3D03, 0x1402, "3fc00000");
  Feed(0x3D03, 0x1408, "40000000");  // index 8: ignored
  EXPECT_EQ(Relays().Duration(2), 1.5f);
  for (std::size_t i : {0u, 1u, 3u, 7u}) EXPECT_EQ(Relays().Duration(i), 1.0f) << i;
  EXPECT_EQ(Relays().Count(), 1u);  // durations make no relays
  EXPECT_EQ(TheConfigImage().TableOfItem(0x3D03, 0x1400), &Relays());

  ClearDataMem(CLEAR_ALL);  // before a load: no item stored, then no record
  TheConfigImage().Clear();
  EXPECT_EQ(Relays().Count(), 0u);
  EXPECT_EQ(Relays().Duration(2), 1.0f);
  TheConfigImage().FinishLoad();  // the load finds no item
}

TEST_F(WebRelayRecordsTest, TheFirstFreeNumberStartsAtZero) {
  EXPECT_EQ(Relays().FreeKey(), 0u);
  for (std::uint16_t id : {0x1400, 0x1401, 0x1403}) Feed(0x3D02, id, "r");
  EXPECT_EQ(Relays().FreeKey(), 2u);
  for (std::uint16_t n = 2; n < 255; ++n) Feed(0x3D02, static_cast<std::uint16_t>(0x1400 | n), "r");
  EXPECT_EQ(Relays().FreeKey(), 255u);
}

TEST_F(WebRelayRecordsTest, CreationKeepsWhatThePbxTook) {
  ASSERT_TRUE(Relays().Add(0x1405, 0x0A000001, 8080, PbxText::Stored("")));
  EXPECT_EQ(Stored(0x3D01, 0x1405), "a000001|1f90|");
  EXPECT_EQ(Stored(0x3D02, 0x1405), "|");  // an empty name is written
  ASSERT_NE(Relays().FindByKey(0x1405), nullptr);

  {
    trunkstest::RefusingLink link(1);  // the address's write fails: no relay
    EXPECT_FALSE(Relays().Add(0x1407, 0x0A000007, 80, PbxText::Stored("Door")));
    EXPECT_EQ(Relays().FindByKey(0x1407), nullptr);
  }
  trunkstest::RefusingLink link(2);  // the name's write fails
  EXPECT_FALSE(Relays().Add(0x1406, 0x0A000006, 80, PbxText::Stored("Gate")));
  // The relay stays with the address the PBX took, and no name.
  const CWebRelayRec* relay = Relays().FindByKey(0x1406);
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->address, 0x0A000006u);
  EXPECT_EQ(relay->port, 80);
  EXPECT_EQ(relay->name.Bytes(), "");
}

TEST_F(WebRelayRecordsTest, RenumberingWritesTheNewRelayBeforeRemovingTheOld) {
  Feed(0x3D01, 0x1403, "a000001\x7f" "50");
  Feed(0x3D02, 0x1403, "Door");
  Feed(0x3D03, 0x1403, "3fc00000");  // duration 3 shares the id
  // Onto a relay stored at the new id: nothing is written, both stay.
  Feed(0x3D02, 0x1408, "Gate");
  EXPECT_EQ(Relays().Renumber(0x1403, 0x1408, 0x0A000001, 0x50, PbxText::Stored("Door")), store::Creation::KeyTaken);
  EXPECT_EQ(Stored(0x3D02, 0x1408), "Gate|");
  EXPECT_EQ(Stored(0x3D01, 0x1408), "<none>");
  EXPECT_EQ(Stored(0x3D02, 0x1403), "Door|");
  ASSERT_EQ(Relays().Renumber(0x1403, 0x1409, 0x0A000001, 0x50, PbxText::Stored("Door")), store::Creation::Created);
  EXPECT_EQ(Stored(0x3D01, 0x1409), "a000001|50|");
  EXPECT_EQ(Stored(0x3D02, 0x1409), "Door|");
  EXPECT_EQ(Stored(0x3D01, 0x1403), "<none>");
  EXPECT_EQ(Stored(0x3D02, 0x1403), "<none>");
  EXPECT_EQ(Stored(0x3D03, 0x1403), "3fc00000|");
  EXPECT_EQ(Relays().FindByKey(0x1403), nullptr);

  // The new relay's write fails: the old one keeps its record and items.
  trunkstest::RefusingLink link(1);
  EXPECT_EQ(Relays().Renumber(0x1409, 0x140A, 0x0A000001, 0x50, PbxText::Stored("Door")), store::Creation::Stopped);
  EXPECT_NE(Relays().FindByKey(0x1409), nullptr);
  EXPECT_EQ(Stored(0x3D02, 0x1409), "Door|");
}

TEST_F(WebRelayRecordsTest, DurationsAreWrittenAsBitPatternsAndOneIsDeleted) {
  struct Case {
    float seconds;
    const char* stored;
  };
  for (const Case& c : {Case{1.5f, "3fc00000|"}, Case{0.1f, "3dcccccd|"}, Case{86400.0f, "47a8c000|"},
                        Case{1.0f, "<none>"}}) {
    SCOPED_TRACE(c.seconds);
    ASSERT_TRUE(Relays().SetDuration(3, c.seconds));
    EXPECT_EQ(Stored(0x3D03, 0x1403), c.stored);
    EXPECT_EQ(Relays().Duration(3), c.seconds);
  }
}

TEST_F(WebRelayRecordsTest, DurationTextsIgnoreTheLocaleAndTheRangeIsSinglePrecision) {
  EXPECT_EQ(FormatPulseDuration(1.5f), "1.5");
  EXPECT_EQ(FormatPulseDuration(86400.0f), "86400.0");
  EXPECT_EQ(FormatPulseDuration(0.1f), "0.1");
  struct Case {
    const char* text;
    std::optional<float> value;
    bool inRange;
  };
  for (const Case& c : {Case{"1.5", 1.5f, true}, Case{"0.1", 0.1f, true}, Case{"86400", 86400.0f, true},
                        Case{"0.05", 0.05f, false}, Case{"86401", 86401.0f, false}, Case{"", 0.0f, false},
                        Case{"2.5.7", 2.5f, true}, Case{".5", 0.5f, true}, Case{"1,5", std::nullopt, false},
                        Case{"-1", std::nullopt, false}}) {
    SCOPED_TRACE(c.text);
    const std::optional<float> value = ParsePulseDuration(c.text);
    EXPECT_EQ(value, c.value);
    if (value) {
      EXPECT_EQ(IsPulseDurationInRange(*value), c.inRange);
    }
  }
}

}  // namespace
