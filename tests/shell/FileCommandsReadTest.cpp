// Read file: the questions before it, what it clears and reads for each file
// kind, damaged and unreadable files.
#include <gtest/gtest.h>

#include <QDir>
#include <fstream>

#include "FileCommandsFixture.h"
#include "support/ConfigFixture.h"
#include "system/SystemTokens.h"
#include "support/ItemFeed.h"
#include "connection/LinkState.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "shell/AppCommands.h"
#include "shell/FileCommands.h"
#include "kit/NexaloApp.h"
#include "store/ConfigFile.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"

namespace {

using filecmdtest::FileCommandsFixture;
using testsupport::ConfigItemMap;
using testsupport::DataMemItems;

class FileCommandsReadTest : public FileCommandsFixture {
 protected:
  // A configuration in memory that differs from the sample file.
  void LoadOtherConfiguration() {
    testsupport::EmptyConfiguration();
    testsupport::LoadItemText(0x2701, ID_SYSTEM, "Other");
    testsupport::LoadItemText(0x2D20, 0x0077, "1\x7f" "0\x7f" "555\x7f" "Old entry");
  }
  void ResetRecords() {
    tree_.received.clear();
    Prompts().ClearShown();
  }
};

TEST_F(FileCommandsReadTest, ReadsTheWholeFileAfterTheQuestionWhenModified) {
  LoadSample();
  const std::string path = SaveSampleFile("office.mem", CONFIG_FILE_ALL);
  const ConfigItemMap fileItems = DataMemItems();
  struct Case {
    const char* name;
    bool modified;
    int answer902;  // 0: no question
    bool read;
  };
  const Case cases[] = {
      {"saved configuration: no question", false, 0, true},
      {"modified, Yes", true, platform::IDYES, true},
      {"modified, No", true, platform::IDNO, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadOtherConfiguration();
    const ConfigItemMap before = DataMemItems();
    theApp().ModifiedOffline = c.modified;
    theApp().ConfigFilePath.clear();
    ResetRecords();
    requests_.clear();
    if (c.answer902) Prompts().Expect(c.answer902, "Reading a new configuration from file");
    if (c.read) ChooseFile(path, 1);

    OnReadFile();
    platform::DrainPostedMessages();

    if (c.answer902) {
      ASSERT_EQ(Prompts().Shown().size(), 1u);
      EXPECT_TRUE(Prompts().Shown()[0].style & platform::MB_DEFBUTTON2);  // No is the default
    }
    if (c.read) {
      ASSERT_EQ(requests_.size(), 1u);
      EXPECT_TRUE(requests_[0].open);
      EXPECT_EQ(requests_[0].title, "Load");
      EXPECT_EQ(requests_[0].defaultName, "");
      EXPECT_EQ(DataMemItems(), fileItems);
      EXPECT_EQ(theApp().ModifiedOffline, 0);
      EXPECT_EQ(theApp().ConfigFilePath, path);
      EXPECT_EQ(tree_.Rebuilds(), 1);
    } else {
      EXPECT_TRUE(requests_.empty());
      EXPECT_EQ(DataMemItems(), before);
      EXPECT_EQ(theApp().ModifiedOffline, 1);
      EXPECT_TRUE(tree_.received.empty());
    }
  }
}

TEST_F(FileCommandsReadTest, WhileConnectedAsksAndDisconnectsBeforeClearing) {
  LoadSample();
  const std::string path = SaveSampleFile("office.mem", CONFIG_FILE_ALL);
  const ConfigItemMap fileItems = DataMemItems();
  for (int answer : {platform::IDNO, platform::IDYES}) {
    SCOPED_TRACE(answer);
    LoadOtherConfiguration();
    const ConfigItemMap before = DataMemItems();
    theApp().ModifiedOffline = 0;
    MarkConnected();
    ResetRecords();
    ChooseFile(path, 1);  // the file is chosen first, then the question comes
    Prompts().Expect(answer, "This operation requires disconnecting from Pabx.");

    OnReadFile();
    platform::DrainPostedMessages();

    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_TRUE(Prompts().Shown()[0].style & platform::MB_DEFBUTTON2);
    if (answer == platform::IDYES) {
      EXPECT_FALSE(connection::IsConnected());
      EXPECT_EQ(DataMemItems(), fileItems);
    } else {
      EXPECT_TRUE(connection::IsConnected());
      EXPECT_EQ(DataMemItems(), before);
    }
  }
}

TEST_F(FileCommandsReadTest, DamagedFileKeepsTheWholeRecordsAndShowsWhatWasKept) {
  const char name[] = "Kept";
  const char entry[] = "1\0" "0\0" "555\0" "Kept entry";
  const char lost[] = "1\0" "0\0" "556\0" "Lost entry";
  const CDataMemRec first(0x2701, ID_SYSTEM, name, sizeof name);
  const CDataMemRec second(0x2D20, 0x0001, entry, sizeof entry);
  const CDataMemRec third(0x2D20, 0x0002, lost, sizeof lost);
  const std::string path = Path("damaged.mem");
  {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(first.Bytes()), static_cast<std::streamsize>(first.Size()));
    file.write(reinterpret_cast<const char*>(second.Bytes()), static_cast<std::streamsize>(second.Size()));
    file.write(reinterpret_cast<const char*>(third.Bytes()), static_cast<std::streamsize>(third.Size() - 4));
  }
  LoadSample();
  theApp().ModifiedOffline = 0;
  ChooseFile(path, 1);
  Prompts().Expect(platform::IDOK, "file ends inside a record");

  OnReadFile();
  platform::DrainPostedMessages();

  ConfigItemMap expected = {{MakeConfigKey(0x2701, ID_SYSTEM), std::string(name, sizeof name)},
                            {MakeConfigKey(0x2D20, 0x0001), std::string(entry, sizeof entry)}};
  EXPECT_EQ(DataMemItems(), expected);
  ASSERT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_NE(Prompts().Shown()[0].text.find("2 records read"), std::string::npos) << Prompts().Shown()[0].text;
  EXPECT_NE(Prompts().Shown()[0].text.find(std::to_string(first.Size() + second.Size())), std::string::npos);
  EXPECT_EQ(tree_.Rebuilds(), 1);
  // What was kept is not the file: the configuration is unsaved and the next
  // Save proposes no file to overwrite.
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  EXPECT_EQ(theApp().ConfigFilePath, "");
}

// The description of the damage is a text of the program's language.
TEST_F(FileCommandsReadTest, TheItalianProgramDescribesADamagedFileInItalian) {
  const char name[] = "Kept";
  const CDataMemRec first(0x2701, ID_SYSTEM, name, sizeof name);
  const std::string path = Path("damaged.mem");
  {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(first.Bytes()), static_cast<std::streamsize>(first.Size()));
    file.write(reinterpret_cast<const char*>(first.Bytes()), 5);  // marker, length and half the id
  }
  platform::SetUiLanguage(platform::kLangItalian);
  theApp().ModifiedOffline = 0;
  ChooseFile(path, 1);
  Prompts().Expect(platform::IDOK, "File danneggiato");

