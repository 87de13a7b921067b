// "New trunk number" from the trunk-number root menu, with its trunk lines'
// list run alone, and the "Trunk lines' list" page of the sheet: the
// proposals, the checks in their order, the items of a creation, a cancelled
// or failed lines' list, and the lines offered and accepted.
#include <gtest/gtest.h>

#include "TrunkNumberDialogFixture.h"
#include "support/FakeLink.h"
#include "trunks/ui/NewTkN.h"
#include "trunks/ui/TkListTk.h"

namespace trunkstest {
namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using Changes = std::map<std::string, std::string>;

// Tests the creation of a trunk number from the tree's root menu and the choice of its trunk
// lines, both as a dialog run by the creation and as a page of the record sheet. A creation passes
// from CNewTkN to CTkListTk, so RunAdd hooks the second dialog before it opens the first. Prompts
// are queued in the order they must appear, before the dialog runs. Results are read from the data
// items, from the records in memory or from the tree; tests that expect no change, or an exact set
// of changes, compare with a snapshot taken beforehand.
class TrunkNumberCreateTest : public TrunkNumberDialogFixture {
 protected:
  // "Add" on the root menu; `drive` works the dialog, then exits. The lines'
  // list of each creation is worked by `lines` (default: OK as proposed).
  int RunAdd(const std::function<void(CNewTkN&)>& drive,
             std::function<void(CTkListTk&)> lines = [](CTkListTk& d) { d.PressButton(IDOK); }) {
    // The hook must be set before the command runs, because the lines' list opens inside the
    // creation, while the OK of CNewTkN is still being handled. It copies `lines`, so it does not
    // depend on the parameter.
    platform::Dialog::SetModalHook<CTkListTk>([lines](CTkListTk& d) {
      lines(d);
      return d.result();
    });
    const int result = RunCommand<CNewTkN>(TK_TRUNK_NUMBERS, kCmdTknAdd, {}, [&](CNewTkN& d) {
      drive(d);
      // A successful or refused creation leaves CNewTkN open, so Cancel is what ends the modal
      // run. A `drive` that has only typed and checked needs no exit of its own.
      d.PressButton(IDCANCEL);
    });
    // An empty function takes the hook away again, so that a lines' list opened later, such as the
    // page of a sheet, is not worked by the callback of this creation.
    platform::Dialog::SetModalHook<CTkListTk>({});
    return result;
  }
  static void Fill(CNewTkN& d, const char* id, const char* number, const char* name) {
    d.SetItemText(CNewTkN::kIdEdit, id);
    d.SetItemText(CNewTkN::kNumberEdit, number);
    d.SetItemText(CNewTkN::kNameEdit, name);
  }
  // Drains the posted messages after OK, so that what the creation posts is done before the caller
  // reads the fields or the tree.
  static void Create(CNewTkN& d) {
    d.PressButton(IDOK);
    platform::DrainPostedMessages();
  }
  static std::vector<std::string> Lines(CTkListTk& d, int list) { return ListRows(d, list); }
};

// The fixture holds a trunk number without digits, so a creation with a number typed first meets
// this question; Yes goes on to the further checks, No gives up the attempt.
constexpr const char* kEmptyExists = "There is already an empty trunk number";

TEST_F(TrunkNumberCreateTest, ACreationWritesTheNumberItsDefaultsAndItsLines) {
  ASSERT_TRUE(TheConfigImage().trunkNumbers.DeleteRecord(kTknBranch));  // no empty number: nothing asked
  // The record was deleted directly, not through a command, so the tree is rebuilt by hand before
  // its root menu is used.
  tree->RebuildAll(false);
  // Taken after the deletion, so that only what the creation itself writes counts as a change.
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Prompts().Expect(IDOK, "New trunk number created:\nId = 2\nNumber = 0712\nName = hq\n");
  RunAdd(
      [&](CNewTkN& d) {
        EXPECT_EQ(d.GetItemText(CNewTkN::kIdEdit), "2");  // 0 and 1 are taken
        EXPECT_TRUE(d.IsControlEnabled(CNewTkN::kIpCheck));  // the Ethernet port is there
        d.SetItemText(CNewTkN::kNumberEdit, "0712");
        d.SetItemText(CNewTkN::kNameEdit, "hq");
        Create(d);
        // Success keeps the dialog open and prepares it for another number, with a fresh id and an
        // empty number field.
        EXPECT_EQ(d.GetItemText(CNewTkN::kIdEdit), "4");  // 2 and 3 are taken now
        EXPECT_EQ(d.GetItemText(CNewTkN::kNumberEdit), "");
      },
      [](CTkListTk& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Trunk number 2-0712");
        // Card lines of the own nodes that the number has not; none assigned.
        EXPECT_EQ(ListRows(d, CTkListTk::kAvailableList), (std::vector<std::string>{"0-0 (2/00)", "0-1 (2/02)", "0-2 (3/00)"}));
        EXPECT_EQ(ListRows(d, CTkListTk::kAssignedList), std::vector<std::string>{});
        // The rows are named in reverse, yet item 2106 below must read 4000|4001|: the stored
        // order does not follow the order of this call.
        SelectRows(d, CTkListTk::kAvailableList, {"0-1 (2/02)", "0-0 (2/00)"});
        d.PressButton(CTkListTk::kRightButton);
        d.PressButton(IDOK);
      });
  EXPECT_TRUE(Prompts().AllAnswered());
  // The whole set of changes is compared, so an item too many fails as surely as a missing one.
  // Keys are item/record: 0202 is the record of id 2, and 2106 holds the keys of the chosen lines,
  // 4000 for 0-0 and 4001 for 0-1.
  EXPECT_EQ(ChangedItems(before), (Changes{{"2102/0202", "0712|"},
                                           {"2103/0202", "2|"},
                                           {"2104/0202", "hq|"},
                                           {"2105/0202", "|"},
                                           {"2106/0202", "4000|4001|"},
                                           {"2113/0202", "0|"},
                                           {"21e0/0202", "8001|"},
                                           {"21e1/0202", "8001|"},
                                           {"21e2/0202", "0|"},
                                           {"21e3/0202", "0|"},
                                           {"21e4/0202", "0|"}}));
  EXPECT_EQ(SelectedLeaves(TK_TRUNK_NUMBERS), std::vector<std::uint32_t>{0x0202});
  const std::vector<std::string> leaves = Leaves(TK_TRUNK_NUMBERS);
  EXPECT_NE(std::find(leaves.begin(), leaves.end(), "2-0712"), leaves.end());
}

TEST_F(TrunkNumberCreateTest, TheChecksRefuseInTheirOrderAndWriteNothing) {
  // `name` only labels the case in a failure message; `nameText` is what gets typed into the name
  // field.
  struct Case {
    const char* name;
    const char* id;
    const char* number;
    const char* nameText;
    std::vector<std::pair<int, const char*>> prompts;  // answers and texts, in order
  };
  // A refused case shows its own refusal last. In the rows answered Yes the question about the
  // empty number comes first, then the one check that the row breaks: 256 is just past the highest
  // id, 255. The last row types 06-11 because plain 0611 would already be stopped by the prefix
  // check and the name would not be reached.
  const Case cases[] = {
      {"an empty number is asked about", "2", "", "a", {{IDNO, "We suggest to avoid an empty trunk number"}}},
      {"the empty number of another is asked about once", "2", "07", "a", {{IDNO, kEmptyExists}}},
      {"an id beyond 255", "256", "07", "a", {{IDYES, kEmptyExists}, {IDOK, "Invalid Id!"}}},
      {"an id in use", "1", "07", "a", {{IDYES, kEmptyExists}, {IDOK, "Id already used!"}}},
      {"a number in use", "2", "0559", "a", {{IDYES, kEmptyExists}, {IDOK, "Number already used!"}}},
      {"a number beginning with another", "2", "0611", "a",
       {{IDYES, kEmptyExists}, {IDOK, "Invalid number because containing\nprefix already used!"}}},
      {"a number beginning another", "2", "06", "a",
       {{IDYES, kEmptyExists}, {IDOK, "Invalid number because prefix\nof number already used!"}}},
      {"a name with a blank", "2", "06-11", "a b", {{IDYES, kEmptyExists}, {IDOK, "In the name digit only"}}},
  };
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [answer, text] : c.prompts) Prompts().Expect(answer, text);
    RunAdd([&](CNewTkN& d) {
      Fill(d, c.id, c.number, c.nameText);
      d.PressButton(IDOK);
      EXPECT_EQ(d.result(), 0);  // still open, with what was typed
      EXPECT_EQ(d.GetItemText(CNewTkN::kNumberEdit), c.number);
    });
    // Checked inside the loop, so that a prompt that did not appear is reported under its own
    // case.
    EXPECT_TRUE(Prompts().AllAnswered());
  }
  // One comparison covers all the cases: none of the refusals may leave an item behind.
  EXPECT_EQ(ChangedItems(before), Changes{});
}

