// The system timeouts and the numbering plan through the program's own
// commands: a new configuration saved to a file holds every default item,
// and a file read shows both tables in the tree and the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "shell/ConfigFileChooser.h"
#include "shell/LinkFixture.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/ConfigFile.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "system/NumberingPlanRecords.h"
#include "system/SysTimeoutRecords.h"
#include "system/ui/NumberingPlanTable.h"
#include "system/ui/SysTimeoutTable.h"

namespace linktest {
namespace {

using testsupport::ConfigBuilder;
using testsupport::ConfigItemMap;

class SystemTablesWiringTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    InstallCommandHandlers();
    WireMainWindow(frame_.get());
  }
  void TearDown() override {
    SetConfigFileDialogHook(nullptr);
    WireMainWindow(nullptr);
    LinkFixture::TearDown();
  }
  // The file dialogs answer with this path.
  void ChooseFile(const std::string& path) {
    SetConfigFileDialogHook([path](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
      return ConfigFileDialogChoice{path, 1};
    });
  }
  // What a file holds, read into the data memory (which is emptied first).
  static ConfigItemMap ItemsOfFile(const std::string& path) {
    DataMem().Clear();
    EXPECT_TRUE(ReadConfigFile(path).Ok());
    return testsupport::DataMemItems();
  }
  static std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return std::string(text) + '\0';
  }
  // The list's cell of the row whose column `keyColumn` reads `key`.
  static std::string Cell(const std::string& key, int keyColumn, int column) {
    const CTab* tab = TheTab();
    for (int row = 0; row < tab->RowCount(); ++row)
      if (tab->CellText(row, keyColumn) == key) return tab->CellText(row, column);
    return "<no row>";
  }
  static std::vector<std::string> Leaves(int kind) {
    std::vector<std::string> texts;
    for (const auto& leaf : TheTree()->Root(kind).leaves) texts.push_back(leaf->item->text(0).toStdString());
    return texts;
  }
  // Shows the table as its root's "Show" does.
  void ShowTable(int kind, unsigned showCommand) {
    theApp().SelectedTableKind = kind;
    TheTree()->OnCommand(showCommand, 0);
    platform::DrainPostedMessages();
  }
};

TEST_F(SystemTablesWiringTest, NewConfigurationSavedToAFileHoldsEveryDefaultItem) {
  theApp().ModifiedOffline = 0;
  ASSERT_TRUE(Command(kCmdNewConfiguration));
  platform::DrainPostedMessages();
  const std::string path = TempPath("fresh.mem").toStdString();
  ChooseFile(path);
  // The operator group of a new configuration has no member yet: the check
  // reports it, and the user saves all the same.
  Prompts().Expect(platform::IDYES, "Be careful");
  Prompts().Expect(platform::IDOK, "File saving performed with success!");
  ASSERT_TRUE(Command(kCmdSaveFile));

  const ConfigItemMap items = ItemsOfFile(path);
  std::size_t timers = 0, codes = 0;
  for (const auto& [key, value] : items) {
    timers += TokenOfKey(key) == TOKEN_SYS_TIMEOUT;
    codes += TokenOfKey(key) == TOKEN_FEATURE_CODE;
  }
  EXPECT_EQ(timers, 124u);
  EXPECT_EQ(codes, 93u);
  const CSysTimeoutRecords defaultTimers;
  for (const auto& record : defaultTimers.View()) {
    const CSysTimeout& row = *record;
    auto it = items.find(MakeConfigKey(TOKEN_SYS_TIMEOUT, row.number));
    ASSERT_NE(it, items.end()) << row.number;
    EXPECT_EQ(it->second, Hex(row.value)) << row.number;
  }
  const CNumberingPlanRecords defaultPlan;
  for (const auto& record : defaultPlan.View()) {
    const CNumberingEntry& row = *record;
    auto it = items.find(MakeConfigKey(TOKEN_FEATURE_CODE, row.code));
    ASSERT_NE(it, items.end()) << row.code;
    EXPECT_EQ(it->second, row.digits + '\0') << row.code;
  }
}

TEST_F(SystemTablesWiringTest, ReadFileShowsBothTablesInTreeAndList) {
  theApp().ProfileLevel = 2;
  // A configuration holding a few timers and services, one unknown of each.
  const std::string path = TempPath("office.mem").toStdString();
  DataMem().Clear();
  testsupport::StoreItems(ConfigBuilder()
                              .Text(0x2601, 0x92, "12c")   // Reinvite T38: 300 ms
                              .Text(0x2601, 0x06, "5")     // no such timer
                              .Text(0x2501, 0x13, "70")    // Private directory
                              .Text(0x2501, 0x03, "4")     // no such service
                              .Items());
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  // Values of the configuration shown before, which the read must not keep.
  testsupport::LoadItems(ConfigBuilder().Text(0x2601, 0x01, "5").Text(0x2501, 0x0F, "6").Items());
  ASSERT_EQ(TheConfigImage().timeouts.FindByKey(0x01)->value, 5u);
  theApp().ModifiedOffline = 0;
  ChooseFile(path);

  ASSERT_TRUE(Command(kCmdReadFile));
  platform::DrainPostedMessages();

  // The tree: every timer and every service, with the values read.
  const std::vector<std::string> timers = Leaves(TK_SYSTEM_TIMEOUTS);
  EXPECT_EQ(timers.size(), 124u);
  EXPECT_NE(std::find(timers.begin(), timers.end(), "Reinvite T38"), timers.end());
  const std::vector<std::string> services = Leaves(TK_NUMBERING_PLAN);
  EXPECT_EQ(services.size(), 93u);
  EXPECT_NE(std::find(services.begin(), services.end(), "70 - Private directory"), services.end());
  EXPECT_NE(std::find(services.begin(), services.end(), "5 - Public directory"), services.end());

  // The list, each table in turn.
  ShowTable(TK_SYSTEM_TIMEOUTS, CSysTimeoutTable::kCmdShow);
  EXPECT_EQ(TheTab()->RowCount(), 124);
  EXPECT_EQ(Cell("Reinvite T38", 1, 2), "300");
  EXPECT_EQ(Cell("Selection", 1, 2), "60000");  // absent from the file: its default
  ShowTable(TK_NUMBERING_PLAN, CNumberingPlanTable::kCmdShow);
  EXPECT_EQ(TheTab()->RowCount(), 93);
  EXPECT_EQ(Cell("Private directory", 2, 1), "70");
  EXPECT_EQ(Cell("Public directory", 2, 1), "5");
  // Reading wrote nothing.
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_EQ(DataMem().Lookup(TOKEN_SYS_TIMEOUT, 0x01), nullptr);
}

}  // namespace
}  // namespace linktest
