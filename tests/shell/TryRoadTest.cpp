// The README's first try, walked as it is written: the fake PBX that
// scripts/try starts, serving the sample office; the Installer profile chosen
// with Pabx > User profile; the entry added and connected through the real
// connection dialog; a read, an extension edited while connected and off
// line, Save on Pabx, and the configuration read back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "LinkFixture.h"
#include "connection/ConnBookSettings.h"
#include "connection/LinkState.h"
#include "connection/ui/ConnDlg.h"
#include "connection/ui/ConnEdit.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModInt.h"
#include "kit/NexaloApp.h"
#include "kit/TableModule.h"
#include "platform/Settings.h"
#include "shell/AppCommands.h"
#include "shell/CommandIds.h"
#include "shell/Tree.h"
#include "shell/UserProfDlg.h"
#include "store/ParamSetters.h"
#include "store/ProgramSettings.h"
#include "support/SampleOffice.h"
#include "support/SourceTree.h"
#include "support/Typing.h"
#include "support/Loopback.h"

namespace linktest {
namespace tryroad {
namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;

constexpr std::uint16_t kNameToken = 0x0103;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TryRoadTest : public LinkFixture {
 protected:
  void TearDown() override {
    if (try_) {
      try_->terminate();
      if (!try_->waitForFinished(3000)) try_->kill();
      try_.reset();
    }
    LinkFixture::TearDown();
  }
  // scripts/try's fake PBX, from the build these tests belong to.
  void StartTheCommandsFakePbx(unsigned port) {
    try_.emplace();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TELVANE_BUILD_DIR", QCoreApplication::applicationDirPath() + "/..");
    try_->setProcessEnvironment(env);
    try_->setProcessChannelMode(QProcess::MergedChannels);
    try_->start(QString::fromUtf8(testsupport::SourceTree()) + "/scripts/try",
                {"--fake-only", "--port", QString::number(port)});
    ASSERT_TRUE(try_->waitForStarted(5000));
    while (!output_.contains("listening") && try_->waitForReadyRead(5000)) output_ += try_->readAll();
    ASSERT_TRUE(output_.contains("listening")) << output_.toStdString();
  }

  std::optional<QProcess> try_;
  QString output_;
};

TEST_F(TryRoadTest, TheFirstTryConnectsEditsAnExtensionAndSavesOnPabx) {
  // The README names the command and the sample it serves.
  const std::string readme = ReadText(std::string(testsupport::SourceTree()) + "/README.md");
  EXPECT_NE(readme.find("scripts/try"), std::string::npos);
  EXPECT_NE(readme.find(testsupport::kSampleOfficeFile), std::string::npos);
  EXPECT_NE(readme.find("Pabx > User profile"), std::string::npos);

  const unsigned port = testsupport::FreeLoopbackPort();
  ASSERT_NE(port, 0u);
  StartTheCommandsFakePbx(port);

  // The profiles' passwords are the user's own, in the settings.
  platform::SettingsKey(kProgramKeyPath).WriteTextList(kProfilePasswordsValue, {"inst-1", "admin-2", "service-3"});
  // The settings file holds them in the form the README shows.
  platform::SyncSettings();
  EXPECT_NE(ReadText(platform::SettingsFile()).find("Gavrel%20Applications\\NexaloSw\\Profile%20Passwords=inst-1, "
                                                    "admin-2, service-3"),
            std::string::npos)
      << ReadText(platform::SettingsFile());
  EXPECT_NE(readme.find("Gavrel%20Applications\\NexaloSw\\Profile%20Passwords=INSTALLER, ADMINISTRATOR, SERVICE"),
            std::string::npos);
  theApp().ProfileLevel = 0;
  theApp().ModifiedOffline = 1;
  EXPECT_FALSE(ChooseFromMenu(kCmdSaveOnPbx)) << "Save on Pabx needs the Installer profile";
  // Pabx > User profile, the Installer's password.
  platform::Dialog::SetModalHook<CUserProf>([](CUserProf& d) {
    d.SetItemText(CUserProf::kPasswordEdit, "inst-1");
    d.PressButton(IDOK);
    return d.result();
  });
  ASSERT_TRUE(ChooseFromMenu(kCmdUserProfile));
  EXPECT_EQ(theApp().ProfileLevel, 1);

  // Pabx > Connect on the default book: Add the entry the command printed,
  // then Connect.
  platform::SettingsKey(kConnSettingsKey).Remove(kSettingFile);
  const std::string basePort = std::to_string(port - 1);
  connectAnswer_ = [&](CConnDlg& d) {
    platform::Dialog::SetModalHook<CConnEdit>([&](CConnEdit& e) {
      e.SetItemText(CConnEdit::IDC_NAME, "Fake");
      e.ComboSetCurSel(CConnEdit::IDC_MODE, 0);  // Ethernet LAN
      testsupport::TypeText(e.Control(CConnEdit::IDC_LAN_ADDRESS), QStringLiteral("127.0.0.1"));
      e.SetItemText(CConnEdit::IDC_LAN_PORT, basePort);
      Prompts().Expect(IDOK, "New connection created successfully");
      e.PressButton(IDOK);
      e.PressButton(IDCANCEL);  // Exit
      return e.result();
    });
    d.PressButton(CConnDlg::IDC_ADD);
    ASSERT_TRUE(d.SelectEntryByName("Fake"));
    d.PressButton(IDOK);
  };
  theApp().ModifiedOffline = 0;
  ConnectAndRead();
  ASSERT_TRUE(connection::IsConnected());
  EXPECT_EQ(Stored(kNameToken, testsupport::office::kSales), std::string("Sales") + '\0');
  EXPECT_EQ(Stored(kNameToken, testsupport::office::kGigasetPhone), std::string("Accounts") + '\0');

  // An extension edited while connected, with the extensions' Modify: the
  // new name is sent and acknowledged.
  theApp().SelectedTableKind = TK_EXTENSIONS;
  for (auto& leaf : TheTree()->Root(TK_EXTENSIONS).leaves)
    leaf->selected = leaf->key == testsupport::office::kSales ? 1 : 0;
  TheTree()->Module(TK_EXTENSIONS)->UpdateMenus();
  bool modified = false;
  platform::Dialog::SetModalHook<CModInt>([&](CModInt& d) {
    EXPECT_EQ(d.GetItemText(CModInt::kNameEdit), "Sales");
    d.SetItemText(CModInt::kNameEdit, "Sales desk");
    d.PressButton(IDOK);
    modified = true;
    return d.result();
  });
  ASSERT_TRUE(TreeMenuCommand(TK_EXTENSIONS, kCmdExtModify));
  EXPECT_TRUE(modified);
  EXPECT_TRUE(fake_.Requests().empty()) << "the fixture's own fake PBX is not on this road";
  EXPECT_EQ(Stored(kNameToken, testsupport::office::kSales), std::string("Sales desk") + '\0');
  EXPECT_EQ(theApp().UnsentParts, 0u);
  // Off line, another change, then Save on Pabx to the same entry.
  theApp().KeepConfigOnDisconnect = 1;
  ASSERT_TRUE(Command(kCmdDisconnect));
  Settle();
  ASSERT_FALSE(connection::IsConnected());
  EXPECT_TRUE(SetTextParam(kNameToken, testsupport::office::kReception, PbxText::Stored("Hall")));
  // The save connects to the same entry, which the book kept.
  connectAnswer_ = [](CConnDlg& d) {
    ASSERT_TRUE(d.SelectEntryByName("Fake"));
    d.PressButton(IDOK);
  };
  Prompts().Expect(IDOK, "Saving performed without errors!");
  ASSERT_TRUE(SaveOnPbx(1));
  EXPECT_TRUE(Pump([&] { return Prompts().AllAnswered(); }, 10s));
  EXPECT_TRUE(connection::IsConnected());
  // Read back from the PBX: both changes are there.
  EXPECT_EQ(Stored(kNameToken, testsupport::office::kSales), std::string("Sales desk") + '\0');
  EXPECT_EQ(Stored(kNameToken, testsupport::office::kReception), std::string("Hall") + '\0');
  Prompts().Expect(IDNO, "Do you want to reset pabx?");
  ASSERT_TRUE(Command(kCmdDisconnect));
  Settle();
}

}  // namespace
}  // namespace tryroad
}  // namespace linktest
