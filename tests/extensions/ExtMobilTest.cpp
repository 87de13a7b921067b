// The mobility page of the extension sheet: common values of several
// extensions, the inverted "Contactable" box, the enabling rules at opening
// and on clicks, the validation messages, and exactly which items a save
// writes.
#include <gtest/gtest.h>

#include <map>

#include "ExtensionPageFixture.h"
#include "extensions/ui/ExtMobil.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Messages.h"
#include "image/ConfigImage.h"
#include "support/ConfigFixture.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace ext_mobil_test {
namespace {

using platform::BST_CHECKED;
using platform::BST_INDETERMINATE;
using platform::BST_UNCHECKED;
using platform::IDCANCEL;
using platform::IDOK;
using Sheet = platform::PropertySheet;

constexpr std::uint16_t kA = 0x8001;  // "201", mobility
constexpr std::uint16_t kB = 0x8002;  // "202", mobility
constexpr std::uint16_t kC = 0x8003;  // "203", no mobility
constexpr std::uint16_t kF = 0x8004;  // "204", names 201 as its associated extension
constexpr unsigned kMobilityPage = 32858;
// Bit of the 0x117 flags word. Items hold the word as hex text without a prefix, so this bit alone
// reads "1000000".
constexpr std::uint32_t kMobility = 0x1000000;
// Inverted against its box: the bit set means "Contactable" is unchecked, so a word without it
// shows the box checked.
constexpr std::uint32_t kNotContactable = 0x20000;

// Starts each test with 201 and 202 holding the mobility bit alone, and 203 and 204 with no 0x117
// item. Tests feed further items on top, drive the page through Run, then compare the stored items
// and the flags in the image.
class ExtMobilTest : public testsupport::ExtensionPageFixture {
 protected:
  void SetUp() override {
    ExtensionPageFixture::SetUp();
    // Company 0 gets two modes, 0 and 1; the operator fed by the enabling test belongs to mode 1.
    SetModes(0, 2);
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    AddExtension(kC, 0x0103, "203", "Carla");
    AddExtension(kF, 0x0104, "204", "Fabio");
    FeedNumber(0x117, kA, kMobility);
    FeedNumber(0x117, kB, kMobility);
    ShowView(kViewDefault);
  }
  // Opens the page on the selected keys and hands it to drive while the sheet is up. Each drive in
  // these tests ends with OK or Cancel, so the sheet is closed before the checks after Run.
  int Run(const std::vector<std::uint16_t>& keys, const std::function<void(Sheet&, CExtMobil&)>& drive) {
    return RunPage<CExtMobil>(kMobilityPage, keys, drive);
  }
  // Reads the flags from the record in the image, where Stored reads the saved item; checking both
  // shows that a save keeps them in step. The key must belong to an existing extension, because
  // the lookup result is dereferenced directly.
  static std::uint32_t Flags(std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key)->serviceFlags; }
};

