// The system, network and equipment settings save onto what the PBX holds at
// the moment of each write: another user's change of a bit, field or row the
// user did not touch, announced while the editor stands open, stays; the
// user's own change is written beside it and the records show what is
// stored. (The tear-down compares every record with what the stored items
// make of it.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AnnouncedWhileSaving.h"
#include "RoadEditors.h"
#include "equipment/ui/ConfCO.h"
#include "equipment/ui/ConfPlug.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "image/ConfigImage.h"
#include "ip/IpClientServiceRecords.h"
#include "ip/ui/ConfEth2.h"
#include "ip/ui/DhcpSrv.h"
#include "ip/ui/EthCardSheet.h"
#include "ip/ui/IpPhone.h"
#include "ip/ui/MailServ.h"
#include "ip/ui/StcRoute.h"
#include "kit/RecordListBody.h"
#include "connection/LinkState.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ReportList.h"
#include "store/PbxFrames.h"
#include "support/ConfigGenerator.h"
#include "support/IpPhonePageDriving.h"
#include "support/StoredItems.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/ui/AutoSel.h"
#include "system/ui/DocAdd.h"
#include "system/ui/DocPrint.h"
#include "system/ui/ModAutoD.h"
#include "system/ui/OptConf.h"
#include "system/ui/RemAcc.h"
#include "system/ui/SystemSheets.h"
#include "ip/ui/OptVOIP.h"
#include "shell/Tree.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::save_on_stored_settings {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using testsupport::FakePbx;
using testsupport::HexField;
namespace bytes = testsupport::bytes;

constexpr std::uint16_t kSystem = 0x0500;
constexpr std::uint16_t kCoPort = 0x0100;  // the CO module's first port, card 1

// Announces the case's item; called by the case while its editor stands open.
using Announce = std::function<void()>;

struct OpenCase {
  const char* name;
  std::function<void(FakePbx&)> seed;
  std::function<void(const Announce&)> run;  // opens the editor, announces, changes it, presses OK
  std::uint16_t token, id;                   // the item another user changes
  std::string announced;                     // its new value; 0x7F ends a field
  std::string held;                          // what the PBX holds after the save
  std::function<std::string()> shown;        // the record's view of the item
  std::string shownHeld;                     // what it shows afterwards
};

Bytes Value(const std::string& text) {
  Bytes value;
  for (char ch : text) value.push_back(ch == '\x7f' ? 0 : static_cast<std::uint8_t>(ch));
  value.push_back(0);
  return value;
}

// The record sheet the opener shows: its page of type P is driven (after the
// announcement) and the sheet saved.
template <class P>
void OkOnSheetPage(const Announce& announce, const std::function<void()>& open, const std::function<void(P&)>& drive) {
  platform::Dialog::SetModalHook<CRecordSheet>([announce, drive](CRecordSheet& sheet) {
    P* page = ActivePage<P>(sheet);
    EXPECT_NE(page, nullptr);
    if (!page) return IDCANCEL;
    announce();
    drive(*page);
    sheet.PressButton(IDOK);
    if (sheet.result() != IDOK) sheet.PressButton(IDCANCEL);
    return sheet.result();
  });
  open();
}

// A modal dialog of type D, driven after the announcement and closed by OK.
template <class D>
void OkOnDialog(const Announce& announce, const std::function<void()>& open, const std::function<void(D&)>& drive) {
  platform::Dialog::SetModalHook<D>([announce, drive](D& d) {
    announce();
    drive(d);
    d.PressButton(IDOK);
    if (d.result() != IDOK) d.PressButton(IDCANCEL);
    return d.result();
  });
  open();
}

// A check box clicked as the user clicks it.
void Click(platform::Dialog& page, int id) { page.PressButton(id); }

void TypeAddress(platform::Dialog& page, int id, const char* address) {
  page.ControlAs<platform::IpAddressCtrl>(id)->SetText(address);
}

std::string OptionsA() { return HexField(TheConfigImage().system.Record().options2); }
std::string OptionsB() { return HexField(TheConfigImage().system.Record().options1); }
std::string Joined(std::initializer_list<std::string> fields) {
  std::string joined;
  for (const std::string& f : fields) joined += (joined.empty() ? "" : "|") + f;
  return joined;
}

