// Texts typed with accented letters reach the PBX in its code page,
// Windows-1252, through the text fields the road tests drive: the fake PBX
// holds one byte per letter ("ü" is 0xFC), never the UTF-8 pair. The other
// way round, a text the PBX holds in its code page is shown as its letters,
// and OK without a change leaves the PBX the same bytes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <optional>

#include "PbxTextFields.h"
#include "RefusedWriteSweep.h"
#include "RoadEditors.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/DdiTableList.h"
#include "ddi_lcr/ui/ICTbEvt.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/ModDDIE.h"
#include "ddi_lcr/ui/ModDDITb.h"
#include "ddi_lcr/ui/ModPref.h"
#include "ddi_lcr/ui/NewCarr.h"
#include "ddi_lcr/ui/NewICE.h"
#include "extensions/ui/ExtDir.h"
#include "extensions/ui/ExtMobil.h"
#include "extensions/ui/ExtParam.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModDir.h"
#include "extensions/ui/ModInt.h"
#include "extensions/ui/ModPDir.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModMode.h"
#include "groups/ui/ModComp.h"
#include "groups/ui/ModGrp.h"
#include "ip/ui/ConfEth1.h"
#include "ip/ui/ConfEth2.h"
#include "ip/ui/Dorvikuc.h"
#include "ip/ui/IpPhone.h"
#include "ip/ui/MailServ.h"
#include "ip/ui/ModVPN.h"
#include "ip/ui/NewRelay.h"
#include "ip/ui/SmsServ.h"
#include "kit/NexaloApp.h"
#include "kit/RecordListBody.h"
#include "kit/RecordSheet.h"
#include "kit/Tab.h"
#include "kit/TableModule.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ReportList.h"
#include "shell/AppViews.h"
#include "shell/Tree.h"
#include "support/FakeHttpServer.h"
#include "support/StoredItems.h"
#include "system/ui/AddAuxil.h"
#include "system/ui/ModAdAux.h"
#include "system/ui/PublicDirTable.h"
#include "system/ui/SystemId.h"
#include "trunks/ui/ModTkN.h"
#include "trunks/ui/TkIpConf.h"
#include "trunks/ui/TrunkNumberTable.h"
#include "trunks/ui/TrunkNumberViews.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::pbx_text {
namespace {

// Each case drives the application's own dialogs from end to end and then compares the bytes the
// fake PBX holds, so a conversion missing or done twice anywhere between the control and the
// stored item shows up. Most cases create a record; the system and extension names change one that
// exists.
TEST_F(PbxTextRoadTest, AccentedTextsReachThePbxOneBytePerLetter) {
  struct Case {
    // Goes into SCOPED_TRACE, so a failure inside the shared loop names its case.
    const char* name;
    std::function<void()> edit;  // sets the text and presses OK
    // The item range searched for the text. The two ends are equal where the item is known
    // beforehand: DDI table "3" is 0x0E03, carrier "5" is 0x0B05. A wider range, such as 0x1400 to
    // 0x14FF for a web relay, leaves open which item the new record gets.
    std::uint16_t token, low, high;
    // The whole item, with the zero byte that ends each field. The explicit lengths count one byte
    // per letter: "Dübendorf" is 9, and the added zero makes 10. "Mobilità" with code 39 is two
    // fields, 8 + 1 + 2 + 1 = 12 bytes. Literals are split after an escape where the next letter
    // is a hex digit: "\xFCb" would be read as one escape, and "\039" would begin with the octal
    // escape \03.
    std::string held;
  };
  const Case cases[] = {
      {"DDI table name", [] { NewDdiTable("3", "Dübendorf", "0"); }, 0x3500, 0x0E03, 0x0E03,
       std::string("D\xFC" "bendorf", 9) + '\0'},
      {"web relay name",
       [] {
         // The hook has to be set before the command that opens the dialog, because it does the
         // typing while the dialog is up. It fills in an address and a port besides the name under
         // test.
         platform::Dialog::SetModalHook<CNewRelay>([](CNewRelay& d) {
           d.SetItemText(CNewRelay::kNameEdit, "Tür");
           // One number with the first part of the address in its high byte: 0x0A000001 is
           // 10.0.0.1.
           d.ControlAs<platform::IpAddressCtrl>(CNewRelay::kAddressCtrl)->SetAddress(0x0A000001);
           d.SetItemText(CNewRelay::kPortEdit, "80");
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         // ID_ADD doesn't say which table it means, so the kind must be set first. The choice
         // stays in force after this case, and later cases must select their own table.
         theApp().SelectedTableKind = TK_WEB_RELAY;
         TheTree()->OnCommand(ID_ADD, 0);
       },
       0x3D02, 0x1400, 0x14FF, std::string("T\xFCr", 3) + '\0'},
      {"system name",
       [] {
         platform::Dialog::SetModalHook<CRecordSheet>([](platform::PropertySheet& sheet) {
           // The hook answers for the sheet, not for the page, so the page has to be checked. If
           // another page is active the sheet is cancelled, nothing is sent, and the comparison of
           // the held bytes reports the case.
           auto* id = dynamic_cast<CSystemId*>(sheet.ActivePage());
           if (!id) return IDCANCEL;
           id->SetItemText(CSystemId::IDC_NAME, "Società €");
           sheet.PressButton(IDOK);
           return sheet.result();
         });
         OpenSystemLeaf(0);
       },
       0x2701, 0x0500, 0x0500, std::string("Societ\xE0 \x80", 9) + '\0'},
      // The extension's own menu opens its dialog: a bare tree command would
      // go to the table chosen last (the relays), whose dialog no hook answers.
      {"extension name", [] { ModifyDesk(nullptr, "Müller"); }, 0x0103, office::kDesk, office::kDesk,
       std::string("M\xFCller", 6) + '\0'},
      {"group name", [] { NewGroup("691", "Città", {"201"}); }, 0x2402, 0x2001, 0x2001,
       std::string("Citt\xE0", 5) + '\0'},
      {"company name", [] { NewCompany("Bäckerei"); }, 0x7001, 1, 0x3F, std::string("B\xE4" "ckerei", 8) + '\0'},
      {"working mode name", [] { NewWorkingMode("Mañana"); }, 0x27A2, 0x0500, 0x0500,
       std::string("Ma\xF1" "ana", 6) + '\0'},
      {"carrier name", [] { NewCarrier("5", "Télécom", "12"); }, 0x3103, 0x0B05, 0x0B05,
       std::string("T\xE9l\xE9" "com", 7) + '\0'},
      {"dialling code name", [] { NewDiallingCode("Mobilità", {"39"}); }, 0x3101, 0x0A01, 0x0AFF,
       std::string("Mobilit\xE0\0" "39\0", 12)},
      {"network node name", [] { NewVpnNode("3", "Forlì", "0612345"); }, 0x3903, 0x1003, 0x1003,
       std::string("Forl\xEC", 5) + '\0'},
      {"new extension name", [] { NewExtension("210", "Läb"); }, 0x0103, 0x8003, 0x80FF,
       std::string("L\xE4" "b", 3) + '\0'},
      {"new trunk number description", [] { NewTrunkNumber("0612", "Büro"); }, 0x2105, 0x0200, 0x02FF,
       std::string("B\xFCro", 4) + '\0'},
  };
  // Both items must be in the fake before ConnectAndRead, which is when the application reads what
  // the PBX holds. The node and trunk number cases near the end of the table rely on them.
  fake_.SetTextItem(0x2301, 0x0301, "");   // route 1, for a network node
  fake_.SetTextItem(0x2001, 0x4000, "0");  // a trunk line, for a trunk number
  ConnectAndRead();
  Prompts().AnswerEvery(IDOK, "created");
  // The cases share one connection and one fake PBX, with no reset between them: a record made by
  // one case is still there for the next. A new case must therefore use numbers and items that the
  // others leave free.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A dialog the case does not drive fails it rather than waiting.
    platform::Dialog::SetFallbackModalHook([](platform::Dialog& d) {
      // Set again on each pass, because ClearModalHooks at the end of the loop removes it.
      // Returning IDCANCEL closes the stray dialog, so the remaining cases still run.
      ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
      return IDCANCEL;
    });
    c.edit();
    // Work that the dialog posted rather than did at once has to run before the held bytes are
    // compared.
    platform::DrainPostedMessages();
    EXPECT_EQ(HeldText(c.token, c.low, c.high), c.held);
    // A hook left behind, such as the one for CRecordSheet, could otherwise answer a dialog of the
    // next case and hide that it was unexpected.
    platform::Dialog::ClearModalHooks();
  }
}

// Commands handed to OnSelected, which open the matching page of the selected extension.
constexpr unsigned kExtParametersPage = 32795, kExtDirectoryPage = 32801, kExtMobilityPage = 32858;
constexpr unsigned kNetworkLeaf = 3;                // the System node's Ethernet card sheet
constexpr std::uint16_t kIpNumber = 0x0210;         // an IP trunk number
constexpr std::uint16_t kNode = 0x1003;             // a network node
constexpr std::uint16_t kChargeService = 0x0100;   // an auxiliary charge service
constexpr unsigned kChargesLeaf = 2;                // the System node's charges documentation sheet

// The starting point of the IP line cases and of the trunk number's description. Addresses are hex
// text without the leading zero, so "a000002" is 10.0.0.2. The host name items 0x210F and 0x2110
// are left unset; the cases that type a host name expect it there, not in the address items.
void SeedIpNumber(testsupport::FakePbx& fake) {
  fake.SetTextItem(0x2102, kIpNumber, "7210");
  fake.SetTextItem(0x2103, kIpNumber, "2");
  fake.SetTextItem(0x2113, kIpNumber, "0");
  fake.SetTextItem(0x2107, kIpNumber, "a000001");  // proxy 10.0.0.1
  fake.SetTextItem(0x2109, kIpNumber, "a000002");  // another register: its own field
  fake.SetTextItem(0x210B, kIpNumber, "acc");      // a registration of its own: user and password
}

// Gives the reception's private directory its row 0. The case changes the name alone, so the item
// must go from "7fff|0612345678|Bank|" to the same first two fields followed by "Bäckerei".
void SeedPrivateEntry(testsupport::FakePbx& fake) {
  fake.SetItem(0x0300, office::kReception, testsupport::bytes::Fields({"7fff", "0612345678", "Bank"}));
}

// A complete node on route 1, so that its Modify dialog can be confirmed with OK after a change of
// name only. The text "301" in 0x3904 has the digits of the route item 0x0301 seeded first.
void SeedNode(testsupport::FakePbx& fake) {
  fake.SetTextItem(0x2301, 0x0301, "");  // route 1
  fake.SetTextItem(0x3903, kNode, "Roma");
  fake.SetTextItem(0x3901, kNode, "0612345");
  fake.SetTextItem(0x3904, kNode, "301");
}

// Company 0's day and night modes.
void SeedModes(testsupport::FakePbx& fake) {
  // The last digit of the token tells the modes apart: row 1 of the list is 0x27A1, so the case
  // replaces "Night" and "Day" stays. The mode added in the test above goes to the next token,
  // 0x27A2.
  fake.SetTextItem(0x27A0, 0x0500, "Day");
  fake.SetTextItem(0x27A1, 0x0500, "Night");
}

// An auxiliary charge service that costs 10.
void SeedChargeService(testsupport::FakePbx& fake) {
  // The cost is hex text, "a" for 10, and stands before the name. The case expects "a|Bär|", so
  // changing the name must keep the cost.
  fake.SetItem(0x2E01, kChargeService, testsupport::bytes::Fields({"a", "Bar"}));
}

// Intercall, with an event of its own.
void SeedIntercallEvent(testsupport::FakePbx& fake) {
  // This seed changes a flag of the application as well as the fake's items. The item 0x84 below
  // is also the row key that the case gives to ModifyRow.
  theApp().IntercallEnabled = 1;
  fake.SetTextItem(0x6001, 0x84, "Speech");
}

// A public host name the WAN page shows, for the PBX to resolve.
void SeedPublicHost(testsupport::FakePbx& fake) {
  // The literal is split because the characters after \x7f are hex digits and would otherwise be
  // taken into the escape.
  fake.SetTextItem(0x27E1, 0x0500, "0\x7f" "13c4");
  fake.SetTextItem(0x27F2, 0x0500, "pbx.example.org");
}

// Returns an action and opens nothing yet; the leaf is captured by value, so the action can be run
// after this call has returned. Leaves 0 and 2 both show CSmsServ, for SMS and for CTI, and differ
// in the items they write: 0x2B22 and 0x2B23 against 0x2B33 and 0x2B30.
std::function<void()> ServiceLeaf(int leaf) {
  return [leaf] { TheTree()->OpenItem(TK_IP_CLIENT_SERVICES, leaf); };
}

// Directory names take letters of the English alphabet only.
constexpr const char* kNameCharacters = "Digit only the following characters";

// The fields whose text the PBX gets in its code page and shows back as
// typed; the provisioning addresses are at `server` ("127.0.0.1:<port>/").
std::vector<TextField> TextFields(const std::string& server) {
  // These openers are recipes shared by several rows: building one opens nothing, and the dialog
  // appears when the opener is called with the step to do on the field.
  const auto ipLine = SheetPage<CTkIpConf>(OnSelected(TK_TRUNK_NUMBERS, {kIpNumber}, kCmdTknIpPage));
  // LAN and WAN are pages of the same sheet, opened from the same leaf; the page class decides
  // which one is driven.
  const auto lan = SheetPage<CConfEth1>([] { OpenSystemLeaf(kNetworkLeaf); });
  const auto wan = SheetPage<CConfEth2>([] { OpenSystemLeaf(kNetworkLeaf); });
  const auto system = SheetPage<CSystemId>([] { OpenSystemLeaf(0); });
  const auto mail = DialogOf<CMailServ>(OpenMailServices);
  const auto sms = DialogOf<CSmsServ>(ServiceLeaf(0));
  const auto cti = DialogOf<CSmsServ>(ServiceLeaf(2));
  const auto uc = DialogOf<CDorvikuc>(ServiceLeaf(3));
  const auto mobility = SheetPage<CExtMobil>(OnSelected(TK_EXTENSIONS, {office::kReception}, kExtMobilityPage));
  const auto parameters = SheetPage<CExtParam>(OnSelected(TK_EXTENSIONS, {office::kReception}, kExtParametersPage));
  const auto trunkNumber = DialogOf<CModTkN>(OnSelected(TK_TRUNK_NUMBERS, {kIpNumber}, kCmdTknModify));
  // The desk's T26P takes a ring tone of free text.
  const auto ipPhone = SheetPage<CIpPhone>(OnSelected(TK_EXTENSIONS, {office::kDesk}, CIpPhone::kCommand));
  // A row gives name, seed ({} for none), opener, control, text as letters, token, item and the
  // held bytes. There "|" stands for the zero byte that ends a field: the system name is
  // "Societ\xE0 \x80|" here and the same bytes with '\0' in the test above. Items with several
  // fields are given whole, so a neighbouring field that changes fails the row too. A last text,
  // where given, is the message with which the field refuses the accented letter.
  return {
      {"IP line: proxy host", SeedIpNumber, ipLine, CTkIpConf::kProxyEdit, "sip.köln.de", 0x210F, kIpNumber,
       "sip.k\xF6ln.de|"},
      {"IP line: register host", SeedIpNumber, ipLine, CTkIpConf::kRegisterEdit, "reg.köln.de", 0x2110, kIpNumber,
       "reg.k\xF6ln.de|"},
      {"IP line: domain", SeedIpNumber, ipLine, CTkIpConf::kDomainEdit, "köln.de", 0x210E, kIpNumber, "k\xF6ln.de|"},
      {"IP line: user", SeedIpNumber, ipLine, CTkIpConf::kUserEdit, "Müller", 0x210B, kIpNumber, "M\xFCller|"},
      {"IP line: password", SeedIpNumber, ipLine, CTkIpConf::kPasswordEdit, "pässwort€", 0x210C, kIpNumber,
       "p\xE4sswort\x80|"},
      {"trunk number: description", SeedIpNumber, trunkNumber, CModTkN::kDescriptionEdit, "Büro Köln", 0x2105,
       kIpNumber, "B\xFCro K\xF6ln|"},
      {"LAN: versions list", {}, lan, CConfEth1::IDC_VERSIONS_LIST, server + "vü/", 0x273F, 0x0500,
       server + "v\xFC/|"},
      {"LAN: local server", {}, lan, CConfEth1::IDC_LOCAL_SERVER, server + "fü/", 0x273A, 0x0500,
       server + "f\xFC/|"},
      {"LAN: time server", {}, lan, CConfEth1::IDC_SNTP, "ntp.köln.de", 0x2752, 0x0500, "ntp.k\xF6ln.de|"},
      {"WAN: public host", SeedPublicHost, wan, CConfEth2::IDC_PUBLIC_ADDRESS, "pbx.köln.de", 0x27F2, 0x0500,
       "pbx.k\xF6ln.de|"},
      {"IP phone: ring tone", {}, ipPhone, CIpPhone::kRingEdit, "Mélodie", 0x0120, office::kDesk, "M\xE9lodie|"},
      {"IP phone: MAC", {}, ipPhone, CIpPhone::kMacEdit, "00041325abcé", 0x010B, office::kDesk, "00041325abc\xE9|",
       "Digit only the following characters"},
      {"WAN: domain", {}, wan, CConfEth2::IDC_DOMAIN_NAME, "büro.köln.de", 0x277F, 0x0500, "b\xFCro.k\xF6ln.de|"},
      {"public directory: name", {}, DialogOf<CModDir>(OnSelected(TK_PUBLIC_DIRECTORY, {0}, kCmdDirModify)),
       CModDir::kNameEdit, "Bäckerei", 0x2D20, 0, "7fff|0|0612345678|B\xE4" "ckerei|", kNameCharacters},
      {"private directory: name", SeedPrivateEntry,
       ModifyRow<CModPDir>(
           ListPage<CExtDir>(OnSelected(TK_EXTENSIONS, {office::kReception}, kExtDirectoryPage)), 0),
       CModPDir::kNameEdit, "Bäckerei", 0x0300, office::kReception, "7fff|0612345678|B\xE4" "ckerei|",
       kNameCharacters},
      {"DDI entry: name", SeedDdiTable, ModifyRow<CModDDIE>(ListDialog<CDDITable>(OpenDdiEntries), 1),
       CModDDIE::kNameEdit, "Müller", 0x3601, kSeededDdiTable, "21|8000|M\xFCller|21|0|0|0|"},
      {"DDI table: name", SeedDdiTable, DialogOf<CModDDITb>(OpenDdiModify), CModDDITb::kNameEdit, "Dübendorf",
       0x3500, kSeededDdiTable, "D\xFC" "bendorf|"},
      {"mobility: answer message", {}, mobility, CExtMobil::IDC_MESSAGE, "Zurück um 3", 0x0110, office::kReception,
       "Zur\xFC" "ck um 3|"},
      {"parameters: password", {}, parameters, CExtParam::IDC_PASSWORD, "pässwort", 0x0104, office::kReception,
       "p\xE4sswort|"},
      {"parameters: e-mail", {}, parameters, CExtParam::IDC_EMAIL, "jürgen@köln.de", 0x012B, office::kReception,
       "j\xFCrgen@k\xF6ln.de|"},
      {"mail: SMTP server", SeedMail, mail, CMailServ::kServerEdit, "smtp.köln.de", 0x2B14, 0x0500,
       "smtp.k\xF6ln.de|"},
      {"mail: HELO domain", SeedMail, mail, CMailServ::kHeloEdit, "köln.de", 0x2B10, 0x0500, "k\xF6ln.de|"},
      {"mail: voice mail account", SeedMail, mail, CMailServ::kVoiceMailAccountEdit, "mäil@köln.de", 0x2B01,
       0x0500, "m\xE4il@k\xF6ln.de|"},
      {"mail: voice mail user", SeedMail, mail, CMailServ::kVoiceMailUserEdit, "Jörg", 0x2B02, 0x0500,
       "J\xF6rg|pw1|"},
      {"mail: fax account", SeedMail, mail, CMailServ::kFaxAccountEdit, "fäx@köln.de", 0x2B04, 0x0500,
       "f\xE4x@k\xF6ln.de|"},
      {"mail: fax password", SeedMail, mail, CMailServ::kFaxPasswordEdit, "pässwort", 0x2B05, 0x0500,
       "fax|p\xE4sswort|"},
      {"SMS: server", {}, sms, CSmsServ::kServerEdit, "sms.köln.de", 0x2B22, 0x0500, "sms.k\xF6ln.de|"},
      {"SMS: command", {}, sms, CSmsServ::kCommandEdit, "envoyé", 0x2B23, 0x0500, "envoy\xE9|"},
      {"CTI: server", {}, cti, CSmsServ::kServerEdit, "cti.köln.de", 0x2B33, 0x0500, "cti.k\xF6ln.de|"},
      {"CTI: command", {}, cti, CSmsServ::kCommandEdit, "wählen", 0x2B30, 0x0500, "w\xE4hlen|"},
      {"UC app: contact", {}, uc, CDorvikuc::kContactEdit, "hilfe@köln.de", 0x2B34, 0x0500, "hilfe@k\xF6ln.de|"},
      {"UC app: path", {}, uc, CDorvikuc::kPathEdit, "/dörvik/", 0x2B36, 0x0500, "/d\xF6rvik/|"},
      {"system: name", {}, system, CSystemId::IDC_NAME, "Società €", 0x2701, 0x0500, "Societ\xE0 \x80|"},
      {"system: CTI caller", {}, system, CSystemId::IDC_CTI_CALLER, "Köln", 0x27F1, 0x0500, "K\xF6ln|"},
      {"system: country", {}, system, CSystemId::IDC_COUNTRY, "Öst", 0x270E, 0x0500, "\xD6st|"},
      {"extension: name", {}, DialogOf<CModInt>(OpenDeskModify), CModInt::kNameEdit, "Müller", 0x0103, office::kDesk,
       "M\xFCller|"},
      {"group: name", {}, DialogOf<CModGrp>(OnSelected(TK_GROUPS, {0x2000}, kCmdGroupModify)), CModGrp::kNameEdit,
       "Città", 0x2402, 0x2000, "Citt\xE0|"},
      {"company: name", {}, DialogOf<CModComp>(OnSelected(TK_COMPANIES, {0}, kCmdCompanyModify)),
       CModComp::kNameEdit, "Bäckerei", 0x7001, 0, "B\xE4" "ckerei|"},
      {"carrier: name", {}, DialogOf<CNewCarr>(OnSelected(TK_LEAST_COST_ROUTING, {0x0B01}, kCmdLcrModify)),
       CNewCarr::kNameEdit, "Télécom", 0x3103, 0x0B01, "T\xE9l\xE9" "com|"},
      {"dialling code: name", {},
       ModifyRow<CModPref>(ListDialog<CLcrPref>([] {
                             // The dialling codes command acts on the selected table, so the kind
                             // comes first. The row then opened is 0x0A00, whose codes "3,34" must
                             // come through the change of name untouched.
                             theApp().SelectedTableKind = TK_LEAST_COST_ROUTING;
                             TheTree()->OnCommand(kCmdLcrDialCodes, 0);
                           }),
                           0x0A00),
       CModPref::kNameEdit, "Mobilità", 0x3101, 0x0A00, "Mobilit\xE0|3,34|"},
      {"working mode: name", SeedModes,
       ModifyRow<CModMode>(ListDialog<CMFList>(OnSelected(TK_COMPANIES, {0}, kCmdCompanyWorkingModes)), 1),
       CModMode::kNameEdit, "Mañana", 0x27A1, 0x0500, "Ma\xF1" "ana|"},
      {"auxiliary charge service: name", SeedChargeService,
       ModifyRow<CModAdAux>(ListPage<CAddAuxil>([] { OpenSystemLeaf(kChargesLeaf); }), kChargeService),
       CModAdAux::kNameEdit, "Bär", 0x2E01, kChargeService, "a|B\xE4r|"},
      {"Intercall event: description", SeedIntercallEvent,
       ModifyRow<CNewICE>(ListDialog<CICTbEvt>([] {
                            // As with the dialling codes, the kind has to be set before the
                            // command; the row is the event that SeedIntercallEvent put at 0x84.
                            theApp().SelectedTableKind = TK_INTERCALL;
                            TheTree()->OnCommand(kCmdIntercallEvents, 0);
                          }),
                          0x84),
       CNewICE::kDescriptionEdit, "Durchsage Küche", 0x6001, 0x84, "Durchsage K\xFC" "che|"},
      {"network node: name", SeedNode, DialogOf<CModVPN>(OnSelected(TK_VPN, {kNode}, ID_MODIFY)), CModVPN::kNameEdit,
       "Forlì", 0x3903, kNode, "Forl\xEC|"},
      {"web relay: name", SeedRelay, DialogOf<CNewRelay>(OpenRelayModify), CNewRelay::kNameEdit, "Tür", 0x3D02,
       kSeededRelay, "T\xFCr|"},
  };
}

// Server() gives the address that the two provisioning rows start with, so their expected bytes
// depend on the run and the table is built inside the test.
TEST_F(PbxTextFieldsTest, EveryFieldSendsWhatWasTypedOneBytePerLetter) { TypeEach(TextFields(Server())); }

// Uses the same table the other way round: the held bytes are the start and the typed text is what
// the field must show. OK must then leave the bytes alone; for "Müller" a slip into UTF-8 would
// turn the one byte 0xFC into 0xC3 0xBC.
TEST_F(PbxTextFieldsTest, EveryFieldShowsThePbxTextAndWritesItBackUnchanged) {
  ShowEach(TextFields(Server()));
}

// The trunk numbers' IP lines view shows what the IP line page stored as
// its letters: each text converted once, from the PBX's code page.
TEST_F(PbxTextFieldsTest, TheIpLinesViewShowsTheHeldTextsAsLetters) {
  // Has to come before the lines below: it stores "acc" in 0x210B, which the next line replaces
  // with "Müller".
  SeedIpNumber(fake_);
  fake_.SetTextItem(0x210B, kIpNumber, "M\xFCller");
  fake_.SetTextItem(0x210E, kIpNumber, "k\xF6ln.de");
  fake_.SetTextItem(0x210F, kIpNumber, "sip.k\xF6ln.de");
  fake_.SetTextItem(0x2110, kIpNumber, "reg.k\xF6ln.de");
  ConnectAndRead();
  // A command that can't be given leaves no view to read, so the test stops here instead of
  // waiting for the row.
  ASSERT_TRUE(TreeMenuCommand(TK_TRUNK_NUMBERS, kViewTknIp));
  // Declared outside the lambda so that the failure message can show the last row read.
  std::string row;
  // The number's row: its cells one after the other.
  ASSERT_TRUE(Pump([&row] {
    // The table is read afresh on each call, since the view may still be filling. The text is
    // cleared for each row, so on success it holds the cells of the seeded number 7210 and of no
    // other row.
    for (int r = 0; r < TheTab()->RowCount(); ++r) {
      row.clear();
      for (int c = 0; c < TheTab()->ColumnCount(); ++c) row += TheTab()->CellText(r, c) + ";";
      if (row.find("7210") != std::string::npos) return true;
    }
    // Not there yet: false lets Pump try again.
    return false;
  })) << row;
  // The seeds hold the bare host names; the view itself adds " (5060)" to the proxy and the
  // register.
  for (const char* text : {"Müller", "köln.de", "sip.köln.de (5060)", "reg.köln.de (5060)"})
    EXPECT_NE(row.find(text), std::string::npos) << text << " in " << row;
}

}  // namespace
}  // namespace linktest::pbx_text