// The counterpart of the refused 0611: the dash is not a dialling digit, so 06-11 is not compared
// by prefix and is stored with its dash. The empty name is accepted too.
TEST_F(TrunkNumberCreateTest, ANumberOutsideTheDialSetGetsNoPrefixCheck) {
  Prompts().Expect(IDYES, kEmptyExists);
  Prompts().Expect(IDOK, "New trunk number created:\nId = 2\nNumber = 06-11\nName = \n");
  RunAdd([&](CNewTkN& d) {
    Fill(d, "2", "06-11", "");
    Create(d);
  }, [](CTkListTk& d) {
    SelectRows(d, CTkListTk::kAvailableList, {"0-2 (3/00)"});
    d.PressButton(CTkListTk::kRightButton);
    d.PressButton(IDOK);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x2102, 0x0202), "06-11|");
}

// The number is stored before its lines are asked for, so Cancel in the lines' list has to undo
// it. The check covers both sides, the data items against the snapshot and the record in memory.
TEST_F(TrunkNumberCreateTest, CancellingTheLinesRemovesTheNumberAndItsItems) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Prompts().Expect(IDYES, kEmptyExists);
  RunAdd([&](CNewTkN& d) {
    Fill(d, "2", "0712", "");
    Create(d);
    EXPECT_EQ(d.result(), 0);  // still open, nothing created
    EXPECT_EQ(d.GetItemText(CNewTkN::kNumberEdit), "0712");
  }, [](CTkListTk& d) { d.PressButton(IDCANCEL); });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ChangedItems(before), Changes{});
  EXPECT_EQ(Number(0x0202), nullptr);
}