void SeedCoModule(FakePbx& fake) {
  testsupport::ConfigBuilder b;
  b.Card(1, CARD_PLUG_IN, PLUGIN_CO, 1, 1, 1);
  for (const auto& item : b.Items()) fake.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
  fake.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, {CARD_PLUG_IN, PLUGIN_CO, 1, 1, 1}});
}

const std::vector<OpenCase>& Cases() {
  static const std::vector<OpenCase> cases = {
      // LCR enabled by the user; "Room calls disable", set by another user,
      // stays.
      {"SystemOptionOfAnotherBox",
       [](FakePbx& fake) { fake.SetTextItem(0x270A, kSystem, "14"); },
       [](const Announce& announce) {
         OkOnSheetPage<COptConf>(announce, OpenVariousOptionsSheet, [](COptConf& p) { Click(p, COptConf::IDC_LCR); });
       },
       0x270A, kSystem, "8014", "8016", OptionsA, "8016"},
      // Symmetrical RTP set by the user; "Disable T38", set meanwhile, stays.
      {"VoipOptionOfAnotherBox",
       [](FakePbx& fake) { fake.SetTextItem(0x2709, kSystem, "4"); },
       [](const Announce& announce) {
         OkOnSheetPage<COptVOIP>(announce, OpenVariousOptionsSheet,
                                 [](COptVOIP& p) { Click(p, COptVOIP::IDC_SYMMETRIC_RTP); });
       },
       0x2709, kSystem, "14", "15", OptionsB, "15"},
      // Incoming calls recorded by the user; extension calls, set meanwhile,
      // stay.
      {"CallRecordKindOfAnotherBox",
       [](FakePbx& fake) { fake.SetTextItem(0x270A, kSystem, "400"); },
       [](const Announce& announce) {
         OkOnSheetPage<CDocAdd>(announce, OpenChargesDocumentationSheet, [](CDocAdd& p) { Click(p, 1239); });
       },
       0x270A, kSystem, "440", "4c0", OptionsA, "4c0"},
      // Alarms printed by the user; check-in, set meanwhile, stays.
      {"PrintedKindOfAnotherBox",
       [](FakePbx& fake) {
         fake.SetTextItem(0x270A, kSystem, "c00");  // records enabled, printed on the PC
         fake.SetTextItem(0x2709, kSystem, "1000000");
       },
       [](const Announce& announce) {
         OkOnSheetPage<CDocPrint>(announce, OpenChargesDocumentationSheet, [](CDocPrint& p) { Click(p, 1074); });
       },
       0x2709, kSystem, "5000000", "15000000", OptionsB, "15000000"},
      // The PBX's own address changed by the user; the pool's end, changed
      // meanwhile, stays.
      {"RemoteAccessAddressOfAnotherField",
       [](FakePbx& fake) { fake.SetItem(0x2707, kSystem, bytes::Fields({"c0a80001", "c0a80064", "c0a800c8"})); },
       [](const Announce& announce) {
         OkOnSheetPage<CRemAcc>(announce, OpenSystemParametersSheet,
                                [](CRemAcc& p) { TypeAddress(p, CRemAcc::IDC_PBX_ADDRESS, "192.168.0.2"); });
       },
       0x2707, kSystem, "c0a80001\x7f" "c0a80064\x7f" "c0a800c9", "c0a80002\x7f" "c0a80064\x7f" "c0a800c9",
       [] {
         const auto& pool = TheConfigImage().system.Record().pbxAddressPool;
         return Joined({HexField(pool[0].value), HexField(pool[1].value), HexField(pool[2].value)});
       },
       "c0a80002|c0a80064|c0a800c9"},
      // The VPN server turned on by the user; the address rewrite, turned on
      // meanwhile, stays.
      {"WanOptionOfTheOtherBox",
       [](FakePbx& fake) { fake.SetTextItem(0x270A, kSystem, "14"); },
       [](const Announce& announce) {
         OkOnSheetPage<CConfEth2>(announce, [] { OpenEthCardSheet(0); },
                                  [](CConfEth2& p) { Click(p, CConfEth2::IDC_SERVER_VPN); });
       },
       0x270A, kSystem, "80014", "180014", OptionsA, "180014"},
      // Only the public port changed; the public address the PBX gave
      // meanwhile stays.
      {"WanPublicAddressBesideItsPort",
       [](FakePbx& fake) {
         fake.SetItem(0x27E1, kSystem, bytes::Fields({"c0a80a01", "13c4"}));
         fake.SetTextItem(0x270A, kSystem, "80000");
       },
       [](const Announce& announce) {
         OkOnSheetPage<CConfEth2>(announce, [] { OpenEthCardSheet(0); },
                                  [](CConfEth2& p) { p.SetItemText(CConfEth2::IDC_PUBLIC_PORT, "5070"); });
       },
       0x27E1, kSystem, "c0a80a02\x7f" "13c4", "c0a80a02\x7f" "13ce",
       [] {
         const CSystemRecord& r = TheConfigImage().system.Record();
         return Joined({HexField(r.publicAddress.value), HexField(r.publicPort)});
       },
       "c0a80a02|13ce"},
      // Only the pool's start changed; the end the PBX gave meanwhile stays.
      {"DhcpPoolEndBesideItsStart",
       [](FakePbx& fake) { fake.SetItem(0x2777, kSystem, bytes::Fields({"c0a80064", "c0a800c8"})); },
       [](const Announce& announce) {
         OkOnSheetPage<CDhcpSrv>(announce, [] { OpenEthCardSheet(0); },
                                 [](CDhcpSrv& p) { TypeAddress(p, CDhcpSrv::IDC_POOL_START, "192.168.0.101"); });
       },
       0x2777, kSystem, "c0a80064\x7f" "c0a800c9", "c0a80065\x7f" "c0a800c9",
       [] {
         const auto& pool = TheConfigImage().system.Record().dhcpPool;
         return Joined({HexField(pool[0].value), HexField(pool[1].value)});
       },
       "c0a80065|c0a800c9"},
      // A MAC added by the user joins after the one it follows on the page;
      // the one the PBX listed meanwhile stays.
      {"DhcpMacListedMeanwhile",
       [](FakePbx& fake) { fake.SetTextItem(0x277A, kSystem, "00041325AAAA"); },
       [](const Announce& announce) {
         OkOnSheetPage<CDhcpSrv>(announce, [] { OpenEthCardSheet(0); }, [](CDhcpSrv& p) {
           p.SetItemText(CDhcpSrv::IDC_MAC, "00041325CCCC");
           p.PressButton(CDhcpSrv::IDC_ADD_MAC);
         });
       },
       0x277A, kSystem, "00041325AAAA\x7f" "00041325BBBB", "00041325AAAA\x7f" "00041325CCCC\x7f" "00041325BBBB",
       [] {
         std::string rows;
         for (const std::string& mac : TheConfigImage().system.Record().dhcpMacList) rows += mac + "|";
         return rows;
       },
       "00041325AAAA|00041325CCCC|00041325BBBB|"},
      // Authentication turned on by the user; the other flag the PBX holds
      // stays.
      {"MailFlagOfAnotherBit",
       [](FakePbx&) {},
       [](const Announce& announce) {
         OkOnDialog<CMailServ>(announce, OpenMailServices,
                               [](CMailServ& d) { Click(d, CMailServ::kAuthenticationCheck); });
       },
       0x2B11, kSystem, "2", "3", [] { return HexField(TheConfigImage().ipClientServices.Record().flags); }, "3"},
      // Only the voice-mail user changed; the password another user gave
      // meanwhile stays.
      {"MailPasswordBesideItsUser",
       [](FakePbx& fake) {
         fake.SetTextItem(0x2B11, kSystem, "1");
         fake.SetItem(0x2B02, kSystem, bytes::Fields({"bob", "secret"}));
       },
       [](const Announce& announce) {
         OkOnDialog<CMailServ>(announce, OpenMailServices,
                               [](CMailServ& d) { d.SetItemText(CMailServ::kVoiceMailUserEdit, "alice"); });
       },
       0x2B02, kSystem, "bob\x7f" "newpass", "alice\x7f" "newpass",
       [] {
         const MailAccount& a = TheConfigImage().ipClientServices.Record().voiceMail;
         return Joined({a.user.Bytes(), a.password.Bytes()});
       },
       "alice|newpass"},
      // Only the number dialled changed; the time another user gave the
      // entry meanwhile stays.
      {"AutomaticSelectionTimeBesideItsNumber",
       [](FakePbx& fake) { fake.SetItem(0x2790, kSystem, bytes::Fields({"8000", "3e", "800", "0612"})); },
       [](const Announce& announce) {
         platform::Dialog::SetModalHook<CAutoSel>([announce](CAutoSel& list) {
           platform::Dialog::SetModalHook<CModAutoD>([announce](CModAutoD& d) {
             announce();
             d.SetItemText(CModAutoD::kNumberEdit, "0613");
             d.PressButton(IDOK);
             if (d.result() != IDOK) d.PressButton(IDCANCEL);
             return d.result();
           });
           list.List()->SelectRowsWithData({0});
           list.PressButton(CRecordListBody::kModifyButton);
           return IDCANCEL;
         });
         OpenSystemLeaf(5);
       },
       0x2790, kSystem, "8000\x7f" "3e\x7f" "91e\x7f" "0612", "8000\x7f" "3e\x7f" "91e\x7f" "0613",
       [] {
         const AutoSelectionEntry* e = TheConfigImage().system.FindAutoSelection(0);
         return e ? Joined({HexField(e->time), e->name}) : "<none>";
       },
       "91e|0613"},
      // Only the CO port's transmit gain changed; the receive gain the PBX
      // gave meanwhile stays, and no coefficient list is added.
      {"CoReceiveGainBesideTheTransmitGain",
       [](FakePbx& fake) {
         SeedCoModule(fake);
         fake.SetItem(0x330C, kCoPort, bytes::Fields({"0", "a", "b"}));
       },
       [](const Announce& announce) {
         OkOnDialog<CConfCO>(announce, [] { OpenPortDialog(1, 0); },
                             [](CConfCO& d) { d.SetItemText(CConfCO::kTxGain, "d"); });
       },
       0x330C, kCoPort, "0\x7f" "a\x7f" "c", "0\x7f" "d\x7f" "c",
       [] {
         const CPortInfo* port = FindPortInfo(1, 0);
         return port ? Joined({HexField(port->coTxGain), HexField(port->coRxGain)}) : "<none>";
       },
       "d|c"},
      // Only a static route's destination changed; the mask the PBX gave
      // meanwhile stays.
      {"StaticRouteMaskBesideItsDestination",
       [](FakePbx& fake) { fake.SetItem(0x33F0, 0x0000, bytes::Fields({"a000000", "c0a80002", "ff000000"})); },
       [](const Announce& announce) {
         OkOnSheetPage<CStcRoute>(announce, [] { OpenEthCardSheet(0); }, [](CStcRoute& p) {
           auto* list = p.ControlAs<platform::ListBox>(CAddressRowsPage::IDC_ROWS);
           list->SelectOnly(0);
           emit list->selectNotice();
           TypeAddress(p, CStcRoute::IDC_DESTINATION, "10.1.0.0");
         });
       },
       0x33F0, 0x0000, "a000000\x7f" "c0a80002\x7f" "ffff0000", "a010000\x7f" "c0a80002\x7f" "ffff0000",
       [] {
         const CPortInfo* port = FindPortInfo(0, 0);
         return port ? Joined({HexField(port->routeDest[0]), HexField(port->routeMask[0])}) : "<none>";
       },
       "a010000|ffff0000"},
      // Only the IP phone's address changed; the port the PBX gave meanwhile
      // stays.
      {"IpPhonePortBesideItsAddress", [](FakePbx&) {},
       [](const Announce& announce) {
         testsupport::RunIpPhonePage(*TheTree(), office::kDesk, [announce](platform::PropertySheet& sheet, CIpPhone& page) {
           announce();
           TypeAddress(page, CIpPhone::kAddressEdit, "192.168.0.22");
           sheet.PressButton(IDOK);
         });
       },
       0x011D, office::kDesk, "c0a80015\x7f" "13ce", "c0a80016\x7f" "13ce",
       [] {
         const CExtension* e = TheConfigImage().extensions.FindByKey(office::kDesk);
         return Joined({HexField(e->ipAddress), HexField(e->ipPort)});
       },
       "c0a80016|13ce"},
      // The WAN address taken out of a route by the user; the mask the PBX
      // gave meanwhile stays, and the route is left without a WAN address.
      {"StaticRouteMaskBesideItsWanTakenOut",
       [](FakePbx& fake) {
         fake.SetItem(0x33F0, 0x0000, bytes::Fields({"a000000", "c0a80002", "ff000000", "c0a80081"}));
       },
       [](const Announce& announce) {
         OkOnSheetPage<CStcRoute>(announce, [] { OpenEthCardSheet(0); }, [](CStcRoute& p) {
           auto* list = p.ControlAs<platform::ListBox>(CAddressRowsPage::IDC_ROWS);
           list->SelectOnly(0);
           emit list->selectNotice();
           p.ControlAs<platform::IpAddressCtrl>(CStcRoute::IDC_WAN_ADDRESS)->Clear();
         });
       },
       0x33F0, 0x0000, "a000000\x7f" "c0a80002\x7f" "ffff0000\x7f" "c0a80081",
       "a000000\x7f" "c0a80002\x7f" "ffff0000",
       [] {
         const CPortInfo* port = FindPortInfo(0, 0);
         return port ? Joined({HexField(port->routeMask[0]), HexField(port->routeWan[0].set)}) : "<none>";
       },
       "ffff0000|0"},
      // The ISDN module placed second on the carrier of card 1: the CO
      // module another user placed third meanwhile stays in the card code,
      // which is made from the code stored when the dialog saves.
      {"PlugInOfAnotherPlace", [](FakePbx&) {},
       [](const Announce& announce) {
         OkOnDialog<CConfPlug>(announce, [] { OpenPlugInDialog(1, 1); }, [](CConfPlug& d) {
           auto* list = d.ControlAs<platform::ListBox>(CConfPlug::kList);
           list->setCurrentRow(list->FindStringExact("ISDN-BRI"));
         });
       },
       0x3201, 0x0001, "\x03\x02\x01\x08\x01", "\x03\x02\x04\x08\x01",
       [] {
         std::string shown;
         for (int type : ConfigEquipment().plugInType[1]) shown += std::to_string(type) + "|";
         return shown;
       },
       "2|4|8|1|"},
  };
  return cases;
}

