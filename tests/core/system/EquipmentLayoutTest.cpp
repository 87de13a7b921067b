// Where the equipment view draws the cabinet of each system type, what a click
// or the cursor finds under a point, and the expansion cabinets, which never
// reach past their own four positions or past position 63.
#include <gtest/gtest.h>

#include "../../support/SystemRecordByHand.h"

#include <algorithm>
#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "rules/EquipmentLayout.h"
#include "system/EquipmentModel.h"

namespace {

class EquipmentLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataMem().Clear();
    ResetConfigState();
    TheConfigImage().ResetState();  // the definitions, and a CPU card first in each unit
    SetSystemType(6);
  }
  void TearDown() override {
    TheConfigImage().ResetState();
    DataMem().Clear();
  }
  static const CEquipmentModel& Model() { return ConfigEquipment(); }
  // The detected equipment of diagnostic mode, which no item feeds.
  static void Detected(int position, int cardType) {
    ConfigEquipmentToLoad().detectedCardType[static_cast<std::size_t>(position)] = cardType;
  }
  // A card code, written off line (stored and applied: the ports follow).
  static void Card(int position, int type, int p1 = 1, int p2 = 1, int p3 = 1, int p4 = 1) {
    ASSERT_TRUE(WriteCardCode(position, type, p1, p2, p3, p4));
  }
  // By hand: the layouts of every type are tried, those below 6 too, which
  // no item gives.
  static void SetSystemType(int type) { testsupport::SystemRecordByHand::Record().systemType = type; }
  // A plug-in card at `position` with 4BCA in module 0 and ISDN-BRI in module 1.
  static void PlugInCard(int position) { Card(position, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI); }
  // The equipment derived again under the system type given by hand, as a
  // load ends.
  static void BuildPorts() { TheConfigImage().FinishLoad(); }
  static EquipmentLayout Layout(int type, int cabinet = 0, bool diagnostic = false, int expansions = 0) {
    LayoutInput in;
    in.systemType = type;
    in.configSystemType = ConfiguredSystemType();
    in.cabinet = cabinet;
    in.diagnostic = diagnostic;
    in.expansionCount = expansions;
    return BuildEquipmentLayout(Model(), in);
  }
  static std::vector<int> Positions(const EquipmentLayout& layout) {
    std::vector<int> out;
    for (const auto& c : layout.cards) out.push_back(c.position);
    return out;
  }
  static std::pair<int, int> Centre(const EquipRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
};

TEST_F(EquipmentLayoutTest, GridOfEachSystemTypeWithTheFirstPositionsInTheBottomRow) {
  const struct {
    int type;
    int rows;
    int columns;
    int gridTop;
    std::vector<int> positions;
  } cases[] = {
      {2, 1, 6, 220, {0, 1, 2, 3, 4, 5}},
      {5, 1, 3, 220, {0, 1, 2}},
      {6, 2, 2, 220, {0, 1, 2, 3}},
      {9, 2, 2, 220, {0, 1, 2, 3}},
      {10, 1, 2, 220, {0, 1}},
      {12, 2, 2, 220, {0, 1, 2, 3}},
      {13, 1, 1, 30, {0}},
      {14, 1, 1, 30, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const EquipmentLayout layout = Layout(c.type);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.gridTop, c.gridTop);
    EXPECT_EQ(Positions(layout), c.positions);
    // Position 0 sits in the left column of the bottom row.
    const CardSlotLayout* first = layout.Card(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->box, (EquipRect{20, c.gridTop + 70 * (c.rows - 1), 200, c.gridTop + 70 * (c.rows - 1) + 62}));
    EXPECT_EQ(first->card, (EquipRect{23, first->box.top + 2, 200, first->box.top + 62}));
    EXPECT_EQ(first->subSlot[3], (EquipRect{23 + 135, first->box.top + 32, 65 + 135, first->box.top + 62}));
  }
  // Diagnostic mode leaves room for the legend.
  EXPECT_EQ(Layout(6, 0, true).gridTop, 270);
  EXPECT_EQ(Layout(13, 0, true).gridTop, 80);
}

