// The configuration image held by the tree: roots, new configuration, the
// states before a load, refresh messages and the language change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "image/ConfigImage.h"
#include "platform/Texts.h"
#include "platform/ui/Dialog.h"
#include "kit/NexaloApp.h"
#include "shell/MainWindow.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"
#include "support/AppFixture.h"
#include "support/ClassName.h"
#include "support/ItemFeed.h"
#include "rules/PortUsers.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "system/PortTypes.h"
#include "system/SystemRecords.h"

namespace {

class TreeImageTest : public testsupport::AppFixture {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    ExpectRecordsFollowStoredItems();
    CloseWindow();
    AppFixture::TearDown();
  }
  // The main window as start-up makes it: its tree starts a new configuration.
  void MakeTree() {
    MainWindowParts window = AssembleMainWindow();
    frame = std::move(window.frame);
    tree = window.tree;
  }
  // The window goes with its tree.
  void CloseWindow() {
    tree = nullptr;
    frame.reset();
  }
  std::vector<std::string> RootTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) texts.push_back(tree->topLevelItem(i)->text(0).toStdString());
    return texts;
  }
  static std::vector<std::string> Texts(const std::vector<unsigned>& ids, int language) {
    std::vector<std::string> texts;
    for (unsigned id : ids) texts.push_back(platform::LoadTextIn(id, language));
    return texts;
  }
  void Feed(std::uint16_t token, std::uint16_t id, const std::string& text) {
    const std::string value = text + '\0';
    DataMem().Store(token, id, value.data(), value.size());
    ApplyConfigRecord(token, id, reinterpret_cast<const std::uint8_t*>(value.data()),
                      static_cast<std::uint16_t>(value.size()));
  }
  void Post(unsigned message, platform::WPARAM w, platform::LPARAM l) {
    platform::PostMessageTo(tree, message, w, l);
    platform::DrainPostedMessages();
  }

  std::unique_ptr<CSplitterFrame> frame;
  CTree* tree = nullptr;  // the frame's navigation tree
};

TEST_F(TreeImageTest, RootsFollowTheTableOrderWithAndWithoutIntercall) {
  const std::vector<unsigned> base = {117, 124, 480, 490, 537, 328, 331, 622, 1983, 458, 728, 832, 760, 942, 927};
  for (int intercall : {0, 1}) {
    SCOPED_TRACE(intercall);
    theApp().IntercallEnabled = intercall;
    MakeTree();
    std::vector<unsigned> ids = base;
    if (intercall) ids.push_back(1891);
    ids.push_back(1825);
    ids.push_back(1785);
    EXPECT_EQ(RootTexts(), Texts(ids, platform::kLangEnglish));
    EXPECT_EQ(tree->Root(TK_INTERCALL).rootItem != nullptr, intercall == 1);
    CloseWindow();
  }
}

TEST_F(TreeImageTest, NewConfigurationState) {
  theApp().ConfigFilePath = "old.mem";
  DataMem().Store(0x2406, 0x2000, "x", 2);  // left over from a former configuration
  MakeTree();
  EXPECT_EQ(DataMem().Lookup(0x2406, 0x2000), nullptr);
  EXPECT_NE(DataMem().Lookup(0x2401, 0x2000), nullptr);  // the "OPERATOR" group
  for (std::uint16_t pos = 0; pos < kCardPositions; ++pos) ASSERT_NE(DataMem().Lookup(0x3201, pos), nullptr) << pos;
  EXPECT_FALSE(TheConfigImage().equipment.model.portList.empty());
  EXPECT_EQ(ConfiguredSystemType(), 6);
  EXPECT_EQ(TheConfigImage().extensions.Count(), 2u);
  EXPECT_NE(TheConfigImage().extensions.FindByKey(0xFFFF), nullptr);
  EXPECT_NE(TheConfigImage().extensions.FindByKey(0xFFFE), nullptr);
  ASSERT_EQ(TheConfigImage().VoiceMailPorts().size(), 1u);
  EXPECT_EQ(TheConfigImage().VoiceMailPorts()[0].portCode, 0x0001);
  EXPECT_EQ(TheConfigImage().VoiceMailPorts()[0].value, 0x0900);
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_EQ(theApp().PbxGeneration, 6u);
  EXPECT_TRUE(theApp().ConfigFilePath.empty());
  EXPECT_EQ(theApp().TableFamily, 0);
  EXPECT_EQ(tree->Root(TK_EXTENSIONS).rootSelected, 1);
  EXPECT_EQ(tree->Root(TK_EXPANSIONS).rootSelected, 0);
  // The service extensions show only for a profile above Installer.
  EXPECT_TRUE(tree->Root(TK_EXTENSIONS).leaves.empty());
  theApp().ProfileLevel = 2;
  Post(platform::WM_REBUILD_TREE, 1, 0);
  EXPECT_EQ(tree->Root(TK_EXTENSIONS).leaves.size(), 2u);
}

