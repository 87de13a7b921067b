// What replaces the whole configuration, or one part of it, against the fake
// PBX and through the file commands as the user meets them: the read-back
// after Save on Pabx, the questions about unsent parts, Read file while
// connected and with a part's filter, and the file a configuration belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../shell/LinkFixture.h"
#include "RoadEditors.h"
#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "kit/TableModule.h"
#include "platform/IdleWork.h"
#include "platform/Prompts.h"
#include "shell/AppViews.h"
#include "shell/AppCommands.h"
#include "shell/ConfigFileChooser.h"
#include "shell/LinkSupervision.h"
#include "store/ConfigFile.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"

namespace linktest {
namespace {

using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

constexpr std::uint16_t kName = 0x0103;
constexpr std::uint16_t kDirEntry = 0x2D20;
const char kSaved[] = "Saving performed without errors!";
const char kPartsLost[] = "will be lost";
const char kNeedsDisconnect[] = "This operation requires disconnecting from Pabx.";  // 903
const char kNoRecordOfKind[] = "The file holds no record of the kind chosen";

class WholeConfigurationRoadTest : public LinkFixture {
 protected:
  void TearDown() override {
    SetConfigFileDialogHook({});
    LinkFixture::TearDown();
  }

  // The file dialog answers with `path` and the filter entry of `kind`, and
  // keeps what it was asked.
  void ChooseFile(const std::string& path, int kind) {
    SetConfigFileDialogHook([this, path, kind](const ConfigFileDialogRequest& request)
                                -> std::optional<ConfigFileDialogChoice> {
      requests_.push_back(request);
      return ConfigFileDialogChoice{path, kind};
    });
  }
  std::string SaveFile(const char* name, int kind = CONFIG_FILE_ALL) {
    const std::string path = TempPath(name).toStdString();
    ChooseFile(path, kind);
    Prompts().Expect(IDOK, "File saving performed with success!");
    EXPECT_TRUE(Command(kCmdSaveFile));
    return path;
  }
  // A new configuration (its questions answered), then the office loaded
  // into it off line.
  bool NewOfficeConfiguration() {
    Prompts().AllowAny();
    const bool made = Command(kCmdNewConfiguration);
    Prompts().AllowAny(false);
    if (made) LoadOffice();
    return made;
  }
  bool LeafNamed(int kind, const std::string& part) const {
    const auto leaves = TreeLeafTexts(kind);
    return std::any_of(leaves.begin(), leaves.end(),
                       [&](const std::string& text) { return text.find(part) != std::string::npos; });
  }
  const testsupport::ShownBox* Shown(const std::string& part) {
    for (const auto& box : Prompts().Shown())
      if (box.text.find(part) != std::string::npos) return &box;
    return nullptr;
  }
  // A directory entry's name changed as the directory's editor writes it.
  static void RenameBank(const char* name) {
    EXPECT_TRUE(SetTextParam(kDirEntry, 0, PbxText::Stored(std::string("7fff\x7f" "0\x7f" "0612345678\x7f") + name)));
  }
  std::string BankEntry() const { return Stored(kDirEntry, 0); }
  void NewNewcomer() {
    Prompts().Expect(IDOK, "New extension created");
    NewExtension("299", "Newcomer");
  }

