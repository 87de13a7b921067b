// The list and combo fillers over a configuration loaded item by item: rows,
// order, "None" rows and the selection rules of each family.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"
#include "image/ConfigImage.h"
#include "support/ConfigFixture.h"
#include "system/PortInfo.h"
#include "ui_helpers/ui/Fillers.h"

namespace {

using testsupport::ConfigBuilder;

// Gives the shown texts in row order, so one comparison checks the content, the number and the
// order of the rows together.
std::vector<std::string> Rows(const QComboBox& combo) {
  std::vector<std::string> rows;
  for (int i = 0; i < combo.count(); ++i) rows.push_back(combo.itemText(i).toStdString());
  return rows;
}

std::vector<std::string> Rows(const platform::ListBox& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.GetCount(); ++i) rows.push_back(list.GetText(i));
  return rows;
}

using Strings = std::vector<std::string>;

// The tests refill the one combo_ several times. A fill that expects exactly its own rows
// therefore also shows that the filler empties the combo first, and where a test calls clear()
// itself, the rows of the step before must not count.
class FillersTest : public testsupport::ConfigFixture {
 protected:
  static void Load(const ConfigBuilder& items) { testsupport::LoadItems(items.Items()); }
  QComboBox combo_;
};

// Rows sort by the numeric value of the group number and not by key or text. The second argument
// chooses a row by key and the third leaves a key out.
TEST_F(FillersTest, GroupsComeInNumberOrderAndTheCurrentKeyIsChosen) {
  ConfigBuilder items;
  // Item 0x2401 holds a group's number and 0x2402 its name. Only 0x2001 gets a name, so its row
  // reads "10-Ten" while the others show the bare number.
  items.Text(0x2401, 0x2001, "10").Text(0x2402, 0x2001, "Ten")
      .Text(0x2401, 0x2002, "2")
      .Text(0x2401, 0x2003, "33")
      .Text(0x2401, 0x2004, "2");  // the same number keeps its table order
  Load(items);

  FillGroupCombo(&combo_, 0x2003, -1);
  // Sorted as text, "10" would come before "2". Key 0x2003 has the number 33, the largest, so it
  // is found at row 3.
  EXPECT_EQ(Rows(combo_), (Strings{"2", "2", "10-Ten", "33"}));
  // Two rows read "2", so only the key tells them apart. Row 1 holding 0x2004 shows that equal
  // numbers keep their order, 0x2002 first.
  EXPECT_EQ(ComboRowKey(&combo_, 1), 0x2004);
  EXPECT_EQ(combo_.currentIndex(), 3);
  // -1 chooses row 0; a key without row chooses none; the excluded key goes.
  FillGroupCombo(&combo_, -1, 0x2002);
  EXPECT_EQ(Rows(combo_), (Strings{"2", "10-Ten", "33"}));
  EXPECT_EQ(combo_.currentIndex(), 0);
  FillGroupCombo(&combo_, 0x2777, -1);
  EXPECT_EQ(combo_.currentIndex(), -1);
}

