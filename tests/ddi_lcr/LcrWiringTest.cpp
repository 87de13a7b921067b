// Least-cost routing in the program as main() wires it: a configuration file
// read shows the carriers in the tree and, after "Show", in the list; saving
// it again writes the same items; a least-cost-routing file replaces only
// that part; a read from the PBX shows its carriers too.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "ddi_lcr/ui/LcrTable.h"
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

namespace linktest {
namespace {

using Texts = std::vector<std::string>;

class LcrWiringTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
  }
  void TearDown() override {
    SetConfigFileDialogHook(nullptr);
    WireMainWindow(nullptr);
    LinkFixture::TearDown();
  }
  // The next file dialog chooses this path and filter entry (1 whole
  // configuration, 3 least-cost routing).
  void Choose(const std::string& path, int filter) {
    SetConfigFileDialogHook([path, filter](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
      return ConfigFileDialogChoice{path, filter};
    });
  }
  static Texts Leaves() {
    Texts texts;
    for (const auto& leaf : TheTree()->Root(TK_LEAST_COST_ROUTING).leaves)
      texts.push_back(leaf->item->text(0).toStdString());
    return texts;
  }
  static Texts Row(int row) {
    Texts texts;
    for (int c = 1; c <= 4; ++c) texts.push_back(TheTab()->CellText(row, c));
    return texts;
  }
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(LcrWiringTest, AFileReadShowsTheCarriersAndSavesThemUnchanged) {
  const std::string path = TempPath("office.mem").toStdString();
  testsupport::StoreItems(testsupport::SampleConfiguration());
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  const std::string fileBytes = FileBytes(path);
  DataMem().Clear();
  theApp().ModifiedOffline = 0;

  Choose(path, 1);
  ASSERT_TRUE(Command(kCmdReadFile));
  ASSERT_TRUE(Pump([] { return Leaves().size() == 2; }));
  EXPECT_EQ(Leaves(), (Texts{"1-TelA", "2-TelB"}));

  // "Show" on the table's root menu puts the carriers into the list.
  theApp().SelectedTableKind = TK_LEAST_COST_ROUTING;
  TheTree()->OnCommand(kCmdLcrShow, 0);
  ASSERT_TRUE(Pump([] { return TheTab()->RowCount() == 2; }));
  EXPECT_EQ(theApp().TableFamily, TK_LEAST_COST_ROUTING);
  EXPECT_EQ(Row(0), (Texts{"1", "TelA", "1055", "Default route"}));
  EXPECT_EQ(Row(1), (Texts{"2", "TelB", "", "Route 0"}));
  const CLcrCarrier* telA = TheConfigImage().lcr.FindCarrier(testsupport::sample::kCarrierA);
  ASSERT_NE(telA, nullptr);
  EXPECT_EQ(telA->ScaleCount(), 2u);
  EXPECT_EQ(telA->freeTotal.value, 3600u);

  // Saved again, the file holds the same items byte for byte.
  const std::string again = TempPath("again.mem").toStdString();
  Choose(again, 1);
  // The operator group of a new configuration has no member yet: the check
  // reports it, and the user saves all the same.
  Prompts().Expect(platform::IDYES, "Be careful");
  Prompts().Expect(platform::IDOK, "File saving performed with success!");
  ASSERT_TRUE(Command(kCmdSaveFile));
  EXPECT_EQ(FileBytes(again), fileBytes);
}

TEST_F(LcrWiringTest, ALeastCostRoutingFileReplacesOnlyThatPart) {
  // A file with one carrier and one dialling code.
  const std::vector<testsupport::ConfigItem> file =
      testsupport::ConfigBuilder().DialCode(0x0A03, "Europe", "00").Carrier(0x0B07, "EuroTel", "", 0x7FFF).Items();
  testsupport::StoreItems(file);
  const std::string path = TempPath("routing.lcr").toStdString();
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_LCR).Ok());
  for (const testsupport::ConfigItem& item : file) DataMem().Remove(MakeConfigKey(item.token, item.id));
  LoadSample();  // the configuration in memory: two carriers, two codes
  platform::DrainPostedMessages();
  theApp().ModifiedOffline = 0;

  Choose(path, 3);
  Prompts().AllowAny();
  ASSERT_TRUE(Command(kCmdReadFile));
  ASSERT_TRUE(Pump([] { return Leaves() == Texts{"7-EuroTel"}; }));
  const CLcrRecords& lcr = TheConfigImage().lcr;
  ASSERT_EQ(lcr.DialCodes().size(), 1u);
  EXPECT_EQ(lcr.DialCodes()[0]->name.Bytes(), "Europe");
  EXPECT_EQ(lcr.DialCodes()[0]->codes, Texts{"00"});
  EXPECT_EQ(DataMem().Lookup(0x3103, testsupport::sample::kCarrierA), nullptr);
  EXPECT_NE(DataMem().Lookup(0x0102, testsupport::sample::kOperator), nullptr);  // the rest stays
}

TEST_F(LcrWiringTest, AReadFromThePbxShowsItsCarriers) {
  ConnectAndRead();
  ASSERT_TRUE(Pump([] { return Leaves().size() == 1; }));
  EXPECT_EQ(Leaves(), Texts{"1-Carrier A"});
  const CLcrCarrier* carrier = TheConfigImage().lcr.FindCarrier(0x0B01);
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->macro, "1055");
  ASSERT_NE(TheConfigImage().lcr.FindDialCode(0x0A00), nullptr);
  EXPECT_EQ(TheConfigImage().lcr.FindDialCode(0x0A00)->codes, (Texts{"3", "34"}));
}

}  // namespace
}  // namespace linktest
