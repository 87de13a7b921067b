// "Trunk number modify" from the leaf menu: what is checked and written for
// each changed field, the company by its number, and what is refreshed.
#include <gtest/gtest.h>

#include <QComboBox>

#include "TrunkNumberDialogFixture.h"
#include "trunks/ui/ModTkN.h"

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
  EXPECT_EQ(Number(kTkn0)->description, "Main line");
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

}  // namespace
}  // namespace trunkstest
