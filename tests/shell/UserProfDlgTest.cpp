// The user-profile dialog: the password edit, a wrong password, the tables
// that follow the profile, the way back to the equipment view, and the
// request for a higher profile (0x8007).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EraseDlgFixture.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "kit/AppMessages.h"
#include "shell/DialogCommands.h"
#include "shell/UserProfDlg.h"
#include "support/FakeLink.h"
#include "support/Typing.h"

namespace {

using platform::Dialog;
using platform::IDOK;
using Posted = erasetest::TreeMessages::Posted;
namespace sample = testsupport::sample;

class UserProfDlgTest : public erasetest::TreeFixture {
 protected:
  void SetUp() override {
    TreeFixture::SetUp();
    InstallDialogCommands();
  }
  // The dialog answers with `password` and OK (Cancel when `cancel`).
  static void Answer(const std::string& password, bool cancel = false) {
    Dialog::SetModalHook<CUserProf>([password, cancel](CUserProf& d) {
      d.ControlAs<platform::Edit>(CUserProf::kPasswordEdit)->SetText(password);
      d.PressButton(cancel ? platform::IDCANCEL : IDOK);
      return d.result();
    });
  }
};

TEST_F(UserProfDlgTest, WrongPasswordKeepsTheDialogOpen) {
  Prompts().Expect(IDOK, "Invalid password!");
  std::vector<std::string> texts;
  int resultAfterWrong = -1;
  std::string textAfterWrong;
  int levelAfterWrong = -1;
  Dialog::SetModalHook<CUserProf>([&](CUserProf& d) {
    auto* edit = d.ControlAs<platform::Edit>(CUserProf::kPasswordEdit);
    texts = {d.windowTitle().toStdString(), d.GetItemText(CUserProf::kPasswordLabel),
             d.GetItemText(platform::IDCANCEL)};
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    edit->SetText("BRAMEL");  // passwords are compared exactly
    d.PressButton(IDOK);
    resultAfterWrong = d.result();
    textAfterWrong = edit->GetText();
    levelAfterWrong = theApp().ProfileLevel;
    edit->SetText("bramel");
    d.PressButton(IDOK);
    return d.result();
  });
  EXPECT_TRUE(OnCommand(kCmdUserProfile));
  EXPECT_EQ(texts, (std::vector<std::string>{"Modify user profile", "Password:", "Cancel"}));
  EXPECT_EQ(resultAfterWrong, 0);
  EXPECT_EQ(textAfterWrong, "BRAMEL");
  EXPECT_EQ(levelAfterWrong, 0);
  EXPECT_EQ(theApp().ProfileLevel, 1);
  EXPECT_TRUE(Prompts().AllAnswered());
  // The extensions shown refresh, then the command rebuilds the tree with Extensions shown.
  EXPECT_EQ(Drained(), (std::vector<Posted>{{platform::WM_REFRESH_TABLE, TK_EXTENSIONS, 0},
                                            {platform::WM_REBUILD_TREE, 1, 0}}));
}

TEST_F(UserProfDlgTest, AtMostTenCharactersCanBeTyped) {
  std::string typed;
  Dialog::SetModalHook<CUserProf>([&](CUserProf& d) {
    auto* edit = d.ControlAs<platform::Edit>(CUserProf::kPasswordEdit);
    testsupport::TypeText(edit, "12345678901");
    typed = edit->GetText();
    return platform::IDCANCEL;
  });
  OnUserProfile();
  EXPECT_EQ(typed, "1234567890");
}

TEST_F(UserProfDlgTest, ProfileFollowsThePasswordAndUserWhileConnectedShowsTheEquipment) {
  struct Case {
    std::string password;
    int start;
    bool connected;
    int level;
    int equipmentShown;
  } cases[] = {
      {"", 2, true, 0, 1},         // User while connected: back to the equipment view
      {"", 2, false, 0, 0},        // off line the tables stay
      {"Tor@k", 0, true, 2, 0},    // a higher profile keeps the tables
      {"K@vor@", 1, false, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    testsupport::FakeLink link;
    link.connected = c.connected;
    theApp().ProfileLevel = c.start;
    theApp().EquipmentShown = 0;
    Answer(c.password);
    OnUserProfile();
    EXPECT_EQ(theApp().ProfileLevel, c.level);
    EXPECT_EQ(theApp().EquipmentShown, c.equipmentShown);
    Drained();
  }
}

TEST_F(UserProfDlgTest, ProfileTablesRefillTheirLeavesKeepingTheSelection) {
  auto leafKeys = [this] {
    std::vector<std::uint32_t> keys;
    for (const auto& leaf : tree->Root(TK_EXTENSIONS).leaves) keys.push_back(leaf->key);
    return keys;
  };
  theApp().SelectedTableKind = TK_EXTENSIONS;
  SelectExtensions({sample::kSales});
  const std::size_t userLeaves = leafKeys().size();

  Answer("K@vor@");  // the service profile shows the extensions of the service ports too
  OnUserProfile();
  EXPECT_EQ(leafKeys().size(), userLeaves + 2);
  EXPECT_EQ(tree->GetSelectedKeys(TK_EXTENSIONS), std::vector<std::uint32_t>{sample::kSales});
  Drained();

  struct Case {
    int kind;
    bool refreshed;
  } cases[] = {{TK_SYSTEM_TIMEOUTS, true}, {TK_GROUPS, false}, {TK_EXTENSIONS, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    theApp().SelectedTableKind = c.kind;
    Answer("");
    OnUserProfile();
    std::vector<Posted> expected;
    if (c.refreshed) expected.push_back({platform::WM_REFRESH_TABLE, static_cast<platform::WPARAM>(c.kind), 0});
    expected.push_back({platform::WM_REBUILD_TREE, 1, 0});
    EXPECT_EQ(Drained(), expected);
  }
  EXPECT_EQ(leafKeys().size(), userLeaves);
}

TEST_F(UserProfDlgTest, CancelChangesNothing) {
  theApp().ProfileLevel = 2;
  Answer("", true);
  OnUserProfile();
  EXPECT_EQ(theApp().ProfileLevel, 2);
  EXPECT_TRUE(Drained().empty());
}

TEST_F(UserProfDlgTest, RequestForAHigherProfileContinuesOrRefuses) {
  struct Case {
    std::string password;
    bool cancel;
    int kind;
    int open;
    bool refused;    // message 1140
    bool continued;  // 0x8008 to the tree
  } cases[] = {
      {"", false, TK_GROUPS, 1, true, false},           // a User may not open a group
      {"", false, TK_EXTENSIONS, 1, false, true},       // but extensions
      {"", false, TK_PUBLIC_DIRECTORY, 1, false, true}, // and the public directory
      {"", false, TK_GROUPS, 0, false, true},           // a menu continues
      {"bramel", false, TK_GROUPS, 1, false, true},     // an installer opens it
      {"bramel", true, TK_GROUPS, 1, false, false},     // cancelled: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.password << "' cancel " << c.cancel << " kind " << c.kind
                                    << " open " << c.open);
    theApp().ProfileLevel = 0;
    if (c.refused) Prompts().Expect(IDOK, "doesn't allow to perform the requested operation");
    Answer(c.password, c.cancel);
    platform::PostMessageTo(AppMessageTarget(), platform::WM_ASK_PROFILE, static_cast<platform::WPARAM>(c.kind),
                            c.open);
    platform::DrainPostedMessages();  // the application runs 0x8007; what it posts follows
    std::vector<Posted> expected;
    if (c.continued)
      expected.push_back({platform::WM_CONTINUE_AFTER_PROFILE, static_cast<platform::WPARAM>(c.kind), c.open});
    std::vector<Posted> posted = Drained();
    std::erase_if(posted, [](const Posted& p) { return p.message == platform::WM_REFRESH_TABLE; });
    EXPECT_EQ(posted, expected);
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

}  // namespace
