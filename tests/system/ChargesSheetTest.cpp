// The "Charges documentation" sheet: the Options page (enabling, call kinds,
// masked digits, unit cost) and the Print page (output, record kinds, TCP
// port), which follows the enabling of the Options page; both share options
// word A, and one OK keeps the edits of both.
#include <gtest/gtest.h>

#include "SystemSheetsFixture.h"
#include "image/ConfigImage.h"
#include "system/ui/DocAdd.h"
#include "system/ui/DocPrint.h"

namespace systemtest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

constexpr std::uint32_t kEnabling = 0x0400;

class ChargesSheetTest : public SystemSheetsFixture {
 protected:
  static CDocAdd* AddPage(Sheet& sheet) { return dynamic_cast<CDocAdd*>(sheet.Page(0)); }
  static CDocPrint* PrintPage(Sheet& sheet) { return dynamic_cast<CDocPrint*>(sheet.Page(1)); }
  // Whether each of the Print page's controls is enabled, as "1" and "0":
  // the three outputs, the port, the seven kinds.
  static std::string PrintEnabled(CDocPrint& page) {
    std::string s;
    for (int id : {CDocPrint::IDC_PC, CDocPrint::IDC_TCP, CDocPrint::IDC_NONE, CDocPrint::IDC_PORT}) s += page.IsControlEnabled(id) ? '1' : '0';
    s += ' ';
    for (int id : {1266, 1238, 1072, 1073, 1074, 1063, 1064}) s += page.IsControlEnabled(id) ? '1' : '0';
    return s;
  }
};

