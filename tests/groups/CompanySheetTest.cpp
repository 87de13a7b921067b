// The company sheet through the company leaf menu ("Operator"): operators
// per mode with several modes selected, the writes and what they clear on
// the answering extensions, the refusals that keep a page, a company read
// without its modes, the supervisor and the user-announcement mode by
// number whatever the mode list's sort.
#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QListWidget>

#include "CompanyDialogsFixture.h"
#include "groups/ui/CompanySheet.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/Operat.h"
#include "groups/ui/Superv.h"
#include "groups/ui/UserAnn.h"
#include "kit/RecordSheet.h"
#include "platform/ui/ListBox.h"
#include "image/ConfigImage.h"

namespace companytest {
namespace {

using testsupport::FakeLink;
using testsupport::SentItemOps;

class CompanySheetTest : public CompanyDialogsFixture {
 protected:
  void SetUp() override {
    CompanyDialogsFixture::SetUp();
    // Company 0: operators group 690 (mode 0), extension 201 (mode 1) and
    // group 690 (mode 2), no supervisor; company 1: group 690 everywhere.
    // Extensions 201 and 202 have a message and "Don't disturb".
    LoadItems(ConfigBuilder()
                  .Number(0x2AF0, 0x0600, 0x2000)
                  .Number(0x2AF1, 0x0600, 0x8001)
                  .Number(0x2AF2, 0x0600, 0x2000)
                  .Number(0x2AF0, 0x0601, 0x2000)
                  .Number(0x2AF1, 0x0601, 0x2000)
                  .Text(0x0110, 0x8001, "Back soon")
                  .Number(0x0112, 0x8001, 0x11)
                  .Text(0x0110, 0x8002, "Away")
                  .Number(0x0112, 0x8002, 0x10)
                  .Items());
  }
  // Runs the company's sheet and `body` in it.
  void InSheet(std::uint16_t company, const std::function<void(CRecordSheet&)>& body) {
    bool opened = false;
    platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
      opened = true;
      EXPECT_EQ(sheet.windowTitle().toStdString(),
                "Company '" + TheConfigImage().companies.CompanyName(company).ToUi() + "'");
      body(sheet);
      return sheet.result();
    });
    ASSERT_TRUE(RunCommand(kCmdCompanyOperator, {company}));
    EXPECT_TRUE(opened);
  }
  // Selects the mode rows of these numbers as the user's clicks do.
  static void SelectModeRows(COperat& page, const std::vector<int>& modes) {
    auto* list = page.ControlAs<platform::ListBox>(COperat::kModeList);
    for (int row = 0; row < list->GetCount(); ++row)
      list->item(row)->setSelected(std::find(modes.begin(), modes.end(), list->GetItemData(row)) != modes.end());
  }
  // Chooses a combo row as the user does.
  static void ChooseRow(platform::Dialog& page, int id, int row) {
    auto* combo = page.ControlAs<QComboBox>(id);
    combo->setCurrentIndex(row);
    emit combo->activated(row);
  }
};

TEST_F(CompanySheetTest, ModesOfDifferentClassesShowNothingUntilAClassIsChosen) {
  FakeLink link;
  InSheet(0, [&](CRecordSheet& sheet) {
    auto* page = dynamic_cast<COperat*>(sheet.Page(0));
    ASSERT_NE(page, nullptr);
    SelectModeRows(*page, {1, 2});
    EXPECT_EQ(page->IsButtonChecked(COperat::kExtRadio), platform::BST_UNCHECKED);
    EXPECT_EQ(page->IsButtonChecked(COperat::kGroupRadio), platform::BST_UNCHECKED);
    EXPECT_EQ(page->ControlAs<QComboBox>(COperat::kTargetCombo)->count(), 0);
    EXPECT_FALSE(page->IsControlEnabled(COperat::kTargetCombo));
    EXPECT_EQ(page->GetItemText(COperat::kSelectionGroup), "1-Day mode, 2-Night mode");
    // "Group": both modes take the group with the lowest number, 690.
    page->PressButton(COperat::kGroupRadio);
    EXPECT_EQ(page->ControlAs<QComboBox>(COperat::kTargetCombo)->currentText().toStdString().substr(0, 3), "690");
    sheet.PressButton(platform::IDOK);
  });
  // Each mode written; the members of group 690 lose their message and
  // "Don't disturb" (bit 0x10 of 0x0112; 0x10 alone leaves nothing).
  EXPECT_EQ(SentItemOps(link), (Texts{"W 2af1 600 2000", "D 110 8001", "W 112 8001 1", "D 110 8002", "D 112 8002",
                                      "W 2af2 600 2000", "W 112 8001 1"}));
  EXPECT_EQ(TheConfigImage().companies.FindByKey(0)->operators[1], 0x2000);
}

