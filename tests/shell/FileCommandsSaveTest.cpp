// Save file: the consistency question, the name offered, saving to a new or
// an existing file, and failures that must keep the configuration unsaved.
#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FileCommandsFixture.h"
#include "image/ConfigImage.h"
#include "platform/Prompts.h"
#include "shell/FileCommands.h"
#include "kit/NexaloApp.h"
#include "store/ConfigFile.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "support/ItemFeed.h"
#include "system/SystemRecords.h"

namespace {

using filecmdtest::FileCommandsFixture;
using testsupport::ConfigItemMap;
using testsupport::DataMemItems;

// The stream is opened in binary so the bytes come back untranslated. A file that cannot be opened
// gives an empty string and no failure, so a caller that looks for the absence of something must
// check by other means that the file is there.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class FileCommandsSaveTest : public FileCommandsFixture {
 protected:
  // What a file holds, as items, read into an empty data memory.
  ConfigItemMap ItemsOfFile(const std::string& path) {
    // Reading a file fills the one shared data memory, so its items are copied out first and put
    // back at the end. The caller can therefore compare the result with DataMemItems() before or
    // after the call.
    ConfigItemMap saved = DataMemItems();
    DataMem().Clear();
    // EXPECT, not ASSERT: a fatal assertion cannot be used in a function that returns a value, and
    // the memory must be restored even when the read fails.
    EXPECT_TRUE(ReadConfigFile(path).Ok());
    ConfigItemMap items = DataMemItems();
    DataMem().Clear();
    // The size is passed along because values may hold NUL bytes, such as a text's terminator.
    for (const auto& [key, value] : saved) DataMem().Store(TokenOfKey(key), IdOfKey(key), value.data(), value.size());
    return items;
  }
};

TEST_F(FileCommandsSaveTest, SavesToANewFileAndOverAnExistingOne) {
  const std::string fresh = Path("fresh.mem");
  // The existing file starts as 50000 filler bytes, which no save may leave behind.
  const std::string existing = Path("existing.mem");
  { std::ofstream(existing, std::ios::binary) << std::string(50000, 'x'); }
  LoadSample();
  for (const std::string& path : {fresh, existing}) {
    SCOPED_TRACE(path);
    // A successful save resets the flag, so it is set again for each path; otherwise the second
    // round would prove nothing.
    theApp().ModifiedOffline = 1;
    ChooseFile(path, 1);
    Prompts().Expect(platform::IDOK, "File saving performed with success!");

    OnSaveFile();

    // The prompts shown are not cleared between the rounds, so the newest one is examined.
    EXPECT_EQ(Prompts().Shown().back().style & platform::kIconMask, platform::MB_ICONINFORMATION);
    EXPECT_EQ(theApp().ConfigFilePath, path);
    EXPECT_EQ(theApp().ModifiedOffline, 0);
    const ConfigItemMap memory = DataMemItems();  // holds the generation item now
    EXPECT_EQ(memory.count(MakeConfigKey(TOKEN_PBX_GENERATION, ID_SYSTEM)), 1u);
    EXPECT_EQ(ItemsOfFile(path), memory);
    // A run of the filler here would mean that the save wrote over the old bytes without dropping
    // the rest.
    EXPECT_EQ(FileBytes(path).find("xxxx"), std::string::npos);
  }
  // The first save offered the system name, the second the file just saved.
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_FALSE(requests_[0].open);
  EXPECT_EQ(requests_[0].title, "Save");
  EXPECT_EQ(requests_[0].defaultName, "Studio Bellini.mem");
  EXPECT_EQ(requests_[1].defaultName, "fresh.mem");
}

