// The refused-write sweep over the editors of the DDI tables, Intercall
// destinations, least-cost routing, trunk lines, routes and IP services (web
// relays, mail services, the UC app), and over the tree's erases of their
// records.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>

#include "RefusedWriteSweep.h"
#include "RoadEditors.h"
#include "connection/LinkState.h"
#include "ddi_lcr/ui/AutoDDI.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/DdiTableList.h"
#include "ddi_lcr/ui/ICTbDest.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/LcrTarif.h"
#include "ddi_lcr/ui/ModDDIE.h"
#include "ddi_lcr/ui/ModDDITb.h"
#include "ddi_lcr/ui/ModTarif.h"
#include "ddi_lcr/ui/NewCarr.h"
#include "ddi_lcr/ui/NewICD.h"
#include "ddi_lcr/ui/RinumSuf.h"
#include "ip/ui/Dorvikuc.h"
#include "ip/ui/IpClientServiceTable.h"
#include "ip/ui/MailServ.h"
#include "ip/ui/ModRelayT.h"
#include "ip/ui/NewRelay.h"
#include "ip/ui/RelayTab.h"
#include "ip/ui/WebRelayTable.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "kit/RecordListBody.h"
#include "kit/RecordSheet.h"
#include "platform/Prompts.h"
#include "platform/ui/DayBoxes.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ReportList.h"
#include "platform/ui/TimePicker.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "support/ScriptedPrompter.h"
#include "support/StoredItems.h"
#include "system/ui/ModNumP.h"
#include "system/ui/ModTim.h"
#include "system/ui/NumberingPlanTable.h"
#include "system/ui/SysTimeoutTable.h"
#include "trunks/ui/NewRoute.h"
#include "trunks/ui/NewTkL.h"
#include "trunks/ui/RouteTable.h"
#include "trunks/ui/RouteTkL.h"
#include "trunks/ui/TrunkLineTable.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::table_sweep {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using testsupport::bytes::Fields;

// Keys shared by the seeds and the cases below: a seed writes a record under one of them, and the
// case must select that same key. The DDI table and the relay take theirs from the shared seeds,
// so that SeedDdiTable and SeedRelay fill the records erased here.
constexpr std::uint16_t kDdiTable = kSeededDdiTable, kCarrier = 0x0B01, kRelay = kSeededRelay;

// The user confirms the erase questions whose text has this part.
void ConfirmErases(const char* question) {
  // The cast gives null when the current prompter is not the scripted one, and then no answer is
  // set.
  if (auto* prompts = dynamic_cast<testsupport::ScriptedPrompter*>(platform::CurrentPrompter()))
    prompts->AnswerEvery(IDYES, question);
}

// After the user stopped at a refused write, the window that wrote is closed:
// what the hook would do next in it is not done.
bool Stopped() { return !connection::IsConnected(); }

// Presses a list's button on the row of that key.
void PressOnRow(platform::Dialog& d, platform::ReportList* list, std::int64_t key, int button) {
  // The row is found by the data it carries, not by its position, so a row added just before does
  // not shift the target. The selection comes first because the button works on it.
  list->SelectRowsWithData({key});
  d.PressButton(button);
}

// ---- DDI ----

// ---- Intercall ----

void SeedIntercall(testsupport::FakePbx& fake) {
  // This seed also sets an application-wide flag, beside what it writes to the fake PBX.
  theApp().IntercallEnabled = 1;
  fake.SetTextItem(0x0432, office::kDesk, "5");  // the desk's Intercall channel
  fake.SetTextItem(0x6001, 0x84, "Speech");
  fake.SetTextItem(0x6001, 0x85, "Alarm");
  fake.SetTextItem(0x27A1, 0x0500, "Day mode");
  fake.SetTextItem(0x27A2, 0x0500, "Night");
  // Working mode 2, which the PBX reports with its status.
  fake.SetStatus({'1', '9', 0, '1', '0', '2', 0, 'c', '0', 0, '0', 0, '2', 0});
  // The first field repeats the desk's channel, 5, and the second names one of the texts above: 84
  // is the item at 0x84, "Speech". The record keys 1 and 2 are the row data that the
  // IntercallDestinations case selects.
  fake.SetItem(0x6012, 1, Fields({"5", "84", "8000"}));
  fake.SetItem(0x6012, 2, Fields({"5", "85", "8002"}));
}

