// "Trunk number modify" from the leaf menu: what is checked and written for
// each changed field, the company by its number, and what is refreshed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>

#include "TrunkNumberDialogFixture.h"
#include "rules/ExtensionDelete.h"
#include "store/DataMem.h"
#include "support/ItemFeed.h"
#include "groups/ui/CpChoo.h"
#include "trunks/ui/ModTkN.h"
#include "trunks/ui/TrunkNumberViews.h"

namespace trunkstest {
namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using Changes = std::map<std::string, std::string>;

class TrunkNumberModifyTest : public TrunkNumberDialogFixture {
 protected:
  int RunModify(std::uint16_t key, const std::function<void(CModTkN&)>& drive) {
    return RunCommand<CModTkN>(TK_TRUNK_NUMBERS, kCmdTknModify, {key}, drive);
  }
};

TEST_F(TrunkNumberModifyTest, OnlyTheChangedFieldsAreWritten) {
  struct Case {
    const char* name;
    int edit;
    const char* text;
    Changes written;
  };
  const Case cases[] = {
      {"number", CModTkN::kNumberEdit, "0712", {{"2102/0200", "0712|"}}},
      {"name", CModTkN::kNameEdit, "head_1", {{"2104/0200", "head_1|"}}},
      {"description", CModTkN::kDescriptionEdit, "Main line", {{"2105/0200", "Main line|"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    EXPECT_EQ(RunModify(kTkn0,
                        [&](CModTkN& d) {
                          EXPECT_EQ(d.GetItemText(CModTkN::kCaption), "Trunk number 0");
                          d.SetItemText(c.edit, c.text);
                          d.PressButton(IDOK);
                        }),
              IDOK);
    EXPECT_EQ(ChangedItems(before), c.written);
  }
  EXPECT_EQ(Number(kTkn0)->description.Bytes(), "Main line");
  // Unchanged, OK closes and writes nothing.
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  EXPECT_EQ(RunModify(kTkn0, [](CModTkN& d) { d.PressButton(IDOK); }), IDOK);
  EXPECT_EQ(ChangedItems(before), Changes{});
}

TEST_F(TrunkNumberModifyTest, ANewNameRefreshesTheNameViewButNotTheLeaves) {
  ShowKind(TK_TRUNK_NUMBERS);
  tree->OnCommand(kViewTknName, 0);
  platform::DrainPostedMessages();
  Select(TK_TRUNK_NUMBERS, {kTkn0});
  Numbers().keysToSelect = {kTkn1};  // a leaf refill would select this one
  RunModify(kTkn0, [](CModTkN& d) {
    d.SetItemText(CModTkN::kNameEdit, "hq");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Column(3).front(), "hq");
  EXPECT_EQ(SelectedLeaves(TK_TRUNK_NUMBERS), std::vector<std::uint32_t>{kTkn0});
}

// The per-mode view shows the current company's numbers: one moved to
// another company leaves it once the dialog has closed.
TEST_F(TrunkNumberModifyTest, ANumberMovedToAnotherCompanyLeavesTheOldCompanysPerModeView) {
  // The view shows the current company, company 0 (its choice is closed);
  // column 1 holds the numbers' indices.
  platform::Dialog::SetModalHook<CCpChoo>([](CCpChoo&) { return IDCANCEL; });
  ShowKind(TK_TRUNK_NUMBERS);
  tree->OnCommand(kViewTknDestinations, 0);
  platform::DrainPostedMessages();
  platform::Dialog::SetModalHook<CCpChoo>(nullptr);
  const std::vector<std::string> before = Column(1);
  ASSERT_NE(std::find(before.begin(), before.end(), "0"), before.end())
      << ::testing::PrintToString(before);
  RunModify(kTkn0, [](CModTkN& d) {
    Choose(d, CModTkN::kCompanyCombo, "Branch");
    d.PressButton(IDOK);
  });
  platform::DrainPostedMessages();
  ASSERT_EQ(Number(kTkn0)->company, 1);
  const std::vector<std::string> after = Column(1);
  EXPECT_EQ(std::find(after.begin(), after.end(), "0"), after.end());
  EXPECT_EQ(after.size(), before.size() - 1);
}

TEST_F(TrunkNumberModifyTest, TheCompanyIsWrittenAsItsNumber) {
  RunModify(kTkn0, [](CModTkN& d) {
    EXPECT_EQ(ComboRows(d, CModTkN::kCompanyCombo), (std::vector<std::string>{"Head office", "Branch", "Third"}));
    EXPECT_EQ(Chosen(d, CModTkN::kCompanyCombo), "Head office");
    Choose(d, CModTkN::kCompanyCombo, "Third");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x2113, kTkn0), "3|");
  EXPECT_EQ(Number(kTkn0)->company, 3);

  Prompts().Expect(IDOK, "Company unselected!");
  RunModify(kTkn0, [](CModTkN& d) {
    auto* box = d.ControlAs<QComboBox>(CModTkN::kCompanyCombo);
    box->setCurrentIndex(-1);
    emit box->activated(-1);
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
}

// The number's own company chosen again (at once, or after another) is no
// move and, with no settle stopped in this run, writes nothing: not the
// company, and not a mode in which the number holds nothing at all.
TEST_F(TrunkNumberModifyTest, ItsOwnCompanyChosenAgainRewritesNothingItHolds) {
  testsupport::LoadItems(testsupport::ConfigBuilder()
                             .Number(0x2AF1, 0x0601, kExt202)
                             .Number(0x21E0, kTkn0, kExt202)
                             .Number(0x21E1, kTkn0, kExt202)
                             .Items());
  const std::vector<std::vector<std::string>> choices = {{"Head office"}, {"Branch", "Head office"}};
  for (const std::vector<std::string>& chosen : choices) {
    SCOPED_TRACE(chosen.size());
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    EXPECT_EQ(RunModify(kTkn0,
                        [&](CModTkN& d) {
                          for (const std::string& name : chosen) Choose(d, CModTkN::kCompanyCombo, name);
                          d.PressButton(IDOK);
                        }),
              IDOK);
    EXPECT_EQ(ChangedItems(before), Changes{});
    EXPECT_EQ(Number(kTkn0)->company, 0);
    EXPECT_EQ(Number(kTkn0)->dest[TDC_DESTINATION][0], kExt202);
  }
}

// A number moved into company 1 (modes 0 and 1) leaves what it held for the
// modes 2..4 of company 0; modes 0 and 1 start as a new mode does, with
// company 1's operator of mode 1 as destination. Erasing extension 200 then
// leaves nothing of the number naming it.
TEST_F(TrunkNumberModifyTest, ANumberMovedToAnotherCompanyTakesThatCompanysModes) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x2AF1, 0x0601, kExt202).Items());
  RunModify(kTkn0, [](CModTkN& d) {
    Choose(d, CModTkN::kCompanyCombo, "Branch");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x2113, kTkn0), "1|");
  EXPECT_EQ(Stored(0x2152, kTkn0), "<none>");  // ND destination of mode 2
  EXPECT_EQ(Number(kTkn0)->dest[TDC_ND][2], 0);
  for (std::uint16_t token : {0x21E0, 0x21E1}) EXPECT_EQ(Stored(token, kTkn0), "8002|") << std::hex << token;
  EXPECT_EQ(Number(kTkn0)->dest[TDC_DESTINATION][0], kExt202);
  EXPECT_EQ(Stored(0x21D0, kTkn0), "2001|");  // what it holds for its modes stays
  EXPECT_EQ(Stored(0x21B1, kTkn0), "e01|");

  ASSERT_TRUE(DeleteExtension(TheConfigImage().extensions, kExt200));
  DataMem().ForEach([](const CDataMemRec& rec) {
    if (rec.Id() == kTkn0) {
      EXPECT_NE(std::string(rec.ValueView()).substr(0, 4), "8000") << std::hex << rec.Token();
    }
  });
}

TEST_F(TrunkNumberModifyTest, TheChecksOfAChangedNumber) {
  struct Case {
    const char* number;
    int answer;
    const char* message;
  };
  const Case cases[] = {
      {"", IDNO, "We suggest to avoid an empty trunk number"},
      {"0559", IDOK, "Number already used!"},
      {"05591", IDOK, "Invalid number because containing\nprefix already used!"},
      {"05", IDOK, "Invalid number because prefix\nof number already used!"},
  };
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Prompts().Expect(c.answer, c.message);
    RunModify(kTkn0, [&](CModTkN& d) {
      d.SetItemText(CModTkN::kNumberEdit, c.number);
      d.PressButton(IDOK);
      EXPECT_EQ(d.result(), 0);
      d.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
  }
  EXPECT_EQ(ChangedItems(before), Changes{});
}

// A number made elsewhere that begins with this one's number stands in the
// way of a new number only: the name and the description still change.
TEST_F(TrunkNumberModifyTest, AnUntouchedNumberIsNotCheckedAgainstTheOthers) {
  testsupport::LoadItemText(0x2102, 0x0206, "0611");  // "061" is its beginning
  const struct {
    int edit;
    const char* text;
    Changes written;
  } cases[] = {
      {CModTkN::kNameEdit, "head_2", {{"2104/0200", "head_2|"}}},
      {CModTkN::kDescriptionEdit, "Back line", {{"2105/0200", "Back line|"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    EXPECT_EQ(RunModify(kTkn0,
                        [&](CModTkN& d) {
                          d.SetItemText(c.edit, c.text);
                          d.PressButton(IDOK);
                        }),
              IDOK);
    EXPECT_EQ(ChangedItems(before), c.written);
  }
  EXPECT_TRUE(Prompts().Shown().empty());
}

}  // namespace
}  // namespace trunkstest
