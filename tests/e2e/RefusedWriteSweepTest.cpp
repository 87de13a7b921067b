// The refused-write sweep over the group, company, extension, DDI, LCR,
// trunk number, system, barring and network node editors and erases.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>

#include "RefusedWriteSweep.h"
#include "RoadEditors.h"
#include "ddi_lcr/ui/DdiTableList.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/ModPref.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/NewCarr.h"
#include "ddi_lcr/ui/NewDDI.h"
#include "extensions/ui/ExtDiv.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModInt.h"
#include "extensions/ui/RinumExt.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/GroupTable.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/GrpDiv.h"
#include "groups/ui/GrpListE.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModComp.h"
#include "groups/ui/ModMode.h"
#include "groups/ui/NewGrp.h"
#include "ip/ui/ModVPN.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ListBox.h"
#include "shell/Tree.h"
#include "system/ui/Music.h"
#include "system/ui/RemAcc.h"
#include "system/ui/SystemId.h"
#include "trunks/ui/BarringTableList.h"
#include "trunks/ui/ModRestr.h"
#include "trunks/ui/NewTkN.h"
#include "trunks/ui/TkListTk.h"
#include "trunks/ui/TkNDestPage.h"
#include "trunks/ui/TrunkNumberTable.h"

namespace linktest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;

// The trunk numbers' Destinations page, as their menu names it.
constexpr unsigned kCmdTknDestinationsPage = 32818;
// The extensions' Diversions page, as their menu names it.
constexpr unsigned kCmdExtDiversionsPage = 32802;

// Two extensions are selected, so the page edits both at once and a single save has writes for
// more than one record.
void OpenExtensionDiversions() {
  Select(TK_EXTENSIONS, {office::kReception, office::kLoopPhone});
  TheTree()->OnCommand(kCmdExtDiversionsPage, 0);
}

// The 0 is the leaf's key and not its position. OpenSystemLeaf looks up the position.
void OpenSystemIdentity() { OpenSystemLeaf(0); }

void OpenBarringTable() {
  // This is the key that the BarringTable case seeds. Its seeded text has a zero byte in the
  // middle, so the seed gives the length, 3, for the text not to end at that byte.
  Select(TK_BARRING_TABLES, {0x0800});
  TheTree()->OnCommand(kCmdBarringModify, 0);
}

void OpenGroupDiversions() {
  // Two groups again, so that what is chosen on the page is saved for both.
  Select(TK_GROUPS, {0x2000, 0x2001});
  TheTree()->OnCommand(kCmdGroupDiversionsPage, 0);
}

// The keys are the ones that OpenTrunkNumberDestinations selects. The seed has to be in the PBX
// before that function runs, or there would be no such records to select.
void SeedTwoTrunkNumbers(testsupport::FakePbx& fake) {
  fake.SetTextItem(0x2102, 0x0210, "7210");
  fake.SetTextItem(0x2102, 0x0211, "7211");
}

void OpenTrunkNumberDestinations() {
  Select(TK_TRUNK_NUMBERS, {0x0210, 0x0211});
  TheTree()->OnCommand(kCmdTknDestinationsPage, 0);
}

// Chooses the last row of a combo box, as the user does.
void ChooseLast(platform::Dialog& d, int combo) {
  // The signal is emitted by hand because setCurrentIndex does not send activated. With an empty
  // box both calls get -1, which means no row.
  auto* box = d.ControlAs<QComboBox>(combo);
  box->setCurrentIndex(box->count() - 1);
  emit box->activated(box->count() - 1);
}

// Erases the record of that key through the erase dialog, as the user does.
std::function<void()> EraseSelected(int kind, unsigned key, unsigned command = ID_ERASE) {
  // The command is a parameter because groups have an erase command of their own, while the nodes
  // and companies use the general one. The captures are copies, as the function runs after this
  // call has ended.
  return [kind, key, command] {
    // The dialog is confirmed with OK and its own result is returned, so the erase goes on as it
    // would for the user.
    platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
      d.PressButton(IDOK);
      return d.result();
    });
    Select(kind, {key});
    TheTree()->OnCommand(command, 0);
  };
}

