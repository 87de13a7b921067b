// The settings as the core sees them, over the store in memory that is in
// force until the program installs its file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Settings.h"

namespace {

using platform::SettingsKey;

class SettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* name : {"A", "Numbers", "List", "Sub"}) key_.Remove(name);
  }
  SettingsKey key_{"Software\\Test\\Core"};
};

TEST_F(SettingsTest, DwordsReadDecimalHexAndOctalAndRefuseTheRest) {
  struct Case {
    const char* stored;
    std::optional<std::uint32_t> read;
  } cases[] = {
      {"127", 127u}, {"0x1F", 31u}, {"010", 8u}, {"4294967295", 4294967295u},
      {"", std::nullopt}, {"12ab", std::nullopt}, {"-1", std::nullopt}, {"text", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    key_.WriteText("Numbers", c.stored);
    EXPECT_EQ(key_.ReadDword("Numbers"), c.read);
  }
  key_.Remove("Numbers");
  EXPECT_EQ(key_.ReadDwordOrInit("Numbers", 9), 9u);
  EXPECT_EQ(key_.ReadText("Numbers"), "9");  // the default was written
}

TEST_F(SettingsTest, ListsSubkeysAndRemoval) {
  key_.WriteTextList("List", {"b/", "a/"});
  EXPECT_EQ(key_.ReadTextList("List"), (std::vector<std::string>{"b/", "a/"}));
  key_.Subkey("Sub").Subkey("Two").WriteText("x", "1");
  key_.Subkey("Sub").Subkey("One").WriteDword("y", 2);
  EXPECT_EQ(key_.Subkey("Sub").SubkeyNames(), (std::vector<std::string>{"One", "Two"}));
  EXPECT_TRUE(key_.Has("List"));
  key_.Remove("Sub");  // a key goes with everything below it
  EXPECT_TRUE(key_.Subkey("Sub").SubkeyNames().empty());
  EXPECT_FALSE(key_.Subkey("Sub").Subkey("One").Has("y"));
  EXPECT_TRUE(key_.Has("List"));
}

}  // namespace