  std::vector<ConfigFileDialogRequest> requests_;
};

// Saving only the public directory reads the whole configuration back: what
// the user then sees is what the PBX holds, as after a connection, never
// records the read-back did not bring.
TEST_F(WholeConfigurationRoadTest, APartialSaveShowsWhatThePbxReadBack) {
  LoadOffice();
  NewNewcomer();
  ModifyDesk(nullptr, "Front desk");
  platform::DrainPostedMessages();
  ASSERT_TRUE(LeafNamed(TK_EXTENSIONS, "Newcomer"));
  fake_.ClearRequests();
  Prompts().ClearShown();

  Prompts().Expect(IDYES, kPartsLost);
  Prompts().Expect(IDOK, kSaved);
  ASSERT_TRUE(SaveOnPbx(2));
  ASSERT_TRUE(fake_.WaitForCode(0xFF0D, 2s));
  platform::DrainPostedMessages();

  EXPECT_TRUE(connection::IsConnected());
  EXPECT_FALSE(LeafNamed(TK_EXTENSIONS, "Newcomer"));
  EXPECT_FALSE(LeafNamed(TK_EXTENSIONS, "Front desk"));
  EXPECT_TRUE(LeafNamed(TK_EXTENSIONS, "Desk"));
  EXPECT_EQ(Stored(kName, office::kDesk), std::string("Desk") + '\0');
  // Nothing is left of the extension the PBX never received.
  EXPECT_EQ(TheConfigImage().extensions.Records().size(), 3u);
}

// The read-back replaces the configuration: what the user chose while the
// save ran (held until it ends) follows it and runs on what was read back.
TEST_F(WholeConfigurationRoadTest, AChoiceMadeDuringASaveRunsOnTheConfigurationReadBack) {
  LoadOffice();
  theApp().ModifiedOffline = 1;
  ASSERT_FALSE(IsTablesPaneVisible());
  bool held = false;
  Prompts().Expect(IDOK, kSaved, [&] { held = Command(kCmdTables); });
  ASSERT_TRUE(SaveOnPbx(1));
  ASSERT_TRUE(fake_.WaitForCode(0xFF0D, 2s));
  Settle();
  EXPECT_TRUE(held);
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_TRUE(IsTablesPaneVisible());
  EXPECT_EQ(platform::HeldChoiceFaults(), std::vector<std::string>{});
}

// Each part keeps its own unsent mark, which a file save does not clear:
// an upload whose read-back would drop a part's unsent changes asks first,
// naming those parts; No sends nothing and keeps the changes.
TEST_F(WholeConfigurationRoadTest, AnUploadAsksBeforeDroppingTheUnsentPartsItDoesNotSend) {
  struct Case {
    const char* name;
    bool configuration, directory;  // the parts changed off line
    unsigned parts;                  // the parts sent
    const char* named;               // the parts the question names; null: no question
    const char* notNamed;
  };
  const Case cases[] = {
      {"directory changed, configuration sent", false, true, 1, "- Public directory", "- Configuration"},
      {"both changed, configuration sent", true, true, 1, "- Public directory", "- Configuration"},
      {"both changed, directory sent", true, true, 2, "- Configuration", "- Public directory"},
      {"both changed, L.C.R. sent", true, true, 4, "- Configuration\n- Public directory", "- L.C.R."},
      {"configuration changed, configuration sent", true, false, 1, nullptr, nullptr},
      {"both changed, both sent", true, true, 3, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(NewOfficeConfiguration());
    if (c.configuration) {
      EXPECT_TRUE(SetTextParam(kName, office::kDesk, *PbxText::FromUi("Front desk")));
    }
    if (c.directory) RenameBank("Bank of Rome");
    SaveFile("office.mem");  // saved, but still not on the PBX
    EXPECT_EQ(theApp().ModifiedOffline, 0);
    fake_.ClearRequests();
    Prompts().ClearShown();

    if (c.named) Prompts().Expect(IDNO, kPartsLost);
    Prompts().AllowAny(!c.named);  // the save's own messages
    ASSERT_TRUE(SaveOnPbx(c.parts));
    Settle();
    EXPECT_TRUE(Prompts().AllAnswered());
    if (c.named) {
      const testsupport::ShownBox* box = Shown(kPartsLost);
      ASSERT_NE(box, nullptr);
      EXPECT_NE(box->text.find(c.named), std::string::npos) << box->text;
      EXPECT_EQ(box->text.find(c.notNamed), std::string::npos) << box->text;
      EXPECT_TRUE(box->style & platform::MB_DEFBUTTON2);
      // Nothing was sent; the changes stay, still unsent.
      EXPECT_FALSE(connection::IsConnected());
      EXPECT_TRUE(fake_.Requests().empty());
      if (c.configuration) {
        EXPECT_EQ(Stored(kName, office::kDesk), std::string("Front desk") + '\0');
      }
      if (c.directory) {
        EXPECT_NE(BankEntry().find("Bank of Rome"), std::string::npos);
      }
    } else {
      // Sent and read back: nothing is left unsent, and nothing was asked.
      Pump([&] { return fake_.RequestsWithCode(0xFF0D).size() == 1; });
      Settle();
      EXPECT_EQ(Shown(kPartsLost), nullptr);
      EXPECT_TRUE(connection::IsConnected());
      Disconnect(true, true);
      ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 2s));
    }
  }
}

// Read file while connected checks the file before it ends the link: a file
// that holds no configuration, or that cannot be opened, leaves the link and
// the configuration as they were.
TEST_F(WholeConfigurationRoadTest, ReadFileWhileConnectedChecksTheFileBeforeDisconnecting) {
  const std::string text = TempPath("notes.txt").toStdString();
  std::ofstream(text) << "not a configuration\n";
  const struct {
    const char* name;
    std::string path;
    const char* message;
  } cases[] = {
      {"a text file", text, kNoRecordOfKind},
      {"a folder", TempPath("").toStdString(), "fopen_s Error"},
  };
  ConnectAndRead();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChooseFile(c.path, CONFIG_FILE_ALL);
    Prompts().ClearShown();
    Prompts().Expect(IDOK, c.message);
    ASSERT_TRUE(Command(kCmdReadFile));
    platform::DrainPostedMessages();
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Shown(kNeedsDisconnect), nullptr);
    EXPECT_TRUE(connection::IsConnected());
    EXPECT_EQ(Stored(kName, office::kDesk), std::string("Desk") + '\0');
    EXPECT_TRUE(LeafNamed(TK_EXTENSIONS, "Desk"));
  }
}