  OnReadFile();
  platform::DrainPostedMessages();

  ASSERT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_EQ(Prompts().Shown()[0].text, "File danneggiato: il file termina a metà di un record al byte " +
                                           std::to_string(first.Size()) + "; 1 record letti");
}

// A file that cannot be opened, or that holds no record of the kind chosen
// (a text file, an empty file, a whole configuration opened as a routing
// file), is refused before anything is cleared.
TEST_F(FileCommandsReadTest, UnreadableFileLeavesTheConfigurationAlone) {
  ASSERT_TRUE(QDir(tempDir_.path()).mkdir("folder.mem"));
  const auto write = [this](const char* name, const std::string& bytes) {
    std::ofstream file(Path(name), std::ios::binary);
    file << bytes;
    return Path(name);
  };
  const char systemName[] = "Office";
  const CDataMemRec systemRecord(0x2701, ID_SYSTEM, systemName, sizeof systemName);
  const std::string wholeOnly =
      write("system.mem", std::string(reinterpret_cast<const char*>(systemRecord.Bytes()), systemRecord.Size()));
  struct Case {
    const char* name;
    std::string path;
    int filter;
    const char* report;
  };
  const Case cases[] = {
      {"missing file", Path("missing.mem"), 1, "fopen_s Error 2"},
      {"a folder", Path("folder.mem"), 1, "fopen_s Error 21"},
      {"a text file", write("notes.mem", "Call the installer on Monday.\n"), 1, "no record of the kind chosen"},
      {"an empty file", write("empty.mem", ""), 1, "no record of the kind chosen"},
      {"no routing record in it", wholeOnly, 3, "no record of the kind chosen"},
  };
  LoadSample();
  theApp().ModifiedOffline = 0;
  theApp().ConfigFilePath = "/previous/office.mem";
  const ConfigItemMap before = DataMemItems();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRecords();
    ChooseFile(c.path, c.filter);
    Prompts().Expect(platform::IDOK, c.report);

    OnReadFile();
    platform::DrainPostedMessages();

    EXPECT_EQ(DataMemItems(), before);
    EXPECT_TRUE(tree_.received.empty());
    EXPECT_EQ(theApp().ConfigFilePath, "/previous/office.mem");
  }
}

