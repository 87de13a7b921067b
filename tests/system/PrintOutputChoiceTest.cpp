// The Print page's output (the PC program, a TCP port or none) is one
// choice: a save writes both of its bits of options word A as the radios
// show them, whatever the stored word held.
#include <gtest/gtest.h>

#include "SystemSheetsFixture.h"
#include "image/ConfigImage.h"
#include "system/ui/DocPrint.h"

namespace systemtest::print_output_choice {
namespace {

using Sheet = platform::PropertySheet;

constexpr std::uint32_t kBase = 0x200014 | 0x0400;  // charge documentation enabled
constexpr std::uint32_t kToPc = 0x0800;
constexpr std::uint32_t kToTcp = 0x4000;
constexpr std::uint32_t kOutputBits = kToPc | kToTcp;

class PrintOutputChoiceTest : public SystemSheetsFixture {};

TEST_F(PrintOutputChoiceTest, TheChosenOutputIsWrittenWhole) {
  struct Case {
    const char* what;
    std::uint32_t stored;  // the output bits when the page opens
    std::uint32_t meanwhile;  // set by another user while the page is open; 0: none
    int radio;
    std::uint32_t expected;  // the output bits after OK
    int reopened;  // the radio checked when the page opens again
  };
  const Case cases[] = {
      {"both bits stored, None", kOutputBits, 0, CDocPrint::IDC_NONE, 0, CDocPrint::IDC_NONE},
      {"both bits stored, TCP port", kOutputBits, 0, CDocPrint::IDC_TCP, kToTcp, CDocPrint::IDC_TCP},
      {"PC set meanwhile, None", kToTcp, kToPc, CDocPrint::IDC_NONE, 0, CDocPrint::IDC_NONE},
      {"PC set meanwhile, TCP port again", kToPc, kToTcp | kToPc, CDocPrint::IDC_TCP, kToTcp, CDocPrint::IDC_TCP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, kBase | c.stored);
    RunPage<CDocPrint>(kCharges, [&](Sheet& sheet, CDocPrint& page) {
      if (c.meanwhile) StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, kBase | c.meanwhile);
      if (page.IsButtonChecked(c.radio) == 1) Click(page, c.radio == CDocPrint::IDC_NONE ? CDocPrint::IDC_PC : CDocPrint::IDC_NONE);
      Click(page, c.radio);
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(Record().options2 & kOutputBits, c.expected);
    EXPECT_EQ(Record().options2 & ~kOutputBits, kBase);
    RunPage<CDocPrint>(kCharges, [&](Sheet& sheet, CDocPrint& page) {
      EXPECT_EQ(page.IsButtonChecked(c.reopened), 1);
      sheet.PressButton(platform::IDCANCEL);
    });
  }
}

}  // namespace
}  // namespace systemtest::print_output_choice
