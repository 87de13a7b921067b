// Least-cost routing records: items to carriers, dialling codes and scales,
// the items the writers store, free ids, and what the removals delete.
#include <gtest/gtest.h>

#include "../support/StoredRecordRoundTrip.h"
#include "../../support/RecordsOracle.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ddi_lcr/LcrRecords.h"
#include "image/ConfigImage.h"
#include "rules/DdiLcrRules.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"
#include "../../support/FakeLink.h"

namespace {

using Codes = std::vector<std::string>;

// Fixture for the routing records. Its helpers put an item into the data memory and then apply it
// to the configuration image, so a test can look at both sides of one load. The tests drive the
// loaders with stored text, then the writers and the removals, and compare the records in the
// image with the items left behind. Image, data memory and configuration state are shared globals,
// so loops over cases call Reset before each case.
class LcrRecordsTest : public testsupport::ImageItemsFixture {
 protected:
  static CLcrRecords& Lcr() { return TheConfigImage().lcr; }
  // Stores an item and applies it, as a read does; `value` as stored
  // (embedded NULs included), without a final NUL unless it holds one.
  static void Load(std::uint16_t token, std::uint16_t id, const std::string& value) {
    // The value is applied from the stored record and not from the argument, so the loader gets
    // the bytes and the length that the data memory holds.
    const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
    ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
  }
  static std::string Stored(std::uint16_t token, std::uint16_t id) {
    const CDataMemRec* rec = DataMem().Lookup(token, id);
    return rec ? std::string(rec->ValueView()) : std::string("<none>");
  }
  static std::map<sConfigKey, std::string> Items() {
    // A copy of the stored bytes, ordered by key, so comparing two snapshots does not depend on
    // the order in which ForEach visits the items.
    std::map<sConfigKey, std::string> items;
    DataMem().ForEach([&](const CDataMemRec& rec) { items[rec.Key()] = std::string(rec.ValueView()); });
    return items;
  }
  // Applies every stored item again to an emptied image.
  static void Reload() {
    // Only the image is emptied. The data memory stays as the source, so whatever comes back was
    // really in the stored items.
    TheConfigImage().Empty();
    DataMem().ForEach([](const CDataMemRec& rec) { ApplyConfigRecord(rec.Token(), rec.Id(), rec.Value(), rec.ValueLength()); });
  }
};

using namespace std::string_literals;

TEST_F(LcrRecordsTest, ClassesGoToTheLeastCostRoutingTable) {
  // The high byte of the token decides: 0x31 and 0x34 belong to this table, whatever the low byte
  // is. The tokens in the second loop come from other classes, 0x30, 0x32 and 0x35.
  for (std::uint16_t token : {0x3101, 0x3103, 0x310A, 0x31FF, 0x3400, 0x34FF}) {
    SCOPED_TRACE(token);
    EXPECT_EQ(TheConfigImage().TableOfItem(token, 0x0B01), &Lcr());
  }
  for (std::uint16_t token : {0x3000, 0x3201, 0x3500})
    EXPECT_NE(TheConfigImage().TableOfItem(token, 0x0B01), &Lcr());
}

TEST_F(LcrRecordsTest, DiallingCodeItemsGiveNameAndCodes) {
  struct Case {
    const char* what;
    std::vector<std::string> values;  // loaded in order on one id
    std::string name;
    Codes codes;
  };
  const Case cases[] = {
      {"name and codes", {"Mobile\0" "3,34,35\0"s}, "Mobile", {"3", "34", "35"}},
      {"empty pieces and repeats dropped", {"Mix\0" "12,,34,12\0"s}, "Mix", {"12", "34"}},
      {"leading and trailing commas", {"Edge\0" ",5,\0"s}, "Edge", {"5"}},
      {"name cut to ten", {"International\0" "00\0"s}, "Internatio", {"00"}},
      // The item holds the whole list: a later one replaces it, as a read
      // of that item alone gives.
      {"a name alone has no codes", {"Old\0" "0\0"s, "New\0"s}, "New", {}},
      {"a second load replaces the codes", {"A\0" "1,2\0"s, "A\0" "2,3\0"s}, "A", {"2", "3"}},
      {"no final NUL", {"Bare\0" "7,8"s}, "Bare", {"7", "8"}},
  };
  // The cases share the id 0x0A05, so without Reset the codes of one case would still be there in
  // the next. Where a case loads two values, the single record expected below also shows that the
  // second load reused the first one's record.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    for (const std::string& v : c.values) Load(0x3101, 0x0A05, v);
    ASSERT_EQ(Lcr().DialCodes().size(), 1u);
    const CLcrDialCode& code = *Lcr().DialCodes()[0];
    EXPECT_EQ(code.id, 0x0A05);
    EXPECT_EQ(code.name.Bytes(), c.name);
    EXPECT_EQ(code.codes, c.codes);
    // Dialling codes share class 0x31 with the carrier items, yet loading one must not create a
    // carrier the way other tokens do.
    EXPECT_TRUE(Lcr().Carriers().empty());
  }
}

