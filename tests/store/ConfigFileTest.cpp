// Saving and reading configuration files through the data memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "store/ConfigFile.h"
#include "store/ConfigFileScan.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"
#include "support/ItemFeed.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ConfigItemMap;
using testsupport::DataMemItems;
using testsupport::FilterByClass;
using testsupport::SampleConfiguration;
using testsupport::ToItemMap;

// Keeps its own copy of the value, so a list of records can be used after the scan that filled it
// has ended.
struct FileRecord {
  std::uint16_t token;
  std::uint16_t id;
  std::string value;
};

// Reads the records in file order straight from the file, past the data memory, so duplicates and
// the place of the generation stay visible. A failed scan fails the test but does not stop it: the
// records gathered up to then are returned.
std::vector<FileRecord> RecordsOf(const fs::path& path) {
  std::vector<FileRecord> out;
  ConfigFileResult r = ScanConfigFile(path, [&](const ConfigFileRecord& rec) {
    // The explicit length matters: values hold zero bytes, and a string built from the pointer
    // alone would end at the first one.
    out.push_back({rec.token, rec.id, std::string(reinterpret_cast<const char*>(rec.value), rec.valueLength)});
  });
  EXPECT_TRUE(r.Ok()) << DescribeConfigFileResult(r);
  return out;
}

// The records as a file holds them.
std::string FileBytes(const std::vector<FileRecord>& records) {
  std::string bytes;
  for (const auto& r : records) {
    // The length counts id, token and value, but neither the '@' nor itself. The value "201\0" has
    // 4 bytes, so the length is 8 and the record takes 11. A value may have at most 0xFFFF - 4 =
    // 65,531 bytes; a longer one would wrap in the cast.
    std::uint16_t length = static_cast<std::uint16_t>(r.value.size() + 4);
    bytes += '@';
    // The numbers go low byte first, and the id comes before the token although FileRecord lists
    // them the other way round. Id 0x8001 with token 0x0102 gives 01 80 02 01.
    bytes += static_cast<char>(length & 0xFF);
    bytes += static_cast<char>(length >> 8);
    bytes += static_cast<char>(r.id & 0xFF);
    bytes += static_cast<char>(r.id >> 8);
    bytes += static_cast<char>(r.token & 0xFF);
    bytes += static_cast<char>(r.token >> 8);
    bytes += r.value;
  }
  return bytes;
}

// For comparisons in which order does not count. Of two records under the same key the later one
// stays, so a duplicate cannot be seen in the map; use the list from RecordsOf for that.
ConfigItemMap MapOf(const std::vector<FileRecord>& records) {
  ConfigItemMap map;
  for (const auto& r : records) map[MakeConfigKey(r.token, r.id)] = r.value;
  return map;
}

// The class is the high byte of a token: 0x2D20 belongs to class 0x2D. The two predicates below
// must agree with the classes that saving and clearing use for their kinds, or the tests would
// compare the wrong items.
bool IsDirectoryClass(std::uint8_t cls) { return cls == 0x2D; }
bool IsLcrClass(std::uint8_t cls) { return cls == 0x31 || cls == 0x34; }
bool AnyClass(std::uint8_t) { return true; }

class ConfigFileTest : public testsupport::ConfigFixture {
 protected:
  fs::path Path(const char* name) const { return fs::path(TempPath(name).toStdString()); }
};

