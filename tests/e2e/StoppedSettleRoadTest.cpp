// A record moved to another company whose settle in the new company's modes
// the user stopped (a write refused, "stop" chosen): while this configuration
// stays (kept on disconnect), choosing the same company in the record's
// Modify dialog finishes the settle, doing only what it left, and says so:
// what the record holds at modes the company lacks goes, and each mode of
// the company in which the record holds no setting gets the initial ones;
// what it holds is never written over. Once the configuration is read again
// the stop is forgotten: choosing the company shown writes nothing, as it
// does for a record whose settle never stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RefusedWriteSweep.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModInt.h"
#include "kit/NexaloApp.h"
#include "shell/Tree.h"
#include "store/ReplyWait.h"
#include "support/StoredItems.h"
#include "trunks/ui/ModTkN.h"
#include "trunks/ui/TrunkNumberTable.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::stopped_settle {
namespace {

using platform::IDOK;
using testsupport::FakePbx;
using Item = std::pair<std::uint16_t, std::uint16_t>;  // token, id

constexpr std::uint16_t kNumber = 0x0210;  // trunk number 7210

// Company 2 "Annex" in modes 0, 1 and 2; the operator group answers its mode 1.
void SeedAnnex(FakePbx& fake) {
  fake.SetTextItem(0x7001, 2, "Annex");
  fake.SetTextItem(0x27A0, 0x0502, "Holidays");
  fake.SetTextItem(0x27A1, 0x0502, "Day");
  fake.SetTextItem(0x27A2, 0x0502, "Night");
  fake.SetTextItem(0x2AF1, 0x0602, "2000");
}

template <class Dialog>
void ChooseAnnexIn(int kind, std::uint16_t key, unsigned command, int combo) {
  platform::Dialog::SetModalHook<Dialog>([combo](Dialog& d) {
    Choose(d, combo, "Annex");
    d.PressButton(IDOK);
    return d.result();
  });
  Select(kind, {key});
  TheTree()->OnCommand(command, 0);
}

struct MoveCase {
  const char* name;
  std::uint16_t key;
  std::uint16_t companyToken;
  std::function<void(FakePbx&)> seed;  // besides Annex
  std::function<void()> chooseAnnex;   // the Modify dialog, Annex chosen, OK
  // The per-mode items the settle writes in each of Annex's modes 0..2 (the
  // token of mode 0) with the value it writes.
  std::vector<std::pair<std::uint16_t, std::string>> initial;
  std::vector<std::uint16_t> perMode;  // every per-mode token base of the record
  Item lacked;                         // an item of a mode Annex lacks, held before the move
  Item userSet;                        // set by the user after the stop
  int settleChanges;                   // the writes and deletes of the settle
};

const std::vector<MoveCase>& Cases() {
  static const std::vector<MoveCase> cases = {
      {"Extension", office::kDesk, 0x012F,
       [](FakePbx& fake) {
         fake.SetTextItem(0x01F1, office::kDesk, "5");  // company 0's mode 1, which Annex has too
         fake.SetTextItem(0x01F4, office::kDesk, "9");  // mode 4, which Annex lacks
       },
       [] { ChooseAnnexIn<CModInt>(TK_EXTENSIONS, office::kDesk, kCmdExtModify, CModInt::kCompanyCombo); },
       {{0x01F0, "1"}, {0x01E0, "1"}}, {0x01C0, 0x01D0, 0x01E0, 0x01F0}, {0x01F4, office::kDesk},
       {0x01F0, office::kDesk}, 7},
      {"TrunkNumber", kNumber, 0x2113,
       [](FakePbx& fake) {
         fake.SetTextItem(0x2102, kNumber, "7210");
         fake.SetTextItem(0x21E4, kNumber, "8001");
       },
       [] { ChooseAnnexIn<CModTkN>(TK_TRUNK_NUMBERS, kNumber, kCmdTknModify, CModTkN::kCompanyCombo); },
       {{0x21E0, "2000"}}, {0x2140, 0x2150, 0x2160, 0x2170, 0x2180, 0x2190, 0x21A0, 0x21B0, 0x21C0, 0x21D0, 0x21E0, 0x21F0},
       {0x21E4, kNumber}, {0x21E0, kNumber}, 4},
  };
  return cases;
}

class StoppedSettleRoadTest : public LinkFixture, public ::testing::WithParamInterface<std::pair<std::size_t, int>> {
 protected:
  // The record's per-mode items the PBX holds.
  std::map<Item, testsupport::Bytes> PerModeItems(const MoveCase& c) const {
    std::map<Item, testsupport::Bytes> held;
    for (std::uint16_t base : c.perMode)
      for (std::uint16_t m = 0; m < 16; ++m) {
        const auto token = static_cast<std::uint16_t>(base | m);
        if (auto value = fake_.Item(token, c.key)) held[{token, c.key}] = *value;
      }
    return held;
  }
};

// The stored per-mode items of the record (stored form, NULs as '|').
std::map<Item, std::string> StoredPerModeItems(const MoveCase& c) {
  std::map<Item, std::string> held;
  for (std::uint16_t base : c.perMode)
    for (std::uint16_t m = 0; m < 16; ++m) {
      const auto token = static_cast<std::uint16_t>(base | m);
      if (DataMem().Lookup(token, c.key)) held[{token, c.key}] = testsupport::StoredFields(token, c.key);
    }
  return held;
}

constexpr const char* kSettleFinished = "left unfinished when the change of company was stopped";

bool Told(const testsupport::ScriptedPrompter& prompts) {
  for (const std::string& text : prompts.Texts())
    if (text.find(kSettleFinished) != std::string::npos) return true;
  return false;
}

TEST_P(StoppedSettleRoadTest, ChoosingTheCompanyAgainFinishesOnlyWhatTheSettleLeftUntilARead) {
  const MoveCase& c = Cases()[GetParam().first];
  const int refused = GetParam().second;
  if (refused > c.settleChanges + 1) GTEST_SKIP() << "the settle makes fewer changes";
  SeedAnnex(fake_);
  c.seed(fake_);
  theApp().KeepConfigOnDisconnect = 1;
  ConnectAndRead();
  // The move's company write is taken; a change of its settle is refused.
  RefuseNthChangeAndStop(fake_, Prompts(), refused);
  c.chooseAnnex();
  Pump([] { return false; }, 50ms);
  ASSERT_FALSE(connection::IsConnected());
  ASSERT_EQ(fake_.Item(c.companyToken, c.key), testsupport::bytes::Text("2"));
  EXPECT_FALSE(Told(Prompts()));

  // Off line, on the configuration kept: the company chosen again finishes
  // the settle in memory and says so.
  const std::map<Item, std::string> before = StoredPerModeItems(c);
  c.chooseAnnex();
  std::map<Item, std::string> expected = before;
  expected.erase(c.lacked);
  for (std::uint16_t m = 0; m < 3; ++m) {
    const bool holdsSome = std::any_of(before.begin(), before.end(), [m](const auto& item) {
      return (item.first.first & 0x0F) == m;
    });
    if (holdsSome) continue;
    for (const auto& [base, value] : c.initial)
      expected[{static_cast<std::uint16_t>(base | m), c.key}] = value + "|";
  }
  EXPECT_EQ(StoredPerModeItems(c), expected);
  EXPECT_TRUE(Told(Prompts()));
}

TEST_P(StoppedSettleRoadTest, AfterAReadChoosingTheCompanyShownWritesNothing) {
  const MoveCase& c = Cases()[GetParam().first];
  const int refused = GetParam().second;
  if (refused > c.settleChanges + 1) GTEST_SKIP() << "the settle makes fewer changes";
  SeedAnnex(fake_);
  c.seed(fake_);
  theApp().KeepConfigOnDisconnect = 1;
  ConnectAndRead();
  RefuseNthChangeAndStop(fake_, Prompts(), refused);
  c.chooseAnnex();
  Pump([] { return false; }, 50ms);
  ASSERT_FALSE(connection::IsConnected());

  // Meanwhile a value is set at the PBX; then the user connects again.
  fake_.RefuseNthChange(0);
  fake_.SetTextItem(c.userSet.first, c.userSet.second, "7");
  const std::map<Item, testsupport::Bytes> before = PerModeItems(c);
  ConnectAndRead();
  fake_.ClearRequests();
  Prompts().ClearShown();
  c.chooseAnnex();
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(PerModeItems(c), before);
  EXPECT_TRUE(fake_.RequestsWithCode(0xFF02).empty());
  EXPECT_TRUE(fake_.RequestsWithCode(0xFF03).empty());
  EXPECT_FALSE(Told(Prompts()));
}

// With no settle stopped, the company shown chosen again writes nothing:
// not the company item, not a mode setting (the desk holds none per mode, the
// trunk number's mode-1 destination is gone with the extension it named).
TEST_F(StoppedSettleRoadTest, ChoosingTheCompanyShownWithNoStopWritesNothing) {
  SeedAnnex(fake_);
  fake_.SetTextItem(0x2102, kNumber, "7210");
  fake_.SetTextItem(0x2113, kNumber, "2");
  fake_.SetTextItem(0x012F, office::kDesk, "2");
  ConnectAndRead();
  fake_.ClearRequests();
  for (const MoveCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::map<Item, testsupport::Bytes> before = PerModeItems(c);
    c.chooseAnnex();
    EXPECT_EQ(PerModeItems(c), before);
  }
  EXPECT_TRUE(fake_.RequestsWithCode(0xFF02).empty());
  EXPECT_TRUE(fake_.RequestsWithCode(0xFF03).empty());
  EXPECT_FALSE(Told(Prompts()));
}

// Each case with its n-th change refused, from the settle's first (the
// company write is the first change).
std::vector<std::pair<std::size_t, int>> Runs() {
  std::vector<std::pair<std::size_t, int>> runs;
  for (std::size_t i = 0; i < Cases().size(); ++i)
    for (int n = 2; n <= Cases()[i].settleChanges + 1; ++n) runs.emplace_back(i, n);
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Moves, StoppedSettleRoadTest, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<std::pair<std::size_t, int>>& info) {
                           return std::string(Cases()[info.param.first].name) + "Refusing" +
                                  std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace linktest::stopped_settle