TEST_F(LcrRecordsTest, CarrierItemsSetTheirFields) {
  Load(0x3103, 0x0B07, "Telecom Italia\0"s);                 // cut to ten
  Load(0x3104, 0x0B07, std::string(40, '1') + '\0');         // cut to 32
  Load(0x3105, 0x0B07, "7fff\0"s);
  // Numbers are stored as hexadecimal text without a prefix: "e10" is 14 * 256 + 16 = 3600, and
  // "1518" below is 5400.
  Load(0x3106, 0x0B07, "e10\0"s);
  Load(0x3107, 0x0B07, "1518\0"s);
  Load(0x3108, 0x0B07, "1e\0"s);
  Load(0x3109, 0x0B07, "30f\0"s);
  Load(0x310A, 0x0B07, "8001\0"s);
  ASSERT_EQ(Lcr().Carriers().size(), 1u);
  const CLcrCarrier& c = *Lcr().FindCarrier(0x0B07);
  EXPECT_EQ(c.name.Bytes(), "Telecom It");
  EXPECT_EQ(c.macro, std::string(32, '1'));
  EXPECT_EQ(c.selection, 0x7FFF);
  EXPECT_TRUE(c.freeAvailable.present);
  EXPECT_EQ(c.freeAvailable.value, 3600u);
  EXPECT_EQ(c.freeTotal.value, 5400u);
  EXPECT_EQ(c.freePeriod.value, 30u);
  EXPECT_EQ(c.freeUpdate.value, 0x030Fu);
  EXPECT_EQ(c.adviceExtension, 0x8001);
  // The carrier's number is its key counted from 0x0B00, so 0x0B07 gives 7.
  EXPECT_EQ(CarrierNumber(c.key), 7u);
}

TEST_F(LcrRecordsTest, AnyCarrierOrScaleItemCreatesAnEmptyCarrier) {
  // The low byte of a scale token is the scale's number, and the item's id is the carrier's key:
  // 0x3405 with 0x0B03 is scale 5 of carrier 3.
  Load(0x3405, 0x0B03, "a01\0"s);  // scale 5 of carrier 3
  Load(0x3102, 0x0B04, "x\0"s);    // a token no field has
  ASSERT_EQ(Lcr().Carriers().size(), 2u);
  const CLcrCarrier& three = *Lcr().Carriers()[0];
  EXPECT_EQ(three.key, 0x0B03);
  EXPECT_EQ(three.name.Bytes(), "");
  EXPECT_EQ(three.selection, 0);
  // The free-time fields carry a present flag, so an item that was never loaded can be told from
  // one that holds 0.
  EXPECT_FALSE(three.freeTotal.present);
  ASSERT_EQ(three.ScaleCount(), 1u);
  EXPECT_EQ(three.Scales()[0]->number, 5);
  // The label is the carrier's number, a dash and its name. With no name yet, only "3-" is left.
  EXPECT_EQ(CLcrRecords::CarrierLabel(three), "3-");
  const CLcrCarrier& four = *Lcr().Carriers()[1];
  EXPECT_EQ(four.key, 0x0B04);
  EXPECT_EQ(four.ScaleCount(), 0u);
  EXPECT_EQ(four.name.Bytes(), "");
}