TEST_F(ConfigFileTest, SavedConfigurationReadsBackItemForItem) {
  LoadSample();
  const ConfigItemMap before = DataMemItems();
  // Checks that the whole sample reached the data memory. Otherwise an item lost while loading
  // would be missing before and after the save alike, and the comparison below would not notice.
  ASSERT_EQ(before, ToItemMap(SampleConfiguration()));
  const fs::path path = Path("office.mem");

  ConfigFileResult saved = SaveConfigFile(path, CONFIG_FILE_ALL);
  ASSERT_TRUE(saved.Ok()) << DescribeConfigFileResult(saved);
  // Equal counts need the generation item to be in the sample already. If it were missing, the
  // save would store it and write one record more than the map taken beforehand holds.
  EXPECT_EQ(saved.records, before.size());

  // Without this the items would still be in memory and the comparison would pass even if the read
  // did nothing. The flag is set to 1 for the same reason: the check for 0 then proves that the
  // read reset it.
  ClearDataMem(CLEAR_ALL);
  theApp().ModifiedOffline = 1;
  ConfigFileResult read = ReadConfigFile(path);
  ASSERT_TRUE(read.Ok()) << DescribeConfigFileResult(read);
  EXPECT_EQ(read.records, before.size());
  // Raw card codes with zero bytes, Windows-1252 texts, items no table uses:
  // all come back byte for byte, and nothing else appears.
  EXPECT_EQ(DataMemItems(), before);
  EXPECT_EQ(theApp().ConfigFilePath, path.string());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
}

TEST_F(ConfigFileTest, GenerationComesFirstAndOnlyInWholeConfiguration) {
  LoadSample();
  theApp().PbxGeneration = 5;  // differs from the stored item: the save stores it
  const std::string five("5\0", 2);

  ASSERT_TRUE(SaveConfigFile(Path("all.mem"), CONFIG_FILE_ALL).Ok());
  std::vector<FileRecord> all = RecordsOf(Path("all.mem"));
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front().token, TOKEN_PBX_GENERATION);
  EXPECT_EQ(all.front().id, ID_SYSTEM);
  EXPECT_EQ(all.front().value, five);
  int generations = 0;
  // The comparison adds 0 or 1, so the sum is the number of generation records. It must be exactly
  // 1: the one at the front, with no second copy among the other items.
  for (const auto& r : all) generations += r.token == TOKEN_PBX_GENERATION && r.id == ID_SYSTEM;
  EXPECT_EQ(generations, 1);

  for (int kind : {CONFIG_FILE_DIRECTORY, CONFIG_FILE_LCR}) {
    SCOPED_TRACE(kind);
    // Removed before each partial save, so the lookup further down finds the item only if that
    // save stored it itself, and not because an earlier save had left it there.
    DataMem().Remove(MakeConfigKey(TOKEN_PBX_GENERATION, ID_SYSTEM));
    ASSERT_TRUE(SaveConfigFile(Path("part"), kind).Ok());
    for (const auto& r : RecordsOf(Path("part"))) EXPECT_NE(r.token, TOKEN_PBX_GENERATION);
    // Left out of the file, yet stored in the data memory.
    const CDataMemRec* stored = DataMem().Lookup(TOKEN_PBX_GENERATION, ID_SYSTEM);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->ValueView(), five);
  }

  // An empty configuration still saves its generation.
  testsupport::EmptyConfiguration();
  ASSERT_TRUE(SaveConfigFile(Path("empty.mem"), CONFIG_FILE_ALL).Ok());
  std::vector<FileRecord> empty = RecordsOf(Path("empty.mem"));
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].value, five);
}

TEST_F(ConfigFileTest, EachKindHoldsExactlyItsClasses) {
  struct Case {
    int kind;
    bool (*keep)(std::uint8_t);
  } cases[] = {
      {CONFIG_FILE_ALL, AnyClass},
      {CONFIG_FILE_DIRECTORY, IsDirectoryClass},
      {CONFIG_FILE_LCR, IsLcrClass},
      {7, AnyClass},  // an unknown kind saves everything
  };
  LoadSample();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const fs::path path = Path("kind");
    ASSERT_TRUE(SaveConfigFile(path, c.kind).Ok());
    // Taken after the save on purpose: saving also stores the current generation in the data
    // memory, so a map taken earlier could differ from the file in that item.
    ConfigItemMap expected = FilterByClass(DataMemItems(), c.keep);
    // An empty expectation would match an empty file and prove nothing, so the sample must hold
    // items of each kind tested.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(MapOf(RecordsOf(path)), expected);
  }
}

