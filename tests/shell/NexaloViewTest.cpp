// The equipment view as the program wires it: the texts of the CPU card's
// lists and the port tool tips, the ping monitor (alone and against the fake
// PBX), the clicks that change the cabinet or open a monitor, and printing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ip/IpTokens.h"
#include "LinkFixture.h"
#include "platform/ui/ReportList.h"
#include "shell/AppCommands.h"
#include "shell/ConfigFileChooser.h"
#include "store/ConfigFile.h"
#include "store/DataMem.h"
#include "kit/AppMessages.h"
#include "shell/LinkSupervision.h"
#include "kit/NexaloApp.h"
#include "shell/NexaloView.h"
#include "shell/SplitterFrame.h"
#include "shell/UserProfDlg.h"
#include "image/ConfigImage.h"
#include "ip/ui/ConfEth1.h"
#include "ip/ui/EthCardSheet.h"
#include "kit/RecordSheet.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "support/ClassName.h"
#include "support/ConfigFixture.h"
#include "support/ItemFeed.h"
#include "support/SystemRecordByHand.h"
#include "support/FakeHttpServer.h"
#include "system/EquipmentDerive.h"
#include "system/PortStates.h"
#include "equipment/ui/ConfPlug.h"
#include "system/ui/VMConfig.h"
#include "rules/EquipmentLabels.h"
#include "equipment/ui/AskIp.h"
#include "equipment/ui/PopPing.h"

namespace {

using testsupport::ConfigBuilder;

std::vector<std::string> Labels(const std::vector<CDiagnEth>& list) {
  std::vector<std::string> out;
  for (const auto& l : list) out.push_back(l.label);
  return out;
}

std::vector<std::uint16_t> Keys(const std::vector<CDiagnEth>& list) {
  std::vector<std::uint16_t> out;
  for (const auto& l : list) out.push_back(l.id);
  return out;
}

class EquipmentLabelsTest : public testsupport::ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    ConfigBuilder b;
    b.Extension(0x8001, 0x0000, "201", "Desk").Text(0x011D, 0x8001, "c0a80015\x7f" "13c4");
    b.Extension(0x8802, 0x0000, "202", "Remote").Text(0x011D, 0x8802, "c0a80016\x7f" "13c4");
    b.Extension(0x8005, 0x0000, "205", "Plain");
    b.Extension(0x8010, 0x0006, "300", "Intercall");
    b.Extension(0x8011, 0x0101, "210", "Elsewhere");
    b.Number(0x2001, 0x4003, 0x0000);  // line 3 of node 0 on the Ethernet port
    b.Number(0x2001, 0x4203, 0x0000);  // line 3 of node 1
    b.Number(0x2001, 0x4010, 0x0002);  // line 16 on port 2
    testsupport::LoadItems(b.Items());
  }
};

TEST_F(EquipmentLabelsTest, TooltipOrdersTheExtensionsAndMarksThem) {
  // Configuration mode: node, IP phone, soft phone, Intercall, then number.
  EXPECT_EQ(BuildPortTooltip(0, 0, false), "205,300 (IC),201 (IP),202 (N2-IP)");
  // Diagnostic mode: only IP phones, soft phones and Intercall, by number.
  EXPECT_EQ(BuildPortTooltip(0, 0, true), "201 (IP),202 (N2-IP),300 (IC)");
  // Another card does not take the Intercall port's extensions.
  EXPECT_EQ(BuildPortTooltip(1, 1, false), "210");
  EXPECT_EQ(BuildPortTooltip(1, 2, false), "");
}

TEST_F(EquipmentLabelsTest, ListsOfTheCpuCard) {
  EquipmentLabelLists lists;
  RebuildEquipmentLabels(lists, 0, false);
  EXPECT_EQ(Labels(lists.eth),
            (std::vector<std::string>{"E.205", "E.300 (IC)", "E.201 (IP)", "E.202 (N2-IP)", "T.3", "T.3 (N1)"}));
  EXPECT_EQ(Keys(lists.eth), (std::vector<std::uint16_t>{0x8005, 0x8010, 0x8001, 0x8802, 0x4003, 0x4203}));
  EXPECT_EQ(Labels(lists.trunk[0]), std::vector<std::string>{"T.0-16"});
  EXPECT_EQ(Keys(lists.trunk[0]), std::vector<std::uint16_t>{0x4010});
  EXPECT_TRUE(lists.trunk[1].empty());

  // Diagnostic mode: the numbers alone; a rebuild replaces every list.
  RebuildEquipmentLabels(lists, 0, true);
  EXPECT_EQ(Labels(lists.eth), (std::vector<std::string>{"E.201", "E.202", "E.300", "T.3", "T.3 (N1)"}));
  EXPECT_EQ(lists.trunk[0].size(), 1u);

  // Before generation 6 a node takes 7 bits of the key.
  EXPECT_EQ(PackTrunkLineKey(1, 3, 5), 0x4083);
  EXPECT_EQ(PackTrunkLineKey(1, 3, 6), 0x4203);
  EXPECT_EQ(CDiagnEth(1, std::string(150, 'x')).label.size(), 100u);
}

