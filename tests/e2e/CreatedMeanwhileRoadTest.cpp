// Creations against a PBX whose other users create records while the
// creation dialog stands open: the PBX announces a record at the id the
// dialog proposed, or with the number or name the user typed. Create asks
// the store as it decides: the PBX's record stays as it is, the user is told
// that the id, number or name is in use, and the dialog stays open with what
// was typed (a taken proposal gives way to the next free id).
#include <gtest/gtest.h>

#include <QComboBox>

#include "CreationCases.h"
#include "PbxTextFields.h"
#include "ddi_lcr/IntercallRecords.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/DdiTableList.h"
#include "ddi_lcr/ui/ICTbEvt.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/ModDDIE.h"
#include "ddi_lcr/ui/ModPref.h"
#include "ddi_lcr/ui/NewDDI.h"
#include "ddi_lcr/ui/NewICE.h"
#include "groups/ui/CompanyCommands.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModGrp.h"
#include "groups/ui/NewGrp.h"
#include "groups/ui/ModComp.h"
#include "groups/ui/ModMode.h"
#include "image/ConfigImage.h"
#include "ip/ui/ModVPN.h"
#include "ip/ui/NewRelay.h"
#include "platform/ui/IpAddressCtrl.h"
#include "connection/LinkState.h"
#include "store/PbxFrames.h"
#include "system/ui/AddAuxil.h"
#include "system/ui/ExpansionTable.h"
#include "system/ui/ModAdAux.h"
#include "system/ui/NewExp.h"
#include "trunks/ui/BarringCommands.h"
#include "trunks/ui/NewRestr.h"
#include "trunks/ui/ModTkN.h"
#include "trunks/ui/NewTkN.h"
#include "trunks/ui/TkListTk.h"
#include "trunks/ui/TrunkNumberTable.h"

