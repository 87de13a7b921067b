// The auxiliary charge services (class 0x2E) and the automatic selections of
// the system record: items to records and back, the free codes and ids with
// their bounds, and the orders of their lists.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/PbxLink.h"
#include "platform/Prompts.h"
#include "image/RecordDispatcher.h"
#include "../../support/StoredItems.h"
#include "rules/AutoSelectionOrder.h"
#include "../support/StoredRecordRoundTrip.h"

namespace {

// Drives the service and automatic-selection records through the process-wide image and data
// memory. Items come in through Load, which stores and applies them as a read does, or through the
// records' own save and delete calls. The tests then compare the record with the fields left in
// the data memory, since a setter has to keep the two in step. The last test installs a link that
// refuses writes, to see that neither side moves.
class AuxChargeAutoSelTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // All three outlive a test, so they are reset on both sides of it: a leftover item would take a
  // free code or id and shift the next test's results.
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    ResetConfigState();
  }
  // Applies the bytes of the stored record, not the argument, so the image is fed by what the data
  // memory holds.
  static void Load(std::uint16_t token, std::uint16_t id, const std::string& value) {
    const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
    ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
  }
  static std::string Stored(std::uint16_t token, std::uint16_t id) { return testsupport::StoredFields(token, id); }
  static CAuxChargeRecords& Services() { return TheConfigImage().auxCharges; }
  static CSystemRecords& System() { return TheConfigImage().system; }
  static std::vector<int> Ids() {
    std::vector<int> ids;
    for (const AutoSelectionEntry& e : System().Record().autoSelections) ids.push_back(e.index);
    return ids;
  }
};

TEST_F(AuxChargeAutoSelTest, ServicesLoadFromTheirItemsAndSaveThemUnchanged) {
  // The explicit length 8 keeps both NULs; from the literal alone the string would end after 96.
  // The cost is hex, 0x96 = 9 * 16 + 6 = 150, and the low byte of id 0x0107 is code 7.
  Load(0x2E01, 0x0107, std::string("96\0Taxi\0", 8));
  Load(0x2E01, 0x0100, std::string("0\0Free\0", 7));
  Load(0x2E01, 0x0101, std::string("\0Bar\0", 5));
  ASSERT_EQ(Services().Records().size(), 3u);
  const CAuxChargeService* taxi = Services().FindByKey(0x0107);
  EXPECT_EQ(taxi->cost, 150u);
  EXPECT_EQ(taxi->Code(), 7u);
  EXPECT_EQ(CAuxChargeRecords::CostText(*taxi), "1,50");
  EXPECT_FALSE(Services().FindByKey(0x0100)->hasCost);  // 0,00 reads back as no cost
  EXPECT_EQ(CAuxChargeRecords::CostText(*Services().FindByKey(0x0100)), "");
  // Saved again as loaded, the items do not change.
  const std::string before = Stored(0x2E01, 0x0107) + Stored(0x2E01, 0x0101);
  // The setter must write 150 back as 96 and, in the next call, a missing cost as an empty field
  // rather than 0.
  ASSERT_TRUE(Services().Save(0x0107, *PbxText::FromUi("Taxi"), true, 150));
  ASSERT_TRUE(Services().Save(0x0101, *PbxText::FromUi("Bar"), false, 0));
  EXPECT_EQ(Stored(0x2E01, 0x0107) + Stored(0x2E01, 0x0101), before);
  EXPECT_EQ(before, "96|Taxi|" "|Bar|");
}

TEST_F(AuxChargeAutoSelTest, ServiceCodesAndANewConfiguration) {
  EXPECT_EQ(Services().FreeCode(), 0u);
  // Codes 0, 1 and 3 are taken, so the lowest gap is 2; once 0x0100 is deleted, 0 is the lowest
  // again.
  for (std::uint16_t id : {0x0100, 0x0101, 0x0103}) ASSERT_TRUE(Services().Save(id, *PbxText::FromUi("S"), false, 0));
  EXPECT_EQ(Services().FreeCode(), 2u);
  ASSERT_TRUE(Services().DeleteRecord(0x0100));
  EXPECT_EQ(Stored(0x2E01, 0x0100), "<none>");
  EXPECT_EQ(Services().FreeCode(), 0u);
  ASSERT_TRUE(TheConfigImage().ResetConfiguration());
  EXPECT_TRUE(Services().Records().empty());
  EXPECT_EQ(Stored(0x2E01, 0x0101), "<none>");
}

