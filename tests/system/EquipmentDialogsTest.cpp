// The card, plug-in and port dialogs the equipment view opens, run through
// the dialog hook on a small cabinet, with the items they write.
//
// The cabinet: a CPU card in position 0 and a plug-in card in position 1
// with 4BCA (ports 1/00..1/03), ISDN-BRI (T0 ports 1/04 and 1/06), CO (1/08)
// and 2CO-FAX (1/12 CO, 1/14 second CO port).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "SystemFixture.h"
#include "platform/Messages.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "image/ConfigImage.h"
#include "rules/TrunkRules.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"
#include "support/ItemFeed.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "trunks/TrunkLine.h"
#include "equipment/ui/ConfBCA.h"
#include "equipment/ui/ConfCO.h"
#include "equipment/ui/ConfCard.h"
#include "equipment/ui/ConfPlug.h"
#include "equipment/ui/ConfT0.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "support/StoredItems.h"

namespace systemtest {
namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

constexpr std::uint16_t kDeskKey = 0x8001;  // "201" on 1/00
constexpr std::uint16_t kLine0 = 0x4000;
constexpr std::uint16_t kLine1 = 0x4001;

std::string CardCode(int card, int a, int b, int c, int d) {
  return std::string{static_cast<char>(card), static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                     static_cast<char>(d), '\0'};
}

// A stored multi-field value: NUL-separated fields and a final NUL.
using testsupport::Fields;

void Choose(platform::Dialog& d, int comboId, int row) {
  auto* combo = d.ControlAs<platform::ComboBox>(comboId);
  combo->setCurrentIndex(row);
  emit combo->activated(row);
}

int PortType(unsigned card, unsigned port) {
  const CPortInfo* info = FindPortInfo(card, port);
  return info ? info->type : -1;
}

class EquipmentDialogsTest : public SystemFixture {
 protected:
  void SetUp() override {
    SystemFixture::SetUp();
    CEquipmentModel& model = ConfigEquipmentToLoad();  // the definitions, parsed anew
    model.Clear();
    ParseSystemTypeText(model);
    ASSERT_TRUE(WriteDefaultCardCodes(model, true));  // stored as items, as a new configuration does
    testsupport::LoadItems(testsupport::ConfigBuilder()
                               .Card(0, CARD_CPU, 1, 1, 1, 1)
                               .Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_CO, PLUGIN_2CO_FAX)
                               .Extension(kDeskKey, 0x0100, "201", "Desk")
                               .Items());
    TheConfigImage().FinishLoad();
    MarkWrites();
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    platform::DrainPostedMessages();
    ExpectRecordsFollowStoredItems();  // before the equipment is emptied
    ConfigEquipmentToLoad().Clear();
    SystemFixture::TearDown();
  }
  // A port item loaded as a read does: the port list is built after the
  // items, so that options of the S0 side make a T0 port an S0 one.
  static void LoadPortItem(std::uint16_t token, unsigned card, unsigned port, const std::string& hex) {
    testsupport::LoadItemText(token, static_cast<std::uint16_t>(card << 8 | port), hex);
    TheConfigImage().FinishLoad();
  }
  const CPortInfo& Port(unsigned card, unsigned port) {
    const CPortInfo* info = FindPortInfo(card, port);
    EXPECT_NE(info, nullptr) << card << "/" << port;
    return *info;
  }
};

TEST_F(EquipmentDialogsTest, TheCabinetHasThePortsOfItsPlugIns) {
  EXPECT_EQ(PortType(1, 0), PORT_BCA);
  EXPECT_EQ(PortType(1, 4), PORT_T0);
  EXPECT_EQ(PortType(1, 6), PORT_T0);
  EXPECT_EQ(PortType(1, 8), PORT_CO);
  EXPECT_EQ(PortType(1, 14), PORT_CO_FAX);
}

TEST_F(EquipmentDialogsTest, CardDialogChangesNothingWithoutAChoice) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Card(2, CARD_POPC, 1, 1, 1, 1).Items());
  MarkWrites();
  int selected = -2;
  std::string title;
  platform::Dialog::SetModalHook<CConfCard>([&](CConfCard& d) {
    title = d.windowTitle().toStdString();
    selected = d.ControlAs<platform::ListBox>(CConfCard::kList)->GetCurSel();
    d.PressButton(IDOK);
    return d.result();
  });
  OpenCardDialog(2);
  EXPECT_EQ(title, "Card 2");
  EXPECT_EQ(selected, 0);  // "None"
  EXPECT_TRUE(Written().empty());
  EXPECT_EQ(ConfigEquipment().cardType[2], CARD_POPC);
}

TEST_F(EquipmentDialogsTest, CardDialogSetToNoneRemovesThePortsAndTheirTrunkLines) {
  ASSERT_EQ(CreateTrunkLine(TheConfigImage().trunkLines, kLine0, 0x0108, false, false, {}), store::Creation::Created);
  MarkWrites();
  platform::Dialog::SetModalHook<CConfCard>([&](CConfCard& d) {
    EXPECT_EQ(d.ControlAs<platform::ListBox>(CConfCard::kList)->GetCurSel(), 1);  // "Plug-in"
    d.ControlAs<platform::ListBox>(CConfCard::kList)->setCurrentRow(0);
    d.PressButton(IDOK);
    return d.result();
  });
  Prompts().Expect(IDYES, "1 extensions, 1 trunk lines");
  OpenCardDialog(1);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kDeskKey), nullptr);
  EXPECT_EQ(Stored(0x3201, 1), CardCode(1, 1, 1, 1, 1));
  for (unsigned port = 0; port < 16; ++port) EXPECT_EQ(FindPortInfo(1, port), nullptr) << port;
  EXPECT_EQ(TheConfigImage().trunkLines.FindByKey(kLine0), nullptr);
  EXPECT_EQ(ConfigEquipment().plugInType[1], (std::array<std::int32_t, 4>{1, 1, 1, 1}));
}

