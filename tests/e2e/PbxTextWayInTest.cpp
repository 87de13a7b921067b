// The ways a typed text reaches the PBX other than a field read at OK: a row
// added to a list, and a page left for another tab. A letter the PBX's code
// page lacks is refused by name on each of them before anything is stored,
// deleted or downloaded; an accented letter the code page holds goes one
// byte per letter.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PbxTextFields.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/ModPref.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/GrpDiv.h"
#include "ip/ui/ConfEth1.h"
#include "ip/ui/ConfEth2.h"
#include "ip/ui/DhcpSrv.h"
#include "ip/ui/Network.h"
#include "trunks/ui/BarringCommands.h"
#include "trunks/ui/ModRestr.h"
#include "ui_helpers/ui/ModListN.h"

namespace linktest::pbx_text {
namespace {

constexpr unsigned kWayInIpSheetLeaf = 3;        // the System node's Ethernet card sheet
constexpr std::uint16_t kWayInBarring = 0x0800;  // barring table 0
constexpr std::uint16_t kWayInGroup = 0x2000;    // the office's group

std::function<void()> WayInIpSheet() {
  return [] { OpenSystemLeaf(kWayInIpSheetLeaf); };
}

// A new dialling code named "Ferry", from the dialling codes' list.
Opener WayInNewDialCode() {
  return [](const OnField& onField) {
    platform::Dialog::SetModalHook<CModPref>([onField](CModPref& d) {
      d.SetItemText(CModPref::kNameEdit, "Ferry");
      onField(d);
      return PressOk(d);
    });
    platform::Dialog::SetModalHook<CLcrPref>([](CLcrPref& d) {
      d.PressButton(CRecordListBody::kAddButton);
      return IDCANCEL;
    });
    theApp().SelectedTableKind = TK_LEAST_COST_ROUTING;
    TheTree()->OnCommand(kCmdLcrDialCodes, 0);
  };
}

// The list-of-numbers editor of the group's first diversion; OK there, then
// on the sheet.
Opener WayInGroupNumberList() {
  return [](const OnField& onField) {
    platform::Dialog::SetModalHook<CModListN>([onField](CModListN& editor) {
      onField(editor);
      editor.PressButton(IDOK);
      return editor.result();
    });
    SheetPage<CGrpDiv>(OnSelected(TK_GROUPS, {kWayInGroup}, kCmdGroupDiversionsPage))(
        [](platform::Dialog& page) { page.PressButton(CGrpDiv::kListButtons[0]); });
  };
}

TEST_F(PbxTextFieldsTest, ListEditorsRefuseAtAddALetterThePbxCannotHold) {
  const std::vector<ListEntry> editors = {
      // Any other character is an entry: "é" is stored as its byte.
      {"barring table: locked numbers",
       [](testsupport::FakePbx& fake) { fake.SetTextItem(0x2C01, kWayInBarring, std::string("5\0" "9", 3)); },
       SheetPage<CModRestr>(OnSelected(TK_BARRING_TABLES, {kWayInBarring}, kCmdBarringModify)),
       CModRestr::kEntryEdit, CModRestr::kAddButton, "0Ł1", "0é1", 0x2C01, kWayInBarring, kWayInBarring,
       "5,0\xE9" "1|9|"},
      {"dialling code: codes", {}, WayInNewDialCode(), CModPref::kCodeEdit, CModPref::kAddButton, "3Ł", "3é", 0x3101,
       0x0A00, 0x0AFF, "Ferry|3\xE9|"},
      {"DHCP server: MAC addresses", {}, SheetPage<CDhcpSrv>(WayInIpSheet()), CDhcpSrv::IDC_MAC, CDhcpSrv::IDC_ADD_MAC,
       "00A0B1C2D3Ł4", "00A0B1C2D3E4", 0x277A, 0x0500, 0x0500, "00A0B1C2D3E4|"},
      {"group diversion: list of numbers",
       [](testsupport::FakePbx& fake) { fake.SetTextItem(0x24B4, kWayInGroup, "0612345"); }, WayInGroupNumberList(),
       CModListN::kNumberEdit, CModListN::kAddButton, "06Ł", "0613", 0x24B4, kWayInGroup, kWayInGroup,
       "0612345|0613|"},
  };
  Prompts().AnswerEvery(IDOK, "created");
  AddEach(editors);
}

TEST_F(PbxTextFieldsTest, LeavingAPageRefusesALetterThePbxCannotHoldBeforeThePageActs) {
  fake_.SetGeneration(6);  // the servers' names go to the PBX
  const std::vector<LeftField> fields = {
      // Leaving the LAN page with a new versions list deletes the versions
      // chosen and downloads the list.
      {"LAN: versions list",
       [](testsupport::FakePbx& fake) { fake.SetTextItem(0x2746, 0x0500, "2.7"); },
       LeaveByTab<CConfEth1>(WayInIpSheet()), CConfEth1::IDC_VERSIONS_LIST, Server() + "Łodz/", 0x2746, 0x0500},
      {"WAN: public host",
       [](testsupport::FakePbx& fake) { fake.SetTextItem(0x27E1, 0x0500, std::string("a010203\x7f" "13c4")); },
       LeaveByTab<CConfEth2>(WayInIpSheet()), CConfEth2::IDC_PUBLIC_ADDRESS, "pbx.Łodz.example", 0x27E1, 0x0500},
      {"network: VPN server", {}, LeaveByTab<CNetwork>(WayInIpSheet()), CNetwork::IDC_SERVER_ADDRESS, "vpn.Łodz.pl",
       0x27FE, 0x0500},
  };
  LeaveEach(fields);
}

// The LAN page's server lists offer the servers remembered in the program's
// settings, which a hand or another program may have written with any
// letter. One holding a letter the PBX's code page lacks, once chosen, is
// refused by name where it is used: the versions list is not downloaded and
// the versions chosen stay on the PBX.
TEST_F(PbxTextFieldsTest, ARememberedServerThePbxCannotHoldIsRefusedWhenChosen) {
  fake_.SetTextItem(0x2746, 0x0500, "2.7");
  ConnectAndRead();
  const std::string remembered = Server() + "Łodz/";
  const struct {
    const char* name;
    std::vector<std::pair<int, std::string>> choices;  // in order, each refused
  } cases[] = {
      {"versions list", {{CConfEth1::IDC_VERSIONS_LIST, remembered}}},
      {"local server", {{CConfEth1::IDC_LOCAL_SERVER, remembered}}},
      // The local server chosen stays shown: the versions list chosen next
      // would load with it.
      {"versions list with that local server",
       {{CConfEth1::IDC_LOCAL_SERVER, remembered}, {CConfEth1::IDC_VERSIONS_LIST, Server()}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    theApp().ProvisioningUrls = {Server(), remembered};
    FailOtherDialogs();
    const std::string before = Shown(fake_.Item(0x2746, 0x0500));
    std::size_t downloads = 0;
    platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
      auto* page = PageOf<CConfEth1>(sheet);
      if (!page) return IDCANCEL;
      downloads = provisioning_.Requests().size();
      for (const auto& [combo, text] : c.choices) {
        Prompts().Expect(IDOK, "The character \"Ł\" cannot be stored in the Pabx");
        auto* box = page->ControlAs<QComboBox>(combo);
        const int row = box->findText(QString::fromStdString(text));
        EXPECT_GT(row, 0) << text;
        box->setCurrentIndex(row);
        emit box->activated(row);
      }
      EXPECT_EQ(provisioning_.Requests().size(), downloads) << "the download server";
      sheet.PressButton(IDCANCEL);
      return sheet.result();
    });
    WayInIpSheet()();
    platform::DrainPostedMessages();
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Shown(fake_.Item(0x2746, 0x0500)), before) << "the PBX";
    platform::Dialog::ClearModalHooks();
  }
}

}  // namespace
}  // namespace linktest::pbx_text
