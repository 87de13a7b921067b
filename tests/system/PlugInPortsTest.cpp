// Placing a plug-in module creates its ports with their defaults and what
// works on them: extensions numbered from the base the installer gives,
// trunk lines (with trunk number 0x0200 when there is none), and the
// operator group of the first operator extension. The tree shows what was
// made; a creation that stops says which ports it left.
//
// The cabinet: a CPU card in position 0 and an empty plug-in card in
// position 1, with the two service extensions of a new configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SystemFixture.h"
#include "extensions/ExtensionRecords.h"
#include "groups/GroupRecords.h"
#include "platform/Messages.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "kit/TableModule.h"
#include "shell/MainWindow.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"
#include "system/EquipmentModel.h"
#include "rules/PlugInPorts.h"
#include "system/PortInfo.h"
#include "system/PortLabel.h"
#include "equipment/ui/BaseNum.h"
#include "equipment/ui/ConfPlug.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "equipment/ui/PlugInPortCreation.h"
#include "trunks/RouteRecords.h"
#include "trunks/TrunkLineRecords.h"
#include "trunks/TrunkNumberRecords.h"

namespace systemtest {
namespace {

using platform::IDOK;

class PlugInPortsTest : public SystemFixture {
 protected:
  void SetUp() override {
    SystemFixture::SetUp();
    theApp().ProfileLevel = 1;
    MainWindowParts window = AssembleMainWindow();
    frame_ = std::move(window.frame);
    tab_ = window.list;
    tree_ = window.tree;
    CEquipmentModel& model = ConfigEquipmentToLoad();  // the definitions, parsed anew
    model.Clear();
    ParseSystemTypeText(model);
    ASSERT_TRUE(WriteDefaultCardCodes(model, true));  // stored as items, as a new configuration does
    testsupport::LoadItems(
        testsupport::ConfigBuilder().Card(0, CARD_CPU, 1, 1, 1, 1).Card(1, CARD_PLUG_IN, 1, 1, 1, 1).Items());
    TheConfigImage().FinishLoad();
    ASSERT_TRUE(TheConfigImage().extensions.CreateServiceExtensions());
    MarkWrites();
  }
  void TearDown() override {
    ExpectRecordsFollowStoredItems();
    platform::Dialog::ClearModalHooks();
    platform::DrainPostedMessages();
    tree_ = nullptr;
    tab_ = nullptr;
    frame_.reset();
    ConfigEquipmentToLoad().Clear();
    SystemFixture::TearDown();
  }

