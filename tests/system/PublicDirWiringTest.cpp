// The public directory in the program as main() wires it: a configuration
// file read shows it in the tree and, through its "Show", in the list; its
// entries name the keys and numbers of the extensions; a public-directory
// file replaces the directory alone.
#include <gtest/gtest.h>

#include <QComboBox>
#include <optional>
#include <string>
#include <vector>

#include "../shell/LinkFixture.h"
#include "document/DocumentWriter.h"
#include "extensions/ui/ModDir.h"
#include "extensions/KeyInfo.h"
#include "platform/Messages.h"
#include "platform/ui/Dialog.h"
#include "kit/EraseDlg.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "shell/ConfigFileChooser.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/ConfigFile.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "system/ui/PublicDirTable.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/ui/Fillers.h"

namespace linktest {
namespace {

using testsupport::ConfigBuilder;
namespace sample = testsupport::sample;

// Drives the public directory through the wired main window and checks what reaches the tree, the
// list, the formatted texts and the link. The off-line tests store items in the data memory, save
// them to a file and read that back with ReadFile; the on-line test reads from the fake PBX
// instead. A shown short number is the digits of the numbering plan's service followed by the
// entry's key, padded to the directory's digit count: service 5, key 2 and three digits give
// "5002".
class PublicDirWiringTest : public LinkFixture {
 protected:
  void SetUp() override {
    // The base set-up runs first, as the wiring below needs its frame_.
    LinkFixture::SetUp();
    InstallCommandHandlers();
    WireMainWindow(frame_.get());
  }
  void TearDown() override {
    // Hook and wiring go before the base tear-down, so that neither outlives what the fixture
    // owns.
    SetConfigFileDialogHook(nullptr);
    WireMainWindow(nullptr);
    LinkFixture::TearDown();
  }
  // Reads the file through the Read file command, as the filter entry says.
  void ReadFile(const std::string& path, int filterIndex) {
    // The capture is by value because the hook stays installed after this call returns, when the
    // caller's path may be gone.
    SetConfigFileDialogHook([=](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
      return ConfigFileDialogChoice{path, filterIndex};
    });
    theApp().ModifiedOffline = 0;
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(Command(kCmdReadFile));
    // The posted messages are worked off here so that callers can check the result straight away.
    platform::DrainPostedMessages();
  }
  // The texts come in row order, so a comparison checks the sorting and the row count too.
  std::vector<std::string> ListColumn(int column) const {
    std::vector<std::string> texts;
    for (int r = 0; r < TheTab()->RowCount(); ++r) texts.push_back(TheTab()->CellText(r, column));
    return texts;
  }
};

TEST_F(PublicDirWiringTest, AFileReadShowsTheDirectoryAndNamesItsEntriesElsewhere) {
  const std::string path = TempPath("office.mem").toStdString();
  testsupport::StoreItems(testsupport::SampleConfiguration());
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  // With the data memory emptied, whatever appears after the read must come from the file.
  DataMem().Clear();

  ReadFile(path, 1);
  EXPECT_EQ(TreeLeafTexts(TK_PUBLIC_DIRECTORY), (std::vector<std::string>{"5000-Bank", "5001-Hotel Roma", "5002-Assistance",
                                                   "5003-Firenze office", "5004-Emergency"}));

  // "Show" of the root menu puts the directory into the list.
  theApp().SelectedTableKind = TK_PUBLIC_DIRECTORY;
  TheTree()->OnCommand(kCmdDirShow, 0);
  // The rows are awaited rather than checked at once, because the list fills while messages are
  // pumped.
  ASSERT_TRUE(Pump([] { return TheTab()->RowCount() == 5; }));
  EXPECT_EQ(theApp().TableFamily, TK_PUBLIC_DIRECTORY);
  EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"5000", "5001", "5002", "5003", "5004"}));
  EXPECT_EQ(ListColumn(2), (std::vector<std::string>{"Bank", "Hotel Roma", "Assistance", "Firenze office", "Emergency"}));

  // Sales' key calls short number 2; the bank's number is the directory's.
  const CExtension* sales = TheConfigImage().extensions.FindByKey(sample::kSales);
  ASSERT_NE(sales, nullptr);
  const DestinationTexts key = FormatDestination(0, 0, MakeKeyInfo(*sales));
  EXPECT_EQ(key.kind, "Short number");
  EXPECT_EQ(key.name, "5002-Assistance");
  // The name is found by the outside number: 0612345678 belongs to entry 0, the bank.
  EXPECT_EQ(FormatNumberWithDirName("0612345678", -1), "0612345678 (5000-Bank)");

  // A public-directory file replaces the directory and nothing else.
  const std::string dirPath = TempPath("other.dir").toStdString();
  {
    // Saving takes its content from the data memory, so the office's items are set aside, replaced
    // by the small directory for the save, and put back before the file is read.
    const auto kept = testsupport::DataMemItems();
    DataMem().Clear();
    // The digit count is 2 here, so key 7 is shown as "507": the 5 still comes from the numbering
    // plan, which the file leaves alone.
    testsupport::StoreItems(ConfigBuilder().Number(0x2D10, 0, 2).PublicDirEntry(7, 0x7FFF, 0, "0555", "Taxi").Items());
    ASSERT_TRUE(SaveConfigFile(dirPath, CONFIG_FILE_DIRECTORY).Ok());
    // Cleared again so that the directory just saved does not mix with the restored items.
    DataMem().Clear();
    for (const auto& [k, value] : kept) DataMem().Store(TokenOfKey(k), IdOfKey(k), value.data(), value.size());
  }
  ReadFile(dirPath, 2);
  // The result is not checked here; if the wait runs out, the next line fails and prints the
  // leaves found.
  Pump([&] { return TreeLeafTexts(TK_PUBLIC_DIRECTORY).size() == 1; });
  EXPECT_EQ(TreeLeafTexts(TK_PUBLIC_DIRECTORY), std::vector<std::string>{"507-Taxi"});
  EXPECT_EQ(TheConfigImage().publicDir.DigitCount(), 2);
  // Sales' key still calls short number 2, which the new directory lacks, so its name becomes "?".
  EXPECT_EQ(TheConfigImage().publicDir.FindByKey(2), nullptr);
  EXPECT_EQ(FormatDestination(0, 0, MakeKeyInfo(*sales)).name, "?");
  EXPECT_NE(TheConfigImage().extensions.FindByKey(sample::kSales), nullptr);
}

