// The texts of the trunk numbers, groups, companies and working modes cross
// to the PBX one byte per letter (its code page, Windows-1252) through every
// field of their dialogs, and what the PBX holds so is shown as its letters
// in those fields, in the lists and in the tree.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PbxTextFields.h"
#include "extensions/ui/ExtensionViews.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/GrpDiv.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModGrp.h"
#include "kit/Tab.h"
#include "shell/AppViews.h"
#include "trunks/ui/ModTkN.h"
#include "trunks/ui/TrunkNumberTable.h"
#include "trunks/ui/TrunkNumberViews.h"

namespace linktest::pbx_text {
namespace {

constexpr std::uint16_t kNumber = 0x0201;  // a trunk number of company 0
constexpr std::uint16_t kGroup = 0x2000;   // the office's group

void SeedNumber(testsupport::FakePbx& fake) {
  fake.SetTextItem(0x2102, kNumber, "7201");
  fake.SetTextItem(0x2103, kNumber, "2");
  fake.SetTextItem(0x2113, kNumber, "0");
}

// The group's first diversion goes to numbers.
void SeedGroupDiversion(testsupport::FakePbx& fake) { fake.SetTextItem(0x24B4, kGroup, "0612345"); }

// The fields of the trunk numbers' and groups' dialogs not driven with the
// other parts' fields. A trunk number's name takes letters of the English
// alphabet only, a group's number digits only.
std::vector<TextField> TrunkGroupFields() {
  const auto trunkNumber = DialogOf<CModTkN>(OnSelected(TK_TRUNK_NUMBERS, {kNumber}, kCmdTknModify));
  const auto group = DialogOf<CModGrp>(OnSelected(TK_GROUPS, {kGroup}, kCmdGroupModify));
  return {
      {"trunk number: number", SeedNumber, trunkNumber, CModTkN::kNumberEdit, "72 Büro", 0x2102, kNumber,
       "72 B\xFCro|"},
      {"trunk number: name", SeedNumber, trunkNumber, CModTkN::kNameEdit, "Bärn", 0x2104, kNumber, "B\xE4rn|",
       "In the name digit only"},
      {"group: number", {}, group, CModGrp::kNumberEdit, "69é", 0x2401, kGroup, "69\xE9|", "Invalid number!"},
      {"group: diversion numbers", SeedGroupDiversion,
       SheetPage<CGrpDiv>(OnSelected(TK_GROUPS, {kGroup}, kCmdGroupDiversionsPage)), CGrpDiv::kNumberEdits[0], "06é",
       0x24B4, kGroup, "06\xE9|", "Only the following digits are valid"},
  };
}

TEST_F(PbxTextFieldsTest, TrunkAndGroupFieldsSendWhatWasTypedOneBytePerLetter) { TypeEach(TrunkGroupFields()); }

TEST_F(PbxTextFieldsTest, TrunkAndGroupFieldsShowThePbxTextAndWriteItBackUnchanged) {
  ShowEach(TrunkGroupFields());
}

// The title and the rows of the list dialog that `open` shows.
std::function<std::string()> ListOf(ListOpener open) {
  return [open] {
    std::string read = "<not opened>";
    open([&read](platform::Dialog& d, platform::ReportList* rows) {
      read = d.windowTitle().toStdString() + ";";
      for (int r = 0; r < rows->RowCount(); ++r)
        for (int c = 0; c < 2; ++c) read += rows->CellText(r, c).toStdString() + ";";
    });
    return read;
  };
}

// The lists and the tree show the texts the PBX holds as their letters:
// each converted once, from the PBX's code page.
TEST_F(PbxTextFieldsTest, TheTrunkAndGroupListsShowTheHeldTextsAsLetters) {
  SeedNumber(fake_);
  fake_.SetTextItem(0x2104, kNumber, "B\xE4rn");
  fake_.SetTextItem(0x2105, kNumber, "B\xFCro K\xF6ln");
  fake_.SetTextItem(0x7001, 0, "B\xE4" "ckerei");
  fake_.SetTextItem(0x27A0, 0x0500, "Ma\xF1" "ana");
  fake_.SetTextItem(0x27A1, 0x0500, "Nuit d'\xE9t\xE9");
  fake_.SetTextItem(0x2402, kGroup, "Citt\xE0");
  ConnectAndRead();
  // What the user reads of the list the kind's command shows: its headings,
  // then its cells, each followed by ";".
  const auto tableOf = [](int kind, unsigned command) -> std::function<std::string()> {
    return [kind, command] {
      if (!TreeMenuCommand(kind, command)) return std::string("<command greyed>");
      Settle();
      std::string read;
      CTab* tab = TheTab();
      for (int c = 0; c < tab->ColumnCount(); ++c) read += tab->HeadingText(c) + ";";
      for (int r = 0; r < tab->RowCount(); ++r)
        for (int c = 0; c < tab->ColumnCount(); ++c) read += tab->CellText(r, c) + ";";
      return read;
    };
  };
  // The texts of the kind's leaves in the tree.
  const auto leavesOf = [](int kind) -> std::function<std::string()> {
    return [kind] {
      std::string read;
      for (const std::string& text : TreeLeafTexts(kind)) read += text + ";";
      return read;
    };
  };
  struct Case {
    const char* name;
    std::function<std::string()> read;
    std::vector<const char*> shown;
  };
  const Case cases[] = {
      {"trunk numbers: names", tableOf(TK_TRUNK_NUMBERS, kViewTknName), {"Bärn", "Büro Köln", "Bäckerei"}},
      {"trunk numbers: a view per mode", tableOf(TK_TRUNK_NUMBERS, kViewTknDestinations), {"Mañana", "Nuit d'été"}},
      {"trunk numbers: tree", leavesOf(TK_TRUNK_NUMBERS), {"(Büro Köln)"}},
      {"groups", tableOf(TK_GROUPS, kGroupViewDefault), {"Città"}},
      {"groups: tree", leavesOf(TK_GROUPS), {"-Città"}},
      {"companies", tableOf(TK_COMPANIES, ID_SHOW), {"Bäckerei"}},
      {"companies: tree", leavesOf(TK_COMPANIES), {"Bäckerei"}},
      {"extensions: routes per mode", tableOf(TK_EXTENSIONS, kViewRoutes), {"Mañana", "Nuit d'été"}},
      {"working modes",
       ListOf(ListDialog<CMFList>(OnSelected(TK_COMPANIES, {0}, kCmdCompanyWorkingModes))),
       {"Bäckerei", "Mañana", "Nuit d'été"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailOtherDialogs();
    const std::string read = c.read();
    for (const char* text : c.shown) EXPECT_NE(read.find(text), std::string::npos) << text << " in " << read;
    platform::Dialog::ClearModalHooks();
  }
}

}  // namespace
}  // namespace linktest::pbx_text
