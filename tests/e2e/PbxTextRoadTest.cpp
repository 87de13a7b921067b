// Texts typed with accented letters reach the PBX in its code page,
// Windows-1252, through the text fields the road tests drive: the fake PBX
// holds one byte per letter ("ü" is 0xFC), never the UTF-8 pair.
#include <gtest/gtest.h>

#include <functional>

#include "../shell/LinkFixture.h"
#include "ddi_lcr/ui/DdiTableList.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/ModPref.h"
#include "ddi_lcr/ui/NewCarr.h"
#include "ddi_lcr/ui/NewDDI.h"
#include "extensions/ui/ModInt.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/GrpListE.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModComp.h"
#include "groups/ui/ModMode.h"
#include "groups/ui/NewGrp.h"
#include "ip/ui/ModVPN.h"
#include "ip/ui/NewRelay.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "kit/TableModule.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ListBox.h"
#include "shell/Tree.h"
#include "system/ui/SystemId.h"

namespace linktest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;

class PbxTextRoadTest : public LinkFixture {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
  // Selects the one leaf of `kind` with `key`.
  static void SelectLeaf(int kind, std::uint16_t key) {
    for (auto& leaf : TheTree()->Root(kind).leaves) leaf->selected = leaf->key == key ? 1 : 0;
  }
  // The value of the one item of `token` the fake PBX holds whose id is in
  // [low, high], with its closing NUL.
  std::string HeldText(std::uint16_t token, std::uint16_t low, std::uint16_t high) const {
    std::string found = "<none>";
    for (const auto& item : fake_.Items())
      if (item.token == token && item.id >= low && item.id <= high) found.assign(item.value.begin(), item.value.end());
    return found;
  }
};

