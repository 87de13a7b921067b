// The whole road against the fake PBX, driven through the commands as a user
// would: connect and read, edit, save on the PBX (and its failures),
// disconnect; the fake's record of requests is compared with the sequences
// the protocol asks for.
#include <gtest/gtest.h>

#include <algorithm>

#include "../shell/LinkFixture.h"
#include "image/ConfigImage.h"
#include "connection/LinkState.h"
#include "groups/WorkingModes.h"
#include "extensions/ui/ExtensionTable.h"
#include "platform/ui/Dialog.h"
#include "platform/Texts.h"
#include "shell/AppCommands.h"
#include "shell/AppViews.h"
#include "shell/LinkSupervision.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/ui/PbxResetDlg.h"
#include "store/ui/SaveSelDlg.h"
#include "system/EquipmentModel.h"

namespace linktest {
namespace {

using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using Codes16 = std::vector<std::uint16_t>;

constexpr std::uint16_t kName = 0x0103;

class PbxRoadTest : public LinkFixture {
 protected:
  // The office in memory with changes not yet on the PBX, and off line.
  void PrepareOfflineChanges() {
    if (connection::IsConnected()) {
      Disconnect(true, true);
      // The fake reads the close request on its own thread: once it has seen
      // the link end, that request can no longer arrive after the clearing
      // below and pass for the first request of the next save.
      ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 2s));
    }
    LoadOffice();
    theApp().ModifiedOffline = 1;
    theApp().UnsentParts = PART_CONFIGURATION;
    fake_.ClearRequests();
    Prompts().ClearShown();
  }
  // Tokens of the items written, the generation item aside.
  std::vector<std::uint16_t> WrittenTokens() const {
    std::vector<std::uint16_t> tokens;
    for (const auto& r : fake_.RequestsWithCode(0xFF02))
      if (r.arg2 != TOKEN_PBX_GENERATION) tokens.push_back(r.arg2);
    return tokens;
  }
};

TEST_F(PbxRoadTest, ConnectReadsTheWholeConfigurationAndStartsPolling) {
  ASSERT_TRUE(Command(kCmdConnect));
  EXPECT_EQ(Codes(), (Codes16{0xFF01, 0xFF07, 0xFF08}));
  EXPECT_EQ(loadTitle_, platform::LoadText(1217));
  EXPECT_EQ(loadText_, "Configuration is being loaded...");
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_TRUE(Prompts().Shown().empty());
  // Items in the data memory, records in the image, cards in the equipment.
  EXPECT_EQ(Stored(kName, office::kDesk), std::string("Desk") + '\0');
  ASSERT_NE(TheConfigImage().extensions.FindByKey(office::kDesk), nullptr);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(office::kDesk)->name.Bytes(), "Desk");
  EXPECT_EQ(TheConfigImage().equipment.model.cardType[1], CARD_PLUG_IN);
  EXPECT_EQ(theApp().PbxGeneration, 6u);
  // Saved nowhere else and nothing changed: nothing to save on the PBX.
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_TRUE(theApp().ConfigFilePath.empty());
  EXPECT_EQ(theApp().PollTimerId, CSplitterFrame::kPollTimer);
  EXPECT_TRUE(frame_->IsTimerActive(CSplitterFrame::kPollTimer));
  EXPECT_FALSE(IsCommandEnabled(kCmdConnect));
  EXPECT_TRUE(IsCommandEnabled(kCmdDisconnect));
}

TEST_F(PbxRoadTest, AnOldGenerationGoesOffLineKeepingWhatWasRead) {
  fake_.SetGeneration(2);
  Prompts().Expect(IDOK, "version of Pabx (002)");
  Command(kCmdConnect);
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_EQ(Stored(kName, office::kDesk), std::string("Desk") + '\0');
  EXPECT_NE(TheConfigImage().extensions.FindByKey(office::kDesk), nullptr);
  EXPECT_EQ(theApp().PollTimerId, 0u);
  EXPECT_FALSE(frame_->IsTimerActive(CSplitterFrame::kPollTimer));
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(PbxRoadTest, AnEditIsSentAtOnceAndAcknowledged) {
  ConnectAndRead();
  EXPECT_TRUE(SetTextParam(kName, office::kDesk, PbxText::Stored("Front desk")));
  const auto writes = fake_.RequestsWithCode(0xFF02);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].arg1, office::kDesk);
  EXPECT_EQ(writes[0].arg2, kName);
  EXPECT_EQ(fake_.Item(kName, office::kDesk), Bytes({'F', 'r', 'o', 'n', 't', ' ', 'd', 'e', 's', 'k', 0}));
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_TRUE(connection::IsConnected());
}