TEST_F(LcrRecordsTest, ScaleFieldsAreReadInOrderUntilTheFirstMissing) {
  // The pieces are, in order, dialling code id, day mask, start, end, cost per minute and cost per
  // answer. Times hold the hour in the high byte and the minutes in the low byte: 0x121E is 18:30,
  // since 0x12 is 18 and 0x1E is 30.
  Load(0x3400, 0x0B01, "a01\0" "7c\0" "800\0" "121e\0" "4b0\0" "1f4\0"s);
  const CLcrScale* s = Lcr().FindCarrier(0x0B01)->FindScale(0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->dialCodeId, 0x0A01);
  EXPECT_EQ(s->dayMask, 0x7C);
  EXPECT_EQ(s->start, 0x0800);
  EXPECT_EQ(s->end, 0x121E);
  EXPECT_EQ(s->costPerMinute, 1200u);
  EXPECT_EQ(s->costPerAnswer, 500u);

  // Three fields change three and keep the rest.
  RecordsLeftApart("a short item keeps the fields it lacks from the item before it, which the data memory no longer holds");
  // The checks below still read through s, taken before this load, so they also need the loader to
  // update the scale in place. Replacing the object would leave s dangling.
  Load(0x3400, 0x0B01, "a02\0" "3\0" "900\0"s);
  EXPECT_EQ(s->dialCodeId, 0x0A02);
  EXPECT_EQ(s->dayMask, 0x03);
  EXPECT_EQ(s->start, 0x0900);
  EXPECT_EQ(s->end, 0x121E);
  EXPECT_EQ(s->costPerMinute, 1200u);
  EXPECT_EQ(s->costPerAnswer, 500u);

  // A new scale with three fields: the others are 0.
  Load(0x3401, 0x0B01, "a02\0" "3\0" "900\0"s);
  // Scale 0 of the same carrier already has an end and costs. The zeros below show that a new
  // scale does not take over values from its neighbour.
  const CLcrScale* t = Lcr().FindCarrier(0x0B01)->FindScale(1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->end, 0);
  EXPECT_EQ(t->costPerMinute, 0u);
  EXPECT_EQ(t->costPerAnswer, 0u);
}

