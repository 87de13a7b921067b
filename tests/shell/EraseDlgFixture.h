#pragma once
// A tree holding the sample configuration, a recorder of the messages posted
// to the tree, and helpers to select leaves and read items.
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
#include "support/ConfigFixture.h"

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

class TreeFixture : public testsupport::ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    tree.reset();
    tree = std::make_unique<CTree>();
    tree->InitialUpdate();
    LoadItems(Items());
    theApp().PbxGeneration = testsupport::sample::kGeneration;
    theApp().ModifiedOffline = 0;
    tree->RebuildAll(false);
    ViewHooks().tree = &recorder;
  }
  void TearDown() override {
    platform::DrainPostedMessages();
    tree.reset();
    ConfigFixture::TearDown();
  }
  // The configuration loaded into the tree; the sample unless a test says otherwise.
  virtual std::vector<testsupport::ConfigItem> Items() const { return testsupport::SampleConfiguration(); }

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

  std::unique_ptr<CTree> tree;
  TreeMessages recorder;
};

}  // namespace erasetest
