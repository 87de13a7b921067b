/*
 * Checks that texts are looked up by number in the language set at that moment and then carried
 * into labels, titles, tabs, buttons, combos and message boxes. Most tests read a known text back
 * from the control that received it. The message box tests queue the answers with Prompts().Expect
 * before the call and then read text, caption and style from Prompts().Shown(). Tests that switch
 * to Italian return to English before they end. The last test covers the filling of numbers into a
 * text's placeholders.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include <QPushButton>

#include "platform/ui/Controls.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "platform/ui/Dialog.h"
#include "platform/Prompts.h"
#include "platform/ui/PropertySheet.h"
#include "platform/Texts.h"
#include "support/AppFixture.h"
#include "ui_helpers/LangTexts.h"

namespace {

using namespace platform;

class LangTextsTest : public testsupport::AppFixture {};


TEST_F(LangTextsTest, LoaderReadsTheCurrentLanguageAtEveryCallWithoutFallback) {
  EXPECT_EQ(LoadLangString(1128), "OK");
  EXPECT_EQ(LoadLangString(529), "Italian");
  SetUiLanguage(kLangItalian);
  EXPECT_EQ(LoadLangString(529), "Italiano");  // a language change needs nothing more
  // An unknown id gives an empty text in both languages, not an error and not the other language's
  // text.
  EXPECT_EQ(LoadLangString(65000), "");
  SetUiLanguage(kLangEnglish);
  EXPECT_EQ(LoadLangString(65000), "");

  // An id present in one language only reads as empty in the other.
  platform::SetExtraTexts({{64001, "English only", ""}, {64002, "", "Solo italiano"}});
  EXPECT_EQ(LoadLangString(64001), "English only");
  EXPECT_EQ(LoadLangString(64002), "");
  SetUiLanguage(kLangItalian);
  EXPECT_EQ(LoadLangString(64001), "");
  EXPECT_EQ(LoadLangString(64002), "Solo italiano");
  // An empty list takes the two added texts away again, so the ids above 64000 end with this test.
  platform::SetExtraTexts({});
  SetUiLanguage(kLangEnglish);  // the language the configuration was made in
}

TEST_F(LangTextsTest, TextsIntoWindowsAndControls) {
  Dialog dlg;
  QLabel* label = dlg.AddLabel(1);
  // The flag adds the colon only to what the control shows. A caller can use the returned text
  // elsewhere without cutting anything off.
  EXPECT_EQ(SetCtrlTextFromId(label, 1128, true), "OK");  // returned without the colon
  EXPECT_EQ(label->text(), "OK:");
  EXPECT_EQ(SetCtrlTextFromId(label, 384, false), "Cancel");
  EXPECT_EQ(label->text(), "Cancel");
  EXPECT_EQ(SetWindowTextFromId(label, 65000), "");  // a missing id leaves the window blank
  EXPECT_EQ(label->text(), "");

  SetTitleFromId(&dlg, 1157);
  EXPECT_EQ(dlg.windowTitle(), "Apply");
  Edit* edit = dlg.AddEdit(2);
  SetWindowTextFromId(edit, 211);
  EXPECT_EQ(edit->text(), "Yes");

  PropertySheet sheet;
  auto* page = new PropertyPage();
  sheet.AddPage(page);
  // The caption is set after the page has joined the sheet, so it must also reach the tab that
  // already exists.
  SetPageCaptionId(page, 212);
  EXPECT_EQ(page->Caption(), "No");
  EXPECT_EQ(sheet.Tabs()->tabText(0), "No");
}

TEST_F(LangTextsTest, OkCancelTextsFollowTheMode) {
  struct Case { bool creation; const char* first; const char* second; };
  for (const Case& c : {Case{true, "Create", "Exit"}, Case{false, "OK", "Cancel"}}) {
    SCOPED_TRACE(c.creation);
    QPushButton first, second;
    // The flag picks both texts together: creating gives "Create" and "Exit", editing gives "OK"
    // and "Cancel".
    SetOkCancelTexts(&first, &second, c.creation);
    EXPECT_EQ(first.text(), c.first);
    EXPECT_EQ(second.text(), c.second);
  }
}

TEST_F(LangTextsTest, DialogTextsFromIdArraysGoPairByPair) {
  Dialog dlg;
  QLabel* a = dlg.AddLabel(10);
  QLabel* b = dlg.AddLabel(11);
  QLabel* c = dlg.AddLabel(12);
  const int controls[] = {10, 11, 12};
  const unsigned ids[] = {135, 136};  // fewer texts than controls: only two pairs
  SetDlgTextsFromIds(dlg, controls, ids, false);
  EXPECT_EQ(a->text(), "Create");
  EXPECT_EQ(b->text(), "Exit");
  // The third control has no text to pair with and is left untouched, so it still has the empty
  // text it started with.
  EXPECT_EQ(c->text(), "");
  // The second run replaces the first texts, so the colon follows the loaded text and a further
  // run would not add another.
  SetDlgTextsFromIds(dlg, controls, ids, true);  // labels end with a colon
  EXPECT_EQ(a->text(), "Create:");
  EXPECT_EQ(b->text(), "Exit:");
  const int missing[] = {10, 99};  // a control the dialog lacks is passed over
  const unsigned two[] = {1128, 384};
  SetDlgTextsFromIds(dlg, missing, two, false);
  EXPECT_EQ(a->text(), "OK");
}

TEST_F(LangTextsTest, TwoTextsJoinWithOneBlankInTheCurrentLanguage) {
  EXPECT_EQ(TwoIdsText(1128, 384), "OK Cancel");
  // The blank is put in even when one side is empty, so the result starts with it.
  EXPECT_EQ(TwoIdsText(65000, 384), " Cancel");  // a missing text stays empty
  SetUiLanguage(kLangItalian);
  EXPECT_EQ(TwoIdsText(529, 529), "Italiano Italiano");
  SetUiLanguage(kLangEnglish);
}

TEST_F(LangTextsTest, CombosAppendTheTexts) {
  QComboBox combo;
  AddComboStringId(&combo, 211);
  AddComboStringId(&combo, 212);
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(1), "No");
}

TEST_F(LangTextsTest, SmallTextChoices) {
  // The answer is yes when the value and the mask share a bit: 0x5 & 0x4 is 4 and gives 211,
  // "Yes", while 0x5 & 0x2 is 0 and gives 212, "No". An empty mask therefore always gives "No".
  EXPECT_EQ(YesNoStringId(0x5, 0x4), 211u);
  EXPECT_EQ(YesNoStringId(0x5, 0x2), 212u);
  EXPECT_EQ(YesNoStringId(0, 0), 212u);
  // A text matches the loaded one byte for byte.
  EXPECT_EQ(LoadLangString(384), "Cancel");
  EXPECT_NE(LoadLangString(384), "cancel");  // case counts
  EXPECT_NE(LoadLangString(384), "Cancel ");
  EXPECT_EQ(LoadLangString(65000), "");
}

TEST_F(LangTextsTest, PlainAndInformationBoxes) {
  // One answer is queued for each of the three boxes opened below.
  Prompts().Expect(IDOK);
  Prompts().Expect(IDOK);
  Prompts().Expect(IDOK);
  MessageBoxOkId(574);
  MessageBoxId(574, false);
  MessageBoxId(1128, true);
  ASSERT_EQ(Prompts().Shown().size(), 3u);
  // Only the box opened with true carries the information icon; the plain calls show OK alone.
  const unsigned styles[] = {MB_OK, MB_OK, MB_OK | MB_ICONINFORMATION};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Prompts().Shown()[i].caption, "Telvane");
    EXPECT_EQ(Prompts().Shown()[i].style, styles[i]);
  }
  EXPECT_EQ(Prompts().Shown()[0].text, "Record saving failed!");
}

TEST_F(LangTextsTest, YesNoBoxesAnswerTrueOnlyForYes) {
  // Style 0x24 is MB_YESNO (0x4) with MB_ICONQUESTION (0x20). When No is the default,
  // MB_DEFBUTTON2 (0x100) is added, which makes 0x124.
  struct Case { bool defaultNo; int answer; bool expected; unsigned style; };
  const Case cases[] = {
      {false, IDYES, true, 0x24}, {false, IDNO, false, 0x24},
      {true, IDYES, true, 0x124}, {true, IDNO, false, 0x124},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.defaultNo << " " << c.answer);
    // Without this the loop over the shown boxes would also meet those of the case before, which
    // may have the other style.
    Prompts().ClearShown();
    Prompts().Expect(c.answer, "Record saving failed!");
    Prompts().Expect(c.answer, "Continue?");
    EXPECT_EQ(YesNoBoxId(574, c.defaultNo), c.expected);
    EXPECT_EQ(YesNoBox("Continue?", c.defaultNo), c.expected);
    for (const auto& box : Prompts().Shown()) {
      EXPECT_EQ(box.style, c.style);
      EXPECT_EQ(box.caption, "Telvane");
    }
  }
  // Enter answers the default button: No when it is the default.
  Prompts().AllowAny();
  // No answer is queued here, so the result comes from the default button, which the flag sets.
  EXPECT_FALSE(YesNoBoxId(574, true));
  EXPECT_TRUE(YesNoBoxId(574, false));
}

TEST_F(LangTextsTest, MessageBoxOrReportAsksOrCollects) {
  std::vector<std::string> report{"earlier"};
  // With false the conflict goes to the end of the report and the call returns true without a box,
  // so a caller goes on and gathers the rest. What the report held before stays.
  for (const char* conflict : {"one", "two", "three"}) EXPECT_TRUE(MessageBoxOrReport(conflict, false, report));
  EXPECT_EQ(report, (std::vector<std::string>{"earlier", "one", "two", "three"}));
  EXPECT_TRUE(Prompts().Shown().empty());

  Prompts().Expect(IDYES, "keep?");
  Prompts().Expect(IDNO, "keep?");
  // With true the user decides, and the return value is the answer. The report is not touched and
  // keeps its 4 entries.
  EXPECT_TRUE(MessageBoxOrReport("keep?", true, report));
  EXPECT_FALSE(MessageBoxOrReport("keep?", true, report));
  EXPECT_EQ(report.size(), 4u);
  EXPECT_EQ(Prompts().Shown()[0].style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
}

TEST_F(LangTextsTest, NameValueListShowsOneLinePerPairPresentInBothLists) {
  // The text is the title with a colon, then one "name = value" line per position that both lists
  // have. The shorter list ends it, so a name without a value is dropped, and so is a value
  // without a name. Empty lists still open a box, with the title line only.
  struct Case { std::vector<std::string> names, values; std::string text; };
  const Case cases[] = {
      {{}, {}, "Extension created:\n"},
      {{"Number", "Name"}, {"201", "Anna"}, "Extension created:\nNumber = 201\nName = Anna\n"},
      {{"Number", "Name"}, {"201"}, "Extension created:\nNumber = 201\n"},
      {{"Number"}, {"201", "extra"}, "Extension created:\nNumber = 201\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Prompts().ClearShown();
    Prompts().Expect(IDOK);
    ShowNameValueList("Extension created", c.names, c.values);
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_EQ(Prompts().Shown()[0].text, c.text);
    EXPECT_EQ(Prompts().Shown()[0].style, MB_OK | MB_ICONINFORMATION);
  }
}

TEST_F(LangTextsTest, ConfigVersionWarningOnlyForOtherGenerations) {
  // Generation 6 is the configurator's own and gives no box.
  WarnConfigVersion(6);
  EXPECT_TRUE(Prompts().Shown().empty());
  struct Case { unsigned generation; const char* shown; };
  // Any difference warns, newer as well as older: 106 does so too. The number is filled up to
  // three digits, so 5 reads 005.
  for (const Case& c : {Case{5, "(005)"}, Case{3, "(003)"}, Case{0, "(000)"}, Case{106, "(106)"}}) {
    SCOPED_TRACE(c.generation);
    Prompts().ClearShown();
    // The expected text is only a part of the message; the full wording is compared below.
    Prompts().Expect(IDOK, c.shown);
    WarnConfigVersion(c.generation);
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_EQ(Prompts().Shown()[0].text,
              std::string("Attention:\nPabx configuration version ") + c.shown +
                  "\n is different from configurator's version (006)");
    EXPECT_EQ(Prompts().Shown()[0].style, MB_OK | MB_ICONINFORMATION);
  }
}

TEST_F(LangTextsTest, TableTextsAreFormattedWithoutPrintf) {
  // The numbers come as a list that knows its length, so a text with more placeholders than
  // numbers cannot read past the end. A null expected text means that only the length of the
  // result is checked.
  struct Case { const char* format; std::initializer_list<long long> numbers; const char* expected; };
  // Width and sign of the width work as in printf: "%5d" puts three blanks before 42, and "%-3d"
  // puts two after 7. A length letter as in "%lu" is accepted. What cannot be filled stays in the
  // text as written.
  const Case cases[] = {
      {"(%03.3d)", {5}, "(005)"},
      {"%d-%d", {1, 2}, "1-2"},
      {"%5d|%-3d|", {42, 7}, "   42|7  |"},
      {"%x %X %lu", {255, 255, 9}, "ff FF 9"},
      {"100%% of %d", {3}, "100% of 3"},
      {"%s and %n", {1}, "%s and %n"},  // never a number conversion: kept
      {"%d %d", {1}, "1 %d"},           // no number left: kept
      {"end %", {1}, "end %"},
      {"%999999999d", {1}, nullptr},    // absurd widths are bounded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    std::string out = FormatTextInts(c.format, c.numbers);
    if (c.expected)
      EXPECT_EQ(out, c.expected);
    else
      EXPECT_LE(out.size(), 100u);
  }
}

}  // namespace
