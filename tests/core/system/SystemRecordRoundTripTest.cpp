// The system record follows the data memory: each item it loads is shown as
// a read of the stored items shows it, and forgotten back to what a read
// without it gives; lists that an item holds replace the ones before.
#include <gtest/gtest.h>

#include <string>

#include "../support/StoredRecordRoundTrip.h"
#include "../trunks/TrunksTestSupport.h"
#include "extensions/ExtensionTokens.h"
#include "ip/IpTokens.h"
#include "system/SystemRecords.h"
#include "system/SystemTokens.h"

namespace system_record_round_trip {
namespace {

using namespace std::string_literals;

// Both tests hand System to the round-trip helpers as a function pointer. It picks the table to
// describe out of whatever image a helper passes it, so the same description code serves the live
// image and one made afresh from the stored items.
class SystemRecordRoundTripTest : public trunkstest::TrunksCoreTest {
 protected:
  // The record as a read of no item leaves it (a new image holds a new
  // configuration's options words, which are items of their own).
  void SetUp() override {
    // The base set-up has to come first, because the reload replaces the record it leaves with
    // what the data memory alone gives.
    TrunksCoreTest::SetUp();
    roundtrip::ReloadImageFromDataMemory();
  }
  static const CConfigTable& System(const CConfigImage& image) { return image.system; }
};

TEST_F(SystemRecordRoundTripTest, EachItemIsShownAndForgottenAsAReadOfTheItemsShowsIt) {
  // The rows share one id, so the token alone tells the items apart. Where a token is built with +
  // or |, as in TOKEN_SPEED_DIAL + 3, the small number added selects one entry of a list.
  const std::uint16_t id = ID_SYSTEM;
  // The s suffix makes each value a std::string that counts its written NULs: "Office\0"s is seven
  // bytes, and the NUL the compiler appends is left out. Every field carries its own end mark, so
  // a list of three addresses has three NULs. The literals are split after \0 where a digit
  // follows, since "\0102" would be read as the octal escape \010 and a 2, not as a NUL and 102.
  roundtrip::CheckItemCases(
      {
          {"name", TOKEN_SYSTEM_NAME, id, "Office\0"s},
          {"password", TOKEN_PASSWORD, id, "1234\0"s},
          {"language", TOKEN_LANGUAGE, id, "2\0"s},
          {"options word A", TOKEN_SYSTEM_OPTIONS2, id, "8\0"s},
          {"options word B", TOKEN_SYSTEM_OPTIONS1, id, "4\0"s},
          {"system type", TOKEN_SYSTEM_TYPE, id, "9\0"s},
          {"WAN address", TOKEN_WAN_IP, id, "c0a80001\0"s},
          {"service centre", TOKEN_SERVICE_CENTRE, id, "12345\0"s},
          {"remote-access route", TOKEN_REMOTE_ACCESS_ROUTE, id, "301\0"s},
          {"address pool", TOKEN_REMOTE_ADDRESSES, id, "a000001\0" "a000002\0" "a000003\0"s},
          {"ISDN test", TOKEN_ISDN_TEST, id, "3\0"s},
          {"DTMF payload", TOKEN_DTMF_PAYLOAD, id, "60\0"s},
          {"payload time", TOKEN_PAYLOAD_TIME, id, "14\0"s},
          {"QoS", TOKEN_QOS, id, "20\0"s},
          {"masked digits", TOKEN_MASKED_DIGITS, id, "3\0"s},
          {"unit cost", TOKEN_UNIT_COST, id, "64\0"s},
          {"printer page lines", 0x2705, id, "42\0"s},
          {"serial speed", 0x2713, id, "4b00\0"s},
          {"call record port", TOKEN_TCP_PORT, id, "1f90\0"s},
          {"wait music", TOKEN_WAIT_MUSIC, id, "1\0" "102\0"s},
          {"greeting music", TOKEN_GREETING_MUSIC, id, "0\0" "103\0"s},
          {"alarm notice", TOKEN_ALARM_NOTICE, id, "2\0"s},
          {"notice repetitions", TOKEN_REPETITIONS, id, "5\0"s},
          {"repetition minutes", TOKEN_MINUTES, id, "a\0"s},
          {"backup number", TOKEN_BACKUP_NUMBER, id, "7\0"s},
          {"backup route", TOKEN_BACKUP_ROUTE, id, "302\0"s},
          {"speed dial", TOKEN_SPEED_DIAL + 3, id, "0612345\0"s},
          {"public address", TOKEN_PUBLIC_ADDRESS, id, "c0a80002\0" "1f91\0"s},
          {"public host", TOKEN_PUBLIC_HOST, id, "pbx.example\0"s},
          {"automatic selection", TOKEN_AUTO_SELECTION | 2, id, "8001\0" "7f\0" "830\0" "0123\0"s},
          {"SNTP address", TOKEN_SNTP_ADDRESS, id, "c0a80003\0"s},
          {"SNTP name", TOKEN_SNTP_NAME, id, "time.example\0"s},
          {"domain", TOKEN_DOMAIN_NAME, id, "example.org\0"s},
          {"HTTP port", TOKEN_HTTP_PORT, id, "50\0"s},
          {"echo list", TOKEN_ECHO_LIST + 1, id, "\0" "200\0"s},
          {"VPN service port", TOKEN_VPN_SERVICE_PORT, id, "4e20\0"s},
          {"VLAN", TOKEN_ETH1_VLAN, id, "c\0"s},
          {"second LAN address", TOKEN_ETH_L2_ADDRESS, id, "ac100001\0"s},
          {"second LAN mask", TOKEN_ETH_L2_MASK, id, "ffff0000\0"s},
          {"second LAN gateway", TOKEN_ETH_L2_GATEWAY, id, "ac1000fe\0"s},
          {"second LAN VLAN", TOKEN_ETH_L2_VLAN, id, "d\0"s},
          {"preset announcement", TOKEN_PRESET_ANNOUNCEMENT + 2, id, "5\0"s},
          {"CTI caller", TOKEN_CTI_CALLER, id, "Desk\0"s},
          {"DHCP pool", TOKEN_DHCP_POOL, id, "c0a80064\0" "c0a800c8\0"s},
          {"DHCP mask", TOKEN_DHCP_MASK, id, "ffff0000\0"s},
          {"DHCP gateway", TOKEN_DHCP_GATEWAY, id, "c0a80001\0"s},
          {"DHCP MAC list", TOKEN_DHCP_MACS, id, "001122334455\0" "66778899aabb\0"s},
          {"master address", TOKEN_MASTER_ADDRESS, id, "c0a80004\0"s},
          {"master port", TOKEN_MASTER_PORT, id, "9c50\0"s},
          {"expansion number", TOKEN_EXPANSION_NUMBER, id, "3\0"s},
          {"VPN server address", TOKEN_VPN_SERVER_ADDRESS, id, "c0a80005\0"s},
          {"VPN server name", TOKEN_VPN_SERVER_NAME, id, "vpn.example\0"s},
          {"VPN server port", TOKEN_VPN_SERVER_PORT, id, "4f1\0"s},
          {"country", TOKEN_COUNTRY, id, "IT\0"s},
      },
      &System);
}

// An item stored over another replaces its list: a read of what is stored
// shows no entry of the item before.
TEST_F(SystemRecordRoundTripTest, AListItemStoredAgainReplacesItsList) {
  // Each case stores two values under one token and id, the second with nothing cleared in
  // between.
  struct Case {
    const char* what;
    std::uint16_t token;
    // The values are chosen so that a left-over shows. The second MAC list has one address against
    // two before, so a list that was added to would hold three. The second echo list leaves its
    // first field empty where the first one had 300, so an old entry that stayed would be seen
    // there.
    std::string first, second;
  } cases[] = {
      {"DHCP MAC list", TOKEN_DHCP_MACS, "001122334455\0" "66778899aabb\0"s, "0a0b0c0d0e0f\0"s},
      {"echo list", TOKEN_ECHO_LIST + 1, "300\0" "200\0"s, "\0" "100\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    roundtrip::StoreAndApply(c.token, ID_SYSTEM, c.first);
    roundtrip::StoreAndApply(c.token, ID_SYSTEM, c.second);
    // The text is a copy taken before DescribeFresh runs, so nothing that call does can change the
    // side it is compared with.
    const std::string live = roundtrip::Describe(&System);
    // The fresh side knows only the stored items. An entry kept from the first value would
    // therefore stand in the live text alone and make the two differ.
    EXPECT_EQ(live, roundtrip::DescribeFresh(&System));
  }
}

}  // namespace
}  // namespace system_record_round_trip
