// Dial-up modes of the connect dialog: ISDN (4) and analogue modem (5),
// dialled through a stand-in for the dial-up client whose link's far end is
// the local host, where the fake PBX listens.
#include <gtest/gtest.h>

#include <algorithm>

#include "ConnDlgFixture.h"
#include "support/FakePbx.h"

namespace {

using namespace std::chrono_literals;
using namespace connection;
using conntest::ConnDlgFixture;
using platform::IDCANCEL;
using platform::IDOK;
using testsupport::DialUpRule;

// The modem profile of the stand-in, with the far end on the local host.
std::vector<DialUpRule> LocalModemRules(std::vector<DialUpRule> first = {}) {
  first.push_back(conntest::Rule("*IP4.GATEWAY*", "127.0.0.1"));
  for (const DialUpRule& r : testsupport::WorkingModemRules()) first.push_back(r);
  return first;
}

bool Called(const testsupport::DialUpStandIn& standIn, const std::string& a, const std::string& b) {
  for (const auto& call : standIn.Calls())
    if (std::find(call.begin(), call.end(), a) != call.end() && std::find(call.begin(), call.end(), b) != call.end())
      return true;
  return false;
}

class ConnDlgDialUpTest : public ConnDlgFixture {
 protected:
  void SetUp() override {
    ConnDlgFixture::SetUp();
    // Link type 1: the far end is reached on the dial-up base port + 1.
    SetDialUpBasePort(static_cast<std::uint16_t>(pbx_.Port() - 1));
    WriteBook({"Site;;0;;0;0212345;021234;5"});
    WriteConnSetting(kSettingLastName, "Site");
    WriteConnSetting(kSettingAnalogRas, "Modem A");
    WriteConnSetting(kSettingIsdnRas, "ISDN A");
  }
  int Connect(int mode, const std::function<void(CConnDlg&)>& after = {}) {
    return RunConnDlg([&](CConnDlg& d) {
      d.PressButton(CConnDlg::IDC_MODE_LAN + mode - 1);
      d.PressButton(IDOK);
      if (after) after(d);
    }, &recorder_);
  }

  testsupport::FakePbx pbx_;
  testsupport::LinkRecorder recorder_;
};

TEST_F(ConnDlgDialUpTest, AnalogueDialsTheEntrysNumberAndConnectsToTheFarEnd) {
  standIn_.SetRules(LocalModemRules());
  ASSERT_EQ(Connect(LINK_RAS_ANALOG), IDOK);
  EXPECT_EQ(LinkState(), LINK_RAS_ANALOG);
  EXPECT_TRUE(HasRasConnection());
  EXPECT_TRUE(pbx_.WaitUntil([&] { return pbx_.ConnectionCount() == 1; }, 2s));
  // The book's number went into the profile before dialling.
  EXPECT_TRUE(Called(standIn_, "gsm.number", "021234"));
  EXPECT_TRUE(Called(standIn_, "up", "Modem A"));
  EXPECT_EQ(ReadConnSetting(kSettingLastType), "5");

  // The disconnection hangs the dialled link up.
  Disconnect();
  EXPECT_FALSE(HasRasConnection());
  EXPECT_TRUE(Called(standIn_, "down", "apath"));
  EXPECT_EQ(LinkState(), LINK_NONE);
}

TEST_F(ConnDlgDialUpTest, FailuresAreReportedAndLeaveNoLink) {
  const std::string refused = std::to_string(ECONNREFUSED);
  const struct {
    const char* what;
    int mode;
    std::vector<DialUpRule> rules;
    const char* isdnProfile;  // "Isdn Ras connection"
    bool pbxListens;
    std::string text;
    bool hungUp;  // a link came up and was taken down again
  } cases[] = {
      {"dialling fails", LINK_RAS_ANALOG, LocalModemRules({conntest::Rule("*connection\\ up*", "", 4)}), "ISDN A", true,
       "Error 00002003 (Dialling error) in remote access: 4 -Attivazione della connessione non riuscita-", true},
      {"no far-end address", LINK_RAS_ANALOG, LocalModemRules({conntest::Rule("*IP4.GATEWAY*", ""), conntest::Rule("*IP4.ROUTE*", "")}), "ISDN A",
       true, "Error 00002004 (Error requesting the projected IP address) in remote access: 906 -", true},
      {"nobody listens at the far end", LINK_RAS_ANALOG, LocalModemRules(), "ISDN A", false,
       "Error 00001002 (Error creating the socket) in the programming socket: " + refused, true},
      {"ISDN cannot be dialled here", LINK_RAS_ISDN, LocalModemRules(), "ISDN A", true,
       "Error 00002001 (Error requesting the dialling parameters) in remote access: 903 -Accesso remoto "
       "ISDN non disponibile su questo sistema-",
       false},
      {"no ISDN profile", LINK_RAS_ISDN, LocalModemRules(), "", true, "ISDN connection modem not set", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    standIn_.SetRules(c.rules);
    WriteConnSetting(kSettingIsdnRas, c.isdnProfile);
    const std::size_t callsBefore = standIn_.Calls().size();
    SetDialUpBasePort(static_cast<std::uint16_t>((c.pbxListens ? pbx_.Port() : conntest::ClosedPort()) - 1));
    Prompts().Expect(IDOK, c.text);
    int result = Connect(c.mode, [](CConnDlg& d) {
      EXPECT_TRUE(d.IsControlEnabled(IDOK));
      d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(LinkState(), LINK_NONE);
    EXPECT_FALSE(ProgrammingSocket());
    EXPECT_FALSE(HasRasConnection());
    // The message showed the service's error once; it is cleared now.
    EXPECT_EQ(GetRasError(), 0);
    bool down = false;
    const auto calls = standIn_.Calls();
    for (std::size_t i = callsBefore; i < calls.size(); ++i)
      down |= std::find(calls[i].begin(), calls[i].end(), "down") != calls[i].end();
    EXPECT_EQ(down, c.hungUp);
  }
}

TEST_F(ConnDlgDialUpTest, AnalogueModeNeedsItsProfile) {
  WriteConnSetting(kSettingAnalogRas, "");
  Prompts().Expect(IDOK, "Analogue connection modem not set");
  EXPECT_EQ(Connect(LINK_RAS_ANALOG), 0);
  EXPECT_TRUE(standIn_.Calls().empty());  // nothing was dialled
}

}  // namespace
