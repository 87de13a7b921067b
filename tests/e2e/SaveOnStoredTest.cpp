// Saves that write onto what the PBX holds at the moment of each write: the
// PBX announces another user's change of an item the save writes, at a wait
// of the save, and the change the user did not make stays. (The tear-down
// compares every record with what the stored items make of it.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <string>

#include "AnnouncedWhileSaving.h"
#include "groups/CompanyRecords.h"
#include "groups/ui/CompanyCommands.h"
#include "groups/HolidayRecords.h"
#include "groups/ui/HolTab.h"
#include "groups/ui/ModComp.h"
#include "groups/ui/Operat.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ui/ExtRestr.h"
#include "extensions/ui/ExtRoute.h"
#include "ddi_lcr/IntercallRecords.h"
#include "ddi_lcr/LcrRecords.h"
#include "ddi_lcr/ui/ICTbDest.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "ddi_lcr/ui/NewICD.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/LcrTarif.h"
#include "ddi_lcr/ui/ModTarif.h"
#include "image/ConfigImage.h"
#include "ip/ui/ConfEth1.h"
#include "ip/ui/EthCardSheet.h"
#include "platform/ui/ReportList.h"
#include "store/PbxFrames.h"
#include "store/StoredEdits.h"
#include "system/ui/NumberingPlanTable.h"
#include "system/ui/RinumNpl.h"
#include "system/ui/VMConfig.h"
#include "system/ui/VMParams.h"
#include "ui_helpers/TimeFormat.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "shell/Tree.h"
#include "support/ConfigGenerator.h"
#include "platform/ui/ListBox.h"
#include "trunks/ui/TkNDestPage.h"
#include "trunks/ui/TrunkMsg.h"
#include "trunks/ui/TrunkNumberTable.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::save_on_stored {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using testsupport::FakePbx;
using testsupport::fakecode::kWriteItem;

constexpr std::uint16_t kNumber = 0x0210, kOtherNumber = 0x0211;
// The trunk numbers' Destinations page, as their menu names it.
constexpr unsigned kCmdTknDestinations = 32818;
// The trunk numbers' Greetings page, as their menu names it.
constexpr unsigned kCmdTknGreetings = 32819;

// Commands of the extensions' menus that open their record sheet on a page.
constexpr unsigned kCmdExtRoutesPage = 32797, kCmdExtBarringPage = 32798;

// Selects the rows of a list with these texts, as the user's clicks do.
void SelectRows(platform::ListBox* list, const std::vector<const char*>& texts) {
  list->clearSelection();
  for (const char* text : texts) {
    const int row = list->FindStringExact(text);
    ASSERT_GE(row, 0) << text;
    list->item(row)->setSelected(true);
  }
}

// The mode list's row of that mode chosen alone, as the user's click does.
void ChooseMode(platform::ListBox* list, int mode) {
  const int row = list->FindStringExact(mode == 0 ? "0-Day" : "1-Night");
  ASSERT_GE(row, 0);
  list->SelectOnly(row);
  emit list->selectNotice();
}

void SeedTwoModes(FakePbx& fake) {
  fake.SetTextItem(0x27A0, 0x0500, "Day");
  fake.SetTextItem(0x27A1, 0x0500, "Night");
}

void SeedTwoNumbers(FakePbx& fake) {
  fake.SetTextItem(0x2102, kNumber, "7210");
  fake.SetTextItem(0x2102, kOtherNumber, "7211");
}

std::string Destination(std::uint16_t number, int column, int mode) {
  return testsupport::HexField(TheConfigImage().trunkNumbers.FindByKey(number)->dest[static_cast<std::size_t>(column)]
                                                                                    [static_cast<std::size_t>(mode)]);
}

// Opens the command's record sheet over these leaves and presses OK.
void OkSheet(int kind, const std::vector<unsigned>& keys, unsigned command,
             const std::function<void(CRecordSheet&)>& drive = {}) {
  platform::Dialog::SetModalHook<CRecordSheet>([drive](CRecordSheet& sheet) {
    if (drive) drive(sheet);
    sheet.PressButton(IDOK);
    return sheet.result();
  });
  Select(kind, keys);
  TheTree()->OnCommand(command, 0);
}

