// The company whose working modes the per-mode views show: it is held by its
// number, so sorting the company list, erasing a company, a new configuration
// or a read change it only when that company is gone (then company 0 shows);
// the per-mode columns take the name of the mode whose values they show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ExtensionTableFixture.h"
#include "extensions/ui/ExtensionViews.h"
#include "groups/ui/CpChoo.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModMode.h"
#include "platform/ui/ReportList.h"
#include "groups/ui/CompanyCommands.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "shell/AppViews.h"
#include "image/ConfigImage.h"
#include "kit/ConfigLifecycle.h"
#include "store/DataMem.h"
#include "trunks/ui/TrunkNumberViews.h"

namespace {

using Texts = std::vector<std::string>;

class CurrentCompanyViewsTest : public testsupport::ExtensionTableFixture {
 protected:
  // Company 0 "Main" (modes M0..M2) with "201"; company 1 "Zeta" (mode M0)
  // with "203"; company 3 "Annex" with "204", its modes read in the order
  // 1 "Day", 0 "Holiday", 3 "Night" (no mode 2), and trunk number 0x0201.
  void SetUp() override {
    ExtensionTableFixture::SetUp();
    LoadOffice();
  }
  void LoadOffice() {
    FeedModeNames(0, 3);
    Feed(0x7001, 0, "Main");
    Feed(0x7001, 1, "Zeta");
    FeedModeNames(1, 1);
    Feed(0x7001, 3, "Annex");
    Feed(0x27A1, 0x0503, "Day");
    Feed(0x27A0, 0x0503, "Holiday");
    Feed(0x27A3, 0x0503, "Night");
    AddExtension(0x8001, 0x0101, "201", "Anna");
    AddExtension(0x8006, 0x0104, "203");
    FeedNumber(0x12F, 0x8006, 1);
    AddExtension(0x8007, 0x0105, "204", "Dino");
    FeedNumber(0x12F, 0x8007, 3);
    for (unsigned route = 1; route <= 3; ++route) FeedNumber(0x2302, static_cast<std::uint16_t>(0x300 | route), 1);
    FeedNumber(0x1F0, 0x8007, 0x2);  // 204: route 1 in mode 0
    FeedNumber(0x1F1, 0x8007, 0x4);  //       route 2 in mode 1
    FeedNumber(0x1F3, 0x8007, 0x8);  //       route 3 in mode 3
    Feed(0x2102, 0x0201, "0551234");
    FeedNumber(0x2113, 0x0201, 3);
    FeedNumber(0x21E3, 0x0201, 0x8007);  // destination of mode 3: 204
    tree->RebuildAll(false);
  }