TEST_F(TrunkNumberCreateTest, TheLinesListRefusesAnEmptyListAndMixedPortTypes) {
  // A CO line with a CO-fax line is accepted; with a T0 line refused.
  Prompts().Expect(IDYES, kEmptyExists);
  Prompts().Expect(IDOK, "Impossible to save an empty trunk lines' list!");
  Prompts().Expect(IDOK, "Trunk lines list not consistent");
  // Only the start of the message that the creation test gives in full; the expected text may be a
  // part of the prompt.
  Prompts().Expect(IDOK, "New trunk number created");
  RunAdd([&](CNewTkN& d) {
    Fill(d, "2", "0712", "");
    Create(d);
  }, [](CTkListTk& d) {
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    SelectRows(d, CTkListTk::kAvailableList, {"0-0 (2/00)", "0-2 (3/00)"});
    d.PressButton(CTkListTk::kRightButton);
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    // A refusal leaves the assigned list as it was, so 0-0 is still there. Exchanging 0-2 for 0-1
    // is enough to make the port types fit, and the item ends as 4000|4001|.
    SelectRows(d, CTkListTk::kAssignedList, {"0-2 (3/00)"});
    d.PressButton(CTkListTk::kLeftButton);
    SelectRows(d, CTkListTk::kAvailableList, {"0-1 (2/02)"});
    d.PressButton(CTkListTk::kRightButton);
    d.PressButton(IDOK);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x2106, 0x0202), "4000|4001|");
}