TEST_F(EquipmentLayoutTest, AnExpansionCabinetIsItsOwnFourPositionsAndNeverPast63) {
  // Expansion 1 of a six-position type, and the last expansion.
  EXPECT_EQ(Positions(Layout(2, 1)), (std::vector<int>{4, 5, 6, 7}));
  EXPECT_EQ(Positions(Layout(2, 15)), (std::vector<int>{60, 61, 62, 63}));
  EXPECT_EQ(Positions(Layout(6, 15)), (std::vector<int>{60, 61, 62, 63}));
  EXPECT_EQ(Positions(Layout(5, 2)), (std::vector<int>{8, 9, 10}));
  // Whatever the cabinet, nothing beyond the model.
  for (int cabinet = 0; cabinet < 16; ++cabinet)
    for (int type = 0; type < kSystemTypeCount; ++type)
      for (int p : Positions(Layout(type, cabinet))) {
        EXPECT_GE(p, 4 * cabinet);
        EXPECT_LT(p, std::min(64, 4 * cabinet + (cabinet ? 4 : 6)));
      }
  // An expansion head shows as such.
  const EquipmentLayout exp = Layout(6, 3);
  ASSERT_NE(exp.Card(12), nullptr);
  EXPECT_TRUE(exp.Card(12)->expansionHead);
  EXPECT_TRUE(exp.Card(12)->cpu);
}

TEST_F(EquipmentLayoutTest, PortColumnsOfTheModules) {
  PlugInCard(1);  // bottom row of type 6: ports below the card
  PlugInCard(2);  // top row: ports above
  BuildPorts();
  const EquipmentLayout layout = Layout(6);
  const CardSlotLayout& below = *layout.Card(1);
  const EquipRect s0 = below.subSlot[0];
  const EquipRect s1 = below.subSlot[1];
  // Module 0 (4BCA): four ports 70 units under the sub-slot's top, 18 apart.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(below.port[static_cast<std::size_t>(i)],
              (EquipRect{s0.left, s0.top + 70 + 18 * i, s0.left + 86, s0.top + 70 + 18 * i + 17}));
  // Module 1 (ISDN-BRI): 160 units down and 43 to the left; only its ports
  // 4 and 6 exist, but all four boxes are drawn.
  EXPECT_EQ(below.portBox[5], (EquipRect{s1.left - 43, s1.top + 160 + 18, s1.left + 43, s1.top + 160 + 35}));
  EXPECT_FALSE(below.port[4].IsEmpty());
  EXPECT_TRUE(below.port[5].IsEmpty());
  EXPECT_FALSE(below.port[6].IsEmpty());
  // Its connector is cut around module 0's ports.
  ASSERT_EQ(below.connectors.size(), 3u);
  EXPECT_EQ(below.connectors[1].y2, s1.bottom + 44);
  EXPECT_EQ(below.connectors[2].y1, s1.bottom + 115);
  const CardSlotLayout& above = *layout.Card(2);
  EXPECT_EQ(above.port[0].top, above.subSlot[0].top - 230);
  EXPECT_EQ(above.port[4].top, above.subSlot[1].top - 140);
  // Empty sub-slots and the CPU card have no port column.
  EXPECT_FALSE(below.hasPorts[2]);
  EXPECT_FALSE(layout.Card(0)->hasPorts[0]);
}

TEST_F(EquipmentLayoutTest, OnePositionTypesPutThePortsBelowTheCard) {
  SetSystemType(13);
  PlugInCard(0);
  BuildPorts();
  const EquipmentLayout layout = Layout(13);
  const CardSlotLayout& card = *layout.Card(0);
  EXPECT_GT(card.port[0].top, card.card.bottom);
}

