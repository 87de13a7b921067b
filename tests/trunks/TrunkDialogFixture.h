#pragma once
// The trunk-line and route dialogs as the tree opens them: a configuration of
// a few trunk lines and routes is loaded item by item, leaves are selected,
// and the tree runs a menu command or a double click; a test works the live
// dialog through its modal hook.
//
// Generation 5 unless a test says otherwise. Ports, made by the card codes:
// 0/00 Ethernet (type 9) and 0/01 of the CPU card, 2/00 CO (type 5) and 2/02
// CO-fax (type 15) of a 2CO-FAX plug-in, 3/00 and 3/01 T2 (type 7) of a 2PRI
// plug-in. Network node 1 exists.
//  lines: 0x4000 "0-0" on 2/00 with Enblock (0x08), 0x4001 "0-1" on 2/00,
//         0x4004 "0-4" IP line on 0/00 (0x0B), 0x4085 "1-5" on 3/01 (remote);
//  routes: 0 Fixed {0-0}; 1 Sequential, limit 4, {0-1, 0-0};
//          3 Fixed, limit 6, {0-1, a line that does not exist (0x4050)}.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TrunksModuleFixture.h"
#include "kit/RecordSheet.h"
#include "kit/ViewHooks.h"
#include "platform/Messages.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "image/ConfigImage.h"
#include "platform/ui/PropertySheet.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/PortTypes.h"
#include "trunks/ui/RouteTable.h"
#include "trunks/ui/TrunkLineTable.h"

namespace trunkstest {

constexpr std::uint16_t kLine00 = 0x4000, kLine01 = 0x4001, kIpLine = 0x4004, kRemoteLine = 0x4085;
constexpr std::uint16_t kGoneLine = 0x4050;
constexpr std::uint16_t kRoute0 = 0x0300, kRoute1 = 0x0301, kRoute3 = 0x0303;

inline std::vector<testsupport::ConfigItem> TrunkDialogItems() {
  testsupport::ConfigBuilder b;
  b.Card(0, CARD_CPU).Card(2, CARD_PLUG_IN, PLUGIN_2CO_FAX).Card(3, CARD_PLUG_IN, PLUGIN_2PRI);
  b.Number(0x2001, kLine00, 0x0200).Number(0x2004, kLine00, 0x08);
  b.Number(0x2001, kLine01, 0x0200);
  b.Number(0x2001, kIpLine, 0x0000).Number(0x2004, kIpLine, 0x0B);
  b.Number(0x2001, kRemoteLine, 0x0301);
  b.Text(0x2301, kRoute0, "4000");
  b.Text(0x2301, kRoute1, "4001\x7f" "4000").Number(0x2302, kRoute1, 2).Number(0x2303, kRoute1, 4);
  b.Text(0x2301, kRoute3, "4001\x7f" "4050").Number(0x2303, kRoute3, 6);
  b.Text(0x3A01, 0x1001, "Branch");  // network node 1
  return b.Items();
}

// Stands in for the equipment view: counts its redraws.
struct RedrawCounter : platform::MessageTarget {
  int redraws = 0;
  void OnMessage(unsigned message, platform::WPARAM, platform::LPARAM) override {
    if (message == platform::WM_REDRAW_EQUIPMENT) ++redraws;
  }
};

class TrunkDialogFixture : public TrunksModuleFixture {
 protected:
  void SetUp() override {
    TrunksModuleFixture::SetUp();
    SetGeneration(5);
    ViewHooks().equipmentView = &equipment;
  }
  void TearDown() override {
    ViewHooks().equipmentView = nullptr;
    platform::Dialog::ClearModalHooks();
    TrunksModuleFixture::TearDown();
  }
  std::vector<testsupport::ConfigItem> Items() const override { return TrunkDialogItems(); }

  void SetGeneration(unsigned generation) {
    theApp().PbxGeneration = generation;
    tree->RebuildAll(false);
  }

  // Selects the leaves of the keys in the kind's branch and makes the kind
  // the tree's current one, as a click does.
  void Select(int kind, const std::vector<std::uint16_t>& keys) {
    theApp().SelectedTableKind = kind;
    SelectLeaves(kind, keys);
    tree->Module(kind)->UpdateMenus();
  }
  bool Enabled(int kind, unsigned command) const { return tree->Module(kind)->IsMenuCommandEnabled(command); }

  // Runs the command through the tree with `drive` working the dialog of
  // class D; returns the dialog's result, or -1 when no such dialog opened.
  template <class D>
  int RunCommand(int kind, unsigned command, const std::vector<std::uint16_t>& keys,
                 const std::function<void(D&)>& drive) {
    Select(kind, keys);
    EXPECT_TRUE(Enabled(kind, command)) << command;
    return RunHooked<D>(drive, [&] { tree->OnCommand(command, 0); });
  }
  // A double click on the leaf of `key` (after selecting `keys`).
  template <class D>
  int RunOpen(int kind, const std::vector<std::uint16_t>& keys, std::uint16_t key,
              const std::function<void(D&)>& drive) {
    Select(kind, keys);
    int index = -1;
    const auto& leaves = tree->Root(kind).leaves;
    for (std::size_t i = 0; i < leaves.size(); ++i)
      if (leaves[i]->key == key) index = static_cast<int>(i);
    EXPECT_GE(index, 0);
    return RunHooked<D>(drive, [&] { tree->OpenItem(kind, index); });
  }
  template <class D>
  static int RunHooked(const std::function<void(D&)>& drive, const std::function<void()>& run) {
    int result = -1;
    platform::Dialog::SetModalHook<D>([&](D& d) {
      drive(d);
      result = d.result();
      return result;
    });
    run();
    platform::Dialog::SetModalHook<D>({});
    platform::DrainPostedMessages();
    return result;
  }

