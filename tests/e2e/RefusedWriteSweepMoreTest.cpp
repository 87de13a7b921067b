// The merge sweep over the trunk numbers' further destination and timeout
// pages, the trunk line's port, the group's exclusions, the free calls of a
// carrier, the public directory's digits, an analogue port, the parameters'
// notices and the Ethernet card's SIP and secondary LAN pages.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>

#include "PbxTextFields.h"
#include "RefusedWriteSweep.h"
#include "RoadEditors.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/ModDDIE.h"
#include "extensions/ui/ExtDir.h"
#include "extensions/ui/ModDir.h"
#include "extensions/ui/ModPDir.h"
#include "ip/ui/NewRelay.h"
#include "trunks/ui/BarringCommands.h"
#include "trunks/ui/ModRestr.h"
#include "kit/RecordSheet.h"
#include "ddi_lcr/ui/Gratis.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "equipment/ui/ConfBCA.h"
#include "equipment/ui/ConfCard.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "groups/CallGroup.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/GrpExtEx.h"
#include "groups/ui/GrpListE.h"
#include "ip/ui/ConfEthL2.h"
#include "ip/ui/ConfEthS.h"
#include "ip/ui/LocalNets.h"
#include "ip/ui/StcRoute.h"
#include "extensions/ui/ExtPoa.h"
#include "platform/ui/IpAddressCtrl.h"
#include "system/ui/DocPrint.h"
#include "system/ui/EchoDel.h"
#include "system/ui/ModEchoD.h"
#include "extensions/ui/ModSharedL.h"
#include "extensions/ui/SharedLines.h"
#include "platform/ui/ReportList.h"
#include "kit/NexaloApp.h"
#include "platform/ui/ListBox.h"
#include "system/ui/AnnPred.h"
#include "system/ui/DirIdLen.h"
#include "system/ui/PublicDirTable.h"
#include "system/ui/RemAcc.h"
#include "trunks/ui/ModTkL.h"
#include "trunks/ui/TkNDestPage.h"
#include "trunks/ui/TkNTim.h"
#include "trunks/ui/TrunkLineCommands.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::sweep_more {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using pbx_text::DialogOf;
using pbx_text::Edit;
using pbx_text::ListDialog;
using pbx_text::ListPage;
using pbx_text::ModifyRow;
using pbx_text::OnSelected;
using pbx_text::SheetPage;
using pbx_text::TypeInto;
using testsupport::FakePbx;

// These values are both the keys selected in the tree and the ids the seeds store items under, so
// a seed and its editor must name the same constant. A link to another record is stored as hex
// text: kLine, 0x4000, is the "4000" that SeedNumber writes.
constexpr std::uint16_t kNumber = 0x0210, kLine = 0x4000, kGroup = 0x2001, kCarrier = 0x0B01;
// The trunk numbers' pages, as their menu names them.
constexpr unsigned kCmdTknDataPage = 32843, kCmdTknTimeoutsPage = 32846, kCmdTknNdPage = 32876;
// Several pages share one leaf, so a leaf alone does not tell which page is edited: the network
// leaf serves the static routes, the local networks, the SIP page and the secondary LAN, and the
// page type given to SheetPage tells them apart.
constexpr unsigned kParametersLeaf = 0, kOptionsLeaf = 1, kChargesLeaf = 2, kNetworkLeaf = 3;
constexpr unsigned kExtDdiPage = 32872, kExtSharedLinesPage = 32865, kExtDirectoryPage = 32801;  // the extensions' DDI/POA page, as their menu names it  // the System node's leaves

// The last row of a combo box chosen, as the user does.
void ChooseLastRow(platform::Dialog& d, int combo) {
  // ASSERT_GT returns from this helper only. On an empty combo box the test is marked failed and
  // index -1 is never used, but the caller goes on with its next step.
  auto* box = d.ControlAs<QComboBox>(combo);
  ASSERT_GT(box->count(), 0);
  box->setCurrentIndex(box->count() - 1);
  // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is emitted by
  // hand. It goes out even when the last row was already the current one.
  emit box->activated(box->count() - 1);
}

// The row (0 up) of an address rows page chosen, as the user does.
void ChooseAddressRow(platform::Dialog& page, int row) {
  // The control must be the rows list of a CAddressRowsPage; the static route and local network
  // pages are both driven through this one id. The notice follows the selection, so a handler that
  // reads the list finds the new row.
  auto* list = page.ControlAs<platform::ListBox>(CAddressRowsPage::IDC_ROWS);
  list->SelectOnly(row);
  emit list->selectNotice();
}