// The PBX keeps the card while the write of "None" waits (it announces the
// code it holds): the card keeps its ports, their extension and trunk line.
TEST_F(EquipmentDialogsTest, ACardThePbxKeepsKeepsItsPortsAndWhatWorksOnThem) {
  ASSERT_EQ(CreateTrunkLine(TheConfigImage().trunkLines, kLine0, 0x0108, false, false, {}), store::Creation::Created);
  const std::string held = CardCode(CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_CO, PLUGIN_2CO_FAX);
  testsupport::ChattyLink link;
  link.AnnounceWhileWaiting(0x3201, 1, held.substr(0, 5));
  platform::Dialog::SetModalHook<CConfCard>([&](CConfCard& d) {
    d.ControlAs<platform::ListBox>(CConfCard::kList)->setCurrentRow(0);
    d.PressButton(IDOK);
    return d.result();
  });
  Prompts().Expect(IDYES, "1 extensions, 1 trunk lines");
  OpenCardDialog(1);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x3201, 1), held);
  EXPECT_EQ(ConfigEquipment().cardType[1], CARD_PLUG_IN);
  EXPECT_NE(TheConfigImage().extensions.FindByKey(kDeskKey), nullptr);
  EXPECT_NE(TheConfigImage().trunkLines.FindByKey(kLine0), nullptr);
  EXPECT_EQ(PortType(1, 0), PORT_BCA);
  EXPECT_EQ(PortType(1, 8), PORT_CO);
}

// A port that goes with its plug-in takes its X.25 pairing along: the
// partner on another card keeps no item naming a port that is no more.
TEST_F(EquipmentDialogsTest, CardSetToNoneClearsTheX25PartnerOfItsPorts) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Card(2, CARD_PLUG_IN, PLUGIN_ISDN_BRI, 1, 1, 1).Items());
  TheConfigImage().FinishLoad();
  LoadPortItem(TOKEN_PORT_OPTIONS, 1, 4, "400");
  LoadPortItem(TOKEN_PORT_OPTIONS, 2, 0, "400");
  LoadPortItem(TOKEN_PORT_X25_DEST, 1, 4, "200");
  LoadPortItem(TOKEN_PORT_X25_DEST, 2, 0, "104");
  ASSERT_EQ(Port(2, 0).x25DestSet, 1);
  platform::Dialog::SetModalHook<CConfCard>([&](CConfCard& d) {
    d.ControlAs<platform::ListBox>(CConfCard::kList)->setCurrentRow(0);
    d.PressButton(IDOK);
    return d.result();
  });
  Prompts().Expect(IDYES, "extensions");
  OpenCardDialog(1);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(FindPortInfo(1, 4), nullptr);
  EXPECT_EQ(Stored(TOKEN_PORT_X25_DEST, 0x0200), "<absent>");
  EXPECT_EQ(Port(2, 0).x25DestSet, 0);
}

TEST_F(EquipmentDialogsTest, PlugInDialogReplacesTheOldPortsAndPlacesPrimaryRateInModuleThree) {
  // Off line every allowed type is offered, "None" first; the CO of module 2
  // is selected.
  std::vector<std::string> offered;
  platform::Dialog::SetModalHook<CConfPlug>([&](CConfPlug& d) {
    auto* list = d.ControlAs<platform::ListBox>(CConfPlug::kList);
    offered.clear();
    for (int i = 0; i < list->GetCount(); ++i) offered.push_back(list->GetText(i));
    EXPECT_EQ(d.windowTitle().toStdString(), "Card 1 / Module 2");
    EXPECT_EQ(list->GetText(list->GetCurSel()), "CO");
    list->setCurrentRow(list->FindStringExact("4BCA"));
    d.PressButton(IDOK);
    return d.result();
  });
  OpenPlugInDialog(1, 2);
  EXPECT_EQ(offered.front(), "None");
  EXPECT_EQ(offered.size(), 6u);
  EXPECT_EQ(Stored(0x3201, 1), CardCode(3, PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_4BCA, PLUGIN_2CO_FAX));
  for (unsigned port = 8; port < 12; ++port) EXPECT_EQ(PortType(1, port), PORT_BCA) << port;

  // A primary-rate plug-in on the CPU card.
  platform::Dialog::SetModalHook<CConfPlug>([&](CConfPlug& d) {
    auto* list = d.ControlAs<platform::ListBox>(CConfPlug::kList);
    const int pri = list->FindStringExact(ConfigEquipment().plugInTypeName[PLUGIN_1PRI]);
    EXPECT_GE(pri, 0);
    list->setCurrentRow(pri);
    d.PressButton(IDOK);
    return d.result();
  });
  OpenPlugInDialog(0, 2);
  EXPECT_EQ(Stored(0x3201, 0), CardCode(2, 1, 1, PLUGIN_1PRI, 1));
}