TEST_F(EquipmentLabelsTest, EachLabelCarriesTheKeyOfItsOwnEntry) {
  // A name holding ", (" shown for an empty number, and a second 202 on the
  // own node beside node 2's: each label keeps its own extension's key.
  ConfigBuilder b;
  b.Extension(0x8006, 0x0000, "202", "Local").Text(0x011D, 0x8006, "c0a80017\x7f" "13c4");
  b.Extension(0x8007, 0x0000, "", "Smith, J (desk)").Text(0x011D, 0x8007, "c0a80018\x7f" "13c4");
  testsupport::LoadItems(b.Items());
  EXPECT_EQ(BuildPortTooltip(0, 0, false), "205,300 (IC),Smith, J (desk) (IP),201 (IP),202 (IP),202 (N2-IP)");
  struct Case {
    bool diagnostic;
    std::vector<std::string> texts;
    std::vector<std::uint16_t> keys;
  } cases[] = {
      {false,
       {"E.205", "E.300 (IC)", "E.Smith, J (desk) (IP)", "E.201 (IP)", "E.202 (IP)", "E.202 (N2-IP)", "T.3", "T.3 (N1)"},
       {0x8005, 0x8010, 0x8007, 0x8001, 0x8006, 0x8802, 0x4003, 0x4203}},
      {true,
       {"E.Smith, J (desk)", "E.201", "E.202", "E.202", "E.300", "T.3", "T.3 (N1)"},
       {0x8007, 0x8001, 0x8802, 0x8006, 0x8010, 0x4003, 0x4203}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diagnostic ? "diagnostic" : "configuration");
    EquipmentLabelLists lists;
    RebuildEquipmentLabels(lists, 0, c.diagnostic);
    EXPECT_EQ(Labels(lists.eth), c.texts);
    EXPECT_EQ(Keys(lists.eth), c.keys);
  }
}

// A name shown for an empty number is the PBX's text (Windows-1252): the
// label holds it as the screen shows texts.
TEST_F(EquipmentLabelsTest, ANameShownForAnEmptyNumberKeepsItsAccents) {
  ConfigBuilder b;
  b.Extension(0x8008, 0x0000, "", "Caff\xE8").Text(0x011D, 0x8008, "c0a80019\x7f" "13c4");
  testsupport::LoadItems(b.Items());
  for (const bool diagnostic : {false, true}) {
    SCOPED_TRACE(diagnostic);
    EquipmentLabelLists lists;
    RebuildEquipmentLabels(lists, 0, diagnostic);
    const std::string label = diagnostic ? "E.Caff\xC3\xA8" : "E.Caff\xC3\xA8 (IP)";
    const std::vector<std::string> labels = Labels(lists.eth);
    EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << ::testing::PrintToString(labels);
  }
}

TEST_F(EquipmentLabelsTest, TrunkLinesOfTheServiceNodeAndOfNodeThirtyOneKeepTheirNodesAndKeys) {
  theApp().PbxGeneration = 5;  // node 127 has keys only up to generation 5
  ConfigBuilder b;
  b.Number(0x2001, 0x7F80, 0x0000);  // 127-0 on the Ethernet port
  b.Number(0x2001, 0x4F81, 0x0000);  // 31-1
  b.Number(0x2001, 0x7F82, 0x0002);  // 127-2 on port 2
  b.Number(0x2001, 0x4F82, 0x0002);  // 31-2
  testsupport::LoadItems(b.Items());
  EquipmentLabelLists lists;
  RebuildEquipmentLabels(lists, 0, false);
  // Generation 5 reads the fixture's 0x4203 as line 3 of node 4.
  EXPECT_EQ(Labels(lists.eth),
            (std::vector<std::string>{"E.205", "E.300 (IC)", "E.201 (IP)", "E.202 (N2-IP)", "T.3", "T.3 (N4)",
                                      "T.1 (N31)", "T.0 (N127)"}));
  EXPECT_EQ(Keys(lists.eth),
            (std::vector<std::uint16_t>{0x8005, 0x8010, 0x8001, 0x8802, 0x4003, 0x4203, 0x4F81, 0x7F80}));
  EXPECT_EQ(Labels(lists.trunk[0]), (std::vector<std::string>{"T.0-16", "T.31-2", "T.127-2"}));
  EXPECT_EQ(Keys(lists.trunk[0]), (std::vector<std::uint16_t>{0x4010, 0x4F82, 0x7F82}));
}

