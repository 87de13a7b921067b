// The least-cost-routing table in the tree and the list: leaves and rows of
// the carriers, the sorts the list's headings ask for, the menus, "Show", the
// erase of carriers, and the labels that look least-cost routing up.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <memory>
#include <string>
#include <vector>

#include "ddi_lcr/ui/LcrTable.h"
#include "platform/Messages.h"
#include "platform/ui/Dialog.h"
#include "kit/EraseDlg.h"
#include "shell/EraseDlgFixture.h"
#include "kit/NexaloApp.h"
#include "kit/PopupMenus.h"
#include "kit/Tab.h"
#include "image/ConfigImage.h"
#include "support/FakeLink.h"
#include "ui_helpers/ui/DestLabels.h"

namespace {

namespace sample = testsupport::sample;
using platform::Dialog;
using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using Posted = erasetest::TreeMessages::Posted;
using Texts = std::vector<std::string>;

// Carriers 3, 4, 5 and 10 beside the sample's 1 ("TelA", default route) and
// 2 ("TelB", route 0): every kind of selection and names and macros in
// mixed case.
constexpr std::uint16_t kAcme = 0x0B03;  // no selection
constexpr std::uint16_t kBeta = 0x0B04;  // route 2
constexpr std::uint16_t kOdd = 0x0B05;   // a key of no route class
constexpr std::uint16_t kZeta = 0x0B0A;  // a trunk line that does not exist

class LcrTableTest : public erasetest::TreeFixture {
 protected:
  void SetUp() override {
    TreeFixture::SetUp();
    theApp().SelectedTableKind = TK_LEAST_COST_ROUTING;
    theApp().TableFamily = TK_LEAST_COST_ROUTING;
    theApp().EquipmentShown = 0;
    Table().RefreshList(true);
  }
  std::vector<testsupport::ConfigItem> Items() const override {
    auto items = testsupport::SampleConfiguration();
    testsupport::ConfigBuilder b;
    b.Carrier(kAcme, "acme", "9", 0)
        .Carrier(kBeta, "beta", "*1", 0x0302)
        .Carrier(kOdd, "Odd", "#", 0x1234)
        .Carrier(kZeta, "Zeta", "0", 0x4205);
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }

  CLcrTable& Table() { return *ConfigLcrTable(); }
  Texts Column(int column) const {
    Texts texts;
    for (int row = 0; row < tab->RowCount(); ++row) texts.push_back(tab->CellText(row, column));
    return texts;
  }
  Texts Leaves() const {
    Texts texts;
    for (const auto& leaf : tree->Root(TK_LEAST_COST_ROUTING).leaves) texts.push_back(leaf->item->text(0).toStdString());
    return texts;
  }
  Texts SelectedLeaves() const {
    Texts texts;
    for (const auto& leaf : tree->Root(TK_LEAST_COST_ROUTING).leaves)
      if (leaf->selected) texts.push_back(leaf->item->text(0).toStdString());
    return texts;
  }
  void Select(const std::vector<std::uint16_t>& keys) {
    for (auto& leaf : tree->Root(TK_LEAST_COST_ROUTING).leaves) {
      leaf->selected = 0;
      for (std::uint16_t key : keys)
        if (static_cast<std::uint16_t>(leaf->key) == key) leaf->selected = 1;
    }
  }
  bool Enabled(unsigned command) {
    QAction* action = FindMenuCommand(Table().leafMenu, command);
    if (!action) action = FindMenuCommand(Table().rootMenu, command);
    EXPECT_NE(action, nullptr) << command;
    return action && action->isEnabled();
  }

};

TEST_F(LcrTableTest, TreeAndListShowEveryCarrier) {
  EXPECT_EQ(Leaves(), (Texts{"1-TelA", "2-TelB", "3-acme", "4-beta", "5-Odd", "10-Zeta"}));
  EXPECT_EQ(tab->ColumnCount(), 5);
  EXPECT_EQ(tab->HeadingText(4), "Selection");
  EXPECT_EQ(Column(1), (Texts{"1", "2", "3", "4", "5", "10"}));
  EXPECT_EQ(Column(2), (Texts{"TelA", "TelB", "acme", "beta", "Odd", "Zeta"}));
  EXPECT_EQ(Column(3), (Texts{"1055", "", "9", "*1", "#", "0"}));
  EXPECT_EQ(Column(4), (Texts{"Default route", "Route 0", "None", "Route 2", "?", "Trunk ?"}));
}

TEST_F(LcrTableTest, HeadingClicksSortByTheColumnAndKeepTheSelection) {
  Select({kBeta, 0x0B01});
  struct Case {
    int column;  // clicked
    Texts numbers;
  } cases[] = {
      {2, {"3", "4", "5", "1", "2", "10"}},   // names without regard to case
      {2, {"10", "2", "1", "5", "4", "3"}},   // the same column again: descending
      {3, {"2", "5", "4", "10", "1", "3"}},   // macros as texts
      {4, {"5", "1", "3", "2", "4", "10"}},   // "?" < Default route < None < Route n < Trunk
      {1, {"1", "2", "3", "4", "5", "10"}},   // numbers, not texts
      {1, {"10", "5", "4", "3", "2", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    tree->SortShownTable(c.column);
    EXPECT_EQ(Column(1), c.numbers);
    // Leaves follow the rows, and the same carriers stay selected.
    Texts leafNumbers;
    for (const std::string& leaf : Leaves()) leafNumbers.push_back(leaf.substr(0, leaf.find('-')));
    EXPECT_EQ(leafNumbers, c.numbers);
    Texts selected = SelectedLeaves();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (Texts{"1-TelA", "4-beta"}));
  }
}

TEST_F(LcrTableTest, MenusFollowTheSelectionAndThePane) {
  struct Case {
    std::vector<std::uint16_t> selected;
    bool tablesShown;
    bool erase;
    bool show;
  } cases[] = {
      {{}, true, false, false},
      {{kAcme}, true, true, false},
      {{kAcme, kBeta}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected.size());
    Select(c.selected);
    theApp().EquipmentShown = c.tablesShown ? 0 : 1;
    Table().UpdateMenus();
    EXPECT_EQ(Enabled(ID_ERASE), c.erase);
    EXPECT_EQ(Enabled(kCmdLcrShow), c.show);
    // Adding and the dialling codes need no carrier; the carrier's dialogs one.
    EXPECT_TRUE(Enabled(kCmdLcrAddCarrier));
    EXPECT_TRUE(Enabled(kCmdLcrDialCodes));
    for (unsigned command : {kCmdLcrModify, kCmdLcrScales, kCmdLcrFreeCalls})
      EXPECT_EQ(Enabled(command), c.selected.size() == 1) << command;
  }
  // Another table in the list: "Show" is offered.
  theApp().EquipmentShown = 0;
  theApp().TableFamily = TK_EXTENSIONS;
  Table().UpdateMenus();
  EXPECT_TRUE(Enabled(kCmdLcrShow));
}

TEST_F(LcrTableTest, ShowShowsTheTablesAndRefreshesTheCarriers) {
  theApp().EquipmentShown = 1;
  theApp().TableFamily = TK_EXTENSIONS;
  Drained();
  EXPECT_TRUE(Table().OnCommand(kCmdLcrShow));
  EXPECT_EQ(theApp().EquipmentShown, 0);
  EXPECT_EQ(theApp().TableFamily, TK_LEAST_COST_ROUTING);
  EXPECT_EQ(Drained(), (std::vector<Posted>{{platform::WM_REFRESH_TABLE, TK_LEAST_COST_ROUTING, 0}}));
}

// Reads the id of each delete request the link sent.
std::vector<std::uint16_t> DeletedIds(const testsupport::FakeLink& link) {
  std::vector<std::uint16_t> ids;
  for (const auto& frame : link.sent)
    if ((frame[5] << 8 | frame[6]) == 0xFF03) ids.push_back(static_cast<std::uint16_t>(frame[7] << 8 | frame[8]));
  return ids;
}

TEST_F(LcrTableTest, EraseRemovesTheSelectedCarriersFromTheLastToTheFirst) {
  testsupport::FakeLink link;
  Select({0x0B01, kBeta});
  Table().keysToSelect = {kAcme};
  std::vector<std::string> rows;
  std::string title, question;
  Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    rows = d.ListedRows();
    title = d.windowTitle().toStdString();
    question = d.GetItemText(CDelete::kQuestionText);
    d.PressButton(IDOK);
    return d.result();
  });
  Drained();
  EXPECT_TRUE(Table().OnCommand(ID_ERASE));

