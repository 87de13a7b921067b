#include <gtest/gtest.h>

#include <QLabel>

#include "platform/Settings.h"
#include "platform/Texts.h"
#include "shell/AboutDlg.h"
#include "kit/NexaloApp.h"
#include "support/ConfigFixture.h"
#include "system/SystemTokens.h"
#include "support/AppFixture.h"

namespace {

using platform::kLangEnglish;
using platform::kLangItalian;

class NexaloAppTest : public testsupport::AppFixture {
 protected:
  platform::SettingsKey Key() const { return platform::SettingsKey(kProgramKeyPath); }
};

// Records what the application asks of its main window.
struct FakeFrame : CAppFrame {
  std::string title;
  bool collapsed = false;
  int toolbarShown = -1;
  FakeFrame() {
    setFrameTitle = [this](const std::string& t) { title = t; };
    isTableColumnCollapsed = [this] { return collapsed; };
    showResetToolbar = [this](bool show) { toolbarShown = show ? 1 : 0; };
    setTimer = [](unsigned, int) { return 0u; };
  }
};

TEST_F(NexaloAppTest, ResetStateRestoresTheStateOfAFreshStart) {
  CNexaloApp& app = theApp();
  app.ModifiedOffline = 1;
  app.EquipmentShown = 0;
  app.PingPopupPort = 5;
  app.PrintSections = 3;
  app.PingRecords.push_back({1, "x", 1, 0x0A000001});
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(TOKEN_CODE_VERSION, ID_SYSTEM, 0x0107).Items());
  ASSERT_EQ(app.PbxCodeVersion[1].present, 1);
  ASSERT_TRUE(app.LinkLock.Acquire());
  app.ResetState();
  EXPECT_EQ(app.ModifiedOffline, 0);
  EXPECT_EQ(app.EquipmentShown, 1);
  EXPECT_EQ(app.PingPopupPort, -1);
  EXPECT_EQ(app.PrintSections, 127);
  EXPECT_TRUE(app.PingRecords.empty());
  EXPECT_EQ(app.PbxCodeVersion[1].present, 0);
  EXPECT_FALSE(app.LinkLock.IsAcquired());
}

TEST_F(NexaloAppTest, LinkLockRefusesASecondRequestUntilReleased) {
  CLinkLock& lock = theApp().LinkLock;
  EXPECT_TRUE(lock.Acquire());
  EXPECT_FALSE(lock.Acquire());
  EXPECT_TRUE(lock.IsAcquired());
  lock.Release();
  EXPECT_TRUE(lock.Acquire());
}

// "English Version" decides the language; at the first start it is written
// from the language the locale chose.
TEST_F(NexaloAppTest, EnglishVersionIsWrittenFromTheLocaleChoiceAtFirstStart) {
  struct Case {
    const char* name;
    unsigned localeChoice;
    int stored;  // -1: absent
    unsigned language;
    std::uint32_t storedAfter;
  };
  const Case cases[] = {
      {"first start, Italian locale", kLangItalian, -1, kLangItalian, 0},
      {"first start, English locale", kLangEnglish, -1, kLangEnglish, 1},
      {"Italian kept on an English locale", kLangEnglish, 0, kLangItalian, 0},
      {"English kept on an Italian locale", kLangItalian, 1, kLangEnglish, 1},
      {"any non-zero value is English", kLangItalian, 5, kLangEnglish, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Key().Remove(kEnglishVersionValue);
    if (c.stored >= 0) Key().WriteDword(kEnglishVersionValue, static_cast<std::uint32_t>(c.stored));
    theApp().SetUiLanguage(c.localeChoice);
    theApp().LoadSettings();
    EXPECT_EQ(theApp().UiLanguage(), c.language);
    EXPECT_EQ(Key().ReadDword(kEnglishVersionValue), c.storedAfter);
  }
}

TEST_F(NexaloAppTest, AbsentSettingsAreWrittenWithTheirDefaults) {
  theApp().PrintSections = 0;
  theApp().PrintExtension = 0x8001;
  theApp().LoadSettings();
  EXPECT_EQ(theApp().PrintSections, 127);
  EXPECT_EQ(Key().ReadDword(kPabxPrintValue), 127u);
  EXPECT_EQ(theApp().PrintExtension, 0);
  EXPECT_EQ(theApp().ProvisioningUrls, std::vector<std::string>{kDefaultProvisioningUrl});
  EXPECT_EQ(Key().ReadTextList(kProvisioningUrlsValue), std::vector<std::string>{kDefaultProvisioningUrl});

  // The next start finds the default and does not add it again.
  theApp().LoadSettings();
  EXPECT_EQ(theApp().ProvisioningUrls.size(), 1u);
}

TEST_F(NexaloAppTest, StoredSettingsAreKept) {
  Key().WriteDword(kPabxPrintValue, 0x1F3);  // only the low byte is the section mask
  const std::vector<std::string> urls{"b.example/fw/", "a.example/", "10.0.0.1/x/"};
  Key().WriteTextList(kProvisioningUrlsValue, urls);
  theApp().LoadSettings();
  EXPECT_EQ(theApp().PrintSections, 0xF3);
  EXPECT_EQ(Key().ReadDword(kPabxPrintValue), 0x1F3u);
  EXPECT_EQ(theApp().ProvisioningUrls, urls);  // in stored order, no default added
}

TEST_F(NexaloAppTest, CommandLineSelectsProfileAndIntercall) {
  struct Case {
    std::vector<std::string> args;
    int level;
    int intercall;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{"bramel"}, 1, 0},
      {{"Tor@k"}, 2, 0},
      {{"K@vor@"}, 3, 0},
      {{"K@vor@", "i"}, 3, 1},
      {{"wrong", "i"}, 0, 1},       // "i" after another argument, whatever the first is
      {{"i"}, 0, 0},                // a lone "i" is only a password candidate
      {{"bramel", "i", "x"}, 1, 0},  // "i" counts only as the last argument
      {{"bramel", "x", "i"}, 1, 1},
      {{"bramel", "I"}, 1, 0},
      {{"x", "bramel"}, 0, 0},      // a password counts only as the first argument
      {{""}, 0, 0},
      {{"BRAMEL"}, 0, 0},           // case matters
      {{"bram"}, 0, 0},             // the whole text must match
      {{"bramel2"}, 0, 0},
      {{"K@vor@ "}, 0, 0},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    theApp().ProfileLevel = 2;
    theApp().IntercallEnabled = 1;
    theApp().ParseCommandLine(c.args);
    EXPECT_EQ(theApp().ProfileLevel, c.level);
    EXPECT_EQ(theApp().IntercallEnabled, c.intercall);
  }
}

