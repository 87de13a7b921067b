// The record property sheet: the page it opens on and its button texts in the
// language of the moment it is shown.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "platform/Texts.h"
#include "kit/MyPSheet.h"
#include "support/AppFixture.h"

namespace {

using platform::Dialog;

class MyPSheetTest : public testsupport::AppFixture {};

TEST_F(MyPSheetTest, OpensOnTheChosenPageWithApplyAndCancelInTheCurrentLanguage) {
  CMyPSheet sheet("Extension 201", nullptr, 1);
  for (const char* caption : {"Options", "Diversions", "Keys"}) {
    auto* page = new platform::PropertyPage();
    page->SetCaption(caption);
    sheet.AddPage(page);
  }
  platform::SetUiLanguage(platform::kLangItalian);  // the language changed after the sheet was made
  int active = -1;
  bool firstInitialised = true;
  std::string title, ok, cancel, apply;
  Dialog::SetModalHook<CMyPSheet>([&](CMyPSheet& d) {
    active = d.ActiveIndex();
    firstInitialised = d.Page(0)->IsInitialised();
    title = d.windowTitle().toStdString();
    ok = d.GetItemText(platform::IDOK);
    cancel = d.GetItemText(platform::IDCANCEL);
    apply = d.GetItemText(platform::ID_APPLY_NOW);
    return platform::IDCANCEL;
  });
  EXPECT_EQ(sheet.DoModal(), platform::IDCANCEL);
  EXPECT_EQ(active, 1);
  EXPECT_FALSE(firstInitialised);
  EXPECT_EQ(title, "Extension 201");
  EXPECT_EQ(apply, "Applica");
  EXPECT_EQ(cancel, "Annulla");
  EXPECT_EQ(ok, "OK");
  platform::SetUiLanguage(platform::kLangEnglish);  // the language the configuration was made in
}

TEST_F(MyPSheetTest, AFirstPageBeyondThePagesOpensOnTheFirst) {
  CMyPSheet sheet("Group", nullptr, 5);
  sheet.AddPage(new platform::PropertyPage());
  sheet.AddPage(new platform::PropertyPage());
  int active = -1;
  Dialog::SetModalHook<CMyPSheet>([&](CMyPSheet& d) {
    active = d.ActiveIndex();
    return platform::IDCANCEL;
  });
  sheet.DoModal();
  EXPECT_EQ(active, 0);
}

}  // namespace
