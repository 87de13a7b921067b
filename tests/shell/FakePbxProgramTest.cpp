// The README's road by hand, walked with the built telvane-fake-pbx command:
// a configuration the program saved to a file is served, read on Connect,
// edited while connected and off line, and saved on the PBX; an option makes
// the PBX report other equipment, and the save is refused for it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <fstream>
#include <optional>
#include <string>

#include "LinkFixture.h"
#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "shell/AppCommands.h"
#include "shell/ConfigFileChooser.h"
#include "store/ParamSetters.h"
#include "support/Loopback.h"

namespace linktest {
namespace fakeprogram {
namespace {

using platform::IDOK;
using platform::IDYES;

constexpr std::uint16_t kNameToken = 0x0103;

class FakePbxProgramTest : public LinkFixture {
 protected:
  void TearDown() override {
    Stop();
    SetConfigFileDialogHook({});
    LinkFixture::TearDown();
  }
  static QString Program() { return QCoreApplication::applicationDirPath() + "/support/telvane-fake-pbx"; }
  // Starts the command on the file; the connection book's entry reaches it.
  void Start(const std::string& file, const QStringList& options = {}) {
    Stop();
    const unsigned port = testsupport::FreeLoopbackPort();
    ASSERT_NE(port, 0u);
    output_.clear();
    fakeProgram_.emplace();
    fakeProgram_->setProcessChannelMode(QProcess::MergedChannels);
    fakeProgram_->start(Program(), QStringList{"--port", QString::number(port)} + options + QStringList{QString::fromStdString(file)});
    ASSERT_TRUE(fakeProgram_->waitForStarted(5000)) << Program().toStdString();
    while (!output_.contains("listening") && fakeProgram_->waitForReadyRead(5000)) output_ += fakeProgram_->readAll();
    ASSERT_TRUE(output_.contains("listening")) << output_.toStdString();
    std::ofstream(TempPath("book.csv").toStdString(), std::ios::binary)
        << "Office;127.0.0.1;" << (port - 1) << ";;0;;;1\r\n";
  }
  void Stop() {
    if (!fakeProgram_) return;
    fakeProgram_->terminate();
    if (!fakeProgram_->waitForFinished(3000)) fakeProgram_->kill();
    output_ += fakeProgram_->readAll();
    fakeProgram_.reset();
  }
  // File > Save file with the office in memory, to `path`.
  void SaveOfficeFile(const std::string& path) {
    LoadOffice();
    SetConfigFileDialogHook([path](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
      return ConfigFileDialogChoice{path, 1};
    });
    Prompts().Expect(IDOK, "File saving performed with success!");
    ASSERT_TRUE(Command(kCmdSaveFile));
    ASSERT_TRUE(Prompts().AllAnswered());
  }

  std::optional<QProcess> fakeProgram_;
  QString output_;
};

TEST_F(FakePbxProgramTest, TheReadmesRoadReachesSaveOnPabx) {
  ASSERT_TRUE(QFileInfo::exists(Program())) << Program().toStdString();
  const std::string file = TempPath("office.mem").toStdString();
  SaveOfficeFile(file);
  Start(file);

  // Connect reads the whole configuration.
  theApp().ModifiedOffline = 0;
  ConnectAndRead();
  ASSERT_EQ(Stored(kNameToken, office::kDesk), std::string("Desk") + '\0');
  // A change while connected is sent and acknowledged.
  EXPECT_TRUE(SetTextParam(kNameToken, office::kDesk, PbxText::Stored("Front desk")));
  EXPECT_EQ(theApp().UnsentParts, 0u);
  // Disconnect keeping the configuration, a change off line, Save on Pabx.
  theApp().KeepConfigOnDisconnect = 1;
  ASSERT_TRUE(Command(kCmdDisconnect));
  Settle();
  ASSERT_FALSE(connection::IsConnected());
  EXPECT_TRUE(SetTextParam(kNameToken, office::kReception, PbxText::Stored("Hall")));
  Prompts().Expect(IDOK, "Saving performed without errors!");
  ASSERT_TRUE(SaveOnPbx(1));
  EXPECT_TRUE(Pump([&] { return Prompts().AllAnswered(); }, 10s));
  EXPECT_TRUE(connection::IsConnected());
  // Read back from the PBX: it holds both changes.
  EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Front desk") + '\0');
  EXPECT_EQ(Stored(kNameToken, office::kReception), std::string("Hall") + '\0');
  Prompts().Expect(platform::IDNO, "Do you want to reset pabx?");  // the save needs one
  ASSERT_TRUE(Command(kCmdDisconnect));
  Settle();

  // Another system type reported: the save is refused for the equipment.
  Start(file, {"--system-type", "0"});
  theApp().ModifiedOffline = 1;
  Prompts().Expect(IDOK, "incompatible equipment");
  ASSERT_TRUE(SaveOnPbx(1));
  EXPECT_TRUE(Pump([&] { return Prompts().AllAnswered(); }, 10s));
  EXPECT_NE(Prompts().Shown().back().text.find("physical: 0"), std::string::npos) << Prompts().Shown().back().text;
}

TEST_F(FakePbxProgramTest, ADirectoryFileIsServedWithAWarning) {
  const std::string file = TempPath("office.dir").toStdString();
  std::ofstream(file, std::ios::binary) << "";
  Start(file);
  EXPECT_TRUE(output_.contains("warning")) << output_.toStdString();
}

}  // namespace
}  // namespace fakeprogram
}  // namespace linktest