TEST_F(PbxRoadTest, SaveOnPbxOfEachPartAnnouncesUploadsEndsReadsAgainAndNotifies) {
  const struct {
    unsigned parts;
    Codes16 head;  // what comes before the item writes
    bool (*ofPart)(std::uint16_t token);
  } cases[] = {
      {1, {0xFF05, 0xFF04}, [](std::uint16_t t) { return t >> 8 != 0x2D && t >> 8 != 0x31 && t >> 8 != 0x34; }},
      {2, {0xFF0A}, [](std::uint16_t t) { return t >> 8 == 0x2D; }},
      {4, {0xFF10}, [](std::uint16_t t) { return t >> 8 == 0x31 || t >> 8 == 0x34; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parts);
    PrepareOfflineChanges();
    ASSERT_TRUE(IsCommandEnabled(kCmdSaveOnPbx));
    // Without the configuration, the changes of the rest go: accepted.
    if (c.parts != 1) Prompts().Expect(IDYES, "will be lost");
    Prompts().Expect(IDOK, "Saving performed without errors!");
    ASSERT_TRUE(SaveOnPbx(c.parts));
    ASSERT_TRUE(fake_.WaitForCode(0xFF0D, 2s));  // sent without a reply
    const Codes16 codes = Codes();
    ASSERT_GE(codes.size(), c.head.size() + 6);
    EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), codes.begin()));
    // The generation item goes first, then the part's items.
    const auto writes = fake_.RequestsWithCode(0xFF02);
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes.front().arg2, TOKEN_PBX_GENERATION);
    const auto tokens = WrittenTokens();
    EXPECT_FALSE(tokens.empty());
    EXPECT_TRUE(std::all_of(tokens.begin(), tokens.end(), c.ofPart));
    EXPECT_EQ(Codes16(codes.end() - 5, codes.end()), (Codes16{0xFF06, 0xFF01, 0xFF07, 0xFF08, 0xFF0D}));
    EXPECT_EQ(fake_.RequestsWithCode(0xFF0D).front().parameter, 0xFF);
    // On line again with the configuration read back; a reset is due.
    EXPECT_TRUE(connection::IsConnected());
    EXPECT_EQ(Stored(kName, office::kDesk), std::string("Desk") + '\0');
    EXPECT_EQ(theApp().ModifiedOffline, 0);
    EXPECT_TRUE(theApp().ConfigFilePath.empty());
    EXPECT_EQ(theApp().ResetPending, 1);
    EXPECT_EQ(theApp().PollTimerId, CSplitterFrame::kPollTimer);
    EXPECT_FALSE(IsCommandEnabled(kCmdSaveOnPbx));
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

// Save on Pabx of the public directory or the routing tables alone reads
// the whole configuration back: it asks before the other parts' changes,
// which it does not send, would go. Refused, nothing is sent and the
// changes stay, still marked unsent.
TEST_F(PbxRoadTest, SavingOnePartAsksBeforeTheOtherPartsChangesGo) {
  for (unsigned parts : {2u, 4u, 6u}) {
    SCOPED_TRACE(parts);
    PrepareOfflineChanges();
    EXPECT_TRUE(SetTextParam(kName, office::kDesk, PbxText::Stored("Front desk")));  // off line: stored
    Prompts().Expect(IDNO, "will be lost");
    ASSERT_TRUE(SaveOnPbx(parts));
    Settle();
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_FALSE(connection::IsConnected());
    EXPECT_TRUE(fake_.Requests().empty());
    EXPECT_EQ(Stored(kName, office::kDesk), std::string("Front desk") + '\0');
    EXPECT_EQ(theApp().ModifiedOffline, 1);
  }
}