class SaveOnStoredSettingsTest : public AnnouncedWhileSaving, public ::testing::WithParamInterface<std::size_t> {
 protected:
  void Announce(const OpenCase& c) {
    const Bytes value = Value(c.announced);
    fake_.SetItem(c.token, c.id, value);
    fake_.SendRaw(store::BuildReplyFrame(c.id, c.token, value.data(), static_cast<std::uint16_t>(value.size())));
    const std::string stored(value.begin(), value.end());
    EXPECT_TRUE(Pump([&] { return store::StoredValue(c.token, c.id) == stored; }))
        << "the program did not store what the PBX announced";
  }
};

TEST_P(SaveOnStoredSettingsTest, WhatTheUserDidNotChangeKeepsWhatThePbxGaveWhileOpen) {
  const OpenCase& c = Cases()[GetParam()];
  c.seed(fake_);
  ConnectAndRead();
  Prompts().AllowAny();
  int announced = 0;
  c.run([&] {
    ++announced;
    Announce(c);
  });
  EXPECT_EQ(announced, 1) << "the editor did not open";
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(fake_.Item(c.token, c.id), Value(c.held));
  EXPECT_EQ(c.shown(), c.shownHeld) << "the record does not show what the PBX holds";
}

INSTANTIATE_TEST_SUITE_P(Settings, SaveOnStoredSettingsTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(Cases()[info.param].name);
                         });


