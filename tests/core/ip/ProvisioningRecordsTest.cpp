// The IP phones' provisioning table: its system items reach it through the
// record dispatcher (not the system record), each firmware payload form
// lands as the selection's path, and the resets bring back the block of a
// new configuration.
#include <gtest/gtest.h>

#include "../../support/RecordsOracle.h"

#include <string>

#include <set>
#include <utility>

#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "ip/ProvisioningGroups.h"
#include "ip/VendorFirmware.h"
#include "store/DataMem.h"

namespace {

class ProvisioningRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    testsupport::ExpectRecordsFollowDataMemory();
    Reset();
  }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
  }
  // Stores a system item ('|' separates fields; final NUL added) and applies it.
  static void Feed(std::uint16_t token, std::string text, std::uint16_t id = ID_SYSTEM) {
    for (char& c : text)
      if (c == '|') c = '\0';
    text += '\0';
    const CDataMemRec& rec = DataMem().Store(token, id, text.data(), text.size());
    ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
  }
  static const ProvisioningBlock& Block() { return TheConfigImage().provisioning.Records(); }
};

TEST_F(ProvisioningRecordsTest, EachPayloadFormLandsInItsSelection) {
  const CSystemRecord system = TheConfigImage().system.Record();  // as no item feeds it
  struct Case {
    std::uint16_t token;
    std::string payload;
    int table;
    std::size_t slot;
    bool label;  // the version label, else the firmware file
    std::string expected;
  };
  const Case cases[] = {
      {0x2746, "3.2.1", 1, 0, true, "3.2.1"},                                  // Thomson label
      {0x2744, "ignored|fw.st2030.bin", 1, 0, false, "fw/st2030/bin"},         // second field, dots
      {0x2730, "st.2022", 1, 1, false, "st/2022"},                             // dots to slashes
      {0x2741, "cisco/spa/spa504.bin", 1, 4, false, "spa504.bin"},             // file name only
      {0x2742, "c:\\cisco\\spa508.bin", 1, 5, false, "spa508.bin"},
      {0x603D, "7.5.2", 1, 9, true, "7.5.2"},                                  // Cisco, class 0x60
      {0x273D, "http:%2F%2Fhost%2FGS%2Fgxp%2F1.bin", 2, 0, false, "gxp/1.bin"},  // Grandstream
      {0x6025, "1.0.9", 2, 11, true, "1.0.9"},
      {0x603E, "snom.870.fw", 3, 14, false, "snom/870/fw"},                    // Snom
      {0x2773, "44.80", 4, 5, true, "44.80"},                                  // Yealink
      {0x276D, "srv/Aastra/6757i.st", 4, 11, false, "6757i.st"},               // Aastra
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    Feed(c.token, c.payload);
    const ProvisioningBlock& b = Block();
    const ProvisioningSelection* s = nullptr;
    switch (c.table) {
      case 1: s = &b.table1.at(c.slot); break;
      case 2: s = &b.table2.at(c.slot); break;
      case 3: s = &b.table3.at(c.slot); break;
      default: s = &b.table4.at(c.slot); break;
    }
    EXPECT_EQ((c.label ? s->versionLabel : s->firmwareFile).Bytes(), c.expected);
  }
  // An Aastra path without its folder gives no file: the item stored over
  // the one before replaces it, and a read of it gives none either.
  Feed(0x276D, "srv/other/6757i.st");
  EXPECT_EQ(Block().table4[11].firmwareFile.Bytes(), "");
  // Texts past their capacity are cut.
  Feed(0x2747, std::string(150, 'v'));
  EXPECT_EQ(Block().table1[1].versionLabel.Bytes(), std::string(ProvisioningSelection::kLabelLength, 'v'));
  // The system record saw none of it.
  EXPECT_EQ(TheConfigImage().system.Record(), system);
}

// The group table: each page's groups in order, every token and every
// selection used once, and each group's models are phones of its vendor
// whose page slot (as the check and the reminder find it) is the group.
TEST(ProvisioningGroupsTest, EveryGroupHasItsOwnItemsSelectionAndModels) {
  const std::pair<ProvisioningFamily, std::size_t> sizes[] = {
      {ProvisioningFamily::Thomson, 3}, {ProvisioningFamily::CiscoLinksys, 7}, {ProvisioningFamily::Grandstream, 13},
      {ProvisioningFamily::Snom, 16},   {ProvisioningFamily::Yealink, 7},      {ProvisioningFamily::Polycom, 3},
      {ProvisioningFamily::Aastra, 2}};
  std::set<std::uint16_t> tokens;
  std::set<std::pair<int, int>> selections;
  std::set<int> vendorIndexes;
  for (const auto& [family, size] : sizes) {
    const auto groups = ProvisioningGroups(family);
    ASSERT_EQ(groups.size(), size);
    EXPECT_TRUE(vendorIndexes.insert(VendorDirectoryIndex(family)).second);
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const ProvisioningGroup& g = groups[i];
      SCOPED_TRACE(g.versionToken);
      EXPECT_EQ(g.family, family);
      EXPECT_EQ(g.group, static_cast<int>(i));
      EXPECT_EQ(FindProvisioningGroup(family, g.group), &g);
      EXPECT_EQ(FindProvisioningGroupByToken(g.firmwareToken), &g);
      EXPECT_EQ(FindProvisioningGroupByToken(g.versionToken), &g);
      EXPECT_TRUE(tokens.insert(g.firmwareToken).second);
      EXPECT_TRUE(tokens.insert(g.versionToken).second);
      EXPECT_TRUE(selections.insert({g.table, g.selection}).second);
      ASSERT_FALSE(g.Models().empty());
      for (int model : g.Models()) {
        EXPECT_TRUE(IsModelOfVendor(model, VendorBlockOf(family))) << model;
        // The ST2030 with an expansion module shares its model with group 1.
        const ProvisioningGroup* found = FindProvisioningGroupOfModel(model);
        ASSERT_NE(found, nullptr) << model;
        EXPECT_EQ(found->family, family) << model;
        EXPECT_EQ(found->group, family == ProvisioningFamily::Thomson && i == 2 ? 1 : g.group) << model;
      }
    }
    EXPECT_EQ(FindProvisioningGroup(family, static_cast<int>(size)), nullptr);
    EXPECT_EQ(FindProvisioningGroup(family, -1), nullptr);
  }
  EXPECT_EQ(AllProvisioningGroups().size(), 51u);
  EXPECT_EQ(selections.size(), 51u);
  EXPECT_EQ(FindProvisioningGroupByToken(0x2752), nullptr);  // the SNTP name
}