TEST_F(TrunkNumberCreateTest, AFailedWriteOfTheLinesEndsTheCreationWithoutRemovingTheNumber) {
  Prompts().Expect(IDYES, kEmptyExists);
  // The number and its defaults (eleven items) are acknowledged, its lines not.
  testsupport::FakeLink link;
  // Eleven answers let the number and its defaults through, so the twelfth, the refusal, falls on
  // the write of the chosen lines. A change in the number of default items must change this count
  // too.
  link.acks.assign(11, AckResult::Acknowledged);
  link.acks.push_back(AckResult::NotAcknowledged);
  Prompts().Expect(IDYES);  // stop and be disconnected
  const int result = RunAdd([&](CNewTkN& d) {
    Fill(d, "2", "0712", "");
    d.PressButton(IDOK);
  }, [](CTkListTk& d) {
    SelectRows(d, CTkListTk::kAvailableList, {"0-0 (2/00)"});
    d.PressButton(CTkListTk::kRightButton);
    d.PressButton(IDOK);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  // The success message contains "created", so no prompt with that word may have appeared.
  for (const std::string& text : Prompts().Texts()) EXPECT_EQ(text.find("created"), std::string::npos) << text;
  // Not a Cancel: the number stays with what was written.
  ASSERT_NE(Number(0x0202), nullptr);
  // The record keeps an empty list: 0-0 was chosen, but its write was refused, so memory does not
  // run ahead of the data.
  EXPECT_EQ(Number(0x0202)->lines, std::vector<std::uint16_t>{});
}

// ---- The page of the sheet ----

TEST_F(TrunkNumberCreateTest, ADoubleClickOnAnIpNumberOffersTheIpLinesOfTheOwnNodes) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunOpen<CRecordSheet>(TK_TRUNK_NUMBERS, {kTknIp}, kTknIp, [](CRecordSheet& sheet) {
    // The cast also checks that the double click opens the sheet on the lines page and not on
    // another one.
    auto* page = dynamic_cast<CTkListTk*>(sheet.ActivePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(sheet.windowTitle().toStdString(), "Trunk number 3-voip");
    // Only IP lines are offered to an IP number; card lines such as 0-0 (2/00) do not appear.
    EXPECT_EQ(ListRows(*page, CTkListTk::kAvailableList), std::vector<std::string>{"31-1 (0/00)"});
    EXPECT_EQ(ListRows(*page, CTkListTk::kAssignedList), (std::vector<std::string>{"0-4 (0/00)", "0-5 (0/00)"}));
    sheet.PressButton(IDOK);  // nothing moved: nothing written
  });
  EXPECT_EQ(ChangedItems(before), Changes{});
}

TEST_F(TrunkNumberCreateTest, ASaveDropsTheKeyOfALineThatIsGone) {
  RunPage<CTkListTk>(kCmdTknLinesPage, {kTkn1}, [](platform::PropertySheet& sheet, CTkListTk& page) {
    // A stored key with no line behind it gets no row. The save writes the keys of the rows shown,
    // here 0-0 and the added 0-1, so the dead key disappears from the item.
    EXPECT_EQ(ListRows(page, CTkListTk::kAssignedList), std::vector<std::string>{"0-0 (2/00)"});
    SelectRows(page, CTkListTk::kAvailableList, {"0-1 (2/02)"});
    page.PressButton(CTkListTk::kRightButton);
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x2106, kTkn1), "4000|4001|");
  EXPECT_EQ(Number(kTkn1)->lines, (std::vector<std::uint16_t>{kCoLine, kFaxLine}));
}

TEST_F(TrunkNumberCreateTest, RightTakesNoMoreThan128Lines) {
  // Number 0's list: 0-0 and 126 lines of node 31 on the CO port, 127
  // assigned (the item is the whole list).
  testsupport::ConfigBuilder b;
  std::string keys = "4000";
  for (std::uint16_t id = 0; id < 126; ++id) {
    // The low seven bits of 0x4F80 are zero, so ids 0 to 125 give the distinct keys 0x4F80 to
    // 0x4FFD.
    const std::uint16_t key = static_cast<std::uint16_t>(0x4F80 | id);
    // The value 0x0200 is port 2/00, the one 0-0 uses, so the long list stays consistent in port
    // type.
    b.Number(0x2001, key, 0x0200);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%x", key);
    keys += "\x7f" + std::string(hex);
  }
  b.Text(0x2106, kTkn0, keys);
  testsupport::LoadItems(b.Items());
  RunPage<CTkListTk>(kCmdTknLinesPage, {kTkn0}, [](platform::PropertySheet&, CTkListTk& page) {
    EXPECT_EQ(ListRows(page, CTkListTk::kAssignedList).size(), 127u);
    // The limit counts the whole selection: 127 assigned and two more make 129, so the button is
    // disabled. With one row selected the sum is exactly 128, which is still allowed.
    SelectRows(page, CTkListTk::kAvailableList, {"0-1 (2/02)", "0-2 (3/00)"});
    EXPECT_FALSE(page.IsControlEnabled(CTkListTk::kRightButton));
    SelectRows(page, CTkListTk::kAvailableList, {"0-1 (2/02)"});
    EXPECT_TRUE(page.IsControlEnabled(CTkListTk::kRightButton));
  });
}

}  // namespace
}  // namespace trunkstest