TEST_F(FillersTest, ExtensionFillersFilterAndSortByTheWholeNumber) {
  ConfigBuilder items;
  // The extensions are built so that each filter has something to act on: a number with a
  // wildcard, one associated with another, one with a 0x0118 item, one with a 0x011A item and the
  // service extension.
  items.Extension(0x8001, 0x0101, "10", "Ten")
      .Extension(0x8002, 0x0102, "9", "")
      .Extension(0x8003, 0x0103, "20?", "Wild")
      .Extension(0x8004, 0x0104, "30", "Assoc")   // named as associated by 0x8005
      .Extension(0x8005, 0x0105, "40", "Phone")
      .Number(0x0433, 0x8005, 0x8004)
      .Number(0x0118, 0x8005, 52)
      .Number(0x011A, 0x8002, 3)
      .Extension(0xFFFF, 0xFEFE, "4999", "");  // the HDLC service extension
  Load(items);

  FillExtensionCombo(&combo_, -1, nullptr, false, false);
  // With no exclusions and both flags false, every loaded extension appears. 9 comes before 10
  // because the whole number counts, and an extension without a name shows its number alone.
  EXPECT_EQ(Rows(combo_), (Strings{"9", "10-Ten", "20?-Wild", "30-Assoc", "40-Phone", "4999"}));
  EXPECT_EQ(combo_.currentIndex(), 0);
  const std::vector<std::uint16_t> excluded{0x8001};
  // The list takes out 0x8001, and the two flags together take out the wildcard number, the
  // associated extension and the service extension. Of six rows two are left, and 0x8005 is the
  // second of them.
  FillExtensionCombo(&combo_, 0x8005, &excluded, true, true);
  EXPECT_EQ(Rows(combo_), (Strings{"9", "40-Phone"}));
  EXPECT_EQ(combo_.currentIndex(), 1);

  // With the fixed "None" row the no-key value is 0x7FFF.
  FillExtensionComboNone(&combo_, 0x7FFF, {}, {0x8001});
  // The row "10-Ten" stays although 0x8001 is passed in the last list: that list names the
  // extensions the choice is made for and is not a list of exclusions. The wildcard and service
  // extensions are dropped here without any flag.
  EXPECT_EQ(Rows(combo_), (Strings{"None", "9", "10-Ten", "30-Assoc", "40-Phone"}));
  EXPECT_EQ(combo_.currentIndex(), 0);
  // 0x8002 has the number 9, the lowest, so its row comes right after "None".
  FillExtensionComboNone(&combo_, 0x8002, {}, {0x8001});
  EXPECT_EQ(combo_.currentIndex(), 1);
  // An extension that is another's associated extension is offered nothing.
  FillExtensionComboNone(&combo_, 0x7FFF, {}, {0x8004});
  EXPECT_EQ(Rows(combo_), (Strings{"None"}));

  // 0x8005 is the only extension with a 0x0118 item and the only one listed. Here -1 chooses
  // nothing at all, even though there is a "None" row to fall back on.
  FillPhoneExtensionCombo(&combo_, -1, {});
  EXPECT_EQ(Rows(combo_), (Strings{"None", "40-Phone"}));
  EXPECT_EQ(combo_.currentIndex(), -1);
  // Only 0x8002 was given a 0x011A item, so it is the only row, and there is no "None" row before
  // it.
  FillKeyedExtensionCombo(&combo_, 0x8002);
  EXPECT_EQ(Rows(combo_), (Strings{"9"}));
  EXPECT_EQ(combo_.currentIndex(), 0);
  FillPortType4ExtensionCombo(&combo_, -1, true);
  EXPECT_EQ(Rows(combo_), (Strings{"4999"}));
}

TEST_F(FillersTest, TrunkFillersCountTheirNoneRowAsTheyEach) {
  ConfigBuilder items;
  // Keys are loaded highest first, so ascending rows cannot come from the loading order. For the
  // lines the values run against the keys too: 0x4002 holds the lower value, 0x0105.
  items.Number(0x2001, 0x4002, 0x0105).Number(0x2001, 0x4001, 0x0106)
      .Text(0x2102, 0x0202, "0612").Text(0x2102, 0x0201, "0611").Text(0x210B, 0x0202, "user");
  Load(items);

  // Trunk lines with "None": -1 chooses "None".
  FillTrunkLineCombo(&combo_, -1, nullptr, true);
  ASSERT_EQ(combo_.count(), 3);
  EXPECT_EQ(combo_.itemText(0).toStdString(), "None");
  // 0x4001 comes first after "None", so the lines are ordered by key. By stored value 0x4002 would
  // be here.
  EXPECT_EQ(ComboRowKey(&combo_, 1), 0x4001);
  EXPECT_EQ(combo_.currentIndex(), 0);
  const std::vector<std::uint16_t> excluded{0x4001};
  // With 0x4001 excluded and no "None" row, 0x4002 moves up to row 0.
  FillTrunkLineCombo(&combo_, 0x4002, &excluded, false);
  EXPECT_EQ(combo_.count(), 1);
  EXPECT_EQ(combo_.currentIndex(), 0);

  // Trunk numbers with "None": -1 chooses the first number, an unknown key "None".
  FillTrunkNumberCombo(&combo_, -1, true);
  ASSERT_EQ(combo_.count(), 3);
  EXPECT_EQ(ComboRowKey(&combo_, 1), 0x0201);
  // The same -1 that chose "None" for trunk lines chooses row 1 here, the first real number. A
  // caller cannot carry the meaning of -1 from one filler to the other.
  EXPECT_EQ(combo_.currentIndex(), 1);
  FillTrunkNumberCombo(&combo_, 0x0209, true);
  EXPECT_EQ(combo_.currentIndex(), 0);
  // Without a "None" row there is nothing to fall back on, so the unknown key leaves the combo
  // with no choice.
  FillTrunkNumberCombo(&combo_, 0x0209, false);
  EXPECT_EQ(combo_.currentIndex(), -1);
  FillTrunkNumberCombo(&combo_, 0x0202, false);
  EXPECT_EQ(combo_.currentIndex(), 1);
  // Only the numbers with a user name, the excluded one left out.
  FillTrunkNumberComboExcept(&combo_, -1, 0x0201);
  // Only 0x0202 has the 0x210B text, so 0x0201 would be missing even if it were not excluded. One
  // row precedes the number, and -1 again chooses row 1.
  EXPECT_EQ(combo_.count(), 2);
  EXPECT_EQ(ComboRowKey(&combo_, 1), 0x0202);
  EXPECT_EQ(combo_.currentIndex(), 1);
}

