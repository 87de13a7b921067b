// The settings of an extension's IP phone applied to its record and items:
// address, model (and the keys the phone cannot hold), gain, ports and the
// pairing with another extension.
#include <gtest/gtest.h>

#include "extensions/ExtensionRecords.h"
#include "extensions/ExtensionTokens.h"
#include "../support/RecordRoundTrip.h"
#include "rules/IpPhoneSettings.h"
#include "extensions/KeyInfo.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "../../support/StoredItems.h"

namespace {

constexpr std::uint16_t kE = 0x8001;
constexpr std::uint16_t kPartner = 0x8002;

class IpPhoneSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataMem().Clear();
    TheConfigImage().ResetState();
    platform::SetUiLanguage(platform::kLangEnglish);
    // Both from their items: E a Yealink T26P (programmable keys) whose
    // stored layout gives 8 keys; the partner with no model (8 keys).
    roundtrip::Feed({TOKEN_EXT_PORT, kE, "200"});
    roundtrip::Feed({TOKEN_EXT_IP_ADDRESS, kE, "c0a8000a\x7f" "13c4"});
    roundtrip::Feed({TOKEN_MODEL, kE, "14"});
    roundtrip::Feed({TOKEN_EXT_KEY_LAYOUT, kE, "1\x7f" "8"});
    roundtrip::Feed({TOKEN_EXT_PORT, kPartner, "201"});
  }
  void TearDown() override {
    DataMem().Clear();
    TheConfigImage().ResetState();
  }
  static const CExtension& Ext(std::uint16_t key) { return *TheConfigImage().extensions.FindByKey(key); }
  // The stored value with NULs shown as "|", or "<none>".
  static std::string Stored(std::uint16_t token, std::uint16_t id) { return testsupport::StoredFields(token, id); }
  static void StoreKey(std::uint16_t ext, int k, std::uint32_t word) {
    ASSERT_TRUE(SetNumberParam(static_cast<std::uint16_t>(0x800 + k), ext, word));
  }
};

TEST_F(IpPhoneSettingsTest, AddressAndModelItems) {
  for (int k = 0; k < 12; ++k) StoreKey(kE, k, 0x10000u | (0x8010u + static_cast<unsigned>(k)));
  StoreKey(kE, 999, 0x60000);
  IpPhoneSettings s;
  s.addressChanged = true;
  s.ipAddress = 0x7F000001;
  s.portText = "5060";
  s.modelChanged = true;
  s.model = 21;  // another model with keys: the 8 keys stay, the rest go
  ASSERT_TRUE(ApplyIpPhoneSettings(kE, s));
  EXPECT_EQ(Stored(0x11D, kE), "7f000001|13c4|");
  EXPECT_EQ(Stored(0x118, kE), "15|");
  // The stored key layout stays, and gives the keys kept.
  EXPECT_EQ(Stored(0x11F, kE), "1|8|");
  EXPECT_EQ(Ext(kE).keyCount, 8);
  for (int k = 0; k < 8; ++k) EXPECT_NE(Stored(static_cast<std::uint16_t>(0x800 + k), kE), "<none>") << k;
  for (int k : {8, 11, 999}) {
    EXPECT_EQ(Stored(static_cast<std::uint16_t>(0x800 + k), kE), "<none>") << k;
    EXPECT_EQ(Ext(kE).keys[static_cast<std::size_t>(k)], kKeyNeverSet);
  }

  // A generic phone: the model item goes, and with it every key.
  s = {};
  s.modelChanged = true;
  s.model = 0;
  ASSERT_TRUE(ApplyIpPhoneSettings(kE, s));
  EXPECT_EQ(Stored(0x118, kE), "<none>");
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Stored(static_cast<std::uint16_t>(0x800 + k), kE), "<none>") << k;
}