TEST_F(PublicDirWiringTest, AnEraseWhileConnectedDeletesOnThePbxAndTellsItTheDirectoryChanged) {
  ConnectAndRead();
  EXPECT_EQ(TreeLeafTexts(TK_PUBLIC_DIRECTORY), (std::vector<std::string>{"500-Bank", "501-Emergency"}));
  // Only key 1, "501-Emergency", is selected; the bank must survive the erase.
  for (auto& leaf : TheTree()->Root(TK_PUBLIC_DIRECTORY).leaves) leaf->selected = leaf->key == 1;
  // The hook answers the confirmation with OK, so no modal dialog waits for a user.
  platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
    d.PressButton(platform::IDOK);
    return d.result();
  });
  theApp().SelectedTableKind = TK_PUBLIC_DIRECTORY;
  TheTree()->OnCommand(kCmdDirErase, 0);
  // The notice is the last request expected, so once it has arrived the delete can be looked up as
  // well.
  ASSERT_TRUE(fake_.WaitForCode(0xFF0D, 3s));

  const auto deletes = fake_.RequestsWithCode(0xFF03);
  ASSERT_EQ(deletes.size(), 1u);
  // The delete names the entry by its key, 1, and by the item token 0x2D20, the same pair looked
  // up in the fake PBX below.
  EXPECT_EQ(deletes[0].arg1, 1);
  EXPECT_EQ(deletes[0].arg2, 0x2D20);
  const auto notices = fake_.RequestsWithCode(0xFF0D);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].parameter, 0x400);
  EXPECT_EQ(notices[0].arg1, 0);
  EXPECT_EQ(Codes().back(), 0xFF0D);  // after the delete
  EXPECT_FALSE(fake_.Item(0x2D20, 1).has_value());
  ASSERT_TRUE(Pump([&] { return TreeLeafTexts(TK_PUBLIC_DIRECTORY).size() == 1; }));
  EXPECT_EQ(TreeLeafTexts(TK_PUBLIC_DIRECTORY), std::vector<std::string>{"500-Bank"});
}

