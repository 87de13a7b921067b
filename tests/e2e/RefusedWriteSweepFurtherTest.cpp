// The merge sweep over the dialogs opened from another editor (the network
// page's node settings and nodes list, the phone boxes' Modify, the working
// modes' switching times, a diversion's list of numbers), the ISDN and CO
// port dialogs of the drawing, the IP trunk number's line page, the UC app
// service and the page of an expansion unit.
#include <gtest/gtest.h>

#include <functional>

#include "NothingBeforeOkSweepOffices.h"
#include "PbxTextFields.h"
#include "RefusedWriteSweep.h"
#include "RoadEditors.h"
#include "connection/LinkState.h"
#include "equipment/ui/ConfCO.h"
#include "equipment/ui/ConfT0.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "extensions/ui/ExtDiv.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModPBox.h"
#include "extensions/ui/Telbox.h"
#include "groups/ui/CompanyCommands.h"
#include "extensions/ui/NewInt.h"
#include "ip/ui/Dorvikuc.h"
#include "ip/ui/NumVPN.h"
#include "ip/ui/NNSet.h"
#include "ip/ui/NetNodes.h"
#include "ip/ui/Network.h"
#include "kit/NexaloApp.h"
#include "kit/RecordListBody.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ReportList.h"
#include "shell/CommandIds.h"
#include "shell/Tree.h"
#include "system/ui/ExpConf.h"
#include "system/ui/SysType.h"
#include "trunks/ui/TkIpConf.h"
#include "trunks/ui/TrunkNumberPages.h"
#include "ui_helpers/ui/ModListN.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::sweep_further {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using pbx_text::DialogOf;
using pbx_text::Edit;
using pbx_text::Leaf;
using pbx_text::OnSelected;
using pbx_text::SheetPage;
using pbx_text::TypeInto;
using testsupport::FakePbx;
using testsupport::bytes::Fields;

constexpr unsigned kSystemLeaf = 0, kNetworkLeaf = 3, kPhoneBoxesLeaf = 6;
constexpr unsigned kUcAppService = 3;  // the IP client services' UC app, at the highest profile
constexpr std::uint16_t kIpNumber = 0x0210, kNode = 0x1005;
constexpr unsigned kCmdExtDiversionsPage = 32802;  // the extensions' diversions page, as their menu names it


void Put(FakePbx& fake, const std::vector<testsupport::ConfigItem>& items) {
  for (const auto& item : items) fake.SetItem(item.token, item.id, testsupport::Bytes(item.value.begin(), item.value.end()));
}

// The carrier with its ISDN and CO plug-ins, as configured and installed,
// and a synchronism priority stored on each port the cases open.
void SeedIsdnAndCo(FakePbx& fake) {
  Put(fake, CarrierWithIsdnAndCo());
  fake.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, kCarrierWithIsdnAndCo});
  fake.SetTextItem(0x3302, 0x0104, "1");
  fake.SetTextItem(0x3302, 0x0108, "2");
}

// A network node the PBX learned: its register server and address list.
void SeedNode(FakePbx& fake) {
  fake.SetTextItem(0x3A02, kNode, "c8000001");
  fake.SetItem(0x3A03, kNode, Fields({"c0a80001", "5", "c0a80002"}));
}

// The row of the list box chosen alone, as the user's click does.
void SelectFirstRow(platform::Dialog& d, int id) {
  auto* list = d.ControlAs<platform::ListBox>(id);
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->GetCount(), 0);
  list->clearSelection();
  list->item(0)->setSelected(true);
}

// The network page with a dialog of its buttons driven by `nested`, then
// the sheet cancelled (the nested dialog saves at its own OK).
template <class D>
std::function<void()> FromNetworkPage(int button, std::function<void(D&)> nested) {
  return [button, nested] {
    theApp().ProfileLevel = 3;
    platform::Dialog::SetModalHook<D>([nested](D& d) {
      nested(d);
      return d.result();
    });
    platform::Dialog::SetModalHook<CRecordSheet>([button](CRecordSheet& sheet) {
      CNetwork* page = ActivePage<CNetwork>(sheet);
      if (!page) return IDCANCEL;
      page->PressButton(button);
      sheet.PressButton(IDCANCEL);
      return sheet.result();
    });
    OpenSystemLeaf(kNetworkLeaf);
  };
}

