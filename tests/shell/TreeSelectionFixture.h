#pragma once
// The program's navigation tree and list over the sample office with call
// groups, trunk lines and expansion cabinets added, shown offscreen.
#include <string>
#include <utility>
#include <vector>

#include "platform/Messages.h"
#include "support/ModuleFixture.h"

namespace treetest {

// Group keys 0x2001.. (numbers 601..606) and trunk-line keys of the fixture.
constexpr int kGroupCount = 6;
constexpr int kTrunkLineCount = 4;
constexpr int kExpansionCount = 3;

// Receives the application's messages 0x8007.
struct ProfileRequests {
  std::vector<std::pair<platform::WPARAM, platform::LPARAM>> received;
  void Install();
};

class TreeFixture : public testsupport::ModuleFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<testsupport::ConfigItem> Items() const override;

  // The class names of the modal dialogs opened since the last call; each
  // one is closed with Cancel at once.
  std::vector<std::string> OpenedDialogs() { return std::exchange(dialogs_, {}); }

 private:
  std::vector<std::string> dialogs_;
};

}  // namespace treetest