TEST_F(LcrRecordsTest, WritersStoreTheItemsTheLoadersRead) {
  // The repeated "0" is dropped before the item is written, so the stored list below is "0,00".
  ASSERT_TRUE(Lcr().SetDialCode(0x0A01, *PbxText::FromUi("National"), {"0", "00", "0"}));
  ASSERT_TRUE(Lcr().SetCarrier(0x0B03, PbxText::Stored("TelA"), PbxText::Stored("12*P#"), 0x0305));
  ASSERT_TRUE(Lcr().SetCarrier(0x0B04, PbxText::Stored("TelB"), PbxText::Stored(""), 0x7FFF));
  // The example of the scale item: code 0x0A01, Monday to Friday, 08:00 to
  // 18:30, 0,1200 and 0,0500 euro.
  ASSERT_TRUE(Lcr().SetScale(0x0B03, 5, 0x0A01, 0x7C, 0x0800, 0x121E, 1200, 500));

  EXPECT_EQ(Stored(0x3101, 0x0A01), "National\0" "0,00\0"s);
  EXPECT_EQ(Stored(0x3103, 0x0B03), "TelA\0"s);
  EXPECT_EQ(Stored(0x3104, 0x0B03), "12*P#\0"s);
  // Numbers are written as lower-case hexadecimal without leading zeros: 0x0305 becomes "305".
  EXPECT_EQ(Stored(0x3105, 0x0B03), "305\0"s);
  EXPECT_EQ(Stored(0x3104, 0x0B04), "\0"s);  // an empty macro is an empty text
  EXPECT_EQ(Stored(0x3105, 0x0B04), "7fff\0"s);
  // Scale 5 goes under token 0x3400 + 5 = 0x3405. The costs 1200 and 500 are written as "4b0" and
  // "1f4".
  EXPECT_EQ(Stored(0x3405, 0x0B03), "a01\0" "7c\0" "800\0" "121e\0" "4b0\0" "1f4\0"s);
  EXPECT_EQ(TheConfigState().ModifiedOffline, 1);

  // The items give the same records again.
  Reload();
  // Carriers are looked up again after Reload, because emptying the image ends the life of the
  // records that the writers made.
  const CLcrCarrier* a = Lcr().FindCarrier(0x0B03);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name.Bytes(), "TelA");
  EXPECT_EQ(a->macro, "12*P#");
  EXPECT_EQ(a->selection, 0x0305);
  ASSERT_EQ(a->ScaleCount(), 1u);
  const CLcrScale& s = *a->Scales()[0];
  EXPECT_EQ(s.number, 5);
  EXPECT_EQ(s.dialCodeId, 0x0A01);
  EXPECT_EQ(s.dayMask, 0x7C);
  EXPECT_EQ(s.start, 0x0800);
  EXPECT_EQ(s.end, 0x121E);
  EXPECT_EQ(s.costPerMinute, 1200u);
  EXPECT_EQ(s.costPerAnswer, 500u);
  EXPECT_EQ(Lcr().FindDialCode(0x0A01)->codes, (Codes{"0", "00"}));
  EXPECT_EQ(Lcr().FindCarrier(0x0B04)->macro, "");
}

TEST_F(LcrRecordsTest, ScalesOnlyOnExistingCarriersAndWithinTheirClass) {
  ASSERT_TRUE(Lcr().SetCarrier(0x0B01, PbxText::Stored("TelA"), PbxText::Stored(""), 0));
  EXPECT_FALSE(Lcr().SetScale(0x0B09, 0, 0x0A00, 1, 0, 0, 0, 0));    // no such carrier
  // Scale numbers run from 0 to 255. Number 256 would give token 0x3400 + 256 = 0x3500, which lies
  // outside the scale class.
  EXPECT_FALSE(Lcr().SetScale(0x0B01, 256, 0x0A00, 1, 0, 0, 0, 0));  // 0x3500 is a DDI item
  // A refused scale must leave no trace on either side, so both the data memory and the carrier's
  // scales are checked.
  EXPECT_EQ(DataMem().Lookup(0x3500, 0x0B01), nullptr);
  EXPECT_EQ(Lcr().FindCarrier(0x0B01)->ScaleCount(), 0u);
}

// The PBX is awaited inside a scale's write, and the carrier may be gone
// when it answers (the configuration was emptied meanwhile, its items with
// its records, as a reset to a new configuration empties it): the new scale
// then goes nowhere, and no carrier comes back for it.
TEST_F(LcrRecordsTest, ANewScaleWrittenWhileTheCarrierGoesIsNotKept) {
  // SetScale refuses a carrier that does not exist, so the carrier has to be there when the write
  // starts and may go only while it waits.
  ASSERT_TRUE(Lcr().SetCarrier(0x0B01, PbxText::Stored("TelA"), PbxText::Stored(""), 0));
  // Empties the data memory and the routing table from inside the wait, then answers as the plain
  // fake link does. A carrier pointer that SetScale took before the wait is dangling afterwards,
  // so it has to look the carrier up again.
  struct ClearingLink : testsupport::FakeLink {
    AckResult WaitAck() override {
      DataMem().Clear();
      Lcr().Clear();
      return FakeLink::WaitAck();
    }
  } link;
  TheConfigState().PbxGeneration = 6;  // a PBX that acknowledges
  // The write still reports success, because the PBX acknowledged it, although there is no carrier
  // left to hold the scale.
  EXPECT_TRUE(Lcr().SetScale(0x0B01, 4, 0x0A00, 1, 0, 0, 0, 0));
  // The carrier was stored before the link existed, so the one message counted here is the
  // scale's.
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_TRUE(Lcr().Carriers().empty());
}

