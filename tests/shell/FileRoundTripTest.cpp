// Through the program as main() wires it: a configuration file read from the
// menu, read a second time, then saved from the menu holds exactly the items
// it was read from: no table's loader writes, drops or doubles an item
// (groups, companies with their working modes and the holidays, the system
// record, the network nodes, the timeouts, the numbering plan, the public
// directory, the IP client services and the web relays).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "shell/ConfigFileChooser.h"
#include "shell/ConsistencyCheck.h"
#include "shell/LinkFixture.h"
#include "shell/SplitterFrame.h"
#include "store/ConfigFile.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"

namespace linktest {
namespace {

using testsupport::ConfigBuilder;
using testsupport::ConfigItem;
using testsupport::ConfigItemMap;

// Company 0's mode names in the second case are stored under this same number. Company 2's go
// under 0x0502, so in that table the id is 0x0500 plus the company number.
constexpr std::uint16_t kSystem = 0x0500;

// What every file of the cases holds: generation 6, company 0 with its
// operators and supervisor (extension 201), extensions 201 and 202.
ConfigBuilder BaseItems() {
  // Each call builds a new configuration, so a case can chain its own items onto the result
  // without another case seeing them.
  ConfigBuilder b;
  // The three 0x0600 items hold 0x8001, the key of the extension added further down. The base is
  // therefore consistent in itself: the extension those items name is part of every case.
  b.Number(0x2718, kSystem, 6)
      .Number(0x2AF0, 0x0600, 0x8001)
      .Number(0x2AF1, 0x0600, 0x8001)
      .Number(0x2AE0, 0x0600, 0x8001)
      .Extension(0x8001, 0x0101, "201", "Anna")
      .Extension(0x8002, 0x0102, "202", "Bruno");
  return b;
}

// One configuration to send through the program. The same list is both the content of the file and
// the expected result, so a new case needs no separate expectation.
struct Case {
  const char* what;
  std::vector<ConfigItem> items;
};

// Builds the table of cases, each a complete configuration: the base items plus those of one area.
// Where an area has several records, some are left with gaps or with few items, so a loader that
// fills in defaults or renumbers records shows up as a difference.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  // Group 0x2001 has seven items and group 0x2003 only two, with no 0x2002 between them; items
  // missing from the second must not appear after saving. The byte 0x7f separates the fields of a
  // text. The literals are split after it because a hex escape takes in every hex digit that
  // follows: "\x7f8002" would be read as one escape, not as a separator and "8002".
  cases.push_back({"groups", BaseItems()
                                 .Text(0x2401, 0x2001, "301")
                                 .Text(0x2402, 0x2001, "Sales")
                                 .Number(0x2403, 0x2001, 2)
                                 .Text(0x2404, 0x2001, "8001\x7f" "8002")
                                 .Number(0x2405, 0x2001, 0x11)
                                 .Text(0x2406, 0x2001, "8002")
                                 .Number(0x2408, 0x2001, 3)
                                 .Text(0x2401, 0x2003, "303")
                                 .Text(0x2404, 0x2003, "8002")
                                 .Items()});
  // Company 2's modes and times come before its name, as a PBX may send them.
  cases.push_back({"companies, working modes and holidays", BaseItems()
                                                                .Text(0x27A1, 0x0502, "Day")
                                                                .Text(0x27A0, 0x0502, "Holidays")
                                                                .Text(0x27A2, 0x0502, "Night")
                                                                .Text(0x27C2, 0x0502, "830\x7f" "1200")
                                                                .Text(0x27C7, 0x0502, "900\x7f" "0")
                                                                .Text(0x7001, 0x0000, "Main")
                                                                .Text(0x7001, 0x0002, "Annex")
                                                                .Number(0x2AE0, 0x0602, 0x8002)
                                                                .Number(0x2AF0, 0x0602, 0x8002)
                                                                .Number(0x2AF2, 0x0602, 0x8001)
                                                                .Number(0x27D0, 0x0502, 1)
                                                                .Text(0x27A0, 0x0500, "Holidays mode")
                                                                .Text(0x27A1, 0x0500, "Day mode")
                                                                .Number(0x012F, 0x8002, 2)
                                                                .Number(0x2801, 0x0700, 0x0101)
                                                                .Number(0x2801, 0x0701, 0x0C19)
                                                                .Number(0x2801, 0x0705, 0x0815)
                                                                .Items()});
  // Numbers and texts of one to four fields under a single id. 0x200014 needs more than 16 bits
  // and 40015 is above the signed 16-bit maximum of 32767, so a record field that is too narrow
  // would change the saved value.
  cases.push_back({"system record", BaseItems()
                                        .Text(0x2701, kSystem, "Office")
                                        .Number(0x2706, kSystem, 2)
                                        .Number(0x2709, kSystem, 1)
                                        .Number(0x270A, kSystem, 0x200014)
                                        .Number(0x2710, kSystem, 6)
                                        .Text(0x277A, kSystem, "001122334455\x7f" "66778899aabb")
                                        .Text(0x2790, kSystem, "8001\x7f" "7c\x7f" "830\x7f" "Morning")
                                        .Text(0x2791, kSystem, "8002\x7f" "4\x7f" "1200\x7f" "Noon")
                                        .Text(0x27B0, kSystem, "0551234")
                                        .Text(0x27BA, kSystem, "0559999")
                                        .Number(0x2781, kSystem, 0x12)
                                        .Text(0x27E1, kSystem, "c0a80001\x7f" "13c4")
                                        .Number(0x27E8, kSystem, 40015)
                                        .Items()});
  // The nodes are deliberately uneven. 0x1005 has no 0x3903 text, and 0x3A03 has two fields for
  // 0x1004 but three for 0x1005, so the save has to keep the field count each item came with.
  // 0xC8000001 has its top bit set and must not come back as a negative number.
  cases.push_back({"network nodes: the own node, VPN nodes and learned nodes",
                   BaseItems()
                       .Number(0x2719, kSystem, 0x1003)
                       .Text(0x3903, 0x1002, "Milano")
                       .Text(0x3901, 0x1002, "0299")
                       .Number(0x3904, 0x1002, 0x0301)
                       .Text(0x3903, 0x1004, "Roma")
                       .Number(0x3904, 0x1004, 0x4001)
                       .Text(0x3A03, 0x1004, "c0a80001\x7f" "5")
                       .Text(0x3A03, 0x1005, "c0a80001\x7f" "5\x7f" "c0a80002")
                       .Number(0x3A02, 0x1005, 0xC8000001)
                       .Text(0x2707, kSystem, "c0a80001\x7f" "c0a80064\x7f" "0")
                       .Text(0x2711, kSystem, "0612345")
                       .Number(0x27FF, kSystem, 0x2E)
                       .Items()});
  // 1800000 does not fit in 16 bits, and 60000 fits only unsigned. The item with value 0 must stay
  // an item: a stored zero is not the same as a timeout that is absent.
  cases.push_back({"timeouts", BaseItems()
                                   .Number(0x2601, 0x0001, 60000)
                                   .Number(0x2601, 0x0053, 1800000)
                                   .Number(0x2601, 0x001D, 0)
                                   .Items()});
  // The codes have one or two characters and one consists of letters, so they have to be handled
  // as text and not as numbers. The ids are neither adjacent nor in ascending order.
  cases.push_back({"numbering plan", BaseItems()
                                         .Text(0x2501, 0x0013, "80")
                                         .Text(0x2501, 0x000F, "5")
                                         .Text(0x2501, 0x004C, "ab")
                                         .Items()});
  // The 0x2D10 item holds 3 while the case adds two entries, 1 and 7. Neither that value nor the
  // gap between the entries may be adjusted on the way through.
  cases.push_back({"public directory", BaseItems()
                                           .Number(0x2D10, 0x0000, 3)
                                           .PublicDirEntry(1, 0x7FFF, 0, "0551234", "Rossi")
                                           .PublicDirEntry(7, 0x0301, 0x39, "0559999", "Bianchi")
                                           .Items()});
  // The mail logins hold two fields, empty ones too; relay 3 shares its id
  // with pulse duration 3.
  cases.push_back({"IP client services and web relays", BaseItems()
                                                            .Text(0x2B01, kSystem, "vm@example.org")
                                                            .Text(0x2B02, kSystem, "vm\x7f" "secret")
                                                            .Text(0x2B05, kSystem, "\x7f")
                                                            .Number(0x2B11, kSystem, 1)
                                                            .Text(0x2B14, kSystem, "smtp.example.org")
                                                            .Number(0x2B13, kSystem, 25)
                                                            .Number(0x2B20, kSystem, 0x0A000005)
                                                            .Text(0x2B23, kSystem, "send %n %t")
                                                            .Number(0x2B35, kSystem, 0x10)
                                                            .Text(0x3D01, 0x1403, "a000001\x7f" "50")
                                                            .Text(0x3D02, 0x1403, "")
                                                            .Text(0x3D01, 0x1400, "c8000001")
                                                            .Text(0x3D03, 0x1403, "3fc00000")
                                                            .Text(0x3D03, 0x1409, "40000000")
                                                            .Items()});
  return cases;
}

// Works on files alone: no test here connects to the fake PBX that the base fixture sets up.
class FileRoundTripTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
  }
  // The file dialog hook is set through a free function and not held by the fixture, so it is
  // removed here before it can answer for a later test.
  void TearDown() override {
    SetConfigFileDialogHook(nullptr);
    WireMainWindow(nullptr);
    LinkFixture::TearDown();
  }
  void ChooseFile(const std::string& path) {
    // The path is captured by value because the hook runs later, inside the menu command, when
    // ChooseFile has already returned. The same answer serves reading and saving.
    SetConfigFileDialogHook([path](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
      return ConfigFileDialogChoice{path, 1};
    });
  }
  // Replaces the items in memory with those of the file, so call it only once the save is done.
  // The store is emptied first, so the result holds nothing left from the program's own run. A
  // failed read is reported with EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  ConfigItemMap ItemsOfFile(const std::string& path) {
    DataMem().Clear();
    EXPECT_TRUE(ReadConfigFile(path).Ok());
    return testsupport::DataMemItems();
  }
};

