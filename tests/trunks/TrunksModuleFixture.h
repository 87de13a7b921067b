#pragma once
// A tree and a table list over a configuration loaded item by item, for the
// tests of the route and barring-table modules.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"

namespace trunkstest {

class TrunksModuleFixture : public testsupport::ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    theApp().ProfileLevel = 2;
    tab = std::make_unique<CTab>();
    tree = std::make_unique<CTree>();
    tree->InitialUpdate();
    ViewHooks().tree = tree.get();
    // The start's new configuration gives way to the items, as a read does.
    tree->DestroyTables();
    DataMem().Clear();
    LoadItems(Items());
    theApp().PbxGeneration = 6;
    theApp().ModifiedOffline = 0;
    tree->RebuildAll(false);
  }
  void TearDown() override {
    platform::DrainPostedMessages();
    ViewHooks().tree = nullptr;
    tree.reset();
    tab.reset();
    ConfigFixture::TearDown();
  }
  virtual std::vector<testsupport::ConfigItem> Items() const = 0;

  // The texts of the kind's leaves, in tree order.
  std::vector<std::string> Leaves(int kind) const {
    std::vector<std::string> texts;
    for (const auto& leaf : tree->Root(kind).leaves) texts.push_back(leaf->item->text(0).toStdString());
    return texts;
  }
  // Selects exactly the leaves of these keys.
  void SelectLeaves(int kind, const std::vector<std::uint16_t>& keys) {
    for (auto& leaf : tree->Root(kind).leaves) {
      leaf->selected = 0;
      for (std::uint16_t key : keys)
        if (leaf->key == key) leaf->selected = 1;
    }
  }
  // The list's texts of a column, row by row.
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> texts;
    for (int row = 0; row < tab->RowCount(); ++row) texts.push_back(tab->CellText(row, column));
    return texts;
  }
  // Shows the kind's list as its "Show" command does.
  void ShowKind(int kind) {
    theApp().SelectedTableKind = kind;
    ShowTableFamily(kind);
    platform::DrainPostedMessages();
  }
  static std::string Stored(std::uint16_t token, std::uint16_t id) {
    const CDataMemRec* rec = DataMem().Lookup(token, id);
    if (!rec) return "<none>";
    std::string text(rec->ValueView());
    for (char& c : text)
      if (c == '\0') c = '|';
    return text;
  }

  std::unique_ptr<CTab> tab;
  std::unique_ptr<CTree> tree;
};

}  // namespace trunkstest
