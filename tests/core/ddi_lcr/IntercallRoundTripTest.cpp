// The Intercall events and destinations follow the data memory: each item is
// shown as a read of the stored items shows it, and its record goes with it.
#include <gtest/gtest.h>

#include <string>

#include "../support/StoredRecordRoundTrip.h"
#include "../trunks/TrunksTestSupport.h"
#include "ddi_lcr/IntercallRecords.h"

namespace intercall_round_trip {
namespace {

using namespace std::string_literals;

class IntercallRoundTripTest : public trunkstest::TrunksCoreTest {
 protected:
  static const CConfigTable& Intercall(const CConfigImage& image) { return image.intercall; }
};

TEST_F(IntercallRoundTripTest, EventsAndDestinationsAreShownAndForgottenAsAReadShowsThem) {
  roundtrip::CheckItemCases(
      {
          {"an event", TOKEN_INTERCALL_EVENT, 0x84, "Speech\0"s},
          {"a destination of mode 3", TOKEN_INTERCALL_DEST | 3, 7, "2\0" "84\0" "8001\0"s},
      },
      &Intercall);
}

// A destination's entry id belongs to one mode: deleting another mode's item
// of the same id leaves it.
TEST_F(IntercallRoundTripTest, ADestinationStaysWhenAnotherModesItemOfItsIdGoes) {
  roundtrip::StoreAndApply(TOKEN_INTERCALL_DEST | 2, 9, "1\0" "85\0" "8002\0"s);
  ASSERT_TRUE(DeleteParam(TOKEN_INTERCALL_DEST | 5, 9));
  ASSERT_NE(TheConfigImage().intercall.FindDestination(9), nullptr);
  EXPECT_EQ(roundtrip::Describe(&Intercall), roundtrip::DescribeFresh(&Intercall));
}

}  // namespace
}  // namespace intercall_round_trip
