// The PBX's error messages as records: each shows the text stored for its
// number, and goes with its item.
#include <gtest/gtest.h>

#include <string>

#include "../support/StoredRecordRoundTrip.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"

namespace {

using namespace std::string_literals;

// Stores raw items under token 0x5001, with the message number as id, and checks the image's
// message table against them, both directly and through the round-trip helpers.
class ErrorMessageRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Data memory, image and configuration state outlive a test, so they are cleared before and
  // after each; a leftover message would upset the exact counts below.
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    ResetConfigState();
  }
  static const CErrorMessageRecords& Messages() { return TheConfigImage().errorMessages; }
};

TEST_F(ErrorMessageRecordsTest, ALaterItemOfANumberReplacesItsText) {
  roundtrip::StoreAndApply(0x5001, 7, "Card 1 reset\0"s);
  roundtrip::StoreAndApply(0x5001, 7, "A later text\0"s);
  ASSERT_NE(Messages().FindByKey(7), nullptr);
  // The item's closing NUL is not part of the text.
  EXPECT_EQ(Messages().FindByKey(7)->text.Bytes(), "A later text");
  EXPECT_EQ(Messages().Records().size(), 1u);
}

TEST_F(ErrorMessageRecordsTest, EachMessageIsShownAndForgottenAsAReadOfTheItemsShowsIt) {
  roundtrip::StoreAndApply(0x5001, 3, "Fan stopped\0"s);  // another message, which stays
  roundtrip::CheckItemCases({{"a message", 0x5001, 12, "Line 2 down\0"s},
                             {"a text cut to 100", 0x5001, 13, std::string(120, 'x') + '\0'}},
                            [](const CConfigImage& image) -> const CConfigTable& { return image.errorMessages; });
  // Numbers 12 and 13 are gone again; only 3, stored outside the cases, remains.
  EXPECT_EQ(Messages().NumbersDescending(), std::vector<std::uint16_t>{3});
}

}  // namespace