TEST_F(PbxTextRoadTest, AccentedTextsReachThePbxOneBytePerLetter) {
  struct Case {
    const char* name;
    std::function<void()> edit;  // sets the text and presses OK
    std::uint16_t token, low, high;
    std::string held;
  };
  const Case cases[] = {
      {"DDI table name",
       [] {
         platform::Dialog::SetModalHook<CNewDDI>([](CNewDDI& d) {
           d.SetItemText(CNewDDI::kIdEdit, "3");
           d.SetItemText(CNewDDI::kNameEdit, "Dübendorf");
           d.SetItemText(CNewDDI::kSuffixEdit, "0");
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         theApp().SelectedTableKind = TK_DDI;
         TheTree()->OnCommand(kCmdDdiAdd, 0);
       },
       0x3500, 0x0E03, 0x0E03, std::string("D\xFC" "bendorf", 9) + '\0'},
      {"web relay name",
       [] {
         platform::Dialog::SetModalHook<CNewRelay>([](CNewRelay& d) {
           d.SetItemText(CNewRelay::kNameEdit, "Tür");
           d.ControlAs<platform::IpAddressCtrl>(CNewRelay::kAddressCtrl)->SetAddress(0x0A000001);
           d.SetItemText(CNewRelay::kPortEdit, "80");
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         theApp().SelectedTableKind = TK_WEB_RELAY;
         TheTree()->OnCommand(ID_ADD, 0);
       },
       0x3D02, 0x1400, 0x14FF, std::string("T\xFCr", 3) + '\0'},
      {"system name",
       [] {
         platform::Dialog::SetModalHook<CRecordSheet>([](platform::PropertySheet& sheet) {
           auto* id = dynamic_cast<CSystemId*>(sheet.ActivePage());
           if (!id) return IDCANCEL;
           id->SetItemText(CSystemId::IDC_NAME, "Società €");
           sheet.PressButton(IDOK);
           return sheet.result();
         });
         const auto& leaves = TheTree()->Root(TK_SYSTEM).leaves;
         for (int leaf = 0; leaf < static_cast<int>(leaves.size()); ++leaf)
           if (leaves[static_cast<std::size_t>(leaf)]->key == 0) TheTree()->OpenItem(TK_SYSTEM, leaf);
       },
       0x2701, 0x0500, 0x0500, std::string("Societ\xE0 \x80", 9) + '\0'},
      {"extension name",
       [] {
         platform::Dialog::SetModalHook<CModInt>([](CModInt& d) {
           d.SetItemText(CModInt::kNameEdit, "Müller");
           d.PressButton(IDOK);
           return d.result();
         });
         // Through the extensions' own menu: a bare tree command goes to the
         // table chosen last, whose dialog no hook would answer.
         SelectLeaf(TK_EXTENSIONS, office::kDesk);
         EXPECT_TRUE(TreeMenuCommand(TK_EXTENSIONS, kCmdExtModify));
       },
       0x0103, office::kDesk, office::kDesk, std::string("M\xFCller", 6) + '\0'},
      {"group name",
       [] {
         platform::Dialog::SetModalHook<CGrpListE>([](CGrpListE& d) {
           auto* available = d.ControlAs<platform::ListBox>(CGrpListE::kAvailableList);
           available->SetSel(0, true);
           emit available->selectNotice();
           d.PressButton(CGrpListE::kRightButton);
           d.PressButton(IDOK);
           return d.result();
         });
         platform::Dialog::SetModalHook<CNewGrp>([](CNewGrp& d) {
           d.SetItemText(CNewGrp::kNumberEdit, "691");
           d.SetItemText(CNewGrp::kNameEdit, "Città");
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         EXPECT_TRUE(TreeMenuCommand(TK_GROUPS, kCmdGroupAdd));
       },
       0x2402, 0x2001, 0x2001, std::string("Citt\xE0", 5) + '\0'},
      {"company name",
       [] {
         platform::Dialog::SetModalHook<CModComp>([](CModComp& d) {
           d.SetItemText(CModComp::kNameEdit, "Bäckerei");
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         EXPECT_TRUE(TreeMenuCommand(TK_COMPANIES, kCmdCompanyAdd));
       },
       0x7001, 1, 0x3F, std::string("B\xE4" "ckerei", 8) + '\0'},
      {"working mode name",
       [] {
         platform::Dialog::SetModalHook<CModMode>([](CModMode& d) {
           d.SetItemText(CModMode::kNameEdit, "Mañana");
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         platform::Dialog::SetModalHook<CMFList>([](CMFList& d) {
           d.PressButton(CMFList::kAddButton);
           return IDCANCEL;
         });
         SelectLeaf(TK_COMPANIES, 0);
         EXPECT_TRUE(TreeMenuCommand(TK_COMPANIES, kCmdCompanyWorkingModes));
       },
       0x27A2, 0x0500, 0x0500, std::string("Ma\xF1" "ana", 6) + '\0'},
      {"carrier name",
       [] {
         platform::Dialog::SetModalHook<CNewCarr>([](CNewCarr& d) {
           d.SetItemText(CNewCarr::kIdEdit, "5");
           d.SetItemText(CNewCarr::kNameEdit, "Télécom");
           d.SetItemText(CNewCarr::kMacroEdit, "12");
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         EXPECT_TRUE(TreeMenuCommand(TK_LEAST_COST_ROUTING, kCmdLcrAddCarrier));
       },
       0x3103, 0x0B05, 0x0B05, std::string("T\xE9l\xE9" "com", 7) + '\0'},
      {"dialling code name",
       [] {
         platform::Dialog::SetModalHook<CModPref>([](CModPref& d) {
           d.SetItemText(CModPref::kNameEdit, "Mobilità");
           d.SetItemText(CModPref::kCodeEdit, "39");
           d.PressButton(CModPref::kAddButton);
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         platform::Dialog::SetModalHook<CLcrPref>([](CLcrPref& d) {
           d.PressButton(CRecordListBody::kAddButton);
           return IDCANCEL;
         });
         EXPECT_TRUE(TreeMenuCommand(TK_LEAST_COST_ROUTING, kCmdLcrDialCodes));
       },
       0x3101, 0x0A01, 0x0AFF, std::string("Mobilit\xE0\0" "39\0", 12)},
      {"network node name",
       [] {
         platform::Dialog::SetModalHook<CModVPN>([](CModVPN& d) {
           d.SetItemText(CModVPN::kIdEdit, "3");
           d.SetItemText(CModVPN::kNameEdit, "Forlì");
           d.SetItemText(CModVPN::kPhoneEdit, "0612345");
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         EXPECT_TRUE(TreeMenuCommand(TK_VPN, ID_ADD));
       },
       0x3903, 0x1003, 0x1003, std::string("Forl\xEC", 5) + '\0'},
  };
  fake_.SetTextItem(0x2301, 0x0301, "");   // route 1, for a network node
  ConnectAndRead();
  Prompts().AnswerEvery(IDOK, "created");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A dialog the case does not drive fails it rather than waiting.
    platform::Dialog::SetFallbackModalHook([](platform::Dialog& d) {
      ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
      return IDCANCEL;
    });
    c.edit();
    platform::DrainPostedMessages();
    EXPECT_EQ(HeldText(c.token, c.low, c.high), c.held);
    platform::Dialog::ClearModalHooks();
  }
}

}  // namespace
}  // namespace linktest
