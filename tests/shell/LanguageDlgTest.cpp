// The language dialog run by the Language command: texts, the current choice,
// a switch kept in the settings and announced to the tree, an unchanged choice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "shell/AppCommands.h"
#include "shell/AppViews.h"
#include "shell/DialogCommands.h"
#include "shell/LanguageDlg.h"
#include "kit/NexaloApp.h"
#include "support/AppFixture.h"

namespace {

using platform::BST_CHECKED;
using platform::Dialog;

// Takes the tree's place as receiver of the announcement. It keeps only the message numbers, in
// order of arrival.
class Recorder : public platform::MessageTarget {
 public:
  void OnMessage(unsigned message, platform::WPARAM, platform::LPARAM) override { messages.push_back(message); }
  std::vector<unsigned> messages;
};

class LanguageDlgTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Makes the Language command reach its dialog when the test calls OnCommand.
    InstallDialogCommands();
    ViewHooks().tree = &tree;
  }
  Recorder tree;
};

// Each row opens the dialog in a start language, presses a radio button and then OK or Cancel. The
// last row chooses Italian but cancels, so it expects English and no stored setting.
TEST_F(LanguageDlgTest, ChoiceIsKeptAndAnnouncedOnlyWhenItChanges) {
  struct Case {
    unsigned start;
    int radio;
    int button;
    unsigned language;
    // Empty means that the value does not exist, which differs from the 0 stored after a switch to
    // Italian.
    std::optional<std::uint32_t> setting;  // "English Version" afterwards
  } cases[] = {
      {CNexaloApp::EnglishLangId, CLanguage::kItalianRadio, platform::IDOK, CNexaloApp::ItalianLangId, 0},
      {CNexaloApp::ItalianLangId, CLanguage::kEnglishRadio, platform::IDOK, CNexaloApp::EnglishLangId, 1},
      {CNexaloApp::EnglishLangId, CLanguage::kEnglishRadio, platform::IDOK, CNexaloApp::EnglishLangId, {}},
      {CNexaloApp::ItalianLangId, CLanguage::kItalianRadio, platform::IDOK, CNexaloApp::ItalianLangId, {}},
      {CNexaloApp::EnglishLangId, CLanguage::kItalianRadio, platform::IDCANCEL, CNexaloApp::EnglishLangId, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " radio " << c.radio << " button " << c.button);
    // Removes what an earlier row stored, so a value found afterwards was written by this row.
    theApp().ProgramKey.Remove(kEnglishVersionValue);
    theApp().SetUiLanguage(c.start);
    // Stays -1 if the dialog never opens, which then fails the comparison below.
    int checkedAtStart = -1;
    Dialog::SetModalHook<CLanguage>([&](CLanguage& d) {
      // Looked at before any button is pressed, so it shows the choice the dialog opened with.
      checkedAtStart = d.IsButtonChecked(CLanguage::kEnglishRadio) == BST_CHECKED ? CLanguage::kEnglishRadio
                                                                                  : CLanguage::kItalianRadio;
      d.PressButton(c.radio);
      d.PressButton(c.button);
      return d.result();
    });
    EXPECT_TRUE(OnCommand(kCmdLanguage));
    // Delivers messages still in the queue, so that a late announcement is counted in this row and
    // not in the next.
    platform::DrainPostedMessages();
    EXPECT_EQ(checkedAtStart,
              c.start == CNexaloApp::EnglishLangId ? CLanguage::kEnglishRadio : CLanguage::kItalianRadio);
    EXPECT_EQ(theApp().UiLanguage(), c.language);
    EXPECT_EQ(theApp().ProgramKey.ReadDword(kEnglishVersionValue), c.setting);
    const bool changed = c.language != c.start;
    // Comparing the whole list also catches an announcement sent twice.
    EXPECT_EQ(tree.messages, changed ? std::vector<unsigned>{platform::WM_LANGUAGE_CHANGED} : std::vector<unsigned>{});
    tree.messages.clear();
  }
}

// Reads the texts inside the hook, while the dialog exists, and returns Cancel without pressing a
// button, so the language stays as the loop set it.
TEST_F(LanguageDlgTest, TextsInTheCurrentLanguage) {
  for (int language : {platform::kLangEnglish, platform::kLangItalian}) {
    SCOPED_TRACE(language);
    platform::SetUiLanguage(language);
    std::vector<std::string> texts;
    Dialog::SetModalHook<CLanguage>([&](CLanguage& d) {
      texts = {d.windowTitle().toStdString(), d.GetItemText(CLanguage::kItalianRadio),
               d.GetItemText(CLanguage::kEnglishRadio), d.GetItemText(platform::IDOK),
               d.GetItemText(platform::IDCANCEL)};
      return platform::IDCANCEL;
    });
    OnLanguage();
    // Same order as the texts gathered in the hook: title, Italian, English, OK, Cancel.
    const std::vector<std::string> expected =
        language == platform::kLangEnglish
            ? std::vector<std::string>{"Language", "Italian", "English", "OK", "Cancel"}
            : std::vector<std::string>{"Lingua", "Italiano", "Inglese", "OK", "Annulla"};
    EXPECT_EQ(texts, expected);
  }
  platform::SetUiLanguage(platform::kLangEnglish);  // the language the configuration was made in
}

}  // namespace