const std::vector<AnnouncedCase>& Cases() {
  static const std::vector<AnnouncedCase> cases = {
      // OK without a change writes the unset destinations as 0, but not
      // one the PBX set meanwhile.
      {"UnsetTrunkDestinationSetMeanwhile", SeedTwoNumbers,
       [] { OkSheet(TK_TRUNK_NUMBERS, {kNumber, kOtherNumber}, kCmdTknDestinations); },
       0x21E1, kNumber, "8001", [] { return Destination(kNumber, TDC_DESTINATION, 1); }, "8001",
       AnnouncedCase::Wait{kWriteItem, 0x21E0, kNumber}},
      // Only the welcome notice changes: the repetitive one the PBX gave
      // the other number meanwhile stays.
      {"GreetingsHalfChangedMeanwhile",
       [](FakePbx& fake) {
         SeedTwoNumbers(fake);
         fake.SetTextItem(0x21F0, kNumber, "305");
         fake.SetTextItem(0x21F0, kOtherNumber, "305");
       },
       [] {
         OkSheet(TK_TRUNK_NUMBERS, {kNumber, kOtherNumber}, kCmdTknGreetings, [](CRecordSheet& sheet) {
           CTrunkMsg* page = ActivePage<CTrunkMsg>(sheet);
           ASSERT_NE(page, nullptr);
           auto* list = page->ControlAs<platform::ListBox>(CTkNModePage::kModeList);
           list->SelectOnly(0);
           emit list->selectNotice();
           auto* box = page->ControlAs<QComboBox>(CTrunkMsg::kWelcomeCombo);
           box->setCurrentIndex(1);
           emit box->activated(1);
         });
       },
       0x21F0, kOtherNumber, "307", [] { return testsupport::HexField(TheConfigImage().trunkNumbers.FindByKey(kOtherNumber)->greetings[0]); },
       "107", AnnouncedCase::Wait{kWriteItem, 0x21F0, kNumber}, {}, "107"},
      // Mode 1 set on Monday and Tuesday: Tuesday keeps the time of mode 2
      // the PBX gave while Monday's write waited.
      {"SwitchingTimeOfAnotherModeSetMeanwhile",
       [](FakePbx& fake) {
         fake.SetTextItem(static_cast<std::uint16_t>(TOKEN_MODE_NAME | 2), ModeItemId(0), "Night mode");
         fake.SetItem(0x27C3, ModeItemId(0), Bytes{'7', '0', '0', 0, '1', '3', '1', 'e', 0});
       },
       [] { SetSwitchingTime(2, 8, 15); },
       0x27C3, ModeItemId(0), "700\x7f" "1400",
       [] {
         const CWorkingMode* mode = FindWorkingMode(TheConfigImage().companies.FindByKey(0)->modes, 2);
         return testsupport::HexField(mode->day[static_cast<std::size_t>(DayToMaskBit(1))].time);
       },
       "1400", AnnouncedCase::Wait{kWriteItem, 0x27C2, ModeItemId(0)}, {}, "80f\x7f" "1400"},
      // Only mode 1's operator changes: mode 2, without one at opening,
      // keeps the group the PBX gave it meanwhile.
      {"OperatorOfAnotherModeSetMeanwhile",
       [](FakePbx& fake) { fake.SetTextItem(static_cast<std::uint16_t>(TOKEN_MODE_NAME | 2), ModeItemId(0), "Night mode"); },
       [] { SavePage<COperat>(TK_COMPANIES, 0, kCmdCompanyOperator, [](COperat& p) { p.PressButton(COperat::kExtRadio); }); },
       static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | 2), kCompanyItemIdBase, "2000",
       [] { return testsupport::HexField(TheConfigImage().companies.FindByKey(0)->operators[2]); }, "2000",
       AnnouncedCase::Wait{kWriteItem, static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | 1), kCompanyItemIdBase},
       [](const FakePbx& fake) { EXPECT_EQ(fake.Item(TOKEN_COMPANY_OPERATOR | 1, kCompanyItemIdBase), (Bytes{'8', '0', '0', '0', 0})); }},
      // The Desk's time changed and Reception added: the Loop phone's row,
      // not changed, keeps the times the PBX gave it while the Desk's row
      // was written.
      {"VoiceMailRowChangedMeanwhile",
       [](FakePbx& fake) {
         fake.SetItem(0x0116, office::kDesk, Bytes{'9', '0', '0', 0, 'e', '1', '0', 0, '3', 'c', 0});
         fake.SetItem(0x0116, office::kLoopPhone, Bytes{'9', '0', '0', 0, 'e', '1', '0', 0, '3', 'c', 0});
       },
       [] {
         platform::Dialog::SetModalHook<CVMParams>([](CVMParams& p) {
           p.SetItemText(CVMParams::kTotalMinutes, "10");
           p.SetItemText(CVMParams::kNoticeMinutes, "1");
           p.SetItemText(CVMParams::kNoticeSeconds, "0");
           p.PressButton(IDOK);
           return p.result();
         });
         platform::Dialog::SetModalHook<CVMConfig>([](CVMConfig& d) {
           dynamic_cast<platform::ReportList*>(d.Control(CVMConfig::kAssigned))->SelectRowsWithData({office::kDesk});
           d.PressButton(CVMConfig::kModify);
           dynamic_cast<platform::ReportList*>(d.Control(CVMConfig::kAvailable))->SelectRowsWithData({office::kReception});
           d.PressButton(CVMConfig::kAdd);
           d.PressButton(IDOK);
           return d.result();
         });
         OpenVoiceMailCardDialog(0);
       },
       0x0116, office::kLoopPhone, "900\x7f" "708\x7f" "3c",
       [] { return testsupport::HexField(static_cast<std::uint32_t>(TheConfigImage().extensions.FindByKey(office::kLoopPhone)->voiceMailRefs[1].value)); },
       "708", AnnouncedCase::Wait{kWriteItem, 0x0116, office::kDesk},
       [](const FakePbx& fake) {
         EXPECT_EQ(fake.Item(0x0116, office::kReception), (Bytes{'9', '0', '0', 0, '2', '5', '8', 0, '3', 'c', 0}));
         EXPECT_EQ(fake.Item(0x0116, office::kDesk), (Bytes{'9', '0', '0', 0, '2', '5', '8', 0, '3', 'c', 0}));
       }},
      // Renumbered 8 to 4: service 0x28, not renumbered, keeps the code the
      // PBX gave it while an earlier service was written.
      {"ServiceCodeChangedWhileRenumbering", [](FakePbx&) {},
       [] {
         platform::Dialog::SetModalHook<CRinumNpl>([](CRinumNpl& d) {
           d.SetItemText(CRinumNpl::kOldPrefixEdit, "8");
           d.SetItemText(CRinumNpl::kNewPrefixEdit, "4");
           d.PressButton(IDOK);
           return d.result();
         });
         Select(TK_NUMBERING_PLAN, {});
         TheTree()->OnCommand(CNumberingPlanTable::kCmdRenumber, 0);
       },
       0x2501, 0x28, "7", [] { return TheConfigImage().numberingPlan.FindByKey(0x28)->digits; }, "7",
       AnnouncedCase::Wait{kWriteItem, 0x2501, 0x12},
       [](const FakePbx& fake) { EXPECT_EQ(fake.Item(0x2501, 0x12), testsupport::bytes::Text("42")); }},
      // Only the IP address changed: the versions list the PBX set while
      // its write waited stays.
      {"LanVersionsListSetMeanwhile", [](FakePbx&) {},
       [] {
         theApp().ProfileLevel = 1;
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           CConfEth1* lan = ActivePage<CConfEth1>(sheet);
           if (!lan) return IDCANCEL;
           lan->SetItemText(CConfEth1::IDC_IP_ADDRESS, "192.168.0.11");
           sheet.PressButton(IDOK);
           return sheet.result();
         });
         OpenEthCardSheet(0);
       },
       0x273F, 0x0500, "10.1.1.1/", [] { return TheConfigImage().provisioning.Records().versionsListAddress.Bytes(); },
       "10.1.1.1/", AnnouncedCase::Wait{kWriteItem, 0x3307, 0x0000},
       [](const FakePbx& fake) { EXPECT_EQ(fake.Item(0x3307, 0x0000), testsupport::bytes::Text("c0a8000b")); }},
      // Route 2 added to the day mode, then to the night mode of the
      // reception: the route the PBX gave the night mode while the day
      // mode's write waits stays beside it.
      {"ExtensionRouteOfAnotherModeSetMeanwhile",
       [](FakePbx& fake) {
         SeedTwoModes(fake);
         for (std::uint16_t n = 0; n < 3; ++n) fake.SetTextItem(0x2302, static_cast<std::uint16_t>(0x0300 | n), "1");
         fake.SetTextItem(0x01F0, office::kReception, "0");
         fake.SetTextItem(0x01F1, office::kReception, "0");
       },
       [] {
         SavePage<CExtRoute>(TK_EXTENSIONS, office::kReception, kCmdExtRoutesPage, [](CExtRoute& page) {
           for (int mode : {0, 1}) {
             ChooseMode(page.ControlAs<platform::ListBox>(CExtRoute::IDC_MODES), mode);
             SelectRows(page.ControlAs<platform::ListBox>(CExtRoute::IDC_AVAILABLE), {"2"});
             page.PressButton(CExtRoute::IDC_ADD);
           }
         });
       },
       0x01F1, office::kReception, "1",
       [] { return testsupport::HexField(TheConfigImage().extensions.FindByKey(office::kReception)->routes[1]); }, "5",
       AnnouncedCase::Wait{kWriteItem, 0x01F0, office::kReception}, {}, "5"},
      // In the day mode a trunk barring table and an extension barring table
      // added: the extension barring table the PBX gave while the first
      // write waits stays beside the user's.
      {"ExtensionBarringTableSetMeanwhile",
       [](FakePbx& fake) {
         SeedTwoModes(fake);
         fake.SetTextItem(0x2C01, 0x0800, "5");
         fake.SetTextItem(0x2C01, 0x0801, "6");
         fake.SetTextItem(0x01C0, office::kReception, "0");
         fake.SetTextItem(0x01D0, office::kReception, "0");
       },
       [] {
         SavePage<CExtRestr>(TK_EXTENSIONS, office::kReception, kCmdExtBarringPage, [](CExtRestr& page) {
           ChooseMode(page.ControlAs<platform::ListBox>(CExtRestr::IDC_MODES), 0);
           for (int list : {0, 1}) {
             SelectRows(page.ControlAs<platform::ListBox>(CExtRestr::IDC_AVAILABLE), {"1"});
             page.PressButton(CExtRestr::kAddButtons[static_cast<std::size_t>(list)]);
           }
         });
       },
       0x01D0, office::kReception, "1",
       [] {
         return testsupport::HexField(TheConfigImage().extensions.FindByKey(office::kReception)->extensionBarring[0]);
       },
       "3", AnnouncedCase::Wait{kWriteItem, 0x01C0, office::kReception}, {}, "3"},
      // An erased holiday the PBX gives back while its delete waits is the
      // PBX's: it stays in the data memory, the records and the table.
      {"ErasedHolidayGivenBack",
       [](FakePbx& fake) {
         fake.SetTextItem(0x2801, 0x0700, "101");
         fake.SetTextItem(0x2801, 0x0701, "106");
         fake.SetTextItem(0x2801, 0x0702, "419");
       },
       [] {
         platform::Dialog::SetModalHook<CHolTab>([](CHolTab& d) {
           d.List()->SelectRowsWithData({0x0702});
           d.PressButton(CHolTab::kEraseButton);
           std::vector<std::int64_t> rows;
           for (int row = 0; row < d.List()->RowCount(); ++row) rows.push_back(d.List()->RowData(row));
           EXPECT_THAT(rows, testing::Contains(0x0702)) << "the table does not show the PBX's holiday";
           return IDCANCEL;
         });
         Select(TK_COMPANIES, {});
         TheTree()->OnCommand(kCmdCompanyHolidays, 0);
       },
       0x2801, 0x0702, "c19",
       [] {
         const CHoliday* holiday = TheConfigImage().holidays.FindByKey(0x0702);
         return holiday ? testsupport::HexField(static_cast<std::uint32_t>(holiday->month << 8 | holiday->day)) : "<none>";
       },
       "c19", AnnouncedCase::Wait{testsupport::fakecode::kDeleteItem, 0x2801, 0x0702}},
  };
  return cases;
}