// A directory or routing file is not the configuration's file: saving one
// leaves the configuration unsaved and its file (offered by the next save)
// as they were, as reading one does.
TEST_F(FileCommandsSaveTest, SavingAPartLeavesTheConfigurationUnsavedAndItsFile) {
  LoadSample();
  // The predicates are lambdas without captures, which is what lets them convert to the plain
  // function pointer of the struct.
  const struct {
    const char* name;
    int kind;
    bool (*inKind)(std::uint8_t);
  } cases[] = {
      {"office.dir", CONFIG_FILE_DIRECTORY, [](std::uint8_t cls) { return ClassInClearKind(cls, CLEAR_PUBLIC_DIRECTORY); }},
      {"office.lcr", CONFIG_FILE_LCR, [](std::uint8_t cls) { return ClassInClearKind(cls, CLEAR_LEAST_COST_ROUTING); }},
  };
  // Both starting points are tried: a configuration without a file must not gain the partial file
  // as its own, and one with a file must not lose it.
  for (const std::string previous : {"", "/cfg/whole.mem"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " after '" + previous + "'");
      const std::string path = Path(c.name);
      theApp().ModifiedOffline = 1;
      theApp().ConfigFilePath = previous;
      ChooseFile(path, c.kind);
      Prompts().Expect(platform::IDOK, "File saving performed with success!");

      OnSaveFile();

      EXPECT_EQ(theApp().ModifiedOffline, 1);
      EXPECT_EQ(theApp().ConfigFilePath, previous);
      // Without a file the proposal falls back to the system's name, here still without an
      // extension; with one it is the last part of the path.
      EXPECT_EQ(DefaultSaveFileName(), previous.empty() ? "Studio Bellini" : "whole.mem");
      // Equality catches an item of another kind that slipped into the file as well as one of this
      // kind left out.
      EXPECT_EQ(ItemsOfFile(path), testsupport::FilterByClass(DataMemItems(), c.inKind));
    }
  }
}

TEST_F(FileCommandsSaveTest, FailedSaveReportsAndKeepsTheConfigurationUnsaved) {
  ASSERT_TRUE(QDir(tempDir_.path()).mkdir("folder.mem"));
  struct Case {
    const char* name;
    std::string path;
    const char* detail;
  };
  // These are errno values on Linux: 21 is EISDIR, from opening a folder for writing, and 2 is
  // ENOENT, from a parent folder that does not exist.
  const Case cases[] = {
      {"target is a folder", Path("folder.mem"), "Error 21"},
      {"folder missing", Path("missing/office.mem"), "fopen_s Error 2"},
  };
  LoadSample();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    theApp().ModifiedOffline = 1;
    theApp().ConfigFilePath = "/previous/office.mem";
    Prompts().ClearShown();
    ChooseFile(c.path, 1);
    Prompts().Expect(platform::IDOK, "File saving performed with errors!");

    OnSaveFile();

    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_NE(Prompts().Shown()[0].text.find(c.detail), std::string::npos) << Prompts().Shown()[0].text;
    EXPECT_EQ(theApp().ModifiedOffline, 1);
    EXPECT_EQ(theApp().ConfigFilePath, "/previous/office.mem");
  }
  // The failed save must neither replace the folder nor leave a file inside it.
  EXPECT_TRUE(std::filesystem::is_directory(Path("folder.mem")));
  EXPECT_TRUE(std::filesystem::is_empty(Path("folder.mem")));
}

TEST_F(FileCommandsSaveTest, ProblemsFoundAskBeforeSaving) {
  LoadSample();
  // A second company whose two working modes have no operator: the check
  // reports both.
  testsupport::ConfigBuilder b;
  b.Text(0x27A0, 0x0501, "Holidays").Text(0x27A1, 0x0501, "Day");
  testsupport::LoadItems(b.Items());
  for (int answer : {platform::IDNO, platform::IDYES}) {
    SCOPED_TRACE(answer);
    Prompts().ClearShown();
    requests_.clear();
    Prompts().Expect(answer, "following problems have been detected in the configuration:\n");
    // Only Yes leads on to the file dialog, so only then is an answer to it prepared. Cancelling
    // ends the command there, with no save and no further prompt to expect.
    if (answer == platform::IDYES) CancelDialog();

    OnSaveFile();

    ASSERT_FALSE(Prompts().Shown().empty());
    const std::string& text = Prompts().Shown()[0].text;
    EXPECT_NE(text.find("Operator 'Holidays' unselected!\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Operator 'Day' unselected!\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Do you want to continue?"), std::string::npos) << text;
    // The second button, No, is the default, so pressing Enter does not save a configuration with
    // problems.
    EXPECT_TRUE(Prompts().Shown()[0].style & platform::MB_DEFBUTTON2);
    EXPECT_EQ(requests_.size(), answer == platform::IDYES ? 1u : 0u);
  }
}

