#pragma once
// The program's tree and list holding the sample configuration, a recorder of
// the messages posted to the tree in the place where the main window wires
// the tree (so a test sees the refreshes and continuations a command asks
// for before any of them runs), and helpers to select leaves and read items.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "kit/NexaloApp.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ModuleFixture.h"

namespace erasetest {

class TreeMessages : public platform::MessageTarget {
 public:
  void OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override {
    messages.push_back({message, wParam, lParam});
  }
  struct Posted {
    unsigned message;
    platform::WPARAM wParam;
    platform::LPARAM lParam;
    bool operator==(const Posted&) const = default;
  };
  std::vector<Posted> messages;
};

class TreeFixture : public testsupport::ModuleFixture {
 protected:
  void SetUp() override {
    ModuleFixture::SetUp();
    theApp().PbxGeneration = testsupport::sample::kGeneration;
    theApp().ModifiedOffline = 0;
    platform::DrainPostedMessages();
    ViewHooks().tree = &recorder;
  }
  void TearDown() override {
    platform::DrainPostedMessages();
    ViewHooks().tree = nullptr;
    ModuleFixture::TearDown();
  }

  // Marks the extension leaves of these keys as the tree's selection.
  void SelectExtensions(const std::vector<std::uint16_t>& keys) {
    for (auto& leaf : tree->Root(TK_EXTENSIONS).leaves)
      for (std::uint16_t key : keys)
        if (static_cast<std::uint16_t>(leaf->key) == key) leaf->selected = 1;
  }
  std::vector<TreeMessages::Posted> Drained() {
    platform::DrainPostedMessages();
    return std::exchange(recorder.messages, {});
  }
  static bool Has(std::uint16_t token, std::uint16_t id) { return DataMem().Lookup(token, id) != nullptr; }
  // Items of the id whose token is below 0x1000 (an extension's own items).
  static int OwnItems(std::uint16_t id) {
    int count = 0;
    DataMem().ForEach([&](const CDataMemRec& rec) { count += rec.Id() == id && rec.Token() < 0x1000; });
    return count;
  }

  TreeMessages recorder;
};

}  // namespace erasetest