// The kind is the filter entry chosen, whatever the file's extension; a
// partial kind replaces only its own classes.
TEST_F(FileCommandsReadTest, TheChosenFilterDecidesTheKind) {
  LoadSample();
  const std::string whole = SaveSampleFile("office.mem", CONFIG_FILE_ALL);
  const std::string directory = SaveSampleFile("office.dir", CONFIG_FILE_DIRECTORY);
  const std::string routing = SaveSampleFile("office.lcr", CONFIG_FILE_LCR);
  const ConfigItemMap sample = DataMemItems();
  auto isDirectory = [](std::uint8_t cls) { return ClassInClearKind(cls, CLEAR_PUBLIC_DIRECTORY); };
  auto isRouting = [](std::uint8_t cls) { return ClassInClearKind(cls, CLEAR_LEAST_COST_ROUTING); };
  auto notDirectory = [](std::uint8_t cls) { return !ClassInClearKind(cls, CLEAR_PUBLIC_DIRECTORY); };
  auto notRouting = [](std::uint8_t cls) { return !ClassInClearKind(cls, CLEAR_LEAST_COST_ROUTING); };
  const ConfigItemMap directoryItems = testsupport::FilterByClass(sample, isDirectory);
  const ConfigItemMap routingItems = testsupport::FilterByClass(sample, isRouting);
  ASSERT_FALSE(directoryItems.empty());
  ASSERT_FALSE(routingItems.empty());

  // Before each read: the sample plus an entry of each partial kind and an
  // item of neither, none of them in the files.
  auto prepare = [] {
    testsupport::LoadItemText(0x2D20, 0x0777, "1\x7f" "0\x7f" "999\x7f" "Extra");
    testsupport::LoadItemText(0x3101, 0x0AFF, "Extra\x7f" "0039");
    testsupport::LoadItemText(0x7001, 0x0005, "Extra srl");
  };
  auto merged = [](ConfigItemMap kept, const ConfigItemMap& read) {
    for (const auto& [key, value] : read) kept[key] = value;
    return kept;
  };

  for (int round = 0; round < 4; ++round) {
    theApp().ModifiedOffline = 0;  // a partial read before marked it unsaved
    testsupport::EmptyConfiguration();
    testsupport::LoadItems(testsupport::SampleConfiguration());
    SaveSampleFile("scratch.mem", CONFIG_FILE_ALL);  // the generation item, as in the files
    prepare();
    const ConfigItemMap before = DataMemItems();
    ConfigItemMap expected;
    std::string trace;
    switch (round) {
      case 0:  // a routing file through the whole-configuration entry
        trace = "lcr as whole";
        ChooseFile(routing, 1);
        expected = routingItems;
        break;
      case 1:
        trace = "directory";
        ChooseFile(directory, 2);
        expected = merged(testsupport::FilterByClass(before, notDirectory), directoryItems);
        break;
      case 2:
        trace = "routing";
        ChooseFile(routing, 3);
        expected = merged(testsupport::FilterByClass(before, notRouting), routingItems);
        break;
      case 3:  // a whole file through the directory entry keeps its directory part only
        trace = "mem as directory";
        ChooseFile(whole, 2);
        expected = merged(testsupport::FilterByClass(before, notDirectory), directoryItems);
        expected = merged(expected, testsupport::FilterByClass(sample, notDirectory));
        break;
    }
    SCOPED_TRACE(trace);
    OnReadFile();
    platform::DrainPostedMessages();
    EXPECT_EQ(DataMemItems(), expected);
  }
}

