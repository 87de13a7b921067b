// The extensions' text fields both ways against the fake PBX: what is typed
// with accented letters reaches the PBX one byte per letter, or is refused
// where the field takes digits only; what the PBX holds is shown as its
// letters and written back unchanged. The extension table's views and the
// lists of the extension pages show the texts the PBX holds as letters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PbxTextFields.h"
#include "extensions/DefaultPasswords.h"
#include "extensions/ui/ACD.h"
#include "extensions/ui/ExtDir.h"
#include "extensions/ui/ExtDiv.h"
#include "extensions/ui/ExtMobil.h"
#include "extensions/ui/ExtParam.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModDir.h"
#include "extensions/ui/ModInt.h"
#include "extensions/ui/ModPDir.h"
#include "extensions/ui/ModSpeed.h"
#include "extensions/ui/NewACD.h"
#include "extensions/ui/SpeedDial.h"
#include "extensions/ui/Telbox.h"
#include "extensions/ui/UserMsg.h"
#include "kit/Tab.h"
#include "platform/Settings.h"
#include "shell/AppViews.h"
#include "store/ProgramSettings.h"
#include "system/ui/PublicDirTable.h"

namespace linktest::pbx_text {
namespace {

constexpr unsigned kExtParamsPage = 32795, kExtDirPage = 32801, kExtDivPage = 32802, kExtAcdPage = 32803,
                   kExtMessagesPage = 32804, kExtMobilPage = 32858;
constexpr unsigned kSpeedDialsLeaf = 4, kPhoneBoxesLeaf = 6;  // the System node's leaves
constexpr std::uint16_t kPrivateTrunkLine = 0x4000;

// What the dial strings refuse: a letter beyond the digits and their signs.
constexpr const char* kDialDigits = "Only the following digits are valid";

std::function<void()> OnReceptionPage(unsigned page) { return OnSelected(TK_EXTENSIONS, {office::kReception}, page); }

// A trunk line, and the reception's private line on it.
void SeedReceptionPrivateLine(testsupport::FakePbx& fake) {
  fake.SetTextItem(0x2001, kPrivateTrunkLine, "0");
  fake.SetItem(0x0125, office::kReception, testsupport::bytes::Fields({"4000", "0612"}));
}

void SeedReceptionDirEntry(testsupport::FakePbx& fake) {
  fake.SetItem(0x0300, office::kReception, testsupport::bytes::Fields({"7fff", "0612345678", "Bank"}));
}

// The reception answers with its own list of numbers on calls from
// extensions, in every case.
void SeedDiversionNumbers(testsupport::FakePbx& fake) { fake.SetTextItem(0x0409, office::kReception, "0612"); }

void SeedAcdNumber(testsupport::FakePbx& fake) { fake.SetTextItem(0x2900, office::kReception, "250"); }

std::vector<TextField> ExtensionFields() {
  const auto parameters = SheetPage<CExtParam>(OnReceptionPage(kExtParamsPage));
  const auto mobility = SheetPage<CExtMobil>(OnReceptionPage(kExtMobilPage));
  const auto diversions = SheetPage<CExtDiv>(OnReceptionPage(kExtDivPage));
  return {
      {"parameters: hotline", {}, parameters, CExtParam::IDC_HOTLINE, "0é", 0x010A, office::kReception, "0\xE9|",
       kDialDigits},
      {"parameters: private line number", SeedReceptionPrivateLine, parameters, CExtParam::IDC_PRIVATE_NUMBER, "Büro", 0x0125,
       office::kReception, "4000|B\xFCro|"},
      {"mobility: phone number", {}, mobility, CExtMobil::IDC_PHONE_NUMBER, "0é", 0x0123, office::kReception,
       "0\xE9|", kDialDigits},
      {"mobility: incoming number", {}, mobility, CExtMobil::IDC_INCOMING_NUMBER, "0é", 0x0124, office::kReception,
       "0\xE9|", kDialDigits},
      {"diversions: numbers", SeedDiversionNumbers, diversions, CExtDiv::kNumberEdits[0], "06é", 0x0409,
       office::kReception, "06\xE9|", kDialDigits},
      {"private directory: number", SeedReceptionDirEntry,
       ModifyRow<CModPDir>(ListPage<CExtDir>(OnReceptionPage(kExtDirPage)), 0), CModPDir::kNumberEdit, "06é", 0x0300,
       office::kReception, "7fff|06\xE9|Bank|", kDialDigits},
      {"public directory: number", {}, DialogOf<CModDir>(OnSelected(TK_PUBLIC_DIRECTORY, {0}, kCmdDirModify)),
       CModDir::kNumberEdit, "06é", 0x2D20, 0, "7fff|0|06\xE9|Bank|", kDialDigits},
      {"ACD: number", SeedAcdNumber, ModifyRow<CNewACD>(ListPage<CACD>(OnReceptionPage(kExtAcdPage)), 0),
       CNewACD::kNumberEdit, "25é", 0x2900, office::kReception, "25\xE9|", kDialDigits},
      {"speed dial: digits", {},
       ModifyRow<CModSpeed>(ListDialog<CSpeedDial>([] { OpenSystemLeaf(kSpeedDialsLeaf); }), 0),
       CModSpeed::kDigitsEdit, "0é", 0x27B0, 0x0500, "0\xE9|", kDialDigits},
      {"extension: number", {}, DialogOf<CModInt>(OpenDeskModify), CModInt::kNumberEdit, "2é", 0x0102, office::kDesk,
       "2\xE9|", "Invalid number"},
  };
}

// A field whose edit takes no letter at all: only shown.
std::vector<TextField> ExtensionShownOnlyFields() {
  const auto mobility = SheetPage<CExtMobil>(OnReceptionPage(kExtMobilPage));
  return {
      {"mobility: direct number", {}, mobility, CExtMobil::IDC_DIRECT_NUMBER, "0é", 0x012E, office::kReception,
       "0\xE9|"},
  };
}

TEST_F(PbxTextFieldsTest, ExtensionFieldsSendWhatWasTypedOneBytePerLetter) { TypeEach(ExtensionFields()); }

TEST_F(PbxTextFieldsTest, ExtensionFieldsShowThePbxTextAndWriteItBackUnchanged) {
  std::vector<TextField> rows = ExtensionFields();
  for (TextField& f : ExtensionShownOnlyFields()) rows.push_back(std::move(f));
  ShowEach(rows);
}

// The default password is a setting, the program's own text: an extension
// without a password of its own shows it as typed in the setting.
TEST_F(PbxTextFieldsTest, TheDefaultPasswordSettingIsShownAsItsLetters) {
  const platform::SettingsKey settings(kProgramKeyPath);
  settings.WriteText(kDefaultExtPasswordValue, "Pässwort");
  ConnectAndRead();
  std::string shown = "<not opened>";
  SheetPage<CExtParam>(OnReceptionPage(kExtParamsPage))(
      [&shown](platform::Dialog& d) { shown = d.GetItemText(CExtParam::IDC_PASSWORD); });
  platform::DrainPostedMessages();
  settings.WriteText(kDefaultExtPasswordValue, "");
  EXPECT_EQ(shown, "Pässwort");
  EXPECT_EQ(Shown(fake_.Item(0x0104, office::kReception)), "<none>") << "nothing typed, nothing written";
}

// Every cell of the tree's table, row after row.
std::string ExtensionTableCells() {
  std::string cells;
  for (int r = 0; r < TheTab()->RowCount(); ++r)
    for (int c = 0; c < TheTab()->ColumnCount(); ++c) cells += TheTab()->CellText(r, c) + ";";
  return cells;
}

std::string ExtensionListCells(platform::ReportList* list) {
  std::string cells;
  for (int r = 0; r < list->RowCount(); ++r)
    for (int c = 0; c < list->columnCount(); ++c) cells += list->CellText(r, c).toStdString() + ";";
  return cells;
}

// The extension table's views and the extension pages' lists show what the
// PBX holds as its letters: each text converted once, from its code page.
TEST_F(PbxTextFieldsTest, TheExtensionViewsAndListsShowTheHeldTextsAsLetters) {
  using testsupport::bytes::Fields;
  // The desk named with letters; the reception's texts (with mobility, which
  // its view lists), private directory, user message and ACD number (a
  // number of its directory only, shown with the entry's name); a phone box
  // of the desk.
  fake_.SetTextItem(0x0103, office::kDesk, "J\xF6rg");
  fake_.SetTextItem(0x012B, office::kReception, "j\xFCrgen@k\xF6ln.de");
  fake_.SetTextItem(0x010A, office::kReception, "0\xE9");
  SeedReceptionPrivateLine(fake_);
  fake_.SetItem(0x0125, office::kReception, Fields({"4000", "B\xFCro"}));
  fake_.SetTextItem(0x0117, office::kReception, "1000000");
  fake_.SetTextItem(0x0110, office::kReception, "Zur\xFC" "ck um 3");
  fake_.SetTextItem(0x0123, office::kReception, "1\xE9");
  fake_.SetTextItem(0x0124, office::kReception, "2\xE9");
  fake_.SetTextItem(0x012E, office::kReception, "3\xE9");
  fake_.SetItem(0x0300, office::kReception, Fields({"7fff", "0699", "B\xE4" "ckerei"}));
  fake_.SetItem(0x3000, office::kReception, Fields({"8001", "1010101", "201", "Ruf zur\xFC" "ck"}));
  fake_.SetTextItem(0x2900, office::kReception, "0699");
  fake_.SetTextItem(0x3801, 0, "8001");
  ConnectAndRead();
  Prompts().AnswerEvery(IDOK, "");

  struct Case {
    const char* name;
    std::function<std::string()> cells;  // what the view or list shows
    std::vector<std::string> shown;
  };
  const auto view = [this](unsigned command) {
    return [this, command] {
      EXPECT_TRUE(TreeMenuCommand(TK_EXTENSIONS, command));
      std::string cells;
      Pump([&cells] {
        cells = ExtensionTableCells();
        return !cells.empty();
      });
      return cells;
    };
  };
  const auto page = [](auto listOpener) {
    return [listOpener] {
      std::string cells = "<not opened>";
      listOpener([&cells](platform::Dialog&, platform::ReportList* list) { cells = ExtensionListCells(list); });
      platform::DrainPostedMessages();
      platform::Dialog::ClearModalHooks();
      return cells;
    };
  };
  const Case cases[] = {
      {"default view", view(kViewDefault), {"Jörg"}},
      {"parameters view", view(kViewParameters), {"jürgen@köln.de", "0é", "Büro"}},
      {"mobility view", view(kViewMobility), {"Zurück um 3", "1é", "2é", "3é"}},
      {"private directory", page(ListPage<CExtDir>(OnReceptionPage(kExtDirPage))), {"Bäckerei"}},
      {"user messages", page(ListPage<CUserMsg>(OnReceptionPage(kExtMessagesPage))), {"Ruf zurück", "Jörg"}},
      {"ACD numbers", page(ListPage<CACD>(OnReceptionPage(kExtAcdPage))), {"Bäckerei"}},
      {"phone boxes", page(ListDialog<CTelbox>([] { OpenSystemLeaf(kPhoneBoxesLeaf); })), {"Jörg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cells = c.cells();
    for (const std::string& text : c.shown) EXPECT_NE(cells.find(text), std::string::npos) << text << " in " << cells;
  }
}

}  // namespace
}  // namespace linktest::pbx_text
