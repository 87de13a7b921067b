// The trunk-number table as the tree shows it: the cells of the eight views,
// which numbers each view lists, the per-mode columns of the current
// company (up to sixteen modes), the sorts, the menus and the erase.
#include <gtest/gtest.h>

#include <QTreeWidgetItem>

#include "TrunkTableFixture.h"
#include "groups/WorkingModes.h"
#include "platform/ui/Dialog.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "support/FakeLink.h"

namespace trunktest {
namespace {

using Texts = std::vector<std::string>;
using Keys = std::vector<std::uint32_t>;

class TrunkNumberTableTest : public TrunkTableFixture {
 protected:
  void SetUp() override {
    TrunkTableFixture::SetUp();
    theApp().EquipmentShown = 0;
    theApp().CurrentCompanyNumber = 0;
  }
  std::string Heading(int column) const { return tab->HeadingText(column); }
};

TEST_F(TrunkNumberTableTest, LeavesShowTheLabelsOfEveryNumber) {
  EXPECT_EQ(LeafKeys(TK_TRUNK_NUMBERS), (Keys{0x0200, 0x0201, 0x0203}));
  EXPECT_EQ(LeafTexts(TK_TRUNK_NUMBERS), (Texts{"0-0551234 (Main)", "1-0559999", "3-voip"}));
  EXPECT_EQ(Numbers().LeafImage(0), 15);
  EXPECT_EQ(Numbers().LeafImage(2), 27);
}

TEST_F(TrunkNumberTableTest, EachViewShowsItsCells) {
  struct Case {
    unsigned view;
    int company;  // the current company's number
    int column;
    Texts cells;  // one per row shown
  } cases[] = {
      {kViewTknLines, 0, 2, {"0551234", "0559999", "voip"}},
      {kViewTknLines, 0, 3, {"0-1 (2/01 T2), 0-2 (2/01 T2)", "", ""}},
      {kViewTknName, 0, 3, {"", "Sales", ""}},
      {kViewTknName, 0, 4, {"Main", "", ""}},
      {kViewTknName, 0, 5, {"Head office", "Branch", "Head office"}},
      {kViewTknOptions, 0, 3, {"Base number", "Restricted identity mode, STS enabled", ""}},
      // The per-mode views list the numbers of the current company only.
      {kViewTknDestinations, 0, 1, {"0", "3"}},
      {kViewTknDestinations, 0, 3, {"E.201", "None"}},
      {kViewTknDestinations, 0, 4, {"?", "None"}},       // a group that does not exist
      {kViewTknDestinations, 0, 5, {"DDI 5", "None"}},   // DDI/POA, mode 0
      {kViewTknDestinations, 0, 9, {"?", "None"}},       // a route key is no DDI table
      {kViewTknData, 0, 8, {"None", "None"}},
      {kViewTknMaxDuration, 0, 4, {"None", "User 2"}},
      {kViewTknGreetings, 1, 1, {"1"}},
      {kViewTknGreetings, 1, 3, {"Not.3"}},              // welcome, mode 0
      {kViewTknGreetings, 1, 6, {"None"}},               // repetitive, mode 0
      {kViewTknGreetings, 1, 9, {""}},                   // timeout entry, mode 0: not set
      {kViewTknGreetings, 1, 10, {"3000 msec"}},
      // "IP lines" lists only the IP numbers.
      {kViewTknIp, 0, 1, {"3"}},
      {kViewTknIp, 0, 3, {"010.000.000.001 (5061)"}},
      {kViewTknIp, 0, 5, {"reg.example.net (5060)"}},
      {kViewTknIp, 0, 6, {"acc"}},
      {kViewTknIp, 0, 7, {"Yes"}},
      {kViewTknIp, 0, 8, {"PRACK enable,REINVITE enable,TLS enabled"}},
      // The image column and the columns past a view's last are empty.
      {kViewTknLines, 0, 0, {"", "", ""}},
      {kViewTknLines, 0, 4, {"", "", ""}},
      {kViewTknName, 0, 6, {"", "", ""}},
      {kViewTknIp, 0, 9, {""}},
      {kViewTknDestinations, 0, 3 + 4 * 2, {"", ""}},
      {kViewTknMaxDuration, 0, 3 + 2, {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " company " << c.company << " column " << c.column);
    theApp().CurrentCompanyNumber = c.company;
    ShowView(c.view);
    EXPECT_EQ(Column(c.column), c.cells);
  }
}

TEST_F(TrunkNumberTableTest, MaxDurationNamesTheTimerOfTheTimeoutsTable) {
  // Number 0x0200 of company 0, mode 0: any timer of the timeouts table is
  // named, not only the user timers.
  const std::pair<std::uint32_t, std::string> cases[] = {
      {0, "None"}, {118, "User 2"}, {0x05, "Trunk line call"}, {0x01, "Selection"}, {0x06, "?"}, {0xFFF, "?"}};
  for (const auto& [timer, text] : cases) {
    SCOPED_TRACE(timer);
    testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x2160, 0x0200, timer).Items());
    ShowView(kViewTknMaxDuration);
    EXPECT_EQ(Column(3)[0], text);
  }
}

TEST_F(TrunkNumberTableTest, IpCellsOfANumberWithItsDefaults) {
  // Register server = proxy, the default proxy port, no user, no duration.
  for (std::uint16_t token : {0x2110, 0x210B}) {
    DataMem().Remove(MakeConfigKey(token, 0x0203));
    TheConfigImage().ForgetItem(token, 0x0203);
  }
  testsupport::LoadItems(
      testsupport::ConfigBuilder().Number(0x2109, 0x0203, 0x0A000001).Number(0x2108, 0x0203, 5060).Number(0x210D, 0x0203, 0).Items());
  ShowView(kViewTknIp);
  EXPECT_EQ(Column(3), (Texts{"010.000.000.001 (5060)"}));
  EXPECT_EQ(Column(5), (Texts{""}));  // register server = proxy: nothing shown
  EXPECT_EQ(Column(7), (Texts{"No"}));
  EXPECT_EQ(tab->RowImageIndex(0), 3);  // an IP number without a user name
}

TEST_F(TrunkNumberTableTest, PerModeColumnsFollowTheCurrentCompanyUpToSixteenModes) {
  ShowView(kViewTknDestinations);
  EXPECT_EQ(tab->ColumnCount(), 3 + 4 * 2);
  EXPECT_EQ(Heading(3), "Destinations: Day");
  EXPECT_EQ(Heading(4), "Night");
  EXPECT_EQ(Heading(5), "DDI/POA: Day");

  std::vector<std::string> sixteen;
  for (int m = 0; m < 16; ++m) sixteen.push_back("W" + std::to_string(m));
  testsupport::LoadWorkingModes(0, sixteen);
  testsupport::ConfigBuilder b;
  testsupport::LoadItems(b.Number(0x21EF, 0x0200, 0x8002).Items());  // destination of mode 15
  ShowView(kViewTknDestinations);
  ASSERT_EQ(tab->ColumnCount(), 3 + 4 * 16);
  EXPECT_EQ(Heading(3 + 15), "W15");
  EXPECT_EQ(Heading(3 + 16), "DDI/POA: W0");
  EXPECT_EQ(Heading(3 + 4 * 16 - 1), "W15");
  EXPECT_EQ(Column(3 + 15), (Texts{"E.202", "None"}));
  ShowView(kViewTknGreetings);
  EXPECT_EQ(tab->ColumnCount(), 3 + 3 * 16);
  ShowView(kViewTknMaxDuration);
  EXPECT_EQ(tab->ColumnCount(), 3 + 16);
}

TEST_F(TrunkNumberTableTest, SortsFollowTheViewsRules) {
  struct Case {
    unsigned view;
    int column;
    bool ascending;
    Keys leaves;
  } cases[] = {
      {kViewTknLines, 1, false, {0x0203, 0x0201, 0x0200}},
      {kViewTknLines, 0, true, {0x0201, 0x0200, 0x0203}},  // IP numbers last, then user names
      {kViewTknOptions, 3, true, {0x0203, 0x0200, 0x0201}},  // options masked with 0x3A7
      // Each view first shows its own order (by key); equal cells keep it.
      {kViewTknName, 3, true, {0x0200, 0x0203, 0x0201}},
      {kViewTknName, 5, false, {0x0200, 0x0203, 0x0201}},  // "Head office" before "Branch"
      {kViewTknDestinations, 3, false, {0x0200, 0x0201, 0x0203}},
      // "IP lines" keeps the numbers that are not IP first in both directions.
      {kViewTknIp, 1, false, {0x0201, 0x0200, 0x0203}},
      {kViewTknIp, 1, true, {0x0200, 0x0201, 0x0203}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " column " << c.column);
    ShowView(c.view);
    theApp().TableFamily = TK_TRUNK_NUMBERS;
    SortBy(c.column);
    if (Numbers().lastSort.Ascending() != c.ascending) SortBy(c.column);
    ASSERT_EQ(Numbers().lastSort.Ascending(), c.ascending);
    EXPECT_EQ(LeafKeys(TK_TRUNK_NUMBERS), c.leaves);
  }
}

TEST_F(TrunkNumberTableTest, MenusGreyWhatIsNotBuiltAndPagesFollowTheSelection) {
  Select(TK_TRUNK_NUMBERS, {});
  EXPECT_FALSE(Numbers().IsMenuCommandEnabled(kCmdTknErase));
  Select(TK_TRUNK_NUMBERS, {0x0200, 0x0201});
  EXPECT_TRUE(Numbers().IsMenuCommandEnabled(kCmdTknErase));
  EXPECT_TRUE(Numbers().IsMenuCommandEnabled(kCmdTknAdd));
  EXPECT_FALSE(Numbers().IsMenuCommandEnabled(kCmdTknModify));  // two numbers
  // Two numbers of two companies: only the options.
  const bool expected[] = {false, true, false, false, false, false, false, false};
  for (int p = 0; p < 8; ++p) {
    EXPECT_EQ(Numbers().IsPageAllowed(p), expected[p]) << p;
    EXPECT_EQ(Numbers().IsMenuCommandEnabled(kTrunkNumberPages[p].command), expected[p]) << p;
  }
  Select(TK_TRUNK_NUMBERS, {0x0203});
  EXPECT_TRUE(Numbers().IsPageAllowed(3));  // IP line configuration of an IP number
  EXPECT_EQ(Numbers().FormatSelectionTitle(), "Trunk number 3-voip");
  Select(TK_TRUNK_NUMBERS, {0x0200, 0x0203});
  EXPECT_EQ(Numbers().FormatSelectionTitle(), "Trunk numbers 0,3");
  EXPECT_TRUE(Numbers().IsPageAllowed(4));  // Destinations: one company
}

TEST_F(TrunkNumberTableTest, EraseRemovesTheNumbersItemsAndTheKeysOnThem) {
  Select(TK_TRUNK_NUMBERS, {0x0201});
  std::vector<std::string> rows;
  std::string title;
  platform::Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    rows = d.ListedRows();
    title = d.windowTitle().toStdString();
    d.PressButton(platform::IDOK);
    return d.result();
  });
  EXPECT_TRUE(RunEraseDialog(TK_TRUNK_NUMBERS));
  platform::DrainPostedMessages();
  EXPECT_EQ(rows, (Texts{"1-0559999"}));
  EXPECT_EQ(title, "Trunk numbers erase");
  EXPECT_EQ(TheConfigImage().trunkNumbers.FindByKey(0x0201), nullptr);
  DataMem().ForEach([](const CDataMemRec& rec) {
    EXPECT_FALSE((rec.Token() & 0xFF00) == 0x2100 && rec.Id() == 0x0201) << std::hex << rec.Token();
  });
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8001)->keys[1], -1);
  EXPECT_EQ(DataMem().Lookup(0x0801, 0x8001), nullptr);
  EXPECT_NE(DataMem().Lookup(0x0800, 0x8001), nullptr);  // the key on a trunk line stays
  EXPECT_EQ(LeafKeys(TK_TRUNK_NUMBERS), (Keys{0x0200, 0x0203}));
}

