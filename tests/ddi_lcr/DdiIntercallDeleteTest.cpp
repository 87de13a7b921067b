// What an erased extension takes from the DDI tables and the Intercall
// destinations, and how a refused delete stops those cascades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/ExtensionDelete.h"
#include "rules/DdiLcrRules.h"
#include "shell/EraseDlgFixture.h"
#include "image/ConfigImage.h"
#include "support/FakeLink.h"

namespace {

namespace sample = testsupport::sample;
using platform::IDYES;

// The sample with two DDI tables and Intercall destinations: Sales carries
// channel 4, which the Warehouse carries too; the Manager carries channel 5
// alone.
class DdiIntercallDeleteTest : public erasetest::TreeFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    auto items = testsupport::SampleConfiguration();
    testsupport::ConfigBuilder b;
    b.Number(0x0432, sample::kSales, 4)
        .Number(0x0432, sample::kWarehouse, 4)
        .Number(0x0432, sample::kManager, 5)
        .Text(0x3500, 0x0E01, "Day")
        .Text(0x3601, 0x0E01, "1\x7f" "8001\x7f" "Bar\x7f\x7f" "0\x7f" "0\x7f" "0")
        .Text(0x3702, 0x0E01, "2\x7f" "8002\x7f\x7f\x7f" "0\x7f" "0")
        .Text(0x3603, 0x0E01, "3\x7f" "8001\x7f\x7f\x7f" "0\x7f" "0\x7f" "0")
        .Text(0x3500, 0x0E02, "Night")
        .Text(0x3601, 0x0E02, "1\x7f" "8001\x7f\x7f\x7f" "0\x7f" "0\x7f" "0")
        .Text(0x6001, 0x84, "Speech")
        .Text(0x6010, 0, "4\x7f" "84\x7f" "8000")   // channel 4 to the operator
        .Text(0x6011, 1, "4\x7f" "84\x7f" "8001")   // channel 4 to Sales
        .Text(0x6010, 2, "5\x7f" "84\x7f" "8000")   // channel 5 to the operator
        .Text(0x6012, 3, "5\x7f" "84\x7f" "2001");  // channel 5 to a group
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
  static std::vector<int> Entries(std::uint16_t table) {
    std::vector<int> numbers;
    std::vector<std::string> suffixes;
    TheConfigImage().ddiTables.FindByKey(table)->CollectEntryKeys(numbers, suffixes);
    return numbers;
  }
  static std::vector<int> Destinations() {
    std::vector<int> ids;
    for (const auto& d : TheConfigImage().intercall.Destinations()) ids.push_back(d->entryId);
    return ids;
  }
};

TEST_F(DdiIntercallDeleteTest, AnErasedExtensionTakesItsEntriesAndDestinations) {
  ASSERT_TRUE(DeleteExtension(TheConfigImage().extensions, sample::kSales));
  EXPECT_EQ(Entries(0x0E01), std::vector<int>{2});
  EXPECT_EQ(Entries(0x0E02), std::vector<int>{});
  EXPECT_FALSE(Has(0x3601, 0x0E01));
  EXPECT_FALSE(Has(0x3603, 0x0E01));
  EXPECT_FALSE(Has(0x3601, 0x0E02));
  EXPECT_TRUE(Has(0x3702, 0x0E01));
  EXPECT_TRUE(Has(0x3500, 0x0E02));  // the emptied table stays
  // Its destination goes; the Warehouse keeps channel 4, so its table stays.
  EXPECT_EQ(Destinations(), (std::vector<int>{0, 2, 3}));
  EXPECT_FALSE(Has(0x6011, 1));
  EXPECT_TRUE(Has(0x6010, 0));

  // The Manager is the last to carry channel 5: the channel's tables go.
  ASSERT_TRUE(DeleteExtension(TheConfigImage().extensions, sample::kManager));
  EXPECT_EQ(Destinations(), std::vector<int>{0});
  EXPECT_FALSE(Has(0x6010, 2));
  EXPECT_FALSE(Has(0x6012, 3));
  EXPECT_TRUE(Has(0x6001, 0x84));
}

TEST_F(DdiIntercallDeleteTest, ARefusedDeleteStopsTheCascadeWhereItWas) {
  testsupport::FakeLink link;
  link.acks = {AckResult::NotAcknowledged};  // the first delete: entry 1 of table 1
  Prompts().Expect(IDYES);                   // stop and be disconnected
  EXPECT_FALSE(TheConfigImage().ddiTables.DeleteEntriesTo(sample::kSales));
  EXPECT_EQ(link.linkLostCalls, 1);
  // The refused entry stays in memory; nothing after it was touched.
  EXPECT_EQ(Entries(0x0E01), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Entries(0x0E02), std::vector<int>{1});
  EXPECT_TRUE(Has(0x3603, 0x0E01));
  EXPECT_TRUE(Has(0x3601, 0x0E02));
}

TEST_F(DdiIntercallDeleteTest, ARefusedDeleteStopsTheRemovalOfATable) {
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};  // the second entry item
  Prompts().Expect(IDYES);
  EXPECT_FALSE(EraseDdiTable(TheConfigImage().ddiTables, 0x0E01));
  EXPECT_NE(TheConfigImage().ddiTables.FindByKey(0x0E01), nullptr);  // forgotten only once its items are gone
  EXPECT_TRUE(Has(0x3500, 0x0E01));  // its name item was not reached
  ASSERT_EQ(link.sent.size(), 2u);
}

}  // namespace
