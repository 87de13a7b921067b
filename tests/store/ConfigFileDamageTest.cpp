// Damaged configuration files: every whole record before the damage is kept,
// and the reader says what it found and where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kit/NexaloApp.h"
#include "store/ConfigFile.h"
#include "store/ConfigFileScan.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/ItemFeed.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ConfigItemMap;
using testsupport::DataMemItems;

// Builds one whole record: the marker, a length and then id and token, each low byte first,
// followed by the value. The id goes before the token in the bytes although the parameters come
// the other way round.
std::string Record(std::uint16_t token, std::uint16_t id, const std::string& value) {
  // The length counts id, token and value but not the marker or itself, so the value "201\0" gives
  // 8 in a record of 11 bytes. It has 16 bits, so a value over 65531 bytes would wrap.
  const std::uint16_t length = static_cast<std::uint16_t>(value.size() + 4);
  std::string r{'@',
                static_cast<char>(length & 0xFF),
                static_cast<char>(length >> 8),
                static_cast<char>(id & 0xFF),
                static_cast<char>(id >> 8),
                static_cast<char>(token & 0xFF),
                static_cast<char>(token >> 8)};
  return r + value;
}

// A header with any length field, for damaged records.
std::string Header(std::uint16_t length, char marker = '@') {
  // Id 0x8001 and token 0x0103 are fixed. No expected item has that key, so a damaged record
  // wrongly stored shows up in the comparisons.
  return std::string{marker, static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), 0x01, char(0x80),
                     0x03, 0x01};
}

class ConfigFileDamageTest : public testsupport::ConfigFixture {};