// Only the table kind is set, since the command needs no selected record. The case runs this both
// at the end of its save, once its hooks are in place, and as its plain opener.
void OpenIntercallDestinations() {
  theApp().SelectedTableKind = TK_INTERCALL;
  TheTree()->OnCommand(kCmdIntercallDestinations, 0);
}

// ---- LCR ----

void SeedScales(testsupport::FakePbx& fake) {
  // Numbers are stored as hex text. "a00" is the dialling code 0x0A00, "800" is 0x0800 with the
  // hour in the high byte, and "4b0" is 1200, the same digits that the LcrScales case types as
  // decimals. Both scales name the same code, so erasing that code concerns both of them.
  fake.SetItem(0x3400, kCarrier, Fields({"a00", "1", "800", "1200", "4b0", "1f4"}));
  fake.SetItem(0x3401, kCarrier, Fields({"a00", "2", "1300", "1800", "4b0", "1f4"}));
}

void OpenScales() {
  // The scales belong to a carrier, so the carrier has to be selected before the command. The key
  // is the one under which SeedScales writes.
  Select(TK_LEAST_COST_ROUTING, {kCarrier});
  TheTree()->OnCommand(kCmdLcrScales, 0);
}

void OpenCarrierModify() {
  Select(TK_LEAST_COST_ROUTING, {kCarrier});
  TheTree()->OnCommand(kCmdLcrModify, 0);
}

// ---- Trunk lines and routes ----

void SeedTwoLines(testsupport::FakePbx& fake) {
  // The keys 0x4000 and 0x4001 come back as "4000" and "4001" in the route's line list, in
  // SeedRouteOverTwoLines.
  fake.SetTextItem(0x2001, 0x4000, "0");
  fake.SetTextItem(0x2001, 0x4001, "0");
}

// Rows count from 0. Qt sends activated only for a choice made by the user, not for
// setCurrentIndex, so the signal is emitted by hand; otherwise the dialog's handler for it would
// not run.
void ChooseRow(platform::Dialog& d, int combo, int row) {
  auto* box = d.ControlAs<QComboBox>(combo);
  box->setCurrentIndex(row);
  emit box->activated(row);
}

// ---- IP services ----

void OpenRelayDurations() {
  // The kind goes in before the command, because the tree passes the command to the table of the
  // selected kind.
  theApp().SelectedTableKind = TK_WEB_RELAY;
  TheTree()->OnCommand(kCmdRelayDurations, 0);
}

// The UC app's leaf shows to the maker's service profile only.
void OpenUcApp() {
  // The profile is raised before the leaf is opened, as the leaf depends on it. The 3 in the next
  // call is the leaf's position and has nothing to do with the level.
  theApp().ProfileLevel = 3;
  TheTree()->OpenItem(TK_IP_CLIENT_SERVICES, 3);
}

// ---- Timers, services and expansions ----

void OpenTimer() {
  // The timer is named by its key here and no seed writes it, so the case relies on the record
  // being in the office that the sweep starts from.
  Select(TK_SYSTEM_TIMEOUTS, {0x05});
  TheTree()->OnCommand(CSysTimeoutTable::kCmdModify, 0);
}

void OpenService() {
  Select(TK_NUMBERING_PLAN, {0x13});
  TheTree()->OnCommand(CNumberingPlanTable::kCmdModify, 0);
}

// An expansion cabinet, which its erase takes with its card positions.
void SeedExpansion(testsupport::FakePbx& fake) {
  // The three items share the key 0x1301, which the EraseExpansion case selects. The first is an
  // address as eight hex digits, two for each byte: c0, a8, 00, 05.
  fake.SetTextItem(0x3C01, 0x1301, "c0a80005");
  fake.SetTextItem(0x3C02, 0x1301, "a");
  fake.SetTextItem(0x3C03, 0x1301, "North");
}

// ---- Erases from the tree ----

// The selected records erased as the tree's Erase does, the user confirming.
std::function<void()> TreeErase(int kind, std::uint16_t key) {
  // The kind and the key are captured by value because the returned function runs long after this
  // call has ended.
  return [kind, key] {
    // The hook is set when the case runs, not when the table of cases is built. It has to be there
    // before the command, which opens the erase dialog and does not return until that dialog
    // closes.
    platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
      d.PressButton(IDOK);
      return d.result();
    });
    Select(kind, {key});
    TheTree()->OnCommand(ID_ERASE, 0);
  };
}

