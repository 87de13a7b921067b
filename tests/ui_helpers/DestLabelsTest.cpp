// The labels of destination keys over the sample configuration: every label
// with an existing and with a missing record, the three texts of each kind of
// programmable key, key lines and the look-ups by number and channel.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <map>
#include <string>

#include "extensions/ExtensionTokens.h"
#include "extensions/KeyInfo.h"
#include "image/ConfigImage.h"
#include "platform/Texts.h"
#include "kit/NexaloApp.h"
#include "trunks/TrunkLine.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/LabelsFixture.h"
#include "ui_helpers/ValueFormat.h"
#include "support/ItemFeed.h"

namespace {

using namespace testsupport::sample;

// The call group 690-OPERATOR and the trunk tables read from their items;
// the tables without a module yet, as their modules will answer.
void InstallTables() {
  testsupport::ConfigBuilder groups;
  groups.Text(0x2401, 0x2001, "690").Text(0x2402, 0x2001, "OPERATOR");
  testsupport::LoadItems(groups.Items());
  // Trunk line 1-5 on port 2/03 and trunk number 1, loaded as a read loads them.
  testsupport::ConfigBuilder trunks;
  trunks.Number(0x2001, 0x4205, 0x0203).Text(0x2102, 0x0201, "0551234").Text(0x2105, 0x0201, "Main");
  testsupport::LoadItems(trunks.Items());
  // Speed-dial names 3 and 10 of the system record.
  testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x27B3, 0x0500, "Home").Text(0x27BA, 0x0500, "Boss").Items());
  // The speed-dial services ("Speed dial" 0x2F, "Direct speed dial" 0x32)
  // as a configuration read sets them.
  testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x2501, 0x2F, "*7").Text(0x2501, 0x32, "*8").Items());
}

class DestLabelsTest : public testsupport::LabelsFixture {};

TEST_F(DestLabelsTest, ExtensionLabelsFindTheRecordOrShowAQuestionMark) {
  struct Case {
    const char* what;
    std::function<std::string(DestKey)> format;
    DestKey key;
    std::string expected;
  };
  const Case cases[] = {
      {"name", FormatExtensionName, kSales, "201-Caff\xe8 bar"},
      {"name without a name", FormatExtensionName, kWarehouse, "203"},
      {"name, missing", FormatExtensionName, 0x8050, "?"},
      {"label", FormatExtensionLabel, kOperator, "E.200"},
      {"label, missing", FormatExtensionLabel, 0x8050, "?"},
      {"short", FormatDestinationShort, kOperator, "E.200-Reception"},
      {"short, missing", FormatDestinationShort, 0x8050, "?"},
      {"code", [](DestKey k) { return FormatDestinationCode(k).Bytes(); }, kManager, "E.202"},
      {"code, missing", [](DestKey k) { return FormatDestinationCode(k).Bytes(); }, 0x8050, "E.?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.format(c.key), c.expected);
  }
}

TEST_F(DestLabelsTest, LabelsOfOtherTablesFollowTheirLookUps) {
  struct Case {
    const char* what;
    std::function<std::string()> format;
    std::string withRecord;
    std::string withoutRecord;
  };
  const Case cases[] = {
      {"group", [] { return FormatGroupLabel(0x2001); }, "G.690", "?"},
      {"trunk line", [] { return FormatTrunkLineName(0x4205); }, "1-5 (2/03)", "?"},
      {"DDI group", [] { return FormatDestinationShort(0x2001); }, "G.690-OPERATOR", "?"},
      {"monitor trunk line", [] { return FormatDestinationCode(0x4205).Bytes(); }, "T. 1-5 (2/03)", "T. ?"},
      {"monitor trunk number", [] { return FormatDestinationCode(0x0201).Bytes(); }, "0551234", "?"},
      {"route via trunk", [] { return FormatRouteName(0x4205); }, "Trunk 1-5 (2/03)", "Trunk ?"},
  };
  for (bool installed : {false, true}) {
    if (installed) InstallTables();
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (installed ? " with" : " without") << " record");
      EXPECT_EQ(c.format(), installed ? c.withRecord : c.withoutRecord);
    }
  }
}