// A box the user clicked and clicked back changes nothing: its item is not
// written, so the value another user gave it while the editor stood open
// stays, whatever else the user changed.
struct UnchangedCase {
  const char* name;
  std::function<void(FakePbx&)> seed;
  std::function<void(const Announce&)> run;  // opens the editor, announces, drives it, presses OK
  std::uint16_t token, id;                   // the item the user left as it was
  std::string announced;                     // its value from another user while open
  std::function<std::string()> shown;        // the record's view of the item
};

const std::vector<UnchangedCase>& UnchangedCases() {
  static const std::vector<UnchangedCase> cases = {
      // Multi-frequency clicked twice, the transmit gain changed.
      {"CoMultiFrequencyClickedBack",
       [](FakePbx& fake) {
         SeedCoModule(fake);
         fake.SetTextItem(0x3301, kCoPort, "1");
       },
       [](const Announce& announce) {
         OkOnDialog<CConfCO>(announce, [] { OpenPortDialog(1, 0); }, [](CConfCO& d) {
           Click(d, CConfCO::kMultiFrequency);
           Click(d, CConfCO::kMultiFrequency);
           d.SetItemText(CConfCO::kTxGain, "d");
         });
       },
       0x3301, kCoPort, "9", [] {
         const CPortInfo* port = FindPortInfo(1, 0);
         return port ? HexField(port->options) : "<none>";
       }},
      // Multi-frequency clicked twice, nothing else changed.
      {"CoMultiFrequencyClickedBackAlone",
       [](FakePbx& fake) { SeedCoModule(fake); },
       [](const Announce& announce) {
         OkOnDialog<CConfCO>(announce, [] { OpenPortDialog(1, 0); }, [](CConfCO& d) {
           Click(d, CConfCO::kMultiFrequency);
           Click(d, CConfCO::kMultiFrequency);
         });
       },
       0x3301, kCoPort, "8", [] {
         const CPortInfo* port = FindPortInfo(1, 0);
         return port ? HexField(port->options) : "<none>";
       }},
      // The DHCP server's box clicked twice, the gateway changed.
      {"DhcpServerClickedBack",
       [](FakePbx& fake) {
         fake.SetTextItem(0x2709, kSystem, "8");
         fake.SetItem(0x2777, kSystem, bytes::Fields({"c0a80064", "c0a800c8"}));
       },
       [](const Announce& announce) {
         OkOnSheetPage<CDhcpSrv>(announce, [] { OpenEthCardSheet(0); }, [](CDhcpSrv& p) {
           Click(p, CDhcpSrv::IDC_ENABLING);
           Click(p, CDhcpSrv::IDC_ENABLING);
           TypeAddress(p, CDhcpSrv::IDC_GATEWAY, "192.168.0.1");
         });
       },
       0x2709, kSystem, "1008", OptionsB},
      // The DHCP server's box clicked twice, nothing else changed.
      {"DhcpServerClickedBackAlone",
       [](FakePbx&) {},
       [](const Announce& announce) {
         OkOnSheetPage<CDhcpSrv>(announce, [] { OpenEthCardSheet(0); }, [](CDhcpSrv& p) {
           Click(p, CDhcpSrv::IDC_ENABLING);
           Click(p, CDhcpSrv::IDC_ENABLING);
         });
       },
       0x2709, kSystem, "1000", OptionsB},
  };
  return cases;
}