void TypeAddress(platform::Dialog& page, int control, const char* address) {
  page.ControlAs<platform::IpAddressCtrl>(control)->SetText(address);
}

// A trunk number with its line, as a number is created (its lines page
// refuses to be left with none).
void SeedNumber(FakePbx& fake) {
  // The line is stored as well as the number, since item 0x2106 below refers to it: "4000" is
  // kLine in hex. Changing kLine means changing that text too.
  fake.SetTextItem(0x2001, kLine, "0");
  fake.SetTextItem(0x2102, kNumber, "7210");
  fake.SetTextItem(0x2106, kNumber, "4000");
  fake.SetTextItem(0x2113, kNumber, "0");
}

// The user sets the third value of the second echo list.
void ModifySecondEchoList() {
  // The profile level is set before the leaf is opened, so the sheet is built with it already in
  // force.
  theApp().ProfileLevel = 3;
  // Both hooks are set before anything opens. The calls nest: the leaf runs the sheet, the sheet's
  // hook presses Modify, and that runs this inner dialog, which must find its answer waiting.
  platform::Dialog::SetModalHook<CModEchoD>([](CModEchoD& d) {
    d.SetItemText(CModEchoD::IDC_VALUE, "200");
    d.PressButton(IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
    CEchoDel* page = ActivePage<CEchoDel>(sheet);
    // Without the page there is nothing to edit, so the sheet is cancelled and nothing is saved.
    if (!page) return IDCANCEL;
    // Lists and rows count from 0: List(1) is the second list and topLevelItem(2) its third value.
    platform::ReportList* list = page->List(1);
    // The old selection is dropped first, so that the third value is the only one selected when
    // Modify is pressed. It is made the current item too, which Qt keeps apart from the selection.
    list->clearSelection();
    list->topLevelItem(2)->setSelected(true);
    list->setCurrentItem(list->topLevelItem(2));
    page->PressButton(CEchoDel::IDC_MODIFY2);
    // A result other than 0 means the sheet has already ended while Modify ran; OK is pressed only
    // on a sheet that is still open.
    if (sheet.result() == 0) sheet.PressButton(IDOK);
    return sheet.result();
  });
  OpenSystemLeaf(kOptionsLeaf);
}

// The three members are fields of a single item, so two users changing the group's list write to
// the same item. The exclusion and member page editors all start from this list.
void SeedGroupOfThree(FakePbx& fake) {
  fake.SetTextItem(TOKEN_GROUP_NUMBER, kGroup, "691");
  fake.SetItem(0x2404, kGroup, testsupport::bytes::Fields({"8000", "8001", "8002"}));
}


// The user excludes the first member still included in the group.
void ExcludeTheFirstIncluded(platform::Dialog& page) {
  // Row 0 is whatever the included list shows first when the page opens, so the member excluded
  // depends on the seed. The right button acts on the selected row, hence the selection and its
  // notice before the press.
  auto* included = page.ControlAs<platform::ListBox>(CGrpExtEx::kIncludedList);
  included->SelectOnly(0);
  emit included->selectNotice();
  page.PressButton(CGrpExtEx::kRightButton);
}

// Each entry gives the case's name, the edit, a way to open the editor again (empty for the cases
// here) and, where needed, a seed for the fake PBX. The edits are functions, so building the table
// opens no dialog.
const std::vector<EditorCase>& Editors() {
  // A local static is built on the first call, which makes it ready for whoever asks first, even
  // during static initialisation. Later calls return the same vector, so an index keeps its
  // meaning through the run.
  static const std::vector<EditorCase> editors = {
      {"TrunkNumberTimeouts",
       Edit(SheetPage<CTkNTim>(OnSelected(TK_TRUNK_NUMBERS, {kNumber}, kCmdTknTimeoutsPage)),
            [](platform::Dialog& page) { ChooseLastRow(page, CTkNTim::kTimeoutCombo); }),
       {}, SeedNumber},
      {"TrunkNumberDataDestinations",
       Edit(SheetPage<CTkNDest2>(OnSelected(TK_TRUNK_NUMBERS, {kNumber}, kCmdTknDataPage)),
            [](platform::Dialog& page) {
              // The kind of destination is pressed before its combo box is used, as a user would
              // do it. ChooseLastRow counts the rows at the moment it runs, so it must come after
              // anything that may change them.
              page.PressButton(CTkNDest2::kFaxModemExt);
              ChooseLastRow(page, CTkNDest2::kFaxModemCombo);
            }),
       {}, SeedNumber},
      {"TrunkNumberNdDestinations",
       Edit(SheetPage<CTkNDestND>(OnSelected(TK_TRUNK_NUMBERS, {kNumber}, kCmdTknNdPage)),
            [](platform::Dialog& page) {
              page.PressButton(CTkNDestND::kNdExt);
              ChooseLastRow(page, CTkNDestND::kNdCombo);
            }),
       {}, SeedNumber},
      {"TrunkLinePort",
       Edit(DialogOf<CModTkL>(OnSelected(TK_TRUNK_LINES, {kLine}, kCmdTrunkLineModify)),
            [](platform::Dialog& d) { ChooseLastRow(d, CModTkL::kPortCombo); }),
       {}, [](FakePbx& fake) { fake.SetTextItem(0x2001, kLine, "0"); }},
      {"GroupExclusions",
       Edit(SheetPage<CGrpExtEx>(OnSelected(TK_GROUPS, {kGroup}, kCmdGroupExclusionsPage)),
            ExcludeTheFirstIncluded),
       {}, SeedGroupOfThree},
      // Over a group with one member excluded: the user excludes another.
      {"GroupExclusionsAdded",
       Edit(SheetPage<CGrpExtEx>(OnSelected(TK_GROUPS, {kGroup}, kCmdGroupExclusionsPage)),
            ExcludeTheFirstIncluded),
       {},
       [](FakePbx& fake) {
         // The group is seeded first and 8002 is then stored as excluded, leaving 8000 and 8001
         // included. The edit therefore adds a second exclusion to a stored one, where the case
         // above starts with none.
         SeedGroupOfThree(fake);
         fake.SetTextItem(0x2406, kGroup, "8002");
       }},
      // The user takes the first member out of the group's list.
      {"GroupMembersPage",
       Edit(SheetPage<CGrpListE>(OnSelected(TK_GROUPS, {kGroup}, kCmdGroupMembersPage)),
            [](platform::Dialog& page) {
              // The selection and its notice come before the left button, which moves the selected
              // row. Of the seeded 8000, 8001 and 8002 two members stay in the list, so the save
              // rewrites a list that is not empty.
              auto* assigned = page.ControlAs<platform::ListBox>(CGrpListE::kAssignedList);
              assigned->SelectOnly(0);
              emit assigned->selectNotice();
              page.PressButton(CGrpListE::kLeftButton);
            }),
       {}, SeedGroupOfThree},
      {"FreeCalls",
       Edit(DialogOf<CGratis>(OnSelected(TK_LEAST_COST_ROUTING, {kCarrier}, kCmdLcrFreeCalls)),
            [](platform::Dialog& d) { TypeInto(d, CGratis::kTotalEdit, "100"); }),
       {}},
      {"PublicDirectoryDigits",
       Edit(DialogOf<CDirIdLen>([] {
              // The command concerns the whole directory and not one entry, so only the table kind
              // is set and no row is selected, unlike the editors that go through OnSelected.
              theApp().SelectedTableKind = TK_PUBLIC_DIRECTORY;
              TheTree()->OnCommand(kCmdDirDigits, 0);
            }),
            [](platform::Dialog& d) { TypeInto(d, CDirIdLen::kDigitsEdit, "3"); }),
       {}},
      {"AnaloguePort",
       Edit(DialogOf<CConfBCA>([] { OpenPortDialog(1, 1); }),
            [](platform::Dialog& d) { d.PressButton(CConfBCA::kAmplifier); }),
       {},
       // The port's flash time stored: its options are another user's to
       // change beside the amplifier.
       [](FakePbx& fake) { fake.SetTextItem(0x3316, 0x0101, "c8"); }},
      {"ParametersNotices",
       Edit(SheetPage<CAnnPred>([] { OpenSystemLeaf(kParametersLeaf); }),
            [](platform::Dialog& page) {
              // The event is chosen before the notice, because the notice combo box applies to the
              // current event. Row 2 is the third event.
              page.ControlAs<platform::ListBox>(CAnnPred::IDC_EVENTS)->setCurrentRow(2);
              ChooseLastRow(page, CAnnPred::IDC_NOTICE);
            }),
       {}},
      {"StaticRoute",
       Edit(SheetPage<CStcRoute>([] { OpenSystemLeaf(kNetworkLeaf); }),
            [](platform::Dialog& page) {
              ChooseAddressRow(page, 0);
              TypeAddress(page, CStcRoute::IDC_MASK, "255.255.0.0");
            }),
       {}, [](FakePbx& fake) { fake.SetItem(0x33F0, 0x0000, testsupport::bytes::Fields({"a000000", "c0a80001", "ff000000"})); }},
      {"LocalNetwork",
       Edit(SheetPage<CLocalNets>([] { OpenSystemLeaf(kNetworkLeaf); }),
            [](platform::Dialog& page) {
              ChooseAddressRow(page, 2);
              TypeAddress(page, CLocalNets::IDC_MASK, "255.255.0.0");
            }),
       {}, [](FakePbx& fake) { fake.SetItem(0x33EA, 0x0000, testsupport::bytes::Fields({"a000000", "ff000000"})); }},
      {"ChargesPrintOutput",
       Edit(SheetPage<CDocPrint>([] { OpenSystemLeaf(kChargesLeaf); }),
            [](platform::Dialog& page) { page.PressButton(CDocPrint::IDC_TCP); }),
       {}, [](FakePbx& fake) {
         // Both words are stored with bits already set, so that the save has something to keep
         // beside the bit of the button pressed.
         fake.SetTextItem(0x2709, 0x0500, "200");
         fake.SetTextItem(0x270A, 0x0500, "200414");
       }},
      {"ExtensionDdiPage",
       Edit(SheetPage<CExtPoa>(OnSelected(TK_EXTENSIONS, {office::kReception}, kExtDdiPage)),
            [](platform::Dialog& page) { ChooseLastRow(page, CExtPoa::IDC_DDI); }),
       {}, [](FakePbx& fake) {
         // The DDI table is stored before the page opens, as the edit picks from the page's DDI
         // combo box and ChooseLastRow fails on an empty one.
         SeedDdiTable(fake);
         fake.SetTextItem(0x276B, 0x0500, "8");
       }},
      {"SharedLine",
       Edit(ModifyRow<CModSharedL>(ListPage<CSharedLines>(OnSelected(TK_EXTENSIONS, {office::kReception}, kExtSharedLinesPage)), 1),
            [](platform::Dialog& d) {
              // The trunk choice is pressed first and its combo box used after. SeedNumber
              // supplies a trunk number with its line for this case.
              d.PressButton(CModSharedL::kRadioTrunk);
              ChooseLastRow(d, CModSharedL::kTrunkCombo);
            }),
       {}, SeedNumber},
      {"EchoSuppression", ModifySecondEchoList, {}},
      // The same over a list as stored: the other values are another user's to keep.
      {"EchoSuppressionStored", ModifySecondEchoList, {},
       [](FakePbx& fake) { fake.SetItem(0x2735, 0x0500, testsupport::bytes::Fields({"400", "7f00", "64", "64"})); }},
      // Only the pool's end changed: the PBX's address and the pool's start
      // are another user's to keep.
      {"RemoteAccessPoolEnd",
       Edit(SheetPage<CRemAcc>([] { OpenSystemLeaf(kParametersLeaf); }),
            [](platform::Dialog& page) {
              page.ControlAs<platform::IpAddressCtrl>(CRemAcc::IDC_POOL_END)->SetText("192.168.0.250");
            }),
       {},
       [](FakePbx& fake) {
         fake.SetItem(0x2707, 0x0500, testsupport::bytes::Fields({"c0a80001", "c0a80064", "c0a800c8"}));
       }},
      {"RelayPortModify",
       Edit(DialogOf<CNewRelay>(OpenRelayModify), [](platform::Dialog& d) { TypeInto(d, CNewRelay::kPortEdit, "81"); }),
       {}, SeedRelay},
      {"PublicDirectoryNameModify",
       Edit(DialogOf<CModDir>(OnSelected(TK_PUBLIC_DIRECTORY, {1}, kCmdDirModify)),
            [](platform::Dialog& d) { TypeInto(d, CDirEntryDlg::kNameEdit, "Help"); }),
       {}, {}},
      {"PrivateDirectoryNameModify",
       Edit(ModifyRow<CModPDir>(ListPage<CExtDir>(OnSelected(TK_EXTENSIONS, {office::kReception}, kExtDirectoryPage)), 1),
            [](platform::Dialog& d) { TypeInto(d, CDirEntryDlg::kNameEdit, "Rescue"); }),
       {}, [](FakePbx& fake) {
         // The entry's place is in the token: 0x0300 holds entry 0 and 0x0301 entry 1, both under
         // the reception's id. The edit opens row 1, so "Help" becomes "Rescue" and "Bank" is not
         // touched.
         fake.SetItem(0x0300, office::kReception, testsupport::bytes::Fields({"7fff", "0612345678", "Bank"}));
         fake.SetItem(0x0301, office::kReception, testsupport::bytes::Fields({"7fff", "112", "Help"}));
       }},
      {"DdiEntryNameModify",
       Edit(ModifyRow<CModDDIE>(ListDialog<CDDITable>(OpenDdiEntries), 1),
            [](platform::Dialog& d) { TypeInto(d, CModDDIE::kNameEdit, "Lobby"); }),
       {}, SeedDdiTable},
      {"BarringTableOneList",
       [] {
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           // Page 0 is made active and then cast without a check, so the barring sheet must keep
           // its CModRestr page first.
           sheet.SetActivePage(0);
           auto& restr = *static_cast<CModRestr*>(sheet.Page(0));
           restr.SetItemText(CModRestr::kEntryEdit, "5");
           restr.PressButton(CModRestr::kAddButton);
           sheet.PressButton(IDOK);
           return sheet.result();
         });
         // The key is the id that the seed stores its item under. That seed passes the length 3
         // because its text holds a zero byte; without the length the string would end after the
         // question mark.
         Select(TK_BARRING_TABLES, {0x0800});
         TheTree()->OnCommand(kCmdBarringModify, 0);
       },
       {}, [](FakePbx& fake) { fake.SetTextItem(0x2C01, 0x0800, std::string("?\0" "9", 3)); }},
      {"CardRemoved",
       [] {
         // The answer is prepared before the dialog opens, since the question comes up while OK is
         // being handled and the test has no later moment to reply.
         AnswerYes("This change takes out ports");
         // Edit only builds a function; the empty brackets at the end call it. They are needed
         // here because this case does its own step first instead of handing the function to the
         // table.
         Edit(DialogOf<CConfCard>([] { OpenCardDialog(1); }),
              [](platform::Dialog& d) {
                auto* list = d.ControlAs<platform::ListBox>(CConfCard::kList);
                // The row is looked up by its text, so the case does not depend on where "None"
                // stands in the list of cards.
                list->setCurrentRow(list->FindStringExact("None"));
              })();
       },
       {}},
      {"SipPage",
       Edit(SheetPage<CConfEthS>([] { OpenSystemLeaf(kNetworkLeaf); }),
            [](platform::Dialog& page) { TypeInto(page, CConfEthS::IDC_SIP_PORT, "5070"); }),
       {}},
      {"SecondaryLan",
       Edit(SheetPage<CConfEthL2>([] { OpenSystemLeaf(kNetworkLeaf); }),
            [](platform::Dialog& page) { TypeInto(page, CConfEthL2::IDC_VLAN, "5"); }),
       {}},
  };
  return editors;
}

// The initialiser is what matters: it registers the table by name before main runs. The flag
// itself is not read, hence maybe_unused. The function is passed and not its result, so the table
// can be built later.
[[maybe_unused]] const bool kMoreEditorsTable = RegisterEditorTable("MoreEditors", Editors);

// WithParamInterface adds the parameter to a fixture that already has its own base. The parameter
// is an index and not the case itself, which keeps it small and easy to print.
class RefusedWriteSweepMoreTest : public RefusedWriteSweep, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(RefusedWriteSweepMoreTest, AFieldThePbxChangesWhileTheSaveWaitsStays) { MergeSweep(Editors()[GetParam()]); }

// Range leaves out its end, so the 27 cases get the indexes 0 to 26 and a new entry is picked up
// by itself. GoogleTest wants the case names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(MoreEditors, RefusedWriteSweepMoreTest, ::testing::Range<std::size_t>(0, Editors().size()),
                         TELVANE_SWEEP_CASE_NAMES(Editors));

}  // namespace
}  // namespace linktest::sweep_more
