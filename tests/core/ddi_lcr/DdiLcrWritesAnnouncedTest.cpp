// The DDI, least-cost-routing and Intercall writers while the PBX announces
// the very item a write or delete waits for: what the PBX announced is what
// it holds, and the records show it. A writer that set a field by hand after
// its setter returned would show its own value instead, which the next read
// loses.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "../support/RecordRoundTrip.h"
#include "../../support/FakeLink.h"
#include "../../support/RecordsOracle.h"
#include "../../support/StoredItems.h"
#include "ddi_lcr/DdiRecords.h"
#include "ddi_lcr/IntercallRecords.h"
#include "ddi_lcr/LcrRecords.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"

namespace ddilcrwritesannounced {
namespace {

using testsupport::ChattyLink;

constexpr std::uint16_t kTable = 0x0E01, kNewTable = 0x0E05, kCarrier = 0x0B01, kNewCarrier = 0x0B04;
constexpr std::uint16_t kCode = 0x0A00;

// Stores an item and applies it, as a read does; '\x7f' ends a field.
void Feed(std::uint16_t token, std::uint16_t id, std::string text) {
  roundtrip::Feed({token, id, std::move(text)});
}

CDdiEntry Entry(std::uint16_t number, const char* suffix, std::uint16_t destination, bool greeting) {
  CDdiEntry e;
  e.number = number;
  e.incomingSuffix = suffix;
  e.outgoingSuffix = suffix;
  e.destination = destination;
  e.greetingService = greeting;
  return e;
}

CDdiTableRecords& Ddi() { return TheConfigImage().ddiTables; }
CLcrRecords& Lcr() { return TheConfigImage().lcr; }
CIntercallRecords& Intercall() { return TheConfigImage().intercall; }

class DdiLcrWritesAnnouncedTest : public testsupport::ImageItemsFixture {};

TEST_F(DdiLcrWritesAnnouncedTest, TheRecordsShowWhatThePbxAnnouncedWhileTheWriteWaited) {
  const struct Case {
    const char* what;
    std::uint16_t token, id;  // the item the PBX announces while its request waits
    std::string announced;
    std::function<bool()> act;
  } cases[] = {
      // An item of a new record announced otherwise while its write waits is
      // another user's record at the key: the creation is taken back, not
      // failed.
      {"a new DDI table's name", 0x3500, kNewTable, "Other", [] { return Ddi().Add(kNewTable, PbxText::Held("Night"), PbxText::Held("9")) != store::Creation::Stopped; }},
      {"a new DDI table's suffix", 0x3501, kNewTable, "77", [] { return Ddi().Add(kNewTable, PbxText::Held("Night"), PbxText::Held("9")) != store::Creation::Stopped; }},
      {"a DDI entry", 0x3603, kTable, "31\x7f" "8002\x7f" "\x7f" "31\x7f" "0\x7f" "0\x7f" "1",
       [] { return Ddi().StoreEntry(kTable, Entry(3, "30", 0x8001, false)); }},
      {"a DDI entry turned greeting", 0x3702, kTable, "41\x7f" "8002\x7f" "\x7f" "41\x7f" "0\x7f" "1",
       [] { return Ddi().StoreEntry(kTable, Entry(2, "20", 0x8001, true)); }},
      {"a new carrier's name", 0x3103, kNewCarrier, "Other",
       [] { return Lcr().CreateCarrier(kNewCarrier, PbxText::Stored("TelB"), PbxText::Stored(""), 0x7FFF) != store::Creation::Stopped; }},
      {"a new carrier's selection", 0x3105, kNewCarrier, "301",
       [] { return Lcr().CreateCarrier(kNewCarrier, PbxText::Stored("TelB"), PbxText::Stored(""), 0x7FFF) != store::Creation::Stopped; }},
      {"a carrier's macro", 0x3104, kCarrier, "99",
       [] { return Lcr().SetCarrierMacro(kCarrier, PbxText::Stored("12")); }},
      {"a carrier's free time", 0x3107, kCarrier, "e10",
       [] { return Lcr().SetFreeCallField(kCarrier, TOKEN_LCR_FREE_TOTAL, 60); }},
      {"a carrier's selection of an erased route", 0x3105, kCarrier, "302",
       [] { return Lcr().DeleteReferencesTo(0x0301); }},
      {"a dialling code", 0x3101, kCode, "Land\x7f" "06", [] { return Lcr().SetDialCode(kCode, *PbxText::FromUi("Mobile"), {"3"}); }},
      {"a scale", 0x3401, kCarrier, "a00\x7f" "4\x7f" "0\x7f" "0\x7f" "5\x7f" "5",
       [] { return Lcr().SetScale(kCarrier, 1, kCode, 0xFC, 0x0800, 0x1200, 10, 20); }},
      {"an Intercall event", 0x6001, 0x90, "Bell", [] { return Intercall().SetEvent(0x90, *PbxText::FromUi("Alarm")); }},
      {"an Intercall destination", 0x6011, 7, "6\x7f" "88\x7f" "8002",
       [] { return Intercall().SetDestination(7, 5, 1, 0x84, 0x8001); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Feed(0x3500, kTable, "Day");
    Feed(0x3602, kTable, "20\x7f" "8001\x7f" "Hall\x7f" "20\x7f" "0\x7f" "0\x7f" "2");
    Feed(0x3603, kTable, "30\x7f" "8001\x7f" "Desk\x7f" "30\x7f" "0\x7f" "0\x7f" "0");
    Feed(0x3103, kCarrier, "TelA");
    Feed(0x3105, kCarrier, "301");
    Feed(0x3101, kCode, "Mobile\x7f" "3,4");
    ChattyLink link;
    TheConfigState().PbxGeneration = 6;
    link.AnnounceWhileWaiting(c.token, c.id, c.announced);
    ASSERT_TRUE(c.act());
    std::string announced = c.announced;
    for (char& ch : announced)
      if (ch == '\x7f') ch = '|';
    EXPECT_EQ(testsupport::StoredFieldsWithoutEnd(c.token, c.id), announced) << "the PBX did not announce";
    const testsupport::DescribedRecords texts = testsupport::RecordsAgainstStored(TheConfigImage(), DataMem());
    EXPECT_EQ(texts.live, texts.stored) << "the records (first) are not what the stored items make of them";
  }
}

}  // namespace
}  // namespace ddilcrwritesannounced