// Whatever fails, the link ends and the configuration in memory stays, still
// marked unsaved, and the user is told why.
TEST_F(PbxRoadTest, AFailedSaveKeepsTheConfigurationInMemory) {
  const struct {
    const char* name;
    std::function<void(testsupport::FakePbx&)> fault;
    std::vector<std::pair<int, std::string>> boxes;
    std::uint16_t lastCode;  // the last request the fake sees
  } cases[] = {
      {"equipment unanswered", [](auto& f) { f.SetUnanswered(0xFF05, 1); },
       {{IDOK, "Connection to Pabx hang up!\nSaving not performed!"}}, 0xFF05},
      {"equipment differs", [](auto& f) { f.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, {4, 1, 1, 1, 1}}); },
       {{IDOK, "Error: incompatible equipment.\nImpossible to perform saving\nCard 1"}}, 0xFF05},
      {"announcement unanswered", [](auto& f) { f.SetUnanswered(0xFF04, 1); },
       {{IDOK, "Saving not performed!"}}, 0xFF04},
      {"link lost during the upload", [](auto& f) { f.DropLinkOnRequest(0xFF02, 3); },
       {{IDOK, "Connection to Pabx hang up!\nSaving not performed!"}}, 0xFF02},
      {"end of save unanswered", [](auto& f) { f.SetUnanswered(0xFF06, 1); },
       {{IDOK, "The configuration on Pabx has been erased!"}}, 0xFF06},
      {"read back dropped", [](auto& f) { f.DropLinkAfterItems(3); },
       {{IDOK, "Saving performed without errors!"}, {IDOK, "during configuration's reading"}}, 0xFF07},
  };
  fake_.SetSilencePassesAtOnce(true);  // the unanswered requests' waits end without taking their time
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrepareOfflineChanges();
    const std::size_t itemsBefore = DataMem().Size();
    c.fault(fake_);
    for (const auto& [answer, text] : c.boxes) Prompts().Expect(answer, text);
    SaveOnPbx(1);
    Pump([&] { return Prompts().AllAnswered(); }, 2s);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_FALSE(connection::IsConnected());
    EXPECT_EQ(Codes().back() == 0xFF32 ? Codes().end()[-2] : Codes().back(), c.lastCode);
    EXPECT_EQ(Stored(kName, office::kDesk), std::string("Desk") + '\0');
    EXPECT_EQ(DataMem().Size(), itemsBefore);
    EXPECT_NE(TheConfigImage().extensions.FindByKey(office::kDesk), nullptr);
    EXPECT_EQ(theApp().ModifiedOffline, 1);
    EXPECT_TRUE(IsCommandEnabled(kCmdSaveOnPbx));  // it can be tried again
    EXPECT_EQ(fake_.RequestsWithCode(0xFF0D).size(), 0u);
    // Reset the switches for the next case.
    fake_.DropLinkOnRequest(0xFF02, 0);
    fake_.DropLinkAfterItems(-1);
    fake_.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, {3, 2, 1, 1, 1}});
  }
}

TEST_F(PbxRoadTest, ASaveWithAnOldGenerationSendsNothing) {
  PrepareOfflineChanges();
  const std::string two = "2";
  DataMem().Store(TOKEN_PBX_GENERATION, ID_SYSTEM, two.c_str(), 2);
  Prompts().Expect(IDOK, "version of Pabx (002)");
  SaveOnPbx(1);
  EXPECT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 2s));
  const Codes16 codes = Codes();
  EXPECT_TRUE(codes.empty() || codes == Codes16{0xFF32});
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_EQ(Stored(kName, office::kDesk), std::string("Desk") + '\0');
}

