// The connection settings dialog: the dial-up profile lists, the PPPoE
// router's address and port, the book file, and what OK writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ConnDlgFixture.h"
#include "platform/ui/IpAddressCtrl.h"

namespace {

using namespace connection;
using conntest::ConnDlgFixture;
using platform::IDCANCEL;
using platform::IDOK;
using testsupport::DialUpRule;

// One canned answer to the profile listing, shared by several tests. Its five lines hold two pppoe
// profiles, two modems (gsm and cdma) and a wired one that belongs in none of the dialog's lists.
// Row numbers count within a kind, so "DSL backup", fourth in the listing, is row 1 of the PPPoE
// list.
const std::vector<DialUpRule> kProfiles = {conntest::Rule("--terse*", "Wired:802-3-ethernet\n"
                                            "DSL:pppoe\n"
                                            "Modem A:gsm\n"
                                            "DSL backup:pppoe\n"
                                            "CDMA:cdma")};

// Reads a combo's rows from top to bottom, so comparing the result also checks their order.
std::vector<std::string> Rows(CConnsetDlg& d, int id) {
  auto* combo = d.ControlAs<platform::ComboBox>(id);
  std::vector<std::string> rows;
  for (int i = 0; i < combo->GetCount(); ++i) rows.push_back(combo->GetRowText(i));
  return rows;
}

class ConnsetDlgTest : public ConnDlgFixture {
 protected:
  // The hook takes the place of the user: it runs `test` on the dialog and hands back the result
  // that a pressed button left, which DoModal then returns. It holds `test` by reference and is
  // therefore good only during this call; each Run installs its own before opening the dialog.
  int Run(const std::function<void(CConnsetDlg&)>& test) {
    platform::Dialog::SetModalHook<CConnsetDlg>([&](CConnsetDlg& d) {
      test(d);
      return d.result();
    });
    CConnsetDlg dlg;
    return dlg.DoModal();
  }
};

TEST_F(ConnsetDlgTest, ShowsTheSettingsWithProfilesByKind) {
  standIn_.SetRules(kProfiles);
  WriteConnSetting(kSettingPppoeConnection, "DSL backup");
  WriteConnSetting(kSettingPppoeIp, "254.1.168.192");
  WriteConnSetting(kSettingPppoePort, "40100");
  WriteConnSetting(kSettingAnalogRas, "Gone");
  Run([&](CConnsetDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "General connection settings");
    EXPECT_EQ(d.GetItemText(CConnsetDlg::IDC_BOOK_FILE), bookPath_);
    EXPECT_EQ(Rows(d, CConnsetDlg::IDC_PPPOE_LIST), (std::vector<std::string>{"DSL", "DSL backup"}));
    EXPECT_EQ(d.ComboGetCurSel(CConnsetDlg::IDC_PPPOE_LIST), 1);
    EXPECT_EQ(Rows(d, CConnsetDlg::IDC_ANALOG_LIST), (std::vector<std::string>{"Modem A", "CDMA"}));
    EXPECT_EQ(d.ComboGetCurSel(CConnsetDlg::IDC_ANALOG_LIST), platform::CB_ERR);  // "Gone" is not listed
    EXPECT_TRUE(Rows(d, CConnsetDlg::IDC_ISDN_LIST).empty());  // no ISDN dial-up here
    EXPECT_EQ(d.GetItemText(CConnsetDlg::IDC_PPPOE_IP), "192.168.1.254");
    EXPECT_EQ(d.GetItemText(CConnsetDlg::IDC_PPPOE_PORT), "40100");
    // "Properties" only for a list with a selection, also after the user chooses.
    EXPECT_TRUE(d.IsControlEnabled(CConnsetDlg::IDC_PPPOE_PROPERTIES));
    EXPECT_FALSE(d.IsControlEnabled(CConnsetDlg::IDC_ANALOG_PROPERTIES));
    EXPECT_FALSE(d.IsControlEnabled(CConnsetDlg::IDC_ISDN_PROPERTIES));
    auto* analog = d.ControlAs<platform::ComboBox>(CConnsetDlg::IDC_ANALOG_LIST);
    // Qt sends `activated` only for a choice made by the user, not for setCurrentIndex, so the
    // test emits it by hand to reach the code that updates the button.
    analog->setCurrentIndex(0);
    emit analog->activated(0);
    EXPECT_TRUE(d.IsControlEnabled(CConnsetDlg::IDC_ANALOG_PROPERTIES));
    EXPECT_FALSE(d.NewFileCreated());
  });
}