TEST_F(FillersTest, DestinationClassChoosesTheRadioAndFillsTheCombo) {
  ConfigBuilder items;
  // The route rows show the low byte of the key: 0x0305 becomes "5" and 0x0301 becomes "1". They
  // are loaded in reverse to show that the filler sorts them.
  items.Number(0x2302, 0x0305, 1).Number(0x2302, 0x0301, 1).Number(0x2001, 0x4001, 0x0105);
  Load(items);
  QRadioButton none, byDefault, route, line;
  // The order of this array matters: the class that SelectDestinationClass returns is the index of
  // the radio it checks, with 2 for routes and 3 for trunk lines.
  QAbstractButton* radios[] = {&none, &byDefault, &route, &line};
  struct Case {
    int key;
    int type;
    bool enabled;
    Strings rows;
    int chosen;
  };
  // 0x7FFF gives class 1 and 0x0B05 class 0, both with an empty, disabled combo. 0x0305 gives
  // class 2 with the routes listed, and its row "5" is at index 1.
  for (const Case& c : {Case{0x7FFF, 1, false, {}, -1}, Case{0x0305, 2, true, {"1", "5"}, 1},
                        Case{0x0B05, 0, false, {}, -1}}) {
    SCOPED_TRACE(c.key);
    combo_.clear();
    EXPECT_EQ(SelectDestinationClass(&combo_, c.key, radios), c.type);
    // The radios have no parent, so Qt does not uncheck the others when one is checked. The
    // function has to clear the radio left from the case before.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(radios[i]->isChecked(), i == c.type);
    EXPECT_EQ(combo_.isEnabled(), c.enabled);
    EXPECT_EQ(Rows(combo_), c.rows);
    EXPECT_EQ(combo_.currentIndex(), c.chosen);
  }
  EXPECT_EQ(SelectDestinationClass(&combo_, 0x4001, radios), 3);
  EXPECT_EQ(combo_.count(), 1);
  EXPECT_EQ(combo_.currentIndex(), 0);

  // This call takes the class itself and gets no key, so it chooses the first row where
  // SelectDestinationClass would look for a key.
  EnableDestCombo(2, &combo_);
  EXPECT_EQ(Rows(combo_), (Strings{"1", "5"}));
  EXPECT_EQ(combo_.currentIndex(), 0);
  EnableDestCombo(1, &combo_);
  EXPECT_EQ(combo_.count(), 0);
  EXPECT_FALSE(combo_.isEnabled());

  // A changed destination needs a checked radio and a chosen row.
  EnableDestCombo(3, &combo_);
  // The line radio is still checked from the 0x4001 step. Both are cleared so that the missing
  // radio is what makes the validation refuse.
  platform::SetButtonState(&route, platform::BST_UNCHECKED);
  platform::SetButtonState(&line, platform::BST_UNCHECKED);
  // The answer has to be queued before the call that opens the box. "Route" is the text looked for
  // in it.
  Prompts().Expect(platform::IDOK, "Route");
  EXPECT_FALSE(ValidateDestinationCombo(true, &combo_, &route, &line, 475));
  line.setChecked(true);
  EXPECT_TRUE(ValidateDestinationCombo(true, &combo_, &route, &line, 475));
  combo_.setCurrentIndex(-1);
  // False as the first argument means the destination was not changed, so the missing row does not
  // matter.
  EXPECT_TRUE(ValidateDestinationCombo(false, &combo_, &route, &line, 475));
  combo_.setEnabled(false);
  // A disabled combo offers no choice to make, so validation passes although the destination
  // counts as changed and no row is chosen.
  EXPECT_TRUE(ValidateDestinationCombo(true, &combo_, &route, &line, 475));

  platform::ListBox list(nullptr, platform::ListBox::Selection::Multiple);
  FillRouteListBox(list);
  EXPECT_EQ(Rows(list), (Strings{"1", "5"}));
  EXPECT_EQ(list.GetSelItems(), (std::vector<int>{0}));
}