// Two lines and a route over both, which a carrier selects.
void SeedRouteOverTwoLines(testsupport::FakePbx& fake) {
  SeedTwoLines(fake);
  fake.SetTextItem(0x2302, 0x0300, "1");
  // The lines are listed as 4001, then 4000, the order in which the NewRouteWithLines case adds
  // them. EraseTrunkLine erases 0x4000, so the line it takes is one that this route still lists.
  fake.SetItem(0x2301, 0x0300, Fields({"4001", "4000"}));
  // "300" is the route's key 0x0300 in hex text. The other references to the route are written the
  // same way.
  fake.SetTextItem(0x3105, kCarrier, "300");
}

// The route is also a VPN node's selection, the remote-access route and the
// backup route, which its erase clears first.
void SeedRouteNamedBySystemAndNode(testsupport::FakePbx& fake) {
  // On top of the carrier's reference from the base seed, three more items come to hold "300": one
  // under the node 0x1005 and two under 0x0500. An erase of 0x0300 therefore meets four references
  // from outside the route's own records.
  SeedRouteOverTwoLines(fake);
  fake.SetTextItem(0x3903, 0x1005, "Branch");
  fake.SetTextItem(0x3904, 0x1005, "300");
  fake.SetTextItem(0x2712, 0x0500, "300");
  fake.SetTextItem(0x2727, 0x0500, "300");
}