// The cases have the same form as in the other sweep: a name, the saving function, the plain
// opener or {}, and an optional seed. Those that call New... or ModifyDesk use the shared scripts
// of RoadEditors, which set their own hooks and run the command. The vector is built once, so the
// indexes stay valid for the whole run.
const std::vector<EditorCase>& Editors() {
  static const std::vector<EditorCase> editors = {
      {"GroupDiversionsPage",
       [] {
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           CGrpDiv* page = ActivePage<CGrpDiv>(sheet);
           // Cancelling without the page makes the case change nothing, instead of using a null
           // pointer.
           if (!page) return IDCANCEL;
           // The kind is chosen before the target, as "201" is an extension and has to be looked
           // for among the targets of that kind. Index 0 is the first diversion on the page.
           ChooseStarting(page->ControlAs<QComboBox>(CGrpDiv::kKindCombos[0]), "Ext.");
           ChooseStarting(page->ControlAs<QComboBox>(CGrpDiv::kTargetCombos[0]), "201");
           // OK belongs to the sheet and not to the page, so it is the sheet that saves what the
           // page holds.
           sheet.PressButton(IDOK);
           return sheet.result();
         });
         OpenGroupDiversions();
       },
       OpenGroupDiversions},
      {"NewGroupWithMembers",
       [] { NewGroup("692", "Sales", {"201", "202"}); },
       {}},
      {"NewCompany",
       [] { NewCompany("Acme"); },
       {}},
      {"NewWorkingMode",
       [] { NewWorkingMode("Late"); },
       {}},
      {"ExtensionModify",
       [] { ModifyDesk("221", "Front desk"); },
       OpenDeskModify},
      {"ExtensionRenumbering",
       [] {
         platform::Dialog::SetModalHook<CRinumExt>([](CRinumExt& d) {
           // One start number is given for the two selected extensions, so the renumbering has to
           // change both of them from a single field.
           d.SetItemText(CRinumExt::kStartEdit, "300");
           d.PressButton(IDOK);
           return d.result();
         });
         Select(TK_EXTENSIONS, {office::kReception, office::kLoopPhone});
         TheTree()->OnCommand(kCmdExtRenumber, 0);
       },
       {}},
      {"NewDdiTable",
       [] { NewDdiTable("3", "Day", "0"); },
       {}},
      {"NewCarrier",
       [] { NewCarrier(nullptr, "Alpha", "12*P#"); },
       {}},
      {"ExtensionDiversionsPage",
       [] {
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           CExtDiv* page = ActivePage<CExtDiv>(sheet);
           if (!page) return IDCANCEL;
           // The diversions at index 0 and 2 are set and the one between them is left alone, so
           // the save has changes that are not next to each other.
           Choose(*page, CExtDiv::kKindCombos[0], "Ext.");
           Choose(*page, CExtDiv::kTargetCombos[0], "201");
           Choose(*page, CExtDiv::kKindCombos[2], "Ext.");
           Choose(*page, CExtDiv::kTargetCombos[2], "201");
           sheet.PressButton(IDOK);
           return sheet.result();
         });
         OpenExtensionDiversions();
       },
       OpenExtensionDiversions},
      {"NewTrunkNumber",
       [] { NewTrunkNumber("0612", nullptr); },
       {}},
      {"NewDiallingCode",
       [] { NewDiallingCode("Abroad", {"00", "001"}); },
       {}},
      {"SystemSheet",
       [] {
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           // Changes on two pages of the same sheet are saved by a single OK. A refusal can then
           // come after the first page's change has already been written.
           auto* id = ActivePage<CSystemId>(sheet);
           if (!id) return IDCANCEL;
           id->SetItemText(CSystemId::IDC_NAME, "Head office");
           auto* music = ActivePage<CMusic>(sheet);
           if (!music) return IDCANCEL;
           Choose(*music, CMusic::IDC_WAIT_KIND, "Notice 8");
           sheet.PressButton(IDOK);
           return sheet.result();
         });
         OpenSystemIdentity();
       },
       OpenSystemIdentity},
      {"BarringTable",
       [] {
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           // Both pages have the same class and differ only by their position, so they are reached
           // by index and not by type.
           for (int page : {0, 1}) {
             sheet.SetActivePage(page);
             // The cast is not checked at run time. It holds only as long as the sheet's first two
             // pages are CModRestr pages.
             auto& restr = *static_cast<CModRestr*>(sheet.Page(page));
             // The first page gets "5" and the second "0039". Add puts the typed entry in the
             // list, and the sheet's OK below saves both pages.
             restr.SetItemText(CModRestr::kEntryEdit, page == 0 ? "5" : "0039");
             restr.PressButton(CModRestr::kAddButton);
           }
           sheet.PressButton(IDOK);
           return sheet.result();
         });
         OpenBarringTable();
       },
       OpenBarringTable,
       [](testsupport::FakePbx& fake) { fake.SetTextItem(0x2C01, 0x0800, std::string("?\0" "9", 3)); }},
      {"NewVpnNode",
       [] { NewVpnNode("3", "Roma", "0612345"); },
       {},
       [](testsupport::FakePbx& fake) { fake.SetTextItem(0x2301, 0x0301, ""); }},
      {"TrunkNumberDestinationsPage",
       [] {
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           auto* page = ActivePage<CTkNDest1>(sheet);
           if (!page) return IDCANCEL;
           // The extension choice is pressed before the combo is used, since the combo holds the
           // target for that choice.
           page->PressButton(CTkNDest1::kMissedExt);
           auto* combo = page->ControlAs<QComboBox>(CTkNDest1::kMissedCombo);
           // The first row may already be the current one, and then setCurrentIndex changes
           // nothing. The emitted signal makes it count as a choice anyway.
           combo->setCurrentIndex(0);
           emit combo->activated(0);
           sheet.PressButton(IDOK);
           return sheet.result();
         });
         OpenTrunkNumberDestinations();
       },
       OpenTrunkNumberDestinations, SeedTwoTrunkNumbers},
      {"SystemRemoteAccessPage",
       [] {
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           auto* page = ActivePage<CRemAcc>(sheet);
           if (!page) return IDCANCEL;
           const char* addresses[] = {"192.168.0.1", "192.168.0.100", "192.168.0.200"};
           const int ids[] = {CRemAcc::IDC_PBX_ADDRESS, CRemAcc::IDC_POOL_START, CRemAcc::IDC_POOL_END};
           // The two arrays go together by index: the PBX's own address first, then the start and
           // the end of the pool. The end is above the start, 200 against 100.
           for (int i = 0; i < 3; ++i) page->ControlAs<platform::IpAddressCtrl>(ids[i])->SetText(addresses[i]);
           sheet.PressButton(IDOK);
           return sheet.result();
         });
         OpenSystemIdentity();
       },
       OpenSystemIdentity},
      {"SystemMusicPage",
       [] {
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           auto* music = ActivePage<CMusic>(sheet);
           if (!music) return IDCANCEL;
           // The last row is taken whatever its label, so this does not depend on how many notices
           // the box offers.
           ChooseLast(*music, CMusic::IDC_ALARM_NOTICE);
           music->SetItemText(CMusic::IDC_REPETITIONS, "3");
           music->SetItemText(CMusic::IDC_MINUTES, "5");
           Choose(*music, CMusic::IDC_GREETING_KIND, "Notice 2");
           sheet.PressButton(IDOK);
           return sheet.result();
         });
         OpenSystemIdentity();
       },
       OpenSystemIdentity},
      {"EraseVpnNode", EraseSelected(TK_VPN, 0x1003), {},
       [](testsupport::FakePbx& fake) {
         // The route 0x0301 is seeded beside the node because the node refers to it: "301" in the
         // last item is that key in hex text. The node's three items share the key 0x1003, which
         // the case erases.
         fake.SetTextItem(0x2301, 0x0301, "");
         fake.SetTextItem(0x3903, 0x1003, "Roma");
         fake.SetTextItem(0x3901, 0x1003, "0612345");
         fake.SetTextItem(0x3904, 0x1003, "301");
       }},
      {"EraseGroup", EraseSelected(TK_GROUPS, 0x2001, kCmdGroupErase), {}},
      {"EraseCompany", EraseSelected(TK_COMPANIES, 2), {},
       [](testsupport::FakePbx& fake) {
         // The company is record 2, and its other two items sit under 0x0502, which is 0x0500 plus
         // that 2.
         fake.SetTextItem(0x7001, 2, "Annex");
         fake.SetTextItem(0x27A0, 0x0502, "Holidays");
         fake.SetTextItem(0x27A1, 0x0502, "Day");
       }},
  };
  return editors;
}

// Registered under another name than the tables' sweep, which calls its own "TableEditors". The
// work is done by the initializer, as the program starts.
[[maybe_unused]] const bool kEditorsTable = RegisterEditorTable("Editors", Editors);

// The shared fixture brings the sweep itself, and WithParamInterface adds the index of the case.
class RefusedWriteSweepTest : public RefusedWriteSweep, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(RefusedWriteSweepTest, AFieldThePbxChangesWhileTheSaveWaitsStays) { MergeSweep(Editors()[GetParam()]); }

TEST_P(RefusedWriteSweepTest, EachRefusedChangeLeavesTheImageAsTheDataMemory) { Sweep(Editors()[GetParam()]); }

// The range follows the size of the table, here 20 cases with the indexes 0 to 19, and the cases'
// names are used to name the tests.
INSTANTIATE_TEST_SUITE_P(Editors, RefusedWriteSweepTest, ::testing::Range<std::size_t>(0, Editors().size()),
                         TELVANE_SWEEP_CASE_NAMES(Editors));
}  // namespace
}  // namespace linktest
