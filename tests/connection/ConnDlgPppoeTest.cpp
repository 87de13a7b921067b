// The PPPoE set-up of the connect dialog: the router is asked to dial over
// the configuration socket, the dialog waits for its answer without blocking,
// then the PPPoE profile is dialled (through the stand-in client) and the
// programming socket opened to the far end (the fake PBX on the local host).
#include <gtest/gtest.h>

#include "ConnDlgFixture.h"
#include "support/FakePbx.h"
#include "support/FakeRouter.h"
#include "connection/ui/ConnDlgErrors.h"

namespace {

using namespace std::chrono_literals;
using namespace connection;
using conntest::ConnDlgFixture;
using platform::IDCANCEL;
using platform::IDOK;
using testsupport::DialUpRule;
using testsupport::FakeRouter;
using Bytes = FakeRouter::Bytes;

constexpr unsigned kReplyTimeoutMs = 400;

std::vector<DialUpRule> PppoeRules(std::vector<DialUpRule> first = {}) {
  first.push_back(conntest::Rule("*connection.type*", "pppoe"));
  first.push_back(conntest::Rule("*IP4.GATEWAY*", "127.0.0.1"));
  for (const DialUpRule& r : testsupport::WorkingModemRules()) first.push_back(r);
  return first;
}

Bytes Part(const Bytes& b, std::size_t from, std::size_t to) { return Bytes(b.begin() + from, b.begin() + to); }

class ConnDlgPppoeTest : public ConnDlgFixture {
 protected:
  void SetUp() override {
    ConnDlgFixture::SetUp();
    SetPppoeReplyTimeoutMs(kReplyTimeoutMs);
    SetDialUpBasePort(static_cast<std::uint16_t>(pbx_.Port() - 1));
    standIn_.SetRules(PppoeRules());
    WriteBook({"Site;;0;;0;0212345;;3"});
    WriteConnSetting(kSettingLastName, "Site");
    WriteConnSetting(kSettingPppoeConnection, "DSL");
    WriteConnSetting(kSettingPppoeIp, FormatReversedAddress(0x7F000001));
    WriteConnSetting(kSettingPppoePort, std::to_string(router_.Port()));
  }

  // Presses "Connect", checks the wait and pumps until it ends.
  int ConnectAndWait(const std::function<void(CConnDlg&)>& after = {}) {
    return RunConnDlg([&](CConnDlg& d) {
      d.PressButton(IDOK);
      if (d.IsPppoeWaiting()) {
        // Waiting for the router: the dialog is open and its controls are off.
        EXPECT_FALSE(d.IsControlEnabled(IDOK));
        EXPECT_FALSE(d.IsControlEnabled(IDCANCEL));
        EXPECT_FALSE(d.IsControlEnabled(CConnDlg::IDC_LIST));
        EXPECT_FALSE(d.IsControlEnabled(CConnDlg::IDC_MODE_PPPOE));
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !d.IsPppoeWaiting(); }, 5s));
      }
      if (after) after(d);
    }, &recorder_);
  }

  std::vector<FakeRouter::Request> RouterRequests(std::uint16_t code) const {
    std::vector<FakeRouter::Request> out;
    for (const auto& r : router_.Requests())
      if (r.code == code) out.push_back(r);
    return out;
  }

  FakeRouter router_;
  testsupport::FakePbx pbx_;
  testsupport::LinkRecorder recorder_;
};

// The fixture of its tests that measure wall-clock time: ctest runs them
// alone (see support/TimeFactor.h).
using ConnDlgPppoeTimed = ConnDlgPppoeTest;

