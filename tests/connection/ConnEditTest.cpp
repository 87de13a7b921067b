// The entry dialog: its fields in both modes, the checks in their order and
// the refusals, and creating and modifying entries through the connect
// dialog, which saves the book and loads it again.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "ConnDlgFixture.h"
#include "platform/ui/IpAddressCtrl.h"
#include "connection/ui/ConnEdit.h"

namespace {

using namespace connection;
using conntest::ConnDlgFixture;
using platform::IDCANCEL;
using platform::IDOK;

// Alpha has data for every mode, Gamma only for WAN and analogue. Tests that add these lines to an
// empty book rely on the order: entry 0 is Alpha.
const std::vector<std::string> kEditBook = {
    "Alpha;10.0.0.1;40000;10.0.0.2;40010;0212345;021234;3",
    "Gamma;;0;10.0.0.2;40000;;021234;5",
};

// The defaults match a freshly opened creation dialog: both ports 40000 and no mode chosen. The
// combo row is one less than the mode number in the book, so row 0 is LAN, mode 1.
struct Fields {
  std::string name;
  int mode = -1;  // combo row
  std::string lanAddress, lanPort = "40000", wanAddress, wanPort = "40000", isdn, analog;
};

// Sets every field, including the empty ones, so nothing typed earlier in the same dialog remains.
// A mode of -1 leaves the combo without a selection.
void Fill(CConnEdit& d, const Fields& f) {
  d.SetItemText(CConnEdit::IDC_NAME, f.name);
  d.ComboSetCurSel(CConnEdit::IDC_MODE, f.mode);
  d.SetItemText(CConnEdit::IDC_LAN_ADDRESS, f.lanAddress);
  d.SetItemText(CConnEdit::IDC_LAN_PORT, f.lanPort);
  d.SetItemText(CConnEdit::IDC_WAN_ADDRESS, f.wanAddress);
  d.SetItemText(CConnEdit::IDC_WAN_PORT, f.wanPort);
  d.SetItemText(CConnEdit::IDC_ISDN_NUMBER, f.isdn);
  d.SetItemText(CConnEdit::IDC_ANALOG_NUMBER, f.analog);
}

class ConnEditTest : public ConnDlgFixture {
 protected:
  // Runs the entry dialog alone on `book`; `saves` records the names saved.
  int RunEdit(bool creation, CConnectionBook& book, CConnectionEntry* entry, const std::function<void(CConnEdit&)>& test,
              std::vector<std::string>* saves = nullptr) {
    // The hook runs the test in place of the modal loop. If the test leaves the dialog open, the
    // result handed back is 0.
    platform::Dialog::SetModalHook<CConnEdit>([&](CConnEdit& d) {
      test(d);
      return d.result();
    });
    // The callback that would save the book only notes the name and reports success. The dialog
    // can thus be tested without the connect dialog or a file.
    CConnEdit dlg(creation, book, entry, [saves](const std::string& name) {
      if (saves) saves->push_back(name);
      return true;
    });
    return dlg.DoModal();
  }
};

TEST_F(ConnEditTest, CreationShowsEmptyFieldsWithDefaultPorts) {
  CConnectionBook book;
  RunEdit(true, book, nullptr, [](CConnEdit& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Create new connection");
    EXPECT_EQ(d.GetItemText(IDOK), "Create");
    EXPECT_EQ(d.GetItemText(IDCANCEL), "Exit");
    auto* modes = d.ControlAs<platform::ComboBox>(CConnEdit::IDC_MODE);
    ASSERT_EQ(modes->GetCount(), 5);
    EXPECT_EQ(modes->GetRowText(3), "Remote access ISDN");
    // No mode is chosen in advance, so the user has to pick one before the entry can be created.
    EXPECT_EQ(modes->GetCurSel(), platform::CB_ERR);
    EXPECT_EQ(d.GetItemText(CConnEdit::IDC_LAN_PORT), "40000");
    EXPECT_EQ(d.GetItemText(CConnEdit::IDC_WAN_PORT), "40000");
    EXPECT_EQ(d.GetItemText(CConnEdit::IDC_NAME), "");
    EXPECT_TRUE(d.ControlAs<platform::IpAddressCtrl>(CConnEdit::IDC_LAN_ADDRESS)->IsBlank());
  });
}

TEST_F(ConnEditTest, ModificationShowsTheEntry) {
  CConnectionBook book;
  book.AddFromLine("Gamma;;0;10.0.0.2;40000;;021234;5", std::nullopt);
  book.AddFromLine("Cafe;1.2.3.4;0;;0;;;1", std::nullopt);
  // The name is replaced after the line is read, so the entry surely holds the single byte E8. The
  // dialog has to turn it into "è" for display.
  book.Entries()[1]->Name = "Caff\xE8";  // book text is single-byte
  book.Entries()[1]->PreferredMode = kModeNotSet;
  RunEdit(false, book, book.Entries()[0].get(), [](CConnEdit& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Modify connection");
    EXPECT_EQ(d.GetItemText(IDOK), "OK");
    EXPECT_EQ(d.GetItemText(IDCANCEL), "Cancel");
    EXPECT_EQ(d.GetItemText(CConnEdit::IDC_NAME), "Gamma");
    // Gamma's preferred mode is 5, which is row 4.
    EXPECT_EQ(d.ComboGetCurSel(CConnEdit::IDC_MODE), 4);
    EXPECT_TRUE(d.ControlAs<platform::IpAddressCtrl>(CConnEdit::IDC_LAN_ADDRESS)->IsBlank());
    // The book line has port 0, which means not set. The field stays empty and shows neither 0 nor
    // the 40000 offered for a new entry.
    EXPECT_EQ(d.GetItemText(CConnEdit::IDC_LAN_PORT), "");
    EXPECT_EQ(d.GetItemText(CConnEdit::IDC_WAN_ADDRESS), "10.0.0.2");
    EXPECT_EQ(d.GetItemText(CConnEdit::IDC_WAN_PORT), "40000");
    EXPECT_EQ(d.GetItemText(CConnEdit::IDC_ISDN_NUMBER), "");
    EXPECT_EQ(d.GetItemText(CConnEdit::IDC_ANALOG_NUMBER), "021234");
  });
  RunEdit(false, book, book.Entries()[1].get(), [](CConnEdit& d) {
    EXPECT_EQ(d.GetItemText(CConnEdit::IDC_NAME), "Caffè");
    EXPECT_EQ(d.ComboGetCurSel(CConnEdit::IDC_MODE), platform::CB_ERR);  // no preferred mode
  });
}

// Each check stops at its first failure, keeps the dialog open, saves nothing
// and puts the focus on the field.
TEST_F(ConnEditTest, ChecksRefuseInTheirOrder) {
  // A valid entry that prefers LAN and has no WAN address. Each case changes as little as it can,
  // so the refusal comes from that change alone.
  const Fields lan{"New", 0, "192.168.1.10", "40000", "", "40000", "", ""};
  // Takes the fields by value, so every case starts from the untouched original.
  auto with = [](Fields f, const std::function<void(Fields&)>& change) {
    change(f);
    return f;
  };
  // Two kinds of rule are mixed here. A wrong value is refused whichever mode is preferred, as
  // with the WAN address of all ones beside LAN. A missing value is refused only for the preferred
  // mode. Quotes are dropped before the name is checked, so a name of quotes alone counts as empty
  // and "Al\"pha" collides with Alpha.
  const struct {
    const char* what;
    Fields fields;
    const char* text;
    int focus;
  } cases[] = {
      {"empty name", with(lan, [](Fields& f) { f.name = ""; }), "Connection name not set", CConnEdit::IDC_NAME},
      {"only quotes", with(lan, [](Fields& f) { f.name = "\"'"; }), "Connection name not set", CConnEdit::IDC_NAME},
      {"separator", with(lan, [](Fields& f) { f.name = "Main;Office"; }), "the character ';' is not allowed", CConnEdit::IDC_NAME},
      {"existing name", with(lan, [](Fields& f) { f.name = "Alpha"; }), "Connection name already in use", CConnEdit::IDC_NAME},
      {"existing once quotes go", with(lan, [](Fields& f) { f.name = "Al\"pha"; }), "already in use", CConnEdit::IDC_NAME},
      {"no mode", with(lan, [](Fields& f) { f.mode = -1; }),
       "Please select a preferred link mode", CConnEdit::IDC_MODE},
      {"LAN port 65535", with(lan, [](Fields& f) { f.lanPort = "65535"; }), "Ethernet LAN base port not valid", CConnEdit::IDC_LAN_PORT},
      {"WAN port 99999", with(lan, [](Fields& f) { f.wanPort = "99999"; }), "Ethernet WAN base port not valid", CConnEdit::IDC_WAN_PORT},
      // Values the book would read back as "not set": refused before anything is saved.
      {"LAN port 0", with(lan, [](Fields& f) { f.lanPort = "0"; }), "Ethernet LAN base port not valid", CConnEdit::IDC_LAN_PORT},
      {"WAN port 0", with(lan, [](Fields& f) { f.mode = 1; f.wanAddress = "1.2.3.4"; f.wanPort = "0"; }),
       "Ethernet WAN base port not valid", CConnEdit::IDC_WAN_PORT},
      {"LAN address 0.0.0.0", with(lan, [](Fields& f) { f.lanAddress = "0.0.0.0"; }),
       "Ethernet LAN IP address not valid", CConnEdit::IDC_LAN_ADDRESS},
      {"LAN address of all ones", with(lan, [](Fields& f) { f.lanAddress = "255.255.255.255"; }),
       "Ethernet LAN IP address not valid", CConnEdit::IDC_LAN_ADDRESS},
      {"WAN address 0.0.0.0", with(lan, [](Fields& f) { f.mode = 1; f.wanAddress = "0.0.0.0"; }),
       "Ethernet WAN IP address not valid", CConnEdit::IDC_WAN_ADDRESS},
      {"WAN address of all ones beside a LAN preferred", with(lan, [](Fields& f) { f.wanAddress = "255.255.255.255"; }),
       "Ethernet WAN IP address not valid", CConnEdit::IDC_WAN_ADDRESS},
      {"LAN address incomplete", with(lan, [](Fields& f) { f.lanAddress = "192.168.1"; }),
       "Ethernet LAN IP address incomplete", CConnEdit::IDC_LAN_ADDRESS},
      {"WAN address incomplete", with(lan, [](Fields& f) { f.mode = 1; f.wanAddress = "10."; }),
       "Ethernet WAN IP address incomplete", CConnEdit::IDC_WAN_ADDRESS},
      {"LAN without address", with(lan, [](Fields& f) { f.lanAddress = ""; }), "Ethernet LAN IP address not set", CConnEdit::IDC_LAN_ADDRESS},
      {"LAN without port", with(lan, [](Fields& f) { f.lanPort = ""; }), "Ethernet LAN base port not set", CConnEdit::IDC_LAN_PORT},
      {"WAN without address", with(lan, [](Fields& f) { f.mode = 1; }), "Ethernet WAN IP address not set", CConnEdit::IDC_WAN_ADDRESS},
      {"WAN without port", with(lan, [](Fields& f) { f.mode = 1; f.wanAddress = "1.2.3.4"; f.wanPort = ""; }),
       "Ethernet WAN base port not set", CConnEdit::IDC_WAN_PORT},
      {"PPPoE without ISDN number", with(lan, [](Fields& f) { f.mode = 2; f.analog = "021234"; }),
       "PPPoE connection modem not set", CConnEdit::IDC_ISDN_NUMBER},
      {"ISDN number of blanks", with(lan, [](Fields& f) { f.mode = 3; f.isdn = "  "; }), "ISDN connection modem not set", CConnEdit::IDC_ISDN_NUMBER},
      {"analogue without number", with(lan, [](Fields& f) { f.mode = 4; f.isdn = "0212345"; }),
       "Analogue connection modem not set", CConnEdit::IDC_ANALOG_NUMBER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new book for each case, so the size of 2 checked below cannot be upset by an earlier case.
    CConnectionBook book;
    for (const std::string& line : kEditBook) book.AddFromLine(line, std::nullopt);
    std::vector<std::string> saves;
    Prompts().Expect(IDOK, c.text);
    RunEdit(true, book, nullptr, [&](CConnEdit& d) {
      Fill(d, c.fields);
      d.PressButton(IDOK);
      EXPECT_EQ(d.result(), 0);
      // Qt keeps the last child that was given the focus, so this works even when the window is
      // not the active one.
      EXPECT_EQ(d.focusWidget(), d.Control(c.focus));
    }, &saves);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(book.Size(), 2u);
    ASSERT_FALSE(Prompts().Shown().empty());
    // The list of shown prompts grows over the cases, so the last one belongs to the current case.
    EXPECT_EQ(Prompts().Shown().back().style, platform::MB_OK | platform::MB_ICONERROR);
  }
}

TEST_F(ConnEditTest, ModifyingMayKeepItsOwnNameButNotTakeAnother) {
  CConnectionBook book;
  for (const std::string& line : kEditBook) book.AddFromLine(line, std::nullopt);
  std::vector<std::string> saves;
  Prompts().Expect(IDOK, "already in use");
  // Entry 0 is Alpha. It is first renamed to Gamma, which another entry holds, and then given its
  // own name again, which must not count as a duplicate.
  int result = RunEdit(false, book, book.Entries()[0].get(), [](CConnEdit& d) {
    d.SetItemText(CConnEdit::IDC_NAME, "Gamma");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    d.SetItemText(CConnEdit::IDC_NAME, "Alpha");
    d.SetItemText(CConnEdit::IDC_LAN_PORT, "41000");
    d.PressButton(IDOK);
  }, &saves);
  EXPECT_EQ(result, IDOK);
  // One name only: the refused attempt never reached the save callback.
  EXPECT_EQ(saves, (std::vector<std::string>{"Alpha"}));
  // The new port is in the entry that was passed in. Nothing is loaded again here, so the dialog
  // itself must have changed it.
  EXPECT_EQ(book.Entries()[0]->LanBasePort, 41000);
}

// Creating through the connect dialog: the entry is written, the book loaded
// again, the new entry selected, and the dialog stays open for the next one.
TEST_F(ConnEditTest, CreatesEntriesThatTheReloadedBookKeeps) {
  WriteBook(kEditBook);
  // Prompts are used up one by one, so two creations need two expectations.
  Prompts().Expect(IDOK, "New connection created successfully");
  Prompts().Expect(IDOK, "New connection created successfully");
  RunConnDlg([&](CConnDlg& d) {
    platform::Dialog::SetModalHook<CConnEdit>([&](CConnEdit& e) {
      // LAN base 65534 is accepted; the WAN port without its address is not kept.
      Fill(e, {"Office", 0, "192.168.1.10", "65534", "", "40000", "", ""});
      e.PressButton(IDOK);
      // The dialog stays open after a creation, so the second entry is typed into the same window.
      EXPECT_EQ(e.result(), 0);  // still open, fields emptied for the next one
      EXPECT_EQ(e.GetItemText(CConnEdit::IDC_NAME), "");
      EXPECT_EQ(e.ComboGetCurSel(CConnEdit::IDC_MODE), platform::CB_ERR);
      EXPECT_EQ(e.GetItemText(CConnEdit::IDC_LAN_PORT), "40000");
      EXPECT_TRUE(e.ControlAs<platform::IpAddressCtrl>(CConnEdit::IDC_LAN_ADDRESS)->IsBlank());
      // The connect dialog already shows the new entry.
      EXPECT_EQ(d.ShownEntry()->Name, "Office");
      // The quotes vanish from the name, and in the number "+" becomes "00" and the blanks go,
      // giving 0039021234. No LAN or WAN data are needed, because the preferred mode is analogue.
      Fill(e, {"Modem \"site\"", 4, "", "", "", "", "", "+39 02 1234"});
      e.PressButton(IDOK);
      e.PressButton(IDCANCEL);
      return e.result();
    });
    d.PressButton(CConnDlg::IDC_ADD);
    ASSERT_NE(d.ShownEntry(), nullptr);
    EXPECT_EQ(d.ShownEntry()->Name, "Modem site");
    EXPECT_EQ(d.ShownEntry()->AnalogNumber, "0039021234");  // as the book reads it
    EXPECT_TRUE(d.IsControlEnabled(CConnDlg::IDC_MODIFY));
    // Two entries from the file and two created.
    EXPECT_EQ(d.List()->topLevelItemCount(), 4);
  });
  const std::string book = ReadBook();
  EXPECT_NE(book.find("Office;3232235786;65534;4294967295;65535;;;1;"), std::string::npos) << book;
  EXPECT_NE(book.find("Modem site;4294967295;65535;4294967295;65535;;0039021234;5;"), std::string::npos) << book;
  EXPECT_TRUE(Prompts().AllAnswered());
}

// A save that fails is no creation: no success message, the book in memory
// is the file's, and the typed fields stay for another try.
TEST_F(ConnEditTest, FailedSaveIsReportedNotCelebrated) {
  WriteBook(kEditBook);
  // Kept to show at the end that the second attempt really changed the file.
  const std::string before = ReadBook();
  Prompts().Expect(IDOK, "Error updating the connection book's .csv file");
  Prompts().Expect(IDOK, "New connection created successfully");
  RunConnDlg([&](CConnDlg& d) {
    platform::Dialog::SetModalHook<CConnEdit>([&](CConnEdit& e) {
      Fill(e, {"Office", 0, "192.168.1.10", "40000", "", "40000", "", ""});
      {
        // Sixteen bytes are too few for the book, so the save fails. The limit ends with the
        // block, which lets the second press of the button succeed.
        conntest::FileSizeLimit limit(16);
        e.PressButton(IDOK);
      }
      EXPECT_EQ(e.result(), 0);
      EXPECT_EQ(e.GetItemText(CConnEdit::IDC_NAME), "Office");
      // The dialog had added the entry before saving, so its absence here means that the book was
      // brought back to what the file holds.
      EXPECT_EQ(d.Book()->FindByName("Office"), nullptr);
      EXPECT_EQ(d.Book()->Size(), 2u);
      e.PressButton(IDOK);  // tried again, now with room to write
      EXPECT_NE(d.Book()->FindByName("Office"), nullptr);
      e.PressButton(IDCANCEL);
      return e.result();
    });
    d.PressButton(CConnDlg::IDC_ADD);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // Prompt 0 is the error and prompt 1 the success message, which has the information icon.
  EXPECT_EQ(Prompts().Shown()[1].style, platform::MB_OK | platform::MB_ICONINFORMATION);
  EXPECT_NE(ReadBook().find("Office;"), std::string::npos);
  EXPECT_NE(ReadBook(), before);
}

TEST_F(ConnEditTest, ModifyingSavesReloadsAndCloses) {
  WriteBook(kEditBook);
  WriteConnSetting(kSettingLastName, "Gamma");
  RunConnDlg([&](CConnDlg& d) {
    platform::Dialog::SetModalHook<CConnEdit>([&](CConnEdit& e) {
      e.SetItemText(CConnEdit::IDC_NAME, "Delta");
      // Row 1 is WAN, mode 2. Gamma has a WAN address and port, so the change passes the checks
      // without further typing.
      e.ComboSetCurSel(CConnEdit::IDC_MODE, 1);
      e.PressButton(IDOK);
      return e.result();
    });
    d.PressButton(CConnDlg::IDC_MODIFY);
    // The entry is looked up again after the reload under its new name, since "Gamma" no longer
    // exists in the book.
    ASSERT_NE(d.ShownEntry(), nullptr);
    EXPECT_EQ(d.ShownEntry()->Name, "Delta");
    EXPECT_EQ(d.ShownEntry()->PreferredMode, 2);
    auto items = d.List()->selectedItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.front()->text(0).toStdString(), "Delta");
  });
  EXPECT_EQ(ReadBook().find("Gamma"), std::string::npos);
  EXPECT_NE(ReadBook().find("Delta;4294967295;65535;167772162;40000;;021234;2;"), std::string::npos) << ReadBook();
}

}  // namespace
