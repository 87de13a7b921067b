// The entry list of one DDI table, opened by a double click on its leaf, and
// the entry dialog it opens: proposals, the checks of the suffixes, the items
// written, the destination and duration rows taken by key, the sorts and the
// erase.
#include <gtest/gtest.h>

#include "DdiDialogFixture.h"
#include "ddi_lcr/ui/ModDDIE.h"
#include "extensions/Extension.h"
#include "image/ConfigImage.h"
#include "platform/Prompts.h"
#include "system/SysTimeoutRecords.h"

namespace dditest {
namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using Changes = std::map<std::string, std::string>;

class DdiEntryDialogsTest : public DdiDialogFixture {
 protected:
  // Runs the entry dialog from the list of `table`: Add, or Modify of the
  // entry `number`.
  void OnEntry(std::uint16_t table, int number, const std::function<void(CModDDIE&)>& drive) {
    OnEntryList(table, [&](CDDITable& list) {
      if (number < 0) {
        Child<CModDDIE>([&] { list.PressButton(CDDITable::kAddButton); }, drive);
      } else {
        list.List()->SelectRowsWithData({number});
        Child<CModDDIE>([&] { list.PressButton(CDDITable::kModifyButton); }, drive);
      }
    });
  }
  static void Type(CModDDIE& d, const std::string& id, const std::string& name, const std::string& suffix) {
    if (!id.empty()) d.SetItemText(CModDDIE::kIdEdit, id);
    d.SetItemText(CModDDIE::kNameEdit, name);
    d.SetItemText(CModDDIE::kIncomingEdit, suffix);
  }
};

TEST_F(DdiEntryDialogsTest, TheListShowsTheEntriesOfTheTable) {
  Texts title, names, durations, destinations;
  OnEntryList(kNight, [&](CDDITable& list) {
    title.push_back(list.windowTitle().toStdString());
    names = ListColumn(list.List(), 1);
    durations = ListColumn(list.List(), 5);
    destinations = ListColumn(list.List(), 4);
    EXPECT_TRUE(list.IsControlEnabled(CDDITable::kAutoButton));
    EXPECT_EQ(list.List()->SelectedData(), (std::vector<std::int64_t>{0}));  // row 0, by suffix "12"
  });
  EXPECT_EQ(title, Texts{"DDI table \"2-Night\""});
  // By incoming suffix as text: 12, 23, 3, 40.
  EXPECT_EQ(names, (Texts{"A", "C", "B", "D"}));
  EXPECT_EQ(durations, (Texts{"None", "User 2", "User 0", "ACD call"}));
  EXPECT_EQ(destinations[3], "G.51-Hall");
}

TEST_F(DdiEntryDialogsTest, NewEntriesAreProposedCheckedAndWritten) {
  const auto before = testsupport::DataMemItems();
  Texts proposals;
  OnEntry(kNight, -1, [&](CModDDIE& d) {
    proposals.push_back(d.GetItemText(CModDDIE::kIdEdit));
    Type(d, "", "Lobby", "5");
    Choose(d, CModDDIE::kDestCombo, "200-Reception");
    Prompts().Expect(IDOK, "New DDI table entry created:\nId = 4\nName = Lobby\nIncoming suffix = 5\n");
    d.PressButton(IDOK);
    proposals.push_back(d.GetItemText(CModDDIE::kIdEdit));
    // The suffixes against "12", "3", "23" and "40".
    const struct {
      const char* suffix;
      const char* message;
    } cases[] = {{"123", "containing\nprefix already used!"},
                 {"1", "suffix '12' already used!"},
                 {"12", "Number already used!"},
                 {"2?", "suffix '23' already used!"},
                 {"", "At least one digit must be provided!"},
                 {"1x", "Only the following digits are valid"}};
    for (const auto& c : cases) {
      Type(d, "", "X", c.suffix);
      Prompts().Expect(IDOK, c.message);
      d.PressButton(IDOK);
    }
    Type(d, "", "X", "13");
    Choose(d, CModDDIE::kDestCombo, "200-Reception");
    Prompts().Expect(IDOK, "created");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(proposals, (Texts{"4", "5"}));
  EXPECT_EQ(ChangedItems(before), (Changes{{"3604/0e02", "5|8000|Lobby|5|0|0|0|"}, {"3605/0e02", "13|8000|X|13|0|0|0|"}}));

  // "1?5" is cut at the "?" and covers the "1" of table 0.
  OnEntry(kDay, -1, [&](CModDDIE& d) {
    Type(d, "", "X", "1?5");
    Prompts().Expect(IDOK, "containing\nprefix already used!");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(DdiEntryDialogsTest, NoDestinationIsChosenBeforeTheUserChoosesOne) {
  const auto before = testsupport::DataMemItems();
  OnEntry(kNight, -1, [&](CModDDIE& d) {
    // Each moment that fills the destination list leaves it unchosen, and
    // "Create" then refuses with the focus on the list.
    const struct {
      const char* moment;
      std::function<void()> fill;
    } moments[] = {
        {"after Add", [] {}},
        {"after a click on Group", [&] { d.PressButton(CModDDIE::kGroupRadio); }},
        {"after a click on Ext.", [&] { d.PressButton(CModDDIE::kExtRadio); }},
        {"after Create", [&] {
           Type(d, "", "Lobby", "5");
           Choose(d, CModDDIE::kDestCombo, "205-Desk");
           Prompts().Expect(IDOK, "New DDI table entry created");
           d.PressButton(IDOK);
         }},
    };
    for (const auto& m : moments) {
      SCOPED_TRACE(m.moment);
      m.fill();
      EXPECT_EQ(Chosen(d, CModDDIE::kDestCombo), "<none>");
      EXPECT_FALSE(ComboRows(d, CModDDIE::kDestCombo).empty());
      Type(d, "", "Hall", "6");
      Prompts().Expect(IDOK, "Destination unselected!");
      d.PressButton(IDOK);
      EXPECT_EQ(d.focusWidget(), d.Control(CModDDIE::kDestCombo));
    }
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // Only the entry whose destination was chosen is written.
  EXPECT_EQ(ChangedItems(before), (Changes{{"3604/0e02", "5|8005|Lobby|5|0|0|0|"}}));
}

TEST_F(DdiEntryDialogsTest, AnEntryIsWrittenWithItsDestinationKeyAndNotice) {
  const auto before = testsupport::DataMemItems();
  OnEntry(kNight, -1, [&](CModDDIE& d) {
    Type(d, "5", "Sales", "21");
    Choose(d, CModDDIE::kDestCombo, "205-Desk");
    Choose(d, CModDDIE::kNoticeCombo, ComboRows(d, CModDDIE::kNoticeCombo)[3]);
    Prompts().Expect(IDOK, "created");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
  });
  EXPECT_EQ(ChangedItems(before), (Changes{{"3605/0e02", "21|8005|Sales|21|0|0|3|"}}));
  EXPECT_EQ(Item(0x3605, kNight).size(), 23u);
}

TEST_F(DdiEntryDialogsTest, AnFInTheSuffixAsksForItsOwnOutgoingSuffix) {
  OnEntry(kNight, -1, [&](CModDDIE& d) {
    d.SetItemText(CModDDIE::kIncomingEdit, "12f");
    EXPECT_EQ(d.IsButtonChecked(CModDDIE::kOwnRadio), platform::BST_CHECKED);
    EXPECT_FALSE(d.IsControlEnabled(CModDDIE::kEqualRadio));
    EXPECT_TRUE(d.IsControlEnabled(CModDDIE::kOutgoingEdit));
    Type(d, "", "X", "7f");
    Prompts().Expect(IDOK, "At least one digit must be provided!");
    d.PressButton(IDOK);
    d.SetItemText(CModDDIE::kIncomingEdit, "7");
    EXPECT_TRUE(d.IsControlEnabled(CModDDIE::kEqualRadio));
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
}

// An entry whose incoming suffix holds 'f' and whose outgoing suffix equals
// it shows the stored outgoing suffix in its own edit, and a plain rename
// keeps it.
TEST_F(DdiEntryDialogsTest, AnEqualOutgoingSuffixBesideAnFIsShownAsStored) {
  Add(ConfigBuilder()
          .Text(0x3500, 0x0E01, "Hall")
          .Text(0x3605, 0x0E01, "5f\x7f" "8001\x7f" "Desk\x7f" "5f\x7f" "0\x7f" "0\x7f" "0")
          .Items());
  OnEntry(0x0E01, 5, [&](CModDDIE& d) {
    EXPECT_EQ(d.IsButtonChecked(CModDDIE::kOwnRadio), platform::BST_CHECKED);
    EXPECT_EQ(d.IsButtonChecked(CModDDIE::kEqualRadio), platform::BST_UNCHECKED);
    EXPECT_FALSE(d.IsControlEnabled(CModDDIE::kEqualRadio));
    EXPECT_TRUE(d.IsControlEnabled(CModDDIE::kOutgoingEdit));
    EXPECT_EQ(d.GetItemText(CModDDIE::kOutgoingEdit), "5f");
    d.SetItemText(CModDDIE::kNameEdit, "Front");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDOK);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Item(0x3605, 0x0E01), "5f|8001|Front|5f|0|0|0|");
}

TEST_F(DdiEntryDialogsTest, TheGreetingFlagMovesTheEntryWithOneDeleteAndOneWrite) {
  Add(ConfigBuilder()
          .Text(0x3500, 0x0E01, "Hall")
          .Text(0x3604, 0x0E01, "14\x7f" "8001\x7f" "Desk\x7f" "14\x7f" "0\x7f" "0\x7f" "2")
          .Items());
  testsupport::FakeLink link;
  OnEntry(0x0E01, 4, [&](CModDDIE& d) {
    EXPECT_EQ(d.GetItemText(CModDDIE::kIdEdit), "4");
    EXPECT_FALSE(d.IsControlEnabled(CModDDIE::kIdEdit));
    d.PressButton(CModDDIE::kGreetingCheck);
    EXPECT_FALSE(d.IsControlEnabled(CModDDIE::kNoticeCombo));
    d.PressButton(IDOK);
  });
  EXPECT_EQ(link.sent.size(), 2u);
  EXPECT_EQ(Item(0x3604, 0x0E01), "<none>");
  EXPECT_EQ(Item(0x3704, 0x0E01), "14|8001|Desk|14|0|0|");
  OnEntry(0x0E01, 4, [&](CModDDIE& d) {
    d.PressButton(CModDDIE::kGreetingCheck);
    d.PressButton(IDOK);
  });
  EXPECT_EQ(link.sent.size(), 4u);
  EXPECT_EQ(Item(0x3704, 0x0E01), "<none>");
  // The greeting item holds no notice, so the entry it made had none: back
  // without the greeting service, the entry takes the first notice.
  EXPECT_EQ(Item(0x3604, 0x0E01), "14|8001|Desk|14|0|0|0|");
}

TEST_F(DdiEntryDialogsTest, OkWithoutAChangeWritesNothing) {
  const auto before = testsupport::DataMemItems();
  OnEntry(kNight, 1, [&](CModDDIE& d) {
    EXPECT_EQ(d.IsButtonChecked(CModDDIE::kEqualRadio), platform::BST_CHECKED);
    EXPECT_EQ(Chosen(d, CModDDIE::kDestCombo), "201-Caff\xc3\xa8 bar");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDOK);
  });
  EXPECT_TRUE(ChangedItems(before).empty());
}

TEST_F(DdiEntryDialogsTest, WithoutExtensionsAndGroupsTheDestinationIsChosenByHand) {
  auto items = DdiDialogItems();
  std::erase_if(items, [](const testsupport::ConfigItem& i) {
    return (i.id & 0x8000) || (i.id & 0xE000) == 0x2000 || (i.token >> 8) == 0x36;
  });
  Reload(items);
  OnEntry(kNight, -1, [&](CModDDIE& d) {
    EXPECT_FALSE(d.IsControlEnabled(CModDDIE::kExtRadio));
    EXPECT_FALSE(d.IsControlEnabled(CModDDIE::kGroupRadio));
    Type(d, "", "Closed", "9");
    Prompts().Expect(IDOK, "Destination unselected!");
    d.PressButton(IDOK);
    d.PressButton(CModDDIE::kSpecialRadio);
    EXPECT_EQ(Chosen(d, CModDDIE::kDestCombo), "End call");
    Prompts().Expect(IDOK, "Destination = End call");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Item(0x3600, kNight), "9|d0b|Closed|9|0|0|0|");
}

TEST_F(DdiEntryDialogsTest, TheDurationRowIsTheTimerAndNoRowKeepsTheStoredValue) {
  // The timeouts list sorted the other way: the rows still follow the timers' numbers.
  TheConfigImage().timeouts.SortRecords([](auto& timers) { std::reverse(timers.begin(), timers.end()); });
  // Entry, stored duration, the row shown.
  const struct {
    int entry;
    const char* duration;
    const char* shown;
  } cases[] = {{0, "0", "None"}, {1, "74", "User 0"}, {2, "76", "User 2"}, {3, "50", "<none>"}};
  for (const auto& c : cases) {
    OnEntry(kNight, c.entry, [&](CModDDIE& d) {
      const Texts rows = ComboRows(d, CModDDIE::kDurationCombo);
      EXPECT_EQ(Texts(rows.begin(), rows.begin() + 4), (Texts{"None", "User 0", "User 1", "User 2"}));
      EXPECT_EQ(Chosen(d, CModDDIE::kDurationCombo), c.shown) << c.entry;
      d.SetItemText(CModDDIE::kNameEdit, "Renamed");
      d.PressButton(IDOK);
    });
    const std::string item = Item(static_cast<std::uint16_t>(0x3600 | c.entry), kNight);
    EXPECT_NE(item.find(std::string("|Renamed|")), std::string::npos) << item;
    EXPECT_NE(item.find(std::string("|") + c.duration + "|0|0|"), std::string::npos) << item;
  }
  // Choosing "User 2" writes its timer id, whatever its row.
  OnEntry(kNight, 0, [&](CModDDIE& d) {
    Choose(d, CModDDIE::kDurationCombo, "User 2");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Item(0x3600, kNight), "12|8000|Renamed|12|76|0|0|");
}

TEST_F(DdiEntryDialogsTest, SortsKeepTheSelectedEntries) {
  // The sorts order the rows only: the table's entries stay as loaded.
  const auto loaded = [] {
    std::vector<int> numbers;
    for (const auto& e : TheConfigImage().ddiTables.FindByKey(kNight)->Entries()) numbers.push_back(e->number);
    return numbers;
  };
  const std::vector<int> before = loaded();
  OnEntryList(kNight, [&](CDDITable& list) {
    list.List()->SelectRowsWithData({1, 3});
    ClickHeading(list.List(), 1);  // name ascending
    EXPECT_EQ(ListColumn(list.List(), 1), (Texts{"A", "B", "C", "D"}));
    ClickHeading(list.List(), 1);  // descending
    EXPECT_EQ(ListColumn(list.List(), 1), (Texts{"D", "C", "B", "A"}));
    ClickHeading(list.List(), 5);  // another column: ascending
    EXPECT_EQ(ListColumn(list.List(), 0), (Texts{"0", "3", "1", "2"}));
    EXPECT_EQ(list.List()->SelectedData(), (std::vector<std::int64_t>{3, 1}));
    EXPECT_EQ(platform::ReportList::HeaderArrow(list.List(), 5), platform::kSortAscending);
    EXPECT_EQ(loaded(), before);
  });
  // Opened again, the list keeps its sort.
  OnEntryList(kNight, [&](CDDITable& list) {
    EXPECT_EQ(ListColumn(list.List(), 0), (Texts{"0", "3", "1", "2"}));
    EXPECT_EQ(platform::ReportList::HeaderArrow(list.List(), 5), platform::kSortAscending);
  });
}

TEST_F(DdiEntryDialogsTest, EraseRemovesTheItemsAndStopsAtARefusedRequest) {
  OnEntryList(kNight, [&](CDDITable& list) {
    list.List()->SelectRowsWithData({0, 2});
    Prompts().Expect(IDNO, "erase the following DDI table entries");
    list.PressButton(CDDITable::kEraseButton);
    Prompts().Expect(IDYES, "erase the following DDI table entries");
    list.PressButton(CDDITable::kEraseButton);
    EXPECT_EQ(ListColumn(list.List(), 0), (Texts{"1", "3"}));
  });
  EXPECT_EQ(Item(0x3600, kNight), "<none>");
  EXPECT_EQ(Item(0x3602, kNight), "<none>");

  // The second request is refused: the erase stops there and the list closes.
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};
  const int result = OnEntryList(kNight, [&](CDDITable& list) {
    list.List()->SelectRowsWithData({1, 3});
    Prompts().Expect(IDYES, "erase the following DDI table entries");
    Prompts().Expect(IDYES, "stop deleting records");
    list.PressButton(CDDITable::kEraseButton);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(link.sent.size(), 2u);
  EXPECT_TRUE(Prompts().AllAnswered());
}

// A shared line reaches a DDI entry through a trunk number (item 0x0420 + n:
// trunk number, table, entry item). Erasing the entry from the list clears
// the lines that reach it, in memory, in the data memory and on the PBX; a
// line on another entry stays. Ticking the greeting service moves an entry
// from 0x36xx to 0x37xx: the lines that reach it name its new item.
TEST_F(DdiEntryDialogsTest, SharedLinesFollowTheirEntryAndGoWithIt) {
  constexpr std::uint16_t kDesk = 0x8005;
  Add(ConfigBuilder()
          .Text(0x0421, kDesk, "200\x7f" "e02\x7f" "3602")
          .Text(0x0422, kDesk, "200\x7f" "e02\x7f" "3601")
          .Items());
  testsupport::FakeLink link;
  OnEntryList(kNight, [&](CDDITable& list) {
    list.List()->SelectRowsWithData({2});
    Prompts().Expect(IDYES, "erase the following DDI table entries");
    list.PressButton(CDDITable::kEraseButton);
  });
  const CExtension* desk = TheConfigImage().extensions.FindByKey(kDesk);
  ASSERT_NE(desk, nullptr);
  EXPECT_EQ(desk->sharedLines[1].fieldsRead, 0);
  EXPECT_EQ(Item(0x0421, kDesk), "<none>");
  EXPECT_EQ(Item(0x0422, kDesk), "200|e02|3601|");
  // What reaches the entry first; the entry's item last.
  EXPECT_EQ(testsupport::SentItemOps(link), (Texts{"D 421 8005", "D 3602 e02"}));

  link.sent.clear();
  OnEntry(kNight, 1, [&](CModDDIE& d) {
    d.PressButton(CModDDIE::kGreetingCheck);
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Item(0x0422, kDesk), "200|e02|3701|");
  EXPECT_EQ(desk->sharedLines[2].fieldsRead, 2);
  EXPECT_EQ(desk->sharedLines[2].third, 1);
  EXPECT_EQ(testsupport::SentItemOps(link).back(), std::string("W 422 8005 200") + '\0' + "e02" + '\0' + "3701");
  OnEntry(kNight, 1, [&](CModDDIE& d) {
    d.PressButton(CModDDIE::kGreetingCheck);
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Item(0x0422, kDesk), "200|e02|3601|");
}

}  // namespace
}  // namespace dditest