TEST_F(LcrRecordsTest, FreeIdsStayWithinTheirRanges) {
  // With no dialling codes the search starts at the bottom of the range, 0x0A00.
  EXPECT_EQ(Lcr().FreeDialCodeId(), 0x0A00);
  Load(0x3101, 0x0A00, "A\0"s);
  Load(0x3101, 0x0A02, "B\0"s);
  // Ids 0 and 2 are taken, so the gap at 1 is offered rather than the id after the highest.
  EXPECT_EQ(Lcr().FreeDialCodeId(), 0x0A01);
  // Fills 0x0A00 to 0x0AFF. Ids that are already there are only loaded again.
  for (int n = 0; n < 256; ++n) Load(0x3101, static_cast<std::uint16_t>(0x0A00 + n), "C\0"s);
  // The next would be 0x0B00, the key of carrier 0.
  EXPECT_EQ(Lcr().FreeDialCodeId(), std::nullopt);

  Load(0x3103, 0x0B01, "TelA\0"s);
  const CLcrCarrier& carrier = *Lcr().FindCarrier(0x0B01);
  for (int n : {0, 1, 2}) Load(static_cast<std::uint16_t>(0x3400 | n), 0x0B01, "a00\0"s);
  EXPECT_EQ(CLcrRecords::FreeScaleNumber(carrier), 3);
  ASSERT_TRUE(Lcr().DeleteScale(0x0B01, 1));
  // Deleting scale 1 of 0, 1 and 2 opens a gap, and the lowest free number is 1 again, not 3. The
  // carrier reference taken above stays in use through the loads and the removal, so these must
  // not replace the carrier object.
  EXPECT_EQ(CLcrRecords::FreeScaleNumber(carrier), 1);
  for (int n = 0; n < 256; ++n) Load(static_cast<std::uint16_t>(0x3400 | n), 0x0B01, "a00\0"s);
  EXPECT_EQ(CLcrRecords::FreeScaleNumber(carrier), std::nullopt);
}

TEST_F(LcrRecordsTest, DialCodesKeepTheirExactNamesUnderTheirIds) {
  Load(0x3101, 0x0A00, "Mobile\0"s);
  // The two names differ only in case. Records are told apart by id, so neither load may merge
  // with or rename the other.
  Load(0x3101, 0x0A01, "mobile\0"s);
  ASSERT_NE(Lcr().FindDialCode(0x0A01), nullptr);
  EXPECT_EQ(Lcr().FindDialCode(0x0A01)->id, 0x0A01);
  EXPECT_EQ(Lcr().DialCodeName(0x0A00), "Mobile");
  EXPECT_EQ(Lcr().DialCodeName(0x0A01), "mobile");
  // An unknown id gives no value at all, which a caller can tell from a code whose name is empty.
  EXPECT_EQ(Lcr().DialCodeName(0x0A09), std::nullopt);
}