// Each case gives its name, the function that makes the change and saves it, the function that
// opens the same window without changing anything, and a seed for the fake PBX. The opener may be
// empty and the seed left out. The vector is built at the first call and then kept, so an index
// means the same case to the test generator and to both tests.
const std::vector<EditorCase>& Editors() {
  static const std::vector<EditorCase> editors = {
      {"DdiTableEntries",
       // An entry added, one moved to the greeting service, one erased.
       [] {
         // The answer is registered before the window opens, because the question is asked while
         // the list's Erase button is still being handled inside the hook below.
         ConfirmErases("erase the following DDI table entries");
         platform::Dialog::SetModalHook<CModDDIE>([](CModDDIE& d) {
           // One dialog class serves both adding and modifying, and a class has one hook, so the
           // hook must ask which of the two it is in. When adding, Cancel follows OK to end a
           // dialog that stays open for the next record.
           if (d.IsCreation()) {
             // The seeded entries use 21 and 22, so 23 does not collide with them.
             d.SetItemText(CModDDIE::kIncomingEdit, "23");
             Choose(d, CModDDIE::kDestCombo, "201-Desk");
             d.PressButton(IDOK);
             d.PressButton(IDCANCEL);
           } else {
             // Pressing a check box toggles it, so this moves the entry to the greeting only if
             // the box starts out clear. The seeded entry leads to an extension.
             d.PressButton(CModDDIE::kGreetingCheck);
             d.PressButton(IDOK);
           }
           return d.result();
         });
         platform::Dialog::SetModalHook<CDDITable>([](CDDITable& list) {
           list.PressButton(CDDITable::kAddButton);
           // The three steps are separate saves, and a refusal in one of them drops the link. The
           // later steps are then skipped, as a user would no longer have the window to work in.
           if (!Stopped()) PressOnRow(list, list.List(), 1, CDDITable::kModifyButton);
           if (!Stopped()) PressOnRow(list, list.List(), 2, CDDITable::kEraseButton);
           return IDCANCEL;
         });
         OpenDdiEntries();
       },
       OpenDdiEntries, SeedDdiTable},
      {"DdiAutoGeneration",
       // The entries replaced by one for each extension.
       [] {
         platform::Dialog::SetModalHook<CAutoDDI>([](CAutoDDI& d) {
           // The radio button has to be pressed before OK, which reads the choice.
           d.PressButton(CAutoDDI::kDeleteRadio);
           d.PressButton(IDOK);
           return d.result();
         });
         platform::Dialog::SetModalHook<CDDITable>([](CDDITable& list) {
           // The Auto button opens CAutoDDI from within this hook, so the hook for that dialog has
           // to be set already.
           list.PressButton(CDDITable::kAutoButton);
           return IDCANCEL;
         });
         OpenDdiEntries();
       },
       OpenDdiEntries, SeedDdiTable},
      {"DdiSuffixRenumbering",
       [] {
         platform::Dialog::SetModalHook<CRinumSuf>([](CRinumSuf& d) {
           d.SetItemText(CRinumSuf::kStartEdit, "41");
           d.PressButton(IDOK);
           return d.result();
         });
         platform::Dialog::SetModalHook<CDDITable>([](CDDITable& list) {
           // Both seeded entries are selected, so the renumbering starts at 41 and has more than
           // one entry to go through.
           list.List()->SelectRowsWithData({1, 2});
           list.PressButton(CDDITable::kRenumberButton);
           return IDCANCEL;
         });
         OpenDdiEntries();
       },
       OpenDdiEntries, SeedDdiTable},
      {"DdiTablesModify",
       [] {
         platform::Dialog::SetModalHook<CModDDITb>([](CModDDITb& d) {
           // Both fields differ from the seed, which has "Day" and "0", so neither of them is
           // saved unchanged.
           d.SetItemText(CModDDITb::kNameEdit, "Night");
           d.SetItemText(CModDDITb::kSuffixEdit, "7");
           d.PressButton(IDOK);
           return d.result();
         });
         OpenDdiModify();
       },
       OpenDdiModify, SeedDdiTable},
      {"IntercallDestinations",
       // A destination added, one changed, one erased.
       [] {
         ConfirmErases("erase the following Intercall destinations");
         platform::Dialog::SetModalHook<CNewICD>([](CNewICD& d) {
           if (d.IsCreation()) {
             // The kind of destination is set before the destination, as the label chosen next is
             // an extension's.
             d.PressButton(CNewICD::kExtRadio);
             Choose(d, CNewICD::kDestCombo, "200-Reception");
             d.PressButton(IDOK);
             d.PressButton(IDCANCEL);
           } else {
             d.PressButton(CNewICD::kExtRadio);
             Choose(d, CNewICD::kDestCombo, "201-Desk");
             d.PressButton(IDOK);
           }
           return d.result();
         });
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           // The destinations are a page inside a record sheet, so the hook is on the sheet and
           // the buttons are on the page. Without that page the sheet is cancelled and nothing is
           // changed.
           auto* page = ActivePage<CICTbDest>(sheet);
           if (!page) return IDCANCEL;
           page->PressButton(CICTbDest::kAddButton);
           if (!Stopped()) PressOnRow(*page, page->List(), 1, CICTbDest::kModifyButton);
           if (!Stopped()) PressOnRow(*page, page->List(), 2, CICTbDest::kEraseButton);
           return IDCANCEL;
         });
         OpenIntercallDestinations();
       },
       OpenIntercallDestinations, SeedIntercall},
      {"LcrScales",
       // A scale added, one changed, one erased.
       [] {
         ConfirmErases("erase the following scales");
         platform::Dialog::SetModalHook<CModTarif>([](CModTarif& d) {
           if (d.IsCreation()) {
             Choose(d, CModTarif::kCodeCombo, "Mobile");
             // The mask has the five bits 2 to 6 set.
             d.ControlAs<platform::DayBoxes>(CModTarif::kDays)->SetMask(0x7C);
             d.ControlAs<platform::TimePicker>(CModTarif::kStartPicker)->SetValue(0x0800);
             // The hour is in the high byte and the minute in the low one, both binary: 0x12 is 18
             // and 0x1E is 30, so the scale ends at 18:30. The start, 0x0800, is 08:00.
             d.ControlAs<platform::TimePicker>(CModTarif::kEndPicker)->SetValue(0x121E);
             d.SetItemText(CModTarif::kMinuteUnits, "0");
             d.SetItemText(CModTarif::kMinuteDecimals, "1200");
             d.SetItemText(CModTarif::kAnswerUnits, "0");
             d.SetItemText(CModTarif::kAnswerDecimals, "0500");
             d.PressButton(IDOK);
             d.PressButton(IDCANCEL);
           } else {
             // Only the decimals change, from the seeded 1200 to 900, while the units and the
             // other fields stay as they were loaded.
             d.SetItemText(CModTarif::kMinuteDecimals, "0900");
             d.PressButton(IDOK);
           }
           return d.result();
         });
         platform::Dialog::SetModalHook<CLcrTarif>([](CLcrTarif& d) {
           d.PressButton(CRecordListBody::kAddButton);
           // The row data start at 0 here, unlike the DDI and Intercall lists, where they start at
           // 1.
           if (!Stopped()) PressOnRow(d, d.List(), 0, CRecordListBody::kModifyButton);
           if (!Stopped()) PressOnRow(d, d.List(), 1, CRecordListBody::kEraseButton);
           return IDCANCEL;
         });
         OpenScales();
       },
       OpenScales, SeedScales},
      {"DiallingCodeErase",
       // The code goes with the scales that use it.
       [] {
         ConfirmErases("erase the following dialling codes");
         platform::Dialog::SetModalHook<CLcrPref>([](CLcrPref& d) {
           // 0x0A00 is the "a00" that both seeded scales hold in their first field.
           PressOnRow(d, d.List(), 0x0A00, CRecordListBody::kEraseButton);
           return IDCANCEL;
         });
         // The list of codes is opened for the table as a whole, so no carrier is selected. The
         // opener of this case is the scales window, where the loss of the code's scales can be
         // seen.
         theApp().SelectedTableKind = TK_LEAST_COST_ROUTING;
         TheTree()->OnCommand(kCmdLcrDialCodes, 0);
       },
       OpenScales, SeedScales},
      {"CarrierModify",
       [] {
         platform::Dialog::SetModalHook<CNewCarr>([](CNewCarr& d) {
           d.SetItemText(CNewCarr::kNameEdit, "Beta");
           d.SetItemText(CNewCarr::kMacroEdit, "1077");
           d.PressButton(IDOK);
           return d.result();
         });
         OpenCarrierModify();
       },
       OpenCarrierModify},
      {"NewTrunkLines",
       // Two lines on the Ethernet port, which many lines share.
       [] {
         platform::Dialog::SetModalHook<CNewTkL>([](CNewTkL& d) {
           // The port is matched by the start of its label, so the text after "0/00" does not
           // matter.
           ChooseStarting(d.ControlAs<QComboBox>(CNewTkL::kPortCombo), "0/00");
           d.PressButton(IDOK);
           // The second OK adds another line from the same open dialog, with the port left as it
           // was chosen.
           if (!Stopped()) d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         theApp().SelectedTableKind = TK_TRUNK_LINES;
         TheTree()->OnCommand(kCmdTrunkLineAdd, 0);
       },
       {}},
      {"NewRouteWithLines",
       [] {
         platform::Dialog::SetModalHook<CRouteTkL>([](CRouteTkL& d) {
           auto* available = d.ControlAs<platform::ListBox>(CRouteTkL::kAvailableList);
           // Row 1 is taken before row 0, so the lines join the route in the reverse of the list's
           // order. Going from the higher row down also keeps row 0 in place if an added line
           // leaves the list.
           for (int row : {1, 0}) {
             available->SelectOnly(row);
             d.PressButton(CRouteTkL::kAddButton);
           }
           d.PressButton(IDOK);
           return d.result();
         });
         platform::Dialog::SetModalHook<CNewRoute>([](CNewRoute& d) {
           // Row 1 is the second type in the list. Both hooks are set before the command because
           // both windows come up within it.
           ChooseRow(d, CNewRoute::kTypeCombo, 1);
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         theApp().SelectedTableKind = TK_ROUTES;
         TheTree()->OnCommand(kCmdRouteAdd, 0);
       },
       {}, SeedTwoLines},
      {"NewRelay",
       [] {
         platform::Dialog::SetModalHook<CNewRelay>([](CNewRelay& d) {
           d.SetItemText(CNewRelay::kNameEdit, "Gate");
           // This is the address that SeedRelay stores as "a000001", and the port 80 is its "50"
           // in hex. SeedRelay does not run for this case, so the two do not meet.
           d.ControlAs<platform::IpAddressCtrl>(CNewRelay::kAddressCtrl)->SetAddress(0x0A000001);
           d.SetItemText(CNewRelay::kPortEdit, "80");
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         theApp().SelectedTableKind = TK_WEB_RELAY;
         TheTree()->OnCommand(ID_ADD, 0);
       },
       {}},
      {"RelayRenumbered",
       // Another id: the relay is written there and erased at the old one.
       [] {
         platform::Dialog::SetModalHook<CNewRelay>([](CNewRelay& d) {
           // The new id is typed over the old one, and the name changes in the same save.
           d.SetItemText(CNewRelay::kIdEdit, "3");
           d.SetItemText(CNewRelay::kNameEdit, "Door");
           d.PressButton(IDOK);
           return d.result();
         });
         OpenRelayModify();
       },
       {}, SeedRelay},
      {"RelayDurations",
       [] {
         platform::Dialog::SetModalHook<CRelayTab>([](CRelayTab& tab) {
           // The hook for the inner dialog may be set this late, since that dialog does not open
           // before the Modify button is pressed below.
           platform::Dialog::SetModalHook<CModRelayT>([](CModRelayT& d) {
             d.SetItemText(CModRelayT::kDurationEdit, "1.5");
             d.PressButton(IDOK);
             return d.result();
           });
           PressOnRow(tab, tab.List(), 0, CRecordListBody::kModifyButton);
           return IDCANCEL;
         });
         OpenRelayDurations();
       },
       OpenRelayDurations, SeedRelay},
      {"MailServices",
       [] {
         platform::Dialog::SetModalHook<CMailServ>([](CMailServ& d) {
           d.SetItemText(CMailServ::kServerEdit, "192.168.1.25");
           d.SetItemText(CMailServ::kPortEdit, "587");
           d.PressButton(IDOK);
           return d.result();
         });
         OpenMailServices();
       },
       OpenMailServices,
       [](testsupport::FakePbx& fake) { fake.SetTextItem(0x2B14, 0x0500, "smtp.example.org"); }},
      {"UcApp",
       // The version is the last field written.
       [] {
         platform::Dialog::SetModalHook<CDorvikuc>([](CDorvikuc& d) {
           d.SetItemText(CDorvikuc::kContactEdit, "help@example.org");
           d.SetItemText(CDorvikuc::kVersionEdit, "12");
           d.PressButton(IDOK);
           return d.result();
         });
         OpenUcApp();
       },
       OpenUcApp},
      {"TimerModify",
       [] {
         platform::Dialog::SetModalHook<CModTim>([](CModTim& d) {
           d.SetItemText(CModTim::kValueEdit, "7000");
           d.PressButton(IDOK);
           return d.result();
         });
         OpenTimer();
       },
       OpenTimer},
      {"ServiceModify",
       [] {
         platform::Dialog::SetModalHook<CModNumP>([](CModNumP& d) {
           d.SetItemText(CModNumP::kDigitsEdit, "*55");
           d.PressButton(IDOK);
           return d.result();
         });
         OpenService();
       },
       OpenService},
      {"EraseExpansion", TreeErase(TK_EXPANSIONS, 0x1301), {}, SeedExpansion},
      {"EraseTrunkLine", TreeErase(TK_TRUNK_LINES, 0x4000), {}, SeedRouteOverTwoLines},
      {"EraseRoute", TreeErase(TK_ROUTES, 0x0300), {}, SeedRouteOverTwoLines},
      {"EraseRouteNamedBySystemAndNode", TreeErase(TK_ROUTES, 0x0300), {}, SeedRouteNamedBySystemAndNode},
      {"EraseDdiTable", TreeErase(TK_DDI, kDdiTable), {}, SeedDdiTable},
      {"EraseCarrier", TreeErase(TK_LEAST_COST_ROUTING, kCarrier), {}, SeedScales},
      {"EraseRelay", TreeErase(TK_WEB_RELAY, kRelay), {}, SeedRelay},
  };
  return editors;
}

// The constant exists for its initializer, which registers the table as the program starts. It
// passes the function and not the vector, and nothing reads the constant afterwards, hence the
// attribute.
[[maybe_unused]] const bool kTableEditorsTable = RegisterEditorTable("TableEditors", Editors);

// The parameter is an index into Editors() and not the case itself, so a test looks up its case
// when it runs.
class RefusedWriteSweepTablesTest : public RefusedWriteSweep, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(RefusedWriteSweepTablesTest, AFieldThePbxChangesWhileTheSaveWaitsStays) { MergeSweep(Editors()[GetParam()]); }

// This runs the same cases as the test above, through Sweep in place of MergeSweep.
TEST_P(RefusedWriteSweepTablesTest, EachRefusedChangeLeavesTheImageAsTheDataMemory) {
  Sweep(Editors()[GetParam()]);
}

// The end of the range is exclusive: 24 cases give the indexes 0 to 23. A case added to Editors()
// gets both tests without a change here.
INSTANTIATE_TEST_SUITE_P(TableEditors, RefusedWriteSweepTablesTest,
                         ::testing::Range<std::size_t>(0, Editors().size()), TELVANE_SWEEP_CASE_NAMES(Editors));

}  // namespace
}  // namespace linktest::table_sweep
