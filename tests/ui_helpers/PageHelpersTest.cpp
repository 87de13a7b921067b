/*
 * Checks the helpers that dialog pages use to query the profile and the system type, to mark
 * themselves modified or in need of a reset, and to move values between controls and records.
 * Tables of cases go through one helper at a time, and the control, flag or option word is
 * compared afterwards. Where several records are edited at once, a common value is shown as it is,
 * and differing ones as an indeterminate box, a combo without a selected row or the text "$".
 * Profile level and pending reset live in the one application object, so the tests set them before
 * they rely on them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <string>

#include "support/ItemFeed.h"
#include "platform/ui/Controls.h"
#include "image/ConfigImage.h"
#include "system/SystemRecords.h"
#include "platform/ui/PropertySheet.h"
#include "kit/NexaloApp.h"
#include "support/AppFixture.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

using namespace platform;


class PageHelpersTest : public testsupport::AppFixture {};

TEST_F(PageHelpersTest, ProfileTests) {
  // Each level passes one test more than the level below it: 0 passes none, 3 passes all three.
  struct Case { int level; bool aboveUser, aboveInstaller, aboveAdministrator; };
  for (const Case& c : {Case{0, false, false, false}, Case{1, true, false, false}, Case{2, true, true, false},
                        Case{3, true, true, true}}) {
    SCOPED_TRACE(c.level);
    theApp().ProfileLevel = c.level;
    EXPECT_EQ(IsProfileAboveUser(), c.aboveUser);
    EXPECT_EQ(IsProfileAboveInstaller(), c.aboveInstaller);
    EXPECT_EQ(IsProfileAboveAdministrator(), c.aboveAdministrator);
  }
}

TEST_F(PageHelpersTest, SystemTypeComesFromTheImageWithSixForTypesOutOfRange) {
  // Has to come before the first item is loaded: without a stored type the answer is 6.
  EXPECT_EQ(ConfiguredSystemType(), 6);
  EXPECT_TRUE(IsSystemType6_9_13());
  // The type as an item gives it (one below 6 loads as 9).
  for (const char* item : {"0", "5", "6", "7", "9", "c", "d", "e"}) {
    SCOPED_TRACE(item);
    testsupport::LoadItemText(TOKEN_SYSTEM_TYPE, ID_SYSTEM, item);
    const int stored = std::stoi(item, nullptr, 16);
    // The item text is hexadecimal, so "c" is 12 and "d" is 13. "5" is below 6 and loads as 9,
    // which makes the type check true for it.
    const int t = stored < 6 ? 9 : stored;
    EXPECT_EQ(ConfiguredSystemType(), t);
    EXPECT_EQ(IsSystemType6_9_13(), t == 6 || t == 9 || t == 13);
  }
  // Hexadecimal 28 is 40 and out of range. The image held 14 just before, so the 6 is not left
  // over from there.
  testsupport::LoadItemText(TOKEN_SYSTEM_TYPE, ID_SYSTEM, "28");
  EXPECT_EQ(ConfiguredSystemType(), 6);
}

// A page whose edit marks it modified, except while it fills itself.
class CMarkPage : public PropertyPage {
 public:
  enum { IDC_NAME = 1001 };
  int changed = 0;
  int initialising = 0;
  // The edit is created here because OnInitDialog already writes into it.
  CMarkPage() { AddEdit(IDC_NAME); }

 protected:
  void OnInitDialog() override {
    // SetItemText sends the same EditChange as typing does. Without the flag raised around it, the
    // page would count as modified as soon as it opens.
    initialising = 1;
    SetItemText(IDC_NAME, "201");
    initialising = 0;
  }
  void OnCommand(int id, Notice notice) override {
    if (id == IDC_NAME && notice == Notice::EditChange) MarkPageModified(this, changed, initialising);
    PropertyPage::OnCommand(id, notice);
  }
};

TEST_F(PageHelpersTest, MarkPageModifiedIgnoresThePagesOwnFilling) {
  PropertySheet sheet;
  auto* page = new CMarkPage();
  sheet.AddPage(page);
  // The checks run inside the hook because the page has been filled and the Apply button exists
  // only while the sheet is open.
  Dialog::SetModalHook<PropertySheet>([&](PropertySheet& s) {
    EXPECT_EQ(page->changed, 0);
    EXPECT_FALSE(s.IsApplyEnabled());
    page->SetItemText(CMarkPage::IDC_NAME, "202");
    EXPECT_EQ(page->changed, 1);
    EXPECT_TRUE(s.IsApplyEnabled());
    return IDCANCEL;
  });
  sheet.DoModal();

  // Outside a sheet only the flag is set.
  int flag = 0;
  Dialog plain;
  MarkPageModified(&plain, flag, 0);
  EXPECT_EQ(flag, 1);
  flag = 0;
  // While a page initialises, the call leaves the flag alone, and here the window may even be
  // null.
  MarkPageModified(nullptr, flag, 1);
  EXPECT_EQ(flag, 0);
}

TEST_F(PageHelpersTest, NoteResetRequiredSetsThePendingResetAndRefreshesTheToolbar) {
  int noted = 0;
  EXPECT_EQ(NoteResetRequired(1201, noted), 0);  // no toolbar yet: nothing else happens
  EXPECT_EQ(noted, 1);
  EXPECT_EQ(theApp().ResetPending, 1);

  // Cleared so that the 1 checked further down comes from the calls that follow.
  theApp().ResetPending = 0;
  std::vector<int> toolbarShown;
  // Records the value at the moment of the call. {1, 1} therefore shows that the pending reset is
  // set before the toolbar is refreshed, once for each call.
  SetResetToolbarUpdater([&] { toolbarShown.push_back(theApp().ResetPending); });
  int first = 0, second = 0;
  NoteResetRequired(1201, first);
  NoteResetRequired(1203, second);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(theApp().ResetPending, 1);
  EXPECT_EQ(toolbarShown, (std::vector<int>{1, 1}));
}

// Reading has a side effect: an indeterminate box is set to unchecked, so that what it shows
// agrees with the 0 returned. A null button reads as 0, and a plain Qt radio button works like a
// box.
TEST_F(PageHelpersTest, ReadingABoxTurnsIndeterminateIntoUnchecked) {
  CheckBox box(nullptr, true);
  QRadioButton radio;
  struct Case { int state; int read; };
  for (const Case& c : {Case{BST_UNCHECKED, 0}, Case{BST_CHECKED, 1}, Case{BST_INDETERMINATE, 0}}) {
    SCOPED_TRACE(c.state);
    box.SetCheck(c.state);
    EXPECT_EQ(GetCheckState(&box), c.read);
    EXPECT_EQ(box.GetCheck(), c.read);  // the box shows what was read
  }
  radio.setChecked(true);
  EXPECT_EQ(GetCheckState(&radio), 1);
  EXPECT_EQ(GetCheckState(nullptr), 0);
}

TEST_F(PageHelpersTest, OptionWordBitsFromBoxes) {
  CheckBox box(nullptr, true);
  struct Case { int state; std::uint32_t before, after; };
  // The mask is 0x06. Checked sets both bits (0x10 to 0x16), unchecked clears both (0x17 to 0x11),
  // and indeterminate leaves them even if only one is set.
  const Case cases[] = {
      {BST_CHECKED, 0x10, 0x16}, {BST_UNCHECKED, 0x17, 0x11}, {BST_INDETERMINATE, 0x12, 0x12},
      {BST_INDETERMINATE, 0x04, 0x04},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.before);
    box.SetCheck(c.state);
    std::uint32_t word = c.before;
    FlagFromCheck(word, 0x06, &box);
    EXPECT_EQ(word, c.after);
  }
  std::uint32_t word = 0x1;
  // A value other than 0 sets all bits of the mask, whatever its own bits are: 5 turns 0x1 into
  // 0x301. With 0, the mask 0x101 is cleared and 0x200 remains.
  SetOrClearFlag(word, 0x300, 5);
  EXPECT_EQ(word, 0x301u);
  SetOrClearFlag(word, 0x101, 0);
  EXPECT_EQ(word, 0x200u);
}

TEST_F(PageHelpersTest, ReadCheckFlagsReadsChangedBoxesOnly) {
  std::array<CheckBox, 3> owned{CheckBox(nullptr, true), CheckBox(nullptr, true), CheckBox(nullptr, true)};
  // Boxes, masks and changed flags belong together by position.
  std::array<QAbstractButton*, 3> boxes{&owned[0], &owned[1], &owned[2]};
  const std::uint32_t masks[] = {0x1, 0x2, 0x4};
  owned[0].SetCheck(BST_CHECKED);
  // The boxes are set once for all cases. The last case needs this one still indeterminate after
  // an earlier case has read it, so ReadCheckFlags must not uncheck it the way GetCheckState does.
  owned[1].SetCheck(BST_INDETERMINATE);
  owned[2].SetCheck(BST_UNCHECKED);

  struct Case { std::array<int, 3> changed; bool result; std::uint32_t after; };
  // The word starts as 0x6. With all three changed, box 0 sets 0x1, box 1 leaves 0x2 alone and box
  // 2 clears 0x4, which gives 0x3. The result tells whether a box was changed, not whether the
  // word is different.
  const Case cases[] = {
      {{0, 0, 0}, false, 0x6},  // nothing changed: the word stays
      {{0, 1, 0}, true, 0x6},   // changed but indeterminate: still true, word stays
      {{1, 0, 0}, true, 0x7},
      {{1, 1, 1}, true, 0x3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.changed[0] << c.changed[1] << c.changed[2]);
    std::uint32_t word = 0x6;
    EXPECT_EQ(ReadCheckFlags(boxes, masks, c.changed, word), c.result);
    EXPECT_EQ(word, c.after);
  }
}

TEST_F(PageHelpersTest, ChecksFromSeveralRecordsMarkDifferingBoxesIndeterminate) {
  CheckBox first(nullptr, true), second(nullptr, true);
  QAbstractButton* boxes[] = {&first, &second};
  const std::uint32_t masks[] = {0x1, 0x4};
  struct Case { std::vector<std::uint32_t> words; int first, second; };
  // Each mask is compared over all words. In 0x5 and 0x4 the bit 0x1 differs and 0x4 is common;
  // 0x2 and 0x8 differ only in bits that no box stands for, so both boxes are unchecked.
  const Case cases[] = {
      {{0x5, 0x4}, BST_INDETERMINATE, BST_CHECKED},
      {{0x5}, BST_CHECKED, BST_CHECKED},
      {{0x0, 0x0, 0x4}, BST_UNCHECKED, BST_INDETERMINATE},
      {{0x2, 0x8}, BST_UNCHECKED, BST_UNCHECKED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.size());
    SetChecksFromItems(masks, boxes, c.words);
    EXPECT_EQ(first.GetCheck(), c.first);
    EXPECT_EQ(second.GetCheck(), c.second);
  }
  first.SetCheck(BST_CHECKED);
  SetChecksFromItems(masks, boxes, {});  // no record: nothing changes
  EXPECT_EQ(first.GetCheck(), BST_CHECKED);
}

TEST_F(PageHelpersTest, ComboShowsTheValueCommonToAllRecords) {
  QComboBox combo;
  for (const char* row : {"1", "2", "3", "4"}) combo.addItem(row);
  struct Case { std::vector<int> values; int row; };
  // Values count from 1 and rows from 0, so 3 selects row 2. Differing values, no values, 0 and a
  // value beyond the last row all select nothing.
  const Case cases[] = {
      {{3, 3, 3}, 2}, {{3, 4}, -1}, {{1}, 0}, {{}, -1}, {{5}, -1}, {{0, 0}, -1}, {{4, 4, 1}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.size());
    // Starts from a selected row, so that -1 can only come from the helper.
    combo.setCurrentIndex(1);
    SelectCommonComboValue(&combo, c.values);
    EXPECT_EQ(combo.currentIndex(), c.row);
  }
}

TEST_F(PageHelpersTest, FieldsOfSeveralRecordsShowTheCommonValueOrTheDiffersMark) {
  Edit number, name;
  QWidget* windows[] = {&number, &name};
  struct Case { std::vector<CValue> values; std::string text; bool differs; };
  // The first number of a pair tells whether the value is set. 5 and 9 that are both unset are
  // equal for the display, while a set 5 beside an unset value differs.
  const Case cases[] = {
      {{{1, 5}, {0, 0}}, "$", true},
      {{{1, 5}, {1, 5}}, "5", false},
      {{{0, 5}, {0, 9}}, "", false},  // neither is set: both show empty
      {{{1, -3}}, "-3", false},
      {{{1, 5}, {1, 5}, {1, 6}}, "$", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<CValue> lists[] = {c.values};
    ShowValueLists(lists, windows);
    EXPECT_EQ(number.GetText(), c.text);
    EXPECT_EQ(HasDiffersMark(&number), c.differs);
  }

  struct TextCase { std::vector<std::string> texts; std::string shown; bool differs; };
  const TextCase textCases[] = {
      {{"Anna", "Anna"}, "Anna", false}, {{"Anna", "anna"}, "$", true}, {{"", ""}, "", false}, {{"Anna"}, "Anna", false},
  };
  for (const TextCase& c : textCases) {
    SCOPED_TRACE(c.shown);
    // Lists go to the windows by position. The first list always agrees, so a mark in the name
    // field must not spread to the number.
    const std::vector<std::string> lists[] = {{"201", "201"}, c.texts};
    ShowTextLists(lists, windows);
    EXPECT_EQ(number.GetText(), "201");
    EXPECT_EQ(name.GetText(), c.shown);
    EXPECT_EQ(HasDiffersMark(&name), c.differs);
  }
}

TEST_F(PageHelpersTest, ResettingControls) {
  CheckBox box(nullptr, true);
  // 7 ends up as plain checked: values other than 0 are reduced to one state before they reach the
  // box.
  SetButtonCheck(&box, 7);
  EXPECT_EQ(box.GetCheck(), BST_CHECKED);
  SetButtonCheck(&box, 0);
  EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
  box.SetCheck(BST_INDETERMINATE);
  ResetButton(&box);
  EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
  EXPECT_FALSE(box.isEnabled());

  QLineEdit edit("201");
  ClearAndDisable(&edit);
  EXPECT_EQ(edit.text(), "");
  EXPECT_FALSE(edit.isEnabled());

  QComboBox combo;
  combo.addItems({"a", "b"});
  ResetCombo(&combo);
  EXPECT_EQ(combo.count(), 0);
  EXPECT_FALSE(combo.isEnabled());
}

TEST_F(PageHelpersTest, NumbersInRadix10And16) {
  QLineEdit edit;
  struct Case { long value; int radix; const char* text; };
  // -1 in radix 16 is shown as 32 bits, even where long has 64. Radix 1 and 99 are no usable
  // bases, and the number is then written in decimal.
  const Case cases[] = {
      {300, 10, "300"}, {-5, 10, "-5"},         {300, 16, "12c"}, {0, 16, "0"},
      {-1, 16, "ffffffff"}, {10, 2, "1010"},     {42, 1, "42"},   {42, 99, "42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetWindowNumber(c.value, &edit, c.radix);
    EXPECT_EQ(edit.text(), c.text);
  }
}

}  // namespace