namespace linktest::created_meanwhile {
namespace {

using pbx_text::ItemOf;
using pbx_text::Shown;

constexpr unsigned kChargesLeaf = 2;  // the System node's charges sheet

using creations::AddInList;
using creations::ChooseFirstRow;
using creations::Creator;
using creations::IdFrom;
using creations::IntercallEvents;
using creations::Made;
using creations::NewIn;
using creations::SeedIntercallEvent;

struct TakenCase {
  const char* name;
  std::function<void(testsupport::FakePbx&)> seed;
  Creator open;
  // Types the new record's fields; gives what the PBX makes meanwhile (which
  // may depend on what the dialog proposed).
  std::function<Made(platform::Dialog&)> type;
  const char* refusal;  // what Create tells the user
  // The field whose text a taken proposal replaces by the next free id
  // (0: none), and the text it showed.
  int proposal = 0;
  // Further checks afterwards.
  std::function<void(const testsupport::FakePbx&)> after = {};
};

class CreatedMeanwhileTest : public creations::CreationRoadTest {
 protected:
  void RunEach(const std::vector<TakenCase>& cases) {
    for (const TakenCase& c : cases)
      if (c.seed) c.seed(fake_);
    ConnectAndRead();
    for (const TakenCase& c : cases) {
      SCOPED_TRACE(c.name);
      platform::Dialog::SetFallbackModalHook([](platform::Dialog& d) {
        ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
        return platform::IDCANCEL;
      });
      Made made{};
      std::string proposed, shownAfter;
      Prompts().Expect(platform::IDOK, c.refusal);
      c.open([&](platform::Dialog& d) {
        if (c.proposal) proposed = d.GetItemText(c.proposal);
        made = c.type(d);
        Announce(made);
        d.PressButton(platform::IDOK);
        EXPECT_EQ(d.result(), 0) << "the dialog closed";
        if (c.proposal) shownAfter = d.GetItemText(c.proposal);
      });
      platform::Dialog::ClearModalHooks();
      platform::DrainPostedMessages();
      EXPECT_TRUE(Prompts().AllAnswered());
      EXPECT_TRUE(connection::IsConnected());
      EXPECT_EQ(Shown(fake_.Item(made.token, made.id)), made.fields) << "the PBX";
      EXPECT_EQ(testsupport::StoredFields(made.token, made.id), made.fields) << "the data memory";
      if (c.proposal) EXPECT_NE(shownAfter, proposed) << "the taken proposal is still proposed";
      if (c.after) c.after(fake_);
    }
  }
};

TEST_F(CreatedMeanwhileTest, ARecordThePbxMakesAtTheProposedIdIsNotWrittenOver) {
  theApp().ProfileLevel = 3;
  RunEach({
      {"DDI table", {}, NewIn<CNewDDI>(MenuCommand(TK_DDI, kCmdDdiAdd)),
       [](platform::Dialog& d) {
         d.SetItemText(CNewDDI::kNameEdit, "Mine");
         d.SetItemText(CNewDDI::kSuffixEdit, "5");
         return Made{0x3500, IdFrom(d, CNewDDI::kIdEdit, 0x0E00), "Theirs|"};
       },
       "Id already used!", CNewDDI::kIdEdit},
      {"DDI table entry", SeedDdiTable, AddInList<CModDDIE>(pbx_text::ListDialog<CDDITable>(OpenDdiEntries)),
       [](platform::Dialog& d) {
         d.SetItemText(CModDDIE::kIncomingEdit, "33");
         ChooseFirstRow(d, CModDDIE::kDestCombo);
         const auto n = static_cast<std::uint16_t>(std::stoi(d.GetItemText(CModDDIE::kIdEdit)));
         return Made{static_cast<std::uint16_t>(0x3600 | n), kSeededDdiTable, "44|8001|Theirs|44|0|0|0|"};
       },
       "Id already used!", CModDDIE::kIdEdit},
      // A greeting entry is held under the other token: not deleted either.
      {"DDI table entry over a greeting entry", SeedDdiTable,
       AddInList<CModDDIE>(pbx_text::ListDialog<CDDITable>(OpenDdiEntries)),
       [](platform::Dialog& d) {
         d.SetItemText(CModDDIE::kIncomingEdit, "35");
         ChooseFirstRow(d, CModDDIE::kDestCombo);
         const auto n = static_cast<std::uint16_t>(std::stoi(d.GetItemText(CModDDIE::kIdEdit)));
         return Made{static_cast<std::uint16_t>(0x3700 | n), kSeededDdiTable, "45|8001|Theirs|45|0|1|"};
       },
       "Id already used!", CModDDIE::kIdEdit},
      {"Intercall event", SeedIntercallEvent, AddInList<CNewICE>(IntercallEvents()),
       [](platform::Dialog& d) {
         d.SetItemText(CNewICE::kIdEdit, "200");
         d.SetItemText(CNewICE::kDescriptionEdit, "Alarm");
         return Made{0x6001, 200, "Fire|"};
       },
       "Id already used!"},
      {"auxiliary charge service", {},
       AddInList<CModAdAux>(pbx_text::ListPage<CAddAuxil>([] { OpenSystemLeaf(kChargesLeaf); })),
       [](platform::Dialog& d) {
         d.SetItemText(CModAdAux::kNameEdit, "Bar");
         return Made{0x2E01, IdFrom(d, CModAdAux::kCodeEdit, 0x100), "|Wifi|"};
       },
       "Id already used!", CModAdAux::kCodeEdit},
      {"VPN node", [](testsupport::FakePbx& fake) { fake.SetTextItem(0x2301, 0x0301, ""); }, NewIn<CModVPN>(MenuCommand(TK_VPN, ID_ADD)),
       [](platform::Dialog& d) {
         d.SetItemText(CModVPN::kNameEdit, "Torino");
         d.SetItemText(CModVPN::kPhoneEdit, "011");
         return Made{0x3903, IdFrom(d, CModVPN::kIdEdit, 0x1000), "Napoli|"};
       },
       "Id already used!", CModVPN::kIdEdit,
       [](const testsupport::FakePbx& fake) {
         for (const auto& item : fake.Items())
           if (item.token == 0x3901) EXPECT_NE(Shown(item.value), "011|") << "written to node " << item.id;
       }},
      {"web relay", {}, NewIn<CNewRelay>(MenuCommand(TK_WEB_RELAY, ID_ADD)),
       [](platform::Dialog& d) {
         d.SetItemText(CNewRelay::kNameEdit, "Gate");
         d.ControlAs<platform::IpAddressCtrl>(CNewRelay::kAddressCtrl)->SetAddress(0x0A000001);
         d.SetItemText(CNewRelay::kPortEdit, "80");
         return Made{0x3D02, IdFrom(d, CNewRelay::kIdEdit, 0x1400), "Door|"};
       },
       "Id already used!", CNewRelay::kIdEdit},
      {"working mode", {},
       AddInList<CModMode>(pbx_text::ListDialog<CMFList>([] {
         Select(TK_COMPANIES, {0});
         TheTree()->OnCommand(kCmdCompanyWorkingModes, 0);
       })),
       [](platform::Dialog& d) {
         d.SetItemText(CModMode::kNameEdit, "Late");
         const std::string number = d.GetItemText(CModMode::kNumberLabel);
         const auto mode = static_cast<std::uint16_t>(std::stoi(number.substr(number.rfind(' ') + 1)));
         return Made{static_cast<std::uint16_t>(0x27A0 | mode), 0x0500, "Theirs|"};
       },
       "Id already used!", CModMode::kNumberLabel},
      {"barring table", {}, NewIn<CNewRestr>(MenuCommand(TK_BARRING_TABLES, kCmdBarringAdd)),
       [](platform::Dialog& d) {
         return Made{0x2C01, IdFrom(d, CNewRestr::kIdEdit, 0x0800), "1|2|"};
       },
       "Id already used!", CNewRestr::kIdEdit},
      {"expansion", {}, NewIn<CNewExp>([] {
         theApp().SelectedTableKind = TK_EXPANSIONS;
         TheTree()->OnCommand(kCmdExpansionAdd, 0);
       }),
       [](platform::Dialog& d) {
         d.SetItemText(CNewExp::kNameEdit, "Mine");
         d.SetItemText(CNewExp::kAddressEdit, "10.0.0.9");
         return Made{0x3C03, IdFrom(d, CNewExp::kIdEdit, 0x1300), "Theirs|"};
       },
       "Id already used!", CNewExp::kIdEdit},
  });
}

// A new company takes the number free at Create (no field shows it): the
// company the PBX made at the number free when the dialog opened keeps its
// name.
TEST_F(CreatedMeanwhileTest, ANewCompanyTakesTheNumberFreeAtCreate) {
  ConnectAndRead();
  std::uint8_t theirs = 0;
  while (TheConfigImage().companies.FindByKey(theirs)) ++theirs;
  Prompts().Expect(platform::IDOK, "created");
  NewIn<CModComp>(MenuCommand(TK_COMPANIES, kCmdCompanyAdd))([&](platform::Dialog& d) {
    d.SetItemText(CModComp::kNameEdit, "Mine");
    Announce({0x7001, theirs, "Theirs|"});
    d.PressButton(platform::IDOK);
  });
  platform::Dialog::ClearModalHooks();
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Shown(fake_.Item(0x7001, theirs)), "Theirs|");
  EXPECT_EQ(Shown(fake_.Item(0x7001, static_cast<std::uint16_t>(theirs + 1))), "Mine|");
}

// A new group whose number 69 the operator group's 690 starts with: the
// warning waits for the user while the PBX makes a group at the proposed Id,
// or one numbered 69. After the warning the Id or the number is refused, and
// the dialog stays open with what was typed.
TEST_F(CreatedMeanwhileTest, ANewGroupIsCheckedAgainAfterItsNumberingWarning) {
  ConnectAndRead();
  const struct {
    const char* what;
    bool atProposedId;
    const char* refusal;
  } cases[] = {{"the proposed Id", true, "Id already used!"}, {"the number", false, "already used!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Made made{};
    NewIn<CNewGrp>(MenuCommand(TK_GROUPS, kCmdGroupAdd))([&](platform::Dialog& d) {
      d.SetItemText(CNewGrp::kNumberEdit, "69");
      d.SetItemText(CNewGrp::kNameEdit, "Sales");
      const auto proposed = static_cast<std::uint16_t>(0x2000 | std::stoi(d.GetItemText(CNewGrp::kIdEdit)));
      made = c.atProposedId ? Made{0x2401, proposed, "5123|"} : Made{0x2401, 0x2030, "69|"};
      Prompts().Expect(platform::IDYES, "690", [&] { Announce(made); });
      Prompts().Expect(platform::IDOK, c.refusal);
      d.PressButton(platform::IDOK);
      EXPECT_EQ(d.result(), 0) << "the dialog closed";
      EXPECT_EQ(d.GetItemText(CNewGrp::kNumberEdit), "69");
      EXPECT_EQ(d.GetItemText(CNewGrp::kNameEdit), "Sales");
    });
    platform::Dialog::ClearModalHooks();
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_TRUE(connection::IsConnected());
    EXPECT_EQ(Shown(fake_.Item(made.token, made.id)), made.fields);
    for (const auto& item : fake_.Items())
      if (item.token == 0x2402) EXPECT_NE(Shown(item.value), "Sales|") << "group " << item.id << " written";
  }
}

// Modify giving group 691 the number 69, while the PBX gives 69 to a group
// of its own during the warning: refused after the warning, nothing written.
TEST_F(CreatedMeanwhileTest, AGroupsNewNumberIsCheckedAgainAfterItsNumberingWarning) {
  fake_.SetTextItem(0x2401, 0x2001, "691");
  fake_.SetTextItem(0x2402, 0x2001, "Sales");
  fake_.SetTextItem(0x2403, 0x2001, "3");
  ConnectAndRead();
  const Made made{0x2401, 0x2030, "69|"};
  Prompts().Expect(platform::IDYES, "690", [&] { Announce(made); });
  Prompts().Expect(platform::IDOK, "already used!");
  NewIn<CModGrp>([] {
    Select(TK_GROUPS, {0x2001});
    TheTree()->OnCommand(kCmdGroupModify, 0);
  })([](platform::Dialog& d) {
    d.SetItemText(CModGrp::kNumberEdit, "69");
    d.PressButton(platform::IDOK);
    EXPECT_EQ(d.result(), 0) << "the dialog closed";
  });
  platform::Dialog::ClearModalHooks();
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Shown(fake_.Item(0x2401, 0x2030)), "69|");
  EXPECT_EQ(Shown(fake_.Item(0x2401, 0x2001)), "691|");
}

// Modify giving a trunk number the text the PBX gave another number while
// the dialog stood open: refused, nothing written.
TEST_F(CreatedMeanwhileTest, ATrunkNumbersTextThePbxGaveMeanwhileIsRefused) {
  fake_.SetTextItem(0x2102, 0x0205, "7200");
  fake_.SetTextItem(0x2104, 0x0205, "Main");
  fake_.SetTextItem(0x2113, 0x0205, "0");
  ConnectAndRead();
  Prompts().Expect(platform::IDOK, "already used!");
  NewIn<CModTkN>([] {
    Select(TK_TRUNK_NUMBERS, {0x0205});
    TheTree()->OnCommand(kCmdTknModify, 0);
  })([this](platform::Dialog& d) {
    d.SetItemText(CModTkN::kNumberEdit, "0712");
    Announce({0x2102, 0x0226, "0712|"});
    d.PressButton(platform::IDOK);
    EXPECT_EQ(d.result(), 0) << "the dialog closed";
  });
  platform::Dialog::ClearModalHooks();
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Shown(fake_.Item(0x2102, 0x0205)), "7200|");
  EXPECT_EQ(Shown(fake_.Item(0x2102, 0x0226)), "0712|");
}