TEST_F(LcrRecordsTest, RemovingACarrierDeletesItsItemsOnly) {
  Load(0x3103, 0x0B01, "TelA\0"s);
  Load(0x3105, 0x0B01, "7fff\0"s);
  Load(0x3106, 0x0B01, "e10\0"s);  // read only, deleted with the carrier
  Load(0x310A, 0x0B01, "8001\0"s);
  Load(0x3400, 0x0B01, "a00\0"s);
  // 0x34FF is scale 255, the last token of the class, so the removal has to cover the whole range
  // of scale numbers.
  Load(0x34FF, 0x0B01, "a00\0"s);
  Load(0x3103, 0x0B02, "TelB\0"s);
  Load(0x3400, 0x0B02, "a00\0"s);
  // A dialling-code item whose id is a carrier key (a file of an older program).
  Load(0x3101, 0x0B01, "Odd\0" "9\0"s);
  Load(0x0102, 0x0B01, "kept\0"s);  // another class with the same id

  ASSERT_TRUE(EraseCarrier(Lcr(), 0x0B01));

  EXPECT_EQ(Lcr().FindCarrier(0x0B01), nullptr);
  ASSERT_EQ(Lcr().Carriers().size(), 1u);
  // The complete contents of the data memory are compared, so an item deleted too many fails here
  // just as one left behind does.
  std::map<sConfigKey, std::string> expected = {
      {MakeConfigKey(0x3103, 0x0B02), "TelB\0"s},    {MakeConfigKey(0x3400, 0x0B02), "a00\0"s},
      {MakeConfigKey(0x3101, 0x0B01), "Odd\0" "9\0"s}, {MakeConfigKey(0x0102, 0x0B01), "kept\0"s}};
  EXPECT_EQ(Items(), expected);
  // The odd dialling code shares its id with the removed carrier, yet both its record and its item
  // must outlive it.
  EXPECT_NE(Lcr().FindDialCode(0x0B01), nullptr);
}

TEST_F(LcrRecordsTest, RemovingADiallingCodeRemovesTheScalesThatUseIt) {
  Load(0x3101, 0x0A00, "Mobile\0" "3\0"s);
  Load(0x3101, 0x0A01, "National\0" "0\0"s);
  Load(0x3400, 0x0B01, "a00\0"s);
  // Scales 0 and 1 both use the code and lie next to each other. A loop that steps on after
  // erasing scale 0 would skip scale 1.
  Load(0x3401, 0x0B01, "a00\0"s);  // two in a row on one carrier
  Load(0x3402, 0x0B01, "a01\0"s);
  Load(0x3400, 0x0B02, "a01\0"s);
  Load(0x3403, 0x0B02, "a00\0"s);

  ASSERT_TRUE(Lcr().DeleteDialCode(0x0A00));

  EXPECT_EQ(Lcr().FindDialCode(0x0A00), nullptr);
  EXPECT_NE(Lcr().FindDialCode(0x0A01), nullptr);
  auto numbers = [](std::uint16_t key) {
    std::vector<int> n;
    for (const auto& s : TheConfigImage().lcr.FindCarrier(key)->Scales()) n.push_back(s->number);
    return n;
  };
  // Only scale 2 of the first carrier and scale 0 of the second use code 0x0A01, so those are the
  // ones left.
  EXPECT_EQ(numbers(0x0B01), std::vector<int>{2});
  EXPECT_EQ(numbers(0x0B02), std::vector<int>{0});
  // The code's own item and the items of its three scales must go too, or a later read of the data
  // memory would bring them back.
  for (auto [token, id] : {std::pair{0x3101, 0x0A00}, {0x3400, 0x0B01}, {0x3401, 0x0B01}, {0x3403, 0x0B02}})
    EXPECT_EQ(DataMem().Lookup(static_cast<std::uint16_t>(token), static_cast<std::uint16_t>(id)), nullptr);
  EXPECT_NE(DataMem().Lookup(0x3402, 0x0B01), nullptr);
  EXPECT_NE(DataMem().Lookup(0x3400, 0x0B02), nullptr);
}