TEST_F(ConnsetDlgTest, OkWritesEveryValue) {
  standIn_.SetRules(kProfiles);
  // An old value has to be there first: only then does the empty string found later prove that OK
  // overwrote it.
  WriteConnSetting(kSettingIsdnRas, "Old ISDN");
  int result = Run([&](CConnsetDlg& d) {
    d.SetItemText(CConnsetDlg::IDC_BOOK_FILE, "");  // an empty field keeps "File"
    d.ComboSetCurSel(CConnsetDlg::IDC_PPPOE_LIST, 0);
    d.ComboSetCurSel(CConnsetDlg::IDC_ANALOG_LIST, 1);
    d.SetItemText(CConnsetDlg::IDC_PPPOE_IP, "192.168.1.254");
    d.SetItemText(CConnsetDlg::IDC_PPPOE_PORT, "40200");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  const std::pair<const char*, std::string> values[] = {
      {kSettingFile, bookPath_},
      {kSettingPppoeConnection, "DSL"},
      {kSettingAnalogRas, "CDMA"},
      {kSettingIsdnRas, ""},  // nothing selected
      {kSettingPppoeIp, "254.1.168.192"},
      {kSettingPppoePort, "40200"},
  };
  // ReadConnSetting returns an optional, and an empty optional never equals a string. A setting
  // that was not written at all therefore fails too, even where the expected value is "".
  for (const auto& [name, value] : values) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadConnSetting(name), value);
  }

  // Cancel writes nothing; a blank router address is stored as no address.
  Run([&](CConnsetDlg& d) {
    // Differs from the stored 40200, so a Cancel that wrote anyway would show.
    d.SetItemText(CConnsetDlg::IDC_PPPOE_PORT, "1");
    d.PressButton(IDCANCEL);
  });
  EXPECT_EQ(ReadConnSetting(kSettingPppoePort), "40200");
  Run([&](CConnsetDlg& d) {
    d.SetItemText(CConnsetDlg::IDC_PPPOE_IP, "");
    d.PressButton(IDOK);
  });
  // The setting must exist, which also makes the dereference below valid, but its text must not
  // parse as an address.
  std::optional<std::string> ip = ReadConnSetting(kSettingPppoeIp);
  ASSERT_TRUE(ip);
  EXPECT_FALSE(ParseReversedAddress(*ip));
}

TEST_F(ConnsetDlgTest, BrowseStartsInTheBooksFolderAndTakesTheChoice) {
  std::vector<BookFileRequest> requests;
  std::optional<std::string> answer = "/somewhere/else.csv";
  // Replaces the file picker. The lambda reads `answer` by reference at each press, so the test
  // can change the reply while the dialog is open.
  SetBookFileChooser([&](QWidget*, const BookFileRequest& r) {
    requests.push_back(r);
    return answer;
  });
  Run([&](CConnsetDlg& d) {
    d.PressButton(CConnsetDlg::IDC_BROWSE);
    EXPECT_EQ(d.GetItemText(CConnsetDlg::IDC_BOOK_FILE), "/somewhere/else.csv");
    answer.reset();  // cancelled: the field stays
    d.PressButton(CConnsetDlg::IDC_BROWSE);
    EXPECT_EQ(d.GetItemText(CConnsetDlg::IDC_BOOK_FILE), "/somewhere/else.csv");
    EXPECT_FALSE(d.NewFileCreated());
  });
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests[0].save);
  EXPECT_EQ(requests[0].title, "Find the connection book file");
  EXPECT_EQ(requests[0].filter, "Text files - comma separated values (*.csv)");
  EXPECT_EQ(requests[0].defaultSuffix, "csv");
  EXPECT_EQ(requests[0].startPath, std::filesystem::path(bookPath_).parent_path().string());
  // The second request starts from the text now in the field, not from the book that was set when
  // the dialog opened: "/somewhere/else.csv" gives "/somewhere".
  EXPECT_EQ(requests[1].startPath, "/somewhere");
}

