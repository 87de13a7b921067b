// The diversions page of the extension sheet: the common values of several
// extensions, the row, queuing and Follow me rules, the validation messages,
// exactly which items a save writes, each extension's own voice mail, and a
// save that stops when the user chose to stop after a failed write.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "ExtensionPageFixture.h"
#include "extensions/ui/ExtDiv.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Messages.h"
#include "platform/ui/Controls.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"
#include "ui_helpers/ui/ModListN.h"
#include "support/StoredItems.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace ext_div_test {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using Sheet = platform::PropertySheet;

constexpr std::uint16_t kA = 0x8001;  // "201" Anna
constexpr std::uint16_t kB = 0x8002;  // "202" Bruno
constexpr std::uint16_t kC = 0x8003;  // "203" Carla
constexpr std::uint16_t kD = 0x8004;  // "204"
constexpr std::uint16_t kGroup = 0x2001;  // "700" Sales
constexpr unsigned kDiversionsPage = 32802;

// Slots: extension calls Always, On time, On busy; trunk calls the same.
constexpr int kExtAlways = 0, kExtOnTime = 1, kExtOnBusy = 2, kTrunkAlways = 3, kTrunkOnBusy = 5;

int KindCombo(int slot) { return CExtDiv::kKindCombos[static_cast<std::size_t>(slot)]; }
int TargetCombo(int slot) { return CExtDiv::kTargetCombos[static_cast<std::size_t>(slot)]; }
int NumberEdit(int slot) { return CExtDiv::kNumberEdits[static_cast<std::size_t>(slot)]; }

// "1,2,...,count" with `separator` between the numbers.
std::string NumbersUpTo(int count, char separator) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += (n > 1 ? std::string(1, separator) : std::string()) + std::to_string(n);
  return text;
}

class ExtDivTest : public testsupport::ExtensionPageFixture {
 protected:
  void SetUp() override {
    ExtensionPageFixture::SetUp();
    SetModes(0, 3);
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    AddExtension(kC, 0x0103, "203", "Carla");
    AddExtension(kD, 0x0104, "204");
    Feed(0x2401, kGroup, "700");
    Feed(0x2402, kGroup, "Sales");
    ShowView(kViewDiversions);
  }
  int Run(const std::vector<std::uint16_t>& keys, const std::function<void(Sheet&, CExtDiv&)>& drive) {
    return RunPage<CExtDiv>(kDiversionsPage, keys, drive);
  }
  // Chooses the kind of a slot by its text ("None", "Ext.", "Group", "Number", "Voice mail").
  static void ChooseKind(CExtDiv& page, int slot, const std::string& kind) {
    ASSERT_TRUE(ChooseText(page, KindCombo(slot), kind)) << "slot " << slot << " kind " << kind;
  }
  static std::string Kind(CExtDiv& page, int slot) { return Chosen(page, KindCombo(slot)); }
  static std::string Shown(std::uint16_t token, std::uint16_t id) {
    return testsupport::StoredFieldsWithoutEnd(token, id);
  }
};

