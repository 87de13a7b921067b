#pragma once
// The program's tree over an empty image, a scripted file dialog, a recorder
// of the messages posted to the tree (which it hands on to the tree), and
// the file commands' hooks recording their calls.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "shell/ConfigFileChooser.h"
#include "support/ModuleFixture.h"

namespace filecmdtest {

struct RecordingTree : platform::MessageTarget {
  struct Message {
    unsigned id;
    platform::WPARAM wParam;
  };
  std::vector<Message> received;
  platform::MessageTarget* tree = nullptr;  // the program's tree, which then handles it
  void OnMessage(unsigned m, platform::WPARAM w, platform::LPARAM l) override {
    received.push_back({m, w});
    if (tree) tree->OnMessage(m, w, l);
  }
  int Rebuilds() const;  // 0x8004 with 1
};

class FileCommandsFixture : public testsupport::ModuleFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The tree starts empty; company 0 is read as SetUp says.
  std::vector<testsupport::ConfigItem> Items() const override { return {}; }
  void BeforeLoad() override;

  // The next file dialog answers with this path and filter entry.
  void ChooseFile(const std::string& path, int filterIndex);
  // The next file dialog is cancelled.
  void CancelDialog();
  // Writes the data memory's items of `kind` to `path` (the sample must be
  // loaded); the data memory is unchanged but for the generation item.
  std::string SaveSampleFile(const std::string& name, int kind);
  std::string Path(const std::string& name) const { return TempPath(QString::fromStdString(name)).toStdString(); }
  // Makes the program connected without a socket (what the commands look at).
  void MarkConnected();

  std::deque<std::optional<ConfigFileDialogChoice>> answers_;
  std::vector<ConfigFileDialogRequest> requests_;
  RecordingTree tree_;
};

}  // namespace filecmdtest