class SaveUnchangedSettingsTest : public AnnouncedWhileSaving, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SaveUnchangedSettingsTest, AnItemTheUserLeftAsItWasIsNotWritten) {
  const UnchangedCase& c = UnchangedCases()[GetParam()];
  c.seed(fake_);
  ConnectAndRead();
  Prompts().AllowAny();
  fake_.ClearRequests();
  const Bytes value = Value(c.announced);
  int announced = 0;
  c.run([&] {
    ++announced;
    fake_.SetItem(c.token, c.id, value);
    fake_.SendRaw(store::BuildReplyFrame(c.id, c.token, value.data(), static_cast<std::uint16_t>(value.size())));
    const std::string stored(value.begin(), value.end());
    EXPECT_TRUE(Pump([&] { return store::StoredValue(c.token, c.id) == stored; }))
        << "the program did not store what the PBX announced";
  });
  EXPECT_EQ(announced, 1) << "the editor did not open";
  for (const testsupport::FakeRequest& r : fake_.Requests())
    if (r.code == testsupport::fakecode::kWriteItem || r.code == testsupport::fakecode::kDeleteItem)
      EXPECT_FALSE(r.arg2 == c.token && r.arg1 == c.id) << "the item the user left was written";
  EXPECT_EQ(fake_.Item(c.token, c.id), value);
  EXPECT_EQ(c.shown(), c.announced) << "the record does not show what the PBX holds";
}