  // Places the plug-in named `name` through the plug-in dialog; its result.
  int Place(int position, int module, const std::string& name) {
    int result = -1;
    platform::Dialog::SetModalHook<CConfPlug>([&](CConfPlug& d) {
      auto* list = d.ControlAs<platform::ListBox>(CConfPlug::kList);
      const int row = list->FindStringExact(name);
      EXPECT_GE(row, 0) << name;
      list->setCurrentRow(row);
      d.PressButton(IDOK);
      result = d.result();
      return d.result();
    });
    OpenPlugInDialog(position, module);
    platform::DrainPostedMessages();
    return result;
  }
  // Answers the base-number dialogs with these numbers, in turn; a dialog
  // beyond them fails the test.
  void AnswerBases(std::vector<std::string> numbers) {
    bases_ = std::move(numbers);
    asked_.clear();
    platform::Dialog::SetModalHook<CBaseNum>([this](CBaseNum& d) {
      asked_.push_back(d.windowTitle().toStdString() + " " + d.GetItemText(CBaseNum::kNumberEdit));
      if (asked_.size() > bases_.size()) {
        ADD_FAILURE() << "unexpected base-number dialog " << asked_.back();
        d.PressButton(IDOK);
        return d.result();
      }
      d.SetItemText(CBaseNum::kNumberEdit, bases_[asked_.size() - 1]);
      d.PressButton(IDOK);
      return d.result();
    });
  }
  std::vector<std::uint32_t> Leaves(int kind) const {
    std::vector<std::uint32_t> keys;
    for (const auto& leaf : tree_->Root(kind).leaves) keys.push_back(leaf->key);
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  static std::string NumberOf(std::uint16_t key) {
    const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
    return ext ? ext->number : "<none>";
  }
  static std::string PortOf(std::uint16_t key) {
    const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
    return ext ? FormatPortLabel(ext->port.GetCard(), ext->port.GetPort()) : "<none>";
  }
  static int PortType(unsigned card, unsigned port) {
    const CPortInfo* info = FindPortInfo(card, port);
    return info ? info->type : -1;
  }

  std::unique_ptr<CSplitterFrame> frame_;
  // The frame's table list and navigation tree.
  CTab* tab_ = nullptr;
  CTree* tree_ = nullptr;
  std::vector<std::string> bases_;
  std::vector<std::string> asked_;
};

TEST_F(PlugInPortsTest, FirstAnaloguePlugInAsksTheBaseOnceAndItsExtensionsShowInTheTable) {
  AnswerBases({"200"});
  Place(1, 0, "4BCA");
  EXPECT_EQ(asked_, (std::vector<std::string>{"Base number extensions 200"}));
  for (unsigned port = 0; port < 4; ++port) {
    SCOPED_TRACE(port);
    const auto code = static_cast<std::uint16_t>(0x0100 | port);
    const auto key = static_cast<std::uint16_t>(0x8000 | port);
    EXPECT_EQ(PortType(1, port), PORT_BCA);
    EXPECT_EQ(Stored(0x3301, code), Text("105"));
    EXPECT_EQ(Stored(0x3302, code), Text("0"));
    EXPECT_EQ(NumberOf(key), std::to_string(200 + port));
    EXPECT_EQ(PortOf(key), "1/0" + std::to_string(port));
    EXPECT_EQ(Stored(0x0101, key), Text(std::to_string(100 + port)));
    EXPECT_EQ(Stored(0x0102, key), Text(std::to_string(200 + port)));
  }
  // The first analogue extension of the configuration is the operator: the
  // operator group is made with it as its member.
  const CCallGroup* operators = TheConfigImage().groups.FindByKey(0x2000);
  ASSERT_NE(operators, nullptr);
  EXPECT_EQ(operators->members, (std::vector<std::uint16_t>{0x8000}));
  // The tree shows the new extensions and the group.
  const std::vector<std::uint32_t> leaves = Leaves(TK_EXTENSIONS);
  for (std::uint32_t key = 0x8000; key < 0x8004; ++key)
    EXPECT_NE(std::find(leaves.begin(), leaves.end(), key), leaves.end()) << std::hex << key;
  EXPECT_EQ(Leaves(TK_GROUPS), (std::vector<std::uint32_t>{0x2000}));

  // A second analogue plug-in asks nothing and numbers on from the base.
  AnswerBases({});
  Place(1, 2, "4BCA");
  EXPECT_TRUE(asked_.empty());
  for (unsigned port = 8; port < 12; ++port) {
    const auto key = static_cast<std::uint16_t>(0x8004 + port - 8);
    EXPECT_EQ(NumberOf(key), std::to_string(204 + port - 8)) << port;
    EXPECT_EQ(PortOf(key), FormatPortLabel(1, port)) << port;
  }
  EXPECT_EQ(TheConfigImage().extensions.Count(), 10u);
  EXPECT_EQ(TheConfigImage().groups.FindByKey(0x2000)->members, (std::vector<std::uint16_t>{0x8000}));
}

TEST_F(PlugInPortsTest, TheNumbersStartAtTheBaseTheInstallerGives) {
  AnswerBases({"310"});
  Place(1, 1, "4BCA");
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(NumberOf(0x8000), "310");
  EXPECT_EQ(NumberOf(0x8003), "313");
  EXPECT_EQ(PortOf(0x8000), "1/04");
}

// The numbers of the new extensions pass over those a group or a feature
// code uses, as a creation by hand would find them, without asking.
TEST_F(PlugInPortsTest, NewExtensionsSkipTheNumbersOfGroupsAndFeatureCodes) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x2401, 0x2001, "202").Text(0x2501, 0x13, "204").Items());
  AnswerBases({"200"});
  Place(1, 1, "4BCA");
  EXPECT_TRUE(Prompts().AllAnswered());
  std::vector<std::string> numbers;
  for (std::uint16_t key = 0x8000; key <= 0x8003; ++key) numbers.push_back(NumberOf(key));
  EXPECT_EQ(numbers, (std::vector<std::string>{"200", "201", "203", "205"}));
}