// Every group's two items come back into its selection, those the loader
// once left out among them; reading them writes nothing.
TEST_F(ProvisioningRecordsTest, EveryGroupsItemsAreReadIntoItsSelection) {
  const CSystemRecord system = TheConfigImage().system.Record();  // as no item feeds it
  const std::size_t items = DataMem().Keys().size();
  for (const ProvisioningGroup& g : AllProvisioningGroups()) {
    SCOPED_TRACE(g.versionToken);
    const std::string label = "v" + std::to_string(g.versionToken);
    Feed(g.versionToken, label);
    const ProvisioningSelection* s = TheConfigImage().provisioning.Selection(g.family, g.group);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->versionLabel.Bytes(), label);
  }
  EXPECT_EQ(DataMem().Keys().size(), items + AllProvisioningGroups().size());
  // The firmware items of the groups once left out, in their family's form.
  Feed(0x2766, "dir.sip.ld|2");   // Polycom SPIP 335
  Feed(0x6040, "snom.d717.bin");  // Snom D717
  Feed(0x6042, "t43u.rom|x");     // Yealink T43U
  EXPECT_EQ(TheConfigImage().provisioning.Selection(ProvisioningFamily::Polycom, 1)->firmwareFile.Bytes(), "dir/sip/ld");
  EXPECT_EQ(TheConfigImage().provisioning.Selection(ProvisioningFamily::Snom, 15)->firmwareFile.Bytes(), "snom/d717/bin");
  EXPECT_EQ(TheConfigImage().provisioning.Selection(ProvisioningFamily::Yealink, 6)->firmwareFile.Bytes(), "t43u/rom");
  EXPECT_EQ(TheConfigImage().provisioning.Selection(ProvisioningFamily::Yealink, 6)->versionLabel.Bytes(), "v24643");
  EXPECT_EQ(TheConfigImage().system.Record(), system);
}

TEST_F(ProvisioningRecordsTest, AddressesAndCustomisationAreTheTablesOtherItemsStayTheSystemRecords) {
  Feed(0x273F, "fw.example/list/");
  Feed(0x273A, std::string(300, 'a'));
  Feed(0x2774, "1|custom.cfg");
  Feed(0x2752, "sntp.example");  // a system item of the same class
  EXPECT_EQ(Block().versionsListAddress.Bytes(), "fw.example/list/");
  EXPECT_EQ(Block().localServerAddress.Bytes(), std::string(ProvisioningBlock::kAddressLength, 'a'));
  EXPECT_EQ(Block().yealinkCustomisation.Bytes(), "custom.cfg");
  EXPECT_EQ(TheConfigImage().system.Record().sntpName.Bytes(), "sntp.example");
  // Another id is no system item: neither table keeps it.
  Feed(0x2746, "9.9", 0x0501);
  EXPECT_EQ(Block().table1[0].versionLabel.Bytes(), "");
}

TEST_F(ProvisioningRecordsTest, ResetsBringBackTheBlockOfANewConfiguration) {
  const ProvisioningBlock fresh = Block();
  EXPECT_EQ(fresh.versionsListAddress.Bytes(), kDefaultProvisioningUrl);
  EXPECT_EQ(fresh.localServerAddress.Bytes(), "");
  auto dirty = [] {
    Feed(0x273F, "other/");
    Feed(0x273A, "local/");
    Feed(0x2774, "1|c.cfg");
    Feed(0x2746, "1.0");
    Feed(0x6021, "2.0");
  };
  dirty();
  ASSERT_NE(Block(), fresh);
  TheConfigImage().ResetIpPhoneProvisioning();
  EXPECT_EQ(Block(), fresh);
  dirty();
  TheConfigImage().Clear();  // before a load
  EXPECT_EQ(Block(), fresh);
  dirty();
  const std::size_t items = DataMem().Keys().size();
  ASSERT_TRUE(TheConfigImage().provisioning.ResetToNew());
  EXPECT_EQ(Block(), fresh);
  EXPECT_EQ(DataMem().Keys().size(), items);  // nothing written
  EXPECT_EQ(DataMem().Lookup(0x273F, ID_SYSTEM)->ValueView(), std::string_view("other/\0", 7));
  // The load or the new configuration those resets prepare starts from no
  // stored item.
  ClearDataMem(CLEAR_ALL);
  TheConfigImage().Clear();
  TheConfigImage().FinishLoad();
}

}  // namespace