TEST_F(IpPhoneSettingsTest, GainSelectionsGiveStepAndFineItems) {
  struct Case {
    int selection;
    int step, fine;
    const char* item126;
    const char* item128;
  } cases[] = {
      {0, 0, -3, "1|", "fffffffd|"}, {5, 0, 2, "1|", "2|"},     {9, 1, 0, "<none>", "<none>"},
      {13, 2, -2, "2|", "fffffffe|"}, {18, 2, 3, "2|", "3|"},   {6, 1, -3, "<none>", "fffffffd|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    IpPhoneSettings s;
    s.gainChanged = true;
    s.gainSelection = c.selection;
    ASSERT_TRUE(ApplyIpPhoneSettings(kE, s));
    EXPECT_EQ(Ext(kE).gainStep, c.step);
    EXPECT_EQ(Ext(kE).gainFine, c.fine);
    EXPECT_EQ(Stored(0x126, kE), c.item126);
    EXPECT_EQ(Stored(0x128, kE), c.item128);
  }
  // A Grandstream phone takes the step itself and keeps no fine gain.
  EXPECT_EQ(GainFromSelection(2, true).step, 2);
  EXPECT_EQ(GainFromSelection(2, true).fine, 0);
}

TEST_F(IpPhoneSettingsTest, PortsOptionsAndTexts) {
  IpPhoneSettings s;
  s.sipPortChanged = true;
  s.sipPortText = "5062";
  s.macChanged = true;
  s.mac = *PbxText::FromUi("001122334455");
  s.optionsChanged = true;
  s.active = true;
  s.dtmfInBand = true;
  s.option129Changed = true;
  s.option129 = 0x0203;
  ASSERT_TRUE(ApplyIpPhoneSettings(kE, s));
  EXPECT_EQ(Stored(0x127, kE), "13c6|");
  EXPECT_EQ(Stored(0x10B, kE), "001122334455|");
  EXPECT_EQ(Stored(0x117, kE), "80000800|");
  EXPECT_EQ(Stored(0x129, kE), "203|");
  s = {};
  s.sipPortChanged = true;
  s.macChanged = true;
  s.option129Changed = true;
  ASSERT_TRUE(ApplyIpPhoneSettings(kE, s));
  EXPECT_EQ(Ext(kE).sipPort, 5060);
  EXPECT_EQ(Stored(0x127, kE), "<none>");
  EXPECT_EQ(Stored(0x10B, kE), "<none>");
  EXPECT_EQ(Stored(0x129, kE), "<none>");
}

TEST_F(IpPhoneSettingsTest, PairingClearsTheKeysThatWouldCallTwice) {
  StoreKey(kE, 0, 0x10000 | kPartner);  // calls the partner: cleared
  StoreKey(kE, 1, 0x2000A);             // private directory 10
  StoreKey(kE, 2, 0x50003);             // speed dial 3: not a target
  StoreKey(kPartner, 0, 0x10000 | kE);  // calls back: cleared
  StoreKey(kPartner, 1, 0x2000A);       // repeats E's target: cleared
  StoreKey(kPartner, 2, 0x4000A);       // service 10: another type, kept
  StoreKey(kPartner, 3, 0x50003);       // speed dials may repeat
  StoreKey(kPartner, 48, 0x2000A);      // beyond the 48 keys: kept
  IpPhoneSettings s;
  s.associatedChanged = true;
  s.associatedKey = kPartner;
  ASSERT_TRUE(ApplyIpPhoneSettings(kE, s));
  EXPECT_EQ(Stored(0x434, kE), "8002|");
  EXPECT_EQ(Ext(kE).ipAssociated, kPartner);
  EXPECT_EQ(Ext(kE).keys[0], -1);  // unprogrammed, as a read without the item shows it
  EXPECT_EQ(Stored(0x800, kE), "<none>");
  EXPECT_EQ(Stored(0x801, kE), "2000a|");
  EXPECT_EQ(Stored(0x800, kPartner), "<none>");
  EXPECT_EQ(Stored(0x801, kPartner), "<none>");
  EXPECT_EQ(Stored(0x802, kPartner), "4000a|");
  EXPECT_EQ(Stored(0x803, kPartner), "50003|");
  EXPECT_EQ(Stored(0x830, kPartner), "2000a|");
  // No partner any more: the item goes.
  s.associatedKey = 0x7FFF;
  ASSERT_TRUE(ApplyIpPhoneSettings(kE, s));
  EXPECT_EQ(Stored(0x434, kE), "<none>");
}

}  // namespace
