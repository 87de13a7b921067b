// A configuration file read through the program's own command: both trunk
// tables fill the tree and the list with their labels, the destination
// labels find them, and saving the configuration again changes no item.
#include <gtest/gtest.h>

#include "TrunkTableFixture.h"
#include "shell/AppViews.h"
#include "shell/ConfigFileChooser.h"
#include "shell/FileCommands.h"
#include "kit/NexaloApp.h"
#include "store/ConfigFile.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "ui_helpers/ui/DestLabels.h"
#include "kit/RecordSheet.h"
#include "trunks/ui/ModTkN.h"
#include "trunks/ui/NewTkN.h"
#include <algorithm>

namespace trunktest {
namespace {

// Narrows the comparisons to item classes 0x20 and 0x21, so a difference in another class does not
// fail these tests.
bool IsTrunkClass(std::uint8_t cls) { return cls == 0x20 || cls == 0x21; }

class TrunkFileWiringTest : public TrunkTableFixture {
 protected:
  void SetUp() override {
    TrunkTableFixture::SetUp();
    ViewHooks().tree = tree;  // as the program wires its tree
    // The hook reads path_ when the dialog would open, not here, so a test may set the path after
    // SetUp but must do so before OnReadFile.
    SetConfigFileDialogHook([this](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
      return ConfigFileDialogChoice{path_, 1};
    });
  }
  void TearDown() override {
    // The hook holds this fixture's address; left in place, a later file dialog would reach a
    // destroyed object.
    SetConfigFileDialogHook({});
    TrunkTableFixture::TearDown();
  }
  std::string path_;
};

TEST_F(TrunkFileWiringTest, AReadFileShowsBothTablesAndSavesBackUnchanged) {
  // The fixture's items as a file, then an empty program reads it.
  path_ = TempPath("trunks.mem").toStdString();
  ASSERT_TRUE(SaveConfigFile(path_, CONFIG_FILE_ALL).Ok());
  // Taken while the store still holds the fixture's items; both comparisons below go back to this
  // copy.
  const testsupport::ConfigItemMap original = testsupport::FilterByClass(testsupport::DataMemItems(), IsTrunkClass);
  // Without a fixed count, a filter that let nothing through would make the later comparisons hold
  // between empty maps.
  ASSERT_EQ(original.size(), 29u);
  // Store, image and tree are all emptied, so the leaves seen after the read can come only from
  // the file.
  DataMem().Clear();
  TheConfigImage().Clear();
  tree->RebuildAll(false);
  ASSERT_TRUE(LeafKeys(TK_TRUNK_NUMBERS).empty());
  theApp().ModifiedOffline = 0;

  OnReadFile();
  platform::DrainPostedMessages();

  EXPECT_EQ(LeafTexts(TK_TRUNK_LINES),
            (std::vector<std::string>{"0-1 (2/01)", "0-2 (2/01)", "0-4 (0/00)", "1-3 (3/00)"}));
  EXPECT_EQ(LeafTexts(TK_TRUNK_NUMBERS), (std::vector<std::string>{"0-0551234 (Main)", "1-0559999", "3-voip"}));
  theApp().EquipmentShown = 0;
  // Both tables fill the same list, so a column must be read before the other table's refresh
  // replaces the rows.
  Numbers().RefreshList(true);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"0551234", "0559999", "voip"}));
  Lines().RefreshList(true);
  EXPECT_EQ(Column(3), (std::vector<std::string>{"2/01", "2/01", "0/00", "3/00"}));
  // The labels of keys that point at them.
  EXPECT_EQ(FormatDestinationCode(0x4203).Bytes(), "T. 1-3 (3/00)");
  EXPECT_EQ(FormatDestinationCode(0x0201).Bytes(), "0559999");
  EXPECT_EQ(FormatTrunkLineName(0x4009), "?");

  // Loading wrote nothing; saving again gives the same items.
  EXPECT_EQ(testsupport::FilterByClass(testsupport::DataMemItems(), IsTrunkClass), original);
  const std::string again = TempPath("again.mem").toStdString();
  ASSERT_TRUE(SaveConfigFile(again, CONFIG_FILE_ALL).Ok());
  // The second file is read into an emptied store, so the comparison sees what was written to disk
  // and not leftovers.
  DataMem().Clear();
  ASSERT_TRUE(ReadConfigFile(again).Ok());
  EXPECT_EQ(testsupport::FilterByClass(testsupport::DataMemItems(), IsTrunkClass), original);
}

TEST_F(TrunkFileWiringTest, AfterAReadTheNumberDialogsAndSheetOpenFromTheMenusAndADoubleClick) {
  path_ = TempPath("numbers.mem").toStdString();
  ASSERT_TRUE(SaveConfigFile(path_, CONFIG_FILE_ALL).Ok());
  DataMem().Clear();
  TheConfigImage().Clear();
  tree->RebuildAll(false);
  OnReadFile();
  platform::DrainPostedMessages();

  int others = 0;
  // Catches a dialog that has no hook of its own; the count must still be 0 at the end.
  platform::Dialog::SetFallbackModalHook([&](platform::Dialog&) {
    ++others;
    return platform::IDCANCEL;
  });
  theApp().SelectedTableKind = TK_TRUNK_NUMBERS;
  int newDialogs = 0;
  platform::Dialog::SetModalHook<CNewTkN>([&](CNewTkN& d) {
    ++newDialogs;
    // Numbers 0, 1 and 3 exist, so the proposal is the first gap, 2, and not 4.
    EXPECT_EQ(d.GetItemText(CNewTkN::kIdEdit), "2");
    return platform::IDCANCEL;
  });
  tree->OnCommand(kCmdTknAdd, 0);
  EXPECT_EQ(newDialogs, 1);

  Select(TK_TRUNK_NUMBERS, {0x0201});
  Numbers().UpdateMenus();
  platform::Dialog::SetModalHook<CModTkN>([](CModTkN& d) {
    d.SetItemText(CModTkN::kNameEdit, "Shop");
    d.PressButton(platform::IDOK);
    return d.result();
  });
  tree->OnCommand(kCmdTknModify, 0);
  EXPECT_EQ(TheConfigImage().trunkNumbers.FindByKey(0x0201)->name.Bytes(), "Shop");

  std::string activePage;
  platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
    activePage = sheet.ActivePage()->Caption();
    return platform::IDCANCEL;
  });
  // OpenItem takes a position among the leaves, not a key, so the key's place is looked up first.
  const std::vector<std::uint32_t> keys = LeafKeys(TK_TRUNK_NUMBERS);
  const auto leaf = std::find(keys.begin(), keys.end(), 0x0201u);
  ASSERT_NE(leaf, keys.end());
  tree->OpenItem(TK_TRUNK_NUMBERS, static_cast<int>(leaf - keys.begin()));
  EXPECT_EQ(activePage, "Trunk lines' list");
  EXPECT_EQ(others, 0);
  // The hooks refer to local variables of this test and must be gone before those are.
  platform::Dialog::ClearModalHooks();
}

}  // namespace
}  // namespace trunktest
