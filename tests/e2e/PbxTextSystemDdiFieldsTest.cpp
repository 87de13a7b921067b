// The text fields of the system's pages and of the DDI, least cost routing
// and Intercall dialogs, driven both ways against the fake PBX, and the lists
// of those records showing the texts the PBX holds as their letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PbxTextFields.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/DdiTableList.h"
#include "ddi_lcr/ui/ICTbEvt.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/ModDDIE.h"
#include "ddi_lcr/ui/ModDDITb.h"
#include "ddi_lcr/ui/NewCarr.h"
#include "kit/Tab.h"
#include "shell/AppViews.h"
#include "system/ui/AddAuxil.h"
#include "system/ui/AutoSel.h"
#include "system/ui/ErrorMsg.h"
#include "system/ui/ExpansionTable.h"
#include "system/ui/ModAdAux.h"
#include "system/ui/ModAutoD.h"
#include "system/ui/NewExp.h"
#include "system/ui/RemAcc.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::pbx_text {
namespace {

constexpr unsigned kSysParametersLeaf = 0;      // the System node's parameters sheet
constexpr unsigned kSysChargesLeaf = 2;         // its charges documentation sheet
constexpr unsigned kSysAutoSelectionLeaf = 5;   // its automatic selections
constexpr unsigned kSysErrorMessagesLeaf = 7;   // its error messages
constexpr std::uint16_t kOwnSuffixEntry = 3;  // a DDI entry with an outgoing suffix of its own
constexpr std::uint16_t kModifiedCarrier = 0x0B01;

// The refusals of the digit fields: a letter beyond ASCII is no digit.
constexpr const char* kSysNoDigit = "Only the following digits are valid";
constexpr const char* kSysNoMacro = "Invalid macro!";

// The seeded DDI table, with an entry whose outgoing suffix differs from
// its incoming one (the dialog then shows the suffix in its own field).
void SeedOwnSuffixEntry(testsupport::FakePbx& fake) {
  SeedDdiTable(fake);
  fake.SetItem(0x3600 | kOwnSuffixEntry, kSeededDdiTable,
               testsupport::bytes::Fields({"23", "8000", "Side", "9", "0", "0", "0"}));
}

// Automatic selection 0: the desk dials 0 on Monday at 12:00.
void SysSeedAutoSelection(testsupport::FakePbx& fake) {
  fake.SetItem(0x2790, 0x0500, testsupport::bytes::Fields({"8001", "4", "c00", "0"}));
}

std::function<void()> SysLeaf(unsigned leaf) {
  return [leaf] { OpenSystemLeaf(leaf); };
}

// The dialog of class D that the list's Add button opens.
template <class D>
Opener SysAddInList(ListOpener openList) {
  return DialogOf<D>([openList] {
    openList([](platform::Dialog& list, platform::ReportList*) { list.PressButton(CRecordListBody::kAddButton); });
  });
}

// The new expansion dialog, given the address it needs besides the field.
Opener SysNewExpansion() {
  return [](const OnField& onField) {
    platform::Dialog::SetModalHook<CNewExp>([onField](CNewExp& d) {
      d.SetItemText(CNewExp::kAddressEdit, "10.0.0.9");
      onField(d);
      return PressOk(d);
    });
    theApp().SelectedTableKind = TK_EXPANSIONS;
    TheTree()->OnCommand(kCmdExpansionAdd, 0);
  };
}

// The fields of the pages and dialogs that edit a record already stored.
std::vector<TextField> SysDdiStoredRecordFields() {
  const auto entries = ListDialog<CDDITable>(OpenDdiEntries);
  return {
      // The tables' Modify checks the suffix for the characters no text
      // takes only, not for digits.
      {"DDI table: outgoing suffix", SeedDdiTable, DialogOf<CModDDITb>(OpenDdiModify), CModDDITb::kSuffixEdit, "12é",
       0x3501, kSeededDdiTable, "12\xE9|"},
      {"DDI entry: incoming suffix", SeedDdiTable, ModifyRow<CModDDIE>(entries, 1), CModDDIE::kIncomingEdit, "2é",
       0x3601, kSeededDdiTable, "2\xE9|8000|Front|21|0|0|0|", kSysNoDigit},
      {"DDI entry: outgoing suffix", SeedOwnSuffixEntry, ModifyRow<CModDDIE>(entries, kOwnSuffixEntry),
       CModDDIE::kOutgoingEdit, "9é", 0x3603, kSeededDdiTable, "23|8000|Side|9\xE9|0|0|0|", kSysNoDigit},
      {"carrier: macro", {}, DialogOf<CNewCarr>(OnSelected(TK_LEAST_COST_ROUTING, {kModifiedCarrier}, kCmdLcrModify)),
       CNewCarr::kMacroEdit, "12é", 0x3104, kModifiedCarrier, "12\xE9|", kSysNoMacro},
      {"remote access: service centre", {}, SheetPage<CRemAcc>(SysLeaf(kSysParametersLeaf)), CRemAcc::IDC_NUMBER, "06é",
       0x2711, 0x0500, "06\xE9|", kSysNoDigit},
      {"automatic selection: number", SysSeedAutoSelection,
       ModifyRow<CModAutoD>(ListDialog<CAutoSel>(SysLeaf(kSysAutoSelectionLeaf)), 0), CModAutoD::kNumberEdit, "06é",
       0x2790, 0x0500, "8001|4|c00|06\xE9|", kSysNoDigit},
  };
}

TEST_F(PbxTextFieldsTest, SystemDdiFieldsSendWhatWasTypedOneBytePerLetter) {
  std::vector<TextField> fields = SysDdiStoredRecordFields();
  // A new auxiliary charge service takes the lowest free code, 00.
  fields.push_back({"auxiliary charge service (new): name", {},
                    SysAddInList<CModAdAux>(ListPage<CAddAuxil>(SysLeaf(kSysChargesLeaf))), CModAdAux::kNameEdit, "Bär",
                    0x2E01, 0x0100, "|B\xE4r|"});
  // A new expansion takes the lowest free number, 1.
  fields.push_back({"expansion (new): name", {}, SysNewExpansion(), CNewExp::kNameEdit, "Süd", 0x3C03, 0x1301,
                    "S\xFC" "d|"});
  Prompts().AnswerEvery(IDOK, "created");
  TypeEach(fields);
}

TEST_F(PbxTextFieldsTest, SystemDdiFieldsShowThePbxTextAndWriteItBackUnchanged) { ShowEach(SysDdiStoredRecordFields()); }

// The column of a list as the user reads it.
std::vector<std::string> SysListColumn(const platform::ReportList& list, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.RowCount(); ++row) texts.push_back(list.CellText(row, column).toStdString());
  return texts;
}