void NodeSettings() {
  FromNetworkPage<CNNSet>(CNetwork::IDC_SETTINGS, [](CNNSet& d) {
    const auto& ext = CNNSet::kIds[CNNSet::EXTENSIONS];
    SelectFirstRow(d, ext.notReachable);
    d.PressButton(ext.add);
    d.PressButton(IDOK);
  })();
}

void NodeErase() {
  AnswerYes("erase the following nodes");
  FromNetworkPage<CNetNodes>(CNetwork::IDC_NODES_LIST, [](CNetNodes& d) {
    d.List()->SelectRowsWithData({kNode});
    d.PressButton(CRecordListBody::kEraseButton);
    d.PressButton(IDCANCEL);
  })();
}

void PhoneBoxModify() {
  platform::Dialog::SetModalHook<CModPBox>([](CModPBox& d) {
    auto* box = d.ControlAs<platform::ComboBox>(CModPBox::kExtensionCombo);
    box->setCurrentIndex(box->FindItemData(office::kDesk));
    emit box->selectNotice();
    d.PressButton(IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CTelbox>([](CTelbox& d) {
    d.List()->SelectRowsWithData({1});
    d.PressButton(CTelbox::kModifyButton);
    return IDCANCEL;
  });
  OpenSystemLeaf(kPhoneBoxesLeaf);
}

// Monday's time of mode 1 set; mode 2's time beside it is the user's to leave.
void SwitchingTimes() { SetSwitchingTime(1, 9, 0); }

void OpenDiversions() {
  Select(TK_EXTENSIONS, {office::kReception});
  TheTree()->OnCommand(kCmdExtDiversionsPage, 0);
}

// A number added to the reception's list of numbers, through the button
// beside it.
void DiversionNumberList() {
  platform::Dialog::SetModalHook<CModListN>([](CModListN& d) {
    d.SetItemText(CModListN::kNumberEdit, "0699");
    d.PressButton(CModListN::kAddButton);
    d.PressButton(IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
    CExtDiv* page = ActivePage<CExtDiv>(sheet);
    if (!page) return IDCANCEL;
    page->PressButton(CExtDiv::kListButtons[0]);
    sheet.PressButton(IDOK);
    return sheet.result();
  });
  OpenDiversions();
}

// Two extensions created on the VPN port: the creation asks how many at
// Create.
void NewVpnExtensions() {
  platform::Dialog::SetModalHook<CNumVPN>([](CNumVPN& d) {
    d.SetItemText(CNumVPN::kCountEdit, "2");
    d.PressButton(IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CNewInt>([](CNewInt& d) {
    Choose(d, CNewInt::kPortCombo, "VPN");
    d.SetItemText(CNewInt::kNumberEdit, "230");
    d.SetItemText(CNewInt::kNameEdit, "Far");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
    return d.result();
  });
  Select(TK_EXTENSIONS, {});
  TheTree()->OnCommand(kCmdExtAdd, 0);
}

template <class D>
std::function<void()> OnPort(int port, std::function<void(D&)> set) {
  return [port, set] {
    platform::Dialog::SetModalHook<D>([set](D& d) {
      set(d);
      d.PressButton(IDOK);
      return d.result();
    });
    OpenPortDialog(1, port);
  };
}

const std::vector<EditorCase>& Editors() {
  static const std::vector<EditorCase> editors = {
      {"NetworkNodeSettings", NodeSettings, {},
       [](FakePbx& fake) { fake.SetTextItem(0x0117, office::kReception, "1"); }},
      {"NetworkNodeErase", NodeErase, {}, SeedNode},
      {"PhoneBoxModify", PhoneBoxModify, {}, [](FakePbx& fake) { Put(fake, PhonesOfEveryVendor()); }},
      {"SwitchingTimes", SwitchingTimes, {},
       [](FakePbx& fake) {
         fake.SetTextItem(0x27A1, 0x0500, "Night");
         fake.SetTextItem(0x27A2, 0x0500, "Late");
         fake.SetItem(0x27C2, 0x0500, Fields({"700", "800"}));
       }},
      {"DiversionNumberList", DiversionNumberList, OpenDiversions,
       [](FakePbx& fake) { fake.SetTextItem(0x0409, office::kReception, "0612345678"); }},
      {"NewVpnExtensions", NewVpnExtensions, {},
       [](FakePbx& fake) {
         fake.SetTextItem(0x2719, ID_SYSTEM, "1001");  // the own node is node 1, beside the VPN node 5
         fake.SetTextItem(0x3903, kNode, "Branch");
         fake.SetTextItem(0x3904, kNode, "300");
       }},
      {"IsdnPortPointToPoint", OnPort<CConfT0>(4, [](CConfT0& d) { d.PressButton(CConfT0::kPointToPoint); }), {},
       SeedIsdnAndCo},
      {"CoPortMultiFrequency", OnPort<CConfCO>(8, [](CConfCO& d) { d.PressButton(CConfCO::kMultiFrequency); }), {},
       SeedIsdnAndCo},
      {"TrunkNumberIpLine",
       Edit(SheetPage<CTkIpConf>(OnSelected(TK_TRUNK_NUMBERS, {kIpNumber}, kCmdTknIpPage)),
            [](platform::Dialog& d) { TypeInto(d, CTkIpConf::kDomainEdit, "example.org"); }),
       {},
       [](FakePbx& fake) {
         fake.SetTextItem(0x2001, 0x4000, "0");  // its line
         fake.SetTextItem(0x2106, kIpNumber, "4000");
         fake.SetTextItem(0x2102, kIpNumber, "7210");
         fake.SetTextItem(0x2103, kIpNumber, "2");
         fake.SetTextItem(0x2113, kIpNumber, "0");
         fake.SetTextItem(0x2107, kIpNumber, "a000001");
         fake.SetTextItem(0x210B, kIpNumber, "acc");
       }},
      // The app's path stored beforehand: its record is held, each field one value.
      {"UcAppStored",
       Edit(DialogOf<CDorvikuc>([] { TheTree()->OpenItem(TK_IP_CLIENT_SERVICES, kUcAppService); }),
            [](platform::Dialog& d) { TypeInto(d, CDorvikuc::kContactEdit, "help@example.org"); }),
       {}, [](FakePbx& fake) { fake.SetTextItem(0x2B36, 0x0500, "/uc/"); }},
      {"ExpansionUnitPage",
       Edit(SheetPage<CExpConf>(Leaf(kSystemLeaf)),
            [](platform::Dialog& d) { TypeInto(d, CExpConf::IDC_MASTER_PORT, "5070"); }),
       {},
       [](FakePbx& fake) {
         fake.SetTextItem(0x2710, ID_SYSTEM, "a");
         Put(fake, CarrierWithIsdnAndCo());
         fake.SetEquipment({{10, 0, 0, 0, 0}, kCarrierWithIsdnAndCo});
         fake.SetTextItem(0x27E7, ID_SYSTEM, "c0a80001");
       }},
  };
  return editors;
}

[[maybe_unused]] const bool kFurtherEditorsTable = RegisterEditorTable("FurtherEditors", Editors);

class RefusedWriteSweepFurtherTest : public RefusedWriteSweep, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(RefusedWriteSweepFurtherTest, AFieldThePbxChangesWhileTheSaveWaitsStays) { MergeSweep(Editors()[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(FurtherEditors, RefusedWriteSweepFurtherTest, ::testing::Range<std::size_t>(0, Editors().size()),
                         TELVANE_SWEEP_CASE_NAMES(Editors));

// The system type page writes only off line, into the image alone: a
// connected sheet does not offer it, so no other user can change the PBX
// beside its save.
class SystemTypePage : public LinkFixture {
 protected:
  // Whether the System sheet, opened at the highest profile, has the page.
  bool SheetHasSystemType() {
    bool has = false;
    bool opened = false;
    platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
      opened = true;
      for (int i = 0; i < sheet.PageCount(); ++i) has = has || dynamic_cast<CSysType*>(sheet.Page(i)) != nullptr;
      return IDCANCEL;
    });
    OpenSystemLeaf(kSystemLeaf);
    platform::Dialog::ClearModalHooks();
    EXPECT_TRUE(opened);
    return has;
  }
};

TEST_F(SystemTypePage, IsOfferedOnlyOffLine) {
  theApp().ProfileLevel = 3;
  ConnectAndRead();
  EXPECT_FALSE(SheetHasSystemType());
  ASSERT_TRUE(Command(kCmdDisconnect));
  ASSERT_FALSE(connection::IsConnected());
  EXPECT_TRUE(SheetHasSystemType());
}

}  // namespace
}  // namespace linktest::sweep_further