TEST_F(DestLabelsTest, FixedLabelsNeedNoRecord) {
  InstallTables();
  struct Case {
    std::function<std::string(DestKey)> format;
    DestKey key;
    const char* expected;
  };
  const auto code = [](DestKey key) { return FormatDestinationCode(key).Bytes(); };
  const Case cases[] = {
      {FormatDestinationShort, kEndCallKey, "End call"}, {FormatDestinationShort, 0x0305, "?"},
      {code, 0x7FFF, ""},               {code, 0x0103, "ALR"},
      {code, 0x0404, "DIV"},            {code, 0x0805, "POA"},
      {code, 0x0106, "?"},              {code, 0x0011, "?"},
      {FormatRouteName, 0x7FFF, "Default route"},        {FormatRouteName, 0x0305, "Route 5"},
      {FormatRouteName, 0x0000, "None"},                 {FormatRouteName, 0x0B01, "?"},
      {FormatNoticeLabel, 0, "None"},                    {FormatNoticeLabel, 3, "Not.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.key);
    EXPECT_EQ(c.format(c.key), c.expected);
  }
  platform::SetUiLanguage(platform::kLangItalian);
  EXPECT_EQ(FormatNoticeLabel(3), "Avv.3");
  platform::SetUiLanguage(platform::kLangEnglish);  // the language the configuration was made in
}

TEST_F(DestLabelsTest, NumberIsNamedByThePublicDirectoryFirstThenTheExtensionsOwn) {
  // The sample's public directory: three digits behind the default "5" of
  // the "Public directory" service; entry 0 is "Bank" 0612345678.
  EXPECT_EQ(FormatNumberWithDirName("3351234567", kOperator), "3351234567 (8001-Courier)");
  EXPECT_EQ(FormatNumberWithDirName("0612345678", kOperator), "0612345678 (5000-Bank)");
  EXPECT_EQ(FormatNumberWithDirName("0612345678", -1), "0612345678 (5000-Bank)");
  EXPECT_EQ(FormatNumberWithDirName("3351234567", kSales), "3351234567");  // not in its directory
  EXPECT_EQ(FormatNumberWithDirName("3351234567", -1), "3351234567");
  EXPECT_EQ(FormatNumberWithDirName("3351234567", 0x8050), "3351234567");
  // Without the public entry the operator's own entry names the number.
  ASSERT_TRUE(TheConfigImage().publicDir.DeleteRecord(0));
  EXPECT_EQ(FormatNumberWithDirName("0612345678", kOperator), "0612345678 (8000-Bank)");
  EXPECT_EQ(FormatNumberWithDirName("0612345678", -1), "0612345678");
}

TEST_F(DestLabelsTest, EachKindOfKeyHasItsThreeTexts) {
  InstallTables();
  struct Case {
    int type;
    int target;
    const char* prefix;
    const char* kind;
    const char* name;
  };
  const Case cases[] = {
      {KEY_TYPE_OBJECT, 0x0201, "", "Trunk number", "1-0551234 (Main)"},
      {KEY_TYPE_OBJECT, 0x0202, "", "Trunk number", "?"},
      {KEY_TYPE_OBJECT, 0x0305, "R.", "Route", "5"},
      {KEY_TYPE_OBJECT, 0x2001, "G.", "Call group", "690-OPERATOR"},
      {KEY_TYPE_OBJECT, 0x2002, "G.", "Call group", "?"},
      {KEY_TYPE_OBJECT, 0x4205, "T.", "Trunk line", "1-5 (2/03)"},
      {KEY_TYPE_OBJECT, 0x8001, "E.", "Ext.", "201-Caff\xe8 bar"},
      {KEY_TYPE_OBJECT, 0x8050, "E.", "Ext.", "?"},
      {KEY_TYPE_OBJECT, 0x0B01, "?", "?", "?"},  // a class no key table has
      {KEY_TYPE_PRIVATE_DIR, 1, "", "Private directory", "8001-Courier"},
      {KEY_TYPE_PRIVATE_DIR, 9, "", "Private directory", "?"},
      {KEY_TYPE_SHORT_NUMBER, 2, "", "Short number", "5002-Assistance"},
      {KEY_TYPE_SHORT_NUMBER, 7, "", "Short number", "?"},
      {KEY_TYPE_SERVICE, 84, "", "Service", "Parking 4"},
      {KEY_TYPE_SERVICE, 10, "", "Service", "Redial BCA"},
      {KEY_TYPE_SERVICE, 0x16, "", "Service", ""},
      {KEY_TYPE_SPEED_DIAL, 3, "Q.", "Speed dial", "*73-Home"},
      {KEY_TYPE_SPEED_DIAL, 10, "Q.", "Speed dial", "*8-Boss"},
      {KEY_TYPE_SPEED_DIAL, 11, "Q.", "Speed dial", "?"},
      {KEY_TYPE_CUSTOM, 0, "Custom", "Custom", " "},
      {0, -1, "Free", "Free", " "},
      {0x70000, 5, "Free", "Free", " "},
  };
  CKeyInfo info = MakeKeyInfo(Ext(kOperator));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.type << " " << c.target);
    info.type[7] = c.type;
    info.target[7] = c.target;
    const DestinationTexts texts = FormatDestination(7, KeyClassPart(static_cast<DestKey>(c.target)), info);
    EXPECT_EQ(texts.prefix, c.prefix);
    EXPECT_EQ(texts.kind, c.kind);
    EXPECT_EQ(texts.name, c.name);
  }
}

