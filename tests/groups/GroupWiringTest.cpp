// The call groups through the program's own wiring: a configuration file read
// shows them in the tree and the table list, and the extension views name
// them; the erase command deletes a group with its references.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "extensions/ui/ExtensionViews.h"
#include "groups/ui/GroupTable.h"
#include "platform/Messages.h"
#include "shell/AppCommands.h"
#include "shell/AppViews.h"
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

namespace linktest {
namespace {

using testsupport::ConfigBuilder;

class GroupWiringTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
  }
  void TearDown() override {
    WireMainWindow(nullptr);
    LinkFixture::TearDown();
  }
  // The office with three groups saved to a file, then read by the command.
  void ReadOfficeWithGroups() {
    DataMem().Clear();
    testsupport::StoreItems(OfficeConfiguration());
    testsupport::StoreItems(ConfigBuilder()
                                .Text(0x2401, 0x2001, "691")
                                .Text(0x2402, 0x2001, "Sales")
                                .Text(0x2404, 0x2001, "8001\x7f" "8000")
                                .Text(0x2406, 0x2001, "8000")
                                .Number(0x2403, 0x2001, 1)
                                .Text(0x2401, 0x2002, "692")
                                .Number(0x2405, 0x2002, 2)  // queuing only: listed among the diversions
                                .Text(0x2401, 0x2305, "700")  // a group of node 3
                                .Text(0x2402, 0x2305, "Remote")
                                .Text(0x2905, 0x2305, "Hotline")
                                .Number(0x011B, office::kDesk, 0x0E01)  // a DDI table, shown in the DDI view
                                .Number(0x0122, office::kDesk, 0x2001)  // wrong-dial destination: group 691
                                .Items());
    const std::string path = TempPath("groups.mem").toStdString();
    ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
    DataMem().Clear();
    SetConfigFileDialogHook([path](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
      return ConfigFileDialogChoice{path, 1};
    });
    ASSERT_TRUE(Command(kCmdReadFile));
    platform::DrainPostedMessages();
    SetConfigFileDialogHook(nullptr);
  }
  // Shows a table as a click on its root does, in the given view.
  void ShowTable(int kind, unsigned view) {
    theApp().SelectedTableKind = kind;
    TheTree()->OnCommand(view, 0);
    ShowTableFamily(kind);
    platform::DrainPostedMessages();
  }
  std::vector<std::vector<std::string>> Rows(int columns) const {
    std::vector<std::vector<std::string>> rows;
    const CTab* tab = TheTab();
    for (int r = 0; r < tab->RowCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 1; c < columns; ++c) row.push_back(tab->CellText(r, c));
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(GroupWiringTest, AFileReadShowsTheGroupsInTreeAndList) {
  ReadOfficeWithGroups();
  EXPECT_EQ(TreeLeafTexts(TK_GROUPS), (std::vector<std::string>{"690-OPERATOR", "691-Sales", "692", "700-Remote"}));
  ASSERT_EQ(TheConfigImage().groups.FindByKey(0x2305)->acdNumbers.size(), 1u);

  ShowTable(TK_GROUPS, kGroupViewDefault);
  EXPECT_NE(theApp().TitleText.find("Groups"), std::string::npos);
  // Sorted by number: node, id, number, name, type.
  EXPECT_EQ(Rows(6), (std::vector<std::vector<std::string>>{{"0", "0", "690", "OPERATOR", "Progressive"},
                                                             {"0", "1", "691", "Sales", "Parallel"},
                                                             {"0", "2", "692", "", "Progressive"},
                                                             {"3", "5", "700", "Remote", "Progressive"}}));
  ShowTable(TK_GROUPS, kGroupViewMembers);
  EXPECT_EQ(Rows(3), (std::vector<std::vector<std::string>>{
                         {"690", "200-Reception"}, {"691", "201-Desk, 200-Reception"}, {"692", ""}, {"700", ""}}));
  ShowTable(TK_GROUPS, kGroupViewExclusions);
  EXPECT_EQ(Rows(3)[1], (std::vector<std::string>{"691", "200-Reception"}));
  ShowTable(TK_GROUPS, kGroupViewDiversions);
  EXPECT_EQ(Rows(5), (std::vector<std::vector<std::string>>{{"692", "", "Queuing on extension call", ""}}));

  // A click on "Name" sorts by name; the leaves follow the list's order.
  ShowTable(TK_GROUPS, kGroupViewDefault);
  platform::PostMessageTo(TheTree(), platform::WM_SORT_TABLE, 4, 0);
  platform::DrainPostedMessages();
  EXPECT_EQ(TreeLeafTexts(TK_GROUPS), (std::vector<std::string>{"692", "690-OPERATOR", "700-Remote", "691-Sales"}));
}

TEST_F(GroupWiringTest, ExtensionViewsNameTheGroups) {
  ReadOfficeWithGroups();
  ShowTable(TK_EXTENSIONS, kViewGroups);
  EXPECT_EQ(Rows(3), (std::vector<std::vector<std::string>>{{"200", "690-OPERATOR, 691-Sales"}, {"201", "691-Sales"}}));
  ShowTable(TK_EXTENSIONS, kViewDdi);
  bool found = false;
  for (const auto& row : Rows(5))
    if (row[0] == "201") {
      found = true;
      EXPECT_EQ(row[3], "691-Sales");
    }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace linktest