TEST_F(FileCommandsSaveTest, OffersASafeNameAndTheFilterOfItsExtension) {
  struct Case {
    const char* name;
    std::string configFilePath;
    std::string systemName;  // single-byte PBX text
    std::string offered;     // UTF-8
    // The entry follows the extension offered: 1 for .mem, 2 for .dir, 3 for .lcr, and 1 when no
    // name is offered.
    int filterIndex;
  };
  // Only a known extension counts as one: "Hotel 2.0" gains ".mem", while "BRANCH.MEM" stays as it
  // is. A final point is not doubled, so "Alfa s.r.l." becomes "Alfa s.r.l.mem". Each separator,
  // reserved or control character turns into one underscore, and outer blanks go: "  Tab\there\x01
  // " gives "Tab_here_.mem".
  const Case cases[] = {
      {"last file", "/home/user/cfg/office.dir", "Ignored", "office.dir", 2},
      {"system name", "", "Studio Bellini", "Studio Bellini.mem", 1},
      {"system name holding a point", "", "Hotel 2.0", "Hotel 2.0.mem", 1},
      {"system name ending in a point", "", "Alfa s.r.l.", "Alfa s.r.l.mem", 1},
      {"system name with an extension", "", "Branch.lcr", "Branch.lcr", 3},
      {"extension in capitals", "", "BRANCH.MEM", "BRANCH.MEM", 1},
      {"path in the name", "", "../../etc/passwd", ".._.._etc_passwd.mem", 1},
      {"reserved characters", "", "A:B*C?\"D\"<E>|F\\G", "A_B_C__D__E__F_G.mem", 1},
      {"control characters and blanks", "", "  Tab\there\x01  ", "Tab_here_.mem", 1},
      {"Windows-1252 text", "", "Caf\xE9 Roma", "Caf\xC3\xA9 Roma.mem", 1},
      {"points alone", "", "..", "", 1},
      {"no name", "", "", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A known file path wins over the system name, as the first case shows; the other cases clear
    // it so that the name is used.
    theApp().ConfigFilePath = c.configFilePath;
    testsupport::LoadItemText(TOKEN_SYSTEM_NAME, ID_SYSTEM, c.systemName);
    requests_.clear();
    CancelDialog();

    OnSaveFile();

    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].defaultName, c.offered);
    EXPECT_EQ(requests_[0].filterIndex, c.filterIndex);
  }
}

}  // namespace

namespace {

// PBXs up to generation 4 need a password on every extension: the saved file
// gives the extensions without one the default, the records stay as they are.
TEST_F(FileCommandsSaveTest, ExtensionsWithoutPasswordGetTheDefaultOfOldPbxsInTheFile) {
  LoadSample();
  const std::string path = Path("old.mem");
  // Generations 4 and 5 stand on either side of the limit. The old one comes first, so its stored
  // default would spoil the second round if it were not deleted.
  for (unsigned generation : {4u, 5u}) {
    SCOPED_TRACE(generation);
    ASSERT_TRUE(DeleteParam(0x0104, testsupport::sample::kSales));  // stored last time
    theApp().PbxGeneration = generation;
    ChooseFile(path, 1);
    Prompts().Expect(platform::IDOK, "File saving performed with success!");
    OnSaveFile();
    // The extension shows the password the file carries (stored, not sent).
    EXPECT_EQ(TheConfigImage().extensions.FindByKey(testsupport::sample::kSales)->password.Bytes(),
              generation == 4 ? "3958" : "");
    const ConfigItemMap items = ItemsOfFile(path);
    auto it = items.find(MakeConfigKey(0x0104, testsupport::sample::kSales));
    if (generation == 4) {
      ASSERT_NE(it, items.end());
      // The length 5 is given because the value is four digits plus the terminating NUL, which a
      // plain literal conversion would cut off.
      EXPECT_EQ(std::string(it->second.begin(), it->second.end()), std::string("3958\0", 5));
    } else {
      // The item must be absent altogether, not present with an empty text.
      EXPECT_EQ(it, items.end());
    }
  }
}

}  // namespace
