// The IP editors' texts both ways against the fake PBX: the mail logins, the
// VPN server of the Network page, the firmware versions and the Yealink
// customisation the vendor pages take from the provisioning files, and the
// names the web relay and network node lists show. A text the PBX holds is
// shown as its letters; what is typed or chosen reaches the PBX one byte per
// letter, in its code page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>
#include <string>
#include <vector>

#include "PbxTextFields.h"
#include "RoadEditors.h"
#include "ip/ui/ConfEth1.h"
#include "ip/ui/ConfPh.h"
#include "ip/ui/MailServ.h"
#include "ip/ui/Network.h"
#include "kit/Tab.h"
#include "kit/TableModule.h"
#include "shell/AppViews.h"

namespace linktest::pbx_text {
namespace {

constexpr unsigned kIpSheetLeaf = 3;  // the System node's Ethernet card sheet
constexpr std::uint16_t kIpTableNode = 0x1003;
constexpr std::uint16_t kIpTableRelay = 0x1405;

std::vector<TextField> IpFields() {
  const auto mail = DialogOf<CMailServ>(OpenMailServices);
  const auto network = SheetPage<CNetwork>([] { OpenSystemLeaf(kIpSheetLeaf); });
  return {
      {"mail: voice mail password", SeedMail, mail, CMailServ::kVoiceMailPasswordEdit, "pässwort€", 0x2B02,
       0x0500, "vm|p\xE4sswort\x80|"},
      {"mail: fax user", SeedMail, mail, CMailServ::kFaxUserEdit, "Jörg", 0x2B05, 0x0500, "J\xF6rg|pw2|"},
      {"network: VPN server", {}, network, CNetwork::IDC_SERVER_ADDRESS, "vpn.köln.de", 0x27FE, 0x0500,
       "vpn.k\xF6ln.de|"},
  };
}

TEST_F(PbxTextFieldsTest, IpFieldsSendWhatWasTypedOneBytePerLetter) { TypeEach(IpFields()); }

TEST_F(PbxTextFieldsTest, IpFieldsShowThePbxTextAndWriteItBackUnchanged) { ShowEach(IpFields()); }

// The files on the provisioning server are in the PBX's code page, as the
// items the vendor pages write from them: a version label, a firmware
// directory and file and a customisation with accented letters are listed as
// their letters and reach the PBX as the file's bytes.
TEST_F(PbxTextFieldsTest, TheYealinkPageWritesTheFilesTextsAsTheyAre) {
  fake_.SetTextItem(0x273F, 0x0500, Server() + "v/");
  provisioning_.Serve("/v/IpPhones.csv", "h\nlk/;gs/;th/;sn/;y\xE9/;po/;as/\n");
  provisioning_.Serve("/v/y%E9/Yealink.csv", "h\nVersi\xF3n 2.7;y2;f\xE9.rom\n");
  provisioning_.Serve("/v/y%E9/YealinkCust.csv", "h\nB\xFCro\n");
  ConnectAndRead();
  FailOtherDialogs();
  std::vector<std::string> versions, customisations;
  // The desk's T26P gives the sheet its Yealink page.
  SheetPage<CConfPhYe>([] { OpenSystemLeaf(kIpSheetLeaf); })([&](platform::Dialog& page) {
    auto rows = [&page](int list) {
      std::vector<std::string> texts;
      auto* box = page.ControlAs<QComboBox>(list);
      for (int i = 0; box && i < box->count(); ++i) texts.push_back(box->itemText(i).toStdString());
      return texts;
    };
    versions = rows(CConfPhPage::kFirstList);
    customisations = rows(CConfPhPage::kCustomList);
    for (int list : {CConfPhPage::kFirstList, CConfPhPage::kCustomList}) {
      auto* box = page.ControlAs<QComboBox>(list);
      if (!box || box->count() < 2) continue;
      box->setCurrentIndex(1);
      emit box->activated(1);
    }
  });
  platform::DrainPostedMessages();
  EXPECT_EQ(versions, (std::vector<std::string>{"None", "Versión 2.7"}));
  EXPECT_EQ(customisations, (std::vector<std::string>{"None", "Büro"}));
  const std::string directory = Server() + "v/y\xE9/";
  EXPECT_EQ(Shown(fake_.Item(0x2757, 0x0500)), directory + "f\xE9.rom|y2|");
  EXPECT_EQ(Shown(fake_.Item(0x2761, 0x0500)), "Versi\xF3n 2.7|");
  EXPECT_EQ(Shown(fake_.Item(0x2774, 0x0500)), directory + "|B\xFCro|");
  for (std::uint16_t token : {0x2757, 0x2761, 0x2774})
    EXPECT_EQ(testsupport::StoredFields(token, 0x0500), Shown(fake_.Item(token, 0x0500))) << std::hex << token;
}

// A provisioning server that worked is remembered as the user reads it: the
// LAN page lists it as its letters beside the stored address, which it
// selects.
TEST_F(PbxTextFieldsTest, AnAccentedProvisioningServerIsRememberedAsItsLetters) {
  fake_.SetTextItem(0x273F, 0x0500, Server() + "v\xFC/");
  provisioning_.Serve("/v%FC/IpPhones.csv", "h\nlk/;gs/;th/;sn/;ye/;po/;as/\n");
  ConnectAndRead();
  FailOtherDialogs();
  const std::string server = Server() + "vü/";
  std::vector<std::string> rows;
  std::string chosen = "<not opened>";
  // The Yealink page reads the versions list as it fills itself.
  SheetPage<CConfPhYe>([] { OpenSystemLeaf(kIpSheetLeaf); })([](platform::Dialog&) {});
  SheetPage<CConfEth1>([] { OpenSystemLeaf(kIpSheetLeaf); })([&](platform::Dialog& lan) {
    auto* box = lan.ControlAs<QComboBox>(CConfEth1::IDC_VERSIONS_LIST);
    for (int i = 0; box && i < box->count(); ++i) rows.push_back(box->itemText(i).toStdString());
    if (box) chosen = std::to_string(box->currentIndex());
  });
  platform::DrainPostedMessages();
  const auto& urls = theApp().ProvisioningUrls;
  EXPECT_NE(std::find(urls.begin(), urls.end(), server), urls.end()) << ::testing::PrintToString(urls);
  const auto row = std::find(rows.begin(), rows.end(), server);
  ASSERT_NE(row, rows.end()) << ::testing::PrintToString(rows);
  EXPECT_EQ(chosen, std::to_string(row - rows.begin()));
  EXPECT_EQ(Shown(fake_.Item(0x273F, 0x0500)), Server() + "v\xFC/|");
}

// A versions list the server does not have: the message names the stored
// location as its letters.
TEST_F(PbxTextFieldsTest, TheDownloadErrorNamesAnAccentedLocationAsItsLetters) {
  fake_.SetTextItem(0x273F, 0x0500, Server() + "v\xFC/");
  ConnectAndRead();
  FailOtherDialogs();
  SheetPage<CConfPhYe>([] { OpenSystemLeaf(kIpSheetLeaf); })([](platform::Dialog&) {});
  platform::DrainPostedMessages();
  EXPECT_TRUE(HasText("/vü/IpPhones.csv')")) << ::testing::PrintToString(Prompts().Texts());
}

// The IP tables' lists and tree leaves show the names the PBX holds as their
// letters.
TEST_F(PbxTextFieldsTest, TheIpTablesShowTheHeldNamesAsLetters) {
  fake_.SetItem(0x3D01, kIpTableRelay, testsupport::bytes::Fields({"a000001", "50"}));
  fake_.SetTextItem(0x3D02, kIpTableRelay, "T\xFCr");
  fake_.SetTextItem(0x2301, 0x0301, "");  // route 1, the node's selection
  fake_.SetTextItem(0x3903, kIpTableNode, "Forl\xEC");
  fake_.SetTextItem(0x3901, kIpTableNode, "0612345");
  fake_.SetTextItem(0x3904, kIpTableNode, "301");
  ConnectAndRead();
  struct Case {
    const char* name;
    int kind;
    int column;
    std::string cell;
    std::string leaf;
  };
  const Case cases[] = {
      {"web relays", TK_WEB_RELAY, 2, "Tür", "5-Tür"},
      {"network nodes", TK_VPN, 2, "Forlì", "3-Forlì"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> leaves = TreeLeafTexts(c.kind);
    EXPECT_NE(std::find(leaves.begin(), leaves.end(), c.leaf), leaves.end()) << ::testing::PrintToString(leaves);
    ASSERT_TRUE(TreeMenuCommand(c.kind, ID_SHOW));
    std::vector<std::string> column;
    EXPECT_TRUE(Pump([&] {
      column.clear();
      for (int r = 0; r < TheTab()->RowCount(); ++r) column.push_back(TheTab()->CellText(r, c.column));
      return std::find(column.begin(), column.end(), c.cell) != column.end();
    })) << ::testing::PrintToString(column);
  }
}

}  // namespace
}  // namespace linktest::pbx_text
