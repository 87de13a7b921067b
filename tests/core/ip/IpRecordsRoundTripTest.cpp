// The web relays and the IP phones' provisioning follow the data memory:
// each item is shown as a read of the stored items shows it, and forgotten
// back to what a read without it gives (a relay left with no item goes).
#include <gtest/gtest.h>

#include <string>

#include "../support/StoredRecordRoundTrip.h"
#include "../trunks/TrunksTestSupport.h"
#include "ip/IpTokens.h"
#include "ip/ProvisioningGroups.h"
#include "ip/WebRelayRecords.h"

namespace ip_records_round_trip {
namespace {

using namespace std::string_literals;

class IpRecordsRoundTripTest : public trunkstest::TrunksCoreTest {
 protected:
  static const CConfigTable& Relays(const CConfigImage& image) { return image.webRelays; }
  static const CConfigTable& Provisioning(const CConfigImage& image) { return image.provisioning; }
};

TEST_F(IpRecordsRoundTripTest, WebRelayItemsAreShownAndForgottenAsAReadShowsThem) {
  roundtrip::CheckItemCases(
      {
          {"a relay's address", TOKEN_RELAY_ADDRESS, 0x1405, "c0a8000a\0" "50\0"s},
          {"a relay's name", TOKEN_RELAY_NAME, 0x1405, "Gate\0"s},
          {"a pulse duration", TOKEN_RELAY_DURATION, 0x1402, "40000000\0"s},
      },
      &Relays);
}

// A relay with both items keeps its record while one of them is stored.
TEST_F(IpRecordsRoundTripTest, ARelayStaysWhileOneOfItsItemsIsStored) {
  roundtrip::StoreAndApply(TOKEN_RELAY_ADDRESS, 0x1407, "c0a8000b\0" "51\0"s);
  roundtrip::StoreAndApply(TOKEN_RELAY_NAME, 0x1407, "Door\0"s);
  ASSERT_TRUE(DeleteParam(TOKEN_RELAY_ADDRESS, 0x1407));
  ASSERT_NE(TheConfigImage().webRelays.FindByKey(0x1407), nullptr);
  EXPECT_EQ(roundtrip::Describe(&Relays), roundtrip::DescribeFresh(&Relays));
}

TEST_F(IpRecordsRoundTripTest, ProvisioningItemsAreShownAndForgottenAsAReadShowsThem) {
  const ProvisioningGroup& thomson = *FindProvisioningGroup(ProvisioningFamily::Thomson, 0);
  const ProvisioningGroup& aastra = *FindProvisioningGroup(ProvisioningFamily::Aastra, 0);
  roundtrip::CheckItemCases(
      {
          {"versions list", TOKEN_VERSIONS_LIST_ADDRESS, ID_SYSTEM, "http://fw.example/list\0"s},
          {"local server", TOKEN_LOCAL_SERVER_ADDRESS, ID_SYSTEM, "192.168.0.9\0"s},
          {"customisation", TOKEN_YEALINK_CUSTOMISATION, ID_SYSTEM, "1\0" "brand\0"s},
          {"a version label", thomson.versionToken, ID_SYSTEM, "2.1\0"s},
          {"a firmware file", aastra.firmwareToken, ID_SYSTEM, "http://x/Aastra/fw.st\0"s},
          {"an older Thomson file", TOKEN_THOMSON_OLD_FILE_0, ID_SYSTEM, "a.b.bin\0"s},
      },
      &Provisioning);
}

// Two items feed the first Thomson group's file: whichever is stored or
// deleted last, the file is what a read of the stored ones makes of it.
TEST_F(IpRecordsRoundTripTest, AFileFedByTwoItemsIsWhatAReadOfTheStoredOnesGives) {
  const ProvisioningGroup& thomson = *FindProvisioningGroup(ProvisioningFamily::Thomson, 0);
  roundtrip::StoreAndApply(thomson.firmwareToken, ID_SYSTEM, "1\0" "new.file\0"s);
  roundtrip::StoreAndApply(TOKEN_THOMSON_OLD_FILE_0, ID_SYSTEM, "old.file\0"s);
  EXPECT_EQ(roundtrip::Describe(&Provisioning), roundtrip::DescribeFresh(&Provisioning));
  ASSERT_TRUE(DeleteParam(thomson.firmwareToken, ID_SYSTEM));
  EXPECT_EQ(roundtrip::Describe(&Provisioning), roundtrip::DescribeFresh(&Provisioning));
  // A customisation item without its second field is none, as a read gives.
  roundtrip::StoreAndApply(TOKEN_YEALINK_CUSTOMISATION, ID_SYSTEM, "1\0" "brand\0"s);
  roundtrip::StoreAndApply(TOKEN_YEALINK_CUSTOMISATION, ID_SYSTEM, "1\0"s);
  EXPECT_EQ(roundtrip::Describe(&Provisioning), roundtrip::DescribeFresh(&Provisioning));
}

}  // namespace
}  // namespace ip_records_round_trip