  EXPECT_EQ(rows, (Texts{"TelA", "beta"}));
  EXPECT_EQ(title, "Carrier L.C.R. erase");
  EXPECT_EQ(question, "Are you sure you want to erase the following carriers?");
  const CLcrRecords& lcr = TheConfigImage().lcr;
  EXPECT_EQ(lcr.FindCarrier(0x0B01), nullptr);
  EXPECT_EQ(lcr.FindCarrier(kBeta), nullptr);
  EXPECT_EQ(lcr.Carriers().size(), 4u);
  for (std::uint16_t token : {0x3103, 0x3104, 0x3105, 0x3107, 0x3400, 0x3401})
    EXPECT_FALSE(Has(token, 0x0B01)) << token;
  EXPECT_FALSE(Has(0x3103, kBeta));
  EXPECT_TRUE(Has(0x3103, 0x0B02));
  EXPECT_TRUE(Has(0x3400, 0x0B02));
  // Beta went first, then TelA; each delete went to the PBX.
  const std::vector<std::uint16_t> ids = DeletedIds(link);
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.front(), kBeta);
  EXPECT_EQ(ids.back(), 0x0B01);
  EXPECT_TRUE(Table().keysToSelect.empty());
  EXPECT_EQ(Drained(), (std::vector<Posted>{{platform::WM_REFRESH_TABLE, TK_LEAST_COST_ROUTING, 1}}));
}

TEST_F(LcrTableTest, AnEraseThatStopsKeepsTheRestAndRefreshesNothing) {
  // The second carrier erased is refused and the user stops.
  struct FailingLink : testsupport::FakeLink {
    bool failed = false;
    AckResult WaitAck() override {
      const AckResult result = FakeLink::WaitAck();
      const auto& frame = sent.back();
      if (!failed && (frame[7] << 8 | frame[8]) == 0x0B02) {
        failed = true;
        return AckResult::NotAcknowledged;
      }
      return result;
    }
  } link;
  Select({0x0B01, 0x0B02, kAcme});
  Prompts().Expect(IDYES, "stop deleting records");
  Prompts().Expect(IDOK, "Record erase failed");
  std::vector<std::string> afterFailure;
  std::vector<Posted> postedAfterFailure;
  Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    d.PressButton(IDOK);
    afterFailure = d.ListedRows();
    postedAfterFailure = Drained();
    EXPECT_NE(TheConfigImage().lcr.FindCarrier(0x0B01), nullptr);
    d.PressButton(IDCANCEL);
    return d.result();
  });
  Drained();
  Table().OnCommand(ID_ERASE);

  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(afterFailure, (Texts{"TelA", "TelB"}));  // the first selected and the refused one are left
  EXPECT_TRUE(postedAfterFailure.empty());
  const CLcrRecords& lcr = TheConfigImage().lcr;
  EXPECT_EQ(lcr.FindCarrier(kAcme), nullptr);
  EXPECT_TRUE(Has(0x3103, 0x0B01));
  // The refused carrier keeps its record, its refused item and the items
  // not reached.
  EXPECT_NE(lcr.FindCarrier(0x0B02), nullptr);
  EXPECT_TRUE(Has(0x3103, 0x0B02));
  EXPECT_TRUE(Has(0x3104, 0x0B02));
  // Its leaf still names its carrier, which stays selected.
  EXPECT_EQ(Table().SelectedCarrierKeys(), (std::vector<std::uint16_t>{0x0B01, 0x0B02}));
}

TEST_F(LcrTableTest, DeletingARouteOrTrunkLineShowsNone) {
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x0302));
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x4205));
  Table().RefreshList(true);
  EXPECT_EQ(Column(4), (Texts{"Default route", "Route 0", "None", "None", "?", "None"}));
  EXPECT_FALSE(Has(0x3105, kBeta));
  EXPECT_FALSE(Has(0x3105, kZeta));
}

TEST_F(LcrTableTest, DiallingCodeNamesComeFromTheTable) {
  EXPECT_EQ(FormatDiallingCodeName(sample::kDialCodeMobile), "Mobile");
  EXPECT_EQ(FormatDiallingCodeName(sample::kDialCodeNational), "National");
  EXPECT_EQ(FormatDiallingCodeName(0x0A07), "?");
  ASSERT_NE(TheConfigImage().lcr.FindCarrier(sample::kCarrierB), nullptr);
  EXPECT_EQ(CLcrRecords::CarrierLabel(*TheConfigImage().lcr.FindCarrier(sample::kCarrierB)), "2-TelB");
  EXPECT_EQ(TheConfigImage().lcr.FindCarrier(0x0B09), nullptr);
}

}  // namespace
