// The automatic generation and the suffix renumbering of a DDI table, opened
// from its entry list: the entries they write, their refusals with nothing
// written, and the duplicates they report.
#include <gtest/gtest.h>

#include <algorithm>

#include "DdiDialogFixture.h"
#include "extensions/Extension.h"
#include "ddi_lcr/ui/AutoDDI.h"
#include "ddi_lcr/ui/RinumSuf.h"
#include "platform/Prompts.h"

namespace dditest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Changes = std::map<std::string, std::string>;
// The key of a table that has a name but no entries when a test begins, apart from tables 0 and 2
// of the fixture. It is the second half of the item names below, so "3601/0e05" is entry 1 of this
// table.
constexpr std::uint16_t kEmpty = 0x0E05;

// Both dialogs are children of the entry list, so the helpers here nest them: the list is opened
// from the tree and stays alive while the child runs.
class DdiBulkDialogsTest : public DdiDialogFixture {
 protected:
  void SetUp() override {
    DdiDialogFixture::SetUp();
    // A name item alone makes the table. Adding it also rebuilds the tree, which gives the leaf
    // that OnEntryList opens.
    Add(ConfigBuilder().Text(0x3500, kEmpty, "Empty").Items());
  }
  // The generation on `table`, driven by `drive` (which presses OK or Cancel).
  void OnAuto(std::uint16_t table, const std::function<void(CAutoDDI&)>& drive) {
    OnEntryList(table, [&](CDDITable& list) {
      Child<CAutoDDI>([&] { list.PressButton(CDDITable::kAutoButton); }, drive);
    });
  }
  // Leaves exactly the extensions of these rows assigned, in this order.
  static void Assign(CAutoDDI& d, const Texts& rows) {
    // Everything is taken out first, then the rows are added one at a time, so the order of `rows`
    // decides the order of assignment and not the order of the available list. That matters
    // because entry numbers are given in assigned order.
    const Texts all = ListRows(d, CAutoDDI::kAssignedList);
    SelectRows(d, CAutoDDI::kAssignedList, all);
    d.PressButton(CAutoDDI::kRemoveButton);
    for (const std::string& row : rows) {
      SelectRows(d, CAutoDDI::kAvailableList, {row});
      d.PressButton(CAutoDDI::kAddButton);
    }
    // Checked here so that a row text that matches no extension fails at once and not later as a
    // puzzling difference in the items.
    EXPECT_EQ(ListRows(d, CAutoDDI::kAssignedList), rows);
  }
};

