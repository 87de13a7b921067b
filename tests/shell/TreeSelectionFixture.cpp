/*
 * Builds the configuration the tree tests run on and stands in for the user: modal dialogs that
 * reach the fallback hook are cancelled and noted by class name, and profile requests are stored
 * as raw parameter pairs.
 */
#include "TreeSelectionFixture.h"

#include "platform/ui/Dialog.h"
#include "support/ClassName.h"
#include "kit/AppMessages.h"

namespace treetest {

void ProfileRequests::Install() {
  // The handler captures this object's address, so the object must stay alive and unmoved for as
  // long as the message can arrive.
  RegisterAppMessageHandler(platform::WM_ASK_PROFILE,
                            [this](platform::WPARAM w, platform::LPARAM l) { received.emplace_back(w, l); });
}

void TreeFixture::SetUp() {
  ModuleFixture::SetUp();
  platform::Dialog::SetFallbackModalHook([this](platform::Dialog& d) {
    dialogs_.push_back(testsupport::ClassName(d));
    return platform::IDCANCEL;
  });
}

void TreeFixture::TearDown() {
  // The hook writes to dialogs_ through this fixture, so it goes before the base class tears down.
  platform::Dialog::ClearModalHooks();
  ModuleFixture::TearDown();
}

std::vector<testsupport::ConfigItem> TreeFixture::Items() const {
  auto items = testsupport::SampleConfiguration();
  testsupport::ConfigBuilder b;
  // Call groups 601..606 whose names sort in another order than their numbers.
  const char* names[kGroupCount] = {"Delta", "Alpha", "Foxtrot", "Bravo", "Echo", "Charlie"};
  // For i = 2 this gives key 0x2003, number 603, "Foxtrot": third by number, last by name.
  for (int i = 0; i < kGroupCount; ++i) {
    const auto key = static_cast<std::uint16_t>(0x2001 + i);
    b.Text(0x2401, key, std::to_string(601 + i)).Text(0x2402, key, names[i]);
  }
  // Trunk lines on ports of the second card and of the CPU.
  b.Number(0x2001, 0x4001, 0x0201)
      .Number(0x2001, 0x4002, 0x0201)
      .Number(0x2001, 0x4004, 0x0000)
      .Number(0x2001, 0x4005, 0x0202);
  // Expansion cabinets.
  b.Number(0x3C01, 0x1301, 0x0A000001)
      .Number(0x3C01, 0x1302, 0x0A000002)
      .Number(0x3C01, 0x1304, 0x0A000004);
  items.insert(items.end(), b.Items().begin(), b.Items().end());
  return items;
}

}  // namespace treetest
