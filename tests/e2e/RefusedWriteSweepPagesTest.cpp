// The merge sweep over the option pages and the record dialogs of trunks,
// routes, groups and companies, the trunk numbers' greetings, the voice-mail
// card, the numbering plan's renumbering, the LAN page and the holidays.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>

#include "RefusedWriteSweep.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "groups/CallGroup.h"
#include "groups/WorkingModes.h"
#include "groups/ui/CompanyCommands.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/GrpOpt.h"
#include "groups/ui/HolTab.h"
#include "groups/ui/ModComp.h"
#include "groups/ui/ModGrp.h"
#include "groups/ui/Operat.h"
#include "groups/ui/Superv.h"
#include "groups/ui/UserAnn.h"
#include "ip/ui/ConfEth1.h"
#include "ip/ui/EthCardSheet.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ReportList.h"
#include "shell/Tree.h"
#include "system/ui/NumberingPlanTable.h"
#include "system/ui/RinumNpl.h"
#include "system/ui/VMConfig.h"
#include "system/ui/VMParams.h"
#include "trunks/ui/ModRoute.h"
#include "trunks/ui/RouteTable.h"
#include "trunks/ui/TkLOpt.h"
#include "trunks/ui/TkNOpt.h"
#include "trunks/ui/TrunkLineTable.h"
#include "trunks/ui/TrunkMsg.h"
#include "trunks/ui/TrunkNumberTable.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::sweep_pages {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using testsupport::FakePbx;

// The two numbers are separate records on the same line, and the Greetings case selects both at
// once. The other editors work on a single key.
constexpr std::uint16_t kNumber = 0x0210, kOtherNumber = 0x0211, kLine = 0x4000, kRoute = 0x0301, kGroup = 0x2001;
// The trunk numbers' Greetings page, as their menu names it.
constexpr unsigned kCmdTknGreetingsPage = 32819;

// The command's record sheet over these leaves, its page of type P driven,
// then OK.
template <class P>
std::function<void()> SheetOk(int kind, std::vector<unsigned> keys, unsigned command, std::function<void(P&)> drive) {
  // Everything is captured by value, because the returned function runs long after the arguments
  // of this call are gone. Each run sets the hook again, so the function can be called more than
  // once.
  return [=] {
    // The hook is set before the command is sent: the sheet runs modally inside OnCommand, which
    // does not return until the hook has answered.
    platform::Dialog::SetModalHook<CRecordSheet>([drive](CRecordSheet& sheet) {
      P* page = ActivePage<P>(sheet);
      // If the page is not found the drive is skipped and the sheet cancelled, so OK is never
      // pressed on a sheet that was not edited.
      if (!page) return IDCANCEL;
      drive(*page);
      sheet.PressButton(IDOK);
      return sheet.result();
    });
    // The command carries no keys of its own and works on what is selected, so the selection has
    // to come first.
    Select(kind, keys);
    TheTree()->OnCommand(command, 0);
  };
}

// The same sheet opened again and left with Cancel.
template <class P>
std::function<void()> SheetReopen(int kind, std::vector<unsigned> keys, unsigned command) {
  return [=] {
    // This takes the place of the hook left by SheetOk for the same sheet class, so opening again
    // does not repeat the edit. Cancel leaves the stored data as it is.
    platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet&) { return IDCANCEL; });
    Select(kind, keys);
    TheTree()->OnCommand(command, 0);
  };
}

// Two trunk numbers on one line, as numbers are created (a number's lines
// page refuses to be left with none).
void SeedNumbers(FakePbx& fake) {
  // Both numbers point to the line through "4000", the hex text of kLine. They are seeded alike
  // except for their digits, 7210 and 7211, and for item 0x2103, which only the first one has.
  fake.SetTextItem(0x2001, kLine, "0");
  fake.SetTextItem(0x2106, kNumber, "4000");
  fake.SetTextItem(0x2106, kOtherNumber, "4000");
  fake.SetTextItem(0x2102, kNumber, "7210");
  fake.SetTextItem(0x2103, kNumber, "2");
  fake.SetTextItem(0x2113, kNumber, "0");
  fake.SetTextItem(0x2102, kOtherNumber, "7211");
  fake.SetTextItem(0x2113, kOtherNumber, "0");
  fake.SetTextItem(0x21F0, kNumber, "305");
  fake.SetTextItem(0x21F0, kOtherNumber, "305");
}