TEST_F(EquipmentDialogsTest, TakingOutPortsWithUsersAsksFirstAndNoKeepsTheCard) {
  // 201 sits on 1/00 (4BCA, module 0), trunk line 0-0 on 1/08 (CO, module
  // 2) and 0-1 on 1/12 (2CO-FAX, module 3); nothing works on the ISDN
  // module 1. Network node 1's line 1-5 carries its own node's port code
  // 1/08: it is no user of this system's 1/08, neither counted, named nor
  // erased with it.
  ASSERT_EQ(CreateTrunkLine(TheConfigImage().trunkLines, kLine0, 0x0108, false, false, {}), store::Creation::Created);
  ASSERT_EQ(CreateTrunkLine(TheConfigImage().trunkLines, kLine1, 0x010C, false, false, {}), store::Creation::Created);
  const std::uint16_t farLine = PackTrunkLineKey(1, 5, TheConfigState().PbxGeneration).value();
  testsupport::LoadItemText(0x2001, farLine, "108");
  ASSERT_NE(TheConfigImage().trunkLines.FindByKey(farLine), nullptr);
  EXPECT_EQ(TheConfigImage().trunkLines.FormatLinesAt(0x0108, false), "0-0");
  struct Case {
    const char* what;
    bool card;          // the card set to "None", else module `module` set to "None"
    int module;
    const char* asked;  // the counts in the question; null: nothing is asked
    int answer;
    bool extensionGone, line0Gone;  // after the case
  };
  const Case cases[] = {
      {"card to None, no", true, 0, "1 extensions, 2 trunk lines", IDNO, false, false},
      {"unused module", false, 1, nullptr, IDYES, false, false},
      {"trunk module, no", false, 2, "0 extensions, 1 trunk lines", IDNO, false, false},
      {"trunk module, yes", false, 2, "0 extensions, 1 trunk lines", IDYES, false, true},
      {"extension module, no", false, 0, "1 extensions, 0 trunk lines", IDNO, false, true},
      {"extension module, yes", false, 0, "1 extensions, 0 trunk lines", IDYES, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto plugIns = ConfigEquipment().plugInType[1];
    const std::size_t extensions = TheConfigImage().extensions.Records().size();
    const std::size_t lines = TheConfigImage().trunkLines.Records().size();
    MarkWrites();
    bool closed = false;
    auto pressOk = [&](platform::Dialog& d, platform::ListBox* list, int row) {
      list->setCurrentRow(row);
      d.PressButton(IDOK);
      closed = d.result() == IDOK;
      if (!closed) d.EndDialog(IDCANCEL);  // No keeps the dialog open: the user cancels it
      return d.result();
    };
    platform::Dialog::SetModalHook<CConfCard>(
        [&](CConfCard& d) { return pressOk(d, d.ControlAs<platform::ListBox>(CConfCard::kList), 0); });
    platform::Dialog::SetModalHook<CConfPlug>([&](CConfPlug& d) {
      auto* list = d.ControlAs<platform::ListBox>(CConfPlug::kList);
      return pressOk(d, list, list->FindStringExact("None"));
    });
    if (c.asked)
      Prompts().Expect(c.answer, std::string("This change takes out ports and erases the extensions and trunk lines "
                                             "on them:\n") + c.asked + "\nDo you confirm");
    if (c.card)
      OpenCardDialog(1);
    else
      OpenPlugInDialog(1, c.module);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(closed, c.answer == IDYES);
    if (c.answer == IDNO) {
      // The card as it was: nothing written, nothing erased.
      EXPECT_TRUE(Written().empty());
      EXPECT_EQ(ConfigEquipment().plugInType[1], plugIns);
      EXPECT_EQ(ConfigEquipment().cardType[1], CARD_PLUG_IN);
      EXPECT_EQ(TheConfigImage().extensions.Records().size(), extensions);
      EXPECT_EQ(TheConfigImage().trunkLines.Records().size(), lines);
    } else {
      EXPECT_EQ(ConfigEquipment().plugInType[1][static_cast<std::size_t>(c.module)], PLUGIN_NONE);
    }
    EXPECT_EQ(TheConfigImage().extensions.FindByKey(kDeskKey) == nullptr, c.extensionGone);
    EXPECT_EQ(TheConfigImage().trunkLines.FindByKey(kLine0) == nullptr, c.line0Gone);
    EXPECT_NE(TheConfigImage().trunkLines.FindByKey(kLine1), nullptr);
    EXPECT_NE(TheConfigImage().trunkLines.FindByKey(farLine), nullptr);
    EXPECT_EQ(Stored(0x2001, farLine), std::string("108") + '\0');
  }
}

// The CPU card of the first expansion cabinet (position 4) as a stored card
// code may hold it: 4BCA in its first place (4/00, extension 402), CO in
// the second (4/01, trunk line 0-1) and in the third (4/02, trunk line 0-0).
// A primary-rate plug-in chosen for the third place clears the others.
class PrimaryRatePlugInTest : public EquipmentDialogsTest {
 protected:
  static constexpr std::uint16_t kHallKey = 0x8002;
  void SetUp() override {
    EquipmentDialogsTest::SetUp();
    testsupport::LoadItems(testsupport::ConfigBuilder()
                               .Card(4, CARD_CPU, PLUGIN_4BCA, PLUGIN_CO, PLUGIN_CO, PLUGIN_NONE)
                               .Extension(kHallKey, 0x0400, "402", "Hall")
                               .Items());
    TheConfigImage().FinishLoad();
    ASSERT_EQ(CreateTrunkLine(TheConfigImage().trunkLines, kLine1, 0x0401, false, false, {}), store::Creation::Created);
    ASSERT_EQ(CreateTrunkLine(TheConfigImage().trunkLines, kLine0, 0x0402, false, false, {}), store::Creation::Created);
    MarkWrites();
    ASSERT_EQ(PortType(4, 0), PORT_BCA);
    ASSERT_EQ(PortType(4, 1), PORT_CO);
    ASSERT_EQ(PortType(4, 2), PORT_CO);
  }
  // Chooses "1 PRI-ISDN" for the third place and confirms the question,
  // which counts what goes from every place that changes.
  // `thenAsked`: what the store asks next, when it does.
  void ChoosePrimaryRate(const char* thenAsked = nullptr) {
    platform::Dialog::SetModalHook<CConfPlug>([&](CConfPlug& d) {
      auto* list = d.ControlAs<platform::ListBox>(CConfPlug::kList);
      list->setCurrentRow(list->FindStringExact(ConfigEquipment().plugInTypeName[PLUGIN_1PRI]));
      d.PressButton(IDOK);
      return d.result();
    });
    Prompts().Expect(IDYES, "1 extensions, 2 trunk lines");
    if (thenAsked) Prompts().Expect(IDYES, thenAsked);
    OpenPlugInDialog(4, 2);
  }
  static std::size_t LinesOn(const char* label) {
    std::size_t lines = 0;
    for (const auto& line : TheConfigImage().trunkLines.Records()) lines += line->port.Label() == label;
    return lines;
  }
};

TEST_F(PrimaryRatePlugInTest, EveryPlaceItClearsLosesItsPortsAndTheirUsers) {
  ChoosePrimaryRate();
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x3201, 4), CardCode(CARD_CPU, 1, 1, PLUGIN_1PRI, 1));
  EXPECT_EQ(FindPortInfo(4, 0), nullptr);
  EXPECT_EQ(FindPortInfo(4, 1), nullptr);
  EXPECT_EQ(PortType(4, 2), PORT_PRI);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kHallKey), nullptr);
  EXPECT_EQ(LinesOn("4/02"), 15u);  // only the primary-rate port's own lines
  EXPECT_EQ(LinesOn("4/01"), 0u);
  EXPECT_NE(TheConfigImage().extensions.FindByKey(kDeskKey), nullptr);  // another card
}