TEST_F(ExtMobilTest, MixedValuesShowTheMarkAndOnlyTheChangedBoxIsApplied) {
  // 0x123 holds the phone number and 0x110 the answer message. The numbers differ and the messages
  // agree, so one field opens with the mark and the other with its text.
  Feed(0x123, kA, "111");
  Feed(0x123, kB, "222");
  Feed(0x110, kA, "Out");
  Feed(0x110, kB, "Out");
  FeedNumber(0x117, kB, kMobility | kNotContactable | 0x10000);  // not contactable, contactable at number
  // Taken after the feeds, so a later difference can come only from the page.
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();

  Run({kA, kB}, [](Sheet& sheet, CExtMobil& page) {
    EXPECT_EQ(page.GetItemText(CExtMobil::IDC_PHONE_NUMBER), "$");
    EXPECT_EQ(page.GetItemText(CExtMobil::IDC_MESSAGE), "Out");
    // 201 lacks the inverted bit (checked) and 202 has it (unchecked), which makes the common
    // state indeterminate.
    EXPECT_EQ(page.IsButtonChecked(CExtMobil::IDC_CONTACTABLE), BST_INDETERMINATE);
    EXPECT_EQ(page.IsButtonChecked(CExtMobil::IDC_CONTACTABLE_AT), BST_INDETERMINATE);
    EXPECT_EQ(page.IsButtonChecked(CExtMobil::IDC_DIRECT_CALL), BST_UNCHECKED);
    // "Contactable at number" is on for 202 alone, and an indeterminate box does not count as
    // checked here.
    EXPECT_FALSE(page.IsControlEnabled(CExtMobil::IDC_PHONE_NUMBER));  // no box checked for it
    EXPECT_FALSE(page.IsControlEnabled(CExtMobil::IDC_DIRECT_NUMBER));
    // isVisibleTo asks whether the control would show if the page did, so the result does not
    // depend on the page being on screen.
    EXPECT_FALSE(page.Control(CExtMobil::IDC_SMS_ADVICE)->isVisibleTo(&page));
    EXPECT_FALSE(sheet.IsApplyEnabled());
    EXPECT_TRUE(PressOk(sheet));
  });
  // OK on an untouched page must leave the items alone; above all the "$" mark must not be saved
  // as a phone number.
  EXPECT_EQ(testsupport::DataMemItems(), before);

  // "Direct call" with its number: each extension keeps its own
  // "Contactable" bit, phone number and message.
  Run({kA, kB}, [](Sheet& sheet, CExtMobil& page) {
    page.PressButton(CExtMobil::IDC_DIRECT_CALL);
    EXPECT_TRUE(page.IsControlEnabled(CExtMobil::IDC_DIRECT_NUMBER));
    page.SetItemText(CExtMobil::IDC_DIRECT_NUMBER, "0612345");
    EXPECT_TRUE(PressOk(sheet));
  });
  // Only bit 0x8000 is added to each word: 0x1000000 becomes 0x1008000 for 201, and 0x1030000
  // becomes 0x1038000 for 202.
  EXPECT_EQ(Stored(0x117, kA), "1008000");
  EXPECT_EQ(Stored(0x117, kB), "1038000");
  EXPECT_EQ(Stored(0x12E, kA), "0612345");
  EXPECT_EQ(Stored(0x12E, kB), "0612345");
  EXPECT_EQ(Stored(0x123, kA), "111");
  EXPECT_EQ(Stored(0x123, kB), "222");
  EXPECT_EQ(Stored(0x110, kB), "Out");
  EXPECT_EQ(Flags(kB), kMobility | kNotContactable | 0x10000 | 0x8000);
}