TEST_F(DestLabelsTest, PrivateDirectoryKeysNameTheEntryOfTheirOwnExtension) {
  // Entry 0 is "Bank" for the operator and "Supplier" for Sales: each
  // extension's key line names its own entry, whatever is selected.
  CKeyInfo sales = MakeKeyInfo(Ext(kSales));
  sales.type[0] = KEY_TYPE_PRIVATE_DIR;
  sales.target[0] = 0;
  tree_->RebuildAll(false);  // the leaves of the loaded extensions
  for (auto& leaf : tree_->Root(TK_EXTENSIONS).leaves) leaf->selected = leaf->key == kOperator ? 1 : 0;
  EXPECT_EQ(FormatDestination(0, 0, sales).name, "8000-Supplier");
  EXPECT_EQ(FormatDestination(2, 0, MakeKeyInfo(Ext(kOperator))).name, "8000-Bank");
  // Keys that belong to no extension use the first selected one.
  sales.extensionKey = 0;
  EXPECT_EQ(FormatDestination(0, 0, sales).name, "8000-Bank");
}

TEST_F(DestLabelsTest, KeyLinesNumberTheKeysFromTheFirstKey) {
  InstallTables();
  const CKeyInfo info = MakeKeyInfo(Ext(kOperator));
  EXPECT_EQ(FormatKeyLine(0, 2, false, info), "F3= E.201-Caff\xe8 bar");
  EXPECT_EQ(FormatKeyLine(1, 0, true, info), "FL2= E.202-Manager");
  EXPECT_EQ(FormatKeyLine(5, 0, false, info), "F6= Free ");
  CKeyInfo longName = info;
  testsupport::LoadItemText(0x2105, 0x0201, std::string(100, 'n'));  // the longest description
  longName.type[0] = KEY_TYPE_OBJECT;
  longName.target[0] = 0x0201;
  EXPECT_EQ(FormatKeyLine(0, 0, false, longName).size(), 99u);
}

// A key on a call group of node 1 (the node in bits 8..12 of the group's
// code) names the group in the document's key lines.
TEST_F(DestLabelsTest, KeyLinesNameACallGroupOfAnotherNode) {
  InstallTables();
  testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x2401, 0x2105, "51").Text(0x2402, 0x2105, "Hall").Items());
  CKeyInfo info = MakeKeyInfo(Ext(kOperator));
  info.type[3] = KEY_TYPE_OBJECT;
  info.target[3] = 0x2105;
  EXPECT_EQ(FormatKeyLine(3, 0, false, info), "F4= G.51-Hall");
}

TEST_F(DestLabelsTest, IntercallCompanies) {
  InstallTables();

  // The company list: company 0, then company 2 read from its name item.
  testsupport::ConfigBuilder items;
  items.Text(0x7001, 0x0002, "Annex");
  items.Number(TOKEN_EXT_INTERCALL_CHANNEL, kSales, 4).Number(TOKEN_EXT_COMPANY, kSales, 2);
  items.Number(TOKEN_EXT_INTERCALL_CHANNEL, kManager, 5).Number(TOKEN_EXT_COMPANY, kManager, 3);  // a company the table lacks
  testsupport::LoadItems(items.Items());
  EXPECT_EQ(GetCompanyOfChannel(4), 1);
  EXPECT_EQ(GetCompanyOfChannel(5), -1);
  EXPECT_EQ(GetCompanyOfChannel(6), 0);
}

TEST_F(DestLabelsTest, ComboRowGivesTheKeyOfItsType) {
  QComboBox combo;
  EXPECT_EQ(GetKeyFromTypeCombo(&combo, 2), 0x0300);  // no row selected: empty text
  combo.addItem("7", 0x0307);
  combo.addItem("1-5 (2/03)", 0x4205);
  combo.addItem("12", 0x0305);  // the row's key, whatever its text says
  combo.setCurrentIndex(0);
  EXPECT_EQ(GetKeyFromTypeCombo(&combo, 2), 0x0307);
  combo.setCurrentIndex(2);
  EXPECT_EQ(GetKeyFromTypeCombo(&combo, 2), 0x0305);
  combo.setCurrentIndex(1);
  EXPECT_EQ(GetKeyFromTypeCombo(&combo, 3), 0x4205);
  EXPECT_EQ(GetKeyFromTypeCombo(&combo, 1), 0x7FFF);
  EXPECT_EQ(GetKeyFromTypeCombo(nullptr, 3), PackTrunkLineKey(0, 0, theApp().PbxGeneration));
}

}  // namespace