// A routing file replaces the routing tables whole: a carrier or dialling
// code that the configuration held and the file lacks is listed no more.
TEST_F(FileCommandsReadTest, ARoutingFileLeavesNoCarrierOrDialCodeItLacks) {
  LoadSample();
  const std::string routing = SaveSampleFile("office.lcr", CONFIG_FILE_LCR);
  testsupport::LoadItems(
      testsupport::ConfigBuilder().DialCode(0x0A07, "Extra", "0039").Carrier(0x0B07, "TelX", "", 0x7FFF).Items());
  ASSERT_NE(TheConfigImage().lcr.FindCarrier(0x0B07), nullptr);
  theApp().ModifiedOffline = 0;
  ChooseFile(routing, CONFIG_FILE_LCR);

  OnReadFile();
  platform::DrainPostedMessages();

  EXPECT_EQ(DataMem().Lookup(0x3101, 0x0A07), nullptr);
  EXPECT_EQ(TheConfigImage().lcr.FindCarrier(0x0B07), nullptr);
  EXPECT_EQ(TheConfigImage().lcr.FindDialCode(0x0A07), nullptr);
  EXPECT_NE(TheConfigImage().lcr.FindCarrier(testsupport::sample::kCarrierA), nullptr);  // the file's own
}

// A directory or routing file replaces only its part: an off-line edit of
// the rest stays in memory still unsaved, and the configuration's file stays
// the whole one it came from.
TEST_F(FileCommandsReadTest, APartialFileKeepsOtherEditsUnsavedAndTheConfigurationFile) {
  LoadSample();
  const std::string whole = SaveSampleFile("office.mem", CONFIG_FILE_ALL);
  const std::string directory = SaveSampleFile("office.dir", CONFIG_FILE_DIRECTORY);
  const std::string routing = SaveSampleFile("office.lcr", CONFIG_FILE_LCR);
  ChooseFile(whole, 1);
  OnReadFile();
  platform::DrainPostedMessages();
  ASSERT_EQ(theApp().ConfigFilePath, whole);
  ASSERT_EQ(theApp().ModifiedOffline, 0);

  ASSERT_TRUE(SetTextParam(0x2701, ID_SYSTEM, PbxText::Stored("Edited")));  // the system's name, off line
  ASSERT_EQ(theApp().ModifiedOffline, 1);
  const std::string edited = std::string("Edited") + '\0';
  const struct {
    const std::string& path;
    int kind;
  } reads[] = {{routing, CONFIG_FILE_LCR}, {directory, CONFIG_FILE_DIRECTORY}};
  for (const auto& read : reads) {
    SCOPED_TRACE(read.path);
    ResetRecords();
    Prompts().Expect(platform::IDYES, "Reading a new configuration from file");
    ChooseFile(read.path, read.kind);
    OnReadFile();
    platform::DrainPostedMessages();
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(tree_.Rebuilds(), 1);  // the file was read
    EXPECT_EQ(theApp().ModifiedOffline, 1);
    EXPECT_EQ(theApp().ConfigFilePath, whole);
    EXPECT_EQ(std::string(DataMem().Lookup(0x2701, ID_SYSTEM)->ValueView()), edited);
  }

  // The edit is still guarded: New asks before it would be lost.
  ResetRecords();
  Prompts().Expect(platform::IDNO, "Are you sure you want to create a new configuration?");
  OnNewConfiguration();
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(std::string(DataMem().Lookup(0x2701, ID_SYSTEM)->ValueView()), edited);
  EXPECT_EQ(theApp().ConfigFilePath, whole);
}