TEST_F(ExtMobilTest, ContactableStoresTheBitsAbsenceAndAnEmptyWordDeletesTheItem) {
  // One round trip: the word fed, the box state it opens with, the clicks made, then the resulting
  // word as a number and as its stored hex text.
  struct Case {
    std::uint32_t before;
    int shown;
    int clicks;
    std::uint32_t after;
    const char* stored;
  };
  const Case cases[] = {
      {kMobility, BST_CHECKED, 1, kMobility | kNotContactable, "1020000"},            // cleared: bit set
      {kMobility | kNotContactable, BST_UNCHECKED, 1, kMobility, "1000000"},          // checked: bit clear
      {kMobility | 0x100000, BST_CHECKED, 2, kMobility | 0x100000, "1100000"},        // clicked back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Replaces the word left by the previous case, so the rows do not depend on their order.
    FeedNumber(0x117, kA, c.before);
    Run({kA}, [&c](Sheet& sheet, CExtMobil& page) {
      EXPECT_EQ(page.IsButtonChecked(CExtMobil::IDC_CONTACTABLE), c.shown);
      for (int i = 0; i < c.clicks; ++i) page.PressButton(CExtMobil::IDC_CONTACTABLE);
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(Stored(0x117, kA), c.stored);
    EXPECT_EQ(Flags(kA), c.after);
  }
  // Without the mobility option: clearing "Answer message" leaves no bit.
  FeedNumber(0x117, kC, 0x40000);
  Run({kC}, [](Sheet& sheet, CExtMobil& page) {
    page.PressButton(CExtMobil::IDC_ANSWER_MESSAGE);
    EXPECT_EQ(page.IsButtonChecked(CExtMobil::IDC_ANSWER_MESSAGE), BST_UNCHECKED);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x117, kC), "<none>");
  EXPECT_EQ(Flags(kC), 0u);
}

TEST_F(ExtMobilTest, EnablingRulesAtOpeningAndOnClicks) {
  FeedNumber(0x117, kC, 0x8000 | 0x40000);  // direct call and answer message, no mobility
  FeedNumber(0x2AF1, 0x600, kB);            // 202 is the operator of mode 1
  struct Case {
    const char* name;
    std::vector<std::uint16_t> selection;
    // Expected state by control id; controls not listed are not checked.
    std::map<int, bool> enabled;
  };
  // In the first case the phone number stays disabled although "Use if not connected" is enabled,
  // because that box is not checked. In the second, 202 being an operator is enough to disable the
  // answer message for the whole selection.
  const Case cases[] = {
      {"without the mobility option",
       {kC},
       {{CExtMobil::IDC_INCOMING_NUMBER, false},
        {CExtMobil::IDC_REMOTE_MANAGEMENT, false},
        {CExtMobil::IDC_CONTACTABLE, false},
        {CExtMobil::IDC_CONTACTABLE_AT, false},
        {CExtMobil::IDC_DIRECT_CALL, false},
        {CExtMobil::IDC_DIRECT_NUMBER, true},  // its box is checked: the box decides
        {CExtMobil::IDC_IF_NOT_CONNECTED, true},
        {CExtMobil::IDC_ANSWER_MESSAGE, true},
        {CExtMobil::IDC_MESSAGE, true},
        {CExtMobil::IDC_PHONE_NUMBER, false}}},
      {"an operator",
       {kA, kB},
       {{CExtMobil::IDC_ANSWER_MESSAGE, false},
        {CExtMobil::IDC_MESSAGE, false},
        {CExtMobil::IDC_INCOMING_NUMBER, true},
        {CExtMobil::IDC_CONTACTABLE_AT, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c.selection, [&c](Sheet& sheet, CExtMobil& page) {
      for (const auto& [control, enabled] : c.enabled) EXPECT_EQ(page.IsControlEnabled(control), enabled) << control;
      sheet.PressButton(IDCANCEL);
    });
  }
  // The phone number follows "Contactable at number" and "Use if not
  // connected"; the direct number "Direct call".
  Run({kA}, [](Sheet& sheet, CExtMobil& page) {
    EXPECT_FALSE(page.IsControlEnabled(CExtMobil::IDC_PHONE_NUMBER));
    page.PressButton(CExtMobil::IDC_IF_NOT_CONNECTED);
    EXPECT_TRUE(page.IsControlEnabled(CExtMobil::IDC_PHONE_NUMBER));
    page.PressButton(CExtMobil::IDC_CONTACTABLE_AT);
    // With this box off again, "Contactable at number" still holds the field enabled: either box
    // is enough, and only clearing both disables it.
    page.PressButton(CExtMobil::IDC_IF_NOT_CONNECTED);
    EXPECT_TRUE(page.IsControlEnabled(CExtMobil::IDC_PHONE_NUMBER));
    page.PressButton(CExtMobil::IDC_CONTACTABLE_AT);
    EXPECT_FALSE(page.IsControlEnabled(CExtMobil::IDC_PHONE_NUMBER));
    page.PressButton(CExtMobil::IDC_DIRECT_CALL);
    EXPECT_TRUE(page.IsControlEnabled(CExtMobil::IDC_DIRECT_NUMBER));
    sheet.PressButton(IDCANCEL);
  });
}

TEST_F(ExtMobilTest, ValidationMessagesKeepThePageAndWriteNothing) {
  // This link is what makes "204" a refused phone number for 201 in the father phone case.
  FeedNumber(0x433, kF, kA);  // 204's associated extension is 201
  // Clicks are made before texts are typed; an empty texts map leaves the fields as they opened,
  // here empty.
  struct Case {
    const char* name;
    std::vector<int> clicks;
    std::map<int, std::string> texts;
    const char* message;
  };
  const Case cases[] = {
      {"contactable at no number", {CExtMobil::IDC_CONTACTABLE_AT}, {}, "Digit a phone number!"},
      {"not connected, no number", {CExtMobil::IDC_IF_NOT_CONNECTED}, {}, "Digit a phone number!"},
      {"bad phone number",
       {CExtMobil::IDC_CONTACTABLE_AT},
       {{CExtMobil::IDC_PHONE_NUMBER, "12z"}},
       "Only the following digits are valid"},
      {"bad incoming number", {}, {{CExtMobil::IDC_INCOMING_NUMBER, "0x1"}}, "Only the following digits are valid"},
      {"towards the father phone",
       {CExtMobil::IDC_CONTACTABLE_AT},
       {{CExtMobil::IDC_PHONE_NUMBER, "204"}},
       "cannot set mobility towards the father phone"},
      {"no answer message", {CExtMobil::IDC_ANSWER_MESSAGE}, {}, "Type an answer message!"},
      {"direct call without number", {CExtMobil::IDC_DIRECT_CALL}, {}, "Digit a phone number!"},
  };
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer is queued before the page runs, because the message comes up inside PressOk.
    Prompts().Expect(IDOK, c.message);
    Run({kA}, [&c](Sheet& sheet, CExtMobil& page) {
      for (int box : c.clicks) page.PressButton(box);
      for (const auto& [edit, text] : c.texts) page.SetItemText(edit, text);
      EXPECT_FALSE(PressOk(sheet));
      // The refused OK left the sheet open, so Cancel closes it and drops the entries before the
      // next case.
      sheet.PressButton(IDCANCEL);
    });
    // Fails if the expected message did not appear, which a refused OK alone would not reveal.
    EXPECT_TRUE(Prompts().AllAnswered());
  }
  EXPECT_EQ(testsupport::DataMemItems(), before);

  // Valid entries of the same fields are written; a stored number that the
  // user leaves alone is not checked again.
  Feed(0x124, kA, "bad!");
  Run({kA}, [](Sheet& sheet, CExtMobil& page) {
    page.PressButton(CExtMobil::IDC_CONTACTABLE_AT);
    page.SetItemText(CExtMobil::IDC_PHONE_NUMBER, "+39021,F");
    page.PressButton(CExtMobil::IDC_ANSWER_MESSAGE);
    page.SetItemText(CExtMobil::IDC_MESSAGE, "Back at 3");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x123, kA), "+39021,F");
  EXPECT_EQ(Stored(0x110, kA), "Back at 3");
  EXPECT_EQ(Stored(0x124, kA), "bad!");
  // Mobility 0x1000000, "Contactable at number" 0x10000 and "Answer message" 0x40000 add up to
  // 0x1050000.
  EXPECT_EQ(Stored(0x117, kA), "1050000");
}

TEST_F(ExtMobilTest, EmptiedTextsDeleteTheirItemsAndTheMobilityViewIsRefreshed) {
  Feed(0x124, kA, "333");
  Feed(0x12E, kA, "44");
  // The view is opened before the save, so the column check at the end depends on the save
  // refreshing it.
  ShowView(kViewMobility);
  Run({kA}, [](Sheet& sheet, CExtMobil& page) {
    EXPECT_EQ(page.GetItemText(CExtMobil::IDC_INCOMING_NUMBER), "333");
    page.SetItemText(CExtMobil::IDC_INCOMING_NUMBER, "");
    // An empty direct number passes validation here because "Direct call" is unchecked; with the
    // box checked it would be refused.
    page.SetItemText(CExtMobil::IDC_DIRECT_NUMBER, "");
    sheet.PressButton(platform::ID_APPLY_NOW);
    EXPECT_FALSE(sheet.IsApplyEnabled());
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x124, kA), "<none>");
  EXPECT_EQ(Stored(0x12E, kA), "<none>");
  EXPECT_EQ(Stored(0x117, kA), "1000000");  // no box touched: the flags are not written again
  // Runs the messages posted by the save before the column is read, so that a refresh still
  // waiting in the queue reaches the view first.
  platform::DrainPostedMessages();
  EXPECT_EQ(Column(2).front(), "");
}

}  // namespace
}  // namespace ext_mobil_test