// Modify giving an event the id the PBX made meanwhile: refused; the PBX's
// event and the event modified stay, the latter with its destinations.
TEST_F(CreatedMeanwhileTest, AnIntercallEventIsNotMovedOntoAnIdThePbxMadeMeanwhile) {
  SeedIntercallEvent(fake_);
  ConnectAndRead();
  Prompts().Expect(platform::IDOK, "Id already used!");
  pbx_text::ModifyRow<CNewICE>(IntercallEvents(), 0x84)([this](platform::Dialog& d) {
    d.SetItemText(CNewICE::kIdEdit, "150");
    Announce({0x6001, 150, "Theirs|"});
  });
  platform::Dialog::ClearModalHooks();
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Shown(fake_.Item(0x6001, 150)), "Theirs|");
  EXPECT_EQ(Shown(fake_.Item(0x6001, 0x84)), "Speech|");
  EXPECT_EQ(Shown(fake_.Item(0x6011, 1)), "5|84|8000|");
  ASSERT_NE(TheConfigImage().intercall.FindEvent(0x84), nullptr);
}

TEST_F(CreatedMeanwhileTest, ANumberOrNameThePbxGaveMeanwhileIsRefused) {
  RunEach({
      {"DDI table entry: incoming suffix", SeedDdiTable,
       AddInList<CModDDIE>(pbx_text::ListDialog<CDDITable>(OpenDdiEntries)),
       [](platform::Dialog& d) {
         d.SetItemText(CModDDIE::kIncomingEdit, "25");
         ChooseFirstRow(d, CModDDIE::kDestCombo);
         return Made{0x3609, kSeededDdiTable, "25|8001|Theirs|25|0|0|0|"};
       },
       "Number already used!"},
      {"dialling code: name", {},
       AddInList<CModPref>(pbx_text::ListDialog<CLcrPref>(MenuCommand(TK_LEAST_COST_ROUTING, kCmdLcrDialCodes))),
       [](platform::Dialog& d) {
         d.SetItemText(CModPref::kNameEdit, "Fixed");
         d.SetItemText(CModPref::kCodeEdit, "0444");
         d.PressButton(CModPref::kAddButton);
         return Made{0x3101, 0x0A30, "Fixed|0555|"};
       },
       "already used!"},
      {"trunk number: number", {}, NewIn<CNewTkN>(MenuCommand(TK_TRUNK_NUMBERS, kCmdTknAdd)),
       [](platform::Dialog& d) {
         d.SetItemText(CNewTkN::kNumberEdit, "0712");
         return Made{0x2102, static_cast<std::uint16_t>(IdFrom(d, CNewTkN::kIdEdit, 0x0200) + 0x20), "0712|"};
       },
       "already used!"},
  });
}

}  // namespace
}  // namespace linktest::created_meanwhile