TEST_F(ConnsetDlgTest, NewBookFileIsCreatedEmpty) {
  // Starts with one record in it, so that a size of zero at the end shows the file was emptied and
  // not merely selected.
  const std::string existing = TempPath("existing.dat").toStdString();
  std::ofstream(existing) << "Old;1.2.3.4;40000;;0;;;1\r\n";
  // The parent folders do not exist, so creating the file fails with ENOENT, the number the
  // message must carry.
  const std::string missingFolder = TempPath("no/such/folder/book.dat").toStdString();
  std::vector<BookFileRequest> requests;
  std::string answer;
  SetBookFileChooser([&](QWidget*, const BookFileRequest& r) {
    requests.push_back(r);
    return std::optional<std::string>(answer);
  });
  // The prompt is announced before the dialog runs, because it comes up in the middle of the
  // second press.
  Prompts().Expect(IDOK, "File " + missingFolder + " not created: error " + std::to_string(ENOENT));
  Run([&](CConnsetDlg& d) {
    answer = existing;
    d.PressButton(CConnsetDlg::IDC_NEW_FILE);
    EXPECT_EQ(d.GetItemText(CConnsetDlg::IDC_BOOK_FILE), existing);
    EXPECT_TRUE(d.NewFileCreated());
    answer = missingFolder;
    d.PressButton(CConnsetDlg::IDC_NEW_FILE);
    EXPECT_EQ(d.GetItemText(CConnsetDlg::IDC_BOOK_FILE), existing);  // unchanged
  });
  EXPECT_EQ(std::filesystem::file_size(existing), 0u);
  EXPECT_EQ(Prompts().Shown().back().style, platform::MB_OK);
  ASSERT_FALSE(requests.empty());
  // The proposed path is the default book's folder plus the bare name "TAgenda"; the "dat" ending
  // travels separately as the default suffix.
  const std::filesystem::path def(InitDefaultBookPath());
  EXPECT_TRUE(requests[0].save);
  EXPECT_EQ(requests[0].title, "New file");
  EXPECT_EQ(requests[0].defaultSuffix, "dat");
  EXPECT_EQ(requests[0].startPath, (def.parent_path() / "TAgenda").string());
}

TEST_F(ConnsetDlgTest, PropertiesOpenTheEditorOfTheSelectedProfile) {
  standIn_.SetRules(kProfiles);
  WriteConnSetting(kSettingPppoeConnection, "DSL");
  WriteConnSetting(kSettingAnalogRas, "CDMA");
  std::vector<std::string> opened;
  bool starts = true;
  // Records the name before answering, so a launch that is reported as failed still leaves an
  // entry in `opened`.
  SetDialUpEditorLauncher([&](const std::string& profile) {
    opened.push_back(profile);
    return starts;
  });
  Prompts().Expect(IDOK, "The connections editor could not be opened");
  Run([&](CConnsetDlg& d) {
    d.PressButton(CConnsetDlg::IDC_PPPOE_PROPERTIES);
    d.PressButton(CConnsetDlg::IDC_ANALOG_PROPERTIES);
    d.PressButton(CConnsetDlg::IDC_ISDN_PROPERTIES);  // disabled: nothing
    starts = false;
    d.PressButton(CConnsetDlg::IDC_PPPOE_PROPERTIES);
  });
  // Four presses but three entries: the ISDN button adds none, and the last "DSL" is the launch
  // that failed and led to the prompt.
  EXPECT_EQ(opened, (std::vector<std::string>{"DSL", "CDMA", "DSL"}));
}

TEST_F(ConnsetDlgTest, FillRasEntryComboReportsAListingThatFails) {
  platform::ComboBox combo;
  // This row must vanish even though the listing fails, so that no old profile can be chosen after
  // an error.
  combo.AddString("stale");
  standIn_.SetRules({conntest::Rule("--terse*", "", 8)});
  EXPECT_EQ(FillRasEntryCombo(combo, platform::DialUpKind::Pppoe, "DSL"), -1);
  EXPECT_EQ(combo.GetCount(), 0);
  standIn_.SetRules(kProfiles);
  // The result 0 tells only that the listing worked. "dsl" does not select "DSL", so both rows are
  // there with no selection.
  EXPECT_EQ(FillRasEntryCombo(combo, platform::DialUpKind::Pppoe, "dsl"), 0);  // names match exactly
  EXPECT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(combo.GetCurSel(), platform::CB_ERR);
  // ISDN gives -1 even though the listing rule in force succeeds.
  EXPECT_EQ(FillRasEntryCombo(combo, platform::DialUpKind::Isdn, ""), -1);
}

}  // namespace