// The line is stored beside the route that refers to it. The line options case uses this seed too,
// for the sake of the line alone.
void SeedRoute(FakePbx& fake) {
  fake.SetTextItem(0x2001, kLine, "0");
  fake.SetTextItem(0x2302, kRoute, "1");
  fake.SetTextItem(0x2301, kRoute, "4000");
}

// The stored name is "Sales" so that the "Service" typed by ModifyGroup is a real change. The
// options start from a stored 0 and not from a missing item.
void SeedGroup(FakePbx& fake) {
  fake.SetTextItem(TOKEN_GROUP_NUMBER, kGroup, "691");
  fake.SetTextItem(TOKEN_GROUP_NAME, kGroup, "Sales");
  fake.SetTextItem(TOKEN_GROUP_OPTIONS, kGroup, "0");
}

void SeedNightMode(FakePbx& fake) {
  // The mode's number is put into the low bits of the token. The cast is needed because the result
  // of the OR is wider than the 16 bits a token has.
  fake.SetTextItem(static_cast<std::uint16_t>(TOKEN_MODE_NAME | 2), ModeItemId(0), "Night mode");
}

void ModifyRoute() {
  platform::Dialog::SetModalHook<CModRoute>([](CModRoute& d) {
    // The type is chosen by its text, so the case depends on the wording of the combo box and not
    // on the order of its rows.
    Choose(d, CModRoute::kTypeCombo, "Sequential");
    d.PressButton(IDOK);
    return d.result();
  });
  Select(TK_ROUTES, {kRoute});
  TheTree()->OnCommand(kCmdRouteModify, 0);
}

void ModifyGroup() {
  platform::Dialog::SetModalHook<CModGrp>([](CModGrp& d) {
    // Two fields are changed under one OK, so this save covers a text and a choice of the same
    // group together.
    d.SetItemText(CModGrp::kNameEdit, "Service");
    Choose(d, CModGrp::kTypeCombo, "Sequential");
    d.PressButton(IDOK);
    return d.result();
  });
  Select(TK_GROUPS, {kGroup});
  TheTree()->OnCommand(kCmdGroupModify, 0);
}

void RenameCompany() {
  platform::Dialog::SetModalHook<CModComp>([](CModComp& d) {
    d.SetItemText(CModComp::kNameEdit, "Rossi e figli");
    d.PressButton(IDOK);
    return d.result();
  });
  // Key 0 is the first company. The case has no seed, so it edits the company found in the sweep's
  // own starting data.
  Select(TK_COMPANIES, {0});
  TheTree()->OnCommand(kCmdCompanyModify, 0);
}

void VoiceMailCard() {
  // The parameters' hook is set first because Modify, pressed inside the card dialog's hook, opens
  // that dialog. It stays in place for the Add that follows.
  platform::Dialog::SetModalHook<CVMParams>([](CVMParams& p) {
    p.SetItemText(CVMParams::kTotalMinutes, "10");
    p.PressButton(IDOK);
    return p.result();
  });
  platform::Dialog::SetModalHook<CVMConfig>([](CVMConfig& d) {
    // Rows are picked by the extension's key and not by their place. The desk is in the assigned
    // list and the reception in the available one, so one OK carries both a changed mailbox and a
    // new one.
    dynamic_cast<platform::ReportList*>(d.Control(CVMConfig::kAssigned))->SelectRowsWithData({office::kDesk});
    d.PressButton(CVMConfig::kModify);
    dynamic_cast<platform::ReportList*>(d.Control(CVMConfig::kAvailable))->SelectRowsWithData({office::kReception});
    d.PressButton(CVMConfig::kAdd);
    d.PressButton(IDOK);
    return d.result();
  });
  OpenVoiceMailCardDialog(0);
}

