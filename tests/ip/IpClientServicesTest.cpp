// The IP client services: the branch's leaves by profile, and the SMS/CTI,
// mail and UC-app dialogs opened from them, with the items their OK writes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "ip/ui/Dorvikuc.h"
#include "ip/ui/IpClientServiceTable.h"
#include "ip/ui/MailServ.h"
#include "ip/ui/SmsServ.h"
#include "kit/AppMessages.h"
#include "kit/NexaloApp.h"
#include "platform/ui/Dialog.h"
#include "store/DataMem.h"
#include "support/FakeLink.h"
#include "support/ModuleFixture.h"
#include "support/NameTable.h"
#include "support/StoredItems.h"

namespace {

using Texts = std::vector<std::string>;
using platform::Dialog;
using platform::IDCANCEL;
using platform::IDOK;

// Row numbers under the IP client services branch, as DoubleClick and Leaf take them. Row 3 is
// there only once the tree has been rebuilt at ProfileLevel 3, so a test that uses kUcLeaf has to
// raise the level and rebuild first.
constexpr int kSmsLeaf = 0, kMailLeaf = 1, kCtiLeaf = 2, kUcLeaf = 3;

// Seeds the items the dialogs read under id 0x0500, opens a dialog by double-clicking its leaf,
// and reads back what OK stored. A dialog that a test did not announce counts as a failure.
class IpClientServicesTest : public testsupport::ModuleFixture {
 protected:
  void SetUp() override {
    ModuleFixture::SetUp();
    // Level 2 shows the SMS, mail and CTI leaves; level 3 adds the UC app. At level 0 with a link
    // up, a double click asks for a profile instead of opening the dialog.
    theApp().ProfileLevel = 2;
    // Catches a dialog whose class has no hook of its own. Answering IDCANCEL lets the test run on
    // to its other checks instead of waiting in a modal loop.
    Dialog::SetFallbackModalHook([](Dialog& d) {
      ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
      return IDCANCEL;
    });
  }
  void TearDown() override {
    // The hooks are set through static calls and do not belong to the fixture object, so they must
    // be cleared here or they would still answer dialogs in the next test.
    Dialog::ClearModalHooks();
    ModuleFixture::TearDown();
  }
  std::vector<testsupport::ConfigItem> Items() const override {
    auto items = testsupport::SampleConfiguration();
    testsupport::ConfigBuilder b;
    // 0x7F parts the fields of one item, so 0x2B02 holds the user "vm" and the password "pw1".
    // 0x2B11 = 1 switches authentication on, 0x2B14 is the mail server's name and 0x2B35 = 7 is
    // the UC app's version.
    b.Text(0x2B01, 0x0500, "vm@example.org").Text(0x2B02, 0x0500, "vm\x7f" "pw1")
        .Text(0x2B04, 0x0500, "fax@example.org").Text(0x2B05, 0x0500, "fax\x7f" "pw2")
        .Number(0x2B11, 0x0500, 1).Text(0x2B14, 0x0500, "smtp.example.org")
        .Number(0x2B35, 0x0500, 7);
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
  static std::string Stored(std::uint16_t token) { return testsupport::StoredFields(token, 0x0500); }
  // Opens the leaf with a double click; `run` drives its dialog of class D.
  template <class D>
  void OnLeaf(int leaf, const std::function<void(D&)>& run) {
    // Counts the openings because a leaf that opens nothing, or a dialog of another class, would
    // otherwise skip the expectations inside `run` unnoticed.
    int opened = 0;
    Dialog::SetModalHook<D>([&](D& d) {
      ++opened;
      run(d);
      // `run` has to close the dialog itself with a button; the result it leaves is handed on as
      // the modal result, and 0 means still open.
      return d.result();
    });
    DoubleClick(Leaf(TK_IP_CLIENT_SERVICES, leaf));
    EXPECT_EQ(opened, 1);
  }
};

TEST_F(IpClientServicesTest, TheLeavesFollowTheProfileAndOpenTheirDialogs) {
  EXPECT_EQ(RootItem(TK_IP_CLIENT_SERVICES)->text(0).toStdString(), "IP client services");
  EXPECT_EQ(LeafTexts(TK_IP_CLIENT_SERVICES), (Texts{"SMS services", "Mail services", "CTI services"}));
  theApp().ProfileLevel = 3;
  // The leaves are read again only after a rebuild at the new level, and expanded so that they can
  // be reached by double click.
  tree->RebuildAll(false);
  tree->expandAll();
  EXPECT_EQ(LeafTexts(TK_IP_CLIENT_SERVICES),
            (Texts{"SMS services", "Mail services", "CTI services", "DorvikUC app"}));
  CTableModule& module = *tree->Module(TK_IP_CLIENT_SERVICES);
  EXPECT_EQ(module.LeafImage(0), 13);
  EXPECT_EQ(module.LeafImage(3), 38);
  Texts titles;
  // Replaces the failing fallback of SetUp, since here each leaf is meant to open a dialog. Titles
  // are collected in opening order, so comparing the lists also proves which leaf opens which
  // dialog.
  Dialog::SetFallbackModalHook([&](Dialog& d) {
    titles.push_back(d.windowTitle().toStdString());
    return IDCANCEL;
  });
  for (int leaf = 0; leaf < 4; ++leaf) DoubleClick(Leaf(TK_IP_CLIENT_SERVICES, leaf));
  EXPECT_EQ(titles, (Texts{"SMS services", "Mail services", "CTI services", "DorvikUC app"}));
}

TEST_F(IpClientServicesTest, WhileConnectedAsUserTheProfileIsAskedFirst) {
  testsupport::FakeLink link;
  connection::SetLinkState(connection::LINK_ETHERNET_LAN);
  theApp().ProfileLevel = 0;
  std::vector<platform::WPARAM> asked;
  // Registering returns the handler that was there before. It is put back below, while `asked`
  // still exists, because this one holds a reference to that local.
  const AppMessageHandler before = RegisterAppMessageHandler(
      platform::WM_ASK_PROFILE, [&](platform::WPARAM kind, platform::LPARAM) { asked.push_back(kind); });
  DoubleClick(Leaf(TK_IP_CLIENT_SERVICES, kSmsLeaf));  // the fallback hook fails on any dialog
  // The request is posted, not called directly: without draining the queue before the handler is
  // taken out, `asked` would stay empty.
  platform::DrainPostedMessages();
  RegisterAppMessageHandler(platform::WM_ASK_PROFILE, before);
  connection::SetLinkState(connection::LINK_NONE);
  EXPECT_EQ(asked, (std::vector<platform::WPARAM>{TK_IP_CLIENT_SERVICES}));
  EXPECT_TRUE(link.sent.empty());
}

TEST_F(IpClientServicesTest, TheSmsServerIsAnAddressANameOrNothing) {
  // The address and the name exclude each other. The cases run on one store in this order, so each
  // also shows that the item of the case before is removed: the name typed second clears a000005,
  // and the empty text last clears c0a80107.
  struct Case {
    const char* text;
    unsigned generation;
    const char* address;  // 0x2B20
    const char* name;     // 0x2B22
    const char* reopened;
  };
  const Case cases[] = {
      {"10.0.0.5", 6, "a000005|", "<none>", "010.000.000.005"},
      {"sms.example.org", 4, "<none>", "sms.example.org|", "sms.example.org"},
      {"gw.example.org", 3, "c0a80107|", "<none>", "192.168.001.007"},  // resolved here
      {"", 6, "<none>", "<none>", ""},
  };
  testsupport::TestNames().Add("gw.example.org", 0xC0A80107);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    theApp().PbxGeneration = c.generation;
    OnLeaf<CSmsServ>(kSmsLeaf, [&](CSmsServ& d) {
      d.SetItemText(CSmsServ::kServerEdit, c.text);
      d.PressButton(IDOK);
    });
    EXPECT_EQ(Stored(0x2B20), c.address);
    EXPECT_EQ(Stored(0x2B22), c.name);
    // Opened a second time to show that the field is filled from the stored item, whichever of the
    // two it is.
    OnLeaf<CSmsServ>(kSmsLeaf, [&](CSmsServ& d) {
      EXPECT_EQ(d.GetItemText(CSmsServ::kServerEdit), c.reopened);
      d.PressButton(IDCANCEL);
    });
  }
}

// Below generation 4 these PBXs get the server's address alone: its name is
// looked up as typed, letters the PBX's code page lacks included. From 4 the
// name goes to the PBX, and such a letter is refused by name.
TEST_F(IpClientServicesTest, ServerNamesAreLookedUpAsTypedBelowGeneration4) {
  testsupport::TestNames().Add("gw.köln.de", 0xC0A80108);
  testsupport::TestNames().Add("gw.łódź.pl", 0xC0A80109);
  const struct Case {
    int leaf;
    const char* typed;
    std::uint16_t addressToken;
    const char* address;
  } cases[] = {
      {kSmsLeaf, "gw.köln.de", 0x2B20, "c0a80108|"},
      {kCtiLeaf, "gw.łódź.pl", 0x2B31, "c0a80109|"},
      {kMailLeaf, "gw.łódź.pl", 0x2B12, "c0a80109|"},
  };
  const auto typeServer = [](int leaf, const char* typed) {
    // Captures by value, since the returned function is run after the parameters of this call are
    // gone.
    return [leaf, typed](Dialog& d) {
      // The SMS and CTI leaves share the class CSmsServ; the mail dialog has its own control
      // number for the server.
      d.SetItemText(leaf == kMailLeaf ? CMailServ::kServerEdit : CSmsServ::kServerEdit, typed);
      d.PressButton(IDOK);
      // A result of 0 means OK was refused and the dialog is still open, so it is cancelled to let
      // the double click return.
      if (d.result() == 0) d.PressButton(IDCANCEL);
    };
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    theApp().PbxGeneration = 3;
    // The dialog class is a template argument that picks the hook, so it must be chosen by a
    // branch and cannot come from the case table.
    if (c.leaf == kMailLeaf)
      OnLeaf<CMailServ>(c.leaf, typeServer(c.leaf, c.typed));
    else
      OnLeaf<CSmsServ>(c.leaf, typeServer(c.leaf, c.typed));
    // Compares the text that reached the lookup itself, which shows that no letter was replaced on
    // the way, even one outside the PBX's code page.
    EXPECT_EQ(testsupport::TestNames().Asked().back(), c.typed);
    EXPECT_EQ(Stored(c.addressToken), c.address);
    // From generation 4 the name itself would be stored: refused.
    theApp().PbxGeneration = 5;
    Prompts().Expect(IDOK, "cannot be stored in the Pabx");
    if (c.leaf == kMailLeaf)
      OnLeaf<CMailServ>(c.leaf, typeServer(c.leaf, "gw.łódź.pl"));
    else
      OnLeaf<CSmsServ>(c.leaf, typeServer(c.leaf, "gw.łódź.pl"));
    EXPECT_TRUE(Prompts().AllAnswered());
    // The refused save leaves the address stored at generation 3 in place.
    EXPECT_EQ(Stored(c.addressToken), c.address);
  }
  EXPECT_EQ(Stored(0x2B14), "<none>");  // the mail server's name gave way to the address
}

TEST_F(IpClientServicesTest, RefusedFieldsWriteNothing) {
  // Below generation 4 a server name must be resolved before saving, which is what makes the
  // unknown name below a refusal.
  theApp().PbxGeneration = 3;
  OnLeaf<CSmsServ>(kCtiLeaf, [&](CSmsServ& d) {
    // A valid command entered beside the wrong fields: that 0x2B30 is still absent afterwards
    // shows OK checks the fields before it writes the first item.
    d.SetItemText(CSmsServ::kCommandEdit, "dial");
    // One above the largest port, 65535 (0xffff), which is accepted further down.
    d.SetItemText(CSmsServ::kPortEdit, "65536");
    Prompts().Expect(IDOK, "Invalid number!");
    d.PressButton(IDOK);
    d.SetItemText(CSmsServ::kPortEdit, "65535");
    d.SetItemText(CSmsServ::kServerEdit, "unknown.example.org");  // cannot be resolved
    Prompts().Expect(IDOK, "Specify an IP address!");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);  // still open
    d.PressButton(IDCANCEL);
  });
  for (std::uint16_t token : {0x2B30, 0x2B31, 0x2B32, 0x2B33}) EXPECT_EQ(Stored(token), "<none>") << token;
  // The same port and command without a server are saved, so an empty server field is no reason to
  // refuse.
  OnLeaf<CSmsServ>(kCtiLeaf, [&](CSmsServ& d) {
    d.SetItemText(CSmsServ::kPortEdit, "65535");
    d.SetItemText(CSmsServ::kCommandEdit, "dial");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x2B32), "ffff|");
  EXPECT_EQ(Stored(0x2B30), "dial|");
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(IpClientServicesTest, UncheckingAuthenticationEmptiesAndWritesTheLogins) {
  OnLeaf<CMailServ>(kMailLeaf, [&](CMailServ& d) {
    EXPECT_EQ(d.GetItemText(CMailServ::kServerEdit), "smtp.example.org");
    EXPECT_EQ(d.GetItemText(CMailServ::kVoiceMailPasswordEdit), "pw1");
    for (int edit : {CMailServ::kVoiceMailPasswordEdit, CMailServ::kFaxPasswordEdit})
      EXPECT_EQ(d.ControlAs<QLineEdit>(edit)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.ControlAs<QLineEdit>(CMailServ::kFaxUserEdit)->echoMode(), QLineEdit::Normal);
    // Unchecking empties and disables the four login fields at once, but the stored items change
    // only with OK.
    d.PressButton(CMailServ::kAuthenticationCheck);  // off
    for (int edit : {CMailServ::kVoiceMailUserEdit, CMailServ::kVoiceMailPasswordEdit, CMailServ::kFaxUserEdit,
                     CMailServ::kFaxPasswordEdit}) {
      EXPECT_EQ(d.GetItemText(edit), "");
      EXPECT_FALSE(d.IsControlEnabled(edit));
    }
    d.PressButton(IDOK);
  });
  const CDataMemRec* login = DataMem().Lookup(0x2B02, 0x0500);
  ASSERT_NE(login, nullptr);
  // The login item stays, holding two empty fields that are each just a terminator. The length is
  // given because a string built from the bare literal would end at the first zero byte.
  EXPECT_EQ(std::string(login->ValueView()), std::string("\0\0", 2));
  EXPECT_EQ(Stored(0x2B05), "||");
  // Unlike the logins, the authentication flag is deleted when off, not stored as 0.
  EXPECT_EQ(Stored(0x2B11), "<none>");
  EXPECT_EQ(Stored(0x2B01), "vm@example.org|");  // untouched
  EXPECT_FALSE(TheConfigImage().ipClientServices.Record().NeedsAuthentication());
}

// Each OK stops at the first wrong field and leaves the dialog open, so the two prompts come from
// two presses, the voice-mail user before the fax password.
TEST_F(IpClientServicesTest, AnAccountNeedsItsLoginOnlyWithAuthentication) {
  OnLeaf<CMailServ>(kMailLeaf, [&](CMailServ& d) {
    d.SetItemText(CMailServ::kVoiceMailUserEdit, "");
    Prompts().Expect(IDOK, "Invalid username!");
    d.PressButton(IDOK);
    d.SetItemText(CMailServ::kVoiceMailUserEdit, "vm2");
    d.SetItemText(CMailServ::kFaxPasswordEdit, "");
    Prompts().Expect(IDOK, "Invalid password!");
    d.PressButton(IDOK);
    d.SetItemText(CMailServ::kFaxPasswordEdit, "pw3");
    d.SetItemText(CMailServ::kServerEdit, "10.1.2.3");
    d.SetItemText(CMailServ::kPortEdit, "25");
    d.PressButton(IDOK);
  });
  // User and password share one item: changing the user alone writes the old password "pw1" along
  // with it.
  EXPECT_EQ(Stored(0x2B02), "vm2|pw1|");
  EXPECT_EQ(Stored(0x2B05), "fax|pw3|");
  EXPECT_EQ(Stored(0x2B12), "a010203|");
  EXPECT_EQ(Stored(0x2B14), "<none>");
  // Port 25 in hex.
  EXPECT_EQ(Stored(0x2B13), "19|");
  // Without authentication the logins are not asked for.
  OnLeaf<CMailServ>(kMailLeaf, [&](CMailServ& d) {
    d.PressButton(CMailServ::kAuthenticationCheck);
    d.SetItemText(CMailServ::kFaxAccountEdit, "other@example.org");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x2B04), "other@example.org|");
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(IpClientServicesTest, AFailedWriteStopsTheMailDialog) {
  testsupport::RefusingLink link;
  // Makes the link refuse the write of the mail server's port.
  link.token = 0x2B13;
  link.id = 0x0500;
  theApp().ProfileLevel = 1;
  OnLeaf<CMailServ>(kMailLeaf, [&](CMailServ& d) {
    d.SetItemText(CMailServ::kPortEdit, "25");
    d.SetItemText(CMailServ::kHeloEdit, "example.org");
    // Answering yes to "stop" ends the save, and the dialog closes with IDCANCEL although OK was
    // pressed.
    Prompts().Expect(platform::IDYES, "stop");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDCANCEL);
  });
  // The one operation sent is the refused port write, 25 being hex 19. The port goes out before
  // the HELO, so stopping there leaves the HELO unsent.
  EXPECT_EQ(testsupport::SentItemOps(link), Texts{"W 2b13 500 19"});  // the HELO is not written
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(IpClientServicesTest, TheUcAppVersionFitsSixteenBits) {
  theApp().ProfileLevel = 3;
  tree->RebuildAll(false);
  tree->expandAll();
  OnLeaf<CDorvikuc>(kUcLeaf, [&](CDorvikuc& d) {
    EXPECT_EQ(d.GetItemText(CDorvikuc::kVersionEdit), "7");
    // 70000 does not fit sixteen bits; 65535, the largest value that does, is taken below.
    d.SetItemText(CDorvikuc::kVersionEdit, "70000");
    Prompts().Expect(IDOK, "Invalid number!");
    d.PressButton(IDOK);
    d.SetItemText(CDorvikuc::kVersionEdit, "65535");
    d.SetItemText(CDorvikuc::kContactEdit, "help@example.org");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x2B35), "ffff|");
  EXPECT_EQ(Stored(0x2B34), "help@example.org|");
  EXPECT_EQ(Stored(0x2B36), "<none>");
  EXPECT_TRUE(Prompts().AllAnswered());
}

}  // namespace