// The list is painted while the erase of the second number waits for the
// PBX, the first number already gone: its row shows nothing until the
// refresh, and nothing reads the erased record.
TEST_F(TrunkNumberTableTest, TheListPaintedDuringAnEraseShowsNoErasedNumber) {
  ShowView(kViewTknLines);
  ASSERT_EQ(Column(2), (Texts{"0551234", "0559999", "voip"}));
  Select(TK_TRUNK_NUMBERS, {0x0200, 0x0201});
  testsupport::ChattyLink link;
  std::vector<Texts> painted;
  link.chatter = [&](std::uint16_t, std::uint16_t) { painted.push_back(Column(2)); };
  platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
    d.PressButton(platform::IDOK);
    return d.result();
  });
  EXPECT_TRUE(RunEraseDialog(TK_TRUNK_NUMBERS));
  // Each paint shows a number's row as it was or, once the number is gone,
  // blank; one paint came while one of the two was gone and the other not.
  const Texts before{"0551234", "0559999", "voip"};
  int oneGone = 0;
  for (const Texts& rows : painted) {
    ASSERT_EQ(rows.size(), before.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_TRUE(rows[i] == before[i] || (i < 2 && rows[i].empty())) << ::testing::PrintToString(rows);
    oneGone += rows[0].empty() != rows[1].empty() ? 1 : 0;
  }
  EXPECT_GT(oneGone, 0);
  platform::DrainPostedMessages();
  EXPECT_EQ(LeafKeys(TK_TRUNK_NUMBERS), (Keys{0x0203}));
  EXPECT_EQ(Column(2), (Texts{"voip"}));
}

}  // namespace
}  // namespace trunktest