class SaveOnStoredTest : public AnnouncedWhileSaving, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SaveOnStoredTest, WhatTheUserDidNotChangeKeepsWhatThePbxHolds) { Run(Cases()[GetParam()], /*anyPrompt=*/true); }

INSTANTIATE_TEST_SUITE_P(Saves, SaveOnStoredTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(Cases()[info.param].name);
                         });

// The PBX announces an item while an editor stands open, as another user's
// change reaches the program.
class OpenWhileAnnouncedTest : public AnnouncedWhileSaving {
 protected:
  void AnnounceNow(std::uint16_t token, std::uint16_t id, const Bytes& value, const std::function<bool()>& shown) {
    fake_.SetItem(token, id, value);
    fake_.SendRaw(store::BuildReplyFrame(id, token, value.data(), static_cast<std::uint16_t>(value.size())));
    EXPECT_TRUE(Pump(shown)) << "the program did not store what the PBX announced";
  }
};

TEST_F(OpenWhileAnnouncedTest, ACompanyModifiedWithoutANewNameKeepsTheNameThePbxGave) {
  ConnectAndRead();
  fake_.ClearRequests();
  platform::Dialog::SetModalHook<CModComp>([this](CModComp& d) {
    AnnounceNow(TOKEN_COMPANY_NAME, 0, testsupport::bytes::Text("Bianchi"), [] { return TheConfigImage().companies.FindByKey(0)->name.Bytes() == "Bianchi"; });
    d.PressButton(IDOK);
    return d.result();
  });
  Select(TK_COMPANIES, {0});
  TheTree()->OnCommand(kCmdCompanyModify, 0);
  EXPECT_TRUE(fake_.RequestsWithCode(kWriteItem).empty());
  EXPECT_EQ(fake_.Item(TOKEN_COMPANY_NAME, 0), (Bytes{'B', 'i', 'a', 'n', 'c', 'h', 'i', 0}));
  EXPECT_EQ(TheConfigImage().companies.FindByKey(0)->name.Bytes(), "Bianchi");
}

}  // namespace
}  // namespace linktest::save_on_stored

