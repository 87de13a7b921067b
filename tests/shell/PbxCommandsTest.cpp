// The Pabx menu's commands against the fake PBX: connect over unsaved
// changes, refresh, reset (now, postponed, at a time), table reset with its
// reloads, and date and time.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateEdit>
#include <QTime>
#include <QTimeEdit>
#include <functional>

#include "LinkFixture.h"
#include "connection/LinkState.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppViews.h"
#include "shell/NexaloView.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "store/PbxFrames.h"
#include "store/PbxLinkWindow.h"
#include "store/PbxStatus.h"
#include "store/ui/DateTimeDlg.h"
#include "store/ui/PbxResetDlg.h"
#include "store/ui/TableResetDlg.h"
#include "image/ConfigImage.h"
#include "rules/EquipmentLabels.h"
#include "rules/EquipmentLayout.h"
#include "system/EquipmentModel.h"

namespace linktest {
namespace {

using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using Codes16 = std::vector<std::uint16_t>;

class PbxCommandsTest : public LinkFixture {};

TEST_F(PbxCommandsTest, ConnectAsksBeforeReplacingUnsavedChanges) {
  LoadOffice();
  theApp().ModifiedOffline = 1;
  Prompts().Expect(IDNO, "would be lost");
  Command(kCmdConnect);
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_EQ(fake_.ConnectionCount(), 0);
  EXPECT_EQ(Prompts().Shown()[0].style & platform::MB_DEFBUTTON2, platform::MB_DEFBUTTON2);
  // It says what connecting does; it reads no file.
  const std::string& asked = Prompts().Shown()[0].text;
  EXPECT_NE(asked.find("Connecting reads the configuration of the Pabx"), std::string::npos) << asked;
  EXPECT_EQ(asked.find("file"), std::string::npos) << asked;

  Prompts().Expect(IDYES, "would be lost");
  Command(kCmdConnect);
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
}

// A link that ended in the middle of a reply leaves the start of that frame
// behind; the next connection's replies must not be joined to it.
TEST_F(PbxCommandsTest, AFrameCutOffByAnEndedLinkDoesNotSpoilTheNextRead) {
  const std::uint8_t cutOff[] = {store::STX, 0x00, 0x14, 0x00};  // start byte, a length of 20, half a header
  store::PbxLinkWindow().Feed(cutOff, sizeof cutOff);
  ConnectAndRead();
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(Stored(0x0103, office::kDesk), std::string("Desk") + '\0');
}

TEST_F(PbxCommandsTest, RefreshReadsAgainAndRebuildsTheTree) {
  ConnectAndRead();
  RecordingTarget tree;
  ViewHooks().tree = &tree;
  ASSERT_TRUE(Command(kCmdRefresh));
  platform::DrainPostedMessages();
  EXPECT_EQ(Codes(), (Codes16{0xFF01, 0xFF07, 0xFF08}));
  EXPECT_GE(tree.Count(platform::WM_REBUILD_TREE, 1), 1);
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(Stored(0x0103, office::kDesk), std::string("Desk") + '\0');
}

// What the program shows of the configuration's ports: each listed port with
// its type, options and the extensions on it, the port boxes the equipment
// view draws, and the view's labels of the CPU card.
std::vector<std::string> PortPicture() {
  std::vector<std::string> lines;
  for (const auto& port : ConfigEquipment().portList)
    lines.push_back("port " + std::to_string(port->code) + " type " + std::to_string(static_cast<int>(port->type)) + " options " +
                    std::to_string(port->options) + " on it: " + BuildPortTooltip(port->card, port->port, false));
  CNexaloView& view = *CNexaloView::Instance();
  view.OnRelayout();  // what the view does on its redraw message
  for (const CardSlotLayout& card : view.CurrentLayout().cards)
    for (std::size_t i = 0; i < card.port.size(); ++i)
      if (!card.port[i].IsEmpty()) lines.push_back("box " + std::to_string(card.position) + "/" + std::to_string(i));
  const EquipmentLabelLists& labels = TheEquipmentLabels();
  for (const auto& label : labels.eth) lines.push_back("label " + label.label);
  for (const auto& list : labels.trunk)
    for (const auto& label : list) lines.push_back("trunk label " + label.label);
  return lines;
}

// A refresh empties the image and reads it again: the ports, their types and
// what the view shows on them come back as the connection's read left them,
// with no notice shown again.
TEST_F(PbxCommandsTest, RefreshBringsBackThePortsAsTheConnectionReadThem) {
  ConnectAndRead();
  ASSERT_NE(CNexaloView::Instance(), nullptr);
  ASSERT_EQ(ConfigEquipment().portList.size(), 6u);
  const std::vector<std::string> afterConnect = PortPicture();
  ASSERT_TRUE(Command(kCmdRefresh));
  platform::DrainPostedMessages();
  EXPECT_EQ(PortPicture(), afterConnect);
  EXPECT_TRUE(Prompts().Shown().empty());
}

// A card taken out of the PBX's configuration since the connection: the
// refresh puts every card position back to its default before it reads, so
// the image shows what a connection to that PBX shows, without the card's
// ports in the port list, the equipment view or its lists.
TEST_F(PbxCommandsTest, RefreshDropsTheCardThePbxNoLongerHolds) {
  constexpr std::uint16_t kCarrierPosition = 1;  // the plug-in carrier beside the CPU card
  testsupport::ConfigItem card;
  for (const auto& item : OfficeConfiguration())
    if (item.token == TOKEN_CARD_POSITION && item.id == kCarrierPosition) card = item;
  ASSERT_FALSE(card.value.empty());
  auto onCarrier = [&] {
    int ports = 0;
    for (const auto& port : ConfigEquipment().portList) ports += port->card == kCarrierPosition;
    return ports;
  };

  // What a connection shows of the PBX without the card ...
  fake_.RemoveItem(TOKEN_CARD_POSITION, kCarrierPosition);
  ConnectAndRead();
  ASSERT_NE(CNexaloView::Instance(), nullptr);
  const std::vector<std::string> withoutCard = PortPicture();
  // ... the card put back and refreshed, then taken out again and refreshed.
  fake_.SetItem(card.token, card.id, Bytes(card.value.begin(), card.value.end()));
  ASSERT_TRUE(Command(kCmdRefresh));
  platform::DrainPostedMessages();
  ASSERT_GT(onCarrier(), 0);
  ASSERT_NE(PortPicture(), withoutCard);
  fake_.RemoveItem(TOKEN_CARD_POSITION, kCarrierPosition);
  ASSERT_TRUE(Command(kCmdRefresh));
  platform::DrainPostedMessages();

  EXPECT_EQ(ConfigEquipment().cardType[kCarrierPosition], CARD_NONE);
  EXPECT_EQ(onCarrier(), 0);
  EXPECT_EQ(PortPicture(), withoutCard);
}

TEST_F(PbxCommandsTest, ResetNowPostponedOrAtATime) {
  const struct {
    int radio;
    int mode;
    std::uint16_t argument;
    bool staysConnected;
  } cases[] = {
      {1413, 0, 0, false},
      {1414, 1, 0, true},
      {1415, 2, 0x0E1E, true},  // 14:30
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    if (!connection::IsConnected()) ConnectAndRead();
    fake_.ClearRequests();
    theApp().ResetPending = 1;
    platform::Dialog::SetModalHook<store::CResetMode>([&](store::CResetMode& d) {
      d.CheckButton(1413, platform::BST_UNCHECKED);
      d.CheckButton(c.radio, platform::BST_CHECKED);
      d.TimePicker()->setTime(QTime(14, 30));
      d.PressButton(IDOK);
      return d.result();
    });
    if (!c.staysConnected) Prompts().Expect(IDOK, "Pabx is being reset.");
    ASSERT_TRUE(Command(kCmdReset));
    EXPECT_TRUE(Pump([&] { return Prompts().AllAnswered(); }));
    ASSERT_TRUE(fake_.WaitForCode(0xFF0E, 2s));
    const auto reset = fake_.RequestsWithCode(0xFF0E)[0];
    EXPECT_EQ(reset.parameter, c.mode);
    EXPECT_EQ(reset.arg1, c.argument);
    EXPECT_EQ(theApp().ResetPending, 0);
    EXPECT_EQ(connection::IsConnected(), c.staysConnected);
  }
}

TEST_F(PbxCommandsTest, TableResetReadsAgainWhatThePbxEmptied) {
  const struct {
    int box;
    std::uint16_t flags;
    Codes16 after;  // the reads that follow the reset
  } cases[] = {
      {1414, 0x01, {0xFF01, 0xFF07, 0xFF08}},  // user messages: the whole configuration
      {1315, 0x08, {0xFF07}},                  // public directory: its items
      {1415, 0x04, {}},                        // print charges: nothing to read
  };
  ConnectAndRead();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    fake_.ClearRequests();
    platform::Dialog::SetModalHook<store::CResetTab>([&](store::CResetTab& d) {
      d.CheckButton(c.box, platform::BST_CHECKED);
      d.PressButton(IDOK);
      return d.result();
    });
    ASSERT_TRUE(Command(kCmdTableReset));
    ASSERT_TRUE(fake_.WaitForRequests(1 + c.after.size(), 2s));
    Codes16 expected{0xFF22};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(Codes(), expected);
    EXPECT_EQ(fake_.RequestsWithCode(0xFF22)[0].parameter, c.flags);
    EXPECT_TRUE(connection::IsConnected());
  }
  EXPECT_EQ(Stored(0x0103, office::kDesk), std::string("Desk") + '\0');
}

TEST_F(PbxCommandsTest, DateAndTimeAreSentFromTheDialog) {
  ConnectAndRead();
  platform::Dialog::SetModalHook<store::CDateTime>([](store::CDateTime& d) {
    d.DatePicker()->setDate(QDate(2024, 3, 5));
    d.TimePicker()->setTime(QTime(14, 30, 15));
    d.PressButton(IDOK);
    return d.result();
  });
  ASSERT_TRUE(Command(kCmdDateTime));
  ASSERT_TRUE(fake_.WaitForCode(0xFF0F, 2s));
  const Bytes payload = fake_.RequestsWithCode(0xFF0F)[0].payload;
  const std::string text(payload.begin(), payload.end());
  EXPECT_EQ(text, std::string("18\0" "305\0" "e1e\0" "f\0", 13));
}

// Date/time opened before the PBX's first status: the pickers take its clock
// when it comes, unless the user set them first; until one or the other, OK
// sends nothing (never 1 January 2000).
TEST_F(PbxCommandsTest, DateTimeOpenedBeforeThePbxsStatusNeverSendsAnUnsetPicker) {
  using Act = std::function<void(store::CDateTime&)>;
  const Act nothing = [](store::CDateTime&) {};
  struct Case {
    const char* name;
    Act beforeStatus;
    bool statusComes;
    Act afterStatus;
    const char* sent;  // null: no 0xFF0F
    std::size_t sentSize;
  };
  // The fake's clock: 15/03/2024 10:30:45.
  const Case cases[] = {
      {"the clock comes, the time moved one minute on", nothing, true,
       [](store::CDateTime& d) { d.TimePicker()->setTime(d.TimePicker()->time().addSecs(60)); },
       "18\0" "30f\0" "a1f\0" "2d\0", 14},
      {"no clock, nothing set", nothing, false, nothing, nullptr, 0},
      {"no clock, only the date set", [](store::CDateTime& d) { d.DatePicker()->setDate(QDate(2025, 6, 1)); },
       false, nothing, nullptr, 0},
      {"date set by hand, then the clock", [](store::CDateTime& d) { d.DatePicker()->setDate(QDate(2025, 6, 1)); },
       true, nothing, "19\0" "601\0" "a1e\0" "2d\0", 14},
  };
  statusAfterConnect_ = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!connection::IsConnected()) ConnectAndRead();
    store::ThePbxStatusBlock().Clear();  // as at each connection
    frame_->ResetPollTickCounter();
    fake_.ClearRequests();
    platform::Dialog::SetModalHook<store::CDateTime>([&](store::CDateTime& d) {
      frame_->OnTimer(CSplitterFrame::kDateTimeTimer);  // its first refresh: no status yet
      EXPECT_EQ(d.GetItemText(1571), "");
      c.beforeStatus(d);
      if (c.statusComes) {
        frame_->OnTimer(CSplitterFrame::kPollTimer);  // the keep-alive brings the status
        EXPECT_TRUE(Pump([] { return !store::ThePbxStatusBlock().IsEmpty(); }));
        Settle();
        EXPECT_EQ(d.GetItemText(1571), "15/03/2024");
      }
      c.afterStatus(d);
      d.PressButton(IDOK);
      return d.result();
    });
    ASSERT_TRUE(Command(kCmdDateTime));
    Settle();
    if (!c.sent) {
      PumpEvents(100ms);
      EXPECT_TRUE(fake_.RequestsWithCode(0xFF0F).empty());
      continue;
    }
    ASSERT_TRUE(fake_.WaitForCode(0xFF0F, 2s));
    const Bytes payload = fake_.RequestsWithCode(0xFF0F)[0].payload;
    EXPECT_EQ(std::string(payload.begin(), payload.end()), std::string(c.sent, c.sentSize));
  }
}

TEST_F(PbxCommandsTest, LinkCommandsFollowTheConnectionAndTheProfile) {
  theApp().ProfileLevel = 0;
  for (unsigned id : {kCmdDisconnect, kCmdRefresh, kCmdReset, kCmdTableReset, kCmdDateTime, kCmdDiagnostic})
    EXPECT_FALSE(IsCommandEnabled(id)) << id;
  EXPECT_TRUE(IsCommandEnabled(kCmdConnect));
  EXPECT_TRUE(IsCommandEnabled(kCmdResetPending));
  ConnectAndRead();
  for (unsigned id : {kCmdDisconnect, kCmdRefresh, kCmdDiagnostic}) EXPECT_TRUE(IsCommandEnabled(id)) << id;
  for (unsigned id : {kCmdReset, kCmdTableReset, kCmdDateTime}) EXPECT_FALSE(IsCommandEnabled(id)) << id;
  theApp().ProfileLevel = 1;
  for (unsigned id : {kCmdReset, kCmdTableReset, kCmdDateTime}) EXPECT_TRUE(IsCommandEnabled(id)) << id;
}

}  // namespace
}  // namespace linktest
