// The trunk-line dialogs and the options sheet as the trunk-line menus and a
// double click open them: the new line's proposals, checks and items, the
// node list per generation and profile, moving a line to another port, and
// the option bits of several lines.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>

#include "TrunkDialogFixture.h"
#include "kit/RecordSheet.h"
#include "platform/ui/PropertySheet.h"
#include "trunks/ui/ModTkL.h"
#include "trunks/ui/NewTkL.h"
#include "trunks/ui/RouteTkL.h"
#include "trunks/ui/TkLOpt.h"

namespace trunkstest {
namespace {

using platform::BST_CHECKED;
using platform::BST_INDETERMINATE;
using platform::BST_UNCHECKED;
using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using Changes = std::map<std::string, std::string>;

class TrunkLineDialogsTest : public TrunkDialogFixture {
 protected:
  // "Add" on the trunk-line root menu; `drive` works the dialog, then exits.
  int RunAdd(const std::function<void(CNewTkL&)>& drive) {
    // The dialog stays open after a creation, so one `drive` can create several lines and read the
    // fields in between. The closing Cancel is why the result is IDCANCEL even when lines were
    // made.
    return RunCommand<CNewTkL>(TK_TRUNK_LINES, kCmdTrunkLineAdd, {}, [&](CNewTkL& d) {
      drive(d);
      d.PressButton(IDCANCEL);
    });
  }
  // Presses OK once and delivers the posted messages. Prompts that the press raises must be
  // expected beforehand, in the order they appear.
  static void Create(CNewTkL& d) {
    d.PressButton(IDOK);
    platform::DrainPostedMessages();  // the dialog's loop delivers the refresh
  }
  // The options sheet of the selected lines; `drive` works its page.
  int RunOptions(const std::vector<std::uint16_t>& keys,
                 const std::function<void(platform::PropertySheet&, CTkLOpt&)>& drive) {
    // Unlike RunAdd, this does not close the window: `drive` has to press OK or Cancel on the
    // sheet itself, and that choice decides whether the options are written.
    return RunCommand<CRecordSheet>(TK_TRUNK_LINES, kCmdTrunkLineOptions, keys, [&](CRecordSheet& sheet) {
      auto* page = dynamic_cast<CTkLOpt*>(sheet.ActivePage());
      ASSERT_NE(page, nullptr);
      drive(sheet, *page);
    });
  }
};

// The proposal is the lowest free id on the chosen node. Node 0 starts with 0, 1 and 4, so it runs
// 2, then 3 once 0-2 exists.
TEST_F(TrunkLineDialogsTest, TheIdIsProposedUntilTypedAndAgainAfterEachCreation) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // The first creation raises no question because none of the fixture's lines is on 2/02; the
  // second finds 0-2 there and is asked first.
  Prompts().Expect(IDOK, "New trunk line created:\nId = 0-2\nCard/Port = 2/02\n");
  Prompts().Expect(IDYES, "A trunk line assigned to this card/port already exists");
  Prompts().Expect(IDOK, "New trunk line created:\nId = 0-7\nCard/Port = 2/02\n");
  EXPECT_EQ(RunAdd([&](CNewTkL& d) {
              EXPECT_EQ(d.GetItemText(CNewTkL::kIdEdit), "2");  // ids 0 and 1 are used on node 0
              Choose(d, CNewTkL::kPortCombo, "2/02");
              Create(d);
              EXPECT_EQ(d.GetItemText(CNewTkL::kIdEdit), "3");
              // A typed id stays, whichever node is chosen, until the next creation.
              d.SetItemText(CNewTkL::kIdEdit, "7");
              Choose(d, CNewTkL::kNodeCombo, "127");
              EXPECT_EQ(d.GetItemText(CNewTkL::kIdEdit), "7");
              Choose(d, CNewTkL::kNodeCombo, "0");
              EXPECT_EQ(d.GetItemText(CNewTkL::kIdEdit), "7");
              Create(d);  // 2/02 carries 0-2 now: asked
              // Creating 0-7 leaves 3 as the first gap, so the proposal returns to 3 and does not
              // go on to 8.
              EXPECT_EQ(d.GetItemText(CNewTkL::kIdEdit), "3");
            }),
            IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  // The key is 0x4000 plus the id on node 0, and the value is the port code in hex: card 2, port
  // 02 gives 202. The bar is how ChangedItems shows a zero byte.
  EXPECT_EQ(ChangedItems(before), (Changes{{"2001/4002", "202|"}, {"2001/4007", "202|"}}));
  const std::vector<std::string> leaves = Leaves(TK_TRUNK_LINES);
  EXPECT_NE(std::find(leaves.begin(), leaves.end(), "0-7 (2/02)"), leaves.end());
  // Of the two lines made, the last one ends up as the sole selection.
  EXPECT_EQ(SelectedLeaves(TK_TRUNK_LINES), std::vector<std::uint32_t>{0x4007});
  EXPECT_EQ(equipment.redraws, 2);
}

// On generation 5 a key is 0x4000 + node * 0x80 + id, so 127-0 is 0x7F80 and 31-0 is 0x4F80. The
// low five bits of 127 are 31: a node cut to five bits would show both lines as 31-0, which is why
// both are present.
TEST_F(TrunkLineDialogsTest, ALineOnTheServiceNodeShowsItsNodeEverywhereAndTakesTheNextId) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x2001, 0x4F80, 0x0202).Items());  // 31-0 on 2/02
  tree->RebuildAll(false);
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Prompts().Expect(IDYES, "A trunk line assigned to this card/port already exists");
  Prompts().Expect(IDOK, "New trunk line created:\nId = 127-0\nCard/Port = 2/02\n");
  RunAdd([&](CNewTkL& d) {
    Choose(d, CNewTkL::kPortCombo, "2/02");
    Choose(d, CNewTkL::kNodeCombo, "127");
    EXPECT_EQ(d.GetItemText(CNewTkL::kIdEdit), "0");
    Create(d);
    // The node choice has to survive the creation, or the id checked next would be a proposal for
    // some other node.
    ASSERT_EQ(Chosen(d, CNewTkL::kNodeCombo), "127");
    EXPECT_EQ(d.GetItemText(CNewTkL::kIdEdit), "1");  // id 0 is used on node 127 now
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ChangedItems(before), (Changes{{"2001/7f80", "202|"}}));  // the key the PBX reads
  const std::vector<std::string> leaves = Leaves(TK_TRUNK_LINES);
  for (const char* leaf : {"127-0 (2/02)", "31-0 (2/02)"})
    EXPECT_NE(std::find(leaves.begin(), leaves.end(), leaf), leaves.end()) << leaf;
  ShowKind(TK_TRUNK_LINES);
  const std::vector<std::string> nodes = Column(1);
  // One row for each node shows that neither line has been listed under the other's number.
  EXPECT_EQ(std::count(nodes.begin(), nodes.end(), "127"), 1);
  EXPECT_EQ(std::count(nodes.begin(), nodes.end(), "31"), 1);
  // A route offers it under its own label, as does the modify dialog's caption.
  RunCommand<CRouteTkL>(TK_ROUTES, kCmdRouteTrunkLines, {kRoute0}, [](CRouteTkL& d) {
    const std::vector<std::string> rows = ListRows(d, CRouteTkL::kAvailableList);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "127-0 (2/02)"), rows.end());
    d.PressButton(IDCANCEL);
  });
  RunCommand<CModTkL>(TK_TRUNK_LINES, kCmdTrunkLineModify, {0x7F80}, [](CModTkL& d) {
    EXPECT_EQ(d.GetItemText(CModTkL::kCaptionLabel), "Trunk line 127-0");
    EXPECT_TRUE(d.IsControlEnabled(CModTkL::kPortCombo));  // a line of the own exchange moves
    d.PressButton(IDCANCEL);
  });
}