TEST_F(ExtDivTest, SeveralExtensionsShowCommonKindsAndWriteOnlyWhatTheUserSets) {
  FeedNumber(0x408, kA, kC);  // Always to 203
  FeedNumber(0x408, kB, kD);  // Always to 204
  Feed(0x402, kA, "123\x7f" "456");  // trunk Always to two numbers
  Feed(0x402, kB, "123\x7f" "456");
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();

  EXPECT_EQ(Run({kA, kB},
                [](Sheet& sheet, CExtDiv& page) {
                  // The common kind; the targets differ, so none is chosen.
                  EXPECT_EQ(Kind(page, kExtAlways), "Ext.");
                  EXPECT_EQ(Chosen(page, TargetCombo(kExtAlways)), "<none>");
                  EXPECT_TRUE(page.Control(TargetCombo(kExtAlways))->isVisibleTo(&page));
                  EXPECT_FALSE(page.Control(NumberEdit(kExtAlways))->isVisibleTo(&page));
                  // "Always" set: the other rows of the column are None and disabled.
                  EXPECT_EQ(Kind(page, kExtOnTime), "None");
                  EXPECT_FALSE(page.IsControlEnabled(KindCombo(kExtOnTime)));
                  EXPECT_EQ(Kind(page, kTrunkAlways), "Number");
                  EXPECT_EQ(page.GetItemText(NumberEdit(kTrunkAlways)), "123,456");
                  EXPECT_TRUE(page.IsControlEnabled(CExtDiv::kListButtons[kTrunkAlways]));
                  EXPECT_FALSE(sheet.IsApplyEnabled());
                  EXPECT_TRUE(PressOk(sheet));
                }),
            IDOK);
  EXPECT_EQ(testsupport::DataMemItems(), before);

  // Differing kinds show no kind; differing numbers show "$" with the "..."
  // button disabled.
  FeedNumber(0x408, kB, 0);
  Feed(0x402, kB, "123");
  ShowView(kViewDiversions);
  Run({kA, kB}, [](Sheet& sheet, CExtDiv& page) {
    EXPECT_EQ(Kind(page, kExtAlways), "<none>");
    EXPECT_EQ(Kind(page, kTrunkAlways), "Number");
    EXPECT_EQ(page.GetItemText(NumberEdit(kTrunkAlways)), "$");
    EXPECT_TRUE(platform::HasDiffersMark(page.Control(NumberEdit(kTrunkAlways))));
    EXPECT_FALSE(page.IsControlEnabled(CExtDiv::kListButtons[kTrunkAlways]));
    sheet.PressButton(IDCANCEL);
  });

  // Choosing a target writes it to both; the untouched row keeps each one's.
  FeedNumber(0x408, kB, kD);
  ShowView(kViewDiversions);
  Run({kA, kB}, [](Sheet& sheet, CExtDiv& page) {
    ASSERT_TRUE(ChooseText(page, TargetCombo(kExtAlways), "203"));
    EXPECT_TRUE(sheet.IsApplyEnabled());
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x408, kA), "8003");
  EXPECT_EQ(Stored(0x408, kB), "8003");
  EXPECT_EQ(Shown(0x402, kA), "123|456");
  EXPECT_EQ(Shown(0x402, kB), "123");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kB)->diversions[0].target, kC);
}

// Two extensions that divert differently: rows whose kinds differ, or that a
// differing "Always" or Queuing only shows as None, are written only when the
// user chose them or a choice of the user rules them out.
struct ItemChange {
  std::uint16_t token;
  std::uint16_t id;
  const char* value;  // "<none>": deleted
};
struct UndecidedRowCase {
  const char* name;
  std::function<void(CExtDiv&)> act;
  std::vector<ItemChange> changes;
};

class ExtDivUndecidedRowsTest : public ExtDivTest, public ::testing::WithParamInterface<int> {
 protected:
  static const std::vector<UndecidedRowCase>& Cases();
};

