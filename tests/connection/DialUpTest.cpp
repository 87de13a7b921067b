#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <fstream>
#include <iterator>
#include <sstream>

#include "DialUpStandIn.h"
#include "connection/ui/RasDial.h"
#include "platform/ui/DialUp.h"
#include "support/TimeFactor.h"

namespace {

using namespace platform;
using testsupport::DialUpRule;
using testsupport::WorkingModemRules;
using Args = std::vector<std::string>;

const std::string kPath = "/org/freedesktop/NetworkManager/ActiveConnection/7";

// True once no live process has `text` in its command line (a zombie's is
// empty); false when some still has at the limit.
bool WaitUntilNoProcessMentions(const std::string& text, int limitMs) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    bool found = false;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      // Process folders in /proc have purely numeric names; toInt clears the flag for the others,
      // such as "sys".
      bool isPid = false;
      entry.toInt(&isPid);
      if (!isPid) continue;
      // The process may end between the listing and this read. The stream then yields nothing, and
      // the empty text counts as no match.
      std::ifstream in("/proc/" + entry.toStdString() + "/cmdline", std::ios::binary);
      const std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (cmdline.find(text) != std::string::npos) {
        found = true;
        break;
      }
    }
    if (!found) return true;
    // Tested after a full scan, so even a limit of 0 looks once.
    if (clock.elapsed() >= limitMs) return false;
    QThread::msleep(10);
  }
}

class DialUpTest : public ::testing::Test {
 protected:
  // The 5000 ms limits are also what the tests see as "--wait 4" in the logged calls; changing
  // them here changes those arguments.
  void SetUp() override {
    ResetRasState();
    SetDialUpTimeLimits({5000, 5000, 5000});
    standIn_.SetRules(WorkingModemRules());
  }
  void TearDown() override {
    ResetRasState();
    ResetDialUpService();
  }
  // Rules that answer before the working ones.
  void Override(std::vector<DialUpRule> first) {
    // The first matching rule answers, so the test's own rules go in front and the working ones
    // still serve every other call.
    for (const DialUpRule& r : WorkingModemRules()) first.push_back(r);
    standIn_.SetRules(first);
  }

  testsupport::DialUpStandIn standIn_;
};

// The fixture of its tests that measure wall-clock time: ctest runs them
// alone (see support/TimeFactor.h).
using DialUpTimed = DialUpTest;