  // Chooses a company in the company dialog as the user does, by its row.
  void Choose(const std::string& name) {
    platform::Dialog::SetModalHook<CCpChoo>([name](CCpChoo& d) {
      auto* combo = d.ControlAs<platform::ComboBox>(CCpChoo::kCompanyCombo);
      for (int row = 0; row < combo->GetCount(); ++row)
        if (combo->GetRowText(row) == name) d.ComboSetCurSel(CCpChoo::kCompanyCombo, row);
      d.PressButton(platform::IDOK);
      return d.result();
    });
    ChooseCompanyIfSeveral();
    platform::Dialog::SetModalHook<CCpChoo>([](CCpChoo&) { return platform::IDCANCEL; });
  }
  std::string Heading(int column) const { return tab->HeadingText(column); }
  void SortCompanies(int column) {
    theApp().SelectedTableKind = TK_COMPANIES;
    theApp().EquipmentShown = 0;
    ShowTableFamily(TK_COMPANIES);
    platform::DrainPostedMessages();
    ASSERT_EQ(theApp().TableFamily, TK_COMPANIES);
    tree->SortShownTable(column);
  }
  void ShowTrunkView(unsigned view) {
    tree->Module(TK_TRUNK_NUMBERS)->OnCommand(view);
    platform::DrainPostedMessages();
  }
};

TEST_F(CurrentCompanyViewsTest, PerModeColumnsAreHeadedByTheModeWhoseValuesTheyShow) {
  Choose("Annex");
  EXPECT_EQ(theApp().CurrentCompanyNumber, 3);
  ShowView(kViewRoutes);
  EXPECT_EQ(RowNumbers(), Texts{"204"});
  // Modes 0 to 3 by number; the company has no mode 2.
  ASSERT_EQ(tab->ColumnCount(), 3 + 4);
  EXPECT_EQ((Texts{Heading(3), Heading(4), Heading(5), Heading(6)}), (Texts{"Holiday", "Day", "?[2]", "Night"}));
  EXPECT_EQ(Column(3), Texts{"1"});
  EXPECT_EQ(Column(4), Texts{"2"});
  EXPECT_EQ(Column(5), Texts{""});
  EXPECT_EQ(Column(6), Texts{"3"});

  ShowTrunkView(kViewTknDestinations);
  EXPECT_EQ(tab->ColumnCount(), 3 + 4 * 4);
  EXPECT_EQ(Heading(3), "Destinations: Holiday");
  EXPECT_EQ(Heading(6), "Night");
  EXPECT_EQ(tab->CellText(0, 6), "E.204");
}

// The per-mode columns follow the company's modes as the user changes them
// in the mode list: renamed, the heading reads the new name; erased, the
// column goes.
TEST_F(CurrentCompanyViewsTest, PerModeColumnsFollowAModeRenamedOrErased) {
  ShowView(kViewRoutes);  // company 0 "Main": M0..M2
  ASSERT_EQ(tab->ColumnCount(), 3 + 3);
  ASSERT_EQ(Heading(5), "M2");
  for (auto& leaf : tree->Root(TK_COMPANIES).leaves) leaf->selected = leaf->key == 0 ? 1 : 0;
  theApp().SelectedTableKind = TK_COMPANIES;
  const auto inModeList = [&](const std::function<void(CMFList&)>& body) {
    platform::Dialog::SetModalHook<CMFList>([&](CMFList& d) {
      body(d);
      return platform::IDCANCEL;
    });
    tree->OnCommand(kCmdCompanyWorkingModes, 0);
    platform::DrainPostedMessages();
  };
  platform::Dialog::SetModalHook<CModMode>([](CModMode& d) {
    d.SetItemText(CModMode::kNameEdit, "Late");
    d.PressButton(platform::IDOK);
    return d.result();
  });
  inModeList([](CMFList& d) {
    d.List()->SelectRowsWithData({2});
    d.PressButton(CMFList::kModifyButton);
  });
  EXPECT_EQ(Heading(5), "Late");

  Prompts().Expect(platform::IDYES, "erase the selected modes");
  inModeList([](CMFList& d) {
    d.List()->SelectRowsWithData({2});
    d.PressButton(CMFList::kEraseButton);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(tab->ColumnCount(), 3 + 2);
  EXPECT_EQ(Heading(4), "M1");
}

TEST_F(CurrentCompanyViewsTest, TheCurrentCompanyOutlivesASortOfTheCompanyList) {
  Choose("Annex");
  SortCompanies(2);  // by name: Annex, Main, Zeta
  ASSERT_NE(TheConfigImage().companies.FindCompanyIndex(3), 2);
  ShowView(kViewRoutes);
  EXPECT_EQ(RowNumbers(), Texts{"204"});
  EXPECT_EQ(Heading(3), "Holiday");
  ShowTrunkView(kViewTknDestinations);
  EXPECT_EQ(tab->RowCount(), 1);
  EXPECT_EQ(tab->CellText(0, 1), "1");

  // The chooser offers the current company selected, wherever it sits.
  int selected = -1;
  platform::Dialog::SetModalHook<CCpChoo>([&](CCpChoo& d) {
    selected = d.ComboGetCurSel(CCpChoo::kCompanyCombo);
    return platform::IDCANCEL;
  });
  ChooseCompanyIfSeveral();
  EXPECT_EQ(selected, TheConfigImage().companies.FindCompanyIndex(3));
}

TEST_F(CurrentCompanyViewsTest, AnErasedCompanyGivesWayToCompanyZero) {
  Choose("Annex");
  theApp().SelectedTableKind = TK_COMPANIES;
  for (auto& leaf : tree->Root(TK_COMPANIES).leaves) leaf->selected = leaf->key == 3 ? 1 : 0;
  platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
    d.PressButton(platform::IDOK);
    return d.result();
  });
  ASSERT_TRUE(tree->EraseSelected());
  platform::Dialog::SetModalHook<CDelete>(nullptr);
  platform::DrainPostedMessages();

  EXPECT_EQ(theApp().CurrentCompanyNumber, 0);
  ShowView(kViewRoutes);
  EXPECT_EQ(Heading(3), "M0");
  EXPECT_EQ(RowNumbers(), (Texts{"201", "204"}));  // 204 moved to company 0
}

TEST_F(CurrentCompanyViewsTest, ANewConfigurationOrAReadKeepsOnlyACompanyThatIsThere) {
  struct Case {
    const char* what;
    bool keepsAnnex;
  };
  for (const Case& c : {Case{"read with company 3", true}, Case{"new configuration", false},
                        Case{"read without company 3", false}}) {
    SCOPED_TRACE(c.what);
    if (TheConfigImage().companies.FindCompanyIndex(3) < 0) {
      tree->DestroyTables();
      DataMem().Clear();
      LoadOffice();
    }
    Choose("Annex");
    ASSERT_EQ(theApp().CurrentCompanyNumber, 3);
    tree->DestroyTables();
    DataMem().Clear();
    if (std::string(c.what) == "new configuration") {
      ASSERT_TRUE(ResetConfiguration());
    } else {
      // Company 3 comes first this time, then company 0.
      if (c.keepsAnnex) {
        Feed(0x7001, 3, "Annex");
        Feed(0x27A0, 0x0503, "Holiday");
        AddExtension(0x8007, 0x0105, "204", "Dino");
        FeedNumber(0x12F, 0x8007, 3);
      }
      Feed(0x7001, 0, "Main");
      FeedModeNames(0, 2);
      Feed(0x7001, 1, "Zeta");
      AddExtension(0x8001, 0x0101, "201", "Anna");
    }
    platform::PostMessageTo(ViewHooks().tree, platform::WM_REBUILD_TREE, 0, 0);
    platform::DrainPostedMessages();

    EXPECT_EQ(theApp().CurrentCompanyNumber, c.keepsAnnex ? 3 : 0);
    ShowView(kViewRoutes);
    EXPECT_EQ(Heading(3), c.keepsAnnex ? "Holiday" : TheConfigImage().companies.ModeName(0, 0).ToUi());
    EXPECT_GT(tab->ColumnCount(), 3);
    if (c.keepsAnnex) {
      EXPECT_EQ(RowNumbers(), Texts{"204"});
    }
  }
}

}  // namespace
