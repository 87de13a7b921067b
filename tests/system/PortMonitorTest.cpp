// The T0 and S0 port monitors: shown by the application's messages, filled
// by the poll steps of diagnostic mode from the fake PBX's node states, and
// closed by Exit.
#include <gtest/gtest.h>

#include <QPoint>

#include "shell/AppCommands.h"
#include "kit/AppMessages.h"
#include "shell/LinkFixture.h"
#include "shell/LinkSupervision.h"
#include "shell/NexaloView.h"
#include "kit/NexaloApp.h"
#include "shell/PollStep.h"
#include "shell/SplitterFrame.h"
#include "store/PbxReplies.h"
#include "support/ConfigFixture.h"
#include "image/ConfigImage.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/PortStates.h"
#include "system/PortTypes.h"
#include "equipment/ui/PopupS0.h"
#include "equipment/ui/PopupT0.h"
#include "equipment/ui/PortMonitors.h"

namespace linktest {
namespace {

// One node-state entry as the PBX sends it: card, port, flag, state, the
// destination key (high byte first), TEI, channel.
testsupport::Bytes Entry(int card, int port, int flag, int state, std::uint16_t key, int tei, int channel) {
  return {static_cast<std::uint8_t>(card), static_cast<std::uint8_t>(port), static_cast<std::uint8_t>(flag),
          static_cast<std::uint8_t>(state), static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key),
          static_cast<std::uint8_t>(tei), static_cast<std::uint8_t>(channel)};
}

testsupport::Bytes Concat(std::initializer_list<testsupport::Bytes> parts) {
  testsupport::Bytes all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class PortMonitorTest : public LinkFixture {
 protected:
  // The office's plug-in card gets an ISDN-BRI plug-in in module 1: T0 ports
  // 1/04 and 1/06; 1/06 works on the S0 side.
  // The PBX announces the card code and the options item of 1/06.
  void AddIsdnPorts() {
    testsupport::LoadItems(testsupport::ConfigBuilder()
                               .Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_NONE, PLUGIN_NONE)
                               .Number(TOKEN_PORT_OPTIONS, 0x0106, PORT_OPT_S0_SIDE)
                               .Items());
  }
  void EnterDiagnosticMode() {
    ASSERT_TRUE(Command(kCmdDiagnostic));
    ASSERT_EQ(theApp().DiagnosticMode, 1);
  }
  void Show(unsigned message, int card, int port) {
    platform::PostMessageTo(AppMessageTarget(), message, static_cast<platform::WPARAM>(card),
                            static_cast<platform::LPARAM>(port));
    ASSERT_TRUE(Pump([&] { return T0Popup().isVisible() || S0Popup().isVisible(); }));
  }
};

TEST_F(PortMonitorTest, T0MonitorShowsItsTwoChannelsFromEachPollStep) {
  ConnectAndRead();
  AddIsdnPorts();
  EnterDiagnosticMode();
  Show(platform::WM_SHOW_T0_MONITOR, 1, 4);
  CPopupT0& popup = T0Popup();
  EXPECT_EQ(TheWatchedPort().watch, 1);
  EXPECT_EQ(TheWatchedPort().monitor, PortMonitor::T0);
  ASSERT_EQ(popup.RowCount(), 2);
  EXPECT_EQ(popup.CellText(0, CPortPopup::kChannelColumn), "B1");
  EXPECT_EQ(popup.CellText(1, CPortPopup::kChannelColumn), "B2");
  EXPECT_EQ(popup.RowImage(1), 6);

  // B2 busy with extension 201 over TEI 5; B1 idle without TEI; entries of
  // another port and a channel the port does not have change nothing.
  fake_.SetNodePortStates(0x0104, Concat({Entry(1, 4, 0, 4, 0x8001, 5, 1), Entry(1, 4, 0, 0, 0x7FFF, 255, 0),
                                          Entry(1, 6, 0, 8, 0x8001, 7, 0), Entry(1, 4, 0, 8, 0x8001, 9, 2)}));
  PollTick();
  ASSERT_TRUE(Pump([&] { return popup.RowImage(1) == 1; }));
  EXPECT_EQ(popup.CellText(1, CPortPopup::kTeiColumn), "5");
  EXPECT_EQ(popup.CellText(1, CPortPopup::kStatusColumn), "E.201");
  EXPECT_EQ(popup.CellText(1, CPortPopup::kChannelColumn), "B2");
  EXPECT_EQ(popup.RowImage(0), 6);
  EXPECT_EQ(popup.CellText(0, CPortPopup::kTeiColumn), "");
  EXPECT_EQ(popup.CellText(0, CPortPopup::kStatusColumn), "");

  // Exit: nothing is watched any more, the view redraws, the window hides.
  view_.received.clear();
  popup.PressButton(CPortPopup::kExit);
  EXPECT_FALSE(popup.isVisible());
  EXPECT_EQ(TheWatchedPort().watch, 0);
  EXPECT_TRUE(Pump([&] { return view_.Count(platform::WM_REDRAW_EQUIPMENT, 0) > 0; }));
  // The next poll step no longer asks for the port.
  fake_.ClearRequests();
  PollTick();
  for (const auto& request : fake_.RequestsWithCode(0xFF28)) EXPECT_NE(request.parameter, 0x0104);
}

TEST_F(PortMonitorTest, S0MonitorNamesTheChannelsThatReport) {
  ConnectAndRead();
  AddIsdnPorts();
  EnterDiagnosticMode();
  Show(platform::WM_SHOW_S0_MONITOR, 1, 6);
  CPopupS0& popup = S0Popup();
  ASSERT_EQ(popup.RowCount(), 8);
  EXPECT_EQ(popup.CellText(3, CPortPopup::kChannelColumn), "");
  fake_.SetNodePortStates(0x0106, Concat({Entry(1, 6, 0, 2, 0x7FFF, 255, 3), Entry(1, 6, 1, 9, 0x8001, 4, 9),
                                          Entry(1, 6, 0, 13, 0x8001, 64, 7)}));
  PollTick();
  ASSERT_TRUE(Pump([&] { return popup.RowImage(7) == 12; }));
  EXPECT_EQ(popup.CellText(7, CPortPopup::kChannelColumn), "7");
  EXPECT_EQ(popup.CellText(7, CPortPopup::kTeiColumn), "64");
  EXPECT_EQ(popup.RowImage(3), 0);
  EXPECT_EQ(popup.CellText(3, CPortPopup::kChannelColumn), "3");
  EXPECT_EQ(popup.CellText(3, CPortPopup::kStatusColumn), "");
  // Channel 9 has no row: every other row is still idle.
  for (int row : {0, 1, 2, 4, 5, 6}) EXPECT_EQ(popup.RowImage(row), 6) << row;
  // Leaving the link hides the monitor.
  HidePopups();
  EXPECT_FALSE(popup.isVisible());
  EXPECT_EQ(TheWatchedPort().watch, 0);
}

// An extension known by its name (no number) is shown by the name's letters,
// not by the PBX's bytes: in the port monitor's status column and in the
// equipment view's labels as diagnostic mode relabels them.
TEST_F(PortMonitorTest, AnExtensionKnownByItsNameIsShownAsLetters) {
  ConnectAndRead();
  AddIsdnPorts();
  testsupport::LoadItems(testsupport::ConfigBuilder()
                             .Extension(0x8009, 0x0000, "", "Jos\xE9")
                             .Text(0x011D, 0x8009, "c0a80019\x7f" "13c4")  // an IP phone: labelled in diagnostic mode
                             .Items());
  theApp().EquipmentShown = 1;  // the equipment view labels the Ethernet port
  EnterDiagnosticMode();
  // The redraw the view is posted (the fixture's target records it).
  ASSERT_NE(CNexaloView::Instance(), nullptr);
  CNexaloView::Instance()->OnRelayout();
  Show(platform::WM_SHOW_T0_MONITOR, 1, 4);
  CPopupT0& popup = T0Popup();
  // B1 busy with the named extension; on the Ethernet port, the named
  // extension's phone (TEI 0x80, flag 9: its key) in a call with 201.
  fake_.SetNodePortStates(0x0104, Entry(1, 4, 0, 4, 0x8009, 5, 0));
  fake_.SetNodePortStates(0x0000, Entry(0, 0, 0x09, 4, 0x8001, 0x80, 1));
  PollTick();
  ASSERT_TRUE(Pump([&] { return popup.RowImage(0) == 1; }));
  EXPECT_EQ(popup.CellText(0, CPortPopup::kStatusColumn), "E.José");
  std::string label = "<none>";
  ASSERT_TRUE(Pump([&] {
    for (const CDiagnEth& l : TheEquipmentLabels().eth)
      if (l.id == 0x8009) label = l.label;
    return label.find('/') != std::string::npos;
  })) << label;
  EXPECT_EQ(label, "E.José/E.201");
}

TEST_F(PortMonitorTest, NodeStatesChangeNothingWithoutAWatchedPort) {
  LoadOffice();
  AddIsdnPorts();
  theApp().DiagnosticMode = 1;
  store::NodePortStates().defaultList = "327685\x7f" "1\x7f" + std::to_string(4u << 24 | 4u << 8 | 1u);
  CPopupT0& popup = T0Popup();
  popup.Reinitialise();
  EndPortWatch();
  EXPECT_EQ(popup.RowImage(1), 6);
  // Watched, the same text fills the row.
  SetPopupPort(1, 4, PortMonitor::T0);
  EndPortWatch();
  EXPECT_EQ(popup.RowImage(1), 1);
  HidePopups();
}

}  // namespace
}  // namespace linktest