TEST_F(ConnDlgPppoeTest, AcceptedAnswerDialsAndConnects) {
  const Bytes accepted = FakeRouter::ReplyFrame(0);
  const struct {
    const char* what;
    std::vector<Bytes> blocks;
  } cases[] = {
      {"one block", {accepted}},
      {"in pieces", {Part(accepted, 0, 3), Part(accepted, 3, 7)}},
      {"after another frame", {FakeRouter::ReplyFrame(0, 0xFF4C), accepted}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    router_.SetAnswer(c.blocks, 30ms);
    const int connectionsBefore = pbx_.ConnectionCount();
    ASSERT_EQ(ConnectAndWait(), IDOK);
    EXPECT_EQ(LinkState(), LINK_PPPOE_ISDN);
    EXPECT_TRUE(pbx_.WaitUntil([&] { return pbx_.ConnectionCount() == connectionsBefore + 1; }, 2s));
    // The router was asked to dial the entry's ISDN number.
    auto dials = RouterRequests(FakeRouter::kDialCode);
    ASSERT_FALSE(dials.empty());
    EXPECT_EQ(FakeRouter::DialText(dials.back()), "0212345");
    // The PPPoE profile dials its own number: no number goes into it.
    for (const auto& call : standIn_.Calls())
      for (const std::string& arg : call) EXPECT_EQ(arg.find(".number"), std::string::npos);
    // The configuration socket stays open until the disconnection, which closes it politely.
    ASSERT_TRUE(ConfigurationSocket());
    EXPECT_TRUE(ConfigurationSocket()->IsOpen());
    const std::size_t closesBefore = RouterRequests(FakeRouter::kCloseCode).size();
    Disconnect();
    EXPECT_TRUE(router_.WaitUntil([&] { return RouterRequests(FakeRouter::kCloseCode).size() > closesBefore; }, 2s));
    EXPECT_FALSE(HasRasConnection());
  }
}

TEST_F(ConnDlgPppoeTest, RouterMessagesAfterTheDialogClosedGoNowhere) {
  router_.SetAnswer({FakeRouter::ReplyFrame(0)});
  ASSERT_EQ(ConnectAndWait(), IDOK);  // the dialog is gone now
  ASSERT_TRUE(ConfigurationSocket());
  // A late time-out of the configuration socket reaches nobody.
  ConfigurationSocket()->ArmResponseTimeout(10);
  testsupport::PumpFor(100ms);
  EXPECT_EQ(recorder_.timeouts, 0);
  EXPECT_EQ(LinkState(), LINK_PPPOE_ISDN);
}

// Every way the set-up can fail after the router was reached ends with the
// dialog usable again, no link and the configuration socket closed.
TEST_F(ConnDlgPppoeTimed, FailedSetUpsLeaveNoLink) {
  const Bytes accepted = FakeRouter::ReplyFrame(0);
  const struct {
    const char* what;
    std::vector<Bytes> answer;
    std::vector<DialUpRule> rules;
    std::vector<std::string> texts;
  } cases[] = {
      {"refused", {FakeRouter::ReplyFrame(7)}, PppoeRules(),
       {"Error 00004002 (Error in the PPPoE connection) in the PPPoE connection: 7"}},
      {"no answer", {}, PppoeRules(), {"Time-out expired"}},
      {"another code only", {FakeRouter::ReplyFrame(0, 0xFF4C)}, PppoeRules(), {"Time-out expired"}},
      {"a cut frame", {Part(accepted, 0, 3)}, PppoeRules(), {"Time-out expired"}},
      {"dialling fails", {accepted}, PppoeRules({conntest::Rule("*connection\\ up*", "", 4)}),
       {"Error 00002003 (Dialling error) in remote access: 4 -", "Error in the PPPoE connection"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    router_.SetAnswer(c.answer);
    standIn_.SetRules(c.rules);
    for (const std::string& text : c.texts) Prompts().Expect(IDOK, text);
    Prompts().ClearShown();
    const auto start = std::chrono::steady_clock::now();
    int result = ConnectAndWait([](CConnDlg& d) {
      EXPECT_TRUE(d.IsControlEnabled(IDOK));
      EXPECT_TRUE(d.IsControlEnabled(CConnDlg::IDC_LIST));
      EXPECT_TRUE(d.IsControlEnabled(CConnDlg::IDC_MODE_PPPOE));
      // After the router's status was shown it is forgotten.
      EXPECT_EQ(d.result(), 0);
      d.PressButton(IDCANCEL);
    });
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(LinkState(), LINK_NONE);
    EXPECT_FALSE(ConfigurationSocket());
    EXPECT_FALSE(ProgrammingSocket());
    EXPECT_FALSE(HasRasConnection());
    // Nothing waits longer than the router's time.
    EXPECT_LT(took, std::chrono::milliseconds(kReplyTimeoutMs) + 2s);
    ASSERT_EQ(Prompts().Shown().size(), c.texts.size());
    EXPECT_EQ(Prompts().Shown()[0].style, platform::MB_OK | platform::MB_ICONERROR);
    if (c.texts.size() == 2) {
      EXPECT_EQ(Prompts().Shown()[1].style, platform::MB_OK);  // no icon
    }
  }
}

TEST_F(ConnDlgPppoeTest, RefusalStatusIsShownOnce) {
  router_.SetAnswer({FakeRouter::ReplyFrame(7)});
  Prompts().Expect(IDOK, "in the PPPoE connection: 7");
  Prompts().Expect(IDOK, "in the PPPoE connection: 0");
  ConnectAndWait([](CConnDlg& d) { d.ReportError(kErrPppoeRefused); });
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(ConnDlgPppoeTest, SettingsAreCheckedBeforeTheRouterIsCalled) {
  const struct {
    const char* what;
    const char* setting;
    const char* value;
    const char* text;
  } cases[] = {
      {"no PPPoE profile", kSettingPppoeConnection, "", "PPPoE connection modem not set"},
      {"no router address", kSettingPppoeIp, "", "IP address for the PPPoE connection not set"},
      {"router address all ones", kSettingPppoeIp, "255.255.255.255", "IP address for the PPPoE connection not set"},
      {"router port too big", kSettingPppoePort, "70000", "Port for the PPPoE connection not valid"},
      {"router port zero", kSettingPppoePort, "0", "Port for the PPPoE connection not valid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> old = ReadConnSetting(c.setting);
    WriteConnSetting(c.setting, c.value);
    Prompts().Expect(IDOK, c.text);
    RunConnDlg([](CConnDlg& d) {
      d.PressButton(IDOK);
      EXPECT_FALSE(d.IsPppoeWaiting());
      EXPECT_TRUE(d.IsControlEnabled(IDOK));
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    WriteConnSetting(c.setting, old.value_or(""));
  }
  EXPECT_EQ(router_.ConnectionCount(), 0);
}

TEST_F(ConnDlgPppoeTest, ClosingTheDialogWhileWaitingAbandonsTheSetUp) {
  router_.SetAnswer({});
  int result = RunConnDlg([&](CConnDlg& d) {
    d.PressButton(IDOK);
    ASSERT_TRUE(d.IsPppoeWaiting());
    ASSERT_TRUE(router_.WaitUntil([&] { return !router_.Requests().empty(); }, 2s));
    static_cast<QDialog&>(d).reject();  // Escape or the window's close button
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(ConfigurationSocket());
  EXPECT_TRUE(router_.WaitUntil([&] { return !RouterRequests(FakeRouter::kCloseCode).empty(); }, 2s));
  testsupport::PumpFor(std::chrono::milliseconds(kReplyTimeoutMs + 100));  // no time-out message box follows
}

}  // namespace