const std::vector<UndecidedRowCase>& ExtDivUndecidedRowsTest::Cases() {
  constexpr int kTrunkOnTime = 4;
  static const std::vector<UndecidedRowCase> cases = {
      {"Always set to None",
       [](CExtDiv& page) {
         ChooseKind(page, kExtAlways, "None");
         // The rows show again what they hold: kinds that differ.
         EXPECT_EQ(Kind(page, kExtOnTime), "<none>");
         EXPECT_TRUE(page.IsControlEnabled(KindCombo(kExtOnTime)));
         EXPECT_EQ(Kind(page, kExtOnBusy), "<none>");
         EXPECT_TRUE(page.IsControlEnabled(KindCombo(kExtOnBusy)));
       },
       {{0x408, kA, "<none>"}}},
      {"Queuing cleared",
       [](CExtDiv& page) {
         page.PressButton(CExtDiv::IDC_QUEUING_TRUNK);
         EXPECT_EQ(page.IsButtonChecked(CExtDiv::IDC_QUEUING_TRUNK), platform::BST_UNCHECKED);
         EXPECT_EQ(Kind(page, kTrunkOnBusy), "<none>");
         EXPECT_TRUE(page.IsControlEnabled(KindCombo(kTrunkOnBusy)));
       },
       {{0x111, kA, "<none>"}}},
      {"Queuing ticked",
       [](CExtDiv& page) {
         page.PressButton(CExtDiv::IDC_QUEUING_TRUNK);
         page.PressButton(CExtDiv::IDC_QUEUING_TRUNK);
         EXPECT_EQ(page.IsButtonChecked(CExtDiv::IDC_QUEUING_TRUNK), platform::BST_CHECKED);
         EXPECT_EQ(Kind(page, kTrunkOnBusy), "None");
       },
       {{0x111, kA, "200"}, {0x111, kB, "200"}, {0x404, kA, "<none>"}, {0x403, kB, "<none>"}}},
      {"Always set to an extension",
       [](CExtDiv& page) {
         ChooseKind(page, kExtAlways, "Ext.");
         ASSERT_TRUE(ChooseText(page, TargetCombo(kExtAlways), "204"));
       },
       {{0x408, kA, "8004"}, {0x408, kB, "8004"}, {0x40C, kA, "<none>"}, {0x40A, kA, "<none>"}, {0x40C, kB, "<none>"}}},
      {"Queuing cleared, then Always set to None and back",
       [](CExtDiv& page) {
         page.PressButton(CExtDiv::IDC_QUEUING_TRUNK);
         ChooseKind(page, kTrunkAlways, "Group");
         ChooseKind(page, kTrunkAlways, "None");
         EXPECT_EQ(Kind(page, kTrunkOnTime), "Number");
         EXPECT_EQ(page.GetItemText(NumberEdit(kTrunkOnTime)), "0612");
         EXPECT_EQ(Kind(page, kTrunkOnBusy), "<none>");
       },
       {{0x111, kA, "<none>"}}},
  };
  return cases;
}