TEST_F(LcrRecordsTest, ADeletedRouteOrTrunkLineIsNoLongerSelected) {
  struct Carrier {
    std::uint16_t key;
    // Selections as stored, in hexadecimal: 301 and 302 are routes, 4205 is a trunk line, 7fff is
    // the default route and 8001 is an extension's key.
    const char* selection;
  } carriers[] = {{0x0B01, "301"}, {0x0B02, "302"}, {0x0B03, "4205"}, {0x0B04, "7fff"}, {0x0B05, "8001"}};
  struct Case {
    std::uint16_t deleted;
    std::vector<std::uint16_t> cleared;
  } cases[] = {
      {0x0301, {0x0B01}},
      {0x4205, {0x0B03}},
      {0x7FFF, {}},  // the default route is never deleted
      {0x8001, {}},  // not a route: a carrier never selects an extension
      {0x0303, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    Reset();
    for (const Carrier& carrier : carriers) Load(0x3105, carrier.key, std::string(carrier.selection) + '\0');
    // The call also succeeds when no carrier selects the deleted key, as with 0x0303.
    ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(c.deleted));
    for (const Carrier& carrier : carriers) {
      const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), carrier.key) != c.cleared.end();
      // Record and item have to agree: a carrier either loses its selection together with its
      // 0x3105 item, or keeps both.
      EXPECT_EQ(Lcr().FindCarrier(carrier.key)->selection == 0, cleared) << carrier.key;
      EXPECT_EQ(DataMem().Lookup(0x3105, carrier.key) == nullptr, cleared) << carrier.key;
    }
  }
}

TEST_F(LcrRecordsTest, ANewConfigurationHasNoLeastCostRouting) {
  Load(0x3101, 0x0A00, "Mobile\0" "3\0"s);
  Load(0x3103, 0x0B01, "TelA\0"s);
  ASSERT_TRUE(TheConfigImage().ResetConfiguration());
  EXPECT_TRUE(Lcr().Carriers().empty());
  EXPECT_TRUE(Lcr().DialCodes().empty());
  // The reset may leave items of other classes in the data memory, so only the classes 0x31 and
  // 0x34 are ruled out.
  for (const auto& [key, value] : Items()) {
    const std::uint8_t cls = ClassOfToken(TokenOfKey(key));
    EXPECT_TRUE(cls != 0x31 && cls != 0x34) << std::hex << key;
  }
}

TEST_F(LcrRecordsTest, EachItemIsShownAndForgottenAsAReadOfTheItemsShowsIt) {
  Load(TOKEN_LCR_CARRIER_NAME, 0x0B01, "TelA\0"s);  // the carrier, whose name stays
  roundtrip::CheckItemCases(
      {{"a dialling code", TOKEN_LCR_DIAL_CODE, 0x0A01, "Mobile\0" "3,33\0"s},
       {"macro", TOKEN_LCR_CARRIER_MACRO, 0x0B01, "12*P#\0"s},
       {"selection", TOKEN_LCR_CARRIER_SELECTION, 0x0B01, "305\0"s},
       {"free time available", TOKEN_LCR_FREE_AVAILABLE, 0x0B01, "3c\0"s},
       {"free time", TOKEN_LCR_FREE_TOTAL, 0x0B01, "78\0"s},
       {"free period", TOKEN_LCR_FREE_PERIOD, 0x0B01, "1e\0"s},
       {"free update", TOKEN_LCR_FREE_UPDATE, 0x0B01, "10f\0"s},
       {"advice extension", TOKEN_LCR_ADVICE_EXTENSION, 0x0B01, "8001\0"s},
       {"a scale", TOKEN_LCR_SCALE | 5, 0x0B01, "a01\0" "7c\0" "800\0" "121e\0" "4b0\0" "1f4\0"s}},
      [](const CConfigImage& image) -> const CConfigTable& { return image.lcr; });
  // The name item is not among the cases, so the carrier outlives the forgetting of its other
  // items, while its scale and the dialling code are gone.
  ASSERT_NE(Lcr().FindCarrier(0x0B01), nullptr);
  EXPECT_EQ(Lcr().FindCarrier(0x0B01)->ScaleCount(), 0u);
  EXPECT_TRUE(Lcr().DialCodes().empty());
}

}  // namespace