TEST_F(PbxRoadTest, DisconnectClosesTheLinkAndStartsAfresh) {
  for (int keep : {0, 1}) {
    SCOPED_TRACE(keep);
    theApp().KeepConfigOnDisconnect = keep;
    ConnectAndRead();
    ASSERT_TRUE(Command(kCmdDisconnect));
    EXPECT_FALSE(connection::IsConnected());
    ASSERT_TRUE(fake_.WaitForCode(0xFF32, 2s));
    EXPECT_EQ(Codes(), Codes16{0xFF32});
    EXPECT_EQ(theApp().EquipmentShown, 1);
    EXPECT_EQ(theApp().PollTimerId, 0u);
    EXPECT_FALSE(frame_->IsTimerActive(CSplitterFrame::kPollTimer));
    // Only the switch keeps the configuration that was read.
    EXPECT_EQ(TheConfigImage().extensions.FindByKey(office::kDesk) != nullptr, keep == 1);
    EXPECT_EQ(DataMem().Lookup(kName, office::kDesk) != nullptr, keep == 1);
    EXPECT_TRUE(Prompts().Shown().empty());
  }
}

TEST_F(PbxRoadTest, DisconnectWithProblemsFoundAsksFirst) {
  RecordingTarget tree;
  ConnectAndRead();
  // A second company whose working mode has no operator: the check reports it.
  static const std::uint8_t kDay[] = "Day";
  TheConfigImage().ApplyItem(0x27A1, 0x0501, kDay, sizeof kDay);
  ViewHooks().tree = &tree;
  Prompts().Expect(IDNO, "following problems have been detected in the configuration:\n");
  Command(kCmdDisconnect);
  platform::DrainPostedMessages();
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(tree.Count(platform::WM_REBUILD_TREE, 1), 1);
  ASSERT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_NE(Prompts().Shown()[0].text.find("Operator 'Day' unselected!"), std::string::npos);
  EXPECT_NE(Prompts().Shown()[0].text.find("Do you want to continue?"), std::string::npos);
  EXPECT_EQ(Prompts().Shown()[0].style & platform::MB_DEFBUTTON2, platform::MB_DEFBUTTON2);

  Prompts().Expect(IDYES, "following problems have been detected");
  Command(kCmdDisconnect);
  EXPECT_FALSE(connection::IsConnected());
}

TEST_F(PbxRoadTest, DisconnectAsksForThePendingResets) {
  // No to the PBX reset still offers the phones' reset.
  ConnectAndRead();
  theApp().ResetPending = 1;
  theApp().PhoneResetList = {office::kDesk};
  Prompts().Expect(IDNO, "Do you want to reset pabx?");
  Prompts().Expect(IDYES, "Do you want to reset ip-phones now?");
  Command(kCmdDisconnect);
  ASSERT_TRUE(fake_.WaitForCode(0xFF32, 2s));
  EXPECT_EQ(Codes(), (Codes16{0xFF37, 0xFF32}));
  EXPECT_EQ(fake_.RequestsWithCode(0xFF37)[0].parameter, office::kDesk);
  EXPECT_TRUE(theApp().PhoneResetList.empty());
  EXPECT_EQ(theApp().ResetPending, 0);

  // Yes resets the PBX now; the phones restart with it.
  ConnectAndRead();
  theApp().ResetPending = 1;
  theApp().PhoneResetList = {office::kDesk};
  platform::Dialog::SetModalHook<store::CResetMode>([](store::CResetMode& d) {
    d.PressButton(IDOK);  // "Now" is preselected
    return d.result();
  });
  Prompts().Expect(IDYES, "Do you want to reset pabx?");
  Prompts().Expect(IDOK, "Pabx is being reset.");
  Command(kCmdDisconnect);
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_TRUE(Pump([&] { return Prompts().AllAnswered(); }));
  ASSERT_TRUE(fake_.WaitForCode(0xFF32, 2s));
  EXPECT_EQ(Codes(), (Codes16{0xFF0E, 0xFF32}));
  EXPECT_EQ(fake_.RequestsWithCode(0xFF0E)[0].parameter, 0);
  EXPECT_TRUE(theApp().PhoneResetList.empty());
}

}  // namespace
}  // namespace linktest
