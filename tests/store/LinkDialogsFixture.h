#pragma once
// A program connected to the fake PBX over loopback, for the tests of the
// link dialogs (reload, upload, reset, table reset, date and time): the real
// programming link, the program's tree over an empty image and data memory
// with a recorder of the messages posted to it, and a recorder of the
// application's message-box message.
#include <gtest/gtest.h>

#include <QDialog>
#include <QEventLoop>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "connection/LinkState.h"
#include "platform/ui/Dialog.h"
#include "platform/Messages.h"
#include "kit/AppMessages.h"
#include "shell/AppViews.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "store/PbxLinkWindow.h"
#include "store/PbxReplies.h"
#include "store/PbxRequests.h"
#include "store/ProgrammingLink.h"
#include "store/ui/ReloadDlg.h"
#include "store/ReplyWait.h"
#include "support/ModuleFixture.h"
#include "support/FakePbx.h"
#include "support/ItemFeed.h"
#include "support/LinkStateReset.h"
#include "support/StoredItems.h"

namespace linkdlgtest {

using namespace std::chrono_literals;
using testsupport::Bytes;

using testsupport::bytes::Text;

inline Bytes Stored(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  return rec ? Bytes(rec->Value(), rec->Value() + rec->ValueLength()) : Bytes{0xEE, 0xEE};
}

// An item of the configuration already in the program: stored and applied,
// as a read leaves it.
inline void Store(std::uint16_t token, std::uint16_t id, const std::string& text) {
  const Bytes v = Text(text);
  testsupport::LoadItemValue(token, id, std::string(v.begin(), v.end()));
}

// Sits where the main window wires its tree: records the messages posted to
// the tree, then the tree handles them.
class TreeRecorder : public platform::MessageTarget {
 public:
  void OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override {
    messages.emplace_back(message, wParam);
    if (tree) tree->OnMessage(message, wParam, lParam);
  }
  std::vector<std::pair<unsigned, platform::WPARAM>> messages;
  platform::MessageTarget* tree = nullptr;
};

// Runs a dialog's own event loop until it closes (the progress dialogs work
// on their first timer tick), as a modal hook.
inline int RunUntilClosed(platform::Dialog& dialog) {
  if (!dialog.isVisible()) return dialog.result();
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  loop.exec();
  return dialog.result();
}

class LinkDialogsFixture : public testsupport::ModuleFixture {
 protected:
  // The tree starts empty: no configuration, no items.
  std::vector<testsupport::ConfigItem> Items() const override { return {}; }
  void BeforeLoad() override {
    tree->DestroyTables();
    DataMem().Clear();
  }
  void SetUp() override {
    ModuleFixture::SetUp();
    ResetAll();
    store::InstallProgrammingLink();
    ASSERT_TRUE(testsupport::ConnectProgrammingSocket(fake_, &store::PbxLinkWindow()));
    ASSERT_TRUE(fake_.WaitUntil([&] { return fake_.ClientConnected(); }, 5s));
    theApp().PbxGeneration = 6;
    tree_.tree = tree->TreeTarget();
    ViewHooks().tree = &tree_;  // the tree of the main window receives the rebuilds
    RegisterAppMessageHandler(platform::WM_MESSAGE_BOX_ID,
                              [this](platform::WPARAM id, platform::LPARAM) { boxIds_.push_back(id); });
  }
  void TearDown() override {
    connection::ResetLinks();
    SetPbxLink(nullptr);
    tree_.tree = nullptr;
    ModuleFixture::TearDown();
    ResetAll();
  }
  static void ResetAll() { testsupport::ResetLinkState(); }
  // Codes of the requests the fake received.
  std::vector<std::uint16_t> Codes() const {
    std::vector<std::uint16_t> codes;
    for (const auto& r : fake_.Requests()) codes.push_back(r.code);
    return codes;
  }
  // The 0x8004 messages the tree received so far (delivers what was posted).
  int Rebuilds() {
    platform::DrainPostedMessages();
    int n = 0;
    for (const auto& [message, wParam] : tree_.messages)
      if (message == platform::WM_REBUILD_TREE && wParam == 1) ++n;
    return n;
  }

  testsupport::FakePbx fake_;
  TreeRecorder tree_;
  std::vector<platform::WPARAM> boxIds_;
};

}  // namespace linkdlgtest
