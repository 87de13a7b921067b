// The merge sweep over the system's option pages, the Ethernet card's
// pages, the charges documentation, the automatic selections, the speed
// dials, the ACD numbers, the Intercall events and the client services.
#include <gtest/gtest.h>

#include <functional>

#include "PbxTextFields.h"
#include "RefusedWriteSweep.h"
#include "ddi_lcr/ui/ICTbEvt.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "ddi_lcr/ui/NewICE.h"
#include "extensions/ui/ACD.h"
#include "extensions/ui/NewACD.h"
#include "extensions/ui/ModSpeed.h"
#include "extensions/ui/SpeedDial.h"
#include "ip/ui/ConfEth2.h"
#include "ip/ui/DhcpSrv.h"
#include "ip/ui/Network.h"
#include "ip/ui/OptVOIP.h"
#include "ip/ui/SmsServ.h"
#include "kit/NexaloApp.h"
#include "system/ui/AddAuxil.h"
#include "system/ui/AutoSel.h"
#include "system/ui/Disables.h"
#include "system/ui/DocAdd.h"
#include "system/ui/ModAdAux.h"
#include "system/ui/ModAutoD.h"
#include "system/ui/OptConf.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::sweep_system {
namespace {

using pbx_text::DialogOf;
using pbx_text::Edit;
using pbx_text::Leaf;
using pbx_text::ListDialog;
using pbx_text::ListPage;
using pbx_text::ModifyRow;
using pbx_text::OnSelected;
using pbx_text::SheetPage;
using pbx_text::TypeInto;
using testsupport::FakePbx;
using testsupport::bytes::Fields;

// The System node's leaves.
constexpr unsigned kOptionsLeaf = 1, kChargesLeaf = 2, kNetworkLeaf = 3, kSpeedDialsLeaf = 4, kAutoSelectionLeaf = 5;
constexpr unsigned kExtAcdPage = 32803;  // the extensions' ACD page, as their menu names it
// Used as the id of the stored item and as the row to open, so the charge service case cannot seed
// one record and edit another.
constexpr std::uint16_t kChargeService = 0x0100;

// The buttons are pressed in the order given. This matters where one box leads to the next, as the
// charges case presses the enabling box before the extension calls. The list is copied into the
// function, which outlives the call.
std::function<void(platform::Dialog&)> Click(std::vector<int> boxes) {
  return [boxes](platform::Dialog& d) {
    for (int box : boxes) d.PressButton(box);
  };
}

// The text is kept by value for the same reason as in Click: the table stores the function and
// runs it much later.
std::function<void(platform::Dialog&)> Type(int control, std::string text) {
  return [control, text](platform::Dialog& d) { TypeInto(d, control, text); };
}

// The system's option words with bits of several pages set.
void SeedOptionWords(FakePbx& fake) {
  // Pages of different leaves share these two words, so a page must write back the bits it does
  // not show. In hex, 200014 has three bits set: 200000, 10 and 4.
  fake.SetTextItem(0x2709, 0x0500, "200");
  fake.SetTextItem(0x270A, 0x0500, "200014");
}

void SeedDhcp(FakePbx& fake) {
  fake.SetTextItem(0x2709, 0x0500, "208");  // the server runs
  fake.SetItem(0x2777, 0x0500, Fields({"c0a80064", "c0a800c8"}));
  fake.SetTextItem(0x2779, 0x0500, "ffffff00");
  fake.SetTextItem(0x2778, 0x0500, "c0a80001");
}

// The edits are built from the inside out: the innermost function opens the sheet or dialog,
// ListPage or ListDialog reaches the list, ModifyRow opens the row with the given data, and Edit
// applies Click or Type.
const std::vector<EditorCase>& Editors() {
  static const std::vector<EditorCase> editors = {
      {"ConfigurationOptions",
       Edit(SheetPage<COptConf>(Leaf(kOptionsLeaf)), Click({COptConf::IDC_NEW_PNN, COptConf::IDC_LCR})), {},
       SeedOptionWords},
      {"VoipOptions",
       Edit(SheetPage<COptVOIP>(Leaf(kOptionsLeaf)),
            Click({COptVOIP::IDC_SYMMETRIC_RTP, COptVOIP::IDC_NO_SILENCE_SUPPRESSION})),
       {}, SeedOptionWords},
      {"TestIsdn", Edit(SheetPage<CDisables>(Leaf(kOptionsLeaf)), Click({1213})), {},
       [](FakePbx& fake) { fake.SetTextItem(0x2728, 0x0500, "10"); }},
      {"ChargesOptions", Edit(SheetPage<CDocAdd>(Leaf(kChargesLeaf)), Click({CDocAdd::IDC_ENABLING, CDocAdd::IDC_EXTENSION_CALLS})),
       {}, SeedOptionWords},
      {"NetworkPage", Edit(SheetPage<CNetwork>(Leaf(kNetworkLeaf)), Click({CNetwork::IDC_HIGH_SPEED})), {},
       SeedOptionWords},
      {"DhcpServer", Edit(SheetPage<CDhcpSrv>(Leaf(kNetworkLeaf)), Type(CDhcpSrv::IDC_POOL_END, "192.168.0.150")), {},
       SeedDhcp},
      {"WanPage", Edit(SheetPage<CConfEth2>(Leaf(kNetworkLeaf)), Type(CConfEth2::IDC_PUBLIC_PORT, "5061")), {},
       [](FakePbx& fake) {
         fake.SetItem(0x27E1, 0x0500, Fields({"c0a80001", "13c4"}));
       }},
      {"AutoSelectionModify",
       Edit(ModifyRow<CModAutoD>(ListDialog<CAutoSel>(Leaf(kAutoSelectionLeaf)), 0), Type(CModAutoD::kNumberEdit, "06")),
       {}, [](FakePbx& fake) { fake.SetItem(0x2790, 0x0500, Fields({"8001", "4", "c00", "0"})); }},
      {"ChargeServiceModify",
       Edit(ModifyRow<CModAdAux>(ListPage<CAddAuxil>(Leaf(kChargesLeaf)), kChargeService), Type(CModAdAux::kNameEdit, "Caffe")),
       {}, [](FakePbx& fake) { fake.SetItem(0x2E01, kChargeService, Fields({"a", "Bar"})); }},
      {"AcdNumberModify",
       Edit(ModifyRow<CNewACD>(ListPage<CACD>(OnSelected(TK_EXTENSIONS, {office::kReception}, kExtAcdPage)), 0),
            Type(CNewACD::kNumberEdit, "252")),
       {}, [](FakePbx& fake) { fake.SetTextItem(0x2900, office::kReception, "250"); }},
      {"IntercallEventModify",
       [] {
         // Intercall is switched on before its command is sent, so this case cannot be a bare
         // Edit; it builds one after that step and calls it at once.
         theApp().IntercallEnabled = 1;
         Edit(ModifyRow<CNewICE>(ListDialog<CICTbEvt>([] {
                                   // The events command needs the table kind but no selected row.
                                   // The event is picked later in the dialog's list, by 0x84, the
                                   // id its seed uses.
                                   theApp().SelectedTableKind = TK_INTERCALL;
                                   TheTree()->OnCommand(kCmdIntercallEvents, 0);
                                 }),
                                 0x84),
              Type(CNewICE::kDescriptionEdit, "Voice"))();
       },
       {}, [](FakePbx& fake) { fake.SetTextItem(0x6001, 0x84, "Speech"); }},
      {"SpeedDialModify",
       Edit(ModifyRow<CModSpeed>(ListDialog<CSpeedDial>(Leaf(kSpeedDialsLeaf)), 0), Type(CModSpeed::kDigitsEdit, "0612")),
       {}},
      {"SmsServices",
       Edit(DialogOf<CSmsServ>([] { TheTree()->OpenItem(TK_IP_CLIENT_SERVICES, 0); }),
            Type(CSmsServ::kServerEdit, "sms.example.org")),
       {}},
  };
  return editors;
}

// Passing the function lets the table be built when it is first asked for, whichever file's
// constants are initialised first.
[[maybe_unused]] const bool kSystemEditorsTable = RegisterEditorTable("SystemEditors", Editors);

class RefusedWriteSweepSystemTest : public RefusedWriteSweep, public ::testing::WithParamInterface<std::size_t> {};

// GetParam is an index into the table and stays in range because the instantiation below takes its
// end from the same table.
TEST_P(RefusedWriteSweepSystemTest, AFieldThePbxChangesWhileTheSaveWaitsStays) { MergeSweep(Editors()[GetParam()]); }

// The 13 cases get the indexes 0 to 12, as the end of the range is not included.
INSTANTIATE_TEST_SUITE_P(SystemEditors, RefusedWriteSweepSystemTest, ::testing::Range<std::size_t>(0, Editors().size()),
                         TELVANE_SWEEP_CASE_NAMES(Editors));

}  // namespace
}  // namespace linktest::sweep_system