TEST_F(FillersTest, DdiLcrAndTimerFillers) {
  ConfigBuilder items;
  // The literals are split after \x7F on purpose. A hex escape takes in all hex digits that
  // follow, so the 8001, the 0 or the "De" of "Desk" written directly after it would become part
  // of the escape.
  items.Text(0x3500, 0x0E03, "Sales").Text(0x3500, 0x0E01, "")
      .Text(0x3605, 0x0E03, "55\x7F" "8001\x7F" "Desk").Text(0x3702, 0x0E03, "52\x7F" "8001\x7F" "Greet\x7F\x7F" "0\x7F" "0")
      .DialCode(0x0A00, "mobile", "3").DialCode(0x0A01, "Local", "0").DialCode(0x0A02, "National", "0");
  Load(items);

  // The entry already in keys must survive, as the filler only appends. "None" adds no key, so
  // three rows give two new keys.
  std::vector<std::uint16_t> keys{0x1234};
  FillDdiTableCombo(&combo_, -1, keys, true);
  EXPECT_EQ(Rows(combo_), (Strings{"None", "1", "3-Sales"}));
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x1234, 0x0E01, 0x0E03}));
  EXPECT_EQ(combo_.currentIndex(), 0);

  // Unlike the keys above, the flags are replaced: the 9 is gone afterwards, and flags[row]
  // belongs to the row of the same index.
  std::vector<int> flags{9};
  FillDdiEntryCombo(*TheConfigImage().ddiTables.FindByKey(0x0E03), &combo_, flags, 5);
  // The last argument, 5, is an entry number and not a row. It finds "5-Desk" at row 1. The flag
  // is 1 for the entry from the 0x3702 item and 0 for the one from 0x3605.
  EXPECT_EQ(Rows(combo_), (Strings{"2-Greet", "5-Desk"}));
  EXPECT_EQ(flags, (std::vector<int>{1, 0}));
  EXPECT_EQ(combo_.currentIndex(), 1);

  // Case-insensitive by name.
  FillLcrNameCombo(&combo_, 0x0A02);
  // Compared by bytes, "mobile" would come last, because small letters follow the capitals.
  EXPECT_EQ(Rows(combo_), (Strings{"Local", "mobile", "National"}));
  EXPECT_EQ(combo_.currentIndex(), 2);

  FillTimeoutCombo116(&combo_);
  ASSERT_GE(combo_.count(), 1);
  EXPECT_EQ(combo_.itemText(0).toStdString(), "None");
  EXPECT_EQ(combo_.currentIndex(), 0);
  // The number of rows is left open and only the rule is checked: row 1 carries key 116, row 2
  // carries 117, and so on without a gap.
  for (int row = 1; row < combo_.count(); ++row) EXPECT_EQ(ComboRowKey(&combo_, row), 115 + row);

  FillEndCallCombo(&combo_);
  EXPECT_EQ(Rows(combo_), (Strings{"End call"}));
  EXPECT_EQ(combo_.currentIndex(), 0);
}

TEST_F(FillersTest, PlainRowFillersAppendAndChoose) {
  combo_.addItem("kept");
  FillAreaCombo(&combo_);
  // The added row stays, so 1 + 16 areas make 17 rows. This filler appends, and a caller who wants
  // only areas must clear the combo first.
  EXPECT_EQ(combo_.count(), 17);
  EXPECT_EQ(combo_.itemText(1).toStdString(), "Area 1");
  EXPECT_EQ(combo_.itemText(16).toStdString(), "Area 16");
  EXPECT_EQ(ComboRowKey(&combo_, 1), 0);  // row data: the area number
  EXPECT_EQ(ComboRowKey(&combo_, 16), 15);

  CPortInfo port;
  // A gain is stored as a row number and shown as row - 25, so 31 is the last row and reads "6".
  port.gainTx = 31;
  port.gainRx = 40;  // outside the rows: row 26 (+1 dB)
  combo_.clear();
  FillGainCombo(&combo_, port, true);
  EXPECT_EQ(combo_.count(), 32);
  EXPECT_EQ(combo_.itemText(0).toStdString(), "-25");
  EXPECT_EQ(combo_.currentText().toStdString(), "6");
  combo_.clear();
  // The flag selects the gain: true reads gainTx and false gainRx. The value 40 lies past the last
  // row, 31, and falls back to row 26.
  FillGainCombo(&combo_, port, false);
  EXPECT_EQ(combo_.currentIndex(), 26);


  // Stored texts: the list emptied, the rows shown as UTF-8, row 0 selected.
  platform::ListBox list(nullptr, platform::ListBox::Selection::Multiple);
  list.AddString("left over");
  FillListBoxFromList(list, {"x", "Caff\xe8"});
  EXPECT_EQ(Rows(list), (Strings{"x", "Caff\xc3\xa8"}));
  EXPECT_EQ(list.GetSelItems(), (std::vector<int>{0}));
  // ... and read back in their stored form.
  EXPECT_EQ(StoredTextsOfListBox(list), (Strings{"x", "Caff\xe8"}));
  FillListBoxFromList(list, {});
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetSelItems(), std::vector<int>{});
}

