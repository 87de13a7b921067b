// "Ri-Number" from the numbering plan's root menu: the new digits of every
// service, one write per service, the conflict questions of the new plan
// (a No writes nothing), and the refusals before any question.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string_view>

#include "platform/ui/Dialog.h"
#include "image/ConfigImage.h"
#include "support/FakeLink.h"
#include "system/NumberingPlanRecords.h"
#include "system/ui/NumberingPlanTable.h"
#include "system/ui/RinumNpl.h"
#include "trunks/TrunksModuleFixture.h"

namespace renumbertest {
namespace {

using testsupport::ConfigBuilder;
using testsupport::FakeLink;
using Texts = std::vector<std::string>;

class RinumNplTest : public trunkstest::TrunksModuleFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    return ConfigBuilder().Extension(0x8001, 0x0101, "201", "Anna").Items();
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    TrunksModuleFixture::TearDown();
  }
  // Runs "Ri-Number" from the root menu with the two prefixes; the dialog's
  // result after OK (0 while it stays open).
  int Renumber(const std::string& oldPrefix, const std::string& newPrefix) {
    int result = -1;
    platform::Dialog::SetModalHook<CRinumNpl>([&](CRinumNpl& d) {
      d.SetItemText(CRinumNpl::kOldPrefixEdit, oldPrefix);
      d.SetItemText(CRinumNpl::kNewPrefixEdit, newPrefix);
      d.PressButton(platform::IDOK);
      result = d.result();
      return result ? result : platform::IDCANCEL;
    });
    CTableModule& module = *tree->Module(TK_NUMBERING_PLAN);
    theApp().SelectedTableKind = TK_NUMBERING_PLAN;
    module.UpdateMenus();
    EXPECT_TRUE(module.IsMenuCommandEnabled(CNumberingPlanTable::kCmdRenumber));
    tree->OnCommand(CNumberingPlanTable::kCmdRenumber, 0);
    platform::DrainPostedMessages();
    return result;
  }
  static std::string Digits(int code) { return TheConfigImage().numberingPlan.FindByKey(code)->digits; }
  // Whether exactly the services whose default code begins with `prefix`
  // were written, each once (none when the prefix stays).
  static bool RenumberedWrittenOnce(const FakeLink& link, const std::string& prefix, const std::string& newPrefix) {
    std::multiset<std::string> written, expected;
    for (const std::string& op : testsupport::SentItemOps(link)) {
      if (op.rfind("W 2501 ", 0) != 0) return false;
      written.insert(op.substr(0, op.find(' ', 7)));
    }
    if (prefix != newPrefix)
      for (const DefaultFeatureCode& row : FeatureCodeItems::Rows())
        if (std::string_view(row.digits).starts_with(prefix)) {
          char op[32];
          std::snprintf(op, sizeof op, "W 2501 %x", row.code);
          expected.insert(op);
        }
    return written == expected;
  }
};

TEST_F(RinumNplTest, APrefixIsReplacedInEveryServiceAndOnlyTheRenumberedOnesAreWritten) {
  struct Case {
    std::string oldPrefix, newPrefix;
    std::vector<std::pair<int, std::string>> digits;
  };
  const Case cases[] = {
      {"8", "6", {{0x13, "60"}, {0x20, "64"}, {0x29, "690"}, {0x2E, "*8"}, {0x28, "9"}}},
      {"8", "8", {{0x13, "80"}, {0x20, "84"}, {0x29, "890"}, {0x2E, "*8"}, {0x28, "9"}}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(TheConfigImage().numberingPlan.RestoreAllDefaults());  // the defaults written again, off line
    FakeLink link;
    EXPECT_EQ(Renumber(c.oldPrefix, c.newPrefix), platform::IDOK) << c.newPrefix;
    for (const auto& [code, digits] : c.digits) EXPECT_EQ(Digits(code), digits) << code;
    EXPECT_TRUE(RenumberedWrittenOnce(link, c.oldPrefix, c.newPrefix)) << c.newPrefix;
    EXPECT_TRUE(Prompts().Shown().empty());
  }
}

TEST_F(RinumNplTest, TwoServicesEndingEqualAskOnceAndANoWritesNothing) {
  // "7" becomes "5", the code another service has.
  FakeLink link;
  Prompts().Expect(platform::IDNO, "Be careful");
  EXPECT_EQ(Renumber("7", "5"), 0);
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(Digits(0x13), "80");
  EXPECT_TRUE(Prompts().AllAnswered());

  Prompts().ClearShown();
  Prompts().Expect(platform::IDYES, "Be careful");
  EXPECT_EQ(Renumber("7", "5"), platform::IDOK);
  EXPECT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_TRUE(RenumberedWrittenOnce(link, "7", "5"));
}

TEST_F(RinumNplTest, RefusalsComeBeforeAnyQuestionAndWriteNothing) {
  struct Case {
    std::string oldPrefix, newPrefix, message;
  };
  const Case cases[] = {
      {"", "6", "At least one digit must be provided!"},
      {"8", "", "At least one digit must be provided!"},
      // "153" would become "12345678903", 11 characters.
      {"15", "1234567890", "longer than 10 digits"},
  };
  for (const Case& c : cases) {
    FakeLink link;
    Prompts().ClearShown();
    Prompts().Expect(platform::IDOK, c.message);
    EXPECT_EQ(Renumber(c.oldPrefix, c.newPrefix), 0) << c.message;
    EXPECT_EQ(Prompts().Shown().size(), 1u) << c.message;
    EXPECT_TRUE(link.sent.empty()) << c.message;
  }
  EXPECT_EQ(Digits(0x13), "80");
}

TEST_F(RinumNplTest, AFailedWriteStopsTheRenumberingAndClosesTheDialog) {
  FakeLink link;
  link.defaultAck = AckResult::NotAcknowledged;
  Prompts().Expect(platform::IDYES, "Record saving failed");
  EXPECT_EQ(Renumber("8", "6"), platform::IDCANCEL);
  EXPECT_EQ(link.sent.size(), 1u);  // nothing after the refused write
  EXPECT_TRUE(Prompts().AllAnswered());
}

}  // namespace
}  // namespace renumbertest
