// The System node: its leaves come from its leaf table, a leaf is shown only
// once its dialog or sheet is built, and a double click runs what the leaf
// opens. Its sheets are record sheets without keys whose pages are offered
// by the link, the profile, the system type and options word A.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ConfigFixture.h"
#include "support/ModuleFixture.h"
#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "platform/Texts.h"
#include "platform/ui/Dialog.h"
#include "system/EquipmentModel.h"
#include "system/PortLabel.h"
#include "system/ui/SystemNode.h"
#include "system/ui/SystemSheets.h"

namespace {

void OpenParameters() {}
void OpenErrors() {}
bool NotBuilt() { return false; }

class SystemNodeTest : public testsupport::ModuleFixture {
 protected:
  void SetUp() override {
    ModuleFixture::SetUp();
    // Nothing of the node may open a dialog the test did not expect.
    platform::Dialog::SetFallbackModalHook([](platform::Dialog& d) {
      ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
      return platform::IDCANCEL;
    });
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    ModuleFixture::TearDown();
  }
  CSystemNode& Node() { return dynamic_cast<CSystemNode&>(*tree->Module(TK_SYSTEM)); }
};

TEST_F(SystemNodeTest, TheProgramsNodeShowsItsBuiltLeavesAndEachOpensWhatItNames) {
  ASSERT_NE(RootItem(TK_SYSTEM), nullptr);
  EXPECT_EQ(RootItem(TK_SYSTEM)->text(0).toStdString(), "System");
  // The table holds the eight leaves in key order with their images.
  std::vector<std::uint32_t> keys;
  std::vector<int> images;
  for (const SystemLeafRow& row : SystemLeaves()) {
    keys.push_back(row.key);
    images.push_back(row.image);
  }
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(images, (std::vector<int>{16, 17, 19, 23, 20, 24, 1, 18}));
  struct Shown {
    std::uint32_t key;
    const char* text;
    int image;
    const char* opens;  // the title of the sheet or dialog
  };
  const Shown shown[] = {
      {0, "Parameters", 16, "System parameters"},
      {1, "Options", 17, "Various options"},
      {2, "Charges documentation", 19, "Charges documentation"},
      {3, "Network", 23, ""},
      {4, "Speed dial", 20, "Speed dial"},
      {5, "Automatic selection", 24, "Automatic selection"},
      {6, "Phoneboxes", 1, "Phoneboxes"},
      {7, "Error messages", 18, "Error messages"},
  };
  ASSERT_EQ(Node().LeafCount(), static_cast<int>(std::size(shown)));
  // The Ethernet port's settings, which the network sheet needs.
  const auto ethernetPort = static_cast<std::uint16_t>(GetEthernetSlot() << 8);
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x3307, ethernetPort, 0xC0A80080).Items());
  const std::string networkTitle = "Port configuration " + FormatPortLabel(ethernetPort >> 8, 0) + " (ETH)";
  std::string opened;
  platform::Dialog::SetFallbackModalHook([&](platform::Dialog& d) {
    opened = d.windowTitle().toStdString();
    return platform::IDCANCEL;
  });
  for (int leaf = 0; leaf < Node().LeafCount(); ++leaf) {
    const Shown& s = shown[leaf];
    SCOPED_TRACE(s.text);
    EXPECT_EQ(Node().LeafKey(leaf), s.key);
    EXPECT_EQ(LeafTexts(TK_SYSTEM)[static_cast<std::size_t>(leaf)], s.text);
    EXPECT_EQ(Node().LeafImage(leaf), s.image);
    opened.clear();
    DoubleClick(Leaf(TK_SYSTEM, leaf));
    EXPECT_EQ(opened, s.key == 3 ? networkTitle : s.opens);
  }
  // The leaves do not depend on the configuration: a rebuild over the items
  // loaded keeps them.
  const std::vector<std::string> texts = LeafTexts(TK_SYSTEM);
  tree->RebuildAll(false);
  EXPECT_EQ(LeafTexts(TK_SYSTEM), texts);
  EXPECT_EQ(texts.size(), std::size(shown));
}

TEST_F(SystemNodeTest, TheLeavesFollowTheLanguage) {
  platform::SetUiLanguage(platform::kLangItalian);
  tree->RebuildAll(false);
  const std::vector<std::string> italian = LeafTexts(TK_SYSTEM);
  platform::SetUiLanguage(platform::kLangEnglish);
  tree->RebuildAll(false);
  ASSERT_EQ(italian.size(), LeafTexts(TK_SYSTEM).size());
  EXPECT_NE(italian, LeafTexts(TK_SYSTEM));
  EXPECT_EQ(LeafTexts(TK_SYSTEM).front(), "Parameters");
}

TEST_F(SystemNodeTest, ABuiltLeafIsShownAndOneNotBuiltIsNot) {
  const SystemLeafRow leaves[] = {
      {0, 517, 16, OpenParameters, nullptr},    // built
      {1, 119, 17, OpenParameters, NotBuilt},   // a sheet without pages
      {3, 667, 23, nullptr, nullptr},           // a dialog not built
      {7, 623, 18, OpenErrors, nullptr},        // built
  };
  const std::vector<const SystemLeafRow*> shown = ShownSystemLeaves(leaves);
  EXPECT_EQ(shown, (std::vector<const SystemLeafRow*>{&leaves[0], &leaves[3]}));
  // The node shows the program's table so: every leaf of it is built.
  EXPECT_EQ(ShownSystemLeaves(SystemLeaves()).size(), SystemLeaves().size());
  EXPECT_EQ(Node().LeafCount(), static_cast<int>(SystemLeaves().size()));
}

TEST_F(SystemNodeTest, TheConditionsOfTheSheetsPages) {
  struct Case {
    const char* what;
    bool connected;
    int profile;
    int systemType;
    std::uint32_t optionsA;
    bool offLine, expansion, aboveInstaller, echo;
  };
  const Case cases[] = {
      {"off line, type 9, profile 1", false, 1, 9, 0x200014, true, false, false, false},
      {"connected, type 11", true, 1, 11, 0, false, true, false, false},
      {"types 10 and 12", false, 1, 10, 0, true, true, false, false},
      {"", false, 1, 12, 0, true, true, false, false},
      {"type 13", false, 1, 13, 0, true, false, false, false},
      {"profile 2, bit 31 clear", false, 2, 6, 0x7FFFFFFF, true, false, true, true},
      {"profile 2, bit 31 set", false, 2, 6, 0x80000000, true, false, true, false},
      {"profile 3", true, 3, 6, 0, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageContext context;
    context.connected = c.connected;
    context.profileLevel = c.profile;
    context.systemType = c.systemType;
    context.optionsA = c.optionsA;
    EXPECT_EQ(IsOffLine(context), c.offLine);
    EXPECT_EQ(IsExpansionUnit(context), c.expansion);
    EXPECT_EQ(IsAboveInstaller(context), c.aboveInstaller);
    EXPECT_EQ(OffersEchoSuppression(context), c.echo);
  }
}

}  // namespace
