// The Print page of the "Charges documentation" sheet: a click on the output
// already chosen changes nothing, neither what the page shows nor what OK
// stores.
#include <gtest/gtest.h>

#include "SystemSheetsFixture.h"
#include "image/ConfigImage.h"
#include "system/ui/DocPrint.h"

namespace systemtest::print_output_reclick {
namespace {

using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

constexpr std::uint32_t kEnabling = 0x0400;
constexpr std::uint32_t kToPc = 0x0800;
constexpr std::uint32_t kToTcp = 0x4000;

class PrintOutputReclickTest : public SystemSheetsFixture {};

TEST_F(PrintOutputReclickTest, ClickingTheChosenOutputAgainKeepsTheStoredPort) {
  struct Case {
    const char* what;
    std::uint32_t output;  // the bit of the chosen output, 0 for "None"
    int radio;
    const char* shown;  // the port as the page shows it, before and after the click
  };
  const Case cases[] = {
      {"TCP port", kToTcp, CDocPrint::IDC_TCP, "40100"},
      {"PC program", kToPc, CDocPrint::IDC_PC, ""},
      {"None", 0, CDocPrint::IDC_NONE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, 0x200014 | kEnabling | c.output);
    StoreSystemNumber(0x27EA, 40100);
    TakeSent();
    RunPage<CDocPrint>(kCharges, [&](Sheet& sheet, CDocPrint& page) {
      EXPECT_EQ(page.GetItemText(CDocPrint::IDC_PORT), c.shown);
      Click(page, c.radio);
      Click(page, c.radio);
      EXPECT_EQ(page.GetItemText(CDocPrint::IDC_PORT), c.shown);
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(TakeSent(), Texts{});
    EXPECT_EQ(Stored(0x27EA, ID_SYSTEM), "9ca4");
    EXPECT_EQ(TheConfigImage().system.Record().callRecordTcpPort.value, 40100u);
  }
}

// Another output chosen and then the first one again: the port shows what
// the first choice proposes, as any change of output does.
TEST_F(PrintOutputReclickTest, AnotherOutputAndBackProposesTheDefaultPort) {
  StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, 0x200014 | kEnabling | kToTcp);
  StoreSystemNumber(0x27EA, 40100);
  TakeSent();
  RunPage<CDocPrint>(kCharges, [&](Sheet& sheet, CDocPrint& page) {
    Click(page, CDocPrint::IDC_NONE);
    EXPECT_EQ(page.GetItemText(CDocPrint::IDC_PORT), "");
    Click(page, CDocPrint::IDC_TCP);
    EXPECT_EQ(page.GetItemText(CDocPrint::IDC_PORT), "40020");
    EXPECT_TRUE(PressOk(sheet));
  });
  // The output and the record kinds end as they were: only the port is written.
  EXPECT_EQ(TakeSent(), (Texts{"D 27ea 500"}));
}

}  // namespace
}  // namespace systemtest::print_output_reclick
