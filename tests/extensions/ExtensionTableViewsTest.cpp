// The list of the extension table: the columns of the twelve views, the rows
// each view shows, their texts and their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExtensionTableFixture.h"
#include "image/ConfigImage.h"
#include "rules/ExtensionLinks.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Settings.h"
#include "kit/NexaloApp.h"

namespace {

using Numbers = std::vector<std::string>;

// Feeds a small office into an empty configuration item by item, makes a view current, and
// compares what the list then shows with the expected texts. The items go in first and ShowView
// comes after them, because it refills the rows and the tree leaves from the records. The cases
// loop over view commands, profiles or sort columns on one shared configuration, so the profile,
// the current company and the row order left by one step carry over to the next. Results are read
// from the grid, the tree and the record table, which have to agree on order and on hidden
// extensions.
class ExtensionTableViewsTest : public testsupport::ExtensionTableFixture {
 protected:
  // A small office: "201" Anna and "30" bruno in company 0, "202" Carla with
  // an IP phone, "1000" on node 1, "203" without a name in company 1, "299"
  // on the Intercall port; the two service extensions are there already.
  void AddOffice() {
    // The count of modes here sets the number of columns in the route and barring views, so the
    // expected column counts depend on it.
    FeedModeNames(0, 3);
    FeedModeNames(1, 1);
    Feed(0x7001, 0, "Bellini srl");
    AddExtension(0x8001, 0x0101, "201", "Anna");
    AddExtension(0x8002, 0x0102, "30", "bruno");
    AddExtension(0x8004, 0x0200, "202", "Carla");
    Feed(0x11D, 0x8004, "c0a8000a\x7f" "13c4");
    AddExtension(0x8403, 0x0103, "1000", "Remote");
    AddExtension(0x8006, 0x0104, "203");
    FeedNumber(0x12F, 0x8006, 1);
    // Its number sorts between 203 and 1000, so lists that hide it test a gap in the middle and
    // not just at the end.
    AddExtension(0x8005, 0x0006, "299", "Intercall");
  }
  std::string Heading(int column) const { return tab->HeadingText(column); }
};

TEST_F(ExtensionTableViewsTest, EveryViewHasItsColumnsAndTitle) {
  AddOffice();
  struct Case {
    unsigned view;
    int columns;
    std::vector<std::pair<int, std::string>> headings;
    const char* title;
  };
  // Company 0 has three modes: the routes view has 3 fixed columns and one per mode, 3 + 3 = 6.
  // Barring has 2 fixed columns and three blocks of one column per mode, 2 + 3·3 = 11, with the
  // blocks starting at columns 2, 5 and 8.
  const Case cases[] = {
      {kViewDefault, 8, {{1, "Node"}, {4, "Number"}, {6, "Company"}, {7, "Type"}}, "[Extensions]"},
      {kViewParameters, 12, {{2, "Password"}, {11, "Private line"}}, "Extensions --> Parameters"},
      {kViewRoutes, 6, {{2, "Default route"}, {3, "M0"}, {5, "M2"}}, "Routes"},
      {kViewBarring, 11, {{2, "Trunk selection: M0"}, {3, "M1"}, {5, "Extension selection: M0"}, {8, "Phone locked: M0"}, {10, "M2"}}, "Barring tables"},
      {kViewDiversions, 6, {{2, "For extension call"}, {5, "Timeout for time diversion"}}, "Diversions"},
      {kViewIpPhones, 16, {{1, "Id"}, {5, "Type"}, {15, "Default blind transfer"}}, "IP Phones"},
      {kViewDdi, 5, {{3, "DDI table"}}, "DDI/POA"},
      {kViewMobility, 12, {{4, "Contactable"}, {11, "Direct number"}}, "Mobility"},
      {kViewAlarms, 4, {{2, "Temporary"}, {3, "Daily"}}, "Alarms"},
      {kViewAnswerGroups, 3, {{2, "Assigned groups"}}, "Answer groups"},
      {kViewTimeouts, 3, {{2, "Automatic phone lock"}}, "Timeouts"},
      {kViewGroups, 3, {{2, "Groups membership"}}, "Groups membership"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    ShowView(c.view);
    EXPECT_EQ(Table().CurrentView(), c.view);
    ASSERT_EQ(tab->ColumnCount(), c.columns);
    // Column 0 has no width, so the first column a user sees is 1; the column numbers in these
    // tests count the hidden one.
    EXPECT_EQ(tab->columnWidth(0), 0);
    for (const auto& [column, text] : c.headings) EXPECT_EQ(Heading(column), text) << column;
    EXPECT_NE(theApp().TitleText.find(c.title), std::string::npos) << theApp().TitleText;
    // The table knows its view by command, the grid by index; both must name the same view.
    EXPECT_EQ(tab->CurrentViewOf(TK_EXTENSIONS), Table().CurrentViewIndex());
  }
}

TEST_F(ExtensionTableViewsTest, RunTimeColumnsFollowTheModesAndTheProfile) {
  AddOffice();
  FeedModeNames(0, 16);
  ShowView(kViewRoutes);
  EXPECT_EQ(tab->ColumnCount(), 19);
  EXPECT_EQ(Heading(18), "M15");
  ShowView(kViewBarring);
  // With 16 modes the barring blocks start at 2, 18 and 34, and 2 + 3·16 gives 50 columns, the
  // last being 49.
  EXPECT_EQ(tab->ColumnCount(), 50);
  EXPECT_EQ(Heading(18), "Extension selection: M0");
  EXPECT_EQ(Heading(34), "Phone locked: M0");
  EXPECT_EQ(Heading(49), "M15");
  // The first column of a block, whose heading also carries the block name, is wider than the ones
  // after it.
  EXPECT_EQ(tab->columnWidth(2), 185);
  EXPECT_EQ(tab->columnWidth(3), 100);

  // A company read with its name alone: the fixed columns and its modes 0
  // and 1.
  Feed(0x7001, 5, "Empty");
  // The current company decides whose modes make the columns: two modes after the three fixed
  // columns give 5. Mode 1 has no name item here, so its heading is the built-in "Day mode".
  theApp().CurrentCompanyNumber = 5;
  ShowView(kViewRoutes);
  EXPECT_EQ(tab->ColumnCount(), 5);
  EXPECT_EQ(Heading(4), "Day mode");

  // Profile 3 gets one column more than the 16 that the installer's profile sees.
  theApp().ProfileLevel = 3;
  ShowView(kViewIpPhones);
  EXPECT_EQ(tab->ColumnCount(), 17);
  EXPECT_EQ(Heading(16), "No BLF event list");
}

TEST_F(ExtensionTableViewsTest, HiddenExtensionsFollowProfileAndIntercall) {
  AddOffice();
  struct Case {
    int profile;
    int intercall;
    Numbers numbers;
  };
  // The two conditions are independent: the profile decides on 4998 and 4999, shown from 2
  // upwards, and the Intercall flag decides on 299.
  const Case cases[] = {
      {0, 0, {"30", "201", "202", "203", "1000"}},
      {1, 1, {"30", "201", "202", "203", "299", "1000"}},
      {2, 0, {"30", "201", "202", "203", "1000", "4998", "4999"}},
      {3, 1, {"30", "201", "202", "203", "299", "1000", "4998", "4999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile * 10 + c.intercall);
    theApp().ProfileLevel = c.profile;
    theApp().IntercallEnabled = c.intercall;
    ShowView(kViewDefault);
    EXPECT_EQ(RowNumbers(), c.numbers);
    // The tree shows the same extensions.
    ASSERT_EQ(tree->Root(TK_EXTENSIONS).leaves.size(), c.numbers.size());
    // Leaf positions count just the shown extensions: in the first case leaf 4 must give 1000,
    // although the hidden 299 has a lower number.
    for (std::size_t i = 0; i < c.numbers.size(); ++i)
      EXPECT_EQ(Table().RecordOfLeaf(static_cast<int>(i))->number, c.numbers[i]);
  }
}

TEST_F(ExtensionTableViewsTest, EachViewFiltersItsRows) {
  AddOffice();
  // The high byte is the hour and the low byte the minute: 0x061e is 6 and 30.
  Feed(0x10E, 0x8001, "61e");                      // 201: temporary alarm 06:30
  // Bit n stands for group n + 1, so 0x804, bits 2 and 11, gives groups 3 and 12.
  FeedNumber(0x109, 0x8002, 0x804);                // 30: answer groups 3 and 12
  FeedNumber(0x407, 0x8001, 0x8002);               // 201: follow me to 30
  FeedNumber(0x111, 0x8403, 0x200);                // 1000: queues trunk calls
  Feed(0x402, 0x8004, "0612");                     // 202: list diversion
  FeedNumber(0x117, 0x8002, 0x1000000);            // 30: mobility
  FeedNumber(0x11B, 0x8001, 0xE01);                // 201: DDI table
  Feed(0x2401, 0x2000, "690");                     // group 690 with 202 as its member
  // The value is the key of the member, and the id is the key of the group; the groups view finds
  // 202 through this item, as nothing is stored at the extension.
  FeedNumber(0x2404, 0x2000, 0x8004);
  const std::pair<unsigned, Numbers> cases[] = {
      {kViewAlarms, {"201"}},
      {kViewAnswerGroups, {"30"}},
      {kViewDiversions, {"201", "202", "1000"}},
      {kViewIpPhones, {"202"}},
      {kViewMobility, {"30"}},
      {kViewDdi, {"201"}},
      {kViewGroups, {"202"}},
      {kViewRoutes, {"30", "201", "202", "1000"}},  // company 0 only
      {kViewBarring, {"30", "201", "202", "1000"}},
      {kViewTimeouts, {"30", "201", "202", "203", "1000"}},
  };
  for (const auto& [view, numbers] : cases) {
    SCOPED_TRACE(view);
    ShowView(view);
    EXPECT_EQ(RowNumbers(), numbers);
  }
  // The routes view follows the current company, so the same configuration now lists just the
  // extension of company 1.
  theApp().CurrentCompanyNumber = 1;
  ShowView(kViewRoutes);
  EXPECT_EQ(RowNumbers(), Numbers{"203"});
}

TEST_F(ExtensionTableViewsTest, CellTextsOfTheViews) {
  AddOffice();
  Feed(0x104, 0x8001, "abc");
  FeedNumber(0x108, 0x8001, 4);
  FeedNumber(0x107, 0x8001, 2);
  FeedNumber(0x433, 0x8002, 0x8001);            // 30's associated extension: 201
  FeedNumber(0x114, 0x8001, 0x302);
  // The low digit of the token is the mode. Bit n stands for route n here, without the shift by
  // one that the answer groups have.
  FeedNumber(0x1F1, 0x8001, 0x6);               // routes 1 and 2 in mode 1
  FeedNumber(0x2302, 0x301, 1);                 // only route 1 exists
  FeedNumber(0x1D2, 0x8001, 0x21);              // barring tables 0 and 5, mode 2
  Feed(0x2C01, 0x800, "\x7f");                  // table 5 does not exist
  FeedNumber(0x109, 0x8001, 0x804);
  // Hour 0x07 and minute 0x15, shown as 07:21.
  FeedNumber(0x10F, 0x8001, 0x0715);
  FeedNumber(0x117, 0x8004, 0x800 | 0x80000000u);
  FeedNumber(0x126, 0x8004, 2);
  FeedNumber(0x128, 0x8004, 0xFFFFFFFE);        // -2 dB fine
  Feed(0x10B, 0x8004, "0004f2aabbcc");
  FeedNumber(0x121, 0x8002, 30);
  FeedNumber(0x117, 0x8002, 0x1000000 | 0x20000 | 0x8000);
  Feed(0x124, 0x8002, "0612345");

  ShowView(kViewDefault);  // rows: 30, 201, 202, 203, 1000
  EXPECT_EQ(Column(1), (Numbers{"0", "0", "0", "0", "1"}));
  // The id is the key without its node part: 0x8403 on node 1 shows 3.
  EXPECT_EQ(Column(2), (Numbers{"2", "1", "4", "6", "3"}));
  EXPECT_EQ(Column(3), (Numbers{"1/02", "1/01", "2/00", "1/04", "1/03"}));
  // An extension without a name shows "Ext." and its number in place of an empty cell.
  EXPECT_EQ(Column(5), (Numbers{"bruno", "Anna", "Carla", "Ext. 203", "Remote"}));
  // 203 belongs to company 1, which has modes but no name item, so its cell is empty.
  EXPECT_EQ(Column(6), (Numbers{"Bellini srl", "Bellini srl", "Bellini srl", "", "Bellini srl"}));
  EXPECT_EQ(Column(7), (Numbers{"", "", "IP", "", ""}));

  ShowView(kViewParameters);
  EXPECT_EQ(Column(2), (Numbers{"****", "***", "****", "****", "****"}));  // default "7305" masked
  EXPECT_EQ(Column(3)[1], "4");
  EXPECT_EQ(Column(3)[0], "");
  EXPECT_EQ(Column(9)[0], "Italian");
  EXPECT_EQ(Column(9)[1], "English");
  EXPECT_EQ(Column(10)[0], "201-Anna");
  EXPECT_EQ(Column(11)[0], "None");
  // Bruno has no password item, so his cell masks the program's default, one star per character.
  // The view is shown again because the cells are made on a refill; the mask grows from four stars
  // to six.
  platform::SettingsKey(kProgramKeyPath).WriteText(kDefaultExtPasswordValue, "123456");
  ShowView(kViewParameters);
  EXPECT_EQ(Column(2)[0], "******");

  ShowView(kViewRoutes);
  // The default route appears as 2 although route 2 has no record, whereas the mode columns leave
  // out routes that do not exist.
  EXPECT_EQ(Column(2)[1], "2");
  EXPECT_EQ(Column(2)[0], "None");
  EXPECT_EQ(Column(4)[1], "1");  // route 2 does not exist
  ShowView(kViewBarring);        // 3 modes: column 2 + 1·3 + 2 = 7
  // Table 5 is dropped because it has no record, which leaves table 0.
  EXPECT_EQ(Column(7)[1], "0");
  ShowView(kViewAnswerGroups);
  EXPECT_EQ(Column(2), Numbers{"Group 3, Group 12"});
  ShowView(kViewAlarms);
  EXPECT_EQ(Column(2), Numbers{""});
  EXPECT_EQ(Column(3), Numbers{"07:21"});

  ShowView(kViewIpPhones);
  // Each part of the address is padded to three digits.
  EXPECT_EQ(Column(3), Numbers{"192.168.000.010"});
  EXPECT_EQ(Column(4), Numbers{"5060"});
  EXPECT_EQ(Column(6), Numbers{"0004f2aabbcc"});
  // The value 2 of item 0x126 counts as +6, and 0xFFFFFFFE is read as the signed number -2, so the
  // cell shows 4.
  EXPECT_EQ(Column(8), Numbers{"4"});  // +6 -2
  EXPECT_EQ(Column(11), Numbers{"Yes"});
  EXPECT_EQ(Column(13), Numbers{"No"});
  EXPECT_EQ(Column(14), Numbers{"Yes"});
  EXPECT_EQ(Column(12), Numbers{""});  // no model record: model columns stay empty

  ShowView(kViewTimeouts);
  // This is the timeout of 30 from item 0x121, which happens to equal the extension's number.
  EXPECT_EQ(Column(2)[0], "30");
  ShowView(kViewMobility);
  EXPECT_EQ(Column(2), Numbers{"0612345"});
  EXPECT_EQ(Column(4), Numbers{"No"});  // bit 0x20000: not contactable
  EXPECT_EQ(Column(10), Numbers{"Yes"});
  EXPECT_EQ(Column(3), Numbers{"No"});
}

TEST_F(ExtensionTableViewsTest, DiversionAndDdiTexts) {
  AddOffice();
  FeedNumber(0x408, 0x8001, 0x8002);            // 201: always to 30
  Feed(0x404, 0x8001, "0612\x7f" "0613");       // 201: on busy (trunk) to numbers
  FeedNumber(0x111, 0x8001, 0x200);             // queues trunk calls
  FeedNumber(0x407, 0x8002, 0x8004);            // 30: follow me to 202
  FeedNumber(0x435, 0x8002, 20);
  FeedNumber(0x11B, 0x8001, 0xE01);
  FeedNumber(0x122, 0x8001, 0x8002);
  FeedNumber(0x11B, 0x8002, 0xE02);
  FeedNumber(0x122, 0x8002, 0x2001);
  FeedNumber(0x11A, 0x8002, 3);
  // Without this item the system has no notices to offer; the extension's own value 3 is what the
  // cell then names.
  FeedNumber(0x276B, 0x0500, 0x8);              // the system has notices
  Feed(0x3500, 0xE01, "Day");                   // DDI table 1; table 2 does not exist
  ShowView(kViewDiversions);  // rows: 30, 201
  EXPECT_EQ(Column(2), (Numbers{"", "ALL E.30"}));
  // Both numbers of the list follow one "T.", and the queuing option of 201 adds its own entry to
  // the trunk column, not to the one for extension calls.
  EXPECT_EQ(Column(3), (Numbers{"", "BUS T.0612,0613,   Queuing"}));
  EXPECT_EQ(Column(4), (Numbers{"E.202", ""}));
  EXPECT_EQ(Column(5), (Numbers{"20", ""}));

  ShowView(kViewDdi);
  EXPECT_EQ(Column(2), (Numbers{"Notice 3", "None"}));
  // A DDI table without a record leaves the cell empty, while an unknown destination in the next
  // column shows "?".
  EXPECT_EQ(Column(3), (Numbers{"", "1-Day"}));
  EXPECT_EQ(Column(4), (Numbers{"?", "30-bruno"}));  // group 0x2001 is unknown
}

TEST_F(ExtensionTableViewsTest, SortByColumnsBothWays) {
  AddOffice();
  AddExtension(0x8007, 0x0105, "25", "anna");
  // Available charges, shown unsigned: 5, 3000000000 and 4294967295.
  Feed(0x106, 0x8001, "5");
  // 0xb2d05e00 is 3000000000, above the signed 32-bit range; compared as signed it would be
  // negative and come before 5.
  Feed(0x106, 0x8002, "b2d05e00");
  Feed(0x106, 0x8004, "ffffffff");
  struct Case {
    unsigned view;
    int column;
    bool ascending;
    Numbers numbers;
  };
  // The order of the cases matters, since ties keep what the sort before them left: "anna" (25)
  // precedes "Anna" (201) because the descending "Id" sort put 25 first. 203 leads the name sort
  // because its stored name is empty, although the cell shows "Ext. 203". A descending sort does
  // not reverse ties: 1000, 203 and 25 have no charge and keep their order both ways.
  const Case cases[] = {
      {kViewDefault, 4, true, {"25", "30", "201", "202", "203", "1000"}},  // numeric, not text order
      {kViewDefault, 4, false, {"1000", "203", "202", "201", "30", "25"}},
      // "Id" orders by node first: node 1 (id 3) after every local extension.
      {kViewDefault, 2, true, {"201", "30", "202", "203", "25", "1000"}},
      {kViewDefault, 2, false, {"1000", "25", "203", "202", "30", "201"}},
      // Case-blind names; equal ones keep the order of the previous sort.
      {kViewDefault, 5, true, {"203", "25", "201", "30", "202", "1000"}},
      {kViewDefault, 3, true, {"201", "30", "1000", "203", "25", "202"}},
      {kViewParameters, 1, false, {"1000", "203", "202", "201", "30", "25"}},
      // "Available charge" as shown; the rows without one keep their order.
      {kViewParameters, 6, true, {"1000", "203", "25", "201", "30", "202"}},
      {kViewParameters, 6, false, {"202", "30", "201", "1000", "203", "25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.view) + "/" + std::to_string(c.column) + (c.ascending ? "+" : "-"));
    ShowView(c.view);
    Table().FillRows(c.column, c.ascending, true);
    EXPECT_EQ(RowNumbers(), c.numbers);
    // The table itself follows the shown order.
    std::vector<std::string> shown;
    // The records include the Intercall and service extensions that the list hides, so they are
    // skipped before comparing.
    for (const auto& r : TheConfigImage().extensions.Records())
      if (r->IsIntercall() == false && !r->onServicePort) shown.push_back(r->number);
    EXPECT_EQ(shown, c.numbers);
    // The sort is remembered per table and view, so each view can come back with its own column.
    EXPECT_EQ(tab->SortState(TK_EXTENSIONS, Table().CurrentViewIndex()).sort.column, c.column);
  }
}

TEST_F(ExtensionTableViewsTest, IpPhonesComeFirstWhateverTheOrder) {
  AddOffice();
  for (std::uint16_t key : {0x8001, 0x8403}) Feed(0x11D, key, "c0a80014\x7f" "13c4");
  FeedNumber(0x117, 0x8002, 0x10);  // 30: pre-registered, without a phone it is not listed
  ShowView(kViewIpPhones);
  // All three phones tie on the type, so the descending default leaves them in number order.
  EXPECT_EQ(RowNumbers(), (Numbers{"201", "202", "1000"}));  // default: type column, descending
  for (int column : {1, 2, 3, 5, 8, 11}) {
    for (bool ascending : {true, false}) {
      SCOPED_TRACE(column * 10 + ascending);
      Table().FillRows(column, ascending, true);
      // The phones keep the head of the table: every record after them has none.
      bool phones = true;
      // The flag drops at the first record without a phone; a phone found after that breaks the
      // rule. The whole table is walked, not just the listed rows, because a descending sort must
      // not move the phones to its end.
      for (const auto& r : TheConfigImage().extensions.Records()) {
        if (!r->HasIpPhone()) phones = false;
        EXPECT_TRUE(phones || !r->HasIpPhone()) << r->number;
      }
    }
  }
  Table().FillRows(2, false, true);
  // "Id" descending puts node 1 first, then id 4 before id 1.
  EXPECT_EQ(RowNumbers(), (Numbers{"1000", "202", "201"}));
}

TEST_F(ExtensionTableViewsTest, SortKeepsTheSelectionByKey) {
  AddOffice();
  ShowView(kViewDefault);
  Select({0x8002, 0x8403});
  Table().FillRows(4, false, true);
  // The keys come in the new row order: descending by number, 1000 is now above 30.
  EXPECT_EQ(tree->GetSelectedKeys(TK_EXTENSIONS), (std::vector<std::uint32_t>{0x8403, 0x8002}));
  std::vector<std::uint16_t> keys = Table().SelectedKeys();
  // SelectedKeys is compared as a set, so its order is left open here.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x8002, 0x8403}));
}

}  // namespace
