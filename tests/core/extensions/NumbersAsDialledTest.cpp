// Numbers are compared as the PBX dials them: "*1", "*2", "#9", "0201" and
// an empty number are all different numbers. And the id the creation
// proposes is one that no extension of the node holds, whatever its port.
#include <gtest/gtest.h>

#include "extensions/ExtensionNumbers.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ExtensionTokens.h"
#include "../support/RecordRoundTrip.h"
#include "groups/GroupRecords.h"
#include "image/ConfigImage.h"
#include "platform/Texts.h"
#include "rules/GroupRules.h"
#include "store/DataMem.h"
#include "ui_helpers/NumberingConflicts.h"

// A namespace of its own: the core tests compile in batches.
namespace numbers_as_dialled_test {
namespace {

class NumbersAsDialledTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataMem().Clear();
    TheConfigImage().ResetState();
    platform::SetUiLanguage(platform::kLangEnglish);
  }
  void TearDown() override { TheConfigImage().ResetState(); }
  // An extension of node 0 with that id, port and number, from its items.
  static void Add(std::uint16_t id, const char* number, const char* port = "101") {
    const auto key = static_cast<std::uint16_t>(0x8000 | id);
    roundtrip::Feed({TOKEN_EXT_PORT, key, port});
    if (*number) roundtrip::Feed({TOKEN_EXT_NUMBER, key, number});
  }
  static CExtensionRecords& Records() { return TheConfigImage().extensions; }
};

TEST_F(NumbersAsDialledTest, OnlyANumberReallyInUseIsRefused) {
  Add(0, "*1");
  Add(1, "#9");
  Add(2, "201");
  Add(3, "");  // no number
  struct Case {
    const char* number;
    bool prefixCheck;
    bool valid;
    unsigned stringId;
  } cases[] = {
      {"*2", true, true, 0},    {"#8", true, true, 0},     {"0", true, true, 0},
      {"0201", false, true, 0},  // dialled as four digits: another number
      {"*1", true, false, 188}, {"#9", false, false, 188}, {"201", true, false, 188},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    unsigned id = 0;
    EXPECT_EQ(ValidateExtensionNumber(Records(), c.number, c.prefixCheck, id, 0), c.valid);
    EXPECT_EQ(id, c.stringId);
  }
}

TEST_F(NumbersAsDialledTest, ANumberAgainstAListIsComparedAsDialled) {
  struct Case {
    const char* text;
    std::vector<std::string> used;
    unsigned error;  // 0: accepted
  } cases[] = {
      {"*2", {"*1", "#9"}, 0}, {"0", {"", "*1"}, 0}, {"0300", {"300"}, 0},
      {"300", {"0300", "300"}, 188}, {"*1", {"*1"}, 188},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    unsigned error = 0;
    EXPECT_EQ(CheckNumberNotInList(c.text, c.used, false, error), c.error == 0);
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(NumbersAsDialledTest, AGroupNumberIsComparedAsDialled) {
  const CGroupRecords& groups = TheConfigImage().groups;
  // The first free group number is not held back by an extension "*0".
  Add(0, "*0");
  EXPECT_EQ(FirstFreeGroupNumber(groups, 0, 0), 0u);
  roundtrip::Feed({0x2401, 0x2000, "690"});
  roundtrip::Feed({0x2401, 0x2001, "*5"});
  struct Case {
    const char* text;
    unsigned error;  // 0: accepted
  } cases[] = {{"0", 0}, {"0690", 0}, {"690", 188}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    unsigned error = 0;
    EXPECT_EQ(groups.ValidateGroupNumber(c.text, false, 0, error), c.error == 0);
    if (c.error) EXPECT_EQ(error, c.error);
  }
}

TEST_F(NumbersAsDialledTest, TheFreeIdIsOneNoExtensionHoldsWhateverItsPort) {
  for (const char* port : {"FEFE", "FEFC", "FEF8"}) {  // HDLC, PPPOE, TEST
    SCOPED_TRACE(port);
    DataMem().Clear();
    TheConfigImage().ResetState();
    Add(0, "", port);
    ASSERT_TRUE(Records().FindByKey(0x8000)->onServicePort);
    EXPECT_EQ(FreeIndex(Records(), 0), 1);
    Add(1, "201");
    Add(2, "", port);
    EXPECT_EQ(FreeIndex(Records(), 0), 3);
  }
}

}  // namespace
}  // namespace numbers_as_dialled_test