// ---- The ping monitor alone ----

class PopPingTest : public testsupport::ConfigFixture {
 protected:
  void TearDown() override {
    monitor_.reset();
    ConfigFixture::TearDown();
  }
  void SetDevices(const std::string& block) {
    monitor_->SetDevices(reinterpret_cast<const std::uint8_t*>(block.data()), static_cast<int>(block.size()));
  }
  std::vector<bool> Visible() const {
    std::vector<bool> out;
    for (int i = 0; i < CPopPing::kCheckCount; ++i)
      out.push_back(!monitor_->Control(CPopPing::kFirstCheck + i)->isHidden());
    return out;
  }
  QString Cell(int row, int column) const { return monitor_->List()->CellText(row, column); }
  void Click(int box) {
    auto* check = monitor_->ControlAs<QAbstractButton>(CPopPing::kFirstCheck + box);
    check->click();
  }
  std::unique_ptr<CPopPing> monitor_ = std::make_unique<CPopPing>();
};

TEST_F(PopPingTest, DevicesFillAtMostFourRowsAndLeaveOneBoxForAnOwnAddress) {
  using namespace std::string_literals;
  SetDevices("1\0c0a80064\0" "2\0c0a80065\0" "3\0a000001\0" "4\0a000002\0" "5\0a000003\0"s);
  ASSERT_EQ(monitor_->List()->RowCount(), 4);
  EXPECT_EQ(Cell(0, 0), "1");
  EXPECT_EQ(Cell(1, 1), "192.168.000.101");  // the program's dotted form
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true, true, true}));
  SetDevices("7\0c0a80001\0\0" "8\0c0a80002\0"s);  // an empty field ends the list
  EXPECT_EQ(monitor_->List()->RowCount(), 1);
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, false, false, false}));
  SetDevices(""s);
  EXPECT_EQ(monitor_->List()->RowCount(), 0);
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(PopPingTest, TicksResultsAndTheUsersOwnAddress) {
  using namespace std::string_literals;
  SetDevices("1\0c0a80064\0" "2\0c0a80065\0"s);
  Click(1);
  Click(0);
  EXPECT_EQ(monitor_->GetCheckedValues(), (std::vector<std::uint32_t>{0xC0A80064, 0xC0A80065}));
  monitor_->SetResult("12", 1);
  monitor_->SetResult("0", 0);
  EXPECT_EQ(Cell(1, 2), "12");
  EXPECT_EQ(Cell(0, 2), "Err");
  monitor_->SetResult("", 1);
  EXPECT_EQ(Cell(1, 2), "Err");
  // Clearing a listed device keeps its row and empties its result.
  monitor_->SetResult("9", 1);
  Click(1);
  EXPECT_EQ(monitor_->List()->RowCount(), 2);
  EXPECT_EQ(Cell(1, 2), "");
  EXPECT_EQ(monitor_->GetCheckedValues(), std::vector<std::uint32_t>{0xC0A80064});
  monitor_->ClearResults();
  EXPECT_EQ(Cell(0, 2), "");

  // The empty box asks for an address; Cancel adds nothing.
  platform::Dialog::SetModalHook<CAskIp>([](CAskIp& d) {
    d.SetItemText(CAskIp::kAddressEdit, "10.0.0.9");
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  Click(2);
  EXPECT_EQ(monitor_->List()->RowCount(), 2);
  EXPECT_EQ(monitor_->IsButtonChecked(CPopPing::kFirstCheck + 2), 0);
  // An incomplete address keeps the dialog open; a full one is added, ticked.
  platform::Dialog::SetModalHook<CAskIp>([](CAskIp& d) {
    d.SetItemText(CAskIp::kAddressEdit, "10.0.0");
    d.PressButton(platform::IDOK);
    EXPECT_TRUE(d.isVisible() || d.result() != platform::IDOK);
    d.SetItemText(CAskIp::kAddressEdit, "10.0.0.9");
    d.PressButton(platform::IDOK);
    return d.result();
  });
  Click(2);
  ASSERT_EQ(monitor_->List()->RowCount(), 3);
  EXPECT_EQ(Cell(2, 0), "");
  EXPECT_EQ(Cell(2, 1), "010.000.000.009");
  EXPECT_EQ(monitor_->GetCheckedValues(), (std::vector<std::uint32_t>{0xC0A80064, 0x0A000009}));
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true, true, false}));
  // Clearing the user's own address removes its row.
  Click(2);
  EXPECT_EQ(monitor_->List()->RowCount(), 2);
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true, false, false}));
}