// The filter chosen decides what is read: the public directory of a whole
// configuration's file replaces the directory alone, and the rest of the
// configuration keeps the changes made since.
TEST_F(WholeConfigurationRoadTest, ReadingOnePartOfAWholeFileReadsOnlyThatPart) {
  struct Case {
    const char* name;
    int kind;
    std::uint16_t lateToken, lateId;  // an item of the part the file does not hold
    const char* lateValue;
  };
  const Case cases[] = {
      {"public directory", CONFIG_FILE_DIRECTORY, kDirEntry, 7, "7fff\x7f" "0\x7f" "555\x7f" "Late"},
      {"L.C.R.", CONFIG_FILE_LCR, 0x3101, 0x0A01, "Late\x7f" "5,55"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(NewOfficeConfiguration());
    RenameBank("Bank of Rome");
    const std::string path = SaveFile("office.mem");
    // Changes made after the save: a name, an extension, a directory entry,
    // and an item of the part the file does not hold.
    EXPECT_TRUE(SetTextParam(kName, office::kDesk, PbxText::Stored("Front desk")));
    NewNewcomer();
    RenameBank("Bank of Milan");
    EXPECT_TRUE(SetTextParam(c.lateToken, c.lateId, PbxText::Stored(c.lateValue)));
    platform::DrainPostedMessages();

    ChooseFile(path, c.kind);
    Prompts().Expect(IDYES, "Reading a new configuration from file");
    ASSERT_TRUE(Command(kCmdReadFile));
    platform::DrainPostedMessages();

    // The part chosen is the file's; the rest keeps every change.
    EXPECT_EQ(Stored(c.lateToken, c.lateId), "<none>");
    const bool directory = c.kind == CONFIG_FILE_DIRECTORY;
    EXPECT_NE(BankEntry().find(directory ? "Bank of Rome" : "Bank of Milan"), std::string::npos);
    EXPECT_EQ(TheConfigImage().publicDir.Records().size(), 2u);
    EXPECT_EQ(Stored(kName, office::kDesk), std::string("Front desk") + '\0');
    EXPECT_TRUE(LeafNamed(TK_EXTENSIONS, "Front desk"));
    EXPECT_TRUE(LeafNamed(TK_EXTENSIONS, "Newcomer"));
  }
}

// Once the configuration is no longer the file's, neither the status bar nor
// Save file names that file: after reading a PBX of a generation this
// program works with only off line, the read replaced the file's.
TEST_F(WholeConfigurationRoadTest, AConfigurationReadFromAPbxNoLongerNamesTheFileReadBefore) {
  LoadOffice();
  const std::string path = SaveFile("office.mem");
  ASSERT_EQ(theApp().ConfigFilePath, path);
  fake_.SetGeneration(2);
  Prompts().Expect(IDOK, "version of Pabx (002)");
  ASSERT_TRUE(Command(kCmdConnect));
  platform::DrainPostedMessages();
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_TRUE(theApp().ConfigFilePath.empty());

  requests_.clear();
  SetConfigFileDialogHook([this](const ConfigFileDialogRequest& request) -> std::optional<ConfigFileDialogChoice> {
    requests_.push_back(request);
    return std::nullopt;
  });
  ASSERT_TRUE(Command(kCmdSaveFile));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].defaultName.find("office"), std::string::npos) << requests_[0].defaultName;
}

}  // namespace
}  // namespace linktest