INSTANTIATE_TEST_SUITE_P(Settings, SaveUnchangedSettingsTest, ::testing::Range<std::size_t>(0, UnchangedCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(UnchangedCases()[info.param].name);
                         });

// Saves of several items: another user's change of an item a later write
// makes arrives while an earlier write of the same save waits.
void OkOnPage(const std::function<void()>& open, const std::function<bool(CRecordSheet&)>& drive) {
  platform::Dialog::SetModalHook<CRecordSheet>([drive](CRecordSheet& sheet) {
    if (!drive(sheet)) return IDCANCEL;
    sheet.PressButton(IDOK);
    return sheet.result();
  });
  open();
}

const std::vector<AnnouncedCase>& WaitCases() {
  static const std::vector<AnnouncedCase> cases = {
      // A box of each options word: "Disable T38", set while word A's write
      // waits, stays beside the user's symmetrical RTP in word B.
      {"VoipWordBSetWhileWordAWaits",
       [](FakePbx& fake) {
         fake.SetTextItem(0x2709, kSystem, "4");
         fake.SetTextItem(0x270A, kSystem, "14");
       },
       [] {
         OkOnPage(OpenVariousOptionsSheet, [](CRecordSheet& sheet) {
           COptVOIP* page = ActivePage<COptVOIP>(sheet);
           if (!page) return false;
           Click(*page, COptVOIP::IDC_NO_SILENCE_SUPPRESSION);
           Click(*page, COptVOIP::IDC_SYMMETRIC_RTP);
           return true;
         });
       },
       0x2709, kSystem, "14", OptionsB, "15", AnnouncedCase::Wait{testsupport::fakecode::kWriteItem, 0x270A, kSystem},
       {}, "15"},
      // One OK saves both call-record pages: the options page writes word A
      // first; the kind the PBX set in word B meanwhile stays beside the
      // user's on the print page.
      {"PrintedKindSetWhileTheOptionsWait",
       [](FakePbx& fake) {
         fake.SetTextItem(0x270A, kSystem, "c00");
         fake.SetTextItem(0x2709, kSystem, "1000000");
       },
       [] {
         OkOnPage(OpenChargesDocumentationSheet, [](CRecordSheet& sheet) {
           CDocAdd* options = ActivePage<CDocAdd>(sheet);
           if (!options) return false;
           Click(*options, 1239);
           CDocPrint* print = ActivePage<CDocPrint>(sheet);
           if (!print) return false;
           Click(*print, 1074);
           return true;
         });
       },
       0x2709, kSystem, "5000000", OptionsB, "15000000",
       AnnouncedCase::Wait{testsupport::fakecode::kWriteItem, 0x270A, kSystem}, {}, "15000000"},
  };
  return cases;
}

class SaveWhileAnnouncedSettingsTest : public AnnouncedWhileSaving, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SaveWhileAnnouncedSettingsTest, WhatTheUserDidNotChangeKeepsWhatThePbxGaveWhileAWriteWaits) {
  Run(WaitCases()[GetParam()], /*anyPrompt=*/true);
}

INSTANTIATE_TEST_SUITE_P(Settings, SaveWhileAnnouncedSettingsTest, ::testing::Range<std::size_t>(0, WaitCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(WaitCases()[info.param].name);
                         });

}  // namespace
}  // namespace linktest::save_on_stored_settings