TEST_F(TreeImageTest, HooksServeTheEquipmentFromTheImage) {
  MakeTree();
  EXPECT_EQ(ExtensionsOnPortText(PORT_CODE_HDLC).Bytes(), "4999");
  Feed(0x2710, 0x0500, "9");
  EXPECT_EQ(ConfiguredSystemType(), 9);
  Feed(0x2710, 0x0500, "ff");  // not a system type the tables know
  EXPECT_EQ(ConfiguredSystemType(), 6);
  CloseWindow();
  EXPECT_EQ(ExtensionsOnPortText(PORT_CODE_HDLC).Bytes(), "");
  EXPECT_EQ(ConfiguredSystemType(), 6);
}

TEST_F(TreeImageTest, DestroyTablesFreesRecordsButKeepsMemoryAndRoots) {
  MakeTree();
  Feed(0x0102, 0x8001, "201");
  Feed(0x3801, 0x0001, "8001");  // a phone box of the extension
  ASSERT_EQ(TheConfigImage().phoneBoxes.Records().size(), 1u);
  EXPECT_EQ(TheConfigImage().phoneBoxes.Records()[0]->extensionKey, 0x8001);
  Feed(0x2801, 0x070A, "c18");
  Feed(0x2701, 0x0500, "Office");
  Feed(0x2709, 0x0500, "ff");
  Feed(0x270A, 0x0500, "8");
  const std::size_t items = DataMem().Size();
  const int roots = tree->topLevelItemCount();
  tree->DestroyTables();
  EXPECT_EQ(TheConfigImage().extensions.Count(), 0u);
  EXPECT_TRUE(TheConfigImage().phoneBoxes.Records().empty());
  EXPECT_EQ(TheConfigImage().holidays.Count(), 0u);
  // The system record is back to what a configuration without items means.
  EXPECT_EQ(TheConfigImage().system.Record().name.Bytes(), "");
  EXPECT_EQ(TheConfigImage().system.Record().options1, 0u);
  EXPECT_EQ(TheConfigImage().system.Record().options2, 0u);
  EXPECT_TRUE(TheConfigImage().VoiceMailPorts().empty());
  EXPECT_EQ(DataMem().Size(), items);
  EXPECT_EQ(tree->topLevelItemCount(), roots);
  RecordsLeftApart("the tree frees the records and keeps the data memory: what this test checks");
}

TEST_F(TreeImageTest, ResetBeforeLoadClearsWhatALoadMayNotRewrite) {
  MakeTree();
  testsupport::LoadItemText(TOKEN_PORT_OPTIONS, 0x0000, "1000");
  const CPortInfo* eth = FindPortInfo(TheConfigImage().equipment.model.portList, 0, 0);
  ASSERT_NE(eth, nullptr);
  ASSERT_EQ(eth->options, 0x1000u);
  tree->ResetBeforeLoad();
  EXPECT_EQ(eth->options, 0u);
  RecordsLeftApart("the reset before a load clears the port's options, which the load then rewrites");
}

TEST_F(TreeImageTest, RefreshSelectsNewKeysOrKeepsTheSelection) {
  theApp().ProfileLevel = 0;
  MakeTree();
  for (std::uint16_t key : {0x8001, 0x8002, 0x8003}) Feed(0x0102, key, std::to_string(key & 0xFF));
  Post(platform::WM_REBUILD_TREE, 1, 0);
  ASSERT_EQ(tree->Root(0).leaves.size(), 3u);
  EXPECT_TRUE(tree->GetSelectedKeys(0).empty());

  // Records created by a page: exactly their keys get selected.
  tree->extensions.keysToSelect = {0x8002};
  Post(platform::WM_REFRESH_TABLE, 0, 1);
  EXPECT_EQ(tree->GetSelectedKeys(0), (std::vector<std::uint32_t>{0x8002}));
  EXPECT_EQ(tree->Root(0).anchorItem, tree->Root(0).leaves[1]->item);
  EXPECT_TRUE(tree->extensions.keysToSelect.empty());
  // Leaf 1 shows the record of that key (the service extensions are hidden;
  // the table list keeps the records in its own order).
  EXPECT_EQ(tree->extensions.SelectedRecords(),
            (std::vector<const CExtension*>{TheConfigImage().extensions.FindByKey(0x8002)}));

  // A plain refresh keeps the selection by key, wherever the record now is.
  Feed(0x0102, 0x8000, "0");
  Post(platform::WM_REFRESH_TABLE, 0, 0);
  ASSERT_EQ(tree->Root(0).leaves.size(), 4u);
  EXPECT_EQ(tree->GetSelectedKeys(0), (std::vector<std::uint32_t>{0x8002}));

  // A full rebuild refills the extensions through their rows, which keep the
  // selection too.
  Post(platform::WM_REBUILD_TREE, 0, 0);
  EXPECT_EQ(tree->GetSelectedKeys(0), (std::vector<std::uint32_t>{0x8002}));
}