TEST_F(FillersTest, WorkingModeListOffLineChoosesModeOneWithoutAsking) {
  ConfigBuilder items;
  // Items 0x27A0 and 0x27A1 hold the names of modes 0 and 1, and the low digits of the key give
  // the company. Company 0 gets two modes and company 3 only one.
  items.Text(0x27A0, 0x0500, "Night").Text(0x27A1, 0x0500, "Day").Text(0x7001, 0x0003, "Three")
      .Text(0x27A0, 0x0503, "Always");
  Load(items);
  platform::ListBox list;
  FillWorkingModeList(list, 0);
  EXPECT_EQ(Rows(list), (Strings{"0-Night", "1-Day"}));
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_TRUE(Prompts().Shown().empty());
  // A company that does not exist lists nothing.
  FillWorkingModeList(list, 9);
  EXPECT_EQ(list.GetCount(), 0);

  FillCompanyNameCombo(&combo_, 3);
  // Two companies are known from the loaded items, 0 and 3. The argument is a company number, so 3
  // is found at row 1, and 7 below matches no row.
  ASSERT_EQ(combo_.count(), 2);
  EXPECT_EQ(combo_.itemText(1).toStdString(), "Three");
  EXPECT_EQ(combo_.currentIndex(), 1);
  FillCompanyNameCombo(&combo_, 7);
  EXPECT_EQ(combo_.currentIndex(), -1);
}

// The texts the PBX holds (one byte per letter) fill the rows as their
// letters, whichever filler takes them.
TEST_F(FillersTest, HeldTextsFillTheRowsAsLetters) {
  ConfigBuilder items;
  // This extension has no number, so its row is the name alone, without a dash.
  items.Extension(0x8005, 0x0100, "", "Jos\xE9")
      .Text(0x2401, 0x2000, "10").Text(0x2402, 0x2000, "Op\xE9rateurs")
      .Text(0x7001, 0x0003, "Caf\xE9").Text(0x27A0, 0x0503, "\xC9t\xE9")
      .DialCode(0x0A00, "T\xE9l\xE9phone", "3");
  Load(items);
  struct Case {
    const char* what;
    // Each filler runs only when the loop calls it and returns its rows at once, because the cases
    // share one combo and one list.
    std::function<Strings()> fill;
    std::string row;
  };
  platform::ListBox list;
  const std::vector<Case> cases{
      {"extensions", [&] { FillExtensionCombo(&combo_, -1, nullptr, false, false); return Rows(combo_); }, "José"},
      {"groups", [&] { FillGroupCombo(&combo_, -1, -1); return Rows(combo_); }, "10-Opérateurs"},
      {"companies", [&] { FillCompanyNameCombo(&combo_, 3); return Rows(combo_); }, "Café"},
      {"dialling codes", [&] { FillLcrNameCombo(&combo_, -1); return Rows(combo_); }, "Téléphone"},
      {"working modes", [&] { FillWorkingModeList(list, 3); return Rows(list); }, "0-Été"},
      {"a stored list", [&] { FillListBoxFromTexts(list, {PbxText::Held("\xC9t\xE9")}); return Rows(list); }, "Été"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    combo_.clear();
    const Strings rows = c.fill();
    // Only the expected row is looked for, since a filler may add others, such as "None" or a
    // further company.
    EXPECT_NE(std::find(rows.begin(), rows.end(), c.row), rows.end()) << ::testing::PrintToString(rows);
  }
  // What the list shows goes back as the PBX holds it.
  EXPECT_EQ(PbxTextsOfListBox(list), std::vector<PbxText>{PbxText::Held("\xC9t\xE9")});
}

}  // namespace
