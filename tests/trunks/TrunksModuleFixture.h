#pragma once
// The program's tree and table list over a configuration loaded item by item
// (in place of the new configuration, as a read does), for the tests of the
// route and barring-table modules.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "support/ModuleFixture.h"
#include "support/StoredItems.h"

namespace trunkstest {

class TrunksModuleFixture : public testsupport::ModuleFixture {
 protected:
  void SetUp() override {
    ModuleFixture::SetUp();
    theApp().PbxGeneration = 6;
    theApp().ModifiedOffline = 0;
  }
  // The administrator's profile; the start's new configuration gives way to
  // the items, as a read does.
  void BeforeLoad() override {
    theApp().ProfileLevel = 2;
    tree->DestroyTables();
    DataMem().Clear();
  }
  std::vector<testsupport::ConfigItem> Items() const override = 0;

  // The texts of the kind's leaves, in tree order.
  std::vector<std::string> Leaves(int kind) const { return LeafTexts(kind); }
  // Selects exactly the leaves of these keys.
  void SelectLeaves(int kind, const std::vector<std::uint16_t>& keys) {
    for (auto& leaf : tree->Root(kind).leaves) {
      leaf->selected = 0;
      for (std::uint16_t key : keys)
        if (leaf->key == key) leaf->selected = 1;
    }
  }
  // Shows the kind's list as its "Show" command does.
  void ShowKind(int kind) {
    theApp().SelectedTableKind = kind;
    ShowTableFamily(kind);
    platform::DrainPostedMessages();
  }
  static std::string Stored(std::uint16_t token, std::uint16_t id) { return testsupport::StoredFields(token, id); }
};

}  // namespace trunkstest