TEST_F(TreeImageTest, RefreshOfKindsWithoutRowsOrOutOfRangeDoesNothing) {
  MakeTree();
  frame->ShowRightPane(false);  // the table list in the right-hand column
  const int roots = tree->topLevelItemCount();
  for (platform::WPARAM kind : {7u, 14u, 15u}) {
    Post(platform::WM_REFRESH_TABLE, kind, 1);
    EXPECT_EQ(theApp().TableFamily, static_cast<int>(kind));  // the shown table still follows
  }
  Post(platform::WM_REFRESH_TABLE, 18, 0);
  Post(platform::WM_REFRESH_TABLE, static_cast<platform::WPARAM>(-1), 0);
  EXPECT_EQ(theApp().TableFamily, 15);
  EXPECT_EQ(tree->topLevelItemCount(), roots);

  frame->ShowRightPane(true);  // the equipment view instead: the table column collapses
  Post(platform::WM_REFRESH_TABLE, 2, 0);
  EXPECT_EQ(theApp().TableFamily, 15);
  Post(platform::WM_REBUILD_TREE, 1, 0);
  EXPECT_EQ(theApp().TableFamily, 0);
}

TEST_F(TreeImageTest, SelectTableClearsOtherKindsLeaves) {
  theApp().ProfileLevel = 2;
  MakeTree();
  tree->Root(0).leaves[0]->selected = 1;
  tree->SelectTable(TK_GROUPS);
  EXPECT_EQ(tree->Root(TK_GROUPS).rootSelected, 1);
  EXPECT_EQ(tree->Root(0).rootSelected, 0);
  EXPECT_EQ(tree->Root(0).leaves[0]->selected, 0);
  tree->SelectTable(99);  // out of range: nothing
  EXPECT_EQ(tree->Root(TK_GROUPS).rootSelected, 1);
}

TEST_F(TreeImageTest, LanguageChangeRetextsRootsAndKeepsLeaves) {
  theApp().ProfileLevel = 2;
  MakeTree();
  tree->Root(0).leaves[1]->selected = 1;
  platform::SetUiLanguage(platform::kLangItalian);
  Post(platform::WM_LANGUAGE_CHANGED, 0, 0);
  EXPECT_EQ(RootTexts().front(), platform::LoadTextIn(117, platform::kLangItalian));
  EXPECT_EQ(RootTexts().back(), platform::LoadTextIn(1785, platform::kLangItalian));
  EXPECT_EQ(tree->Root(0).leaves.size(), 2u);
  // The leaves are built anew: Extensions is current with its root highlighted.
  EXPECT_TRUE(tree->GetSelectedKeys(0).empty());
  EXPECT_EQ(tree->Root(0).rootSelected, 1);
}

TEST_F(TreeImageTest, ProfileGrantOpensTheHeldLeafOnlyWhenItExists) {
  std::vector<std::string> opened;  // the class names of the dialogs, each cancelled at once
  platform::Dialog::SetFallbackModalHook([&opened](platform::Dialog& d) {
    opened.push_back(testsupport::ClassName(d));
    return platform::IDCANCEL;
  });
  theApp().ProfileLevel = 1;  // the granted profile
  MakeTree();
  auto selectedKeys = [this] {
    std::vector<std::uint32_t> keys;
    for (int kind = 0; kind < kTableKindCount; ++kind)
      for (std::uint32_t key : tree->GetSelectedKeys(kind)) keys.push_back(key);
    return keys;
  };

  // Nothing to open: no leaf with the key nor at the index, no root, no kind.
  tree->held.key = 0x8001;
  tree->held.index = 0;
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_EXTENSIONS, 1);
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_TRUNK_NUMBERS, 1);
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_INTERCALL, 1);
  Post(platform::WM_CONTINUE_AFTER_PROFILE, 40, 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(selectedKeys().empty());
  EXPECT_EQ(tree->Root(TK_EXTENSIONS).anchorItem, nullptr);

  // Once the record is there, its leaf is selected and opened, wherever the
  // held index pointed.
  Feed(0x0102, 0x8000, "200");
  Feed(0x0102, 0x8001, "201");
  Post(platform::WM_REBUILD_TREE, 1, 0);
  ASSERT_EQ(tree->Root(TK_EXTENSIONS).leaves.size(), 2u);
  tree->held.index = 0;
  Post(platform::WM_CONTINUE_AFTER_PROFILE, TK_EXTENSIONS, 1);
  EXPECT_EQ(opened, std::vector<std::string>{"CRecordSheet"});
  EXPECT_EQ(selectedKeys(), std::vector<std::uint32_t>{0x8001});
  EXPECT_EQ(tree->Root(TK_EXTENSIONS).anchorItem, tree->Root(TK_EXTENSIONS).leaves[1]->item);
}

}  // namespace