// A directory or routing file read into a new configuration gives memory
// a part that no whole file holds: the configuration is unsaved, so Save on
// Pabx can send it and New asks before dropping it. The configuration still
// has no file of its own.
TEST_F(FileCommandsReadTest, APartialFileMakesAFreshConfigurationUnsaved) {
  LoadSample();
  const struct {
    std::string path;
    int kind;
  } reads[] = {{SaveSampleFile("office.dir", CONFIG_FILE_DIRECTORY), CONFIG_FILE_DIRECTORY},
               {SaveSampleFile("office.lcr", CONFIG_FILE_LCR), CONFIG_FILE_LCR}};
  theApp().ProfileLevel = 1;
  for (const auto& read : reads) {
    SCOPED_TRACE(read.path);
    theApp().ModifiedOffline = 0;
    OnNewConfiguration();  // as at start: nothing modified, no file
    platform::DrainPostedMessages();
    ASSERT_FALSE(CommandRuleAllows(kCmdSaveOnPbx, CurrentCommandContext()));
    ResetRecords();
    ChooseFile(read.path, read.kind);

    OnReadFile();
    platform::DrainPostedMessages();

    EXPECT_EQ(tree_.Rebuilds(), 1);  // the file was read
    EXPECT_EQ(theApp().ModifiedOffline, 1);
    EXPECT_EQ(theApp().ConfigFilePath, "");
    EXPECT_TRUE(CommandRuleAllows(kCmdSaveOnPbx, CurrentCommandContext()));
    Prompts().Expect(platform::IDNO, "Are you sure you want to create a new configuration?");
    OnNewConfiguration();
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(theApp().ModifiedOffline, 1);
  }
}

// A whole file fills the image: its records, the system record, and the
// flags that follow from each extension's port.
TEST_F(FileCommandsReadTest, AWholeFileFillsTheImageWithPortFlagsComputed) {
  LoadSample();
  const std::string path = SaveSampleFile("office.mem", CONFIG_FILE_ALL);
  testsupport::EmptyConfiguration();
  theApp().ModifiedOffline = 0;
  ChooseFile(path, 1);

  OnReadFile();
  platform::DrainPostedMessages();

  const CExtensionRecords& extensions = TheConfigImage().extensions;
  ASSERT_GT(extensions.Count(), 0u);
  for (const auto& ext : extensions.Records()) {
    SCOPED_TRACE(ext->number);
    EXPECT_EQ(ext->onBriPort, ext->onServicePort || ext->IsOnVirtualPort() ? 1 : 0);
  }
  const CDataMemRec* name = DataMem().Lookup(0x2701, ID_SYSTEM);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(TheConfigImage().system.Record().name.Bytes(), std::string(name->ValueView().substr(0, name->ValueView().find('\0'))));
  EXPECT_FALSE(TheConfigImage().equipment.model.portList.empty());
  EXPECT_EQ(tree_.Rebuilds(), 1);
}

// Reading a whole file starts from the configurator's provisioning defaults:
// the generation comes from the file, and no code version is known.
TEST_F(FileCommandsReadTest, TheGenerationAndCodeVersionAreResetBeforeARead) {
  LoadSample();
  theApp().PbxGeneration = 5;
  const std::string path = SaveSampleFile("office.mem", CONFIG_FILE_ALL);
  theApp().PbxGeneration = 3;
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(TOKEN_CODE_VERSION, ID_SYSTEM, 0x0107).Items());
  ASSERT_EQ(theApp().PbxCodeVersion[0].present, 1);
  theApp().ModifiedOffline = 0;
  ChooseFile(path, 1);

  OnReadFile();
  platform::DrainPostedMessages();

  EXPECT_EQ(theApp().PbxGeneration, 5u);
  EXPECT_EQ(theApp().PbxCodeVersion[0].present, 0);
}

}  // namespace