  // Opens a modal dialog of class D from `open` (a button of a
  // dialog or page) with `drive` working it.
  template <class D>
  static void Nested(const std::function<void()>& open, const std::function<void(D&)>& drive) {
    platform::Dialog::SetModalHook<D>([&](D& d) {
      drive(d);
      return d.result();
    });
    open();
    platform::Dialog::SetModalHook<D>({});
  }
  // Chooses a combo row by its text as the user does.
  static void Choose(platform::Dialog& d, int combo, const std::string& text) {
    auto* box = d.ControlAs<QComboBox>(combo);
    const int row = box->findText(QString::fromStdString(text));
    ASSERT_GE(row, 0) << text;
    box->setCurrentIndex(row);
    emit box->activated(row);
  }
  static std::vector<std::string> ComboRows(platform::Dialog& d, int combo) {
    std::vector<std::string> rows;
    auto* box = d.ControlAs<QComboBox>(combo);
    for (int i = 0; i < box->count(); ++i) rows.push_back(box->itemText(i).toStdString());
    return rows;
  }
  static std::string Chosen(platform::Dialog& d, int combo) {
    auto* box = d.ControlAs<QComboBox>(combo);
    return box->currentIndex() < 0 ? "<none>" : box->currentText().toStdString();
  }
  static std::vector<std::string> ListRows(platform::Dialog& d, int list) {
    std::vector<std::string> rows;
    auto* box = d.ControlAs<platform::ListBox>(list);
    for (int i = 0; i < box->GetCount(); ++i) rows.push_back(box->GetText(i));
    return rows;
  }
  // Selects exactly the rows of these texts, as the user does.
  static void SelectRows(platform::Dialog& d, int list, const std::vector<std::string>& texts) {
    auto* box = d.ControlAs<platform::ListBox>(list);
    box->SelectOnly(-1);
    for (const std::string& text : texts) {
      const int row = box->FindStringExact(text);
      ASSERT_GE(row, 0) << text;
      box->SetSel(row, true);
    }
    emit box->selectNotice();
  }
  // The items a run added, changed (new value) or deleted ("<none>").
  static std::map<std::string, std::string> ChangedItems(const testsupport::ConfigItemMap& before) {
    std::map<std::string, std::string> changes;
    const testsupport::ConfigItemMap after = testsupport::DataMemItems();
    auto name = [](std::uint32_t key) {
      char text[16];
      std::snprintf(text, sizeof text, "%04x/%04x", key >> 16, key & 0xFFFF);
      return std::string(text);
    };
    auto shown = [](std::string value) {
      for (char& c : value)
        if (c == '\0') c = '|';
      return value;
    };
    for (const auto& [key, value] : after) {
      auto it = before.find(key);
      if (it == before.end() || it->second != value) changes[name(key)] = shown(value);
    }
    for (const auto& [key, value] : before)
      if (!after.count(key)) changes[name(key)] = "<none>";
    return changes;
  }
  // The route's trunk lines in the image.
  static std::vector<std::uint16_t> RouteLines(std::uint16_t key) {
    const CRoute* route = TheConfigImage().routes.FindByKey(key);
    return route ? route->trunkLines : std::vector<std::uint16_t>{};
  }
  // The keys of the kind's selected leaves.
  std::vector<std::uint32_t> SelectedLeaves(int kind) const { return tree->GetSelectedKeys(kind); }


  // The commands of the kind's root and leaf menus.
  // Every dialog, and every record sheet with a page, counts one in
  // `opened` and closes with Cancel.
  static void CountOpenedWindows(int& opened) {
    platform::Dialog::SetFallbackModalHook([&opened](platform::Dialog&) {
      ++opened;
      return platform::IDCANCEL;
    });
    platform::Dialog::SetModalHook<CRecordSheet>([&opened](platform::PropertySheet& sheet) {
      if (sheet.ActivePage()) ++opened;
      return platform::IDCANCEL;
    });
  }
  std::vector<unsigned> MenuCommands(int kind) const {
    std::vector<unsigned> commands;
    CTableModule* module = tree->Module(kind);
    for (QMenu* menu : {module->rootMenu, module->leafMenu})
      for (QAction* action : menu->actions())
        if (!action->isSeparator()) commands.push_back(action->property("command").toUInt());
    return commands;
  }

  // Runs every command of the kind's menus for each selection; a line for
  // every enabled command that opened nothing, and for every command whose
  // enabled state is not `allowed` says.
  std::vector<std::string> Walk(int kind, const std::vector<std::vector<std::uint16_t>>& selections,
                                const std::function<bool(unsigned, std::size_t)>& allowed) {
    int opened = 0;
    CountOpenedWindows(opened);
    std::vector<std::string> faults;
    for (const auto& keys : selections) {
      for (unsigned command : MenuCommands(kind)) {
        ShowKind(TK_EXTENSIONS);  // "Show" has something to do
        Select(kind, keys);
        const std::string where = "command " + std::to_string(command) + " with " + std::to_string(keys.size());
        const bool enabled = Enabled(kind, command);
        if (enabled != allowed(command, keys.size())) faults.push_back(where + (enabled ? ": enabled" : ": grey"));
        if (!enabled) continue;
        const int before = opened;
        tree->OnCommand(command, 0);
        platform::DrainPostedMessages();
        const bool done = command == ID_SHOW ? theApp().TableFamily == kind : opened > before;
        if (!done) faults.push_back(where + ": opened nothing");
      }
    }
    platform::Dialog::ClearModalHooks();
    return faults;
  }

  RedrawCounter equipment;
};

}  // namespace trunkstest