TEST_F(ConfigFileDamageTest, KeepsWholeRecordsAndReportsWhereTheDamageIs) {
  const std::string first = Record(0x0102, 0x8001, std::string("201\0", 4));
  // The literal is split after each \0 because "\0112" would be read as the octal escape \011
  // followed by 2. The length 15 is explicit because the value contains zero bytes.
  const std::string second = Record(0x2D20, 3, std::string("7fff\0" "0\0" "112\0" "SOS\0", 15));
  const std::string good = first + second;
  const ConfigItemMap goodItems = {
      {MakeConfigKey(0x0102, 0x8001), std::string("201\0", 4)},
      {MakeConfigKey(0x2D20, 3), std::string("7fff\0" "0\0" "112\0" "SOS\0", 15)},
  };
  struct Case {
    const char* what;
    std::string bytes;
    ConfigFileStatus status;
    ConfigFileDamage damage;
    // Where the damaged record begins, not the byte that is wrong: 33 after both good records (11
    // + 22), 11 after the first alone. It is compared only when the read is not Ok.
    std::uint64_t offset;
    // Whole records before the damage. Reading doesn't resume behind it: "damage between records"
    // expects 1 although a whole record follows.
    std::size_t records;
  } cases[] = {
      {"empty file", "", ConfigFileStatus::Ok, ConfigFileDamage::None, 0, 0},
      {"whole records", good, ConfigFileStatus::Ok, ConfigFileDamage::None, 0, 2},
      {"length 3", good + Header(3) + "x", ConfigFileStatus::Damaged, ConfigFileDamage::LengthTooSmall,
       good.size(), 2},
      {"length 0", good + Header(0), ConfigFileStatus::Damaged, ConfigFileDamage::LengthTooSmall, good.size(), 2},
      {"length 3 first", Header(3) + good, ConfigFileStatus::Damaged, ConfigFileDamage::LengthTooSmall, 0, 0},
      {"value cut short", good + Header(12) + "abc", ConfigFileStatus::Damaged, ConfigFileDamage::CutShort,
       good.size(), 2},
      {"id and token cut", good + Header(4).substr(0, 5), ConfigFileStatus::Damaged, ConfigFileDamage::CutShort,
       good.size(), 2},
      {"length cut", good + "@\x05", ConfigFileStatus::Damaged, ConfigFileDamage::CutShort, good.size(), 2},
      {"marker alone", good + "@", ConfigFileStatus::Damaged, ConfigFileDamage::CutShort, good.size(), 2},
      {"bad marker", good + Header(5, 'A') + "x" + first, ConfigFileStatus::Damaged, ConfigFileDamage::BadMarker,
       good.size(), 2},
      {"bad marker first", std::string(1, '\0') + good, ConfigFileStatus::Damaged, ConfigFileDamage::BadMarker, 0, 0},
      {"damage between records", first + Header(2) + second, ConfigFileStatus::Damaged,
       ConfigFileDamage::LengthTooSmall, first.size(), 1},
  };
  // Items of the configuration that the read must leave alone.
  const std::string kept("Reception\0", 10);
  const fs::path path(TempPath("damaged.mem").toStdString());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::EmptyConfiguration();
    // This key is in none of the files, so the item must survive every read, which adds to the
    // configuration instead of replacing it.
    testsupport::LoadItemValue(0x0103, 0x8000, kept);
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes; }
    // Cleared for each case, so that a path found afterwards was set by this read.
    theApp().ConfigFilePath.clear();

    ConfigFileResult read = ReadConfigFile(path);
    EXPECT_EQ(read.status, c.status) << DescribeConfigFileResult(read);
    EXPECT_EQ(read.damage, c.damage);
    EXPECT_EQ(read.records, c.records);
    // A damaged file counts as loaded too, even when its first record is bad and nothing was
    // stored.
    EXPECT_TRUE(read.Loaded());
    if (!read.Ok()) {
      EXPECT_EQ(read.offset, c.offset);
      EXPECT_NE(DescribeConfigFileResult(read).find("at byte " + std::to_string(c.offset)), std::string::npos)
          << DescribeConfigFileResult(read);
    }

    ConfigItemMap expected = {{MakeConfigKey(0x0103, 0x8000), kept}};
    std::size_t added = 0;
    testsupport::ConfigItemMap fromFile;
    // The whole records before the damage, as the scan of the same bytes finds them.
    ScanConfigBytes(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size(),
                    [&](const ConfigFileRecord& r) {
                      fromFile[MakeConfigKey(r.token, r.id)] =
                          std::string(reinterpret_cast<const char*>(r.value), r.valueLength);
                      // Counts calls, not keys, since a repeated key would collapse in the map.
                      ++added;
                    });
    EXPECT_EQ(added, c.records);
    for (const auto& [key, value] : fromFile) {
      // at() throws for a key outside goodItems, so a record made up from damaged bytes can't pass
      // unnoticed.
      EXPECT_EQ(goodItems.at(key), value);
      expected[key] = value;
    }
    EXPECT_EQ(DataMemItems(), expected);
    // Only a file read whole is the configuration's file and its saved state.
    EXPECT_EQ(theApp().ConfigFilePath, read.Ok() ? path.string() : std::string());
    // An empty file counts as read whole: its path is taken and the mark is 0.
    EXPECT_EQ(theApp().ModifiedOffline, read.Ok() ? 0 : 1);
  }
}

TEST_F(ConfigFileDamageTest, LongestValueIsReadWithinItsLength) {
  // A record of the greatest length, then one cut short claiming the same.
  const std::string longest(kMaxValueLength, 'v');
  // The second header claims 65531 value bytes (0xFFFF less 4 for id and token), but only 100
  // follow.
  const std::string bytes = Record(0x2F10, ID_SYSTEM, longest) + Header(0xFFFF) + std::string(100, 'w');
  const fs::path path(TempPath("long.mem").toStdString());
  { std::ofstream(path, std::ios::binary) << bytes; }
  ConfigFileResult read = ReadConfigFile(path);
  EXPECT_EQ(read.status, ConfigFileStatus::Damaged);
  EXPECT_EQ(read.damage, ConfigFileDamage::CutShort);
  // The cut record starts after the first one's 7 header bytes and its value.
  EXPECT_EQ(read.offset, longest.size() + 7);
  const CDataMemRec* rec = DataMem().Lookup(0x2F10, ID_SYSTEM);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->ValueView(), longest);
  // The cut record must leave nothing behind, not even its 100 bytes under its own key.
  EXPECT_EQ(DataMem().Size(), 1u);
}

}  // namespace
