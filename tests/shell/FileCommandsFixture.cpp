/*
 * Runs the file commands against a real tree with a scripted file dialog. SetUp puts the recorder
 * between the view hooks and the tree, loads company 0 and installs a dialog hook that notes each
 * request and takes the next queued answer. A test queues its answers before it starts a command.
 * TearDown reports answers or prompts left over, then detaches the recorder and resets the links.
 */
#include "FileCommandsFixture.h"

#include "connection/LinkState.h"
#include "shell/AppViews.h"
#include "shell/FileCommands.h"
#include "kit/NexaloApp.h"
#include "store/ConfigFile.h"
#include "store/DataMem.h"

namespace filecmdtest {

int RecordingTree::Rebuilds() const {
  int count = 0;
  // The comparison adds 0 or 1, so rebuild messages with another wParam are not counted.
  for (const Message& m : received) count += m.id == platform::WM_REBUILD_TREE && m.wParam == 1;
  return count;
}

void FileCommandsFixture::BeforeLoad() {
  tree->DestroyTables();
  DataMem().Clear();
}

void FileCommandsFixture::SetUp() {
  ModuleFixture::SetUp();
  tree_.tree = tree->TreeTarget();
  ViewHooks().tree = &tree_;
  // Company 0 as a read leaves it: an operator for each of its two modes, so
  // that a save meets no consistency question.
  testsupport::LoadItems(
      testsupport::ConfigBuilder().Number(0x2AF0, 0x0600, 0x2000).Number(0x2AF1, 0x0600, 0x2000).Items());
  SetConfigFileDialogHook([this](const ConfigFileDialogRequest& request) -> std::optional<ConfigFileDialogChoice> {
    requests_.push_back(request);
    if (answers_.empty()) {
      // An unplanned dialog fails the test but is answered as a cancel, so the command can finish.
      ADD_FAILURE() << "unexpected file dialog";
      return std::nullopt;
    }
    auto answer = answers_.front();
    answers_.pop_front();
    return answer;
  });
}

void FileCommandsFixture::TearDown() {
  EXPECT_TRUE(answers_.empty()) << "file dialog answers left";
  EXPECT_TRUE(Prompts().AllAnswered());
  // Detached before the base class takes the tree down, so no late message is handed to it.
  tree_.tree = nullptr;
  ViewHooks().tree = nullptr;
  connection::ResetLinks();
  ModuleFixture::TearDown();
}

void FileCommandsFixture::ChooseFile(const std::string& path, int filterIndex) {
  answers_.push_back(ConfigFileDialogChoice{path, filterIndex});
}

void FileCommandsFixture::CancelDialog() { answers_.push_back(std::nullopt); }

std::string FileCommandsFixture::SaveSampleFile(const std::string& name, int kind) {
  const std::string path = Path(name);
  EXPECT_TRUE(SaveConfigFile(path, kind).Ok());
  return path;
}

void FileCommandsFixture::MarkConnected() { connection::SetLinkState(connection::LINK_ETHERNET_LAN); }

}  // namespace filecmdtest
