// The column sets of the table list: how many columns each (kind, view) has,
// its first order, a few headings each, and what every set shares.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ReportList.h"
#include "platform/Texts.h"
#include "kit/Tab.h"
#include "kit/ColumnSets.h"
#include "kit/TableModule.h"
#include "support/AppFixture.h"

namespace {

using platform::kSortAscending;
using platform::kSortDescending;

// Checks the column sets of the table list against a table written out by hand, against rules
// common to the sets, and against the sort states a new CTab starts with. TabColumnSets() gives
// the definitions, keyed by kind and view, and CTab::SortState() gives the list's working state
// for the same pair. The first test compares that state with the expected numbers and headings,
// the second looks at the definitions themselves, and the third goes through the possible pairs,
// including those without a set.
struct Heading {
  int column;
  const char* text;  // English heading; "" for headings the module writes
  int width;
  int leftAligned;
};

// count is the full number of columns, while headings holds only a sample of them, so a column
// missing from the sample is not checked for its text or width.
struct Expected {
  int kind, view, count, sortColumn, direction;
  std::vector<Heading> headings;
};

const std::vector<Expected>& ExpectedSets() {
  // The first row reads: kind 0, view 0 has 8 columns and starts sorted ascending by column 4,
  // headed Number and 75 wide. Column numbers count from 0, so the last one is count - 1, as with
  // column 50 of the 51 in kind 3, view 3.
  static const std::vector<Expected> sets = {
      {0, 0, 8, 4, kSortAscending, {{1, "Node", 60, 0}, {4, "Number", 75, 0}, {6, "Company", 80, 1}, {7, "Type", 80, 1}}},
      {0, 1, 12, 1, kSortAscending, {{2, "Password", 90, 0}, {8, "E-mail address", 180, 0}, {11, "Private line", 150, 1}}},
      {0, 2, 13, 1, kSortAscending, {{2, "Default route", 110, 0}, {3, "", 120, 1}, {12, "", 120, 1}}},
      {0, 3, 32, 1, kSortAscending, {{1, "Number", 75, 0}, {2, "", 150, 1}, {3, "", 60, 1}, {12, "", 150, 1},
                                     {21, "", 60, 1}, {22, "", 150, 1}, {31, "", 60, 1}}},
      {0, 4, 6, 1, kSortAscending, {{2, "For extension call", 300, 1}, {5, "Timeout for time diversion", 170, 0}}},
      {0, 5, 17, 5, kSortDescending, {{1, "Id", 50, 0}, {5, "Type", 125, 1}, {10, "RTP port", 85, 0},
                                      {16, "No BLF event list", 130, 1}}},
      {0, 6, 5, 1, kSortAscending, {{3, "DDI table", 95, 1}, {4, "Destination for wrong dialing", 195, 1}}},
      {0, 7, 12, 1, kSortAscending, {{4, "Contactable", 95, 1}, {11, "Direct number", 220, 1}}},
      {0, 8, 4, 1, kSortAscending, {{2, "Temporary", 100, 1}, {3, "Daily", 90, 1}}},
      {0, 9, 3, 1, kSortAscending, {{2, "Assigned groups", 500, 1}}},
      {0, 10, 3, 1, kSortAscending, {{2, "Automatic phone lock", 170, 0}}},
      {0, 11, 3, 1, kSortAscending, {{2, "Groups membership", 600, 1}}},
      {1, 0, 6, 3, kSortAscending, {{3, "Number", 75, 0}, {5, "Type", 100, 1}}},
      {1, 1, 3, 1, kSortAscending, {{2, "Extensions list", 500, 1}}},
      {1, 2, 3, 1, kSortAscending, {{2, "Exclusions list", 500, 1}}},
      {1, 3, 5, 1, kSortAscending, {{2, "Diversion on", 200, 1}, {3, "Options", 350, 1}}},
      {2, 0, 4, 1, kSortAscending, {{0, " ", 20, 0}, {3, "Card/Port", 105, 0}}},
      {3, 0, 4, 1, kSortAscending, {{0, " ", 25, 0}, {2, "Number", 220, 0}, {3, "Trunk lines' list", 300, 1}}},
      {3, 1, 6, 1, kSortAscending, {{3, "Name", 240, 1}, {4, "Description", 250, 1}, {5, "Company", 80, 1}}},
      {3, 2, 4, 1, kSortAscending, {{3, "Options", 500, 1}}},
      {3, 3, 51, 1, kSortAscending, {{3, "", 0, 1}, {50, "", 0, 1}}},  // room for 16 modes
      {3, 4, 9, 1, kSortAscending, {{3, "Server proxy", 140, 1}, {6, "Authentication", 110, 1}, {8, "Options", 200, 1}}},
      {3, 5, 67, 1, kSortAscending, {{3, "", 0, 1}, {66, "", 0, 1}}},
      {3, 6, 51, 1, kSortAscending, {{50, "", 0, 1}}},
      {3, 7, 19, 1, kSortAscending, {{18, "", 0, 1}}},
      {4, 0, 5, 1, kSortAscending, {{3, "Max outgoing calls", 150, 0}, {4, "Trunk lines' list", 220, 1}}},
      {5, 0, 3, 1, kSortAscending, {{1, "Timeout name", 160, 1}, {2, "Value (msec)", 100, 0}}},
      {6, 0, 3, 1, kSortAscending, {{0, " ", 0, 1}, {1, "Digits", 70, 1}, {2, "Service name", 220, 1}}},
      {8, 0, 3, 1, kSortAscending, {{1, "Id", 60, 0}, {2, "Name", 220, 1}}},
      {9, 0, 6, 1, kSortAscending, {{1, "Short N.", 80, 0}, {3, "Number", 220, 0}, {5, "Area", 60, 1}}},
      {10, 0, 4, 1, kSortAscending, {{2, "Locked numbers list", 300, 1}, {3, "Free numbers list", 300, 1}}},
      {11, 0, 4, 2, kSortAscending, {{2, "Name", 140, 1}, {3, "Outgoing suffix", 115, 1}}},
      {12, 0, 5, 1, kSortAscending, {{3, "Macro", 220, 0}, {4, "Selection", 105, 1}}},
      {13, 0, 5, 1, kSortAscending, {{3, "Phone number", 210, 1}}},
      {16, 0, 5, 1, kSortAscending, {{3, "IP address", 100, 1}, {4, "Type", 130, 1}}},
      {17, 0, 5, 1, kSortAscending, {{4, "Port", 60, 1}}},
  };
  return sets;
}

class TabColumnSetsTest : public testsupport::AppFixture {};

TEST_F(TabColumnSetsTest, EveryKindAndViewHasItsColumnsAndFirstOrder) {
  // Catches a set that was added without a row here, which the loop below would not notice as it
  // visits only the expected rows.
  ASSERT_EQ(TabColumnSets().size(), ExpectedSets().size());
  // The list starts each (kind, view) with the columns and order of its set.
  CTab tab;
  for (const Expected& e : ExpectedSets()) {
    SCOPED_TRACE(testing::Message() << "kind " << e.kind << " view " << e.view);
    const TableSortState& set = tab.SortState(e.kind, e.view);
    // An assertion, because the heading checks index into columns; a wrong count ends the test
    // before they can read past the end.
    ASSERT_EQ(static_cast<int>(set.columns.size()), e.count);
    EXPECT_EQ(set.columnCount, e.count);
    EXPECT_EQ(set.sort.column, e.sortColumn);
    EXPECT_EQ(set.sort.direction, e.direction);
    for (const Heading& h : e.headings) {
      SCOPED_TRACE(h.column);
      ASSERT_LT(h.column, e.count);
      const platform::ColumnDesc& d = set.columns[static_cast<std::size_t>(h.column)];
      // The text is looked up in the current UI language, so the English headings match only while
      // English is set. A column with an empty expected text must have a string id whose text is
      // empty too.
      EXPECT_EQ(platform::LoadText(d.stringId), h.text);
      EXPECT_EQ(d.width, h.width);
      EXPECT_EQ(d.leftAligned, h.leftAligned);
    }
  }
}

TEST_F(TabColumnSetsTest, WhatEverySetShares) {
  std::set<std::pair<int, int>> seen;
  for (const TabColumnSet& set : TabColumnSets()) {
    SCOPED_TRACE(testing::Message() << "kind " << set.kind << " view " << set.view);
    // insert() reports false in second when the pair is already there, so two sets for one kind
    // and view fail here.
    EXPECT_TRUE(seen.insert({set.kind, set.view}).second);
    EXPECT_GE(set.view, 0);
    // The views of a kind are numbered below kViewsPerKind. The third test walks exactly that
    // range, so a set beyond it would never be visited there.
    EXPECT_LT(set.view, CTab::kViewsPerKind);
    EXPECT_LE(static_cast<int>(set.columns.size()), CTab::kMaxColumns);
    EXPECT_GT(set.sortColumn, 0);  // the item column is no sort key
    EXPECT_LT(set.sortColumn, static_cast<int>(set.columns.size()));
    // The item column is a blank heading, right-aligned but in the numbering plan.
    ASSERT_FALSE(set.columns.empty());
    // The assertion above protects this access to the first column. 217 is the blank heading that
    // the sets share for their item column.
    EXPECT_EQ(set.columns[0].stringId, 217u);
    EXPECT_EQ(set.columns[0].leftAligned, set.kind == TK_NUMBERING_PLAN ? 1 : 0);
  }
  // The system node, the IP client services and Intercall have no list.
  for (int kind : {TK_SYSTEM, TK_IP_CLIENT_SERVICES, TK_INTERCALL}) EXPECT_FALSE(seen.contains({kind, 0})) << kind;
  EXPECT_FALSE(seen.contains({TK_EXTENSIONS, 12}));
  EXPECT_FALSE(seen.contains({TK_ROUTES, 1}));
  CTab tab;
  // Asking for a pair without a set is allowed and gives a state with no columns.
  EXPECT_EQ(tab.SortState(TK_SYSTEM, 0).columnCount, 0);
  EXPECT_EQ(tab.SortState(TK_ROUTES, 1).columnCount, 0);
}

TEST_F(TabColumnSetsTest, TheListStartsWithEverySetInItsSortState) {
  std::map<std::pair<int, int>, const TabColumnSet*> sets;
  // Keeps pointers to the sets beyond this loop, so TabColumnSets() has to return a container that
  // lasts, not a temporary. Of two sets with the same key the later would win here; the test
  // before this one rules that out.
  for (const TabColumnSet& set : TabColumnSets()) sets[{set.kind, set.view}] = &set;
  CTab tab;
  // Goes through each pair in range and not just the defined ones, so a state filled in for a pair
  // that has no set is found as well.
  for (int kind = 0; kind < CTab::kKindCount; ++kind) {
    for (int view = 0; view < CTab::kViewsPerKind; ++view) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " view " << view);
      const TableSortState& state = tab.SortState(kind, view);
      const auto found = sets.find({kind, view});
      const TabColumnSet* set = found == sets.end() ? nullptr : found->second;
      EXPECT_EQ(state.toggle, 0);
      if (!set) {
        EXPECT_EQ(state.columnCount, 0);
        // A pair without a set has direction 0 as well as no columns. Its sort column is not
        // checked.
        EXPECT_EQ(state.sort.direction, 0);
        continue;
      }
      EXPECT_EQ(state.columnCount, static_cast<int>(set->columns.size()));
      // Stops the test if the sizes differ, as the next line uses one index for both lists.
      ASSERT_EQ(state.columns.size(), set->columns.size());
      for (std::size_t c = 0; c < set->columns.size(); ++c) EXPECT_EQ(state.columns[c].width, set->columns[c].width);
      EXPECT_EQ(state.sort.column, set->sortColumn);
      EXPECT_EQ(state.sort.direction, set->direction);
    }
  }
}

}  // namespace