TEST(AskIpTest, ParsesDottedAddressesOnly) {
  std::uint32_t a = 0;
  EXPECT_TRUE(ParseIpv4("192.168.0.128", a));
  EXPECT_EQ(a, 0xC0A80080u);
  for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1..2.3", "a.b.c.d", "1.2.3.4 "}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseIpv4(bad, a));
  }
}

}  // namespace

// ---- Against the fake PBX ----

namespace linktest {
namespace {

class EquipmentViewLinkTest : public LinkFixture {
 protected:
  CNexaloView& View() { return *CNexaloView::Instance(); }
  QPoint Centre(const EquipRect& r) { return View().LayoutToViewport((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
};

TEST_F(EquipmentViewLinkTest, PingMonitorOpensFromTheCpuCardAndPingsTheTickedDevices) {
  using namespace std::string_literals;
  ConnectAndRead();
  fake_.SetNodeData(0x0000, Bytes{'1', 0, 'c', '0', 'a', '8', '0', '0', '6', '4', 0, '2', 0, 'c', '0', 'a', '8', '0', '0', '6', '5', 0});
  ASSERT_TRUE(Command(kCmdDiagnostic));
  ASSERT_NE(CNexaloView::Instance(), nullptr);
  // A click on the CPU card outside a reply wait leaves the opening to the poll step.
  const EquipmentLayout layout = View().CurrentLayout();
  View().OnClickAt(false, Centre(layout.Card(0)->card));
  EXPECT_EQ(theApp().PingPopupPort, 0);
  fake_.ClearRequests();
  PollTick();  // the first tick also carries the keep-alive
  EXPECT_EQ(theApp().PingPopupPort, -1);
  ASSERT_EQ(fake_.RequestsWithCode(0xFF25).size(), 1u);
  EXPECT_EQ(fake_.RequestsWithCode(0xFF25)[0].parameter, 0x0000);
  CPopPing* ping = ThePingMonitor();
  ASSERT_NE(ping, nullptr);
  EXPECT_TRUE(ping->isVisible());
  ASSERT_EQ(ping->List()->RowCount(), 2);
  EXPECT_EQ(TheWatchedPort().monitor, PortMonitor::Ping);
  // While it watches, another click on the card opens nothing more.
  View().OnClickAt(false, Centre(layout.Card(0)->card));
  EXPECT_EQ(theApp().PingPopupPort, -1);

  // The second device is ticked: the next step pings it and shows the answer.
  ping->ControlAs<QAbstractButton>(CPopPing::kFirstCheck + 1)->click();
  fake_.SetPingResult("25");
  fake_.ClearRequests();
  PollTick();
  const auto pings = fake_.RequestsWithCode(0xFF26);
  ASSERT_EQ(pings.size(), 1u);
  EXPECT_EQ(std::string(pings[0].payload.begin(), pings[0].payload.end()), "c0a80065\0"s);
  EXPECT_EQ(ping->List()->CellText(1, 2), "25");
  fake_.SetPingResult("0");
  PollTick();
  EXPECT_EQ(ping->List()->CellText(1, 2), "Err");

  // Exit: nothing watched, the monitor hidden; the rows stay.
  ping->PressButton(CPopPing::kExit);
  EXPECT_FALSE(ping->isVisible());
  EXPECT_EQ(TheWatchedPort().watch, 0);
  EXPECT_EQ(ping->List()->RowCount(), 2);
}

TEST_F(EquipmentViewLinkTest, AKeepAliveStepClearsThePingResultsInsteadOfPinging) {
  ConnectAndRead();
  ASSERT_TRUE(Command(kCmdDiagnostic));
  ShowPingPopup(0, 2);
  CPopPing* ping = ThePingMonitor();
  ASSERT_TRUE(ping->isVisible());
  // An address of the user's own.
  platform::Dialog::SetModalHook<CAskIp>([](CAskIp& d) {
    d.SetItemText(CAskIp::kAddressEdit, "10.0.0.9");
    d.PressButton(platform::IDOK);
    return d.result();
  });
  ping->ControlAs<QAbstractButton>(CPopPing::kFirstCheck)->click();
  ping->SetResult("7", 0);
  // Ticks until the keep-alive comes round again (every eleventh).
  while (frame_->PollTickCounter() != 0) PollTick();
  ping->SetResult("7", 0);
  fake_.ClearRequests();
  PollTick();
  EXPECT_TRUE(fake_.RequestsWithCode(0xFF26).empty());
  EXPECT_EQ(fake_.RequestsWithCode(0xFF20).size(), 1u);
  EXPECT_EQ(ping->List()->CellText(0, 2), "");
  // Leaving diagnostic mode hides it.
  HidePopups();
  EXPECT_FALSE(ping->isVisible());
}

TEST_F(EquipmentViewLinkTest, DiagnosticClicksOnIsdnPortsAskForTheirMonitor) {
  // A plug-in card with an ISDN-BRI module in position 1.
  LoadOffice();
  testsupport::LoadItems(testsupport::ConfigBuilder()
                             .Card(1, CARD_PLUG_IN, PLUGIN_NONE, PLUGIN_ISDN_BRI, PLUGIN_NONE, PLUGIN_NONE)
                             .Items());
  CEquipmentModel& model = ConfigEquipmentToLoad();  // the detected equipment: diagnostic state
  ASSERT_TRUE(RebuildEquipmentAfterLoad(model));
  theApp().DiagnosticMode = 1;
  model.detectedCardType[1] = CARD_PLUG_IN;
  model.detectedPlugInType[1] = model.plugInType[1];
  std::vector<std::pair<platform::WPARAM, platform::LPARAM>> shown;
  RegisterAppMessageHandler(platform::WM_SHOW_T0_MONITOR,
                            [&](platform::WPARAM c, platform::LPARAM p) { shown.emplace_back(c, p); });
  const EquipmentLayout layout = View().CurrentLayout();
  const CardSlotLayout* card = layout.Card(1);
  ASSERT_NE(card, nullptr);
  ASSERT_FALSE(card->port[4].IsEmpty());
  // Outside a wait the request is posted; inside one (direct) it runs at once.
  View().OnClickAt(false, Centre(card->port[4]));
  EXPECT_TRUE(shown.empty());
  platform::DrainPostedMessages();
  EXPECT_EQ(shown, (std::vector<std::pair<platform::WPARAM, platform::LPARAM>>{{1, 4}}));
  View().OnClickAt(true, Centre(card->port[6]));
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown.back().second, 6);
  theApp().DiagnosticMode = 0;
}

TEST_F(EquipmentViewLinkTest, TheCabinetListChangesTheShownCabinetAndThePolledSlot) {
  LoadOffice();
  const std::string name = "Store";
  const CDataMemRec& rec = DataMem().Store(0x3C03, 0x1302, name.c_str(), name.size() + 1);
  TheConfigImage().ApplyItem(0x3C03, 0x1302, rec.Value(), rec.ValueLength());
  const EquipmentLayout layout = View().CurrentLayout();
  ASSERT_EQ(layout.expansions.size(), 1u);
  View().OnClickAt(false, Centre(layout.expansions[0]));
  EXPECT_EQ(View().Cabinet(), 2);
  EXPECT_EQ(theApp().PolledSlot, 8);
  // The expansion shows its own four positions.
  std::vector<int> positions;
  for (const auto& c : View().CurrentLayout().cards) positions.push_back(c.position);
  EXPECT_EQ(positions, (std::vector<int>{8, 9, 10, 11}));
  View().OnClickAt(false, Centre(View().CurrentLayout().master));
  EXPECT_EQ(View().Cabinet(), 0);
  EXPECT_EQ(theApp().PolledSlot, 0);
  // The Equipment command shows the main cabinet again.
  View().SetCabinet(2);
  theApp().EquipmentShown = 0;  // the tables were shown
  ASSERT_TRUE(Command(kCmdEquipment));
  EXPECT_EQ(View().Cabinet(), 0);
}

TEST_F(EquipmentViewLinkTest, TheViewIsAsWideAsTheShownCabinet) {
  LoadOffice();
  View().SetCabinet(0);
  EXPECT_EQ(View().LayoutWidth(), kLayoutWidth);
  // A system type of six positions side by side.
  RecordsLeftApart("the six-position system types are below 6, which no item gives (the loader reads them as 9)");
  testsupport::SystemRecordByHand::Record().systemType = 2;
  View().Repaint();
  int right = 0;
  for (const auto& c : View().CurrentLayout().cards) right = std::max(right, c.box.right);
  EXPECT_GT(right, kLayoutWidth);
  EXPECT_GE(View().LayoutWidth(), right);
  EXPECT_GE(View().horizontalScrollBar()->maximum() + View().viewport()->width(),
            static_cast<int>(right * View().logicalDpiX() / 100.0));
}

TEST_F(EquipmentViewLinkTest, AUserWhileConnectedIsAskedForAProfileFirst) {
  ConnectAndRead();
  testsupport::LoadItems(testsupport::ConfigBuilder().Card(1, CARD_PLUG_IN, 1, 1, 1, 1).Items());
  theApp().ProfileLevel = 0;
  int asked = 0;
  platform::Dialog::SetModalHook<CUserProf>([&](CUserProf& d) {
    ++asked;
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  const EquipmentLayout layout = View().CurrentLayout();
  View().OnClickAt(false, Centre(layout.Card(1)->subSlot[0]));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(View().SelectedSubSlot(), -1);
  // The Ethernet card's sheet asks too; refused, nothing opens.
  View().OnClickAt(false, Centre(layout.Card(0)->subSlot[2]));
  EXPECT_EQ(asked, 2);
  asked = 1;
  // An installer is not asked: the module's dialog opens at once.
  int opened = 0;
  platform::Dialog::SetModalHook<CConfPlug>([&](CConfPlug& d) {
    ++opened;
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  theApp().ProfileLevel = 1;
  View().OnClickAt(false, Centre(layout.Card(1)->subSlot[0]));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(opened, 1);
}

// A click handed over from inside a reply wait opens no editor: the same
// click outside a wait opens it.
TEST_F(EquipmentViewLinkTest, AClickFromInsideAReplyWaitOpensNoEditor) {
  LoadOffice();
  theApp().ProfileLevel = 1;
  std::vector<std::string> opened;
  platform::Dialog::SetFallbackModalHook([&](platform::Dialog& d) {
    opened.push_back(testsupport::ClassName(d));
    return platform::IDCANCEL;
  });
  const EquipmentLayout layout = View().CurrentLayout();
  const struct {
    const char* what;
    EquipRect box;
  } clicks[] = {
      {"the plug-in module", layout.Card(1)->subSlot[0]},
      {"the voice-mail module", layout.Card(0)->subSlot[1]},
      {"the Ethernet card", layout.Card(0)->subSlot[2]},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.what);
    opened.clear();
    View().OnClickAt(true, Centre(click.box));
    EXPECT_EQ(opened, std::vector<std::string>{});
    View().OnClickAt(false, Centre(click.box));
    EXPECT_EQ(opened.size(), 1u);
  }
}

TEST_F(EquipmentViewLinkTest, AClickOnTheVoiceMailModuleOpensItsDialog) {
  LoadOffice();
  theApp().ProfileLevel = 1;
  std::string title;
  platform::Dialog::SetModalHook<CVMConfig>([&](CVMConfig& d) {
    title = d.windowTitle().toStdString();
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  const EquipmentLayout layout = View().CurrentLayout();
  View().OnClickAt(false, Centre(layout.Card(0)->subSlot[1]));
  EXPECT_EQ(title, "Port configuration 0/01 (VM)");
}

TEST_F(EquipmentViewLinkTest, TheEthernetCardOpensItsSheetAndItsChangesReachThePbx) {
  ConnectAndRead();
  theApp().ProfileLevel = 1;
  theApp().ResetPending = 0;
  const EquipmentLayout layout = View().CurrentLayout();
  int updates = 0;
  SetResetToolbarUpdater([&] { ++updates; });
  std::string title;
  platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
    title = sheet.windowTitle().toStdString();
    auto* lan = FindSheetPage<CConfEth1>(&sheet);
    EXPECT_NE(lan, nullptr);
    if (lan) {
      EXPECT_TRUE(sheet.SetActivePage(sheet.PageIndex(lan)));
      lan->SetItemText(CConfEth1::IDC_IP_ADDRESS, "192.168.0.11");
    }
    sheet.PressButton(platform::IDOK);
    return sheet.result();
  });
  View().OnClickAt(false, Centre(layout.Card(0)->subSlot[2]));
  SetResetToolbarUpdater({});
  EXPECT_EQ(title, "Port configuration 0/00 (ETH)");
  EXPECT_EQ(Stored(0x3307, 0x0000), std::string("c0a8000b") + '\0');
  std::vector<std::uint16_t> writes;
  for (const auto& request : fake_.Requests())
    if (request.code == 0xFF02) writes.push_back(request.arg2);
  EXPECT_EQ(writes, (std::vector<std::uint16_t>{0x3307}));  // the server texts, not changed, stay
  EXPECT_FALSE(HasText("not acknowledged"));
  // The PBX needs a reset: noted by the page, and once more as the sheet closes.
  EXPECT_EQ(theApp().ResetPending, 1);
  EXPECT_EQ(updates, 2);
}

// Every page of the sheet shows in turn; with ETHSHEET_PNG set (a path
// prefix) each is written to <prefix><n>.png for a look at it.
TEST_F(EquipmentViewLinkTest, EveryPageOfTheEthernetSheetShows) {
  LoadOffice();
  theApp().ProfileLevel = 2;
  // The desk's Yealink phone brings the Yealink page, which reads its files
  // from the provisioning server.
  testsupport::FakeHttpServer server;
  server.Serve("/v/IpPhones.csv", "h\nlk/;gs/;th/;sn/;ye/;po/;as/\n");
  server.Serve("/v/ye/Yealink.csv", "h\n6.70;y2;ye/f.rom\n");
  server.Serve("/v/ye/YealinkCust.csv", "h\nacme\n");
  testsupport::LoadItemText(TOKEN_VERSIONS_LIST_ADDRESS, ID_SYSTEM, server.Location("v/"));
  const char* prefix = std::getenv("ETHSHEET_PNG");
  int shown = 0;
  platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
    if (prefix) sheet.show();
    for (int i = 0; i < sheet.PageCount(); ++i) {
      EXPECT_TRUE(sheet.SetActivePage(i));
      EXPECT_TRUE(sheet.Page(i)->IsInitialised());
      ++shown;
      if (prefix) {
        QApplication::processEvents();
        EXPECT_TRUE(sheet.grab().toImage().save(QString::fromLocal8Bit(prefix) + QString::number(i) + ".png"));
      }
    }
    sheet.PressButton(platform::IDCANCEL);
    return sheet.result();
  });
  View().OnClickAt(false, Centre(View().CurrentLayout().Card(0)->subSlot[2]));
  // Network, LAN, WAN, secondary LAN, static routes, local networks, SIP,
  // DHCP, Yealink.
  EXPECT_EQ(shown, 9);
  EXPECT_TRUE(prompts_->Texts().empty());
}

TEST_F(EquipmentViewLinkTest, PrintAndPreviewRenderTheCabinet) {
  LoadOffice();
  // The page: a PDF printer offscreen.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(TempPath("equipment.pdf"));
  View().PaintPages(printer, 1, 1);
  EXPECT_GT(QFileInfo(TempPath("equipment.pdf")).size(), 0);
  // The scale: whole printer pixels per unit, 800 units high on a page.
  EXPECT_EQ(CNexaloView::PlanPrint(4800, 3300, 500).scale, 4.0);
  EXPECT_EQ(CNexaloView::PlanPrint(4800, 3300, 790).scale, 4.0);
  EXPECT_EQ(CNexaloView::PlanPrint(7900, 8000, 790).scale, 10.0);
  EXPECT_DOUBLE_EQ(CNexaloView::PlanPrint(250, 800, 500).scale, 0.5);
  EXPECT_EQ(View().PlanPrint(4800, 3300).Pages(), 1);
  // The preview paints its page, then the title is the program's again.
  frame_->SetFrameTitle("something else");
  bool found = false;
  QTimer::singleShot(50, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w); preview && preview->isVisible()) {
        found = true;
        preview->reject();
      }
    }
  });
  ASSERT_TRUE(Command(kCmdPrintPreview));
  EXPECT_TRUE(found);
  EXPECT_EQ(frame_->windowTitle(), "Telvane");
  // A drawing into an image covers the cabinet.
  QImage image(800, 700, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  View().Draw(painter);
  painter.end();
  EXPECT_NE(image.pixel(5, 5), QColor(Qt::black).rgb());
}

// The number of pages of a PDF file as Qt writes it.
int PdfPages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = file.readAll();
  int pages = 0;
  for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1))
    if (at + 11 < bytes.size() && bytes[at + 11] != 's') ++pages;
  return pages;
}