TEST_P(ExtDivUndecidedRowsTest, RowsTheUserLeftAloneKeepEachExtensionsDiversions) {
  const UndecidedRowCase& c = Cases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  {
    // 201: always to 203, on time and on busy to 204; trunk calls on busy to
    // a number, queued. 202: on time to the group, trunk calls on busy to 203.
    FeedNumber(0x408, kA, kC);
    FeedNumber(0x40C, kA, kD);
    FeedNumber(0x40A, kA, kD);
    Feed(0x404, kA, "555");
    Feed(0x406, kA, "0612");
    FeedNumber(0x111, kA, 0x200);
    FeedNumber(0x40C, kB, kGroup);
    FeedNumber(0x403, kB, kC);
    Feed(0x406, kB, "0612");
    ShowView(kViewDiversions);
    testsupport::ConfigItemMap before = testsupport::DataMemItems();
    Run({kA, kB}, [&](Sheet& sheet, CExtDiv& page) {
      // What differs shows as None and disabled.
      EXPECT_EQ(Kind(page, kExtAlways), "<none>");
      EXPECT_EQ(Kind(page, kExtOnTime), "None");
      EXPECT_FALSE(page.IsControlEnabled(KindCombo(kExtOnTime)));
      EXPECT_EQ(page.IsButtonChecked(CExtDiv::IDC_QUEUING_TRUNK), platform::BST_INDETERMINATE);
      EXPECT_EQ(Kind(page, kTrunkOnBusy), "None");
      EXPECT_FALSE(page.IsControlEnabled(KindCombo(kTrunkOnBusy)));
      c.act(page);
      EXPECT_TRUE(PressOk(sheet));
    });
    testsupport::ConfigItemMap after = testsupport::DataMemItems();
    for (const ItemChange& change : c.changes) {
      EXPECT_EQ(Stored(change.token, change.id), change.value) << std::hex << change.token << " " << change.id;
      const std::uint32_t item = static_cast<std::uint32_t>(change.token) << 16 | change.id;
      before.erase(item);
      after.erase(item);
    }
    EXPECT_EQ(after, before);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtDivUndecidedRowsTest, ::testing::Range(0, 5));

TEST_F(ExtDivTest, UncheckingAnUndecidedFollowMeChangesNoRow) {
  FeedNumber(0x407, kA, kC);  // 201 follows 203
  FeedNumber(0x40C, kB, kD);  // 202: on time to 204, 201 to nothing
  ShowView(kViewDiversions);
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Run({kA, kB}, [](Sheet& sheet, CExtDiv& page) {
    EXPECT_EQ(page.IsButtonChecked(CExtDiv::IDC_FOLLOW_ME), platform::BST_INDETERMINATE);
    page.PressButton(CExtDiv::IDC_FOLLOW_ME);
    EXPECT_EQ(page.IsButtonChecked(CExtDiv::IDC_FOLLOW_ME), platform::BST_UNCHECKED);
    EXPECT_EQ(Kind(page, kExtOnTime), "<none>");
    EXPECT_TRUE(PressOk(sheet));  // no "Diversion unselected!" for the row left alone
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  testsupport::ConfigItemMap after = testsupport::DataMemItems();
  EXPECT_EQ(Stored(0x407, kA), "<none>");
  after.erase(std::uint32_t{0x407} << 16 | kA);
  testsupport::ConfigItemMap expected = before;
  expected.erase(std::uint32_t{0x407} << 16 | kA);
  EXPECT_EQ(after, expected);
}

// Targets of extensions without a number come from the row's key: a name
// with a dash in it, or one another extension's name begins, names no other.
TEST_F(ExtDivTest, TargetsWithoutANumberAreTheRowsExtension) {
  constexpr std::uint16_t kNora = 0x8009, kNoraBis = 0x800A;
  AddExtension(kNora, 0x0105, "", "Nora");
  AddExtension(kNoraBis, 0x0106, "", "Nora-Bis");
  ShowView(kViewDiversions);
  const auto chooseExactly = [](CExtDiv& page, int combo, const std::string& text) {
    const std::vector<std::string> rows = Rows(page, combo);
    const auto it = std::find(rows.begin(), rows.end(), text);
    ASSERT_NE(it, rows.end()) << text;
    ASSERT_TRUE(Choose(page, combo, static_cast<int>(it - rows.begin())));
  };
  Run({kA}, [&](Sheet& sheet, CExtDiv& page) {
    ChooseKind(page, kExtAlways, "Ext.");
    chooseExactly(page, TargetCombo(kExtAlways), "Nora-Bis");
    ChooseKind(page, kTrunkAlways, "Ext.");
    chooseExactly(page, TargetCombo(kTrunkAlways), "Nora");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x408, kA), "800a");
  EXPECT_EQ(Stored(0x401, kA), "8009");
}

TEST_F(ExtDivTest, RowAndQueuingRules) {
  Run({kA}, [](Sheet& sheet, CExtDiv& page) {
    // The extension itself is no target of its own.
    ChooseKind(page, kExtAlways, "Ext.");
    EXPECT_EQ(Rows(page, TargetCombo(kExtAlways)), (std::vector<std::string>{"202-Bruno", "203-Carla", "204"}));
    EXPECT_EQ(Kind(page, kExtOnTime), "None");
    EXPECT_FALSE(page.IsControlEnabled(KindCombo(kExtOnTime)));
    EXPECT_FALSE(page.IsControlEnabled(KindCombo(kExtOnBusy)));
    // Queuing keeps "On busy" of its column free.
    page.PressButton(CExtDiv::IDC_QUEUING_EXTENSION);
    ChooseKind(page, kExtAlways, "None");
    EXPECT_TRUE(page.IsControlEnabled(KindCombo(kExtOnTime)));
    EXPECT_FALSE(page.IsControlEnabled(KindCombo(kExtOnBusy)));
    EXPECT_FALSE(page.Control(TargetCombo(kExtAlways))->isVisibleTo(&page));

    ChooseKind(page, kTrunkOnBusy, "Group");
    EXPECT_EQ(Rows(page, TargetCombo(kTrunkOnBusy)), (std::vector<std::string>{"690-OPERATOR", "700-Sales"}));
    page.PressButton(CExtDiv::IDC_QUEUING_TRUNK);
    EXPECT_EQ(Kind(page, kTrunkOnBusy), "None");
    EXPECT_FALSE(page.IsControlEnabled(KindCombo(kTrunkOnBusy)));
    // "On time" set: "Always" goes to None.
    ChooseKind(page, kExtOnTime, "Number");
    EXPECT_TRUE(page.Control(NumberEdit(kExtOnTime))->isVisibleTo(&page));
    page.SetItemText(NumberEdit(kExtOnTime), "0612,F");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x111, kA), "2000200");  // both queuing bits
  EXPECT_EQ(Shown(0x40D, kA), "0612|F");  // the numbers as fields
  EXPECT_EQ(Stored(0x408, kA), "<none>");
  EXPECT_EQ(Stored(0x403, kA), "<none>");
}

TEST_F(ExtDivTest, FollowMeEmptiesEveryRowAndQueuing) {
  FeedNumber(0x111, kA, 0x2000200 | 0x4);
  FeedNumber(0x408, kA, kC);
  Feed(0x406, kA, "0612");
  Run({kA}, [this](Sheet& sheet, CExtDiv& page) {
    EXPECT_FALSE(page.IsControlEnabled(CExtDiv::IDC_FOLLOW_ME_TARGET));
    page.PressButton(CExtDiv::IDC_FOLLOW_ME);
    for (int slot = 0; slot < CExtDiv::kSlotCount; ++slot) {
      EXPECT_EQ(Kind(page, slot), "None") << slot;
      EXPECT_FALSE(page.IsControlEnabled(KindCombo(slot))) << slot;
    }
    EXPECT_EQ(page.IsButtonChecked(CExtDiv::IDC_QUEUING_EXTENSION), platform::BST_UNCHECKED);
    EXPECT_FALSE(page.IsControlEnabled(CExtDiv::IDC_QUEUING_TRUNK));
    // A follower needs a target.
    Prompts().Expect(IDOK, "Diversion unselected!");
    EXPECT_FALSE(PressOk(sheet));
    ASSERT_TRUE(ChooseText(page, CExtDiv::IDC_FOLLOW_ME_TARGET, "204"));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x407, kA), "8004");
  EXPECT_EQ(Stored(0x111, kA), "4");
  EXPECT_EQ(Stored(0x408, kA), "<none>");
  EXPECT_EQ(Stored(0x406, kA), "<none>");
  const CExtension& a = *TheConfigImage().extensions.FindByKey(kA);
  EXPECT_EQ(a.followMe.set, 1);
  EXPECT_EQ(a.followMe.value, kD);

  // Reopened: Follow me checked with its target; unchecking deletes it.
  Run({kA}, [](Sheet& sheet, CExtDiv& page) {
    EXPECT_EQ(page.IsButtonChecked(CExtDiv::IDC_FOLLOW_ME), platform::BST_CHECKED);
    EXPECT_EQ(Chosen(page, CExtDiv::IDC_FOLLOW_ME_TARGET), "204");
    page.PressButton(CExtDiv::IDC_FOLLOW_ME);
    EXPECT_TRUE(page.IsControlEnabled(KindCombo(kExtOnBusy)));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x407, kA), "<none>");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kA)->followMe.set, 0);
}

TEST_F(ExtDivTest, ValidationMessages) {
  FeedNumber(0x408, kB, kA);  // 202 always diverts to 201
  FeedNumber(0x433, kD, kA);  // 204 names 201 as its associated extension
  ShowView(kViewDiversions);
  struct Case {
    const char* name;
    std::function<void(CExtDiv&)> set;
    const char* message;  // empty: accepted
    int focus;
  };
  const Case cases[] = {
      {"timeout under 30", [](CExtDiv& p) { p.SetItemText(CExtDiv::IDC_TIMEOUT, "20"); }, "Invalid timeout", CExtDiv::IDC_TIMEOUT},
      {"timeout 0", [](CExtDiv& p) { p.SetItemText(CExtDiv::IDC_TIMEOUT, "0"); }, "", 0},
      {"timeout 30", [](CExtDiv& p) { p.SetItemText(CExtDiv::IDC_TIMEOUT, "30"); }, "", 0},
      {"timeout beyond 32 bits", [](CExtDiv& p) { p.SetItemText(CExtDiv::IDC_TIMEOUT, "5000000000"); }, "Invalid number!", CExtDiv::IDC_TIMEOUT},
      {"timeout beyond the signed word", [](CExtDiv& p) { p.SetItemText(CExtDiv::IDC_TIMEOUT, "2147483648"); }, "Invalid number!", CExtDiv::IDC_TIMEOUT},
      {"loop through Always",
       [](CExtDiv& p) {
         ChooseKind(p, kExtAlways, "Ext.");
         ChooseText(p, TargetCombo(kExtAlways), "202");
       },
       "a diversion's loop detected", TargetCombo(kExtAlways)},
      {"no loop through On time",
       [](CExtDiv& p) {
         ChooseKind(p, kExtOnTime, "Ext.");
         ChooseText(p, TargetCombo(kExtOnTime), "202");
       },
       "", 0},
      {"no target", [](CExtDiv& p) { ChooseKind(p, kTrunkAlways, "Group"); }, "Diversion unselected!", TargetCombo(kTrunkAlways)},
      {"to the father phone",
       [](CExtDiv& p) {
         ChooseKind(p, kTrunkAlways, "Ext.");
         ChooseText(p, TargetCombo(kTrunkAlways), "204");
       },
       "towards the father phone", TargetCombo(kTrunkAlways)},
      {"no digits", [](CExtDiv& p) { ChooseKind(p, kTrunkAlways, "Number"); }, "At least one digit", NumberEdit(kTrunkAlways)},
      {"bad digit",
       [](CExtDiv& p) {
         ChooseKind(p, kTrunkAlways, "Number");
         p.SetItemText(NumberEdit(kTrunkAlways), "12x");
       },
       "Only the following digits", NumberEdit(kTrunkAlways)},
      {"101 numbers",
       [](CExtDiv& p) {
         ChooseKind(p, kTrunkAlways, "Number");
         p.SetItemText(NumberEdit(kTrunkAlways), NumbersUpTo(101, ','));
       },
       "at most 100 numbers", NumberEdit(kTrunkAlways)},
      {"an empty number between two",
       [](CExtDiv& p) {
         ChooseKind(p, kTrunkAlways, "Number");
         p.SetItemText(NumberEdit(kTrunkAlways), "0612,,0613");
       },
       "cannot hold an empty number", NumberEdit(kTrunkAlways)},
      {"an empty first number",
       [](CExtDiv& p) {
         ChooseKind(p, kTrunkAlways, "Number");
         p.SetItemText(NumberEdit(kTrunkAlways), ",0612");
       },
       "cannot hold an empty number", NumberEdit(kTrunkAlways)},
      {"an empty last number",
       [](CExtDiv& p) {
         ChooseKind(p, kTrunkAlways, "Number");
         p.SetItemText(NumberEdit(kTrunkAlways), "0612,");
       },
       "cannot hold an empty number", NumberEdit(kTrunkAlways)},
      {"100 numbers",
       [](CExtDiv& p) {
         ChooseKind(p, kTrunkAlways, "Number");
         p.SetItemText(NumberEdit(kTrunkAlways), NumbersUpTo(100, ','));
       },
       "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    if (*c.message) Prompts().Expect(IDOK, c.message);
    Run({kA}, [&](Sheet& sheet, CExtDiv& page) {
      c.set(page);
      EXPECT_EQ(PressOk(sheet), !*c.message);
      if (*c.message) {
        EXPECT_EQ(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == page.Control(c.focus), true);
        sheet.PressButton(IDCANCEL);
      }
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    if (*c.message) {
      EXPECT_EQ(testsupport::DataMemItems(), before);
    }
  }
  EXPECT_EQ(Stored(0x435, kA), "1e");  // the last timeout accepted
  EXPECT_EQ(Stored(0x40C, kA), "8002");
  EXPECT_EQ(Shown(0x402, kA), NumbersUpTo(100, '|'));  // the last list accepted, whole

  // Clearing the timeout deletes it; two selected extensions cannot divert
  // to one of themselves.
  Run({kA}, [](Sheet& sheet, CExtDiv& page) {
    EXPECT_EQ(page.GetItemText(CExtDiv::IDC_TIMEOUT), "30");
    page.SetItemText(CExtDiv::IDC_TIMEOUT, "");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x435, kA), "<none>");
  Prompts().Expect(IDOK, "a diversion's loop detected");
  Run({kA, kC}, [](Sheet& sheet, CExtDiv& page) {
    ChooseKind(page, kExtAlways, "Ext.");
    ASSERT_TRUE(ChooseText(page, TargetCombo(kExtAlways), "203"));
    EXPECT_FALSE(PressOk(sheet));
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(ExtDivTest, VoiceMailIsEachExtensionsOwn) {
  Feed(0x116, kA, "901");
  Feed(0x116, kB, "902\x7f" "3c");
  Feed(0x116, kD, "904");
  FeedNumber(0x433, kC, kD);  // 203 names 204 as its associated extension
  ShowView(kViewDiversions);
  Run({kA, kB}, [](Sheet& sheet, CExtDiv& page) {
    EXPECT_EQ(Rows(page, KindCombo(kExtAlways)),
              (std::vector<std::string>{"None", "Ext.", "Group", "Number", "Voice mail"}));
    ChooseKind(page, kExtOnBusy, "Voice mail");
    ChooseKind(page, kTrunkAlways, "Voice mail");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x40A, kA), "901");
  EXPECT_EQ(Stored(0x40A, kB), "902");
  EXPECT_EQ(Stored(0x401, kA), "901");
  EXPECT_EQ(Stored(0x401, kB), "902");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kB)->diversions[2].target, 0x902);

  // Reopened, both divert to their own voice mail: the kind is common.
  Run({kA, kB}, [](Sheet& sheet, CExtDiv& page) {
    EXPECT_EQ(Kind(page, kExtOnBusy), "Voice mail");
    sheet.PressButton(IDCANCEL);
  });
  // Not offered when one has no voice mail, or is another's associated extension.
  const std::vector<std::vector<std::uint16_t>> selections = {{kA, kC}, {kD}};
  for (const std::vector<std::uint16_t>& selection : selections) {
    Run(selection, [](Sheet& sheet, CExtDiv& page) {
      EXPECT_EQ(Rows(page, KindCombo(kExtAlways)), (std::vector<std::string>{"None", "Ext.", "Group", "Number"}));
      sheet.PressButton(IDCANCEL);
    });
  }
}

TEST_F(ExtDivTest, TheListOfNumbersEditorFillsTheRow) {
  Feed(0x409, kA, "123\x7f" "456");
  platform::Dialog::SetModalHook<CModListN>([](CModListN& editor) {
    EXPECT_EQ(editor.RowList()->GetCount(), 2);
    editor.SetItemText(CModListN::kNumberEdit, "789");
    editor.PressButton(CModListN::kAddButton);
    editor.PressButton(IDOK);
    return editor.result();
  });
  Run({kA}, [](Sheet& sheet, CExtDiv& page) {
    EXPECT_EQ(page.GetItemText(NumberEdit(kExtAlways)), "123,456");
    page.PressButton(CExtDiv::kListButtons[kExtAlways]);
    EXPECT_EQ(page.GetItemText(NumberEdit(kExtAlways)), "123,456,789");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Shown(0x409, kA), "123|456|789");
  EXPECT_EQ(Stored(0x408, kA), "<none>");
}

// A busy diversion switched to the other kind (an extension to a list of
// numbers, a list to an extension) whose new item the PBX refuses, the user
// stopping: the page opened again shows the diversion as it was, and the PBX
// still holds it.
TEST_F(ExtDivTest, ADiversionSwitchedToAnotherKindStaysWhenTheNewItemIsRefused) {
  struct Case {
    const char* name;
    std::uint16_t ext;
    const char* kind;  // the kind chosen
    std::uint16_t refusedToken;
    const char* keptKind;
    const char* keptTarget;  // chosen target or typed numbers shown
    std::uint16_t keptToken;
    const char* keptItem;
  };
  FeedNumber(0x40A, kA, kB);
  Feed(0x40B, kB, "0123\x7f" "0456");
  const Case cases[] = {
      {"ExtensionToNumbers", kA, "Number", 0x40B, "Ext.", "202", 0x40A, "8002"},
      {"NumbersToExtension", kB, "Ext.", 0x40A, "Number", "0123,0456", 0x40B, "0123|0456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::RefusingLink link;
    link.token = c.refusedToken;
    link.id = c.ext;
    Prompts().Expect(IDYES, "stop saving records");
    Run({c.ext}, [&](Sheet& sheet, CExtDiv& page) {
      ChooseKind(page, kExtOnBusy, c.kind);
      if (std::string(c.kind) == "Number") page.SetItemText(NumberEdit(kExtOnBusy), "555");
      else ASSERT_TRUE(ChooseText(page, TargetCombo(kExtOnBusy), "203"));
      EXPECT_FALSE(PressOk(sheet));
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(c.keptToken == 0x40A ? Stored(c.keptToken, c.ext) : Shown(c.keptToken, c.ext), c.keptItem);
    Run({c.ext}, [&](Sheet&, CExtDiv& page) {
      EXPECT_EQ(Kind(page, kExtOnBusy), c.keptKind);
      const std::string shown = std::string(c.keptKind) == "Number" ? page.GetItemText(NumberEdit(kExtOnBusy))
                                                                     : Chosen(page, TargetCombo(kExtOnBusy));
      EXPECT_EQ(shown.rfind(c.keptTarget, 0), 0u) << shown;
    });
  }
}

TEST_F(ExtDivTest, AfterTheUserChoseToStopNoFurtherSlotIsWritten) {
  testsupport::FakeLink link;
  FeedNumber(0x408, kA, kC);
  FeedNumber(0x408, kB, kC);
  link.acks = {AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "Record erase failed");  // stop and be disconnected
  const int result = Run({kA, kB}, [](Sheet& sheet, CExtDiv& page) {
    ChooseKind(page, kExtAlways, "None");
    ChooseKind(page, kTrunkAlways, "Number");
    page.SetItemText(NumberEdit(kTrunkAlways), "555");
    EXPECT_FALSE(PressOk(sheet));
  });
  EXPECT_NE(result, IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(link.sent.size(), 1u);  // the refused delete, nothing after it
  EXPECT_EQ(Stored(0x408, kB), "8003");
  EXPECT_EQ(Stored(0x402, kA), "<none>");
  EXPECT_EQ(Stored(0x402, kB), "<none>");
}

}  // namespace
}  // namespace ext_div_test