TEST_F(NexaloAppTest, ProfilePasswordsComeFromTheSettingWhenItIsComplete) {
  EXPECT_EQ(ProfileFromPassword(""), 0);
  EXPECT_EQ(ProfileFromPassword("Tor@k"), 2);
  EXPECT_EQ(ProfileFromPassword("nobody"), -1);

  Key().WriteTextList(kProfilePasswordsValue, {"one", "two", "three"});
  EXPECT_EQ(ProfileFromPassword("three"), 3);
  EXPECT_EQ(ProfileFromPassword("K@vor@"), -1);  // replaced codes no longer open a profile
  EXPECT_EQ(ProfileFromPassword("thre"), -1);

  // A damaged table (missing or empty entries) leaves the known codes in force.
  Key().WriteTextList(kProfilePasswordsValue, {"one", "", "three"});
  EXPECT_EQ(ProfileFromPassword("Tor@k"), 2);
  EXPECT_EQ(ProfileFromPassword("one"), -1);
  Key().WriteTextList(kProfilePasswordsValue, {"one"});
  EXPECT_EQ(ProfileFromPassword("bramel"), 1);
}

TEST_F(NexaloAppTest, SetTitleNamesTableAndViewOnTheFrame) {
  FakeFrame frame;
  theApp().Frame = &frame;
  theApp().EquipmentShown = 0;
  theApp().SetTitle(137, 131);
  EXPECT_EQ(theApp().TitleText, "Telvane [IP Phone --> Number]");
  EXPECT_EQ(frame.title, theApp().TitleText);

  theApp().SetTitle(137, 0);
  EXPECT_EQ(frame.title, "Telvane [IP Phone]");

  // The equipment view fills the column: no table is in sight.
  theApp().EquipmentShown = 1;
  frame.collapsed = true;
  theApp().SetTitle(131, 137);
  EXPECT_EQ(frame.title, "Telvane");
  EXPECT_EQ(theApp().TitleText, "Telvane [Number --> IP Phone]");

  // At most 100 characters.
  std::string full = "Telvane [" + platform::LoadText(388) + "]";
  ASSERT_GT(full.size(), 100u);
  theApp().SetTitle(388, 0);
  EXPECT_EQ(theApp().TitleText, full.substr(0, 100));

  theApp().Frame = nullptr;
  theApp().SetTitle(137, 0);  // without a frame only the text is built
  EXPECT_EQ(theApp().TitleText, "Telvane [IP Phone]");
}

TEST_F(NexaloAppTest, ResetToolbarShowsWhileAResetIsPending) {
  FakeFrame frame;
  theApp().Frame = &frame;
  theApp().UpdateResetToolbar();
  EXPECT_EQ(frame.toolbarShown, 0);
  theApp().ResetPending = 1;
  theApp().UpdateResetToolbar();
  EXPECT_EQ(frame.toolbarShown, 1);
  theApp().ResetPending = 0;
  theApp().PhoneResetList.push_back(0x8003);
  theApp().UpdateResetToolbar();
  EXPECT_EQ(frame.toolbarShown, 1);
  theApp().Frame = nullptr;
  theApp().UpdateResetToolbar();  // no frame: nothing to do, no crash
}

TEST_F(NexaloAppTest, AboutBoxShowsTitleAndVersion) {
  CAboutDlg dlg;
  EXPECT_EQ(dlg.windowTitle(), "Information about Telvane");
  EXPECT_EQ(dlg.VersionText()->text(), "Telvane Version 0.061");
}

}  // namespace