void SeedVoiceMail(FakePbx& fake) {
  // The eleven bytes are three texts, each closed by a zero: "900", "e10" and "3c". The desk and
  // the loop phone get a mailbox; the reception gets none, which leaves it free for VoiceMailCard
  // to add.
  fake.SetItem(0x0116, office::kDesk, Bytes{'9', '0', '0', 0, 'e', '1', '0', 0, '3', 'c', 0});
  fake.SetItem(0x0116, office::kLoopPhone, Bytes{'9', '0', '0', 0, 'e', '1', '0', 0, '3', 'c', 0});
}

void RenumberPlan() {
  platform::Dialog::SetModalHook<CRinumNpl>([](CRinumNpl& d) {
    d.SetItemText(CRinumNpl::kOldPrefixEdit, "8");
    d.SetItemText(CRinumNpl::kNewPrefixEdit, "4");
    d.PressButton(IDOK);
    return d.result();
  });
  // The renumbering concerns the whole plan, so no key is selected. It turns the prefix 8 into 4,
  // which can touch many entries with one OK.
  Select(TK_NUMBERING_PLAN, {});
  TheTree()->OnCommand(CNumberingPlanTable::kCmdRenumber, 0);
}

void LanPage() {
  // The level is set on the shared application object before the sheet opens. This case sets the
  // level it needs itself and does not rely on what an earlier one left.
  theApp().ProfileLevel = 1;
  platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
    CConfEth1* lan = ActivePage<CConfEth1>(sheet);
    // The sheet is cancelled if its LAN page is not there, so a sheet without the edit is never
    // saved.
    if (!lan) return IDCANCEL;
    lan->SetItemText(CConfEth1::IDC_IP_ADDRESS, "192.168.0.11");
    sheet.PressButton(IDOK);
    return sheet.result();
  });
  OpenEthCardSheet(0);
}

void EraseHoliday() {
  platform::Dialog::SetModalHook<CHolTab>([](CHolTab& d) {
    // 0x0702 is the row's data, the id of the seeded item, and not a row number: the list has only
    // two seeded holidays.
    d.List()->SelectRowsWithData({0x0702});
    d.PressButton(CHolTab::kEraseButton);
    // OK is not pressed: the change under test is the one the Erase button makes itself, and
    // Cancel only closes the dialog.
    return IDCANCEL;
  });
  Select(TK_COMPANIES, {});
  TheTree()->OnCommand(kCmdCompanyHolidays, 0);
}

void SeedHolidays(FakePbx& fake) {
  // Two holidays are stored so that one remains after the erasing. Their ids leave 0x0701 free, so
  // a row's place and its id do not run in step.
  fake.SetTextItem(0x2801, 0x0700, "101");
  fake.SetTextItem(0x2801, 0x0702, "419");
}

