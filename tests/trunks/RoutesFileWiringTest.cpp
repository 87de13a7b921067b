// Through the program as main() wires it: a configuration file read from the
// menu shows its routes and barring tables in the tree and the list, the
// extensions' route and barring views label them, and saving the file again
// changes none of its items.
#include <gtest/gtest.h>

#include <optional>

#include "extensions/ui/ExtensionViews.h"
#include "groups/WorkingModes.h"
#include "platform/Prompts.h"
#include "rules/TrunkRules.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "shell/ConfigFileChooser.h"
#include "shell/LinkFixture.h"
#include "shell/SplitterFrame.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/ConfigFile.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "trunks/ui/BarringTableList.h"
#include "trunks/ui/RouteTable.h"

namespace linktest {
namespace {

using testsupport::ConfigBuilder;
using testsupport::ConfigItemMap;
using Texts = std::vector<std::string>;

class RoutesFileWiringTest : public LinkFixture {
 protected:
  // The middle column of the main window, as the program's start builds it.
  void SetUp() override {
    LinkFixture::SetUp();
  }
  void TearDown() override {
    SetConfigFileDialogHook(nullptr);
    WireMainWindow(nullptr);
    LinkFixture::TearDown();
  }
  // Routes 0 and 3, barring tables 0, 2 and 5; extension 201 with route 3 as
  // default route and in mode 1, route 7 (none) in mode 0, barring tables 2
  // and 9 (none) in its trunk mask of mode 0 and table 5 in its locked mask
  // of mode 1.
  static std::vector<testsupport::ConfigItem> FileItems() {
    return ConfigBuilder()
        .Number(0x2718, ID_SYSTEM, 6)
        .Number(0x2AF0, 0x0600, 0x8001)  // company 0's operators and supervisor
        .Number(0x2AF1, 0x0600, 0x8001)
        .Number(0x2AE0, 0x0600, 0x8001)
        .Text(0x2301, 0x0300, "4201\x7f" "4202")
        .Number(0x2302, 0x0300, 1)
        .Text(0x2301, 0x0303, "4203")
        .Number(0x2302, 0x0303, 2)
        .Number(0x2303, 0x0303, 5)
        .Text(0x2C01, 0x0800, "?\x7f" "9,7812")
        .Text(0x2C01, 0x0802, "0039\x7f")
        .Text(0x2C01, 0x0805, "\x7f")
        .Extension(0x8001, 0x0101, "201", "Anna")
        .Number(0x0114, 0x8001, 0x0303)
        .Number(0x01F0, 0x8001, 1u << 7)
        .Number(0x01F1, 0x8001, 1u << 3)
        .Number(0x01C0, 0x8001, (1u << 2) | (1u << 9))
        .Number(0x01E1, 0x8001, 1u << 5)
        .Items();
  }
  void ChooseFile(const std::string& path) {
    SetConfigFileDialogHook([path](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
      return ConfigFileDialogChoice{path, 1};
    });
  }
  std::vector<std::string> Column(int column) const {
    Texts texts;
    for (int row = 0; row < TheTab()->RowCount(); ++row) texts.push_back(TheTab()->CellText(row, column));
    return texts;
  }
  ConfigItemMap ItemsOfFile(const std::string& path) {
    DataMem().Clear();
    EXPECT_TRUE(ReadConfigFile(path).Ok());
    return testsupport::DataMemItems();
  }
};

TEST_F(RoutesFileWiringTest, ReadFileShowsRoutesAndBarringTablesAndSavesThemUnchanged) {
  const std::string path = TempPath("routes.mem").toStdString();
  DataMem().Clear();
  testsupport::StoreItems(FileItems());
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  const ConfigItemMap fileItems = testsupport::ToItemMap(FileItems());
  DataMem().Clear();
  ChooseFile(path);

  ASSERT_TRUE(Command(kCmdReadFile));
  platform::DrainPostedMessages();

  EXPECT_EQ(TreeLeafTexts(TK_ROUTES), (Texts{"0", "3"}));
  EXPECT_EQ(TreeLeafTexts(TK_BARRING_TABLES), (Texts{"0", "2", "5"}));
  ASSERT_TRUE(TreeMenuCommand(TK_ROUTES, kCmdRouteShow));
  platform::DrainPostedMessages();
  EXPECT_EQ(Column(1), (Texts{"0", "3"}));
  EXPECT_EQ(Column(2), (Texts{"Fixed", "Sequential"}));
  EXPECT_EQ(Column(3), (Texts{"", "5"}));
  ASSERT_TRUE(TreeMenuCommand(TK_BARRING_TABLES, kCmdBarringShow));
  platform::DrainPostedMessages();
  EXPECT_EQ(Column(1), (Texts{"0", "2", "5"}));
  EXPECT_EQ(Column(2), (Texts{"?", "0039", ""}));
  EXPECT_EQ(Column(3), (Texts{"9,7812", "", ""}));

  // Saving again: the file holds the same items.
  ChooseFile(path);
  // The check notes the default route that mode 0's mask leaves out.
  Prompts().Expect(platform::IDYES, "Default route for the extension 201-Anna not enabled in 'Holidays mode'!");
  Prompts().Expect(platform::IDOK, "File saving performed with success!");
  ASSERT_TRUE(Command(kCmdSaveFile));
  platform::DrainPostedMessages();
  EXPECT_EQ(ItemsOfFile(path), fileItems);
}

TEST_F(RoutesFileWiringTest, ExtensionViewsLabelTheRoutesAndTablesThatExist) {
  const std::string path = TempPath("routes.mem").toStdString();
  DataMem().Clear();
  testsupport::StoreItems(FileItems());
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  DataMem().Clear();
  ChooseFile(path);
  ASSERT_TRUE(Command(kCmdReadFile));
  platform::DrainPostedMessages();
  testsupport::LoadWorkingModes(0, {"Night", "Day"});  // company 0's working modes

  ASSERT_TRUE(TreeMenuCommand(TK_EXTENSIONS, kViewRoutes));
  platform::DrainPostedMessages();
  EXPECT_EQ(Column(1), Texts{"201"});
  EXPECT_EQ(Column(2), Texts{"3"});   // default route
  EXPECT_EQ(Column(3), Texts{""});    // route 7 does not exist
  EXPECT_EQ(Column(4), Texts{"3"});
  ASSERT_TRUE(TreeMenuCommand(TK_EXTENSIONS, kViewBarring));
  platform::DrainPostedMessages();
  EXPECT_EQ(Column(2), Texts{"2"});   // trunk selection, mode 0: table 9 does not exist
  EXPECT_EQ(Column(7), Texts{"5"});   // phone locked, mode 1

  // Erasing route 3 and table 5 takes their labels out of the views.
  ASSERT_TRUE(EraseRoute(TheConfigImage().routes, 0x0303));
  ASSERT_TRUE(EraseBarringTable(TheConfigImage().barringTables, 0x0805));
  ASSERT_TRUE(TreeMenuCommand(TK_EXTENSIONS, kViewRoutes));
  platform::DrainPostedMessages();
  EXPECT_EQ(Column(2), Texts{"None"});
  EXPECT_EQ(Column(4), Texts{""});
  ASSERT_TRUE(TreeMenuCommand(TK_EXTENSIONS, kViewBarring));
  platform::DrainPostedMessages();
  EXPECT_EQ(Column(7), Texts{""});
}

}  // namespace
}  // namespace linktest