TEST_F(ChargesSheetTest, TheSheetHoldsTheTwoCallRecordPagesThenTheServices) {
  Texts pages;
  RunSheet(kCharges, [&](Sheet& sheet) {
    pages = Captions(sheet);
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_EQ(pages, (Texts{"Options", "Print", "Auxiliary charge services"}));
}

TEST_F(ChargesSheetTest, EnablingGreysOrOffersBothPagesAtOnce) {
  StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, 0x200014);  // documentation off
  RunSheet(kCharges, [&](Sheet& sheet) {
    CDocAdd& add = *AddPage(sheet);
    EXPECT_EQ(add.GetItemText(CDocAdd::IDC_DIGITS), "");
    for (int id : {CDocAdd::IDC_DIGITS, 1238, 1239, 1240, 1241}) EXPECT_FALSE(add.IsControlEnabled(id)) << id;
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(PrintEnabled(*PrintPage(sheet)), "0000 0000000");
    ASSERT_TRUE(sheet.SetActivePage(0));
    Click(add, CDocAdd::IDC_ENABLING);
    EXPECT_EQ(add.GetItemText(CDocAdd::IDC_DIGITS), "3");
    for (int id : {CDocAdd::IDC_DIGITS, 1238, 1239, 1240, 1241}) EXPECT_TRUE(add.IsControlEnabled(id)) << id;
    // "None" is the output: the kinds stay grey.
    EXPECT_EQ(PrintEnabled(*PrintPage(sheet)), "1110 0000000");
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(TakeSent().empty());
}

// The digits "Enabling" proposes are saved as shown: a stored count gives way
// to the default, which is never stored; turning documentation off keeps the
// stored count.
TEST_F(ChargesSheetTest, TheDigitsEnablingShowsAreSaved) {
  struct Case {
    const char* what;
    std::uint32_t word;
    std::uint32_t storedDigits;
    Texts sent;
    const char* stored;  // 0x2717 afterwards
    const char* shown;   // the digits when the sheet opens again
  };
  const Case cases[] = {
      {"ticked", 0x200014, 0, {"W 270a 500 200414", "D 2717 500"}, "<absent>", "3"},
      {"unticked", 0x200014 | kEnabling, 5, {"W 270a 500 200014"}, "5", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x2717, 0x0500, c.storedDigits).Items());
    StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, c.word);
    RunPage<CDocAdd>(kCharges, [&](Sheet& sheet, CDocAdd& page) {
      EXPECT_EQ(page.GetItemText(CDocAdd::IDC_DIGITS), std::to_string(c.storedDigits));
      Click(page, CDocAdd::IDC_ENABLING);
      EXPECT_EQ(page.GetItemText(CDocAdd::IDC_DIGITS), (c.word & kEnabling) ? "" : "3");
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(TakeSent(), c.sent);
    EXPECT_EQ(Stored(0x2717), c.stored);
    RunPage<CDocAdd>(kCharges, [&](Sheet& sheet, CDocAdd& page) {
      EXPECT_EQ(page.GetItemText(CDocAdd::IDC_DIGITS), c.shown);
      sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(TakeSent().empty());
  }
}

TEST_F(ChargesSheetTest, DigitsAndCostAreWrittenDeletedOrRefused) {
  StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, 0x200014 | kEnabling);
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x2717, 0x0500, 4).Items());
  struct Case {
    int field;  // the digits, or the cost units (then `decimals` too)
    const char* typed;
    const char* decimals;
    const char* message;
    Texts sent;
  };
  const Case cases[] = {
      {CDocAdd::IDC_DIGITS, "3", "", "", {"D 2717 500"}},
      {CDocAdd::IDC_DIGITS, "5", "", "", {"W 2717 500 5"}},
      {CDocAdd::IDC_DIGITS, "6", "", "Invalid number of digits!", {}},
      {CDocAdd::IDC_UNITS, "1", "5", "", {"W 270d 500 3a98"}},
      {CDocAdd::IDC_UNITS, "0", "05", "", {"W 270d 500 1f4"}},
      {CDocAdd::IDC_UNITS, "", "", "", {"D 270d 500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (*c.message) Prompts().Expect(IDOK, c.message);
    RunPage<CDocAdd>(kCharges, [&](Sheet& sheet, CDocAdd& page) {
      page.SetItemText(c.field, c.typed);
      if (c.field == CDocAdd::IDC_UNITS) page.SetItemText(CDocAdd::IDC_DECIMALS, c.decimals);
      EXPECT_EQ(PressOk(sheet), !*c.message);
      if (*c.message) sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(TakeSent(), c.sent);
  }
  EXPECT_FALSE(Record().unitCost.present);
  EXPECT_EQ(Record().maskedDigits.value, 5u);
}

TEST_F(ChargesSheetTest, TheTcpPortDefaultIsNeverStored) {
  StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, 0x200014 | kEnabling);
  struct Case {
    int output;
    const char* port;  // typed after the choice; null: as proposed
    const char* shown;
    Texts sent;
  };
  const Case cases[] = {
      // (A choice of output marks the record kinds too, but they did not change: word B is not written.)
      {CDocPrint::IDC_TCP, nullptr, "40020", {"W 270a 500 204414"}},  // (0x27EA is absent)
      // (TCP port is the stored output now: clicking it again changes nothing.)
      {CDocPrint::IDC_TCP, "40100", "40020", {"W 27ea 500 9ca4"}},
      {CDocPrint::IDC_NONE, nullptr, "", {"W 270a 500 200414", "D 27ea 500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    RunPage<CDocPrint>(kCharges, [&](Sheet& sheet, CDocPrint& page) {
      Click(page, c.output);
      EXPECT_EQ(page.GetItemText(CDocPrint::IDC_PORT), c.shown);
      EXPECT_EQ(page.IsControlEnabled(CDocPrint::IDC_PORT), c.output == CDocPrint::IDC_TCP);
      EXPECT_EQ(page.IsControlEnabled(CDocPrint::IDC_TRUNK_CALLS), c.output != CDocPrint::IDC_NONE);
      if (c.port) page.SetItemText(CDocPrint::IDC_PORT, c.port);
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(TakeSent(), c.sent);
  }
  EXPECT_FALSE(Record().callRecordTcpPort.present);
}

TEST_F(ChargesSheetTest, AWordThatBecomesZeroIsDeleted) {
  StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, kEnabling);
  RunPage<CDocAdd>(kCharges, [&](Sheet& sheet, CDocAdd& page) {
    Click(page, CDocAdd::IDC_ENABLING);
    Click(page, CDocAdd::IDC_CHARGE);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(TakeSent(), (Texts{"D 270a 500"}));
  EXPECT_EQ(Record().options2, 0u);
}

TEST_F(ChargesSheetTest, OneOkKeepsTheEditsOfBothPages) {
  struct Case {
    const char* what;
    std::uint32_t stored;
    Texts sent;
  };
  const Case cases[] = {
      // "Enabling" ticked, then "TCP port" chosen on the page it offered.
      {"enabling then output", 0x200014, {"W 270a 500 200414", "W 270a 500 204414", "W 2709 500 1000001"}},
      // The Print page edited first, then a call kind of the Options page.
      {"output then kinds", 0x200014 | kEnabling, {"W 270a 500 200454", "W 270a 500 204454", "W 2709 500 1000001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, c.stored);
    StoreSystemNumber(TOKEN_SYSTEM_OPTIONS1, 1);
    RunSheet(kCharges, [&](Sheet& sheet) {
      CDocAdd& add = *AddPage(sheet);
      CDocPrint& print = *PrintPage(sheet);
      if (!(c.stored & kEnabling)) Click(add, CDocAdd::IDC_ENABLING);
      ASSERT_TRUE(sheet.SetActivePage(1));
      Click(print, CDocPrint::IDC_TCP);
      Click(print, CDocPrint::IDC_TRUNK_CALLS);
      if (c.stored & kEnabling) {
        ASSERT_TRUE(sheet.SetActivePage(0));
        Click(add, CDocAdd::IDC_EXTENSION_CALLS);
      }
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(TakeSent(), c.sent);
    EXPECT_EQ(Record().options2 & (kEnabling | 0x4000), kEnabling | 0x4000);
  }
}

}  // namespace
}  // namespace systemtest