// New digits of the "Public directory" service, stored while the directory's
// table is not refreshed: every short number shown begins with them.
TEST_F(PublicDirWiringTest, ShortNumbersFollowTheServiceDigitsWhereverShown) {
  const std::string path = TempPath("office.mem").toStdString();
  testsupport::StoreItems(testsupport::SampleConfiguration());
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  DataMem().Clear();
  ReadFile(path, 1);
  ASSERT_EQ(TreeLeafTexts(TK_PUBLIC_DIRECTORY).front(), "5000-Bank");

  // Only the numbering plan changes. The texts below are right only if each is put together from
  // the current digits when asked for: "77" and "002" give "77002".
  ASSERT_TRUE(TheConfigImage().numberingPlan.SetDigits(0x0F, "77"));

  const CExtension* sales = TheConfigImage().extensions.FindByKey(sample::kSales);
  ASSERT_NE(sales, nullptr);
  EXPECT_EQ(FormatDestination(0, 0, MakeKeyInfo(*sales)).name, "77002-Assistance");
  EXPECT_EQ(FormatNumberWithDirName("0612345678", -1), "0612345678 (77000-Bank)");
  QComboBox combo;
  // The 2 is the key of the entry to be chosen, not a row text.
  FillPublicDirCombo(&combo, 2, nullptr);
  EXPECT_EQ(combo.currentText().toStdString(), "77002-Assistance");
  std::string document;
  document::WritePublicDirectory(document, TheConfigImage());
  EXPECT_NE(document.find("77002  Assistance"), std::string::npos) << document;
  // "77002" does not contain "5002", so a hit here would be a number with the old digits.
  EXPECT_EQ(document.find("5002"), std::string::npos) << document;

  std::string prefix;
  // The hook notes the prefix shown and cancels, so the entry is not modified. If the dialog never
  // opened, prefix would stay empty and the check below would fail.
  platform::Dialog::SetModalHook<CModDir>([&](CModDir& d) {
    prefix = d.GetItemText(CModDir::kPrefixEdit);
    return platform::IDCANCEL;
  });
  theApp().SelectedTableKind = TK_PUBLIC_DIRECTORY;
  // Exactly one entry is selected before the menus are updated and Modify is sent.
  for (auto& leaf : TheTree()->Root(TK_PUBLIC_DIRECTORY).leaves) leaf->selected = leaf->key == 2 ? 1 : 0;
  TheTree()->Module(TK_PUBLIC_DIRECTORY)->UpdateMenus();
  TheTree()->OnCommand(kCmdDirModify, 0);
  // The hook refers to the local prefix, so it must be gone before the test ends.
  platform::Dialog::ClearModalHooks();
  EXPECT_EQ(prefix, "77");

  // The service given its old digits again: the short numbers follow.
  ASSERT_TRUE(TheConfigImage().numberingPlan.SetDigits(0x0F, "5"));
  // The same record gives the old text again, so nothing made with "77" has been kept.
  EXPECT_EQ(FormatDestination(0, 0, MakeKeyInfo(*sales)).name, "5002-Assistance");
}

}  // namespace
}  // namespace linktest
