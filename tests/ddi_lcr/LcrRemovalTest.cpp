// Removals of least-cost routing while connected: a delete the PBX does not
// confirm, after which the user stops, ends the removal there and nothing
// further is touched.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ddi_lcr/LcrRecords.h"
#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"

namespace {

using testsupport::RefusingLink;

class LcrRemovalTest : public testsupport::ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    testsupport::ConfigBuilder b;
    b.DialCode(0x0A00, "Mobile", "3")
        .Carrier(0x0B01, "TelA", "", 0x0301)
        .Carrier(0x0B02, "TelB", "", 0x0301)
        .Scale(0x0B01, 0, 0x0A00, 0x7C, 0x0800, 0x1200, 1000, 0)
        .Scale(0x0B01, 1, 0x0A00, 0x80, 0x0800, 0x1200, 1000, 0)
        .Scale(0x0B02, 0, 0x0A00, 0x7C, 0x0800, 0x1200, 1000, 0);
    testsupport::LoadItems(b.Items());
  }
  static bool Has(std::uint16_t token, std::uint16_t id) { return DataMem().Lookup(token, id) != nullptr; }
  static std::vector<int> Scales(std::uint16_t key) {
    std::vector<int> numbers;
    for (const auto& s : TheConfigImage().lcr.FindCarrier(key)->Scales()) numbers.push_back(s->number);
    return numbers;
  }
};

TEST_F(LcrRemovalTest, ADiallingCodeRemovalStopsAtTheFirstRefusedDelete) {
  RefusingLink link;
  link.token = 0x3401;
  link.id = 0x0B01;
  Prompts().Expect(platform::IDYES, "stop deleting records");

  EXPECT_FALSE(TheConfigImage().lcr.DeleteDialCode(0x0A00));

  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_FALSE(link.connected);
  // Done before the refusal, in the order of the items' keys: the code's
  // item and the scales 0 of both carriers, records and items.
  EXPECT_FALSE(Has(0x3101, 0x0A00));
  EXPECT_FALSE(Has(0x3400, 0x0B01));
  EXPECT_FALSE(Has(0x3400, 0x0B02));
  EXPECT_TRUE(Scales(0x0B02).empty());
  // The refused scale keeps its record and its item.
  EXPECT_EQ(Scales(0x0B01), std::vector<int>{1});
  EXPECT_TRUE(Has(0x3401, 0x0B01));
  // The code's item is deleted: its record is no longer listed.
  EXPECT_EQ(TheConfigImage().lcr.FindDialCode(0x0A00), nullptr);
}

TEST_F(LcrRemovalTest, ARefusedCodeDeleteChangesNoRecord) {
  RefusingLink link;
  link.token = 0x3101;
  link.id = 0x0A00;
  Prompts().Expect(platform::IDYES, "stop deleting records");

  EXPECT_FALSE(TheConfigImage().lcr.DeleteDialCode(0x0A00));

  EXPECT_NE(TheConfigImage().lcr.FindDialCode(0x0A00), nullptr);
  EXPECT_EQ(Scales(0x0B01), (std::vector<int>{0, 1}));
  EXPECT_TRUE(Has(0x3400, 0x0B01));
  EXPECT_EQ(link.sent.size(), 1u);
}

TEST_F(LcrRemovalTest, ClearingSelectionsStopsAtTheFirstRefusedDelete) {
  RefusingLink link;
  link.token = 0x3105;
  link.id = 0x0B01;
  Prompts().Expect(platform::IDYES, "stop deleting records");

  EXPECT_FALSE(TheConfigImage().lcr.DeleteReferencesTo(0x0301));

  EXPECT_EQ(TheConfigImage().lcr.FindCarrier(0x0B02)->selection, 0x0301);
  EXPECT_TRUE(Has(0x3105, 0x0B02));
}

}  // namespace
