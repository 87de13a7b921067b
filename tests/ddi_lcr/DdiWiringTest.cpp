// The program as main() builds it reads a configuration file with DDI tables
// and Intercall items: the tree and the list show the tables, the Intercall
// branch appears with the "i" argument, the extensions' DDI/POA view names
// the tables, and saving the configuration again changes none of its items.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "shell/AppCommands.h"
#include "shell/AppStartup.h"
#include "shell/AppWiring.h"
#include "shell/ConfigFileChooser.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/ConfigFile.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"

namespace {

using testsupport::ConfigItemMap;
using testsupport::DataMemItems;
using Texts = std::vector<std::string>;

class DdiWiringTest : public testsupport::ConfigFixture {
 protected:
  void TearDown() override {
    SetConfigFileDialogHook(nullptr);
    ConfigFixture::TearDown();
  }
  // The sample with two DDI tables, the tables named by two extensions, and
  // Intercall events and destinations, saved as a whole configuration.
  std::string WriteConfigurationFile() {
    auto items = testsupport::SampleConfiguration();
    testsupport::ConfigBuilder b;
    b.Text(0x3500, 0x0E01, "Day")
        .Text(0x3501, 0x0E01, "0")
        .Text(0x3601, 0x0E01, "11\x7f" "8001\x7f" "Bar\x7f" "5\x7f" "74\x7f" "1\x7f" "2")
        .Text(0x3702, 0x0E01, "12\x7f" "8000\x7f\x7f\x7f" "0\x7f" "0")
        .Text(0x3500, 0x0E03, "Night")
        .Text(0x3603, 0x0E03, "3\x7f" "d0b\x7f" "Closed\x7f\x7f" "0\x7f" "0\x7f" "0")
        .Number(0x011B, 0x8001, 0x0E01)
        .Number(0x011B, 0x8002, 0x0E03)
        .Number(0x0432, 0x8001, 5)
        .Text(0x6001, 0x84, "Speech")
        .Text(0x6001, 0x99, "Fire")
        .Text(0x6011, 0, "5\x7f" "99\x7f" "8001");
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    DataMem().Clear();
    testsupport::StoreItems(items);
    const std::string path = TempPath("ddi.mem").toStdString();
    EXPECT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
    fileItems_ = DataMemItems();
    DataMem().Clear();
    return path;
  }
  // Starts the program with the arguments and reads the file with its Read command.
  void StartAndRead(const std::string& path, QStringList arguments) {
    AppStartOptions options;
    options.arguments = std::move(arguments);
    options.instanceName = TempPath("instance");
    options.showMainWindow = false;
    ASSERT_TRUE(startup_.InitInstance(options));
    SetConfigFileDialogHook([path](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
      return ConfigFileDialogChoice{path, 1};
    });
    ASSERT_TRUE(OnCommand(kCmdReadFile));
    platform::DrainPostedMessages();
  }
  void Stop() {
    WireMainWindow(nullptr);
    startup_.ExitInstance();
  }
  static Texts Leaves(int kind) {
    Texts texts;
    for (const auto& leaf : TheTree()->Root(kind).leaves) texts.push_back(leaf->item->text(0).toStdString());
    return texts;
  }
  static Texts Column(int column) {
    Texts texts;
    for (int row = 0; row < TheTab()->RowCount(); ++row) texts.push_back(TheTab()->CellText(row, column));
    return texts;
  }

  CAppStartup startup_;
  ConfigItemMap fileItems_;
};

TEST_F(DdiWiringTest, AReadFileShowsTheDdiTablesAndSavesThemUnchanged) {
  const std::string path = WriteConfigurationFile();
  StartAndRead(path, {"Tor@k", "i"});
  ASSERT_NE(TheTree(), nullptr);
  EXPECT_EQ(DataMemItems(), fileItems_);

  EXPECT_EQ(Leaves(TK_DDI), (Texts{"1-Day", "3-Night"}));
  theApp().SelectedTableKind = TK_DDI;
  TheTree()->OnCommand(32852, 0);  // "Show" of the DDI root menu
  platform::DrainPostedMessages();
  EXPECT_EQ(theApp().TableFamily, TK_DDI);
  EXPECT_EQ(Column(1), (Texts{"1", "3"}));
  EXPECT_EQ(Column(2), (Texts{"Day", "Night"}));
  EXPECT_EQ(Column(3), (Texts{"0", ""}));

  // The Intercall branch, and the records it holds.
  ASSERT_NE(TheTree()->Root(TK_INTERCALL).rootItem, nullptr);
  EXPECT_EQ(TheConfigImage().intercall.Events().size(), 2u);  // the file's, not the defaults
  ASSERT_EQ(TheConfigImage().intercall.Destinations().size(), 1u);
  EXPECT_EQ(TheConfigImage().intercall.Destinations()[0]->eventId, 0x99);

  // The extensions' DDI/POA view names each extension's table.
  theApp().SelectedTableKind = TK_EXTENSIONS;
  TheTree()->OnCommand(kViewDdi, 0);
  platform::DrainPostedMessages();
  std::map<std::string, std::string> tableOf;
  const Texts numbers = Column(1), tables = Column(3);
  for (std::size_t row = 0; row < numbers.size(); ++row) tableOf[numbers[row]] = tables[row];
  EXPECT_EQ(tableOf["200"], "");
  EXPECT_EQ(tableOf["201"], "1-Day");
  EXPECT_EQ(tableOf["202"], "3-Night");

  // Saving again writes the items as they were read.
  const std::string again = TempPath("again.mem").toStdString();
  SetConfigFileDialogHook([again](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
    return ConfigFileDialogChoice{again, 1};
  });
  Prompts().AllowAny();  // the consistency check's question and the saved-file notice
  ASSERT_TRUE(OnCommand(kCmdSaveFile));
  platform::DrainPostedMessages();
  DataMem().Clear();
  ASSERT_TRUE(ReadConfigFile(again).Ok());
  EXPECT_EQ(DataMemItems(), fileItems_);
  Stop();
}

TEST_F(DdiWiringTest, WithoutTheIntercallArgumentTheBranchIsAbsentButItsItemsAreRead) {
  const std::string path = WriteConfigurationFile();
  StartAndRead(path, {"Tor@k"});
  ASSERT_NE(TheTree(), nullptr);
  EXPECT_EQ(TheTree()->Root(TK_INTERCALL).rootItem, nullptr);
  EXPECT_EQ(TheConfigImage().intercall.Events().size(), 2u);
  EXPECT_EQ(TheConfigImage().intercall.Destinations().size(), 1u);
  Stop();
}

}  // namespace
