// The parameters, mobility, alarm and answer-groups pages in the extension
// menus: each page command is enabled by its rule for the selection, and the
// sheet it opens holds the allowed pages in sheet order, on the chosen one.
#include <gtest/gtest.h>

#include <map>
#include <typeinfo>

#include "ExtensionPageFixture.h"
#include "extensions/ui/ExtAlarm.h"
#include "extensions/ui/ExtAnsGp.h"
#include "extensions/ui/ExtMobil.h"
#include "extensions/ui/ExtParam.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/ui/PropertySheet.h"
#include "kit/RecordSheet.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace personal_pages_test {
namespace {

constexpr std::uint16_t kA = 0x8001;       // "201"
constexpr std::uint16_t kB = 0x8002;       // "202"
constexpr std::uint16_t kRemote = 0x8403;  // "1003" on node 1
constexpr unsigned kParams = 32795, kMobility = 32858, kAlarms = 32796, kAnswerGroups = 32799;

class PersonalPagesTest : public testsupport::ExtensionPageFixture {
 protected:
  void SetUp() override {
    ExtensionPageFixture::SetUp();
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    AddExtension(kRemote, 0x0103, "1003");
    ShowView(kViewDefault);
  }
  // The page classes of the sheet that the command opens, and the active one.
  std::vector<std::string> SheetPages(unsigned command, const std::vector<std::uint16_t>& keys, std::string& active) {
    std::vector<std::string> pages;
    Select(keys);
    platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
      for (int i = 0; i < sheet.PageCount(); ++i) {
        const platform::PropertyPage* page = sheet.Page(i);
        const char* name = dynamic_cast<const CExtParam*>(page)   ? "Parameters"
                           : dynamic_cast<const CExtMobil*>(page) ? "Mobility"
                           : dynamic_cast<const CExtAlarm*>(page) ? "Alarms"
                           : dynamic_cast<const CExtAnsGp*>(page) ? "Answer groups"
                                                                   : nullptr;
        if (!name) continue;
        pages.push_back(name);
        if (i == sheet.ActiveIndex()) active = name;
      }
      sheet.PressButton(platform::IDCANCEL);
      return platform::IDCANCEL;
    });
    Table().OnCommand(command);
    platform::Dialog::SetModalHook<CRecordSheet>({});
    return pages;
  }
};

TEST_F(PersonalPagesTest, PageCommandsAreEnabledByTheirRules) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> selection;
    std::map<unsigned, bool> enabled;
  };
  const Case cases[] = {
      {"one local", {kA}, {{kParams, true}, {kMobility, true}, {kAlarms, true}, {kAnswerGroups, true}}},
      {"two local", {kA, kB}, {{kParams, true}, {kMobility, true}, {kAlarms, false}, {kAnswerGroups, false}}},
      {"one remote", {kRemote}, {{kParams, true}, {kMobility, true}, {kAlarms, false}, {kAnswerGroups, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.selection);
    for (const auto& [command, enabled] : c.enabled)
      EXPECT_EQ(Table().IsMenuCommandEnabled(command), enabled) << command;
  }
}

TEST_F(PersonalPagesTest, TheSheetOpensOnTheChosenPageAmongTheAllowedOnes) {
  std::string active;
  EXPECT_EQ(SheetPages(kAlarms, {kA}, active),
            (std::vector<std::string>{"Parameters", "Mobility", "Alarms", "Answer groups"}));
  EXPECT_EQ(active, "Alarms");
  EXPECT_EQ(SheetPages(kMobility, {kA, kB}, active), (std::vector<std::string>{"Parameters", "Mobility"}));
  EXPECT_EQ(active, "Mobility");
  EXPECT_EQ(SheetPages(kParams, {kRemote}, active),
            (std::vector<std::string>{"Parameters", "Mobility", "Answer groups"}));
  EXPECT_EQ(active, "Parameters");
}

}  // namespace
}  // namespace personal_pages_test