std::vector<std::string> SysTabColumn(int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < TheTab()->RowCount(); ++row) texts.push_back(TheTab()->CellText(row, column));
  return texts;
}

// The tables' views and the lists of the dialogs show what the PBX holds as
// its letters, each text converted once from the PBX's code page.
TEST_F(PbxTextFieldsTest, TheSystemAndDdiListsShowTheHeldTextsAsLetters) {
  using testsupport::bytes::Fields;
  theApp().IntercallEnabled = 1;
  fake_.SetTextItem(0x3500, 0x0E05, "D\xFC" "bendorf");
  fake_.SetTextItem(0x3501, 0x0E05, "0");
  fake_.SetItem(0x3601, 0x0E05, Fields({"21", "8000", "M\xFCller", "21", "0", "0", "0"}));
  fake_.SetTextItem(0x3103, 0x0B07, "T\xE9l\xE9" "com");
  fake_.SetItem(0x3101, 0x0A07, Fields({"Mobilit\xE0", "39"}));
  fake_.SetItem(0x2D20, 7, Fields({"7fff", "0", "0612", "B\xE4" "ckerei"}));
  fake_.SetTextItem(0x6001, 0x84, "Durchsage K\xFC" "che");
  fake_.SetItem(0x2E01, 0x0101, Fields({"a", "B\xE4r"}));
  fake_.SetTextItem(0x5001, 3, "Fehler in K\xF6ln");
  fake_.SetTextItem(0x3C01, 0x1302, "a000009");
  fake_.SetTextItem(0x3C02, 0x1302, "c");
  fake_.SetTextItem(0x3C03, 0x1302, "S\xFC" "d");
  ConnectAndRead();

  // What a case reads: the column of its list, opened and closed again.
  using Reader = std::function<std::vector<std::string>()>;
  const auto tab = [](int kind, int column) -> Reader {
    return [kind, column] {
      if (!TreeMenuCommand(kind, ID_SHOW)) return std::vector<std::string>{"<no view>"};
      platform::DrainPostedMessages();
      return SysTabColumn(column);
    };
  };
  const auto list = [](ListOpener open, int column) -> Reader {
    return [open, column] {
      std::vector<std::string> texts{"<not opened>"};
      open([&](platform::Dialog&, platform::ReportList* rows) { texts = SysListColumn(*rows, column); });
      platform::DrainPostedMessages();
      return texts;
    };
  };
  struct Case {
    const char* name;
    Reader read;
    std::string shown;
  };
  const Case cases[] = {
      {"DDI tables view: name", tab(TK_DDI, 2), "Dübendorf"},
      {"least cost routing view: carrier name", tab(TK_LEAST_COST_ROUTING, 2), "Télécom"},
      {"public directory view: name", tab(TK_PUBLIC_DIRECTORY, 2), "Bäckerei"},
      {"expansions view: name", tab(TK_EXPANSIONS, 2), "Süd"},
      {"DDI entries: name", list(ListDialog<CDDITable>([] {
                                   Select(TK_DDI, {0x0E05});
                                   TheTree()->OnCommand(kCmdDdiTableModify, 0);
                                 }),
                                 1),
       "Müller"},
      {"dialling codes: name", list(ListDialog<CLcrPref>([] {
                                      theApp().SelectedTableKind = TK_LEAST_COST_ROUTING;
                                      TheTree()->OnCommand(kCmdLcrDialCodes, 0);
                                    }),
                                    0),
       "Mobilità"},
      {"Intercall events: description", list(ListDialog<CICTbEvt>([] {
                                               theApp().SelectedTableKind = TK_INTERCALL;
                                               TheTree()->OnCommand(kCmdIntercallEvents, 0);
                                             }),
                                             1),
       "Durchsage Küche"},
      {"auxiliary charge services: name", list(ListPage<CAddAuxil>(SysLeaf(kSysChargesLeaf)), 1), "Bär"},
      {"error messages: text", list(ListDialog<CErrorMsg>(SysLeaf(kSysErrorMessagesLeaf)), 0), "Fehler in Köln"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailOtherDialogs();
    const std::vector<std::string> texts = c.read();
    std::string all;
    for (const std::string& t : texts) all += t + ";";
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end()) << c.shown << " in " << all;
    platform::Dialog::ClearModalHooks();
  }
}

}  // namespace
}  // namespace linktest::pbx_text