TEST_F(ConfigFileTest, ReadingAPartReplacesOnlyThatPart) {
  struct Case {
    int kind;
    bool (*inKind)(std::uint8_t);
    std::uint16_t changedToken, changedId, addedToken, addedId;
  } cases[] = {
      {CONFIG_FILE_DIRECTORY, IsDirectoryClass, 0x2D20, 1, 0x2D20, 9},
      {CONFIG_FILE_LCR, IsLcrClass, 0x3103, testsupport::sample::kCarrierA, 0x3405, testsupport::sample::kCarrierB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    testsupport::EmptyConfiguration();
    LoadSample();
    const fs::path path = Path("part");
    ASSERT_TRUE(SaveConfigFile(path, c.kind).Ok());
    // The state to come back for the part. It is taken before the changes below, while the state
    // of the rest is taken after them.
    const ConfigItemMap saved = DataMemItems();

    // Change the part and the rest of the configuration after saving.
    testsupport::LoadItemText(c.changedToken, c.changedId, "new");
    testsupport::LoadItemText(c.addedToken, c.addedId, "added");
    testsupport::LoadItemText(0x0103, testsupport::sample::kSales, "Renamed");
    // AnyClass keeps all items, so this copies the whole map, and the erase then drops those of
    // the kind. It has to happen after the changes and before the clear, so that it holds the
    // renamed extension.
    ConfigItemMap rest = FilterByClass(DataMemItems(), AnyClass);
    std::erase_if(rest, [&](const auto& kv) { return c.inKind(ClassOfToken(TokenOfKey(kv.first))); });

    // What the read-file command does: clear the kind, its items and the
    // records of its tables, then read.
    ClearDataMem(c.kind);
    if (c.kind == CONFIG_FILE_DIRECTORY) {
      TheConfigImage().publicDir.Clear();
    } else {
      TheConfigImage().lcr.Clear();
    }
    ConfigFileResult read = ReadConfigFile(path);
    ASSERT_TRUE(read.Ok()) << DescribeConfigFileResult(read);

    ConfigItemMap now = DataMemItems();
    // The changed item has its saved value again and the added one is gone. For the directory, id
    // 1 of 0x2D20 is no longer "new" and id 9 does not exist.
    EXPECT_EQ(FilterByClass(now, c.inKind), FilterByClass(saved, c.inKind));
    ConfigItemMap nowRest = now;
    std::erase_if(nowRest, [&](const auto& kv) { return c.inKind(ClassOfToken(TokenOfKey(kv.first))); });
    EXPECT_EQ(nowRest, rest);  // the renamed extension stays renamed
  }
}

TEST_F(ConfigFileTest, SaveReplacesAnExistingFileAndKeepsItsPermissions) {
  const fs::path path = Path("office.mem");
  { std::ofstream(path, std::ios::binary) << "an older, longer configuration file"; }
  // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
  // that did not take over the old permissions would show.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  LoadSample();
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  EXPECT_EQ(MapOf(RecordsOf(path)), DataMemItems());
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Nothing but the file itself is left in the folder (and the settings).
  for (const auto& entry : fs::directory_iterator(path.parent_path()))
    EXPECT_TRUE(entry.path() == path || entry.path().filename() == "settings.ini") << entry.path();
}

// The file is put together by hand because a save cannot produce it: the data memory holds one
// record per key, and a save writes the generation first.
TEST_F(ConfigFileTest, LaterRecordOfTheSameKeyWinsAndRecordsComeInAnyOrder) {
  // Three records, the second and third under the same key, the generation last.
  const std::vector<FileRecord> records = {
      {0x0102, 0x8001, std::string("201\0", 4)},
      {0x0103, 0x8001, std::string("Old\0", 4)},
      {0x0103, 0x8001, std::string("New\0", 4)},
      {0x0105, 0x8001, std::string()},  // empty value, L = 4
      {TOKEN_PBX_GENERATION, ID_SYSTEM, std::string("4\0", 2)},
  };
  const fs::path path = Path("any.mem");
  { std::ofstream(path, std::ios::binary) << FileBytes(records); }

  ConfigFileResult read = ReadConfigFile(path);
  ASSERT_TRUE(read.Ok()) << DescribeConfigFileResult(read);
  // Counts records read, not items kept: five records leave four items, since "New" replaces
  // "Old".
  EXPECT_EQ(read.records, records.size());
  ConfigItemMap expected = {
      {MakeConfigKey(0x0102, 0x8001), std::string("201\0", 4)},
      {MakeConfigKey(0x0103, 0x8001), std::string("New\0", 4)},
      {MakeConfigKey(0x0105, 0x8001), std::string()},
      {MakeConfigKey(TOKEN_PBX_GENERATION, ID_SYSTEM), std::string("4\0", 2)},
  };
  EXPECT_EQ(DataMemItems(), expected);
}

// The largest record a file can hold (65,538 bytes) is more than the
// reader's buffer holds at once: it reads whole, between records read
// before and after it, whatever part of it the buffer held already.
TEST_F(ConfigFileTest, TheLargestRecordReadsWholeBetweenOthers) {
  // 65,531 value bytes give the length 0xFFFF, the largest that two bytes hold. With '@' and the
  // length itself the record takes 65,538 bytes.
  std::string large(0xFFFF - 4, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 26);
  // The first record takes 7 bytes more than its value, so the large one starts at offset 8,
  // 40,007 or 65,537. The reader's buffer thus holds a different share of it each time.
  for (const std::size_t before : {std::size_t{1}, std::size_t{40000}, std::size_t{65530}}) {
    SCOPED_TRACE(before);
    const std::vector<FileRecord> records = {
        {0x0103, 0x8001, std::string(before, 'x')},
        {0x0104, 0x8001, large},
        {0x0105, 0x8001, std::string("after\0", 6)},
    };
    const fs::path path = Path("large.mem");
    { std::ofstream(path, std::ios::binary) << FileBytes(records); }
    const std::vector<FileRecord> read = RecordsOf(path);
    ASSERT_EQ(read.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(read[i].token, records[i].token);
      // Compared inside EXPECT_TRUE because EXPECT_EQ would print both values, over 65,000
      // characters each, on a failure.
      EXPECT_TRUE(read[i].value == records[i].value) << "record " << i << " differs";
    }
  }
}

TEST_F(ConfigFileTest, OpenFailuresChangeNothing) {
  LoadSample();
  const ConfigItemMap before = DataMemItems();
  theApp().ConfigFilePath = "previous.mem";
  theApp().ModifiedOffline = 1;
  // On Linux a folder can be opened for reading with fopen and fails only when read. The read must
  // report CannotOpen for it all the same.
  fs::create_directory(Path("folder.mem"));
  struct Case {
    fs::path path;
    int errorNumber;
  } cases[] = {
      {Path("missing.mem"), ENOENT},
      {Path("folder.mem"), EISDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    ConfigFileResult read = ReadConfigFile(c.path);
    EXPECT_EQ(read.status, ConfigFileStatus::CannotOpen);
    EXPECT_EQ(read.errorNumber, c.errorNumber);
    EXPECT_EQ(DescribeConfigFileResult(read), "fopen_s Error " + std::to_string(c.errorNumber));
    EXPECT_EQ(DataMemItems(), before);
    EXPECT_EQ(theApp().ConfigFilePath, "previous.mem");
    EXPECT_EQ(theApp().ModifiedOffline, 1);
  }
}

// Older files give the supervisor of company 0 only as the operator of its
// first working mode.
TEST_F(ConfigFileTest, SupervisorIsTakenFromTheFirstModeOperator) {
  const std::string three("3\0", 2), five("5\0", 2);
  const sConfigKey supervisor = MakeConfigKey(TOKEN_COMPANY_SUPERVISOR, ID_COMPANY0_MODES);
  const sConfigKey oper = MakeConfigKey(TOKEN_COMPANY_MODE1_OPERATOR, ID_COMPANY0_MODES);
  struct Case {
    const char* what;
    ConfigItemMap file;
    ConfigItemMap expected;
  } cases[] = {
      {"operator only", {{oper, three}}, {{oper, three}, {supervisor, three}}},
      {"both", {{oper, three}, {supervisor, five}}, {{oper, three}, {supervisor, five}}},
      {"supervisor only", {{supervisor, five}}, {{supervisor, five}}},
      {"neither", {{MakeConfigKey(0x2AF2, ID_COMPANY0_MODES), three}},
       {{MakeConfigKey(0x2AF2, ID_COMPANY0_MODES), three}}},
      {"other company", {{MakeConfigKey(TOKEN_COMPANY_MODE1_OPERATOR, 0x0601), three}},
       {{MakeConfigKey(TOKEN_COMPANY_MODE1_OPERATOR, 0x0601), three}}},
  };
  // Only a missing supervisor is filled in. Operator 3 alone gives supervisor 3; with supervisor 5
  // in the file, 5 stays. An operator under id 0x0601 leads to no supervisor.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::EmptyConfiguration();
    for (const auto& [key, value] : c.file) testsupport::LoadItemValue(TokenOfKey(key), IdOfKey(key), value);
    const fs::path path = Path("old.mem");
    ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
    testsupport::EmptyConfiguration();
    ConfigFileResult read = ReadConfigFile(path);
    ASSERT_TRUE(read.Ok()) << DescribeConfigFileResult(read);
    ConfigItemMap got = DataMemItems();
    // The save of a whole configuration adds the generation, which the expected maps leave out.
    got.erase(MakeConfigKey(TOKEN_PBX_GENERATION, ID_SYSTEM));
    EXPECT_EQ(got, c.expected);
    // Holds for the migrated case too: a supervisor added by the read does not count as an offline
    // change.
    EXPECT_EQ(theApp().ModifiedOffline, 0);
  }
}

TEST_F(ConfigFileTest, SupervisorMigrationIsSentWhileConnected) {
  const std::string three("3\0", 2);
  DataMem().Store(TOKEN_COMPANY_MODE1_OPERATOR, ID_COMPANY0_MODES, three.data(), three.size());
  const fs::path path = Path("old.mem");
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  ClearDataMem(CLEAR_ALL);

  // Created after the save and the clear, so the link records only what the read itself sends.
  testsupport::FakeLink link;
  ConfigFileResult read = ReadConfigFile(path);
  ASSERT_TRUE(read.Ok()) << DescribeConfigFileResult(read);
  ASSERT_EQ(link.sent.size(), 1u);  // only the migrated item; the file's items are not sent
  EXPECT_EQ(link.waits, 1);

  // Unacknowledged, and the user chooses to stop and be disconnected.
  ClearDataMem(CLEAR_ALL);
  link.connected = true;
  link.defaultAck = AckResult::NotAcknowledged;
  // The prompt names the supervisor item, the one write that is sent. Answering yes stops the
  // read, which ends as Stopped with the link reported lost once.
  Prompts().Expect(platform::IDYES, "Token 0x2ae0 Id 0x600");
  theApp().ModifiedOffline = 1;
  read = ReadConfigFile(path);
  EXPECT_EQ(read.status, ConfigFileStatus::Stopped);
  EXPECT_FALSE(read.Loaded());
  EXPECT_EQ(link.linkLostCalls, 1);
  // The write the PBX did not take is not kept.
  EXPECT_EQ(DataMem().Lookup(TOKEN_COMPANY_SUPERVISOR, ID_COMPANY0_MODES), nullptr);
  // Only a completed read resets the flag; a stopped one leaves the 1 set above.
  EXPECT_EQ(theApp().ModifiedOffline, 1);
}

}  // namespace