TEST_F(PlugInPortsTest, IsdnPlugInCreatesTwoLinesPerPortAndTheFirstTrunkNumber) {
  AnswerBases({});
  Place(1, 1, "ISDN-BRI");
  // Two T0 ports, 1/04 and 1/06.
  for (std::uint16_t code : {0x0104, 0x0106}) {
    EXPECT_EQ(PortType(1, code & 0xFF), PORT_T0) << code;
    EXPECT_EQ(Stored(0x3301, code), Text("4"));
    EXPECT_EQ(Stored(0x3302, code), Text("0"));
  }
  EXPECT_EQ(PortType(1, 5), -1);
  // Trunk number 0x0200 with its defaults comes first and takes the lines of
  // the first port; once a trunk number exists, basic-rate lines go to none.
  const CTrunkNumber* number = TheConfigImage().trunkNumbers.FindByKey(0x0200);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(Stored(0x2113, 0x0200), Text("0"));
  EXPECT_EQ(number->lines, (std::vector<std::uint16_t>{0x4000, 0x4001}));
  EXPECT_EQ(TheConfigImage().trunkLines.FormatLinesAt(0x0104, false), "0-0,0-1");
  EXPECT_EQ(TheConfigImage().trunkLines.FormatLinesAt(0x0106, false), "0-2,0-3");
  EXPECT_EQ(Stored(0x2001, 0x4003), Text("106"));
  // No extension, and the tree shows the lines and the number.
  EXPECT_EQ(TheConfigImage().extensions.Count(), 2u);
  EXPECT_EQ(Leaves(TK_TRUNK_LINES), (std::vector<std::uint32_t>{0x4000, 0x4001, 0x4002, 0x4003}));
  EXPECT_EQ(Leaves(TK_TRUNK_NUMBERS), (std::vector<std::uint32_t>{0x0200}));
}

// The PBX keeps the card's old code while the plug-in's write waits (it
// announces the code it holds): no module shows, and no port, trunk line or
// trunk number is made for it.
TEST_F(PlugInPortsTest, APlugInThePbxDidNotTakeGetsNoPorts) {
  AnswerBases({});
  testsupport::ChattyLink link;
  link.AnnounceWhileWaiting(0x3201, 1, std::string{static_cast<char>(CARD_PLUG_IN), 1, 1, 1, 1});
  Place(1, 1, "ISDN-BRI");
  EXPECT_EQ(ConfigEquipment().plugInType[1], (std::array<std::int32_t, 4>{1, 1, 1, 1}));
  for (unsigned port : {4u, 5u, 6u, 7u}) EXPECT_EQ(PortType(1, port), -1) << port;
  EXPECT_EQ(TheConfigImage().trunkLines.FindByKey(0x4000), nullptr);
  EXPECT_EQ(TheConfigImage().trunkNumbers.FindByKey(0x0200), nullptr);
  EXPECT_TRUE(Leaves(TK_TRUNK_LINES).empty());
  EXPECT_TRUE(Leaves(TK_TRUNK_NUMBERS).empty());
}