const std::vector<EditorCase>& Editors() {
  // An entry holds the name, the edit, the reopening and the seed, in that order. The page editors
  // pair SheetOk with a SheetReopen of the same keys and command; keep the two in step when
  // changing one.
  static const std::vector<EditorCase> editors = {
      {"TrunkNumberOptions",
       SheetOk<CTkNOpt>(TK_TRUNK_NUMBERS, {kNumber}, kCmdTknOptionsPage, [](CTkNOpt& p) { p.PressButton(CTkNOpt::kStsBox); }),
       SheetReopen<CTkNOpt>(TK_TRUNK_NUMBERS, {kNumber}, kCmdTknOptionsPage), SeedNumbers},
      {"TrunkLineOptions",
       SheetOk<CTkLOpt>(TK_TRUNK_LINES, {kLine}, kCmdTrunkLineOptions, [](CTkLOpt& p) { p.PressButton(CTkLOpt::kEnblockBox); }),
       SheetReopen<CTkLOpt>(TK_TRUNK_LINES, {kLine}, kCmdTrunkLineOptions), SeedRoute},
      {"RouteModify", ModifyRoute, {}, SeedRoute},
      {"GroupOptions",
       SheetOk<CGrpOpt>(TK_GROUPS, {kGroup}, kCmdGroupOptionsPage, [](CGrpOpt& p) { p.PressButton(CGrpOpt::kTrunkDiversionBox); }),
       SheetReopen<CGrpOpt>(TK_GROUPS, {kGroup}, kCmdGroupOptionsPage), SeedGroup},
      {"GroupModify", ModifyGroup, {}, SeedGroup},
      {"CompanyModify", RenameCompany, {}},
      {"CompanySupervisor",
       SheetOk<CSuperv>(TK_COMPANIES, {0}, kCmdCompanyOperator,
                        [](CSuperv& p) {
                          // The extension choice is pressed before its target is picked. The
                          // target is found by the start of its text, so whatever follows 201 in
                          // the row does not matter.
                          p.PressButton(CSuperv::kExtRadio);
                          ChooseStarting(p.ControlAs<QComboBox>(CSuperv::kTargetCombo), "201");
                        }),
       SheetReopen<CSuperv>(TK_COMPANIES, {0}, kCmdCompanyOperator)},
      {"CompanyUserAnnouncement",
       SheetOk<CUserAnn>(TK_COMPANIES, {0}, kCmdCompanyOperator,
                         [](CUserAnn& p) { ChooseStarting(p.ControlAs<QComboBox>(CUserAnn::kModeCombo), "Day mode"); }),
       SheetReopen<CUserAnn>(TK_COMPANIES, {0}, kCmdCompanyOperator)},
      {"CompanyOperator",
       SheetOk<COperat>(TK_COMPANIES, {0}, kCmdCompanyOperator, [](COperat& p) { p.PressButton(COperat::kExtRadio); }),
       SheetReopen<COperat>(TK_COMPANIES, {0}, kCmdCompanyOperator), SeedNightMode},
      {"TrunkNumberGreetings",
       SheetOk<CTrunkMsg>(TK_TRUNK_NUMBERS, {kNumber, kOtherNumber}, kCmdTknGreetingsPage,
                          [](CTrunkMsg& page) {
                            // The mode is chosen first, as the greeting belongs to the selected
                            // mode. Both signals are emitted by hand to stand for the user's own
                            // click and choice.
                            auto* list = page.ControlAs<platform::ListBox>(CTkNModePage::kModeList);
                            list->SelectOnly(0);
                            emit list->selectNotice();
                            auto* box = page.ControlAs<QComboBox>(CTrunkMsg::kWelcomeCombo);
                            // Index 1 needs a combo box of at least two rows; Qt clears the choice
                            // when the index is out of range.
                            box->setCurrentIndex(1);
                            emit box->activated(1);
                          }),
       SheetReopen<CTrunkMsg>(TK_TRUNK_NUMBERS, {kNumber, kOtherNumber}, kCmdTknGreetingsPage), SeedNumbers},
      {"VoiceMailCard", VoiceMailCard, {}, SeedVoiceMail},
      {"NumberingPlanRenumbering", RenumberPlan, {}},
      {"LanPage", LanPage, {}},
      {"HolidayErase", EraseHoliday, {}, SeedHolidays},
  };
  return editors;
}

// Registration happens as a side effect of initialising this constant, before the tests run.
[[maybe_unused]] const bool kPageEditorsTable = RegisterEditorTable("PageEditors", Editors);

// A case added to the table needs no change here, since the fixture knows only an index.
class RefusedWriteSweepPagesTest : public RefusedWriteSweep, public ::testing::WithParamInterface<std::size_t> {};

// The index is turned back into its case here. Only the merge sweep runs over these editors, where
// another user's change to a field must survive the save.
TEST_P(RefusedWriteSweepPagesTest, AFieldThePbxChangesWhileTheSaveWaitsStays) { MergeSweep(Editors()[GetParam()]); }

// The 14 cases get the indexes 0 to 13. The names are taken from the same table, so inserting an
// entry moves the indexes after it but not the names.
INSTANTIATE_TEST_SUITE_P(PageEditors, RefusedWriteSweepPagesTest, ::testing::Range<std::size_t>(0, Editors().size()),
                         TELVANE_SWEEP_CASE_NAMES(Editors));

}  // namespace
}  // namespace linktest::sweep_pages