TEST_F(EquipmentLayoutTest, WhatAClickOpens) {
  PlugInCard(1);
  BuildPorts();
  Card(3, CARD_NONE);
  Detected(0, CARD_CPU);
  Detected(1, CARD_PLUG_IN);
  const EquipmentLayout layout = Layout(6, 0, false, 2);
  const CardSlotLayout& cpu = *layout.Card(0);
  const CardSlotLayout& plug = *layout.Card(1);
  const CardSlotLayout& empty = *layout.Card(3);
  const EquipRect cardBody{plug.card.left + 2, plug.card.top + 2, plug.card.left + 10, plug.card.top + 10};

  const struct Case {
    const char* what;
    int configType;
    bool diagnostic;
    bool watching;
    EquipRect at;
    EquipAction action;
    int position;
    int subSlot;
    int port;
    bool profile;
  } cases[] = {
      {"plug-in sub-slot", 6, false, false, plug.subSlot[1], EquipAction::PlugInDialog, 1, 1, -1, true},
      {"port of the 4BCA", 6, false, false, plug.port[2], EquipAction::PortDialog, 1, -1, 2, true},
      {"box of a missing port", 6, false, false, plug.portBox[5], EquipAction::None, -1, -1, -1, false},
      {"plug-in card body", 6, false, false, cardBody, EquipAction::CardDialog, 1, -1, -1, true},
      {"empty position", 6, false, false, empty.card, EquipAction::CardDialog, 3, -1, -1, true},
      {"CPU voice mail", 6, false, false, cpu.subSlot[1], EquipAction::VoiceMailDialog, 0, 1, -1, true},
      {"CPU Ethernet card", 6, false, false, cpu.subSlot[2], EquipAction::EthCardSheet, 0, 2, -1, true},
      {"CPU sub-slot 0, type 6", 6, false, false, cpu.subSlot[0], EquipAction::PlugInDialog, 0, 2, -1, true},
      {"CPU sub-slot 0, type 12", 12, false, false, cpu.subSlot[0], EquipAction::None, -1, -1, -1, false},
      {"CPU sub-slot 3", 6, false, false, cpu.subSlot[3], EquipAction::None, -1, -1, -1, false},
      {"diagnostic T0 port", 6, true, false, plug.port[4], EquipAction::T0Popup, 1, -1, 4, false},
      {"diagnostic BCA port", 6, true, false, plug.port[0], EquipAction::None, -1, -1, -1, false},
      {"diagnostic T0 port while watching", 6, true, true, plug.port[4], EquipAction::None, -1, -1, -1, false},
      {"diagnostic sub-slot", 6, true, false, plug.subSlot[0], EquipAction::None, -1, -1, -1, false},
      {"diagnostic empty position", 6, true, false, empty.card, EquipAction::None, -1, -1, -1, false},
      {"diagnostic CPU card", 6, true, false, cpu.card, EquipAction::PingPopup, 0, -1, 2, false},
      {"diagnostic CPU card while watching", 6, true, true, cpu.card, EquipAction::None, -1, -1, -1, false},
      {"Master", 6, false, false, layout.master, EquipAction::ShowCabinet, -1, -1, -1, false},
      {"nothing", 6, false, false, EquipRect{700, 600, 710, 610}, EquipAction::None, -1, -1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetSystemType(c.configType);
    ClickContext ctx{c.diagnostic, c.watching, c.configType};
    const auto [x, y] = Centre(c.at);
    const EquipClick click = ResolveClick(layout, Model(), ctx, x, y);
    EXPECT_EQ(click.action, c.action);
    if (c.action == EquipAction::None || c.action == EquipAction::ShowCabinet) continue;
    EXPECT_EQ(click.position, c.position);
    if (c.subSlot >= 0) {
      EXPECT_EQ(click.subSlot, c.subSlot);
    }
    EXPECT_EQ(click.port, c.port);
    EXPECT_EQ(click.needsProfile, c.profile);
  }
  // The CPU card's sub-slot 0 opens its third module, drawn as sub-slot 0.
  SetSystemType(6);
  const auto [x0, y0] = Centre(cpu.subSlot[0]);
  EXPECT_EQ(ResolveClick(layout, Model(), {false, false, 6}, x0, y0).selectedSubSlot, 0);
  // Edges belong to a box.
  const EquipClick edge = ResolveClick(layout, Model(), {false, false, 6}, plug.port[2].right, plug.port[2].bottom);
  EXPECT_EQ(edge.action, EquipAction::PortDialog);
  // The cabinet list: the second expansion entry shows cabinet 2.
  const auto [ex, ey] = Centre(layout.expansions[1]);
  const EquipClick cabinet = ResolveClick(layout, Model(), {}, ex, ey);
  EXPECT_EQ(cabinet.action, EquipAction::ShowCabinet);
  EXPECT_EQ(cabinet.cabinet, 2);
}

TEST_F(EquipmentLayoutTest, ClicksFindTheirCardOnEverySystemType) {
  // Every position that is no CPU card holds a plug-in card with ports; a
  // click on its body, its second module and its first port finds that
  // position, whatever the grid of the system type.
  for (const int type : {2, 5, 6, 9, 10, 12, 13, 14}) {
    SCOPED_TRACE(testing::Message() << "system type " << type);
    DataMem().Clear();
    TheConfigImage().ResetState();  // a CPU card first in each unit again
    SetSystemType(type);
    for (int p = 0; p < 16; ++p)
      if (Model().cardType[static_cast<std::size_t>(p)] != CARD_CPU) PlugInCard(p);
    BuildPorts();
    const EquipmentLayout layout = Layout(type);
    ASSERT_FALSE(layout.cards.empty());
    const ClickContext ctx{false, false, type};
    for (const CardSlotLayout& slot : layout.cards) {
      SCOPED_TRACE(testing::Message() << "position " << slot.position);
      if (Model().cardType[static_cast<std::size_t>(slot.position)] == CARD_CPU) continue;
      const EquipClick body = ResolveClick(layout, Model(), ctx, slot.card.left + 2, slot.card.top + 2);
      EXPECT_EQ(body.action, EquipAction::CardDialog);
      EXPECT_EQ(body.position, slot.position);
      const auto [sx, sy] = Centre(slot.subSlot[1]);
      const EquipClick module = ResolveClick(layout, Model(), ctx, sx, sy);
      EXPECT_EQ(module.action, EquipAction::PlugInDialog);
      EXPECT_EQ(module.position, slot.position);
      EXPECT_EQ(module.subSlot, 1);
      const auto [px, py] = Centre(slot.port[0]);
      const EquipClick port = ResolveClick(layout, Model(), ctx, px, py);
      EXPECT_EQ(port.action, EquipAction::PortDialog);
      EXPECT_EQ(port.position, slot.position);
      EXPECT_EQ(port.port, 0);
    }
  }
}

TEST_F(EquipmentLayoutTest, ClicksInsideAnExpansionCabinet) {
  // Expansion 2 shows positions 8..11: its CPU card (the expansion's head)
  // in 8, a plug-in card in 9, nothing in 10.
  Card(8, CARD_CPU);
  Detected(8, CARD_CPU);
  PlugInCard(9);
  Card(10, CARD_NONE);
  BuildPorts();
  const EquipmentLayout layout = Layout(12, 2, false, 2);
  ASSERT_EQ(Positions(layout), (std::vector<int>{8, 9, 10, 11}));
  const CardSlotLayout& head = *layout.Card(8);
  const CardSlotLayout& plug = *layout.Card(9);
  const CardSlotLayout& empty = *layout.Card(10);
  const struct Case {
    const char* what;
    bool diagnostic;
    EquipRect at;
    EquipAction action;
    int position;
    int subSlot;
    int port;
  } cases[] = {
      {"head's voice-mail place", false, head.subSlot[1], EquipAction::None, -1, -1, -1},
      {"head's Ethernet place", false, head.subSlot[2], EquipAction::None, -1, -1, -1},
      {"head's sub-slot 0", false, head.subSlot[0], EquipAction::None, -1, -1, -1},
      {"plug-in module", false, plug.subSlot[0], EquipAction::PlugInDialog, 9, 0, -1},
      {"plug-in port", false, plug.port[2], EquipAction::PortDialog, 9, -1, 2},
      {"plug-in card body", false, EquipRect{plug.card.left + 2, plug.card.top + 2, plug.card.left + 8,
                                             plug.card.top + 8},
       EquipAction::CardDialog, 9, -1, -1},
      {"empty position", false, empty.card, EquipAction::CardDialog, 10, -1, -1},
      {"diagnostic T0 port", true, plug.port[4], EquipAction::T0Popup, 9, -1, 4},
      {"diagnostic head card", true, head.card, EquipAction::PingPopup, 8, -1, 2},
      {"Master", false, layout.master, EquipAction::ShowCabinet, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [x, y] = Centre(c.at);
    const EquipClick click = ResolveClick(layout, Model(), {c.diagnostic, false, 6}, x, y);
    EXPECT_EQ(click.action, c.action);
    if (c.action == EquipAction::ShowCabinet) {
      EXPECT_EQ(click.cabinet, 0);
    }
    if (c.position < 0) continue;
    EXPECT_EQ(click.position, c.position);
    if (c.subSlot >= 0) {
      EXPECT_EQ(click.subSlot, c.subSlot);
    }
    EXPECT_EQ(click.port, c.port);
  }
}

TEST_F(EquipmentLayoutTest, TheDrawingIsAsWideAsItsCabinet) {
  // Four positions in two columns fit the usual width; six side by side,
  // and the cabinet list beside them, need more.
  EXPECT_EQ(Layout(6).neededWidth, kLayoutWidth);
  for (const int expansions : {0, 2}) {
    SCOPED_TRACE(expansions);
    const EquipmentLayout six = Layout(2, 0, false, expansions);
    ASSERT_EQ(six.columns, 6);
    int right = 0;
    for (const auto& slot : six.cards) right = std::max(right, slot.box.right);
    for (const auto& e : six.expansions) right = std::max(right, e.right);
    EXPECT_GT(right, kLayoutWidth);
    EXPECT_GE(six.neededWidth, right + 20);
  }
}

TEST_F(EquipmentLayoutTest, AModemPortAsksNothingAndOpensNothing) {
  Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_NONE, PLUGIN_CO_MDM, PLUGIN_NONE);
  BuildPorts();
  const EquipmentLayout layout = Layout(6);
  const CardSlotLayout& plug = *layout.Card(1);
  int modem = -1, trunk = -1;
  for (int port = 8; port < 12; ++port) {
    const CPortInfo* info = FindPortInfo(1, static_cast<unsigned>(port));
    if (info && info->type == PORT_POPC && modem < 0) modem = port;
    if (info && info->type == PORT_CO && trunk < 0) trunk = port;
  }
  ASSERT_GE(modem, 0);
  ASSERT_GE(trunk, 0);
  auto click = [&](int port) {
    const auto [x, y] = Centre(plug.port[static_cast<std::size_t>(port)]);
    return ResolveClick(layout, Model(), {false, false, 6}, x, y);
  };
  const EquipClick onModem = click(modem);
  EXPECT_EQ(onModem.action, EquipAction::Consumed);
  EXPECT_FALSE(onModem.needsProfile);
  EXPECT_EQ(click(trunk).action, EquipAction::PortDialog);  // its trunk port opens its dialog
  EXPECT_TRUE(click(trunk).needsProfile);
  const auto [x, y] = Centre(plug.port[static_cast<std::size_t>(modem)]);
  EXPECT_FALSE(HandCursorAt(layout, Model(), {false, false, 6}, x, y));
}

TEST_F(EquipmentLayoutTest, HandCursor) {
  PlugInCard(1);
  BuildPorts();
  Detected(0, CARD_CPU);
  const EquipmentLayout layout = Layout(6, 0, false, 1);
  const CardSlotLayout& cpu = *layout.Card(0);
  const CardSlotLayout& plug = *layout.Card(1);
  auto hand = [&](const EquipRect& r, bool diagnostic, bool watching = false) {
    const auto [x, y] = Centre(r);
    return HandCursorAt(layout, Model(), {diagnostic, watching, 6}, x, y);
  };
  EXPECT_TRUE(hand(plug.subSlot[0], false));
  EXPECT_TRUE(hand(plug.port[0], false));
  EXPECT_TRUE(hand(cpu.subSlot[1], false));   // voice mail
  EXPECT_TRUE(hand(cpu.subSlot[0], false));   // type 6
  EXPECT_TRUE(hand(cpu.subSlot[2], false));   // the Ethernet card
  EXPECT_FALSE(hand(cpu.subSlot[3], false));
  EXPECT_FALSE(hand(plug.portBox[5], false));  // no such port
  EXPECT_TRUE(hand(layout.master, false));
  // Diagnostic mode: the T0 port and the detected CPU card, unless a monitor watches.
  EXPECT_TRUE(hand(plug.port[4], true));
  EXPECT_FALSE(hand(plug.port[0], true));
  EXPECT_FALSE(hand(plug.subSlot[0], true));
  EXPECT_TRUE(hand(cpu.card, true));
  EXPECT_FALSE(hand(cpu.card, true, true));
  EXPECT_FALSE(hand(plug.port[4], true, true));
}

TEST_F(EquipmentLayoutTest, CabinetListOnlyWithExpansions) {
  EXPECT_TRUE(Layout(6).expansions.empty());
  EXPECT_TRUE(Layout(6).master.IsEmpty());
  const EquipmentLayout layout = Layout(6, 0, false, 2);
  EXPECT_EQ(layout.master, (EquipRect{20 + 188 * 2, 220, 20 + 188 * 2 + 165, 238}));
  ASSERT_EQ(layout.expansions.size(), 2u);
  EXPECT_EQ(layout.expansions[1].top, 260);
}

TEST_F(EquipmentLayoutTest, LabelListsGrowTheDrawing) {
  LayoutInput in;
  in.systemType = 6;
  in.configSystemType = 6;
  in.ethLabels = 40;
  const EquipmentLayout layout = BuildEquipmentLayout(Model(), in);
  ASSERT_EQ(layout.eth.boxes.size(), 40u);
  const EquipRect eth = layout.Card(0)->subSlot[2];
  EXPECT_EQ(layout.eth.boxes[0], (EquipRect{eth.left, eth.bottom, eth.left + 42 + 45, eth.bottom + 16}));
  EXPECT_EQ(layout.eth.boxes[3].left, eth.left - 3);  // each one unit further left
  EXPECT_EQ(layout.neededHeight, layout.eth.boxes.back().bottom);
  EXPECT_GT(layout.neededHeight, kMinLayoutHeight);
  // An expansion's Ethernet labels are not drawn.
  in.cabinet = 1;
  EXPECT_TRUE(BuildEquipmentLayout(Model(), in).eth.boxes.empty());
  in.cabinet = 0;
  in.ethLabels = 0;
  EXPECT_EQ(BuildEquipmentLayout(Model(), in).neededHeight, kMinLayoutHeight);
}

// A printout's pages each take a band of the drawing; a label that would
// cross a page's bottom begins the next page instead.
TEST_F(EquipmentLayoutTest, PrintBandsCutNoLabelInTwo) {
  LayoutInput in;
  in.systemType = 6;
  in.configSystemType = 6;
  in.ethLabels = 40;
  const EquipmentLayout layout = BuildEquipmentLayout(Model(), in);
  EXPECT_EQ(PrintBandTops(layout, layout.neededHeight), (std::vector<int>{0}));
  for (const int band : {400, 500, 800}) {
    SCOPED_TRACE(band);
    const std::vector<int> tops = PrintBandTops(layout, band);
    ASSERT_GE(tops.size(), 2u);
    EXPECT_EQ(tops.front(), 0);
    EXPECT_GE(tops.back() + band, layout.neededHeight);
    for (std::size_t i = 1; i < tops.size(); ++i) {
      EXPECT_GT(tops[i], tops[i - 1]);
      EXPECT_LE(tops[i] - tops[i - 1], band);
      for (const EquipRect& box : layout.eth.boxes) EXPECT_FALSE(box.top < tops[i] && box.bottom > tops[i]);
    }
  }
}

TEST_F(EquipmentLayoutTest, LegendOfTheSixteenStates) {
  EXPECT_EQ(LegendSwatch(0), (EquipRect{20, 10, 35, 25}));
  EXPECT_EQ(LegendSwatch(7), (EquipRect{130, 30, 145, 45}));
  EXPECT_EQ(LegendSwatch(15), (EquipRect{350, 50, 365, 65}));
  EXPECT_EQ(LegendNameField(15).Width(), 90);
}

TEST_F(EquipmentLayoutTest, ExpansionsComeFromTheExpansionTable) {
  // Items read as a load reads them: stored and applied to the image.
  auto read = [](std::uint16_t token, std::uint16_t id, const std::string& v) {
    const CDataMemRec& rec = DataMem().Store(token, id, v.c_str(), v.size() + 1);
    TheConfigImage().ApplyItem(token, id, rec.Value(), rec.ValueLength());
  };
  read(0x3C03, 0x1305, "Magazzino\xe8");  // an accented name (Windows-1252)
  read(0x3C02, 0x1305, "b");
  read(0x3C03, 0x1302, "Warehouse-long-name");
  read(0x3C02, 0x1302, "9");
  read(0x3C01, 0x1307, "a000007");  // no name: the address stands for it
  read(0x3C02, 0x1307, "a");
  read(0x3C02, 0x1306, "ff");  // not a system type
  // Items of an expansion whose creation stopped half way, with no record.
  const std::string orphan = "a000009";
  DataMem().Store(0x3C01, 0x1308, orphan.c_str(), orphan.size() + 1);

  const auto list = ListExpansions();
  ASSERT_EQ(list.size(), 4u);
  struct Row {
    int number;
    int systemType;
    std::string text;
  };
  const Row rows[] = {{2, 9, "EXP 2-Warehouse-"},  // names keep 10 characters
                      {5, 11, "EXP 5-Magazzino\xc3\xa8"},
                      {6, 6, "EXP 6-0.0.0.0"},
                      {7, 10, "EXP 7-10.0.0.7"}};
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i].number, rows[i].number);
    EXPECT_EQ(list[i].systemType, rows[i].systemType);
    EXPECT_EQ(CabinetListText(list[i]), rows[i].text);
  }
  EXPECT_EQ(list[3].label, "7-10.0.0.7");
  EXPECT_EQ(CabinetSystemType(2), 9);
  EXPECT_EQ(CabinetSystemType(4), 6);  // no record
  EXPECT_EQ(CabinetSystemType(8), 6);  // items without a record
  SetSystemType(12);
  EXPECT_EQ(CabinetSystemType(0), 12);
}

}  // namespace