// The PBX drops the plug-in (it announces the card's code without it) while
// the first trunk line made for it waits: the trunk number made for the
// plug-in goes back with the lines, on the PBX and in the tree, as the
// message that nothing is created for it says.
TEST_F(PlugInPortsTest, APlugInDroppedDuringItsCreationTakesBackItsTrunkNumber) {
  AnswerBases({});
  testsupport::ChattyLink link;
  link.AnnounceWhileWaiting(0x2001, 0x4000, 0x3201, 1, std::string{static_cast<char>(CARD_PLUG_IN), 1, 1, 1, 1});
  Prompts().Expect(IDOK, "The Pabx no longer holds this plug-in: nothing is created for it");
  Place(1, 1, "ISDN-BRI");
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ConfigEquipment().plugInType[1], (std::array<std::int32_t, 4>{1, 1, 1, 1}));
  EXPECT_EQ(TheConfigImage().trunkLines.FindByKey(0x4000), nullptr);
  EXPECT_EQ(TheConfigImage().trunkNumbers.FindByKey(0x0200), nullptr);
  EXPECT_FALSE(HasItemsOfId(0x0200, 0x2100, 0xFF00));
  EXPECT_TRUE(Leaves(TK_TRUNK_LINES).empty());
  EXPECT_TRUE(Leaves(TK_TRUNK_NUMBERS).empty());
}

// The same drop, with route 0 absent or already holding a line of another
// port: route 0 goes back to what it was before the creation (absent, or its
// own line alone), and an emptied line list is never written.
TEST_F(PlugInPortsTest, APlugInDroppedDuringItsCreationLeavesRouteZeroAsItWas) {
  struct Case {
    const char* name;
    bool heldBefore;
  };
  for (const Case c : {Case{"route 0 absent", false}, Case{"route 0 with line 0-5 of 1/08", true}}) {
    SCOPED_TRACE(c.name);
    if (c.heldBefore)
      testsupport::LoadItems(testsupport::ConfigBuilder()
                                 .Text(0x2001, 0x4005, "108")
                                 .Text(0x2301, 0x0300, "4005")
                                 .Text(0x2302, 0x0300, "0")
                                 .Items());
    AnswerBases({});
    testsupport::ChattyLink link;
    link.AnnounceWhileWaiting(0x2001, 0x4000, 0x3201, 1, std::string{static_cast<char>(CARD_PLUG_IN), 1, 1, 1, 1});
    Prompts().Expect(IDOK, "The Pabx no longer holds this plug-in: nothing is created for it");
    Place(1, 1, "ISDN-BRI");
    EXPECT_TRUE(Prompts().AllAnswered());
    for (const std::string& op : testsupport::SentItemOps(link))
      if (op.rfind("W 2301 300", 0) == 0) EXPECT_NE(op.find_first_of("0123456789abcdef", 10), std::string::npos) << op;
    const CRoute* route = TheConfigImage().routes.FindByKey(0x0300);
    if (c.heldBefore) {
      EXPECT_EQ(Stored(0x2301, 0x0300), Text("4005"));
      EXPECT_EQ(Stored(0x2302, 0x0300), Text("0"));
      ASSERT_NE(route, nullptr);
      EXPECT_EQ(route->trunkLines, (std::vector<std::uint16_t>{0x4005}));
    } else {
      EXPECT_FALSE(HasItemsOfId(0x0300, 0x2300, 0xFF00));
      EXPECT_EQ(route, nullptr);
      EXPECT_TRUE(Leaves(TK_ROUTES).empty());
    }
    EXPECT_EQ(TheConfigImage().trunkLines.FindByKey(0x4000), nullptr);
    EXPECT_EQ(TheConfigImage().trunkNumbers.FindByKey(0x0200), nullptr);
  }
}

// The first trunk number's second default write is refused and the user
// stops: what the PBX took of the number stays stored and listed, and the
// dead link is not asked to delete it (which would only drop it here and
// mark the configuration for an upload).
TEST_F(PlugInPortsTest, ARefusedDefaultOfTheFirstTrunkNumberKeepsWhatThePbxTook) {
  AnswerBases({});
  testsupport::RefusingLink link;
  link.token = 0x2113;  // the company, written after the options
  link.id = 0x0200;
  theApp().ModifiedOffline = 0;
  Prompts().Expect(IDYES, "Record saving failed!");
  Prompts().Expect(IDOK, "These ports were left without their extensions or trunk lines");
  Place(1, 1, "ISDN-BRI");
  EXPECT_EQ(Stored(0x2103, 0x0200), Text("2"));
  EXPECT_EQ(Stored(0x2113, 0x0200), "<absent>");
  EXPECT_NE(TheConfigImage().trunkNumbers.FindByKey(0x0200), nullptr);
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_EQ(testsupport::SentItemOps(link).back().rfind("W 2113 200", 0), 0u);
}

