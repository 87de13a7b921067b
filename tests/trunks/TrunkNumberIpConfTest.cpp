// "IP line configuration" of an IP trunk number, as a page of the sheet and
// alone after "New trunk number" created an IP number: the items of each
// field, the shared option word and G729 bits, the checks, the reset of an
// older PBX, and a server name that does not resolve.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>

#include "TrunkNumberDialogFixture.h"
#include "support/FakeLink.h"
#include "support/NameTable.h"
#include "trunks/ui/NewTkN.h"
#include "trunks/ui/TkIpConf.h"
#include "trunks/ui/TkListTk.h"
#include "trunks/ui/TkNOpt.h"

namespace trunkstest {
namespace {

using platform::BST_CHECKED;
using platform::BST_INDETERMINATE;
using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using Changes = std::map<std::string, std::string>;

class TrunkNumberIpConfTest : public TrunkNumberDialogFixture {
 protected:
  Changes RunIp(std::uint16_t key, const std::function<void(CTkIpConf&)>& drive) {
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    RunPage<CTkIpConf>(kCmdTknIpPage, {key}, [&](platform::PropertySheet& sheet, CTkIpConf& page) {
      drive(page);
      sheet.PressButton(IDOK);
      if (sheet.result() == 0) sheet.PressButton(IDCANCEL);
    });
    return ChangedItems(before);
  }
};

TEST_F(TrunkNumberIpConfTest, EachFieldWritesItsItem) {
  struct Case {
    const char* name;
    std::function<void(CTkIpConf&)> drive;
    Changes written;
  };
  const Case cases[] = {
      {"a dotted proxy", [](CTkIpConf& p) { p.SetItemText(CTkIpConf::kProxyEdit, "10.0.0.1"); },
       {{"2107/0203", "a000001|"}}},
      {"a proxy port", [](CTkIpConf& p) { p.SetItemText(CTkIpConf::kProxyPortEdit, "5061"); },
       {{"2108/0203", "13c5|"}}},
      {"the default port again", [](CTkIpConf& p) { p.SetItemText(CTkIpConf::kProxyPortEdit, "5060"); },
       {{"2108/0203", "<none>"}}},
      {"TLS", [](CTkIpConf& p) { p.PressButton(CTkIpConf::kTlsCheck); }, {{"2103/0203", "802|"}}},
      {"a domain", [](CTkIpConf& p) { p.SetItemText(CTkIpConf::kDomainEdit, "example.net"); },
       {{"210e/0203", "example.net|"}}},
      {"an empty port", [](CTkIpConf& p) { p.SetItemText(CTkIpConf::kProxyPortEdit, ""); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunIp(kTknIp, c.drive), c.written);
  }
}

// Texts reach the PBX in its code page, Windows-1252, and come back from it
// as typed.
TEST_F(TrunkNumberIpConfTest, AccentedTextsAreStoredInThePbxCodePage) {
  const Changes written = RunIp(kTknIp, [](CTkIpConf& page) {
    page.SetItemText(CTkIpConf::kUserEdit, "Müller");
    page.SetItemText(CTkIpConf::kPasswordEdit, "pässwort€");
    page.SetItemText(CTkIpConf::kDomainEdit, "köln.de");
    page.SetItemText(CTkIpConf::kProxyEdit, "sip.köln.de");
  });
  EXPECT_EQ(written, (Changes{{"2107/0203", "<none>"},  // the proxy's address gives way to its name
                              {"210b/0203", "M\xFCller|"},
                              {"210c/0203", "p\xE4sswort\x80|"},
                              {"210e/0203", "k\xF6ln.de|"},
                              {"210f/0203", "sip.k\xF6ln.de|"}}));
  RunIp(kTknIp, [](CTkIpConf& page) {
    EXPECT_EQ(page.GetItemText(CTkIpConf::kUserEdit), "Müller");
    EXPECT_EQ(page.GetItemText(CTkIpConf::kPasswordEdit), "pässwort€");
    EXPECT_EQ(page.GetItemText(CTkIpConf::kDomainEdit), "köln.de");
    EXPECT_EQ(page.GetItemText(CTkIpConf::kProxyEdit), "sip.köln.de");
  });
}

// A character the PBX cannot hold is refused where it was typed: its name in
// the message, the focus on its field, the sheet open and nothing written.
TEST_F(TrunkNumberIpConfTest, ACharacterOutsideThePbxCodePageIsRefused) {
  // A character that shows nothing (a direction mark pasted with a number,
  // a zero-width space, a C1 control, a line separator, a wide space) is
  // named by its code and its place in the field.
  const struct {
    int edit;
    const char* typed;
    const char* named;
  } cases[] = {{CTkIpConf::kUserEdit, "Łukasz", "\"Ł\""},
               {CTkIpConf::kDomainEdit, "日本.jp", "\"日\""},
               {CTkIpConf::kPasswordEdit, "ab😀", "\"😀\""},
               {CTkIpConf::kUserEdit, "201\u200E", "U+200E (the 4th character)"},
               {CTkIpConf::kUserEdit, "\u200Banna", "U+200B (the 1st character)"},
               {CTkIpConf::kDomainEdit, "köln\u0085.de", "U+0085 (the 5th character)"},
               {CTkIpConf::kProxyEdit, "sip.example.net\u2028", "U+2028 (the 16th character)"},
               {CTkIpConf::kPasswordEdit, "one\u2003two", "U+2003 (the 4th character)"},
               {CTkIpConf::kDomainEdit, "e\uFEFFx.de", "U+FEFF (the 2nd character)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string invisible = c.named[0] == 'U' ? "invisible " : "";
    Prompts().Expect(IDOK, "The " + invisible + "character " + c.named + " cannot be stored in the Pabx");
    bool stayed = false, focused = false;
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    RunPage<CTkIpConf>(kCmdTknIpPage, {kTknIp}, [&](platform::PropertySheet& sheet, CTkIpConf& page) {
      page.SetItemText(CTkIpConf::kUserEdit, "anna");
      page.SetItemText(c.edit, c.typed);
      sheet.PressButton(IDOK);
      stayed = sheet.result() == 0;
      focused = QApplication::focusWidget() == nullptr || QApplication::focusWidget() == page.Control(c.edit);
      sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focused);
    EXPECT_EQ(ChangedItems(before), Changes{});
  }
}

TEST_F(TrunkNumberIpConfTest, AHostNameGivesWayToADottedAddress) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x210F, kTknIp, "sip.example.net").Items());
  const Changes written = RunIp(kTknIp, [](CTkIpConf& page) {
    EXPECT_EQ(page.GetItemText(CTkIpConf::kProxyEdit), "sip.example.net");
    page.SetItemText(CTkIpConf::kProxyEdit, "10.0.0.1");
  });
  EXPECT_EQ(written, (Changes{{"2107/0203", "a000001|"}, {"210f/0203", "<none>"}}));
}

TEST_F(TrunkNumberIpConfTest, AStoredAddressShowsZeroPadded) {
  RunIp(kTknIp, [](CTkIpConf& page) {
    EXPECT_EQ(page.GetItemText(CTkIpConf::kProxyEdit), "192.168.001.010");
    EXPECT_EQ(page.IsButtonChecked(CTkIpConf::kRequestedCheck), BST_CHECKED);
    EXPECT_FALSE(page.IsControlEnabled(CTkIpConf::kLinkCombo));
  });
}

// The row and column of a control in the grid that lays it out.
std::pair<int, int> GridCell(QWidget& page, QWidget* control) {
  for (QGridLayout* grid : page.findChildren<QGridLayout*>()) {
    const int index = grid->indexOf(control);
    if (index < 0) continue;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return {row, column};
  }
  return {-1, -1};
}

TEST_F(TrunkNumberIpConfTest, TheExpiryShowsItsUnitBesideIt) {
  RunIp(kTknIp, [](CTkIpConf& page) {
    EXPECT_EQ(page.GetItemText(CTkIpConf::kExpiryUnitLabel), "sec");
    const auto [row, column] = GridCell(page, page.Control(CTkIpConf::kExpiryEdit));
    ASSERT_GE(row, 0);
    EXPECT_EQ(GridCell(page, page.Control(CTkIpConf::kExpiryUnitLabel)), std::make_pair(row, column + 1));
  });
}

TEST_F(TrunkNumberIpConfTest, RegistrationThroughAnotherNumber) {
  const Changes written = RunIp(kTknSip2, [](CTkIpConf& page) {
    EXPECT_TRUE(page.IsControlEnabled(CTkIpConf::kLinkCombo));
    EXPECT_EQ(ComboRows(page, CTkIpConf::kLinkCombo), (std::vector<std::string>{"None", "3-voip"}));
    Choose(page, CTkIpConf::kLinkCombo, "3-voip");
  });
  EXPECT_EQ(written, (Changes{{"2111/0205", "203|"}}));
  // Giving up the own registration deletes the account and offers the link.
  const Changes dropped = RunIp(kTknIp, [](CTkIpConf& page) {
    page.PressButton(CTkIpConf::kRequestedCheck);
    EXPECT_EQ(page.GetItemText(CTkIpConf::kUserEdit), "");
    EXPECT_TRUE(page.IsControlEnabled(CTkIpConf::kLinkCombo));
  });
  EXPECT_EQ(dropped, (Changes{{"210b/0203", "<none>"}}));
}

TEST_F(TrunkNumberIpConfTest, TheAccountIsChecked) {
  const std::pair<const char*, const char*> cases[] = {
      {"my user", "The character ' ' is no allowed!"}, {"", "Digit at least one character!"}};
  for (const auto& [user, message] : cases) {
    SCOPED_TRACE(user);
    Prompts().Expect(IDOK, message);
    const char* typed = user;  // a lambda cannot capture a structured binding with every compiler
    EXPECT_EQ(RunIp(kTknIp, [&](CTkIpConf& page) { page.SetItemText(CTkIpConf::kUserEdit, typed); }), Changes{});
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

TEST_F(TrunkNumberIpConfTest, G729LeftIndeterminateTouchesNoLine) {
  const Changes written = RunIp(kTknIp, [](CTkIpConf& page) {
    EXPECT_EQ(page.IsButtonChecked(CTkIpConf::kG729Check), BST_INDETERMINATE);  // 0-4 has it, 0-5 not
    page.SetItemText(CTkIpConf::kDomainEdit, "d");
  });
  EXPECT_EQ(written, (Changes{{"210e/0203", "d|"}}));
  // Clicked once it is unchecked: the bit leaves 0-4 only.
  EXPECT_EQ(RunIp(kTknIp, [](CTkIpConf& page) { page.PressButton(CTkIpConf::kG729Check); }),
            (Changes{{"2004/4004", "b|"}}));
}

TEST_F(TrunkNumberIpConfTest, TheOptionsPageKeepsWhatTheIpPageApplied) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Select(TK_TRUNK_NUMBERS, {kTknIp});
  RunHooked<CRecordSheet>(
      [](CRecordSheet& sheet) {
        ASSERT_EQ(sheet.PageCount(), 8);  // one number: every page
        sheet.SetActivePage(3);
        auto* ip = dynamic_cast<CTkIpConf*>(sheet.ActivePage());
        ASSERT_NE(ip, nullptr);
        ip->PressButton(CTkIpConf::kTlsCheck);
        sheet.PressButton(platform::ID_APPLY_NOW);
        EXPECT_EQ(Stored(0x2103, kTknIp), "802|");
        sheet.SetActivePage(1);
        auto* options = dynamic_cast<CTkNOpt*>(sheet.ActivePage());
        ASSERT_NE(options, nullptr);
        options->PressButton(CTkNOpt::kStsBox);
        sheet.PressButton(IDOK);
      },
      [&] { tree->OnCommand(kCmdTknOptionsPage, 0); });
  EXPECT_EQ(ChangedItems(before), (Changes{{"2103/0203", "806|"}}));
}

TEST_F(TrunkNumberIpConfTest, AnExpiryChangeOnAConnectedOlderPbxNotesTheResetOnce) {
  testsupport::FakeLink link;
  for (unsigned generation : {4u, 5u}) {
    SCOPED_TRACE(generation);
    theApp().PbxGeneration = generation;
    theApp().ResetPending = 0;
    RunPage<CTkIpConf>(kCmdTknIpPage, {kTknIp}, [&](platform::PropertySheet& sheet, CTkIpConf& page) {
      page.SetItemText(CTkIpConf::kExpiryEdit, "600");
      sheet.PressButton(platform::ID_APPLY_NOW);
      EXPECT_EQ(theApp().ResetPending != 0, generation == 4);
      theApp().ResetPending = 0;
      page.SetItemText(CTkIpConf::kExpiryEdit, "900");
      sheet.PressButton(platform::ID_APPLY_NOW);
      EXPECT_EQ(theApp().ResetPending, 0);  // the page notes it once
      sheet.PressButton(IDOK);
    });
    // The sheet notes it again as it closes.
    EXPECT_EQ(theApp().ResetPending != 0, generation == 4);
    EXPECT_EQ(Stored(0x210D, kTknIp), "384|");
  }
}

TEST_F(TrunkNumberIpConfTest, ANameThatDoesNotResolveOnGeneration3IsRefused) {
  theApp().PbxGeneration = 3;
  testsupport::TestNames().Add("sip.example.net", 0x0A000005);
  Prompts().Expect(IDOK, "Specify an IP address!");
  EXPECT_EQ(RunIp(kTknIp, [](CTkIpConf& page) { page.SetItemText(CTkIpConf::kProxyEdit, "nowhere.example"); }),
            Changes{});
  EXPECT_TRUE(Prompts().AllAnswered());
  // A name that resolves is written as its address.
  EXPECT_EQ(RunIp(kTknIp, [](CTkIpConf& page) { page.SetItemText(CTkIpConf::kProxyEdit, "sip.example.net"); }),
            (Changes{{"2107/0203", "a000005|"}}));
}

// Below generation 4 the proxy and the register are looked up as typed, the
// PBX getting their addresses: a name need not fit its code page. From 4 the
// name goes to the PBX, and a letter it cannot hold is refused.
TEST_F(TrunkNumberIpConfTest, ServerNamesAreLookedUpAsTypedBelowGeneration4) {
  testsupport::TestNames().Add("sip.łódź.pl", 0x0A000006);
  testsupport::TestNames().Add("reg.köln.de", 0x0A000007);
  theApp().PbxGeneration = 3;
  EXPECT_EQ(RunIp(kTknIp,
                  [](CTkIpConf& page) {
                    page.SetItemText(CTkIpConf::kProxyEdit, "sip.łódź.pl");
                    page.SetItemText(CTkIpConf::kRegisterEdit, "reg.köln.de");
                  }),
            (Changes{{"2107/0203", "a000006|"}, {"2109/0203", "a000007|"}}));
  EXPECT_EQ(testsupport::TestNames().Asked(), (std::vector<std::string>{"sip.łódź.pl", "reg.köln.de"}));
  theApp().PbxGeneration = 5;
  Prompts().Expect(IDOK, "The character \"ł\" cannot be stored");
  EXPECT_EQ(RunIp(kTknIp, [](CTkIpConf& page) { page.SetItemText(CTkIpConf::kProxyEdit, "sip.łódź.pl"); }), Changes{});
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(TrunkNumberIpConfTest, ANewIpNumberRunsItsLinesAndItsSettings) {
  ASSERT_TRUE(TheConfigImage().trunkNumbers.DeleteRecord(kTknBranch));  // no empty number: nothing asked
  tree->RebuildAll(false);
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel);
    platform::Dialog::SetModalHook<CTkListTk>([](CTkListTk& d) {
      // The IP lines of the own nodes; 1-5 of node 1 and the card lines are not offered.
      EXPECT_EQ(ListRows(d, CTkListTk::kAvailableList),
                (std::vector<std::string>{"0-4 (0/00)", "0-5 (0/00)", "31-1 (0/00)"}));
      SelectRows(d, CTkListTk::kAvailableList, {"31-1 (0/00)"});
      d.PressButton(CTkListTk::kRightButton);
      d.PressButton(IDOK);
      return d.result();
    });
    platform::Dialog::SetModalHook<CTkIpConf>([&](CTkIpConf& d) {
      EXPECT_EQ(d.GetItemText(CTkIpConf::kExpiryEdit), "300");
      d.SetItemText(CTkIpConf::kProxyEdit, "10.0.0.1");
      d.SetItemText(CTkIpConf::kUserEdit, "u2");
      d.SetItemText(CTkIpConf::kPasswordEdit, "secret");
      d.PressButton(cancel ? IDCANCEL : IDOK);
      return d.result();
    });
    if (!cancel) Prompts().Expect(IDOK, "New IP trunk number created:\nId = 2\nNumber = 0712\n");
    RunCommand<CNewTkN>(TK_TRUNK_NUMBERS, kCmdTknAdd, {}, [](CNewTkN& d) {
      d.SetItemText(CNewTkN::kNumberEdit, "0712");
      d.PressButton(CNewTkN::kIpCheck);
      d.PressButton(IDOK);
      platform::DrainPostedMessages();
      d.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    if (cancel) { EXPECT_EQ(ChangedItems(before), Changes{}); }
  }
  platform::Dialog::ClearModalHooks();
  const CTrunkNumber* tn = Number(0x0202);
  ASSERT_NE(tn, nullptr);
  EXPECT_TRUE(tn->ipNumber);
  const Changes written = ChangedItems(before);
  EXPECT_EQ(written.at("2107/0202"), "a000001|");
  EXPECT_EQ(written.at("2109/0202"), "a000001|");  // the register server follows the proxy
  EXPECT_EQ(written.at("210b/0202"), "u2|");
  EXPECT_EQ(written.at("2106/0202"), "4f81|");
  EXPECT_EQ(written.count("2108/0202"), 0u);  // default port, default expiry: no item
  EXPECT_EQ(written.count("210d/0202"), 0u);
}

// A new IP number whose line list the PBX refuses, the user stopping: the
// number stays as the PBX took it, which makes an ordinary number (no proxy
// stored), not an IP one.
TEST_F(TrunkNumberIpConfTest, ANewIpNumberStoppedAtItsLinesIsAnOrdinaryNumber) {
  ASSERT_TRUE(TheConfigImage().trunkNumbers.DeleteRecord(kTknBranch));  // no empty number: nothing asked
  tree->RebuildAll(false);
  // Refuses the second write of the line list: the first is the creation's
  // empty list, the second the lines page's.
  struct LinesRefusingLink : testsupport::FakeLink {
    int lineWrites = 0;
    AckResult WaitAck() override {
      const AckResult result = FakeLink::WaitAck();
      const auto& f = sent.back();
      const bool lines = (f[7] << 8 | f[8]) == 0x0202 && (f[9] << 8 | f[10]) == 0x2106;
      return lines && ++lineWrites == 2 ? AckResult::NotAcknowledged : result;
    }
  } link;
  platform::Dialog::SetModalHook<CTkListTk>([](CTkListTk& d) {
    SelectRows(d, CTkListTk::kAvailableList, {"31-1 (0/00)"});
    d.PressButton(CTkListTk::kRightButton);
    d.PressButton(IDOK);
    if (d.result() == 0 && !d.IsStopped()) d.PressButton(IDCANCEL);
    return d.result();
  });
  platform::Dialog::SetModalHook<CTkIpConf>([](CTkIpConf& d) {
    ADD_FAILURE() << "the IP page after a stop";
    d.PressButton(IDCANCEL);
    return d.result();
  });
  Prompts().Expect(IDYES, "stop saving records");
  RunCommand<CNewTkN>(TK_TRUNK_NUMBERS, kCmdTknAdd, {}, [](CNewTkN& d) {
    d.SetItemText(CNewTkN::kNumberEdit, "0712");
    d.PressButton(CNewTkN::kIpCheck);
    d.PressButton(IDOK);
    if (d.result() == 0) d.PressButton(IDCANCEL);
  });
  platform::Dialog::ClearModalHooks();
  EXPECT_TRUE(Prompts().AllAnswered());
  const CTrunkNumber* tn = Number(0x0202);
  ASSERT_NE(tn, nullptr);
  EXPECT_EQ(Stored(0x2102, 0x0202), "0712|");
  EXPECT_EQ(tn->ipNumber, 0);
}

TEST_F(TrunkNumberIpConfTest, NewIpNumbersOnAConnectedOlderPbxNoteTheReset) {
  ASSERT_TRUE(TheConfigImage().trunkNumbers.DeleteRecord(kTknBranch));  // no empty number: nothing asked
  tree->RebuildAll(false);
  testsupport::FakeLink link;
  platform::Dialog::SetModalHook<CTkListTk>([](CTkListTk& d) {
    SelectRows(d, CTkListTk::kAvailableList, {"31-1 (0/00)"});
    d.PressButton(CTkListTk::kRightButton);
    d.PressButton(IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CTkIpConf>([](CTkIpConf& d) {
    d.PressButton(CTkIpConf::kRequestedCheck);  // no account of its own
    d.PressButton(IDOK);
    return d.result();
  });
  for (unsigned generation : {4u, 5u}) {
    SCOPED_TRACE(generation);
    theApp().PbxGeneration = generation;
    theApp().ResetPending = 0;
    Prompts().Expect(IDOK, "New IP trunk number created");
    Prompts().Expect(IDOK, "New IP trunk number created");
    RunCommand<CNewTkN>(TK_TRUNK_NUMBERS, kCmdTknAdd, {}, [&](CNewTkN& d) {
      d.SetItemText(CNewTkN::kNumberEdit, "08" + std::to_string(generation));
      d.PressButton(CNewTkN::kIpCheck);
      d.PressButton(IDOK);
      EXPECT_EQ(theApp().ResetPending != 0, generation == 4);
      theApp().ResetPending = 0;
      d.SetItemText(CNewTkN::kNumberEdit, "09" + std::to_string(generation));
      EXPECT_EQ(d.IsButtonChecked(CNewTkN::kIpCheck), BST_CHECKED);  // stays for the next number
      d.PressButton(IDOK);
      // The new number's own IP page notes it again (its settings all count
      // as changed); the creation dialog adds no note of its own.
      EXPECT_EQ(theApp().ResetPending != 0, generation == 4);
      d.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
  }
  platform::Dialog::ClearModalHooks();
}

}  // namespace
}  // namespace trunkstest