TEST_F(CompanySheetTest, AModeWithoutOperatorKeepsThePage) {
  LoadItems(ConfigBuilder().Text(0x27A3, 0x0500, "Late").Items());
  InSheet(0, [&](CRecordSheet& sheet) {
    auto* page = dynamic_cast<COperat*>(sheet.Page(0));
    ASSERT_NE(page, nullptr);
    SelectModeRows(*page, {3});
    EXPECT_FALSE(page->IsControlEnabled(COperat::kTargetCombo));
    Prompts().Expect(platform::IDOK, "Operator unselected!");
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.ActiveIndex(), 0);
    // An extension for it: the page can be left.
    page->PressButton(COperat::kExtRadio);
    EXPECT_TRUE(sheet.SetActivePage(1));
    sheet.PressButton(platform::IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
}

// A company read with its name alone has its modes 0 and 1 (made in memory
// by the read): the page lists them, and wants their operator as for any
// mode without one.
TEST_F(CompanySheetTest, ACompanyReadWithItsNameAloneShowsItsTwoModes) {
  LoadItems(ConfigBuilder().Text(0x7001, 0x0005, "Solo").Items());
  tree->RebuildAll(false);
  InSheet(5, [&](CRecordSheet& sheet) {
    auto* page = dynamic_cast<COperat*>(sheet.Page(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ControlAs<platform::ListBox>(COperat::kModeList)->GetCount(), 2);
    SelectModeRows(*page, {0, 1});
    Prompts().Expect(platform::IDOK, "Operator unselected!");
    EXPECT_FALSE(sheet.SetActivePage(2));
    page->PressButton(COperat::kExtRadio);
    EXPECT_TRUE(sheet.SetActivePage(2));
    sheet.PressButton(platform::IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(CompanySheetTest, TheSupervisorNeedsAChoice) {
  FakeLink link;
  InSheet(1, [&](CRecordSheet& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(1));
    auto* page = dynamic_cast<CSuperv*>(sheet.Page(1));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->IsButtonChecked(CSuperv::kExtRadio), platform::BST_UNCHECKED);
    page->PressButton(CSuperv::kExtRadio);
    page->ControlAs<QComboBox>(CSuperv::kTargetCombo)->setCurrentIndex(-1);
    Prompts().Expect(platform::IDOK, "Supervisor unselected!");
    sheet.PressButton(platform::IDOK);
    EXPECT_EQ(sheet.result(), 0);
    ChooseRow(*page, CSuperv::kTargetCombo, 1);  // 202
    sheet.PressButton(platform::IDOK);
  });
  EXPECT_EQ(SentItemOps(link), (Texts{"W 2ae0 601 8002"}));
}

TEST_F(CompanySheetTest, TheUserAnnouncementIsTheModeNumberWhateverTheSort) {
  // The modes in another order than their numbers': a read lists mode 5
  // before mode 3.
  LoadItems(ConfigBuilder()
                .Text(0x27A5, 0x0500, "Late")
                .Text(0x27A3, 0x0500, "Early")
                .Number(0x2AF3, 0x0600, 0x2000)
                .Number(0x2AF5, 0x0600, 0x2000)
                .Items());
  ASSERT_EQ(TheConfigImage().companies.ModeNumbers(0), (std::vector<int>{0, 1, 2, 5, 3}));
  struct Case {
    std::string choice;
    Texts sent;
  };
  for (const Case& c : {Case{"Night mode", {"W 27d0 500 2"}}, Case{"Early", {"W 27d0 500 3"}},
                        Case{"Late", {"W 27d0 500 5"}}, Case{"None", {"D 27d0 500"}}}) {
    FakeLink link;
    InSheet(0, [&](CRecordSheet& sheet) {
      ASSERT_TRUE(sheet.SetActivePage(2));
      auto* page = dynamic_cast<CUserAnn*>(sheet.Page(2));
      ASSERT_NE(page, nullptr);
      auto* combo = page->ControlAs<QComboBox>(CUserAnn::kModeCombo);
      ASSERT_EQ(combo->count(), 6);
      EXPECT_EQ(combo->itemText(1).toStdString(), "Holidays mode");  // by number
      EXPECT_EQ(combo->itemText(4).toStdString(), "Early");
      ChooseRow(*page, CUserAnn::kModeCombo, combo->findText(QString::fromStdString(c.choice)));
      sheet.PressButton(platform::IDOK);
    });
    EXPECT_EQ(SentItemOps(link), c.sent) << c.choice;
  }
  // A stored value that names no mode shows no choice; a huge one too.
  for (const char* stored : {"9", "ffffffff"}) {
    LoadItems(ConfigBuilder().Text(0x27D0, 0x0500, stored).Items());
    InSheet(0, [&](CRecordSheet& sheet) {
      ASSERT_TRUE(sheet.SetActivePage(2));
      EXPECT_EQ(sheet.Page(2)->ControlAs<QComboBox>(CUserAnn::kModeCombo)->currentIndex(), -1) << stored;
      sheet.PressButton(platform::IDCANCEL);
    });
  }
}

}  // namespace
}  // namespace companytest