TEST_F(DialUpTest, ListsProfilesByKind) {
  // In the terse listing a colon separates the fields, so a colon or backslash within a name comes
  // escaped. After C++ unescaping the command prints Office\: main and Net\\work, which must be
  // read back as "Office: main" and "Net\work".
  standIn_.SetRules({{"--terse*",
                      "Wired connection 1:802-3-ethernet\n"
                      "Office\\: main:gsm\n"
                      "DSL:pppoe\n"
                      "Net\\\\work:pppoe\n"
                      "Phone BT:bluetooth\n"
                      "CDMA one:cdma\n"
                      "Home wifi:802-11-wireless"}});
  // The ethernet, bluetooth and wireless profiles must turn up under none of these kinds.
  struct Case {
    DialUpKind kind;
    int result;
    std::vector<std::string> names;
  } cases[] = {
      {DialUpKind::Pppoe, 0, {"DSL", "Net\\work"}},
      {DialUpKind::Modem, 0, {"Office: main", "CDMA one"}},
      {DialUpKind::Isdn, kDialUpNotAvailable, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // A leftover entry shows that the list is cleared in every case, including the kind that is
    // refused.
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(ListDialUpProfiles(c.kind, names), c.result);
    EXPECT_EQ(names, c.names);
  }
  // Two listings ran; the ISDN one ran nothing.
  ASSERT_EQ(standIn_.Calls().size(), 2u);
  EXPECT_EQ(standIn_.Calls()[0], (Args{"--terse", "--escape", "yes", "--fields", "NAME,TYPE", "connection", "show"}));

  // The command's exit code 8 comes back unchanged as the result, and again the old entry must be
  // gone.
  standIn_.SetRules({{"--terse*", "", 8}});
  std::vector<std::string> names{"stale"};
  EXPECT_EQ(ListDialUpProfiles(DialUpKind::Modem, names), 8);
  EXPECT_TRUE(names.empty());
}

TEST_F(DialUpTest, DialsWithANumberAndHangsUp) {
  std::uint32_t address = 0;
  ASSERT_EQ(RasDialEntry(std::string("021234"), "Modem A", DialUpKind::Modem, address), 0);
  EXPECT_EQ(address, 0x0A404040u);
  EXPECT_TRUE(HasRasConnection());
  EXPECT_EQ(GetRasError(), 0);

  RasHangUpConnection();
  EXPECT_FALSE(HasRasConnection());
  // The full life of a link, in order: check the profile's type, set its options and number,
  // activate, ask for the far end, take it down, ask whether it is gone. The path in the last
  // three calls was cut from the activation's output. The working rules answer the final query
  // with exit code 10, which counts as gone.
  const std::vector<Args> expected = {
      {"--get-values", "connection.type", "connection", "show", "id", "Modem A"},
      {"connection", "modify", "id", "Modem A", "ipv4.never-default", "yes", "gsm.number", "021234"},
      {"--wait", "4", "connection", "up", "id", "Modem A"},
      {"--get-values", "IP4.GATEWAY", "connection", "show", "apath", kPath},
      {"--wait", "4", "connection", "down", "apath", kPath},
      {"--get-values", "GENERAL.STATE", "connection", "show", "--active", "apath", kPath},
  };
  EXPECT_EQ(standIn_.Calls(), expected);

  RasHangUpConnection();  // nothing left to hang up
  EXPECT_EQ(standIn_.Calls().size(), expected.size());
}

TEST_F(DialUpTest, NumberGoesOnlyIntoModemProfiles) {
  struct Case {
    const char* what;
    std::string type;
    DialUpKind kind;
    std::optional<std::string> number;
    Args modify;
  } cases[] = {
      {"modem without number", "gsm", DialUpKind::Modem, std::nullopt,
       {"connection", "modify", "id", "Modem A", "ipv4.never-default", "yes"}},
      {"cdma modem with number", "cdma", DialUpKind::Modem, "0039021234",
       {"connection", "modify", "id", "Modem A", "ipv4.never-default", "yes", "cdma.number", "0039021234"}},
      {"PPPoE dials its own", "pppoe", DialUpKind::Pppoe, "021234",
       {"connection", "modify", "id", "Modem A", "ipv4.never-default", "yes"}},
      // A book number is single-byte text; the service gets UTF-8.
      {"book text converted", "gsm", DialUpKind::Modem, "12\xB7",
       {"connection", "modify", "id", "Modem A", "ipv4.never-default", "yes", "gsm.number", "12\xC2\xB7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log keeps the calls of earlier cases, and the check below needs this case's own modify
    // call at index 1.
    std::remove(standIn_.LogPath().c_str());
    Override({{"*connection.type*", c.type}});
    std::uint32_t address = 0;
    ASSERT_EQ(RasDialEntry(c.number, "Modem A", c.kind, address), 0);
    ASSERT_GE(standIn_.Calls().size(), 2u);
    EXPECT_EQ(standIn_.Calls()[1], c.modify);
    // Without this the next dial would first take the old link down, and that extra call would
    // shift the indexes.
    RasHangUpConnection();
  }
}

TEST_F(DialUpTest, NamesAndNumbersReachTheServiceAsSingleArguments) {
  // This file comes into being only if a shell interprets one of the names or numbers below
  // instead of receiving it as plain text.
  const std::string marker = standIn_.Dir() + "/pwned";
  // The last two are plain words that the client itself could take for an option or a keyword;
  // placed after "id" they must remain names.
  const std::vector<std::string> names = {
      "My Modem",
      "Sede \"Nord\"; echo x",
      "it's $(touch " + marker + ")",
      "`touch " + marker + "` & | *",
      "--help",
      "uuid",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::remove(standIn_.LogPath().c_str());
    std::uint32_t address = 0;
    const std::string number = "02 ; touch " + marker;
    ASSERT_EQ(RasDialEntry(number, name, DialUpKind::Modem, address), 0);
    RasHangUpConnection();
    const auto calls = standIn_.Calls();
    // Six calls make one complete dial and hang-up, so no name cut the sequence short or added a
    // call.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], (Args{"--get-values", "connection.type", "connection", "show", "id", name}));
    EXPECT_EQ(calls[1], (Args{"connection", "modify", "id", name, "ipv4.never-default", "yes", "gsm.number", number}));
    EXPECT_EQ(calls[2], (Args{"--wait", "4", "connection", "up", "id", name}));
  }
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(marker)));
}

TEST_F(DialUpTest, FailuresGiveTheStepCodeAndKeepTheServiceError) {
  // One character over the limit, the shortest name and number that must be refused.
  const std::string longName(kDialUpMaxNameLength + 1, 'n');
  const std::string longNumber(kDialUpMaxNumberLength + 1, '1');
  struct Case {
    const char* what;
    std::vector<DialUpRule> rules;
    DialUpKind kind = DialUpKind::Modem;
    std::string name = "Modem A";
    std::optional<std::string> number;
    int code;
    int serviceError;
    bool hungUp = false;  // the partial link was taken down
  } cases[] = {
      {"no such profile", {{"*connection.type*", "", 10}}, DialUpKind::Modem, "Modem A", {}, kRasErrDialParams, 10},
      {"service not running", {{"*connection.type*", "", 8}}, DialUpKind::Modem, "Modem A", {}, kRasErrDialParams, 8},
      {"ISDN cannot be dialled", {}, DialUpKind::Isdn, "Modem A", {}, kRasErrDialParams, kDialUpNotAvailable},
      {"empty name", {}, DialUpKind::Modem, "", {}, kRasErrDialParams, kDialUpBadName},
      {"over-long name", {}, DialUpKind::Modem, longName, {}, kRasErrDialParams, kDialUpBadName},
      {"not a dial-up profile", {{"*connection.type*", "802-3-ethernet"}}, DialUpKind::Modem, "Modem A", {},
       kRasErrProperties, kDialUpWrongType},
      {"PPPoE profile dialled as modem", {{"*connection.type*", "pppoe"}}, DialUpKind::Modem, "Modem A", {},
       kRasErrProperties, kDialUpWrongType},
      {"number cannot be set", {{"connection\\ modify*", "", 2}}, DialUpKind::Modem, "Modem A", "021234",
       kRasErrProperties, 2},
      {"over-long number", {}, DialUpKind::Modem, "Modem A", longNumber, kRasErrProperties, kDialUpBadNumber},
      {"activation fails", {{"*connection\\ up*", "", 4}}, DialUpKind::Modem, "Modem A", {}, kRasErrDial, 4, true},
      {"activation crashes", {{"*connection\\ up*", "", 0, "kill -9 $$"}}, DialUpKind::Modem, "Modem A", {},
       kRasErrDial, kDialUpCrashed, true},
      {"no far-end address", {{"*IP4.GATEWAY*", "--"}, {"*IP4.ROUTE*", "dst = 0.0.0.0/0, nh = 10.0.0.1, mt = 0"}},
       DialUpKind::Modem, "Modem A", {}, kRasErrProjection, kDialUpNoAddress, true},
      {"address query fails", {{"*IP4.GATEWAY*", "", 8}}, DialUpKind::Modem, "Modem A", {}, kRasErrProjection, 8,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(standIn_.LogPath().c_str());
    Override(c.rules);
    // Any value other than 0 will do: it shows that a failed dial resets the address.
    std::uint32_t address = 123;
    EXPECT_EQ(RasDialEntry(c.number, c.name, c.kind, address), c.code);
    EXPECT_EQ(address, 0u);
    EXPECT_EQ(GetRasError(), c.serviceError);
    EXPECT_FALSE(HasRasConnection());
    bool down = false;
    // Compares whole arguments, so "down" inside a longer text would not count as a hang-up.
    for (const Args& call : standIn_.Calls())
      down = down || std::find(call.begin(), call.end(), "down") != call.end();
    EXPECT_EQ(down, c.hungUp);
    if (c.serviceError == kDialUpNotAvailable || c.serviceError == kDialUpBadName) {
      EXPECT_TRUE(standIn_.Calls().empty());  // refused without asking the service
    }
    // The error stays readable after the failed dial until it is cleared here.
    ClearRasError();
    EXPECT_EQ(GetRasError(), 0);
  }
}

TEST_F(DialUpTest, ModifyFailureWithoutNumberStillDials) {
  // The same failure ends the dial when a number was given, as it would then not reach the
  // profile. Without a number the dial goes on.
  Override({{"connection\\ modify*", "", 2}});
  std::uint32_t address = 0;
  EXPECT_EQ(RasDialEntry(std::nullopt, "Modem A", DialUpKind::Modem, address), 0);
  EXPECT_EQ(address, 0x0A404040u);
}

TEST_F(DialUpTest, FarEndFromTheHostRouteWhenThereIsNoGateway) {
  Override({{"*IP4.GATEWAY*", ""},
            {"*IP4.ROUTE*", "dst = 0.0.0.0/0, nh = 10.0.0.1, mt = 0 | dst = 192.168.200.1/32, nh = 0.0.0.0, mt = 0"}});
  std::uint32_t address = 0;
  ASSERT_EQ(RasDialEntry(std::nullopt, "Modem A", DialUpKind::Modem, address), 0);
  EXPECT_EQ(address, 0xC0A8C801u);
}

TEST_F(DialUpTest, MissingCommandFailsCleanly) {
  // No such file exists, so the process cannot even start. This has its own code, apart from the
  // exit codes of a command that ran.
  SetDialUpCommand(standIn_.Dir() + "/no-such-client");
  std::uint32_t address = 0;
  EXPECT_EQ(RasDialEntry(std::nullopt, "Modem A", DialUpKind::Modem, address), kRasErrDialParams);
  EXPECT_EQ(GetRasError(), kDialUpNotStarted);
  std::vector<std::string> names;
  EXPECT_EQ(ListDialUpProfiles(DialUpKind::Pppoe, names), kDialUpNotStarted);
}

TEST_F(DialUpTimed, HangingCommandsStopAtTheirTimeLimit) {
  // Short limits against commands that sleep for 30 seconds: a call that waited for its command to
  // end would far exceed the bound checked below.
  SetDialUpTimeLimits({300, 300, 300});
  // The hang-up cases pass in a link made by hand, so no dial has to come first. Their status
  // query can end in three ways: exit code 10 means gone, "activated" is asked again until the
  // limit, and another failure such as 8 is returned as it is.
  struct Case {
    const char* what;
    std::vector<DialUpRule> rules;
    std::function<int()> call;
    int expected;
  } cases[] = {
      {"listing", {{"--terse*", "", 0, "sleep 30"}},
       [] {
         std::vector<std::string> n;
         return ListDialUpProfiles(DialUpKind::Modem, n);
       },
       kDialUpTimedOut},
      {"dialling", {{"*connection\\ up*", "", 0, "sleep 30"}},
       [] {
         std::uint32_t a;
         // The -1 stands for a failure in the wrong step, so the case passes only if the
         // activation is what timed out.
         return RasDialEntry(std::nullopt, "Modem A", DialUpKind::Modem, a) == kRasErrDial ? GetRasError() : -1;
       },
       kDialUpTimedOut},
      {"hang-up", {{"*connection\\ down*", "", 0, "sleep 30"}},
       [] { return HangUpDialUp({"Modem A", kPath}); }, kDialUpTimedOut},
      {"link that never goes away", {{"*GENERAL.STATE*", "activated"}},
       [] { return HangUpDialUp({"Modem A", kPath}); }, kDialUpTimedOut},
      {"status query that fails", {{"*GENERAL.STATE*", "", 8}},
       [] { return HangUpDialUp({"Modem A", kPath}); }, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Override(c.rules);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(c.call(), c.expected);
    // Dialling waits once for the link and once for its hang-up.
    EXPECT_LT(clock.elapsed(), testsupport::ScaledMs(2500));
  }
}

TEST_F(DialUpTimed, StoppedCommandTakesItsChildrenAlong) {
  SetDialUpTimeLimits({200, 200, 200});
  const std::string survivor = standIn_.Dir() + "/survived";
  // The script leaves a background child that would create the file after one second, well past
  // the 200 ms limit. Stopping only the shell would let that child live on. As a fork of the
  // script it keeps the script's command line, which contains the folder path that the wait below
  // searches for.
  Override({{"--terse*", "", 0, "(sleep 1; touch '" + survivor + "') & wait"}});
  std::vector<std::string> names;
  EXPECT_EQ(ListDialUpProfiles(DialUpKind::Modem, names), kDialUpTimedOut);
  // The file could only come from a process of the command still running:
  // once none is left, it can no longer appear.
  ASSERT_TRUE(WaitUntilNoProcessMentions(standIn_.Dir(), testsupport::ScaledMs(5000)));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(survivor)));
}

TEST_F(DialUpTest, ANewDialHangsUpTheLinkBefore) {
  std::uint32_t address = 0;
  ASSERT_EQ(RasDialEntry(std::nullopt, "Modem A", DialUpKind::Modem, address), 0);
  // Drops the first dial's calls, so entry 0 below belongs to the second dial, which is made with
  // the first link still up.
  std::remove(standIn_.LogPath().c_str());
  ASSERT_EQ(RasDialEntry(std::nullopt, "Modem A", DialUpKind::Modem, address), 0);
  ASSERT_FALSE(standIn_.Calls().empty());
  // The old link goes down before anything else, even before the new profile's type is asked.
  EXPECT_EQ(standIn_.Calls()[0], (Args{"--wait", "4", "connection", "down", "apath", kPath}));
}

TEST_F(DialUpTest, ErrorTexts) {
  std::set<std::string> texts;
  for (int e : {1, 2, 3, 4, 5, 6, 8, kDialUpNotFound, kDialUpNotStarted, kDialUpTimedOut, kDialUpCrashed,
                kDialUpNotAvailable, kDialUpBadName, kDialUpWrongType, kDialUpNoAddress, kDialUpBadNumber}) {
    std::string t = GetRasErrorText(e);
    EXPECT_FALSE(t.empty()) << e;
    EXPECT_LE(t.size(), 255u);
    texts.insert(t);
  }
  // A set keeps equal texts once, so two of the 16 codes sharing a text would make it smaller.
  EXPECT_EQ(texts.size(), 16u);  // each error has its own text
  // A code without a text of its own still shows its number.
  EXPECT_NE(GetRasErrorText(77).find("77"), std::string::npos);
  EXPECT_NE(GetRasErrorText(kDialUpNotAvailable).find("ISDN"), std::string::npos);
}

}  // namespace
