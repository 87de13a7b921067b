// Texts of one extension that the list rows are made of: the kind and the
// diversions.
#include <gtest/gtest.h>

#include <string>

#include "ExtensionTableFixture.h"
#include "rules/ExtensionLinks.h"
#include "extensions/ui/ExtensionRows.h"

namespace {

class ExtensionTableRowsTest : public testsupport::ExtensionTableFixture {};

TEST_F(ExtensionTableRowsTest, KindTextJoinsPhoneTagAndOptions) {
  struct Case {
    std::uint32_t address;
    std::uint32_t serviceFlags;
    std::uint32_t options;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 0, ""},
      {0, 0x10, 0, "IP-P"},                        // pre-registered, no address yet
      {0xC0A80001, 0x10, 0, "IP-P"},
      {0xC0A80001, 0, 0x20000000, "IP,T"},
      {0, 0, 0x800000 | 0x1000000, "SU,B"},
      {0, 0x40, 0x20000000 | 0x1000000, "S,T,B"},
      {0xC0A80001, 0x2000000, 0, "IP,SH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CExtension ext(0x8001, 0x0101);
    ext.ipAddress = c.address;
    ext.serviceFlags = c.serviceFlags;
    ext.options = c.options;
    EXPECT_EQ(ExtensionKindText(ext), c.text);
  }
}

TEST_F(ExtensionTableRowsTest, DiversionTextOfEachTable) {
  AddExtension(0x8002, 0x0102, "201");
  AddExtension(0x8003, 0x0103, "", "Nameonly");
  Feed(0x2401, 0x2001, "690");  // group 0x2001 numbered 690
  CExtension ext(0x8001, 0x0101);
  ext.voiceMailRefs[0] = {1, 0x0901};
  auto slot = [&](int entry, int kind, std::uint16_t target, std::vector<std::string> numbers = {}) {
    ext.diversions[static_cast<std::size_t>(entry)] = {kind, std::move(numbers), target};
  };
  EXPECT_EQ(ExtensionDiversionText(ext, 0), "");  // nothing, and no separator to drop
  ext.options = 0x2000000;
  EXPECT_EQ(ExtensionDiversionText(ext, 0), "Queuing");
  ext.options = 0;

  slot(0, 0, 0x8002);
  slot(2, 1, 0, {"0612", "0613"});
  EXPECT_EQ(ExtensionDiversionText(ext, 0), "ALL E.201,   BUS T.0612,0613");
  slot(1, 0, 0x8003);
  slot(2, 0, 0x7FFF);  // the key of no destination: an empty slot
  EXPECT_EQ(ExtensionDiversionText(ext, 0), "ALL E.201,   TIM E.Nameonly");

  slot(3, 0, 0x8099);  // a deleted extension
  slot(4, 0, 0x2001);
  slot(5, 0, 0x0901);
  ext.options = 0x200;
  EXPECT_EQ(ExtensionDiversionText(ext, 1), "ALL E.?,   TIM G.690,   BUS Voice mail,   Queuing");
  slot(4, 0, 0x2002);
  slot(5, 0, 0x0902);  // not the extension's voice mail: nothing shown
  ext.options = 0;
  EXPECT_EQ(ExtensionDiversionText(ext, 1), "ALL E.?,   TIM G.?");
}

}  // namespace