// Each case writes its file directly through the store, reads it twice with the menu command,
// saves it with the menu command to the same path and compares what the file then holds with the
// original list.
TEST_F(FileRoundTripTest, ReadingTwiceAndSavingChangesNoItem) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const std::string path = TempPath("roundtrip.mem").toStdString();
    // Without this the items of the case before would be written into this case's file.
    DataMem().Clear();
    testsupport::StoreItems(c.items);
    ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
    const ConfigItemMap fileItems = testsupport::ToItemMap(c.items);
    // Empties the store again, so that what the first read leaves there comes from the file and
    // not from the preparation above.
    DataMem().Clear();

    // The first pass reads into an empty store, the second over a configuration already loaded,
    // where items or records could be doubled.
    for (int read = 0; read < 2; ++read) {
      // Each read starts with nothing marked as modified; no answer is queued for a question at
      // this point.
      theApp().ModifiedOffline = 0;
      ChooseFile(path);
      ASSERT_TRUE(Command(kCmdReadFile));
      platform::DrainPostedMessages();
    }
    // The consistency check may note problems of these small files: the
    // user saves all the same.
    CheckConfiguration();
    // Answers are queued before the command because the questions come up while it runs. This one
    // is queued only if the check found problems: an expected question that never came would fail
    // AllAnswered below.
    if (!theApp().ProblemList.empty()) Prompts().Expect(platform::IDYES, "following problems have been detected");
    Prompts().Expect(platform::IDOK, "File saving performed with success!");
    ChooseFile(path);
    ASSERT_TRUE(Command(kCmdSaveFile));
    platform::DrainPostedMessages();
    EXPECT_TRUE(Prompts().AllAnswered());
    // Compares whole maps, so a missing, an added and a changed item all fail.
    EXPECT_EQ(ItemsOfFile(path), fileItems);
  }
}

}  // namespace
}  // namespace linktest