TEST_F(PrimaryRatePlugInTest, ARefusedCardCodeTakesOutAndCreatesNoPort) {
  testsupport::RefusingLink link;
  link.token = 0x3201;
  link.id = 0x0004;
  ChoosePrimaryRate("stop saving");
  platform::DrainPostedMessages();
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(PortType(4, 0), PORT_BCA);
  EXPECT_EQ(PortType(4, 1), PORT_CO);
  EXPECT_EQ(PortType(4, 2), PORT_CO);
  EXPECT_NE(TheConfigImage().extensions.FindByKey(kHallKey), nullptr);
  EXPECT_NE(TheConfigImage().trunkLines.FindByKey(kLine1), nullptr);
  EXPECT_EQ(LinesOn("4/02"), 1u);
  EXPECT_EQ(testsupport::SentItemOps(link),
            (std::vector<std::string>{"W 3201 4 " + CardCode(CARD_CPU, 1, 1, PLUGIN_1PRI, 1).substr(0, 5)}));
}

TEST_F(EquipmentDialogsTest, AnalogueExtensionPortWritesOnlyWhatChanged) {
  struct Case {
    const char* what;
    std::function<void(CConfBCA&)> edit;
    std::uint16_t token;
    const char* before;  // the item stored at the token before, if any (hexadecimal)
    std::string stored;
  };
  // Before each case the port holds options 0x105 and a flash of 300 ms,
  // as stored.
  const std::vector<Case> cases = {
      {"gain -3", [](CConfBCA& d) { Choose(d, CConfBCA::kGainTx, 22); }, 0x3306, nullptr, Text("16")},
      {"gain 0 deletes", [](CConfBCA& d) { Choose(d, CConfBCA::kGainRx, 25); }, 0x330F, "7", "<absent>"},
      {"amplifier", [](CConfBCA& d) { d.PressButton(CConfBCA::kAmplifier); }, 0x3301, nullptr, Text("125")},
      {"no universal terminal", [](CConfBCA& d) { d.PressButton(CConfBCA::kUniversal); }, 0x3301, nullptr, Text("5")},
      {"Intertel", [](CConfBCA& d) { d.PressButton(CConfBCA::kIntertel); }, 0x3311, nullptr, Text("1")},
      {"impedance 2", [](CConfBCA& d) { Choose(d, CConfBCA::kImpedance, 2); }, 0x3310, nullptr, Text("2")},
      {"flash 250", [](CConfBCA& d) { d.SetItemText(CConfBCA::kFlash, "250"); }, 0x3316, nullptr, Text("fa")},
      {"flash emptied deletes", [](CConfBCA& d) { d.SetItemText(CConfBCA::kFlash, ""); }, 0x3316, nullptr, "<absent>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The port's items of the case before go, through the setters: the port
    // shows its defaults again.
    for (sConfigKey key : DataMem().Keys()) {
      if (IdOfKey(key) == 0x0101 && ClassOfToken(TokenOfKey(key)) == 0x33) {
        ASSERT_TRUE(DeleteParam(TokenOfKey(key), IdOfKey(key)));
      }
    }
    LoadPortItem(TOKEN_PORT_OPTIONS, 1, 1, "105");
    LoadPortItem(TOKEN_PORT_FLASH_MAX, 1, 1, "12c");  // 300 ms
    if (c.before) LoadPortItem(c.token, 1, 1, c.before);
    testsupport::ConfigItemMap expected = Written();
    if (c.stored == "<absent>")
      expected.erase(MakeConfigKey(c.token, 0x0101));
    else
      expected[MakeConfigKey(c.token, 0x0101)] = c.stored;
    std::string title;
    platform::Dialog::SetModalHook<CConfBCA>([&](CConfBCA& d) {
      title = d.windowTitle().toStdString();
      c.edit(d);
      d.PressButton(IDOK);
      return d.result();
    });
    OpenPortDialog(1, 1);
    EXPECT_EQ(title, "Port configuration 1/01 (BCA)");
    EXPECT_EQ(Stored(c.token, 0x0101), c.stored);
    EXPECT_EQ(Written(), expected);  // nothing else written
  }
  EXPECT_EQ(Port(1, 1).flashMaxMs, kDefaultFlashMaxMs);
  EXPECT_EQ(Port(1, 1).options, 0x105u);
}

// The PBX may announce the item a port dialog writes while that write waits:
// the port then shows what the PBX holds, not what the dialog wrote.
TEST_F(EquipmentDialogsTest, APortDialogSavedWhileThePbxAnnouncesItsItemShowsWhatThePbxHolds) {
  struct Case {
    const char* what;
    unsigned port;
    std::uint16_t token;
    const char* announced;
    std::function<void()> save;
    std::function<bool(const CPortInfo&)> holdsAnnounced;
  };
  const Case cases[] = {
      {"analogue flash", 1, TOKEN_PORT_FLASH_MAX, "c8",
       [] {
         platform::Dialog::SetModalHook<CConfBCA>([](CConfBCA& d) {
           d.SetItemText(CConfBCA::kFlash, "250");
           d.PressButton(IDOK);
           return d.result();
         });
         OpenPortDialog(1, 1);
       },
       [](const CPortInfo& port) { return port.flashMaxMs == 200; }},
      {"analogue options", 1, TOKEN_PORT_OPTIONS, "1",
       [] {
         platform::Dialog::SetModalHook<CConfBCA>([](CConfBCA& d) {
           d.PressButton(CConfBCA::kAmplifier);
           d.PressButton(IDOK);
           return d.result();
         });
         OpenPortDialog(1, 1);
       },
       [](const CPortInfo& port) { return port.options == 1u; }},
      {"CO multi-frequency", 8, TOKEN_PORT_OPTIONS, "3",
       [] {
         platform::Dialog::SetModalHook<CConfCO>([](CConfCO& d) {
           d.PressButton(CConfCO::kMultiFrequency);
           d.PressButton(IDOK);
           return d.result();
         });
         OpenPortDialog(1, 8);
       },
       [](const CPortInfo& port) { return port.options == 3u; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto code = static_cast<std::uint16_t>(0x0100 | c.port);
    testsupport::ChattyLink chatty;
    int announced = 0;
    chatty.chatter = [&](std::uint16_t token, std::uint16_t id) {
      if (token != c.token || id != code || announced++) return;
      testsupport::SendDataItem(c.token, code, c.announced);
    };
    c.save();
    EXPECT_EQ(announced, 1) << "the dialog wrote no such item";
    EXPECT_TRUE(c.holdsAnnounced(Port(1, c.port)));
  }
}

TEST_F(EquipmentDialogsTest, AnalogueTrunkPortValidatesGainsAndCoefficients) {
  struct Case {
    const char* what;
    const char* rx;
    const char* coefficients;
    const char* refusal;  // null: accepted
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"eight zeros", "ff", "0,0,0,0,0,0,0,0", nullptr, Fields({"0", "7", "ff", "0", "0", "0", "0", "0", "0", "0", "0"})},
      {"ten values", "14", "1,2,3,4,5,6,7,8,9,a", nullptr,
       Fields({"0", "7", "14", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a"})},
      {"three values", "14", "1,2,3", "Too few coefficients specified!", "<absent>"},
      {"nine values", "14", "1,2,3,4,5,6,7,8,9", "Too few coefficients specified!", "<absent>"},
      {"not hexadecimal", "14", "0,0,0,0,0,0,0,1ff", "Invalid hexadecimal number list!", "<absent>"},
      {"RX gain 1ff", "1ff", "0,0,0,0,0,0,0,0", "Invalid hexadecimal number!", "<absent>"},
      {"RX gain 100", "100", "0,0,0,0,0,0,0,0", "Invalid hexadecimal number!", "<absent>"},
      {"RX gain upper case", "FF", "0,0,0,0,0,0,0,0", "Invalid hexadecimal number!", "<absent>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MarkWrites();
    if (c.refusal) Prompts().Expect(IDOK, c.refusal);
    bool stayedOpen = false;
    platform::Dialog::SetModalHook<CConfCO>([&](CConfCO& d) {
      d.SetItemText(CConfCO::kRxGain, c.rx);
      d.SetItemText(CConfCO::kCoefficients, c.coefficients);
      d.PressButton(IDOK);
      stayedOpen = d.result() != IDOK;
      if (stayedOpen) d.PressButton(IDCANCEL);
      return d.result();
    });
    OpenPortDialog(1, 8);
    EXPECT_EQ(stayedOpen, c.refusal != nullptr);
    EXPECT_EQ(WrittenValue(0x330C, 0x0108), c.stored);
    EXPECT_TRUE(Prompts().AllAnswered());
  }
  // Multi-frequency off on a port whose options are 1 deletes the item; the
  // priority is written even when 0.
  LoadPortItem(TOKEN_PORT_OPTIONS, 1, 12, "1");  // multi-frequency
  LoadPortItem(TOKEN_PORT_SYNC_PRIORITY, 1, 12, "4");
  ASSERT_EQ(Port(1, 12).options, PORT_OPT_MULTI_FREQUENCY);
  MarkWrites();
  ASSERT_TRUE(SetNumberParam(0x3301, 0x010C, 1));
  platform::Dialog::SetModalHook<CConfCO>([&](CConfCO& d) {
    d.PressButton(CConfCO::kMultiFrequency);
    d.SetItemText(CConfCO::kPriority, "0");
    d.PressButton(IDOK);
    return d.result();
  });
  OpenPortDialog(1, 12);
  EXPECT_EQ(Stored(0x3301, 0x010C), "<absent>");
  EXPECT_EQ(Stored(0x3302, 0x010C), Text("0"));
  EXPECT_EQ(Stored(0x330C, 0x010C), "<absent>");
  // A priority above 255 is refused; the second CO port of 2CO-FAX opens the
  // same dialog.
  Prompts().Expect(IDOK, "Invalid number!");
  std::string title;
  platform::Dialog::SetModalHook<CConfCO>([&](CConfCO& d) {
    title = d.windowTitle().toStdString();
    d.SetItemText(CConfCO::kPriority, "300");
    d.PressButton(IDOK);
    if (d.result() != IDOK) d.PressButton(IDCANCEL);
    return d.result();
  });
  OpenPortDialog(1, 14);
  EXPECT_EQ(title, "Port configuration 1/14 (CO)");
  EXPECT_EQ(Stored(0x3302, 0x010E), "<absent>");
  EXPECT_TRUE(Prompts().AllAnswered());
}

// A settings item holding only the teletax filter: the dialog shows the
// default gains, and a save of the coefficients alone writes those gains, as
// shown, in the fields the item lacked.
TEST_F(EquipmentDialogsTest, AShortSettingsItemGetsTheGainsTheDialogShowed) {
  LoadPortItem(0x330C, 1, 8, "2");
  MarkWrites();
  std::string tx, rx;
  platform::Dialog::SetModalHook<CConfCO>([&](CConfCO& d) {
    tx = d.GetItemText(CConfCO::kTxGain);
    rx = d.GetItemText(CConfCO::kRxGain);
    d.SetItemText(CConfCO::kCoefficients, "1,2,3,4,5,6,7,8");
    d.PressButton(IDOK);
    return d.result();
  });
  OpenPortDialog(1, 8);
  EXPECT_EQ(tx, "7");
  EXPECT_EQ(rx, "14");
  EXPECT_EQ(WrittenValue(0x330C, 0x0108), Fields({"2", "7", "14", "1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(Port(1, 8).coTxGain, 7);
  EXPECT_EQ(Port(1, 8).coRxGain, 0x14);
}

TEST_F(EquipmentDialogsTest, CoefficientListsTakeEightOrTenValues) {
  struct Case {
    const char* text;
    unsigned error;
    int count;
  };
  const Case cases[] = {
      {"0,0,0,0,0,0,0,0", 0, 8},        {"0,0,0,0,0,0,0,0,", 0, 8},   {"0,0,0,0,0,0,0,0,,5", 0, 8},
      {"1,2,3,4,5,6,7,8,9,a,b", 0, 10}, {"", 1317, 0},                {",0,0,0,0,0,0,0", 1317, 0},
      {"0,0,0,0,0,0,0,0,1,", 1317, 9},  {"0,0,0,0,0,0,0,g", 1316, 7}, {"0,0,0,0,0,0,0,100", 1316, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::array<std::uint8_t, 10> values{};
    int count = -1;
    EXPECT_EQ(CConfCO::ParseCoefficients(c.text, values, count), c.error);
    EXPECT_EQ(count, c.count);
  }
}

TEST_F(EquipmentDialogsTest, CoAndIsdnPortsTakeTheSameSynchronismPriorities) {
  struct Case {
    const char* text;
    const char* stored;  // in hexadecimal; null: refused, the dialog stays open
  } cases[] = {{"0", "0"}, {"255", "ff"}, {"007", "7"}, {"256", nullptr}, {"", nullptr}, {"1a", nullptr}};
  // Both dialogs: the CO port 1/08 and the ISDN port 1/04.
  auto run = [&](auto dialogType, unsigned port, const Case& c) {
    using PortDialog = typename decltype(dialogType)::type;
    SCOPED_TRACE(testing::Message() << "port 1/" << port << " priority \"" << c.text << "\"");
    MarkWrites();
    if (!c.stored) Prompts().Expect(IDOK, "Invalid number!");
    bool stayedOpen = false;
    platform::Dialog::SetModalHook<PortDialog>([&](PortDialog& d) {
      d.SetItemText(PortDialog::kPriority, c.text);
      d.PressButton(IDOK);
      stayedOpen = d.result() != IDOK;
      if (stayedOpen) d.PressButton(IDCANCEL);
      return d.result();
    });
    OpenPortDialog(1, static_cast<int>(port));
    EXPECT_EQ(stayedOpen, c.stored == nullptr);
    EXPECT_EQ(WrittenValue(0x3302, static_cast<std::uint16_t>(0x0100 | port)), c.stored ? Text(c.stored) : "<absent>");
    EXPECT_TRUE(Prompts().AllAnswered());
  };
  for (const Case& c : cases) {
    run(std::type_identity<CConfCO>{}, 8, c);
    run(std::type_identity<CConfT0>{}, 4, c);
  }
}

TEST_F(EquipmentDialogsTest, IsdnPortSwitchedToS0ErasesItsTrunkLines) {
  ASSERT_EQ(CreateTrunkLine(TheConfigImage().trunkLines, kLine0, 0x0104, false, false, {}), store::Creation::Created);
  ASSERT_EQ(CreateTrunkLine(TheConfigImage().trunkLines, kLine1, 0x0104, false, false, {}), store::Creation::Created);
  MarkWrites();
  // No first: nothing is written and the dialog stays open.
  Prompts().Expect(IDNO, "This setting requires erasing the following trunk lines:\n0-0,0-1\nDo you confirm");
  Prompts().Expect(IDYES, "0-0,0-1");
  // The S0 side is offered its extension, numbered from 400.
  Prompts().Expect(IDYES, "Do you want to create on this port the extension 400?");
  bool pointToPointEnabled = true;
  platform::Dialog::SetModalHook<CConfT0>([&](CConfT0& d) {
    d.PressButton(CConfT0::kS0);
    pointToPointEnabled = d.IsControlEnabled(CConfT0::kPointToPoint) || d.IsControlEnabled(CConfT0::kPriority);
    d.SetItemText(CConfT0::kPriority, "");  // greyed: not validated
    d.PressButton(IDOK);
    EXPECT_NE(d.result(), IDOK);
    EXPECT_TRUE(Written().empty());
    d.PressButton(IDOK);
    return d.result();
  });
  OpenPortDialog(1, 4);
  EXPECT_FALSE(pointToPointEnabled);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Port(1, 4).type, PORT_S0);
  EXPECT_EQ(Port(1, 4).options, PORT_OPT_S0_SIDE);
  EXPECT_EQ(Stored(0x3301, 0x0104), Text("400"));
  EXPECT_EQ(Stored(0x3302, 0x0104), "<absent>");
  EXPECT_EQ(TheConfigImage().trunkLines.FindByKey(kLine0), nullptr);
  EXPECT_EQ(TheConfigImage().trunkLines.FindByKey(kLine1), nullptr);
  const std::uint16_t created = TheConfigImage().extensions.KeyFromText("400");
  ASSERT_NE(created, 0);
  EXPECT_EQ(TheConfigImage().extensions.ListOnPort(0x0104), "400");
  EXPECT_EQ(Stored(0x0101, created), Text("104"));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(created)->onBriPort, 1);
}

TEST_F(EquipmentDialogsTest, IsdnPortSwitchedToS0WithoutCreatingItsExtension) {
  MarkWrites();
  Prompts().Expect(IDNO, "Do you want to create on this port the extension 400?");
  platform::Dialog::SetModalHook<CConfT0>([&](CConfT0& d) {
    d.PressButton(CConfT0::kS0);
    d.PressButton(IDOK);
    return d.result();
  });
  OpenPortDialog(1, 6);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Port(1, 6).type, PORT_S0);
  EXPECT_TRUE(TheConfigImage().extensions.ListOnPort(0x0106).empty());
}

// The question names the lines the port then gets: the next free ids of the
// node, one after another, which need not follow each other.
TEST_F(EquipmentDialogsTest, IsdnPortBackToT0OffersTheNextTwoTrunkLines) {
  const struct {
    const char* name;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> lines;  // key, port
    const char* question;
    std::uint16_t first, second;
    const char* shown;
  } cases[] = {
      {"after line 0", {{kLine0, 0x0108}}, "Do you want to create on this port the trunk lines 1,2?", 0x4001, 0x4002,
       "0-1,0-2"},
      {"line 2 taken", {{kLine0, 0x0108}, {0x4002, 0x010C}}, "Do you want to create on this port the trunk lines 1,3?",
       0x4001, 0x4003, "0-1,0-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) {  // a fresh configuration for each case
      TearDown();
      SetUp();
    }
    for (const auto& [key, port] : c.lines)
      ASSERT_EQ(CreateTrunkLine(TheConfigImage().trunkLines, key, port, false, false, {}), store::Creation::Created);
    LoadPortItem(TOKEN_PORT_OPTIONS, 1, 6, "400");  // the S0 side
    const CPortInfo& info = Port(1, 6);
    ASSERT_EQ(info.type, PORT_S0);
    MarkWrites();
    Prompts().Expect(IDYES, c.question);
    std::string title;
    platform::Dialog::SetModalHook<CConfT0>([&](CConfT0& d) {
      title = d.windowTitle().toStdString();
      EXPECT_FALSE(d.IsControlEnabled(CConfT0::kPointToPoint));
      d.PressButton(CConfT0::kT0);
      d.PressButton(CConfT0::kPointToPoint);
      d.PressButton(IDOK);
      return d.result();
    });
    OpenPortDialog(1, 6);
    EXPECT_EQ(title, "Port configuration 1/06 (ISDN-BRI)");
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(info.type, PORT_T0);
    EXPECT_EQ(Stored(0x3301, 0x0106), Text("4"));
    ASSERT_NE(TheConfigImage().trunkLines.FindByKey(c.first), nullptr);
    ASSERT_NE(TheConfigImage().trunkLines.FindByKey(c.second), nullptr);
    EXPECT_EQ(TheConfigImage().trunkLines.FormatLinesAt(0x0106, false), c.shown);
  }
}

TEST_F(EquipmentDialogsTest, IsdnPortToT0ErasesItsExtension) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Extension(0x8005, 0x0106, "400", "Bri").Items());
  LoadPortItem(TOKEN_PORT_OPTIONS, 1, 6, "400");  // the S0 side
  const CPortInfo& info = Port(1, 6);
  ASSERT_EQ(info.type, PORT_S0);
  MarkWrites();
  Prompts().Expect(IDYES, "This setting requires erasing the following extensions:\n400\n");
  Prompts().Expect(IDNO, "trunk lines");
  platform::Dialog::SetModalHook<CConfT0>([&](CConfT0& d) {
    d.PressButton(CConfT0::kT0);
    d.PressButton(IDOK);
    return d.result();
  });
  OpenPortDialog(1, 6);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8005), nullptr);
  EXPECT_EQ(Stored(0x0102, 0x8005), "<absent>");
  EXPECT_EQ(Stored(0x3301, 0x0106), "<absent>");
}

// The new side's extension or trunk lines: a write the PBX refuses, after
// which the user chooses to stop, ends the save and the dialog with Cancel.
TEST_F(EquipmentDialogsTest, ARefusedWriteOfTheNewSidesUsersStopsTheIsdnPortDialog) {
  struct Case {
    const char* what;
    unsigned port;
    bool openedOnS0;
    int side;              // the radio pressed
    const char* question;  // the offer to create what the side needs
    std::uint16_t token, id;  // the refused item
    int sideType;
  } cases[] = {
      {"to S0: the extension's port", 4, false, CConfT0::kS0,
       "Do you want to create on this port the extension 400?", 0x0101, 0x8000, PORT_S0},
      {"to T0: the first trunk line's port", 6, true, CConfT0::kT0,
       "Do you want to create on this port the trunk lines 0,1?", 0x2001, 0x4000, PORT_T0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.openedOnS0) LoadPortItem(TOKEN_PORT_OPTIONS, 1, c.port, "400");
    MarkWrites();
    testsupport::RefusingLink link;
    link.token = c.token;
    link.id = c.id;
    Prompts().Expect(IDYES, c.question);
    Prompts().Expect(IDYES, "Record saving failed!");  // stop and be disconnected
    Prompts().Expect(IDOK, "These ports were left without their extensions or trunk lines:\n1/0" +
                               std::to_string(c.port));
    int result = -1;
    platform::Dialog::SetModalHook<CConfT0>([&](CConfT0& d) {
      d.PressButton(c.side);
      d.PressButton(IDOK);
      result = d.result();
      if (!result) d.PressButton(IDCANCEL);
      return d.result();
    });
    OpenPortDialog(1, c.port);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(Prompts().AllAnswered());
    // The side was saved; nothing was sent after the refused write.
    EXPECT_EQ(Port(1, c.port).type, c.sideType);
    const std::vector<std::string> sent = testsupport::SentItemOps(link);
    char refused[32];
    std::snprintf(refused, sizeof refused, "W %x %x", c.token, c.id);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().rfind(refused, 0), 0u) << testing::PrintToString(sent);
    EXPECT_EQ(link.linkLostCalls, 1);
  }
}

// No id left for the new extension is no failed write: the user is told,
// and what was saved closes the dialog with OK.
TEST_F(EquipmentDialogsTest, AnIsdnPortWhoseExtensionHasNoIdLeftClosesWithOk) {
  testsupport::ConfigBuilder many;  // every extension id of node 0 is taken
  for (std::uint16_t id = 0; id < 1024; ++id)
    if (id != (kDeskKey & 0x3FF))
      many.Extension(static_cast<std::uint16_t>(0x8000 | id), 0x0001, std::to_string(1000 + id), "");
  testsupport::LoadItems(many.Items());
  TheConfigImage().FinishLoad();
  MarkWrites();
  testsupport::FakeLink link;
  Prompts().Expect(IDYES, "Do you want to create on this port the extension 400?");
  Prompts().Expect(IDOK, "Invalid Id! (0-1024)\nThese ports were left without their extensions or trunk lines:\n1/04");
  int result = -1;
  platform::Dialog::SetModalHook<CConfT0>([&](CConfT0& d) {
    d.PressButton(CConfT0::kS0);
    d.PressButton(IDOK);
    result = d.result();
    if (!result) d.PressButton(IDCANCEL);
    return d.result();
  });
  OpenPortDialog(1, 4);
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(link.linkLostCalls, 0);
  EXPECT_EQ(Port(1, 4).type, PORT_S0);
  EXPECT_EQ(Stored(0x3301, 0x0104), Text("400"));
  EXPECT_TRUE(TheConfigImage().extensions.ListOnPort(0x0104).empty());
}

TEST_F(EquipmentDialogsTest, X25PartnersArePairedAndAPortIsNeverItsOwnPartner) {
  // Two S0 ports and a T0 port; the edited S0 port is unpaired.
  for (unsigned port : {4u, 6u}) {
    LoadPortItem(TOKEN_PORT_OPTIONS, 1, port, "400");  // the S0 side
    ASSERT_EQ(Port(1, port).type, PORT_S0);
  }
  std::vector<std::string> labels;
  std::vector<std::uint16_t> codes;
  EXPECT_EQ(CConfT0::FillPortCombo(false, 1, 4, labels, codes), 0);
  EXPECT_EQ(labels, (std::vector<std::string>{"None", "1/06"}));

  // Pair 1/04 with 1/06.
  platform::Dialog::SetModalHook<CConfT0>([&](CConfT0& d) {
    Choose(d, CConfT0::kX25, 1);
    d.PressButton(IDOK);
    return d.result();
  });
  OpenPortDialog(1, 4);
  EXPECT_EQ(Stored(0x3304, 0x0104), Text("106"));
  EXPECT_EQ(Stored(0x3304, 0x0106), Text("104"));
  EXPECT_EQ(CConfT0::FillPortCombo(false, 1, 6, labels, codes), 1);
  EXPECT_EQ(labels, (std::vector<std::string>{"None", "1/04"}));

  // "None" clears both.
  platform::Dialog::SetModalHook<CConfT0>([&](CConfT0& d) {
    EXPECT_EQ(d.ComboGetCurSel(CConfT0::kX25), 1);
    Choose(d, CConfT0::kX25, 0);
    d.PressButton(IDOK);
    return d.result();
  });
  OpenPortDialog(1, 6);
  EXPECT_EQ(Stored(0x3304, 0x0104), "<absent>");
  EXPECT_EQ(Stored(0x3304, 0x0106), "<absent>");
  EXPECT_EQ(Port(1, 4).x25DestSet, 0);
  EXPECT_EQ(Port(1, 6).x25DestSet, 0);
}

TEST_F(EquipmentDialogsTest, PortsWithoutADialogOpenNothing) {
  platform::Dialog::SetFallbackModalHook([](platform::Dialog& d) {
    ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
    return IDCANCEL;
  });
  OpenPortDialog(0, 0);   // the Ethernet port
  OpenPortDialog(1, 5);   // no port there
  OpenPortDialog(64, 0);  // no such position
  OpenPortDialog(1, 16);
  OpenCardDialog(-1);
  OpenPlugInDialog(1, 4);
}

// The dialog's result right after OK, the dialog opened by `open` and
// driven by `edit`; a dialog still open after OK is then cancelled. While it
// opens the link takes no request (the card dialog's request for the
// installed equipment goes unsent).
template <class D>
std::function<int(testsupport::FakeLink&)> ResultOfOk(std::function<void(D&)> edit, std::function<void()> open) {
  return [edit, open](testsupport::FakeLink& link) {
    int result = -1;
    link.refuseSends = true;
    platform::Dialog::SetModalHook<D>([&](D& d) {
      link.refuseSends = false;
      edit(d);
      d.PressButton(IDOK);
      result = d.result();
      if (!result) d.PressButton(IDCANCEL);
      return d.result();
    });
    open();
    return result;
  };
}

void ChooseRow(platform::Dialog& d, const std::string& text) {
  auto* list = d.ControlAs<platform::ListBox>(CConfCard::kList);
  list->setCurrentRow(list->FindStringExact(text));
}

// A write that the PBX does not acknowledge, after which the user chooses to
// stop: the dialog writes nothing more and closes itself with Cancel, before
// any notice of the lost link reaches the windows.
TEST_F(EquipmentDialogsTest, ARefusedWriteStopsEveryEquipmentDialogWithCancel) {
  struct Case {
    const char* what;
    std::uint16_t token, id;  // the refused item, the dialog's first write
    const char* removalAsked;  // the question before ports go; null: none
    std::function<int(testsupport::FakeLink&)> run;
  };
  const std::vector<Case> cases = {
      {"analogue extension port", 0x3301, 0x0101, nullptr,
       ResultOfOk<CConfBCA>(
           [](CConfBCA& d) {
             d.PressButton(CConfBCA::kAmplifier);     // options, written first
             Choose(d, CConfBCA::kGainTx, 22);        // then the gain
             d.SetItemText(CConfBCA::kFlash, "250");  // and the flash
           },
           [] { OpenPortDialog(1, 1); })},
      {"analogue trunk port", 0x3301, 0x0108, nullptr,
       ResultOfOk<CConfCO>(
           [](CConfCO& d) {
             d.PressButton(CConfCO::kMultiFrequency);  // options, written first
             d.SetItemText(CConfCO::kPriority, "5");   // then the priority
           },
           [] { OpenPortDialog(1, 8); })},
      {"ISDN port", 0x3302, 0x0104, nullptr,
       ResultOfOk<CConfT0>(
           [](CConfT0& d) {
             d.SetItemText(CConfT0::kPriority, "3");  // the priority, written first
             d.PressButton(CConfT0::kPointToPoint);   // then the options
           },
           [] { OpenPortDialog(1, 4); })},
      {"card", 0x3201, 0x0001, "1 extensions, 0 trunk lines",
       ResultOfOk<CConfCard>([](CConfCard& d) { ChooseRow(d, "None"); }, [] { OpenCardDialog(1); })},
      {"plug-in", 0x3201, 0x0001, "1 extensions, 0 trunk lines",
       ResultOfOk<CConfPlug>([](CConfPlug& d) { ChooseRow(d, "None"); }, [] { OpenPlugInDialog(1, 0); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cabinet's card code is stored, as the PBX holds it.
    MarkWrites();
    testsupport::LoadItems(
        testsupport::ConfigBuilder().Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_CO, PLUGIN_2CO_FAX).Items());
    testsupport::RefusingLink link;
    link.token = c.token;
    link.id = c.id;
    if (c.removalAsked) Prompts().Expect(IDYES, c.removalAsked);
    Prompts().Expect(IDYES, "Record saving failed!");  // stop and be disconnected
    EXPECT_EQ(c.run(link), IDCANCEL);
    EXPECT_TRUE(Prompts().AllAnswered());
    const std::vector<std::string> sent = testsupport::SentItemOps(link);
    char refused[32];
    std::snprintf(refused, sizeof refused, "W %x %x", c.token, c.id);
    ASSERT_EQ(sent.size(), 1u) << testing::PrintToString(sent);  // nothing after the refused write
    EXPECT_EQ(sent[0].rfind(refused, 0), 0u) << sent[0];
    // A refused port item is not stored, and the port shows its absence (the
    // ISDN port's priority is 0 again, not the 3 typed).
    if (ClassOfToken(c.token) == 0x33) {
      EXPECT_EQ(Stored(c.token, c.id), "<absent>");
    }
    if (c.token == TOKEN_PORT_SYNC_PRIORITY) {
      EXPECT_EQ(FindPortInfo(1, 4)->syncPriority, 0);
    }
    // The card and its plug-ins are those stored; the ports and what works
    // on them stay.
    EXPECT_EQ(ConfigEquipment().cardType[1], CARD_PLUG_IN);
    EXPECT_EQ(ConfigEquipment().plugInType[1],
              (std::array<std::int32_t, 4>{PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_CO, PLUGIN_2CO_FAX}));
    EXPECT_EQ(PortType(1, 0), PORT_BCA);
    EXPECT_NE(TheConfigImage().extensions.FindByKey(kDeskKey), nullptr);
  }
}

}  // namespace
}  // namespace systemtest
