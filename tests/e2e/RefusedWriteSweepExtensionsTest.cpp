// The refused-write sweep over the extension-side editors: the new extension
// dialog (alone and with a range of pre-registered IP phones), the pages of
// the extension sheet, the IP-phone page, each vendor's firmware page, the erase
// of an extension and the list erases of its entries.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTime>
#include <cstdio>
#include <functional>
#include <memory>

#include "RefusedWriteSweep.h"
#include "RoadEditors.h"
#include "extensions/ui/ACD.h"
#include "extensions/ui/ExtAlarm.h"
#include "extensions/ui/ExtAnsGp.h"
#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/ExtRestr.h"
#include "extensions/ui/ExtTim.h"
#include "extensions/ui/ModKey.h"
#include "extensions/ui/ExtDir.h"
#include "extensions/ui/ExtMobil.h"
#include "extensions/ui/ExtOpt.h"
#include "extensions/ui/ExtParam.h"
#include "extensions/ui/ExtRoute.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/NewInt.h"
#include "extensions/ui/Telbox.h"
#include "extensions/ui/UserMsg.h"
#include "image/ConfigImage.h"
#include "ip/ui/ConfPh.h"
#include "ip/ui/IpPhone.h"
#include "ip/ui/TelIpPre.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ReportList.h"
#include "platform/ui/TimePicker.h"
#include "shell/Tree.h"
#include "support/FakeHttpServer.h"
#include "platform/ui/IpAddressCtrl.h"
#include "support/IpPhonePageDriving.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::extension_sweep {
namespace {

using platform::IDCANCEL;
using platform::IDOK;


// Commands of the extensions' menus that open the record sheet on a page.
constexpr unsigned kParametersPage = 32795, kAlarmsPage = 32796, kRoutesPage = 32797, kBarringPage = 32798,
                   kAnswerGroupsPage = 32799, kKeysPage = 32800, kDirectoryPage = 32801, kAcdPage = 32803,
                   kMessagesPage = 32804, kTimeoutsPage = 32856, kMobilityPage = 32858;

// Puts the items a builder made on the fake PBX.
void Put(testsupport::FakePbx& fake, const testsupport::ConfigBuilder& b) {
  for (const auto& item : b.Items()) fake.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
}

// The extensions' leaves of these keys selected, then a command of their menu.
std::function<void()> OnExtensions(std::vector<unsigned> keys, unsigned command) {
  return [keys, command] {
    Select(TK_EXTENSIONS, keys);
    TheTree()->OnCommand(command, 0);
  };
}

// The record sheet's page of type Page set by `set`, then OK.
template <class Page>
void SheetOk(std::function<void(Page&)> set) {
  platform::Dialog::SetModalHook<CRecordSheet>([set](CRecordSheet& sheet) {
    Page* page = ActivePage<Page>(sheet);
    if (!page) return IDCANCEL;
    set(*page);
    sheet.PressButton(IDOK);
    return sheet.result();
  });
}

// Every row of the page's list chosen, then its Erase button; the sheet is
// cancelled afterwards (the erase does not wait for OK).
template <class Page>
void SheetErase(int eraseButton) {
  AnswerYes("Are you sure you want to erase");
  platform::Dialog::SetModalHook<CRecordSheet>([eraseButton](CRecordSheet& sheet) {
    Page* page = ActivePage<Page>(sheet);
    if (!page) return IDCANCEL;
    page->List()->selectAll();
    page->PressButton(eraseButton);
    sheet.PressButton(IDCANCEL);
    return sheet.result();
  });
}

void ChooseRow(platform::Dialog& d, int combo, int row) {
  auto* box = d.ControlAs<QComboBox>(combo);
  ASSERT_LT(row, box->count());
  box->setCurrentIndex(row);
  emit box->activated(row);
}

void SelectListRows(platform::ListBox* list, const std::vector<const char*>& texts) {
  list->clearSelection();
  for (const char* text : texts) {
    const int row = list->FindStringExact(text);
    ASSERT_GE(row, 0) << text;
    list->item(row)->setSelected(true);
  }
}


// The IP-phone page of the desk, handed to `drive` (empty: cancelled).
void DeskIpPhonePage(const std::function<void(platform::PropertySheet&, CIpPhone&)>& drive) {
  testsupport::RunIpPhonePage(*TheTree(), office::kDesk, drive);
}

// The vendor firmware page of the desk phone's family, alone in a sheet (as
// the vendor page road test has it), its versions from a loopback server
// that lives as long as the test program.
testsupport::FakeHttpServer& VersionServer() {
  static auto* server = [] {
    auto* s = new testsupport::FakeHttpServer;
    s->Serve("/v/IpPhones.csv", "h\nlk/;gs/;th/;sn/;ye/;po/;as/\n");
    s->Serve("/v/gs/GS.csv", "h\n1.0.1;gxp/gxp.bin\n");
    // The other vendors' files: a version whose every column is filled, as
    // each vendor's layout of columns takes its texts from some of them.
    const char* const row = "h\n2.0.1;fw/a.bin;b;c;d;e;f;g;h;i\n";
    for (const char* file : {"/v/as/Aastra.csv", "/v/lk/Linksys.csv", "/v/po/Polycom.csv", "/v/sn/snom.csv", "/v/ye/Yealink.csv",
                             "/v/th/ThomsonST2022.csv", "/v/th/ThomsonST2030.csv", "/v/th/ThomsonST2030DSS.csv"})
      s->Serve(file, row);
    s->Serve("/v/ye/YealinkCust.csv", "h\nBrand\n");
    return s;
  }();
  return *server;
}
template <class Page = CConfPhGs>
void VendorPage(bool chooseFirstVersion) {
  auto* page = new Page;
  platform::PropertySheet sheet("Network");
  sheet.AddPage(page);
  if (chooseFirstVersion)
    platform::Dialog::SetModalHook<platform::PropertySheet>([page](platform::PropertySheet& s) {
      ChooseRow(*page, CConfPhPage::kFirstList, 1);
      s.PressButton(IDOK);
      return s.result();
    });
  sheet.DoModal();
}

// The vendor page of class Page, the desk being a phone of that model.
template <class Page>
EditorCase VendorCase(const char* name, int model) {
  return {name, [] { VendorPage<Page>(true); }, [] { VendorPage<Page>(false); },
          [model](testsupport::FakePbx& fake) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(model));
            fake.SetTextItem(0x0118, office::kDesk, hex);
            fake.SetTextItem(0x273F, 0x0500, VersionServer().Location("v/"));
            fake.SetTextItem(0x273A, 0x0500, "prov.example/");
          }};
}

