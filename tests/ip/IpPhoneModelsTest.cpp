// The IP-phone model catalogue: vendor families, unmanaged families, type
// names, key layouts and whether an extension's phone has programmable keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "extensions/Extension.h"
#include "ip/IpPhoneModels.h"
#include "ip/ProvisioningGroups.h"
#include "support/AppFixture.h"

namespace {

TEST(IpPhoneModelsTest, CatalogueCodesAreUniqueAndNamed) {
  const auto table = GetIpPhoneModelTable();
  // Asserted, not just expected, because the checks below rely on block numbers 0 to 15.
  ASSERT_EQ(table.size(), 16u);
  // Kept across the blocks, so a code listed under two vendors is caught as well as one listed
  // twice under the same vendor.
  std::set<int> codes;
  for (std::size_t b = 0; b < table.size(); ++b) {
    SCOPED_TRACE(b);
    EXPECT_NE(table[b].nameId, 0u);
    EXPECT_EQ(table[b].models.empty(), b < 4 || b == 5) << "only the device blocks list no models";
    for (const IpPhoneModelInfo& m : table[b].models) {
      SCOPED_TRACE(m.typeCode);
      EXPECT_TRUE(codes.insert(m.typeCode).second) << "duplicate code";
      EXPECT_GE(m.typeCode, 0);
      EXPECT_LE(m.typeCode, 71);
      EXPECT_NE(m.typeNameId, 0u);
      // Compares addresses: the lookup by code must return this very record of the table, not an
      // equal copy or another record with the same code.
      EXPECT_EQ(FindIpPhoneModel(m.typeCode), &m);
      // A block's position in the table is also its vendor number, so reordering the table breaks
      // this check.
      EXPECT_TRUE(IsModelOfVendor(m.typeCode, static_cast<int>(b)));
      // With the next line this keeps the default first key within the range allowed for the
      // model.
      EXPECT_LE(m.firstKeyMin, m.firstKeyDefault);
      EXPECT_GE(m.firstKeyMax, m.firstKeyDefault);
    }
  }
  // Codes 0 to 71 make 72, so five of them have no model record. Code 17, the gateway, is one of
  // these.
  EXPECT_EQ(codes.size(), 67u);
}

TEST(IpPhoneModelsTest, CodesBelongToTheirVendorFamilies) {
  struct Case {
    int code;
    int block;
    bool unmanaged;
    unsigned typeNameId;
  };
  // One code for each of the 16 vendor constants, with the family's unmanaged state and the id of
  // the type's name.
  const Case cases[] = {
      {0, VENDOR_GENERIC, true, 1231},        {17, VENDOR_GATEWAY, true, 1405},
      {48, VENDOR_EXT_PABX, true, 1890},      {3, VENDOR_WIFI, true, 575},
      {18, VENDOR_2N, true, 1408},            {56, VENDOR_FARFISA, true, 1954},
      {54, VENDOR_ASCOM, false, 1934},        {27, VENDOR_AASTRA, false, 1730},
      {67, VENDOR_CISCO_LINKSYS, false, 1993}, {35, VENDOR_GIGASET, false, 1757},
      {64, VENDOR_GRANDSTREAM, false, 1975},  {65, VENDOR_PANASONIC, false, 1978},
      {24, VENDOR_POLYCOM, true, 1434},       {52, VENDOR_SNOM, false, 1918},
      {1, VENDOR_THOMSON, false, 1260},       {71, VENDOR_YEALINK, false, 2003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Goes one past the last block, 15, so that a vendor number outside the table is asked about
    // too and must answer no.
    for (int b = 0; b < 17; ++b) EXPECT_EQ(IsModelOfVendor(c.code, b), b == c.block) << "block " << b;
    EXPECT_EQ(IsUnmanagedPhoneModel(c.code), c.unmanaged);
    EXPECT_EQ(IpPhoneTypeNameId(c.code), c.typeNameId);
  }
  // A device code finds no model record; groups of the provisioning pages
  // have names but no record; unknown codes have neither.
  EXPECT_EQ(FindIpPhoneModel(17), nullptr);
  EXPECT_EQ(IpPhoneTypeNameId(74), 1402u);
  EXPECT_EQ(FindIpPhoneModel(74), nullptr);
  // A name id of 0 stands for "no name".
  EXPECT_EQ(IpPhoneTypeNameId(77), 0u);
  // An unknown code does not count as unmanaged, so false here does not prove that the code is in
  // the catalogue.
  EXPECT_FALSE(IsUnmanagedPhoneModel(99));
  EXPECT_TRUE(IsGrandstreamModel(7) && IsSnomModel(45) && IsYealinkModel(20) && IsAastraModel(26));
  EXPECT_TRUE(IsPanasonicModel(65) && IsThomsonModel(2) && IsFarfisaModel(56) && IsExtPabxModel(48));
  EXPECT_TRUE(IsGenericModel(0) && IsGatewayModel(17));
}

TEST(IpPhoneModelsTest, FixedGroupsAndKeyLayouts) {
  // Runs past the highest model code, 71, to take in codes without a record, such as 74 and 77.
  // Both sets are checked in both directions: a code missing from a group fails as well as one too
  // many.
  for (int code = 0; code < 80; ++code) {
    SCOPED_TRACE(code);
    const std::set<int> linksys = {14, 15, 33, 41, 67, 68};
    const std::set<int> snom = {49, 50, 53, 61, 62, 66, 69, 70};
    // The Linksys phones that share a group of the Cisco/Linksys page.
    const ProvisioningGroup* group = FindProvisioningGroupOfModel(code);
    // A code may belong to no provisioning group, so the pointer is tested first. Only groups 4
    // and 6 of the Cisco/Linksys family count.
    const bool linksysGroup =
        group && group->family == ProvisioningFamily::CiscoLinksys && (group->group == 4 || group->group == 6);
    EXPECT_EQ(linksysGroup, linksys.count(code) == 1);
    EXPECT_EQ(IsSnomGroupModel(code), snom.count(code) == 1);
  }
  struct Case {
    int code;
    bool layout;
    bool keys;
  };
  // Layout and keys are independent answers: code 20 has both, 19 only the layout, 71 only keys
  // and 16 neither. A code without a record, 99, gets a layout but no keys.
  const Case cases[] = {
      {20, true, true},    // Yealink T26P
      {19, true, false},   // Yealink without keys
      {71, false, true},   // Yealink T43U: keys include lines
      {26, true, true},    // Aastra
      {65, true, true},    // Panasonic
      {99, true, false},   // no record
      {30, true, true},    // Grandstream, keys do not include lines
      {45, false, true},   // Snom 320
      {16, false, false},  // Snom 300: no programmable keys
      {48, true, false},   // Ext Pabx
      {17, true, false},   // Gateway
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(IsModelWithKeyLayout(c.code), c.layout);
    EXPECT_EQ(ModelHasKeys(c.code), c.keys);
  }
}

TEST(IpPhoneModelsTest, ProvisioningPageListsHaveTheirLengths) {
  const std::pair<ProvisioningFamily, std::size_t> lengths[] = {
      {ProvisioningFamily::Thomson, 3}, {ProvisioningFamily::CiscoLinksys, 7}, {ProvisioningFamily::Grandstream, 13},
      {ProvisioningFamily::Snom, 16},   {ProvisioningFamily::Yealink, 7},      {ProvisioningFamily::Polycom, 3},
      {ProvisioningFamily::Aastra, 2}};
  for (const auto& [family, length] : lengths) {
    SCOPED_TRACE(static_cast<int>(family));
    const auto list = VendorPageModelList(family);
    EXPECT_EQ(list.size(), length);
    // Checked by name and not by record, because a provisioning group's code, such as 74, has a
    // name but no model record.
    for (int code : list) EXPECT_NE(IpPhoneTypeNameId(code), 0u) << code;
  }
}

// Gives the extension cases the application fixture, which the plain catalogue tests above do
// without.
class ProgrammableKeysTest : public testsupport::AppFixture {};

TEST_F(ProgrammableKeysTest, IpPhonesWithKeysAndLocalSoftPhones) {
  struct Case {
    const char* what;
    std::uint16_t key;
    std::uint16_t port;
    std::uint32_t ip;
    int model;
    std::uint32_t options;
    std::uint32_t serviceFlags;
    bool expected;
  };
  const Case cases[] = {
      {"IP phone with keys", 0x8001, 0x0100, 0xC0A80001, 45, 0, 0, true},
      {"IP phone without keys", 0x8001, 0x0100, 0xC0A80001, 16, 0, 0, false},
      {"external PBX", 0x8001, 0x0100, 0xC0A80001, 48, 0, 0, false},
      {"model but no IP phone", 0x8001, 0x0100, 0, 45, 0, 0, false},
      {"on the HDLC port", 0xFFFF, 0xFEFE, 0xC0A80001, 45, 0, 0, false},
      {"soft phone SU", 0x8001, 0x0100, 0, 0, 0x800000, 0, true},
      {"soft phone SH", 0x8001, 0x0100, 0, 0, 0, 0x2000000, true},
      {"soft phone S", 0x8001, 0x0100, 0, 0, 0, 0x40, false},
      {"SU with service flag 0x40", 0x8001, 0x0100, 0, 0, 0x800000, 0x40, false},
      {"remote soft phone SU", 0x8401, 0x0100, 0, 0, 0x800000, 0, false},
      {"plain analogue extension", 0x8001, 0x0100, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built afresh for each case, so no option or flag carries over from the one before.
    CExtension ext(c.key, c.port);
    ext.ipAddress = c.ip;
    ext.model = c.model;
    ext.options = c.options;
    ext.serviceFlags = c.serviceFlags;
    EXPECT_EQ(HasProgrammableKeys(ext), c.expected);
  }
}

}  // namespace