// A printed page holds the whole width of the drawing, whatever the cabinet,
// and a drawing taller than a page goes on over further pages.
TEST_F(EquipmentViewLinkTest, ThePrintoutHoldsTheWholeDrawing) {
  LoadOffice();
  View().SetCabinet(0);
  // A4 portrait at 72 dots per inch, inside the margins.
  constexpr int kPageWidth = 564;
  constexpr int kPageHeight = 800;
  // Three positions side by side.
  testsupport::LoadItemText(TOKEN_SYSTEM_TYPE, ID_SYSTEM, "8");
  View().Repaint();
  int right = 0;
  for (const auto& c : View().CurrentLayout().cards) right = std::max(right, c.box.right);
  ASSERT_GT(right, kPageWidth);
  for (const bool diagnostic : {false, true}) {
    SCOPED_TRACE(diagnostic);
    theApp().DiagnosticMode = diagnostic;
    const CNexaloView::PrintLayout plan = View().PlanPrint(kPageWidth, kPageHeight);
    EXPECT_LE(right * plan.scale, kPageWidth);
    EXPECT_EQ(plan.Pages(), 1);
  }
  theApp().DiagnosticMode = 0;

  // Forty IP phones on the Ethernet port: their labels reach far below 800.
  testsupport::ConfigBuilder b;
  for (int i = 0; i < 40; ++i) {
    const auto key = static_cast<std::uint16_t>(0x8100 + i);
    b.Extension(key, 0x0000, std::to_string(500 + i), "Phone").Text(0x011D, key, "c0a80064\x7f" "13c4");
  }
  testsupport::LoadItems(b.Items());
  theApp().EquipmentShown = 1;
  View().OnRelayout();
  const int height = View().CurrentLayout().neededHeight;
  ASSERT_GT(height, 806);
  const CNexaloView::PrintLayout plan = View().PlanPrint(kPageWidth, kPageHeight);
  ASSERT_GT(plan.Pages(), 1);
  EXPECT_GE(plan.pageTops.back() + plan.unitsPerPage, height);
  // The printer gets every page.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(TempPath("labels.pdf"));
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const int pages = View().PlanPrint(page.width(), page.height()).Pages();
  EXPECT_GT(pages, 1);
  View().PaintPages(printer, 1, pages);
  EXPECT_EQ(PdfPages(TempPath("labels.pdf")), pages);
}