// The summary names the line made, whatever the Id field held: an empty Id
// makes id 0, and zeros in front are not part of the id.
TEST_F(TrunkLineDialogsTest, TheSummaryNamesTheLineMadeNotTheIdTyped) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // Port 2/02 is free for the first line, so the question comes only before the second.
  Prompts().Expect(IDOK, "New trunk line created:\nId = 127-0\nCard/Port = 2/02\n");
  Prompts().Expect(IDYES, "A trunk line assigned to this card/port already exists");
  Prompts().Expect(IDOK, "New trunk line created:\nId = 127-7\nCard/Port = 2/02\n");
  RunAdd([&](CNewTkL& d) {
    Choose(d, CNewTkL::kPortCombo, "2/02");
    Choose(d, CNewTkL::kNodeCombo, "127");
    // The empty text becomes id 0, key 0x7F80; "007" becomes id 7, key 0x7F87. Neither text is
    // replaced by the proposal when OK is pressed.
    for (const char* id : {"", "007"}) {
      d.SetItemText(CNewTkL::kIdEdit, id);
      Create(d);
    }
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ChangedItems(before), (Changes{{"2001/7f80", "202|"}, {"2001/7f87", "202|"}}));
}

// Most cases carry more than one mistake, and the single message expected shows which check comes
// first: node, then id range, then a couple in use, then port.
TEST_F(TrunkLineDialogsTest, TheChecksRefuseInTheirOrderAndWriteNothing) {
  struct Case {
    const char* name;
    const char* node;  // the node chosen; null: none
    const char* id;
    // True leaves the port list without a choice, a second mistake that an earlier check has to
    // hide.
    bool noPort;
    const char* message;
  };
  // The first case has three mistakes at once: no node, id 500 and no port. The last has node and
  // port in order and an id within 0 to 127, yet 0x4000 + 127 * 0x80 + 127 gives 0x7FFF, which is
  // refused.
  const Case cases[] = {
      {"no node before a bad id", nullptr, "500", true, "Select a node!"},
      {"id beyond 127 before no port", "0", "128", true, "Invalid Id!"},
      {"node-id used before no port", "0", "1", true, "Node-Id couple already used!"},
      {"no port", "0", "9", true, "Select a card/port!"},
      {"node 127 with id 127 would be the key 0x7FFF", "127", "127", false, "Invalid Id!"},
  };
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prompts().Expect(IDOK, c.message);
    RunAdd([&](CNewTkL& d) {
      if (c.node)
        Choose(d, CNewTkL::kNodeCombo, c.node);
      else
        d.ControlAs<QComboBox>(CNewTkL::kNodeCombo)->setCurrentIndex(-1);
      d.SetItemText(CNewTkL::kIdEdit, c.id);
      if (c.noPort) d.ControlAs<QComboBox>(CNewTkL::kPortCombo)->setCurrentIndex(-1);
      d.PressButton(IDOK);
      EXPECT_EQ(d.result(), 0);  // still open, with what was typed
      EXPECT_EQ(d.GetItemText(CNewTkL::kIdEdit), c.id);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
  }
  // One snapshot serves all the cases, so a write by any of them would show here.
  EXPECT_EQ(ChangedItems(before), Changes{});
  // The image is checked as well as the store: still the fixture's four lines.
  EXPECT_EQ(TheConfigImage().trunkLines.Count(), 4u);
}

// Port 2/00 already carries 0-0 and 0-1, so it asks; 0/00 carries 0-4 and may be shared without a
// question.
TEST_F(TrunkLineDialogsTest, ASecondLineOnACardPortIsAskedForButNotOnTheEthernetPort) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Prompts().Expect(IDNO, "A trunk line assigned to this card/port already exists");
  // The text says "trunk line", not "IP trunk line": choosing the Ethernet port does not make an
  // IP line, the tick box does.
  Prompts().Expect(IDOK, "New trunk line created:\nId = 0-2\nCard/Port = 0/00\n");
  RunAdd([&](CNewTkL& d) {
    EXPECT_EQ(Chosen(d, CNewTkL::kPortCombo), "0/00");  // the first trunk port of the list
    Choose(d, CNewTkL::kPortCombo, "2/00");
    Create(d);  // "No": nothing is created, the fields stay
    EXPECT_EQ(Chosen(d, CNewTkL::kPortCombo), "2/00");
    EXPECT_EQ(d.GetItemText(CNewTkL::kIdEdit), "2");
    Choose(d, CNewTkL::kPortCombo, "0/00");  // carries the IP line 0-4, asks nothing
    Create(d);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // A card line on the Ethernet port: only its port item.
  EXPECT_EQ(ChangedItems(before), (Changes{{"2001/4002", "0|"}}));
}

// A line without options gets no 0x2004 item at all, rather than one holding zero; the image shows
// the same state as options 0.
TEST_F(TrunkLineDialogsTest, ACardLineWritesOnlyItsPort) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // Part of the message is enough for the expected prompt; other tests here give the whole
  // sentence.
  Prompts().Expect(IDYES, "already exists");
  Prompts().Expect(IDOK, "New trunk line created:\nId = 0-2\nCard/Port = 2/00\n");
  RunAdd([&](CNewTkL& d) {
    Choose(d, CNewTkL::kPortCombo, "2/00");
    Create(d);
  });
  EXPECT_EQ(ChangedItems(before), (Changes{{"2001/4002", "200|"}}));
  EXPECT_EQ(TheConfigImage().trunkLines.FindByKey(0x4002)->options, 0u);
  // No route or trunk number takes the line.
  EXPECT_EQ(RouteLines(kRoute0), std::vector<std::uint16_t>{kLine00});
}

TEST_F(TrunkLineDialogsTest, AnIpLineLocksThePortAndTheNodeAndWritesItsOptions) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Prompts().Expect(IDOK, "New IP trunk line created:\nId = 0-2\nCard/Port = 0/00\n");
  RunAdd([&](CNewTkL& d) {
    Choose(d, CNewTkL::kPortCombo, "2/02");
    Choose(d, CNewTkL::kNodeCombo, "127");
    // Ticking the box overrides both choices made just before, 2/02 and node 127, and the id
    // becomes the first gap on node 0.
    d.PressButton(CNewTkL::kIpLineCheck);
    EXPECT_EQ(Chosen(d, CNewTkL::kPortCombo), "0/00");
    EXPECT_EQ(Chosen(d, CNewTkL::kNodeCombo), "0");
    EXPECT_FALSE(d.IsControlEnabled(CNewTkL::kPortCombo));
    EXPECT_FALSE(d.IsControlEnabled(CNewTkL::kNodeCombo));
    EXPECT_EQ(d.GetItemText(CNewTkL::kIdEdit), "2");
    Create(d);
    d.PressButton(CNewTkL::kIpLineCheck);  // unticked: both lists free again
    EXPECT_TRUE(d.IsControlEnabled(CNewTkL::kPortCombo));
    EXPECT_TRUE(d.IsControlEnabled(CNewTkL::kNodeCombo));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ChangedItems(before), (Changes{{"2001/4002", "0|"}, {"2004/4002", "b|"}}));
  EXPECT_TRUE(TheConfigImage().trunkLines.FindByKey(0x4002)->IsIpLine());
}

// Node 1 is offered for the Ethernet port alone, while node 127 depends on profile and generation.
// The expected rows also fix the order, with 127 before the network nodes.
TEST_F(TrunkLineDialogsTest, TheNodeListFollowsThePortTheProfileAndTheGeneration) {
  struct Case {
    unsigned generation;
    int profile;
    const char* port;
    std::vector<std::string> nodes;
  };
  // Generation 6 steps 0x200 per node, so node 127 would need 0x4000 + 127 * 0x200 = 0x13E00, more
  // than a 16-bit key can hold.
  const Case cases[] = {
      {5, 2, "2/00", {"0", "127"}},
      {5, 2, "0/00", {"0", "127", "1"}},  // the Ethernet port: the other network nodes
      {5, 1, "0/00", {"0", "1"}},         // the service node only above the Installer
      {6, 2, "2/00", {"0"}},              // generation 6 can make no key on node 127
      {6, 2, "0/00", {"0", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "generation " << c.generation << ", profile " << c.profile << ", " << c.port);
    // Set before the dialog opens, because the node list is built for the generation and profile
    // then in force.
    SetGeneration(c.generation);
    theApp().ProfileLevel = c.profile;
    RunAdd([&](CNewTkL& d) {
      Choose(d, CNewTkL::kPortCombo, c.port);
      EXPECT_EQ(ComboRows(d, CNewTkL::kNodeCombo), c.nodes);
    });
  }
}

// The node step is 0x200 here: 0x4000 + 1 * 0x200 + 5 = 0x4205. On generation 5 the same node and
// id give 0x4085, the key of the fixture's remote line.
TEST_F(TrunkLineDialogsTest, OnGenerationSixNodeOneIdFiveIsKey4205) {
  SetGeneration(6);
  Prompts().Expect(IDOK, "New trunk line created:\nId = 1-5\nCard/Port = 0/00\n");
  RunAdd([&](CNewTkL& d) {
    // The port comes first: node 1 is in the node list only while the Ethernet port is chosen, and
    // choosing a missing row fails the test.
    Choose(d, CNewTkL::kPortCombo, "0/00");
    Choose(d, CNewTkL::kNodeCombo, "1");
    d.SetItemText(CNewTkL::kIdEdit, "5");
    Create(d);
  });
  EXPECT_EQ(Stored(0x2001, 0x4205), "0|");
  const std::vector<std::string> leaves = Leaves(TK_TRUNK_LINES);
  EXPECT_NE(std::find(leaves.begin(), leaves.end(), "1-5 (0/00)"), leaves.end());
}

TEST_F(TrunkLineDialogsTest, ModifyMovesTheLineAndRedrawsTheEquipment) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // A double click on one leaf opens the modify dialog.
  EXPECT_EQ(RunOpen<CModTkL>(TK_TRUNK_LINES, {kLine01}, kLine01,
                             [](CModTkL& d) {
                               EXPECT_EQ(d.GetItemText(CModTkL::kCaptionLabel), "Trunk line 0-1");
                               EXPECT_EQ(Chosen(d, CModTkL::kPortCombo), "2/00");
                               // No line is on 2/02 yet, so the move goes through without a
                               // question.
                               Choose(d, CModTkL::kPortCombo, "2/02");
                               d.PressButton(IDOK);
                             }),
            IDOK);
  // Moving rewrites the port item under the same key; the line keeps its node and id, and with
  // them its place in the tree.
  EXPECT_EQ(ChangedItems(before), (Changes{{"2001/4001", "202|"}}));
  EXPECT_EQ(TheConfigImage().trunkLines.FindByKey(kLine01)->port.code, 0x0202);
  EXPECT_EQ(Leaves(TK_TRUNK_LINES)[1], "0-1 (2/02)");
  EXPECT_EQ(SelectedLeaves(TK_TRUNK_LINES), std::vector<std::uint32_t>{kLine01});
  EXPECT_EQ(equipment.redraws, 1);

  // To a port that carries a line: asked; "No" stays in the dialog.
  Prompts().Expect(IDNO, "already exists");
  EXPECT_EQ(RunCommand<CModTkL>(TK_TRUNK_LINES, kCmdTrunkLineModify, {kLine01},
                                [](CModTkL& d) {
                                  Choose(d, CModTkL::kPortCombo, "2/00");
                                  d.PressButton(IDOK);
                                  EXPECT_EQ(d.result(), 0);
                                  d.PressButton(IDCANCEL);
                                }),
            IDCANCEL);
  EXPECT_EQ(Stored(0x2001, kLine01), "202|");
}

TEST_F(TrunkLineDialogsTest, BothDialogsTakeThePortFromTheChosenRowsCode) {
  // The rows' texts are for the user: each row carries its port code, and the
  // line goes to the code of the row chosen, whatever the row says.
  const auto codes = [](platform::Dialog& d) {
    // The same lookup serves the modify dialog below, so it relies on both dialogs using one
    // control id for their port lists.
    auto* box = d.ControlAs<QComboBox>(CNewTkL::kPortCombo);
    std::vector<std::int64_t> rows;
    for (int i = 0; i < box->count(); ++i) rows.push_back(box->itemData(i).toLongLong());
    return rows;
  };
  // A code is the card in the high byte and the port in the low byte, so 0x0202 is 2/02. The CPU
  // card's other port, 0/01, is not a trunk port and must not appear.
  const std::vector<std::int64_t> trunkPorts{0x0000, 0x0200, 0x0202, 0x0300, 0x0301};
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Prompts().Expect(IDOK, "Card/Port = Port B\n");
  RunAdd([&](CNewTkL& d) {
    EXPECT_EQ(codes(d), trunkPorts);
    // Row 2 holds code 0x0202. The summary repeats the changed text "Port B", while the stored
    // port is still 202.
    d.ControlAs<QComboBox>(CNewTkL::kPortCombo)->setItemText(2, "Port B");
    Choose(d, CNewTkL::kPortCombo, "Port B");
    Create(d);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(RunCommand<CModTkL>(TK_TRUNK_LINES, kCmdTrunkLineModify, {kLine01},
                                [&](CModTkL& d) {
                                  EXPECT_EQ(codes(d), trunkPorts);
                                  EXPECT_EQ(Chosen(d, CModTkL::kPortCombo), "2/00");
                                  d.ControlAs<QComboBox>(CModTkL::kPortCombo)->setItemText(0, "Port C");  // the Ethernet port: shared, nothing asked
                                  Choose(d, CModTkL::kPortCombo, "Port C");
                                  d.PressButton(IDOK);
                                }),
            IDOK);
  // Both changes follow the row codes: the new line gets 0x0202 from row 2, and 0-1 gets 0x0000
  // from row 0.
  EXPECT_EQ(ChangedItems(before), (Changes{{"2001/4002", "202|"}, {"2001/4001", "0|"}}));
}

// The modify command still opens for these lines, but with the port list locked: 0-4 is an IP line
// and 1-5 belongs to node 1. OK closes the dialog normally and writes nothing.
TEST_F(TrunkLineDialogsTest, AnIpLineOrARemoteLineCannotBeMoved) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  for (std::uint16_t key : {kIpLine, kRemoteLine}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(RunCommand<CModTkL>(TK_TRUNK_LINES, kCmdTrunkLineModify, {key},
                                  [](CModTkL& d) {
                                    EXPECT_FALSE(d.IsControlEnabled(CModTkL::kPortCombo));
                                    d.PressButton(IDOK);
                                  }),
              IDOK);
  }
  EXPECT_EQ(ChangedItems(before), Changes{});
}

// A box shows the state the selected lines share. Enblock is 0x08 in 0-0 and missing in 0-1, so it
// is indeterminate, and OK must leave both lines as they are instead of levelling them.
TEST_F(TrunkLineDialogsTest, OptionsShowCommonBitsAndWriteOnlyWhatIsTouched) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  std::string caption;
  EXPECT_EQ(RunOptions({kLine00, kLine01},
                       [&](platform::PropertySheet& sheet, CTkLOpt& page) {
                         caption = sheet.windowTitle().toStdString();
                         EXPECT_EQ(page.IsButtonChecked(CTkLOpt::kEnblockBox), BST_INDETERMINATE);
                         EXPECT_EQ(page.IsButtonChecked(CTkLOpt::kClidSmsBox), BST_UNCHECKED);
                         sheet.PressButton(IDOK);
                       }),
            IDOK);
  EXPECT_EQ(caption, "Trunk lines 0-0 (2/00), 0-1 (2/00)");
  EXPECT_EQ(ChangedItems(before), Changes{});

  // "CLID send via SMS" for a card line and the IP line: each keeps its other bits.
  RunOptions({kLine00, kIpLine}, [](platform::PropertySheet& sheet, CTkLOpt& page) {
    // The box sets bit 0x20 in each line's own options: 0x08 becomes 0x28 and 0x0B becomes 0x2B.
    // Writing one common value to both would cost the IP line its low bits.
    page.PressButton(CTkLOpt::kClidSmsBox);
    EXPECT_EQ(page.IsButtonChecked(CTkLOpt::kClidSmsBox), BST_CHECKED);
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(ChangedItems(before), (Changes{{"2004/4000", "28|"}, {"2004/4004", "2b|"}}));
  EXPECT_EQ(TheConfigImage().trunkLines.FindByKey(kIpLine)->options, 0x2Bu);
}

TEST_F(TrunkLineDialogsTest, ClearingTheLastBitDeletesTheOptionsItem) {
  RunOptions({kLine00}, [](platform::PropertySheet& sheet, CTkLOpt& page) {
    EXPECT_EQ(page.IsButtonChecked(CTkLOpt::kEnblockBox), BST_CHECKED);
    page.PressButton(CTkLOpt::kEnblockBox);
    EXPECT_EQ(page.IsButtonChecked(CTkLOpt::kEnblockBox), BST_UNCHECKED);
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x2004, kLine00), "<none>");
  EXPECT_EQ(TheConfigImage().trunkLines.FindByKey(kLine00)->options, 0u);
}

TEST_F(TrunkLineDialogsTest, TheG729ChoiceNeedsAnIpLineOrOnlyT2Lines) {
  struct Case {
    std::vector<std::uint16_t> keys;
    bool enabled;
  };
  const Case cases[] = {{{kLine01}, false}, {{kLine01, kIpLine}, true}, {{kRemoteLine}, true}, {{kLine00, kRemoteLine}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    RunOptions(c.keys, [&](platform::PropertySheet& sheet, CTkLOpt& page) {
      EXPECT_EQ(page.IsControlEnabled(CTkLOpt::kNoG729Box), c.enabled);
      // Cancel keeps one case from changing the options that the next one opens with.
      sheet.PressButton(IDCANCEL);
    });
  }
}

}  // namespace
}  // namespace trunkstest
