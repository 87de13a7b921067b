// Free ids and numbers that record dialogs propose, the special key codes and
// the check of a new extension number.
#include <gtest/gtest.h>

#include "extensions/DefaultPasswords.h"
#include "extensions/ExtensionNumbers.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ExtensionTokens.h"
#include "../support/RecordRoundTrip.h"
#include "platform/Settings.h"
#include "store/ProgramSettings.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "ui_helpers/FreeIds.h"

namespace {

class ExtensionNumbersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataMem().Clear();
    TheConfigImage().ResetState();
    platform::SetUiLanguage(platform::kLangEnglish);
  }
  void TearDown() override { TheConfigImage().ResetState(); }
  // An extension of node 0 with that id and number, from its items.
  static void Add(std::uint16_t id, const char* number) {
    const auto key = static_cast<std::uint16_t>(0x8000 | id);
    roundtrip::Feed({TOKEN_EXT_PORT, key, "101"});
    roundtrip::Feed({TOKEN_EXT_NUMBER, key, number});
  }
  static CExtensionRecords& Records() { return TheConfigImage().extensions; }
};

TEST_F(ExtensionNumbersTest, ANumberIsRefusedWhenEmptyTakenOrStartingWithAnother) {
  Add(0, "201");
  Add(1, "30");
  struct Case {
    const char* number;
    bool prefixCheck;
    std::uint16_t ownKey;
    bool valid;
    unsigned stringId;
  } cases[] = {
      {"", true, 0, false, 187},       {"-5", true, 0, false, 187},    {"201", true, 0, false, 188},
      {"0201", false, 0, true, 0},  // dialled as four digits: another number
      {"301", true, 0, false, 189},    {"301", false, 0, true, 0},     {"201", true, 0x8000, true, 0},
      {"202", true, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    unsigned id = 0;
    EXPECT_EQ(ValidateExtensionNumber(Records(), c.number, c.prefixCheck, id, c.ownKey), c.valid);
    EXPECT_EQ(id, c.stringId);
  }
}

TEST_F(ExtensionNumbersTest, FreeIdsAndNumbers) {
  Add(0, "200");
  Add(1, "201");
  Add(3, "205");
  EXPECT_EQ(FreeIndex(Records(), 0), 2);
  EXPECT_EQ(FreeIndex(Records(), 1), 0);

  std::vector<std::int32_t> used{205, 201, 200};
  EXPECT_EQ(FirstFreeKey(Records(), {}, used, 200, 0xFFFFFFFFu, -1), 202);
  std::vector<std::int32_t> low{11, 10};  // every number below the start: numbering goes on after them
  EXPECT_EQ(FirstFreeKey(Records(), {}, low, 200, 0xFFFFFFFFu, -1), 12);
  std::vector<std::int32_t> none;
  EXPECT_EQ(FirstFreeKey(Records(), {}, none, 300, 0xFFFFFFFFu, 205), 206);  // forced start
  // 2010 to 2019 begin with the number 201 of another extension.
  EXPECT_EQ(FirstFreeExtensionNumber(Records(), 2010, {}), 2020);
  EXPECT_EQ(FirstFreeExtensionNumber(Records(), 20, {20, 21}), 22);
  EXPECT_EQ(FreeNumbers(Records(), 3, false, 0, 200), (std::vector<std::int32_t>{202, 203, 204}));
  // Every id of node 1 but the last taken: the last; all taken: 1024, which
  // the creation refuses as an invalid id instead of proposing a used one.
  for (std::uint16_t id = 0; id < 1023; ++id) Add(static_cast<std::uint16_t>(0x400 | id), "");
  EXPECT_EQ(FreeIndex(Records(), 1), 1023);
  Add(0x400 | 1023, "");
  EXPECT_EQ(FreeIndex(Records(), 1), 1024);
}

TEST_F(ExtensionNumbersTest, IntercallChannelsAreSharedWithinACompanyOnly) {
  Add(0, "200");
  Add(1, "201");
  Add(2, "202");
  Add(3, "203");
  auto& records = Records();
  roundtrip::Feed({TOKEN_EXT_INTERCALL_CHANNEL, 0x8000, "5"});
  roundtrip::Feed({TOKEN_EXT_INTERCALL_CHANNEL, 0x8001, "2"});
  roundtrip::Feed({TOKEN_EXT_INTERCALL_CHANNEL, 0x8002, "5"});
  roundtrip::Feed({TOKEN_EXT_COMPANY, 0x8002, "1"});
  EXPECT_EQ(CollectIntercallChannels(records), (std::vector<std::uint16_t>{2, 5}));
  EXPECT_TRUE(IsIntercallChannelFree(records, 2, 0, 0x8003));   // same company as 201
  EXPECT_FALSE(IsIntercallChannelFree(records, 5, 0, 0x8003));  // 202 of company 1 has it
  EXPECT_TRUE(IsIntercallChannelFree(records, 5, 1, 0x8000));
}

TEST_F(ExtensionNumbersTest, OldPbxsGetTheDefaultPasswordOnEveryExtensionWithout) {
  Add(0, "200");
  Add(1, "201");
  roundtrip::Feed({TOKEN_EXT_PASSWORD, 0x8001, "1234"});
  auto item = [](std::uint16_t key) {
    const CDataMemRec* rec = DataMem().Lookup(0x0104, key);
    return rec ? std::string(rec->ValueView()) : std::string("<none>");
  };
  ASSERT_TRUE(WriteDefaultExtensionCodes(Records(), 5));
  EXPECT_EQ(item(0x8000), "<none>");
  StoreDefaultExtensionCodes(Records(), 4);  // stored, not sent
  EXPECT_EQ(item(0x8000), std::string("3958\0", 5));
  EXPECT_EQ(Records().FindByKey(0x8000)->password.Bytes(), "3958");  // the record shows what is stored
  DataMem().Clear();
  Records().ForgetItem(TOKEN_EXT_PASSWORD, 0x8000);
  ASSERT_TRUE(WriteDefaultExtensionCodes(Records(), 4));  // the record too
  EXPECT_EQ(item(0x8000), std::string("3958\0", 5));
  EXPECT_EQ(Records().FindByKey(0x8000)->password.Bytes(), "3958");
  EXPECT_EQ(item(0x8001), "<none>");
}

// The default password is a setting, the program's own text: the PBX gets
// it in its code page, one byte per letter, stored or sent.
TEST_F(ExtensionNumbersTest, TheDefaultPasswordSettingReachesThePbxOneBytePerLetter) {
  Add(0, "200");
  const platform::SettingsKey settings(kProgramKeyPath);
  settings.WriteText(kDefaultExtPasswordOldValue, "Pässwort");
  const std::string held("P\xE4sswort\0", 9);
  auto item = [] {
    const CDataMemRec* rec = DataMem().Lookup(0x0104, 0x8000);
    return rec ? std::string(rec->ValueView()) : std::string("<none>");
  };
  StoreDefaultExtensionCodes(Records(), 4);
  EXPECT_EQ(item(), held);
  DataMem().Clear();
  Records().ForgetItem(TOKEN_EXT_PASSWORD, 0x8000);
  ASSERT_TRUE(WriteDefaultExtensionCodes(Records(), 4));
  EXPECT_EQ(item(), held);
  settings.WriteText(kDefaultExtPasswordOldValue, "");
}

TEST_F(ExtensionNumbersTest, FirstFreeIdFollowsTheRunFromTheBase) {
  struct Case {
    std::vector<std::uint32_t> used;
    unsigned limit;
    unsigned offset;
  } cases[] = {
      {{0x700, 0x701, 0x703}, 255, 2}, {{}, 255, 0}, {{0x701}, 255, 0},
      {{0x701, 0x700, 0x700}, 255, 2},  // an id twice counts once
      {{0x700, 0x701, 0x702, 0x703}, 3, 3},
  };
  for (Case& c : cases) EXPECT_EQ(FindFirstFreeId(c.used, 0x700, c.limit), c.offset);
}

TEST_F(ExtensionNumbersTest, KeyCodesAndKeyTexts) {
  EXPECT_EQ(SpecialKeyTable().size(), 28u);
  EXPECT_EQ(FormatKeyNumbers({4}, 1), "Key F5");
  EXPECT_EQ(FormatKeyNumbers({0, 2}, 1), "Keys F1,F3");
  EXPECT_TRUE(IsUnsetByte(0x1F1F));
  EXPECT_FALSE(IsUnsetByte(0x0101));
}

}  // namespace