namespace linktest::save_on_stored {
namespace {

constexpr std::uint16_t kCarrier = 0x0B01;

TEST_F(OpenWhileAnnouncedTest, AScaleKeepsTheCostPerMinuteThePbxGaveWhenOnlyTheCostPerAnswerChanges) {
  fake_.SetItem(0x3400, kCarrier, testsupport::bytes::Fields({"a00", "1", "800", "1200", "4b0", "1f4"}));
  ConnectAndRead();
  platform::Dialog::SetModalHook<CModTarif>([this](CModTarif& d) {
    AnnounceNow(0x3400, kCarrier, testsupport::bytes::Fields({"a00", "1", "800", "1200", "500", "1f4"}), [] {
      return TheConfigImage().lcr.FindCarrier(kCarrier)->FindScale(0)->costPerMinute == 0x500;
    });
    d.SetItemText(CModTarif::kAnswerDecimals, "0600");
    d.PressButton(IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CLcrTarif>([](CLcrTarif& d) {
    d.List()->SelectRowsWithData({0});
    d.PressButton(CRecordListBody::kModifyButton);
    return IDCANCEL;
  });
  Select(TK_LEAST_COST_ROUTING, {kCarrier});
  TheTree()->OnCommand(kCmdLcrScales, 0);
  EXPECT_EQ(fake_.Item(0x3400, kCarrier), testsupport::bytes::Fields({"a00", "1", "800", "1200", "500", "258"}));
  EXPECT_EQ(TheConfigImage().lcr.FindCarrier(kCarrier)->FindScale(0)->costPerMinute, 0x500u);
  EXPECT_EQ(TheConfigImage().lcr.FindCarrier(kCarrier)->FindScale(0)->costPerAnswer, 0x258u);
}

}  // namespace
}  // namespace linktest::save_on_stored

namespace linktest::save_on_stored {
namespace {

// Another user switches a trunk number's mode from a DDI table to a POA
// extension: the PBX announces only the extension's item, which replaces
// the table in the data memory and in the slot.
TEST_F(OpenWhileAnnouncedTest, AnAnnouncedPoaExtensionReplacesTheDdiTableOfItsMode) {
  SeedTwoNumbers(fake_);
  fake_.SetTextItem(0x21B0, kNumber, "e00");
  ConnectAndRead();
  ASSERT_EQ(TheConfigImage().trunkNumbers.FindByKey(kNumber)->dest[TDC_DDI_POA][0], 0x0E00);
  fake_.RemoveItem(0x21B0, kNumber);
  AnnounceNow(0x2170, kNumber, testsupport::bytes::Text("8001"),
              [] { return TheConfigImage().trunkNumbers.FindByKey(kNumber)->dest[TDC_DDI_POA][0] == 0x8001; });
  EXPECT_FALSE(store::IsStored(0x21B0, kNumber));
  EXPECT_TRUE(store::IsStored(0x2170, kNumber));
}

}  // namespace
}  // namespace linktest::save_on_stored

namespace linktest::save_on_stored {
namespace {

// Another user changes the event of an Intercall destination while its
// Modify stands open; the user chooses only a new destination.
TEST_F(OpenWhileAnnouncedTest, AnIntercallDestinationKeepsTheEventThePbxGaveWhenOnlyTheDestinationChanges) {
  theApp().IntercallEnabled = 1;
  fake_.SetTextItem(0x0432, office::kDesk, "5");
  fake_.SetTextItem(0x6001, 0x84, "Speech");
  fake_.SetTextItem(0x6001, 0x85, "Alarm");
  fake_.SetTextItem(0x27A1, 0x0500, "Day mode");
  fake_.SetTextItem(0x27A2, 0x0500, "Night");
  // Working mode 2, which the PBX reports with its status.
  fake_.SetStatus({'1', '9', 0, '1', '0', '2', 0, 'c', '0', 0, '0', 0, '2', 0});
  fake_.SetItem(0x6012, 1, testsupport::bytes::Fields({"5", "84", "8000"}));
  ConnectAndRead();
  platform::Dialog::SetModalHook<CNewICD>([this](CNewICD& d) {
    AnnounceNow(0x6012, 1, testsupport::bytes::Fields({"5", "85", "8000"}),
                [] { return TheConfigImage().intercall.FindDestination(1)->eventId == 0x85; });
    Choose(d, CNewICD::kDestCombo, "201-Desk");
    d.PressButton(IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
    if (auto* page = ActivePage<CICTbDest>(sheet)) {
      page->List()->SelectRowsWithData({1});
      page->PressButton(CICTbDest::kModifyButton);
    }
    return IDCANCEL;
  });
  theApp().SelectedTableKind = TK_INTERCALL;
  TheTree()->OnCommand(kCmdIntercallDestinations, 0);
  EXPECT_EQ(fake_.Item(0x6012, 1), testsupport::bytes::Fields({"5", "85", "8001"}));
  EXPECT_EQ(TheConfigImage().intercall.FindDestination(1)->eventId, 0x85);
  EXPECT_EQ(TheConfigImage().intercall.FindDestination(1)->destination, 0x8001);
}

}  // namespace
}  // namespace linktest::save_on_stored