TEST_F(PlugInPortsTest, ExistingTrunkNumbersTakeOnlyPrimaryRateLines) {
  testsupport::LoadItems(testsupport::ConfigBuilder()
                             .Text(0x2102, 0x0200, "0101")
                             .Text(0x2102, 0x0201, "0202")
                             .Items());
  MarkWrites();
  AnswerBases({});
  Place(0, 2, ConfigEquipment().plugInTypeName[PLUGIN_1PRI]);
  EXPECT_EQ(Stored(0x3301, 0x0002), Text("c"));
  EXPECT_EQ(Stored(0x3302, 0x0002), Text("1"));
  std::vector<std::uint16_t> fifteen;
  for (std::uint16_t k = 0x4000; k < 0x400F; ++k) fifteen.push_back(k);
  EXPECT_EQ(TheConfigImage().trunkNumbers.FindByKey(0x0200)->lines, fifteen);
  EXPECT_EQ(TheConfigImage().trunkLines.Count(), 15u);
  EXPECT_EQ(TheConfigImage().trunkNumbers.Count(), 2u);

  // A CO line goes to no trunk number.
  Place(1, 3, "CO");
  EXPECT_EQ(Stored(0x3301, 0x010C), Text("5"));
  EXPECT_EQ(Stored(0x3302, 0x010C), Text("2"));
  EXPECT_EQ(TheConfigImage().trunkLines.FormatLinesAt(0x010C, false), "0-15");
  EXPECT_EQ(TheConfigImage().trunkNumbers.FindByKey(0x0200)->lines.size(), 15u);
  EXPECT_TRUE(TheConfigImage().trunkNumbers.FindByKey(0x0201)->lines.empty());
}

