// The "Various options" sheet: which pages it holds for the profile and
// options word A, the configuration options (word A and B bits, the LCR rule),
// the ISDN test switches and the echo-suppression values with their limits.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <cstdio>

#include "SystemSheetsFixture.h"
#include "platform/Prompts.h"
#include "kit/NexaloApp.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "system/ui/Disables.h"
#include "system/ui/EchoDel.h"
#include "system/ui/ModEchoD.h"
#include "system/ui/OptConf.h"

namespace systemtest {
namespace {

using platform::IDCANCEL;
using platform::IDYES;
using platform::IDOK;
using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

using OptionsSheetTest = SystemSheetsFixture;

TEST_F(OptionsSheetTest, PagesFollowTheProfileAndBit31OfWordA) {
  struct Case {
    int profile;
    std::uint32_t optionsA;
    Texts pages;
  };
  const Case cases[] = {
      {1, 0x200014, {"Configuration options", "VOIP"}},
      {2, 0x200014, {"Configuration options", "VOIP", "Echo suppression", "Test ISDN"}},
      {2, 0x80200014, {"Configuration options", "VOIP", "Test ISDN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.optionsA);
    theApp().ProfileLevel = c.profile;
    StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, c.optionsA);
    Texts pages;
    RunSheet(kOptions, [&](Sheet& sheet) {
      pages = Captions(sheet);
      sheet.PressButton(IDCANCEL);
    });
    EXPECT_EQ(pages, c.pages);
  }
}

TEST_F(OptionsSheetTest, LcrOffClearsItsBitsAndKeepsWhatOtherPagesOwn) {
  StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, 0x200014 | 0x2 | 0x00800000 | 0x8 | 0x0400);
  RunPage<COptConf>(kOptions, [&](Sheet& sheet, COptConf& page) {
    EXPECT_EQ(page.IsButtonChecked(COptConf::IDC_TRUNK_KEYS), 1);
    EXPECT_TRUE(page.IsControlEnabled(COptConf::IDC_TRUNK_KEYS));
    Click(page, COptConf::IDC_LCR);
    EXPECT_EQ(page.IsButtonChecked(COptConf::IDC_TRUNK_KEYS), 0);
    EXPECT_FALSE(page.IsControlEnabled(COptConf::IDC_TRUNK_KEYS));
    // Another page saved a bit of the word meanwhile: it stays.
    StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, Record().options2 | 0x4000);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(TakeSent(), (Texts{"W 270a 500 20441c"}));
  EXPECT_EQ(Record().options2, 0x20441Cu);
  EXPECT_EQ(Record().options1, 1u);  // word B untouched
}

TEST_F(OptionsSheetTest, IsdnSwitchesChangeOnlyTheirBits) {
  theApp().ProfileLevel = 2;
  struct Case {
    int stored;
    const char* sent;
  };
  // Bit 0x40 has no box and stays; a word that becomes 0 is deleted.
  const Case cases[] = {{0x41, "W 2728 500 40"}, {0x01, "D 2728 500"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    StoreSystemNumber(TOKEN_ISDN_TEST, static_cast<std::uint32_t>(c.stored));
    RunPage<CDisables>(kOptions, [&](Sheet& sheet, CDisables& page) {
      EXPECT_EQ(page.IsButtonChecked(1212), 1);
      Click(page, 1212);
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(TakeSent(), (Texts{c.sent}));
    EXPECT_EQ(Record().isdnTestFlags, c.stored & 0x40);
  }
}

class EchoSuppressionTest : public OptionsSheetTest {
 protected:
  void SetUp() override {
    OptionsSheetTest::SetUp();
    theApp().ProfileLevel = 2;
  }
  // Opens the page, selects the row of the second list and types `value` into
  // CModEchoD; returns the dialog's result (-1 when none opened).
  int Modify(int row, const std::string& value, bool doubleClick = false) {
    int result = -1;
    platform::Dialog::SetModalHook<CModEchoD>([&](CModEchoD& d) {
      d.SetItemText(CModEchoD::IDC_VALUE, value);
      d.PressButton(IDOK);
      if (d.result() != IDOK) d.PressButton(IDCANCEL);
      result = d.result();
      return result;
    });
    RunPage<CEchoDel>(kOptions, [&](Sheet& sheet, CEchoDel& page) {
      platform::ReportList* list = page.List(1);
      list->clearSelection();
      list->topLevelItem(row)->setSelected(true);
      list->setCurrentItem(list->topLevelItem(row));
      if (doubleClick) {
        emit list->itemDoubleClicked(list->topLevelItem(row), 0);
      } else {
        page.PressButton(CEchoDel::IDC_MODIFY2);
      }
      sheet.PressButton(IDCANCEL);
    });
    platform::Dialog::SetModalHook<CModEchoD>({});
    return result;
  }
  const std::vector<EchoEntry>& List2() { return Record().echoLists[1]; }
  // The second list as the PBX holds it: its first three values stored, the
  // fourth the default one.
  static void StoreList2(std::uint16_t max, std::uint16_t min, std::uint16_t increase) {
    char text[32];
    std::snprintf(text, sizeof text, "%x\x7f%x\x7f%x\x7f" "64", max, min, increase);
    StoreSystemText(TOKEN_ECHO_LIST + 1, text);
  }
};

TEST_F(EchoSuppressionTest, ValuesAreReadWholeAndKeepTheLimitsOfTheSecondList) {
  struct Case {
    const char* what;
    std::uint16_t max, min, increase;
    int row;
    const char* typed;
    const char* sent;  // empty: refused with "Invalid number!"
  };
  const Case cases[] = {
      {"max above min", 1024, 100, 128, 0, "150", ""},
      {"max equal to min", 1024, 100, 128, 0, "100", "W 2735 500 64|64|80|64"},
      {"min plus increase too high", 0, 0x100, 0x7000, 1, "4096", ""},
      {"min within", 0, 0x100, 0x7000, 1, "4095", "W 2735 500 0|fff|7000|64"},
      {"32768", 0, 0x100, 0x100, 3, "32768", ""},
      {"70000 is not 4464", 0, 0x100, 0x100, 3, "70000", ""},
      {"empty", 0, 0x100, 0x100, 3, "", ""},
      {"power shift", 0, 0x100, 0x100, 3, "32767", "W 2735 500 0|100|100|7fff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreList2(c.max, c.min, c.increase);
    const std::vector<EchoEntry> before = List2();
    if (!*c.sent) Prompts().Expect(IDOK, "Invalid number!");
    EXPECT_EQ(Modify(c.row, c.typed), *c.sent ? IDOK : IDCANCEL);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(TakeSent(), *c.sent ? Texts{c.sent} : Texts{});
    if (!*c.sent) { EXPECT_EQ(List2(), before); }
  }
  EXPECT_EQ(List2()[3].value, 0x7FFF);
}

TEST_F(EchoSuppressionTest, TheListShowsTheNewValueAndADoubleClickOpensTheDialog) {
  RemoveSystemItem(TOKEN_ECHO_LIST + 1);  // the defaults
  Texts values;
  platform::Dialog::SetModalHook<CModEchoD>([&](CModEchoD& d) {
    EXPECT_EQ(d.GetItemText(CModEchoD::IDC_VALUE), "128");
    d.SetItemText(CModEchoD::IDC_VALUE, "200");
    d.PressButton(IDOK);
    return d.result();
  });
  RunPage<CEchoDel>(kOptions, [&](Sheet& sheet, CEchoDel& page) {
    platform::ReportList* list = page.List(1);
    EXPECT_FALSE(page.List(0)->isVisibleTo(&page));
    list->clearSelection();
    list->topLevelItem(2)->setSelected(true);
    list->setCurrentItem(list->topLevelItem(2));
    emit list->itemDoubleClicked(list->topLevelItem(2), 0);
    for (int row = 0; row < list->RowCount(); ++row) values.push_back(list->CellText(row, 1).toStdString());
    EXPECT_TRUE(list->topLevelItem(2)->isSelected());
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_EQ(values, (Texts{"1024", "32512", "200", "100"}));
  EXPECT_EQ(TakeSent(), (Texts{"W 2735 500 400|7f00|c8|64"}));
}

// A refused write stops the modify dialog and, with it, the whole sheet: it
// closes without OK, the row is not refreshed, and no page is applied.
TEST_F(EchoSuppressionTest, ARefusedWriteClosesTheSheet) {
  RemoveSystemItem(TOKEN_ECHO_LIST + 1);  // the defaults
  link.acks = {AckResult::NotAcknowledged};
  int modifyResult = 0;
  bool sheetStillOpen = true;
  Texts values;
  platform::Dialog::SetModalHook<CModEchoD>([&](CModEchoD& d) {
    d.SetItemText(CModEchoD::IDC_VALUE, "200");
    Prompts().Expect(IDYES, "stop saving records");
    d.PressButton(IDOK);
    modifyResult = d.result();
    return modifyResult;
  });
  const int sheetResult = RunPage<CEchoDel>(kOptions, [&](Sheet& sheet, CEchoDel& page) {
    platform::ReportList* list = page.List(1);
    list->clearSelection();
    list->topLevelItem(2)->setSelected(true);
    list->setCurrentItem(list->topLevelItem(2));
    page.PressButton(CEchoDel::IDC_MODIFY2);
    sheetStillOpen = sheet.result() == 0;
    for (int row = 0; row < list->RowCount(); ++row) values.push_back(list->CellText(row, 1).toStdString());
    if (sheetStillOpen) sheet.PressButton(IDCANCEL);
  });
  platform::Dialog::SetModalHook<CModEchoD>({});
  EXPECT_EQ(modifyResult, IDCANCEL);
  EXPECT_FALSE(sheetStillOpen);
  EXPECT_EQ(sheetResult, IDCANCEL);
  EXPECT_EQ(values, (Texts{"1024", "32512", "128", "100"}));
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(EchoSuppressionTest, WithBit31SetNothingCanBeModified) {
  bool checked = false;
  RunSheet(kOptions, [&](Sheet& sheet) {
    // The sheet offered the page while the bit was clear; it comes on before
    // the page is first shown.
    StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, Record().options2 | 0x80000000);
    ASSERT_TRUE(sheet.SetActivePage(2));
    auto* page = dynamic_cast<CEchoDel*>(sheet.Page(2));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsControlEnabled(CEchoDel::IDC_MODIFY2));
    platform::ReportList* list = page->List(1);
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);  // the fallback hook fails on any dialog
    checked = true;
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(checked);
  EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
}  // namespace systemtest