// Reads a configuration file with a plug-in card and its extensions as the
// user does, then grabs the view. With EQUIPVIEW_PNG set, the picture is
// written there (see the README's development section).
TEST_F(EquipmentViewLinkTest, ViewAfterAFileReadGrabsTheCabinet) {
  testsupport::ConfigBuilder b;
  for (const auto& item : OfficeConfiguration()) b.Raw(item.token, item.id, item.value);
  b.Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_CO, PLUGIN_NONE);
  b.Extension(0x8010, 0x0100, "210", "Lab").Extension(0x8011, 0x0103, "211", "Hall");
  b.Extension(0x8012, 0x0000, "250", "Softphone").Text(0x011D, 0x8012, "c0a80020\x7f" "13c4");
  b.Number(0x2001, 0x4001, 0x0108).Number(0x2001, 0x4002, 0x0000);
  testsupport::StoreItems(b.Items());
  const std::string path = TempPath("office.mem").toStdString();
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  // With EQUIPVIEW_FILE set, the file is kept there for a look by hand.
  if (const char* keep = std::getenv("EQUIPVIEW_FILE")) {
    QFile::remove(QString::fromLocal8Bit(keep));
    EXPECT_TRUE(QFile::copy(QString::fromStdString(path), QString::fromLocal8Bit(keep)));
  }
  DataMem().Clear();
  SetConfigFileDialogHook([&](const ConfigFileDialogRequest&) { return ConfigFileDialogChoice{path, 1}; });
  ASSERT_TRUE(Command(kCmdReadFile));
  platform::DrainPostedMessages();
  CNexaloView& view = View();
  view.resize(820, 760);
  view.OnRelayout();
  EXPECT_FALSE(TheEquipmentLabels().eth.empty());
  const QImage image = view.grab().toImage();
  ASSERT_FALSE(image.isNull());
  // The plug-in card's face is drawn where its layout puts it.
  const EquipRect card = view.CurrentLayout().Card(1)->card;
  const QPoint at = view.LayoutToViewport(card.left + 5, card.top + 25);
  EXPECT_EQ(QColor(image.pixel(at + view.viewport()->pos())), QColor(0xE6, 0xE6, 0xE6));
  if (const char* out = std::getenv("EQUIPVIEW_PNG")) {
    EXPECT_TRUE(image.save(QString::fromLocal8Bit(out)));
  }
  SetConfigFileDialogHook(nullptr);
}

}  // namespace
}  // namespace linktest
