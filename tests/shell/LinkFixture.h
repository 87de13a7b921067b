#pragma once
// A program wired as at start-up (the main window with its tree, table list
// and equipment view, link supervision, the Pabx and file commands) and a
// fake PBX holding a small office that it agrees with about the installed
// cards. The connect dialog is answered with the book's one entry and
// "Connetti"; the progress dialogs run until they close.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "support/ConfigFixture.h"
#include "support/FakePbx.h"

class CConnDlg;
class CSplitterFrame;

namespace linktest {

using namespace std::chrono_literals;
using testsupport::Bytes;

// Keys and values of the office the fake holds.
namespace office {
constexpr std::uint16_t kReception = 0x8000;  // "200", analogue
constexpr std::uint16_t kDesk = 0x8001;       // "201", IP phone 192.168.0.21, a managed model (T26P)
constexpr std::uint16_t kLoopPhone = 0x8002;  // "202", IP phone at 127.0.0.1
constexpr int kSystemType = 6;
}  // namespace office

// The office's items.
std::vector<testsupport::ConfigItem> OfficeConfiguration();

// Records what a message target receives.
struct RecordingTarget : platform::MessageTarget {
  std::vector<std::pair<unsigned, platform::WPARAM>> received;
  void OnMessage(unsigned m, platform::WPARAM w, platform::LPARAM) override { received.emplace_back(m, w); }
  int Count(unsigned message, platform::WPARAM wParam) const;
};

class LinkFixture : public testsupport::ConfigFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The program's main window, made again as start-up makes it (after a
  // change of what start-up reads, such as IntercallEnabled) and wired.
  void MakeMainWindow();
  // The program wired as main() wires it, its main window shown; every modal
  // dialog without a hook of its own is noted in `log` (its class) and
  // cancelled.
  void WireAsMain(std::vector<std::string>& log);
  // Runs a command as the menu does; false when it was disabled.
  bool Command(unsigned id);
  // Chooses a command as the user does: its menu, opening, applies the
  // enable rules, then the item is triggered. False when it is greyed.
  bool ChooseFromMenu(unsigned id);
  // Save on Pabx with only the boxes of `parts` ticked (1 configuration,
  // 2 public directory, 4 L.C.R.); false when the command was disabled.
  bool SaveOnPbx(unsigned parts);
  // Connects and reads the office, then lets the program's polls run up to
  // the one with the keep-alive, which the PBX answers with its status (the
  // working mode among it); asserts that it worked. With statusAfterConnect_
  // false no poll has come yet: no status is known.
  void ConnectAndRead();
  // Codes of the requests the fake received.
  std::vector<std::uint16_t> Codes() const;
  // Delivers posted messages and Qt events until the condition holds.
  bool Pump(const std::function<bool()>& condition, std::chrono::milliseconds limit = 3s);
  void PumpEvents(std::chrono::milliseconds duration);
  // Delivers whatever is posted now (messages and Qt events) and what that
  // posts in turn, without waiting for anything to come.
  static void Settle();
  // The office is in memory, as after a file read (not connected).
  void LoadOffice();
  // A keep-alive poll step as the frame's timer posts it.
  void PollTick();
  std::string Stored(std::uint16_t token, std::uint16_t id) const;
  bool HasText(const std::string& part) const;
  // The texts of the kind's leaves in the program's tree.
  static std::vector<std::string> TreeLeafTexts(int kind);
  // A command of the kind's menus as the tree runs it; false when its menu
  // rule greys it.
  static bool TreeMenuCommand(int kind, unsigned command);

  testsupport::FakePbx fake_;
  std::unique_ptr<CSplitterFrame> frame_;
  RecordingTarget view_;            // the equipment view's messages
  std::string loadTitle_, loadText_;  // what the read's progress dialog showed
  std::function<void(CConnDlg&)> connectAnswer_;
  bool statusAfterConnect_ = true;
};

}  // namespace linktest