const std::vector<EditorCase>& Editors() {
  static const std::vector<EditorCase> editors = {
      {"NewExtension", [] { NewExtension("210", "Lab"); }, {}},
      {"NewPreRegisteredIpPhones", [] { NewPreRegisteredPhones("192.168.0.60", "5070"); }, {}},
      {"ExtensionOptionsPage",
       [] {
         SheetOk<CExtOpt>([](CExtOpt& page) {
           page.PressButton(CExtOpt::IDC_DONT_DISTURB);
           page.PressButton(CExtOpt::IDC_CONFERENCE);
         });
         OnExtensions({office::kReception, office::kLoopPhone}, kCmdExtOptionsPage)();
       },
       OnExtensions({office::kReception, office::kLoopPhone}, kCmdExtOptionsPage)},
      {"ExtensionParametersPage",
       [] {
         SheetOk<CExtParam>([](CExtParam& page) {
           page.SetItemText(CExtParam::IDC_PASSWORD, "4321");
           ChooseRow(page, CExtParam::IDC_LANGUAGE, 1);
           ChooseRow(page, CExtParam::IDC_PRIVATE_LINE, 1);
           page.SetItemText(CExtParam::IDC_PRIVATE_NUMBER, "0299");
           ChooseStarting(page.ControlAs<QComboBox>(CExtParam::IDC_ASSOCIATED), "202");
         });
         OnExtensions({office::kReception}, kParametersPage)();
       },
       OnExtensions({office::kReception}, kParametersPage),
       [](testsupport::FakePbx& fake) { fake.SetTextItem(0x2001, 0x4000, "0"); }},
      {"ExtensionMobilityPage",
       [] {
         SheetOk<CExtMobil>([](CExtMobil& page) {
           page.PressButton(CExtMobil::IDC_ANSWER_MESSAGE);
           page.SetItemText(CExtMobil::IDC_MESSAGE, "Back soon");
           page.PressButton(CExtMobil::IDC_DIRECT_CALL);
           page.SetItemText(CExtMobil::IDC_DIRECT_NUMBER, "0612");
         });
         OnExtensions({office::kReception, office::kLoopPhone}, kMobilityPage)();
       },
       OnExtensions({office::kReception, office::kLoopPhone}, kMobilityPage),
       [](testsupport::FakePbx& fake) {
         for (std::uint16_t key : {office::kReception, office::kLoopPhone}) fake.SetTextItem(0x0117, key, "1000000");
       }},
      {"ExtensionAlarmsPage",
       [] {
         SheetOk<CExtAlarm>([](CExtAlarm& page) {
           page.PressButton(CExtAlarm::IDC_TEMPORARY);
           page.Picker(0)->setTime(QTime(7, 15));
           page.PressButton(CExtAlarm::IDC_DAILY);
           page.Picker(1)->setTime(QTime(6, 30));
         });
         OnExtensions({office::kReception}, kAlarmsPage)();
       },
       OnExtensions({office::kReception}, kAlarmsPage)},
      {"ExtensionBarringPage",
       [] {
         SheetOk<CExtRestr>([](CExtRestr& page) {
           for (int list : {0, 1}) {
             SelectListRows(page.ControlAs<platform::ListBox>(CExtRestr::IDC_AVAILABLE), {list == 0 ? "0" : "1"});
             page.PressButton(CExtRestr::kAddButtons[static_cast<std::size_t>(list)]);
           }
         });
         OnExtensions({office::kReception}, kBarringPage)();
       },
       OnExtensions({office::kReception}, kBarringPage),
       [](testsupport::FakePbx& fake) {
         fake.SetTextItem(0x2C01, 0x0800, "5");
         fake.SetTextItem(0x2C01, 0x0801, "6");
       }},
      {"ExtensionAnswerGroupsPage",
       [] {
         SheetOk<CExtAnsGp>([](CExtAnsGp& page) {
           SelectListRows(page.Available(), {"Group 3", "Group 12"});
           page.PressButton(CExtAnsGp::IDC_ASSIGN);
         });
         OnExtensions({office::kReception}, kAnswerGroupsPage)();
       },
       OnExtensions({office::kReception}, kAnswerGroupsPage), {}},
      {"ExtensionTimeoutsPage",
       [] {
         SheetOk<CExtTim>([](CExtTim& page) { page.SetItemText(CExtTim::IDC_LOCK_TIME, "30"); });
         OnExtensions({office::kReception, office::kLoopPhone}, kTimeoutsPage)();
       },
       OnExtensions({office::kReception, office::kLoopPhone}, kTimeoutsPage)},
      {"ExtensionKeysPage",
       [] {
         SheetOk<CExtKeys>([](CExtKeys& page) { page.SetItemText(CExtKeys::kFirstKeyEdit, "2"); });
         OnExtensions({office::kDesk}, kKeysPage)();
       },
       OnExtensions({office::kDesk}, kKeysPage),
       [](testsupport::FakePbx& fake) { fake.SetTextItem(0x011F, office::kDesk, std::string("1\0" "a", 3)); }},
      {"ExtensionKeysPageWithoutLayout",  // the page writes the model's layout as it opens
       [] {
         SheetOk<CExtKeys>([](CExtKeys& page) { page.SetItemText(CExtKeys::kFirstKeyEdit, "2"); });
         OnExtensions({office::kDesk}, kKeysPage)();
       },
       {}},
      {"KeyProgramming",
       [] {
         platform::Dialog::SetModalHook<CModKey>([](CModKey& d) {
           d.PressButton(CModKey::kExtension);
           d.ComboSetCurSel(CModKey::kTargetList, 0);
           d.PressButton(IDOK);
           return d.result();
         });
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           CExtKeys* page = ActivePage<CExtKeys>(sheet);
           if (!page) return IDCANCEL;
           page->KeyList()->clearSelection();
           for (int row : {0, 1}) page->KeyList()->topLevelItem(row)->setSelected(true);
           page->PressButton(CExtKeys::kModify);
           sheet.PressButton(IDCANCEL);
           return sheet.result();
         });
         OnExtensions({office::kDesk}, kKeysPage)();
       },
       OnExtensions({office::kDesk}, kKeysPage),
       [](testsupport::FakePbx& fake) { fake.SetTextItem(0x011F, office::kDesk, std::string("1\0" "a", 3)); }},
      {"ExtensionRoutesPage",
       [] {
         SheetOk<CExtRoute>([](CExtRoute& page) {
           SelectListRows(page.ControlAs<platform::ListBox>(CExtRoute::IDC_MODES), {"0-Day", "1-Night"});
           SelectListRows(page.ControlAs<platform::ListBox>(CExtRoute::IDC_AVAILABLE), {"2"});
           page.PressButton(CExtRoute::IDC_ADD);
         });
         OnExtensions({office::kReception}, kRoutesPage)();
       },
       OnExtensions({office::kReception}, kRoutesPage),
       [](testsupport::FakePbx& fake) {
         fake.SetTextItem(0x27A0, 0x0500, "Day");
         fake.SetTextItem(0x27A1, 0x0500, "Night");
         for (std::uint16_t n = 0; n < 3; ++n) fake.SetTextItem(0x2302, static_cast<std::uint16_t>(0x0300 | n), "1");
       }},
      {"UserMessagesErase",
       [] {
         SheetErase<CUserMsg>(CUserMsg::kEraseButton);
         OnExtensions({office::kReception}, kMessagesPage)();
       },
       {},
       [](testsupport::FakePbx& fake) {
         Put(fake, testsupport::ConfigBuilder()
                       .Text(0x3005, office::kReception, "7fff\x7f" "0c1e0930\x7f" "0612\x7f" "Call back")
                       .Text(0x3006, office::kReception, "7fff\x7f" "0c1e0931\x7f" "0613\x7f" "Lunch"));
       }},
      {"PrivateDirectoryErase",
       [] {
         SheetErase<CExtDir>(CExtDir::kEraseButton);
         OnExtensions({office::kReception}, kDirectoryPage)();
       },
       {},
       [](testsupport::FakePbx& fake) {
         Put(fake, testsupport::ConfigBuilder()
                       .PrivateDirEntry(office::kReception, 0, 0x7FFF, "0612345678", "Bank")
                       .PrivateDirEntry(office::kReception, 1, 0x7FFF, "112", "Help"));
       }},
      {"AcdNumbersErase",
       [] {
         SheetErase<CACD>(CACD::kEraseButton);
         OnExtensions({office::kReception}, kAcdPage)();
       },
       {},
       [](testsupport::FakePbx& fake) {
         Put(fake, testsupport::ConfigBuilder()
                       .Text(0x2900, office::kReception, "250\x7f" "Sales")
                       .Text(0x2901, office::kReception, "251\x7f" "Support"));
       }},
      {"PhoneBoxesErase",
       [] {
         AnswerYes("Are you sure you want to erase");
         platform::Dialog::SetModalHook<CTelbox>([](CTelbox& d) {
           d.List()->SelectRowsWithData({0, 1});
           d.PressButton(CTelbox::kEraseButton);
           return IDCANCEL;
         });
         OpenSystemLeaf(6);
       },
       {},
       [](testsupport::FakePbx& fake) {
         Put(fake, testsupport::ConfigBuilder().Number(0x3801, 0, office::kReception).Number(0x3801, 1, office::kDesk));
       }},
      // The phone's address and the SIP and RTP ports changed, the model
      // and MAC kept (either sends the phone back to no fixed address and
      // port): the port beside the address is a part the user left.
      {"IpPhonePage",
       [] {
         DeskIpPhonePage([](platform::PropertySheet& sheet, CIpPhone& page) {
           page.ControlAs<platform::IpAddressCtrl>(CIpPhone::kAddressEdit)->SetText("192.168.0.22");
           page.SetItemText(CIpPhone::kSipEdit, "5062");
           page.SetItemText(CIpPhone::kRtpEdit, "10000");
           sheet.PressButton(IDOK);
         });
       },
       [] { DeskIpPhonePage([](platform::PropertySheet&, CIpPhone&) {}); }},
      {"VendorPage", [] { VendorPage(true); }, [] { VendorPage(false); },
       [](testsupport::FakePbx& fake) {
         fake.SetTextItem(0x0118, office::kDesk, "7");  // a Grandstream GXP2010, group 0
         fake.SetTextItem(0x273F, 0x0500, VersionServer().Location("v/"));
         fake.SetTextItem(0x273A, 0x0500, "prov.example/");
       }},
      // The other vendors' pages, each with a phone of its first group.
      VendorCase<CConfPhAs>("VendorPageAastra", 26),
      VendorCase<CConfPhLk>("VendorPageCisco", 6),
      VendorCase<CConfPhPo>("VendorPagePolycom", 23),
      VendorCase<CConfPhSn>("VendorPageSnom", 16),
      VendorCase<CConfPhTh>("VendorPageThomson", 2),
      VendorCase<CConfPhYe>("VendorPageYealink", 19),
      {"ExtensionErase",
       [] {
         platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
           d.PressButton(IDOK);
           return d.result();
         });
         Select(TK_EXTENSIONS, {office::kDesk});
         TheTree()->OnCommand(ID_ERASE, 0);
       },
       {},
       [](testsupport::FakePbx& fake) {
         // Links to the desk, which its erase deletes too.
         fake.SetTextItem(0x0433, office::kReception, "8001");
         fake.SetTextItem(0x0122, office::kReception, "8001");
         fake.SetTextItem(0x0434, office::kLoopPhone, "8001");
       }},
  };
  return editors;
}

[[maybe_unused]] const bool kExtensionEditorsTable = RegisterEditorTable("ExtensionEditors", Editors);

class RefusedWriteSweepExtensionsTest : public RefusedWriteSweep, public ::testing::WithParamInterface<std::size_t> {
 protected:
  // The vendor page's versions stay with the image's provisioning block,
  // which a new connection does not clear.
  void TearDown() override {
    ExpectRecordsFollowStoredItems();
    TheConfigImage().provisioning.ResetBlock();
    RefusedWriteSweep::TearDown();
  }
};

TEST_P(RefusedWriteSweepExtensionsTest, AFieldThePbxChangesWhileTheSaveWaitsStays) { MergeSweep(Editors()[GetParam()]); }

TEST_P(RefusedWriteSweepExtensionsTest, EachRefusedChangeLeavesTheImageAsTheDataMemory) {
  Sweep(Editors()[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(ExtensionEditors, RefusedWriteSweepExtensionsTest,
                         ::testing::Range<std::size_t>(0, Editors().size()), TELVANE_SWEEP_CASE_NAMES(Editors));
}  // namespace
}  // namespace linktest::extension_sweep