TEST_F(PlugInPortsTest, EachPortTypeGetsItsOptionsAndPriority) {
  // Ports made one by one, as the creation makes them: type, options item,
  // priority item, trunk lines made.
  struct Case {
    int type;
    unsigned port;
    std::string options;
    std::string priority;
    std::size_t lines;
  };
  const std::vector<Case> cases = {
      {PORT_BCA, 0, Text("105"), Text("0"), 0}, {PORT_T0, 4, Text("4"), Text("0"), 2},
      {PORT_S0, 6, "<absent>", Text("0"), 0},   {PORT_CO, 8, Text("5"), Text("2"), 1},
      {PORT_PRI, 2, Text("c"), Text("1"), 15},  {PORT_POPC, 9, Text("5"), Text("0"), 0},
      {PORT_CO_FAX, 14, Text("5"), Text("2"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    PortCreation made;
    const unsigned card = c.type == PORT_PRI ? 0 : 1;
    EXPECT_TRUE(WritePortDefaults(c.type, card, c.port, made) &&
                CreateNewPortUsers(c.type, card, c.port, 200, 400, made));
    const auto code = static_cast<std::uint16_t>(card << 8 | c.port);
    EXPECT_EQ(Stored(0x3301, code), c.options);
    EXPECT_EQ(Stored(0x3302, code), c.priority);
    EXPECT_EQ(made.trunkLines.size(), c.lines);
    EXPECT_EQ(made.extensions.size(), c.type == PORT_BCA || c.type == PORT_S0 ? 1u : 0u);
    EXPECT_FALSE(made.stopped);
  }
  // The S0 extension is numbered from the S0 base, without the operator flag.
  const std::uint16_t s0 = TheConfigImage().extensions.KeyFromText("400");
  ASSERT_NE(s0, 0);
  EXPECT_EQ(PortOf(s0), "1/06");
  EXPECT_NE(TheConfigImage().groups.FindByKey(0x2000)->members.front(), s0);
}

TEST_F(PlugInPortsTest, ExpansionSystemTypesGetPortsButNothingOnThem) {
  // The plug-ins placed as the plug-in dialog places them before the
  // creation: it makes the ports of a plug-in the card code holds.
  testsupport::LoadItems(
      testsupport::ConfigBuilder().Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, 1, 1).Items());
  for (int type : {10, 11, 12}) {
    SCOPED_TRACE(type);
    systemType_ = type;
    AnswerBases({});  // no dialog may open
    PortCreation made;
    EXPECT_TRUE(CreatePlugInPorts(ConfigEquipment(), 1, 0, PLUGIN_4BCA, 200, 400, made));
    EXPECT_TRUE(CreatePlugInPorts(ConfigEquipment(), 1, 1, PLUGIN_ISDN_BRI, 200, 400, made));
    EXPECT_FALSE(PortBasesToAsk(ConfigEquipment(), 1, 0, PLUGIN_4BCA).analogue);
    EXPECT_EQ(Stored(0x3301, 0x0103), Text("105"));
    EXPECT_EQ(Stored(0x3301, 0x0106), Text("4"));
    EXPECT_TRUE(made.extensions.empty());
    EXPECT_TRUE(made.trunkLines.empty());
    EXPECT_EQ(TheConfigImage().extensions.Count(), 2u);
    EXPECT_EQ(TheConfigImage().trunkLines.Count(), 0u);
    EXPECT_EQ(TheConfigImage().trunkNumbers.Count(), 0u);
  }
  Place(1, 2, "4BCA");
  EXPECT_TRUE(asked_.empty());
}

TEST_F(PlugInPortsTest, S0PortsAskTheirOwnBaseWhichMayNotBeTheAnalogueOne) {
  // A plug-in with an analogue and an S0 port (the built-in definitions
  // have none; the model is given one).
  CEquipmentModel& model = ConfigEquipmentToLoad();  // a definition, which no item feeds
  model.plugInPortTypes[3] = {PORT_BCA, PORT_S0};
  model.plugInPortCount[3] = 2;
  // Placed as the plug-in dialog places it before asking.
  ASSERT_TRUE(WriteCardCode(1, CARD_PLUG_IN, 3, 1, 1, 1));
  EXPECT_TRUE(PortBasesToAsk(model, 1, 0, 3).analogue);
  EXPECT_TRUE(PortBasesToAsk(model, 1, 0, 3).s0);
  // The S0 base may not be the analogue base just chosen.
  Prompts().Expect(IDOK, "");
  platform::Dialog::SetModalHook<CBaseNum>([this](CBaseNum& d) {
    asked_.push_back(d.windowTitle().toStdString() + " " + d.GetItemText(CBaseNum::kNumberEdit));
    if (asked_.size() == 1) {
      d.SetItemText(CBaseNum::kNumberEdit, "300");
      d.PressButton(IDOK);
      return d.result();
    }
    d.SetItemText(CBaseNum::kNumberEdit, "300");
    d.PressButton(IDOK);
    EXPECT_NE(d.result(), IDOK);  // refused: the analogue base
    d.SetItemText(CBaseNum::kNumberEdit, "350");
    d.PressButton(IDOK);
    return d.result();
  });
  EXPECT_FALSE(AskPortBaseNumbers(1, 0, 3).stopped);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(asked_, (std::vector<std::string>{"Base number extensions 200", "Base number extensions S0 400"}));
  EXPECT_EQ(NumberOf(0x8000), "300");
  EXPECT_EQ(PortOf(0x8000), "1/00");
  EXPECT_EQ(NumberOf(0x8001), "350");
  EXPECT_EQ(PortOf(0x8001), "1/01");
  EXPECT_EQ(Stored(0x3301, 0x0101), "<absent>");
  // Once an S0 extension exists, the S0 base is not asked again.
  EXPECT_FALSE(PortBasesToAsk(model, 1, 1, 3).s0);
  EXPECT_FALSE(PortBasesToAsk(model, 1, 1, 3).analogue);
}

// The base is the value the ports are numbered from: a text with zeros in
// front is checked as that value, so it meets the extension or the other
// base it would repeat.
TEST_F(PlugInPortsTest, ABaseWithLeadingZerosIsCheckedAsTheNumberItGives) {
  CEquipmentModel& model = ConfigEquipmentToLoad();  // a definition, which no item feeds
  model.plugInPortTypes[3] = {PORT_BCA, PORT_S0};
  model.plugInPortCount[3] = 2;
  ASSERT_TRUE(WriteCardCode(1, CARD_PLUG_IN, 3, 1, 1, 1));
  Prompts().Expect(IDOK, "Number already used!");
  Prompts().Expect(IDOK, "Number already used!");
  platform::Dialog::SetModalHook<CBaseNum>([this](CBaseNum& d) {
    asked_.push_back(d.windowTitle().toStdString());
    // The service extension 4998; the normal base 300.
    const char* refused = asked_.size() == 1 ? "04998" : "0300";
    d.SetItemText(CBaseNum::kNumberEdit, refused);
    d.PressButton(IDOK);
    EXPECT_NE(d.result(), IDOK) << refused;
    d.SetItemText(CBaseNum::kNumberEdit, asked_.size() == 1 ? "300" : "350");
    d.PressButton(IDOK);
    return d.result();
  });
  EXPECT_FALSE(AskPortBaseNumbers(1, 0, 3).stopped);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(asked_, (std::vector<std::string>{"Base number extensions", "Base number extensions S0"}));
  EXPECT_EQ(NumberOf(0x8000), "300");
  EXPECT_EQ(NumberOf(0x8001), "350");
}

TEST_F(PlugInPortsTest, NoFreeTrunkLineIdStopsAndSaysWhichPortsAreLeft) {
  // Every trunk-line id of node 0 is taken.
  testsupport::ConfigBuilder lines;
  for (std::uint16_t id = 0; id < 128; ++id) lines.Number(0x2001, static_cast<std::uint16_t>(0x4000 | id), 0x0108);
  testsupport::LoadItems(lines.Items());
  MarkWrites();
  Prompts().Expect(IDOK, "These ports were left without their extensions or trunk lines:\n1/04, 1/06");
  AnswerBases({});
  // No failed write: the dialog closes without OK, the link kept.
  testsupport::FakeLink link;
  EXPECT_EQ(Place(1, 1, "ISDN-BRI"), platform::IDCANCEL);
  EXPECT_EQ(link.linkLostCalls, 0);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(TheConfigImage().trunkLines.Count(), 128u);
  // The first port got its settings; both ports are in the list, as a
  // reload would show them.
  EXPECT_EQ(Stored(0x3301, 0x0104), Text("4"));
  EXPECT_EQ(Stored(0x3301, 0x0106), "<absent>");
  EXPECT_EQ(PortType(1, 4), PORT_T0);
  EXPECT_EQ(PortType(1, 6), PORT_T0);
}

TEST_F(PlugInPortsTest, NoFreeExtensionIdStopsWithTheReason) {
  // Every extension id of node 0 is taken.
  testsupport::ConfigBuilder many;
  for (std::uint16_t id = 0; id < 1024; ++id)
    many.Extension(static_cast<std::uint16_t>(0x8000 | id), 0x0001, std::to_string(1000 + id), "");
  testsupport::LoadItems(many.Items());
  MarkWrites();
  Prompts().Expect(IDOK, "Invalid Id! (0-1024)\nThese ports were left without their extensions or trunk lines:\n"
                         "1/00, 1/01, 1/02, 1/03");
  AnswerBases({});
  Place(1, 0, "4BCA");
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(TheConfigImage().extensions.Count(), 1026u);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8400), nullptr);
  EXPECT_EQ(PortType(1, 3), PORT_BCA);
}

}  // namespace
}  // namespace systemtest