TEST_F(AuxChargeAutoSelTest, AutomaticSelectionsTakeFreeIdsUpToSixteen) {
  EXPECT_EQ(System().FreeAutoSelectionId(), 0);
  // Entry 0 goes under token 0x2790 | 0, its numbers in lower-case hex without leading zeros:
  // 0x071E becomes 71e.
  AutoSelectionEntry entry{0, 0x80C9, 0x7C, 0x071E, "123"};
  ASSERT_TRUE(System().SaveAutoSelection(entry));
  EXPECT_EQ(Stored(0x2790, 0x0500), "80c9|7c|71e|123|");
  for (std::uint8_t id : {1, 3}) {
    entry.index = id;
    ASSERT_TRUE(System().SaveAutoSelection(entry));
  }
  EXPECT_EQ(System().FreeAutoSelectionId(), 2);
  // Ids 0, 1 and 3 are saved a second time here, which replaces them: the count at the end is 16,
  // not 19.
  for (std::uint8_t id = 0; id < 16; ++id) {
    entry.index = id;
    ASSERT_TRUE(System().SaveAutoSelection(entry));
  }
  EXPECT_EQ(System().FreeAutoSelectionId(), std::nullopt);
  // Id 16 has no token of its own: 0x2790 | 16 is entry 0's. Nothing is written.
  entry.index = 16;
  // 0x90 already contains bit 0x10, so the OR gives 0x2790 again; a write let through would show
  // as 999 in entry 0's item.
  entry.name = "999";
  EXPECT_FALSE(System().SaveAutoSelection(entry));
  EXPECT_EQ(Stored(0x2790, 0x0500), "80c9|7c|71e|123|");
  EXPECT_EQ(System().Record().autoSelections.size(), 16u);
}

TEST_F(AuxChargeAutoSelTest, AutomaticSelectionsSortByTheirColumns) {
  // By the third member (0x04, 0x7C, 0x81) or the fourth (0x071E, 0x0800, 0x0C00) the ids come out
  // 1, 2, 0; by name 1, 0, 2. No case expects 0, 1, 2, so a sort that did nothing would fail.
  const AutoSelectionEntry entries[] = {{0, 0x8001, 0x81, 0x0C00, "b9"}, {1, 0x8002, 0x04, 0x071E, "A1"},
                                        {2, 0x8003, 0x7C, 0x0800, "c"}};
  for (const AutoSelectionEntry& e : entries) ASSERT_TRUE(System().SaveAutoSelection(e));
  const struct {
    int column;
    bool ascending;
    std::vector<int> ids;
  } cases[] = {{1, true, {1, 2, 0}}, {2, true, {1, 2, 0}}, {2, false, {0, 2, 1}}, {3, true, {1, 0, 2}}};
  for (const auto& c : cases) {
    std::vector<int> shown;
    const ListViewState view{ListSort::Of(c.column, c.ascending), {}};
    for (const AutoSelectionEntry* e : ShownAutoSelections(System(), &view))
      shown.push_back(e->index);
    EXPECT_EQ(shown, c.ids) << c.column;
    // The sort is the list's: the record keeps the entries' order.
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2})) << c.column;
  }
  ASSERT_TRUE(System().DeleteAutoSelection(2));
  EXPECT_EQ(Stored(0x2792, 0x0500), "<none>");
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1}));
}

TEST_F(AuxChargeAutoSelTest, EachServiceIsShownAndForgottenAsAReadOfTheItemsShowsIt) {
  Load(0x2E01, 0x0107, std::string("96\0Taxi\0", 8));  // another service, which stays
  // Both cases leave backToStart true, so after each deletion the description must again be that
  // of Taxi alone.
  roundtrip::CheckItemCases({{"cost and name", 0x2E01, 0x0103, std::string("1f4\0Laundry\0", 13)},
                             {"no cost", 0x2E01, 0x0104, std::string("\0Bar\0", 5)}},
                            [](const CConfigImage& image) -> const CConfigTable& { return image.auxCharges; });
  ASSERT_EQ(Services().Records().size(), 1u);
}

// A change the PBX refuses, the user stopping: the service shows what is
// stored; a new one is not listed.
TEST_F(AuxChargeAutoSelTest, ARefusedServiceWriteLeavesWhatIsStored) {
  Load(0x2E01, 0x0107, std::string("96\0Taxi\0", 8));
  struct RefusingStop : PbxLinkInterface, platform::Prompter {
    RefusingStop() {
      TheConfigState().PbxGeneration = 6;
      SetPbxLink(this);
      platform::SetPrompter(this);
    }
    // The link is a local of the test body, so this runs before TearDown, and neither global keeps
    // a pointer to a dead object.
    ~RefusingStop() override {
      SetPbxLink(nullptr);
      platform::SetPrompter(nullptr);
    }
    bool IsConnected() const override { return connected; }
    // Sending succeeds while connected, so the refusal comes from WaitAck and not from a failed
    // send.
    bool SendLocked(const std::vector<std::uint8_t>&, unsigned) override { return connected; }
    void ReleaseLock() override {}
    AckResult WaitAck() override { return AckResult::NotAcknowledged; }
    void OnLinkLost() override { connected = false; }
    int Show(const std::string&, const std::string&, unsigned) override { return platform::IDYES; }
    bool connected = true;
  } link;
  EXPECT_FALSE(Services().Save(0x0107, *PbxText::FromUi("Cab"), true, 200));
  EXPECT_EQ(Services().FindByKey(0x0107)->name.Bytes(), "Taxi");
  EXPECT_EQ(Services().FindByKey(0x0107)->cost, 150u);
  // The first refusal may have ended in OnLinkLost; without this the second Save could find no
  // connection and not meet the refusal.
  link.connected = true;
  EXPECT_FALSE(Services().Save(0x0108, *PbxText::FromUi("New"), false, 0));
  EXPECT_EQ(Services().FindByKey(0x0108), nullptr);
}

}  // namespace