TEST_F(DdiBulkDialogsTest, AGenerationNumbersTheAssignedExtensionsAndReportsDuplicates) {
  const auto before = testsupport::DataMemItems();
  Texts assigned;
  OnAuto(kEmpty, [&](CAutoDDI& d) {
    assigned = ListRows(d, CAutoDDI::kAssignedList);
    EXPECT_EQ(d.GetItemText(CAutoDDI::kDigitsEdit), "3");
    EXPECT_EQ(d.IsButtonChecked(CAutoDDI::kUpdateRadio), platform::BST_CHECKED);
    Assign(d, {"200-Reception", "201-Caff\xc3\xa8 bar", "300-Porter"});
    // With two digits the suffix is the end of the extension number: 200 gives 00, 201 gives 01
    // and 300 gives 00 again. Entries 0 and 2 therefore share a suffix, which is reported but does
    // not stop the writing.
    d.SetItemText(CAutoDDI::kDigitsEdit, "2");
    Prompts().Expect(IDOK, "(Id-Suffix):\n0-00,2-00");
    d.PressButton(IDOK);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // Every extension not on a service port, in text order: the HDLC service
  // extension 4999 is left out.
  EXPECT_EQ(assigned,
            (Texts{"200-Reception", "201-Caff\xc3\xa8 bar", "202-Manager", "203", "205-Desk", "300-Porter"}));
  // The fields start with incoming suffix, destination key, name and outgoing suffix. The name
  // stays empty, and the outgoing suffix equals the incoming one.
  EXPECT_EQ(ChangedItems(before), (Changes{{"3600/0e05", "00|8000||00|0|0|0|"},
                                           {"3601/0e05", "01|8001||01|0|0|0|"},
                                           {"3602/0e05", "00|8006||00|0|0|0|"}}));
}

TEST_F(DdiBulkDialogsTest, DeleteEmptiesTheTableAndUpdateNumbersAroundItsEntries) {
  // Entries 0, 5 and 9, with 5 stored as a 0x37xx item, which has one field fewer. The deletion
  // has to find entries in both item ranges and across gaps in the numbers.
  Add(ConfigBuilder()
          .Text(0x3600, kEmpty, "7\x7f" "8000\x7f\x7f" "7\x7f" "0\x7f" "0\x7f" "0")
          .Text(0x3705, kEmpty, "8\x7f" "8000\x7f\x7f" "8\x7f" "0\x7f" "0")
          .Text(0x3609, kEmpty, "9\x7f" "8000\x7f\x7f" "9\x7f" "0\x7f" "0\x7f" "0")
          .Items());
  auto before = testsupport::DataMemItems();
  OnAuto(kEmpty, [&](CAutoDDI& d) {
    Assign(d, {"205-Desk"});
    d.PressButton(CAutoDDI::kDeleteRadio);
    d.PressButton(IDOK);
  });
  // The new entry takes number 0, so item 3600 shows as changed and not as removed. Its suffix is
  // the whole of 205, because the digits were left at 3.
  EXPECT_EQ(ChangedItems(before), (Changes{{"3600/0e05", "205|8005||205|0|0|0|"},
                                           {"3705/0e05", "<none>"},
                                           {"3609/0e05", "<none>"}}));

  // "Update table" on entries 0 and 2: the new ones take 1, 3, 4.
  Add(ConfigBuilder().Text(0x3602, kEmpty, "2\x7f" "8000\x7f\x7f" "2\x7f" "0\x7f" "0\x7f" "0").Items());
  // Taken again after entry 2 is added, so that only what the second generation writes counts as a
  // change.
  before = testsupport::DataMemItems();
  OnAuto(kEmpty, [&](CAutoDDI& d) {
    Assign(d, {"200-Reception", "201-Caff\xc3\xa8 bar", "203"});
    d.PressButton(IDOK);
  });
  Texts numbers;
  // Only the item names are compared, and the map yields them in ascending order whatever the
  // order of writing.
  for (const auto& [key, value] : ChangedItems(before)) numbers.push_back(key);
  EXPECT_EQ(numbers, (Texts{"3601/0e05", "3603/0e05", "3604/0e05"}));

  // No assigned extension in "Delete table" mode empties the table.
  OnAuto(kEmpty, [&](CAutoDDI& d) {
    Assign(d, {});
    d.PressButton(CAutoDDI::kDeleteRadio);
    d.PressButton(IDOK);
  });
  // The entries go but the table stays: it is still found by its key, with a count of zero.
  EXPECT_EQ(TheConfigImage().ddiTables.FindByKey(kEmpty)->EntryCount(), 0u);
  EXPECT_EQ(Item(0x3600, kEmpty), "<none>");
}

// "Delete table" deletes every entry as the list's erase does: a shared line
// that reached one of them is cleared, and the new entry 0 written in its
// place does not become its target.
TEST_F(DdiBulkDialogsTest, DeleteTableClearsTheSharedLinesOfItsEntries) {
  Add(ConfigBuilder()
          .Text(0x3600, kEmpty, "7\x7f" "8000\x7f\x7f" "7\x7f" "0\x7f" "0\x7f" "0")
          .Text(0x0421, 0x8006, "200\x7f" "e05\x7f" "3600")
          .Items());
  testsupport::FakeLink link;
  OnAuto(kEmpty, [&](CAutoDDI& d) {
    Assign(d, {"205-Desk"});
    d.PressButton(CAutoDDI::kDeleteRadio);
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Item(0x3600, kEmpty), "205|8005||205|0|0|0|");
  EXPECT_EQ(Item(0x0421, 0x8006), "<none>");
  // The line must be gone in three places: the data memory above, the extension's record here, and
  // the PBX through the delete request below.
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8006)->sharedLines[1].fieldsRead, 0);
  const Texts ops = testsupport::SentItemOps(link);
  EXPECT_NE(std::find(ops.begin(), ops.end(), "D 421 8006"), ops.end());
}

TEST_F(DdiBulkDialogsTest, ErasedRowsGoBackInTheOrderOfTheirNumbers) {
  // Extension 1000 has a lower key than 205 and 300, and comes before 200 as text.
  Add(ConfigBuilder().Extension(0x8004, 0x0107, "1000", "Hall").Items());
  OnAuto(kEmpty, [&](CAutoDDI& d) {
    ASSERT_EQ(ListRows(d, CAutoDDI::kAssignedList).front(), "1000-Hall");
    // The steps run on one open dialog, so each expected list includes what earlier steps erased.
    // The first already tells the orders apart: by number 300 precedes 1000, while by key or as
    // text 1000 would come first.
    const struct {
      Texts erased;
      Texts available;
    } steps[] = {
        {{"1000-Hall", "300-Porter"}, {"300-Porter", "1000-Hall"}},
        {{"205-Desk"}, {"205-Desk", "300-Porter", "1000-Hall"}},
        {{"200-Reception", "203"}, {"200-Reception", "203", "205-Desk", "300-Porter", "1000-Hall"}},
    };
    for (const auto& step : steps) {
      SelectRows(d, CAutoDDI::kAssignedList, step.erased);
      d.PressButton(CAutoDDI::kRemoveButton);
      EXPECT_EQ(ListRows(d, CAutoDDI::kAvailableList), step.available);
    }
    EXPECT_EQ(ListRows(d, CAutoDDI::kAssignedList), (Texts{"201-Caff\xc3\xa8 bar", "202-Manager"}));
    d.PressButton(IDCANCEL);
  });
}

TEST_F(DdiBulkDialogsTest, RefusedGenerationsWriteNothing) {
  // 254 entries leave two numbers; an extension without a number.
  ConfigBuilder b;
  // Numbers 0 to 253 are taken, which leaves 254 and 255. The three extensions assigned below are
  // one too many.
  for (int n = 0; n < 254; ++n)
    b.Text(static_cast<std::uint16_t>(0x3600 | n), kEmpty, "9" + std::to_string(n) + "\x7f" "8000\x7f\x7f" "1\x7f" "0\x7f" "0\x7f" "0");
  b.Extension(0x8007, 0x0105, "", "Nobody");
  Add(b.Items());
  // Taken after the setup items are loaded, so the final comparison covers the refused generations
  // alone.
  const auto before = testsupport::DataMemItems();
  OnAuto(kEmpty, [&](CAutoDDI& d) {
    for (const char* digits : {"0", "x"}) {
      d.SetItemText(CAutoDDI::kDigitsEdit, digits);
      Prompts().Expect(IDOK, "Invalid number of digits!");
      d.PressButton(IDOK);
    }
    // A valid digit count is put back so that the next refusal comes from the number of entries.
    d.SetItemText(CAutoDDI::kDigitsEdit, "3");
    Assign(d, {"200-Reception", "201-Caff\xc3\xa8 bar", "300-Porter"});
    Prompts().Expect(IDOK, "at most 256 entries");
    d.PressButton(IDOK);
    // Two extensions fit in the two free numbers, so this attempt gets as far as the extension
    // without a number. 200-Reception could be numbered, yet it is not written either.
    Assign(d, {"200-Reception", "Nobody"});
    Prompts().Expect(IDOK, "has no number, so it cannot give an incoming suffix: Nobody");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(ChangedItems(before).empty());
}

// ---- Renumbering ----

class DdiRenumberTest : public DdiBulkDialogsTest {
 protected:
  // Entry 0 has an outgoing suffix, duration and last fields of its own, and entry 2 is a 0x37xx
  // item that leads to a group. A renumbering that rebuilt entries from defaults, or in the wrong
  // item range, would show.
  void SetUp() override {
    DdiBulkDialogsTest::SetUp();
    Add(ConfigBuilder()
            .Text(0x3600, kEmpty, "10\x7f" "8000\x7f" "a\x7f" "77\x7f" "74\x7f" "1\x7f" "2")
            .Text(0x3601, kEmpty, "11\x7f" "8001\x7f" "b\x7f" "11\x7f" "0\x7f" "0\x7f" "0")
            .Text(0x3702, kEmpty, "12\x7f" "2001\x7f" "c\x7f" "12\x7f" "0\x7f" "0")
            .Items());
  }
  // Renumbers the entries of these numbers from the list of table kEmpty.
  void OnRenumber(const std::vector<std::int64_t>& numbers, const std::function<void(CRinumSuf&)>& drive,
                  std::vector<std::int64_t>* selectedAfter = nullptr) {
    OnEntryList(kEmpty, [&](CDDITable& list) {
      // Rows are picked by entry number and not by position, since the list's order depends on its
      // sort.
      list.List()->SelectRowsWithData(numbers);
      Child<CRinumSuf>([&] { list.PressButton(CDDITable::kRenumberButton); }, drive);
      // Read after the child has closed but while the list is still open, the only moment when the
      // selection it leaves can be seen.
      if (selectedAfter) *selectedAfter = list.List()->SelectedData();
    });
  }
};

TEST_F(DdiRenumberTest, TheOrderedEntriesAreRewrittenWithTheirOwnFields) {
  const auto before = testsupport::DataMemItems();
  std::vector<std::int64_t> selected;
  OnRenumber({0, 1, 2}, [&](CRinumSuf& d) {
    // Suffixes 10, 11, 12 put in the order 12, 10, 11.
    SelectRows(d, CRinumSuf::kOrderList, {ListRows(d, CRinumSuf::kOrderList)[2]});
    d.PressButton(CRinumSuf::kUpButton);
    // The second press needs the moved row to be still selected. Two moves bring the third row to
    // the top, where Up is disabled.
    d.PressButton(CRinumSuf::kUpButton);
    EXPECT_FALSE(d.IsControlEnabled(CRinumSuf::kUpButton));
    EXPECT_EQ(ListRows(d, CRinumSuf::kOrderList)[0].substr(0, 22), "12                   G");
    d.SetItemText(CRinumSuf::kStartEdit, "20");
    d.PressButton(IDOK);
  }, &selected);
  // Numbering runs from 20 in the chosen order: entry 2 gets 20, entry 0 gets 21 and entry 1 gets
  // 22. Only the incoming suffix changes; entry 1 keeps outgoing suffix 11 although it equalled
  // the old incoming one.
  EXPECT_EQ(ChangedItems(before), (Changes{{"3600/0e05", "21|8000|a|77|74|1|2|"},
                                           {"3601/0e05", "22|8001|b|11|0|0|0|"},
                                           {"3702/0e05", "20|2001|c|12|0|0|"}}));
  EXPECT_EQ(selected, (std::vector<std::int64_t>{2, 0, 1}));  // by suffix 20, 21, 22
}

TEST_F(DdiRenumberTest, TheStartIsCheckedAgainstTheOtherEntriesFirst) {
  const struct {
    const char* other;  // the suffix of the entry left out
    std::string start;
    std::size_t count;  // entries renumbered
    // The first three cases set a start of 21 against another entry's suffix that is equal to it,
    // a prefix of it ("2") or an extension of it ("215"). The rest are refused for the start
    // itself.
    const char* message;
  } cases[] = {
      {"21", "21", 2, "Number already used!"},
      {"2", "21", 2, "containing\nprefix already used!"},
      {"215", "21", 2, "suffix '215' already used!"},
      {"9", "*5", 2, "Invalid number!"},
      {"9", "5a", 2, "Invalid number!"},
      {"9", "", 2, "Invalid number!"},
      {"9", std::string(17, '0') + "999", 2, "would not fit"},
  };
  const auto before = testsupport::DataMemItems();
  for (const auto& c : cases) {
    // Each case loads entry 2 over the one before it under the same item, so just one entry stays
    // outside the renumbering.
    Add(ConfigBuilder().Text(0x3702, kEmpty, std::string(c.other) + "\x7f" "2001\x7f\x7f\x7f" "0\x7f" "0").Items());
    // The snapshot follows that load, otherwise the case's own setup would count as a change.
    const auto loaded = testsupport::DataMemItems();
    OnRenumber({0, 1}, [&](CRinumSuf& d) {
      d.SetItemText(CRinumSuf::kStartEdit, c.start);
      Prompts().Expect(IDOK, c.message);
      d.PressButton(IDOK);
      d.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(ChangedItems(loaded).empty()) << c.start;
  }
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(DdiRenumberTest, ACollisionWithAnotherEntryIsWrittenAndReported) {
  // Entries 0 and 1 become 30 and 31, and entry 2 already holds 31. The start, 30, is free, so the
  // dialog accepts it; the clash comes only with the second number and is reported, not refused.
  Add(ConfigBuilder().Text(0x3702, kEmpty, "31\x7f" "2001\x7f\x7f\x7f" "0\x7f" "0").Items());
  OnRenumber({0, 1}, [&](CRinumSuf& d) {
    d.SetItemText(CRinumSuf::kStartEdit, "30");
    Prompts().Expect(IDOK, "(Id-Suffix):\n1-31,2-31");
    d.PressButton(IDOK);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // The clashing suffix is stored all the same, with the entry's other fields untouched.
  EXPECT_EQ(Item(0x3601, kEmpty), "31|8001|b|11|0|0|0|");
}

TEST_F(DdiRenumberTest, OneEntryCannotMove) {
  // A single row is first and last at once, so neither direction is offered.
  OnRenumber({1}, [&](CRinumSuf& d) {
    EXPECT_EQ(ListRows(d, CRinumSuf::kOrderList).size(), 1u);
    EXPECT_FALSE(d.IsControlEnabled(CRinumSuf::kUpButton));
    EXPECT_FALSE(d.IsControlEnabled(CRinumSuf::kDownButton));
    d.PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace dditest
