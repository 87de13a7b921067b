#pragma once
// The group dialogs and the group sheet as the group menus open them, over
// the sample configuration with a few groups: the tree runs a menu command
// or a double click, and a test works the live dialog or sheet through its
// modal hook.
//
// Generation 6. Extensions 200 (0x8000), 201 (0x8001), 202 (0x8002),
// 203 (0x8003), 204 (0x8004) and the service extension 4999 (0xFFFF).
//  groups: 0x2000 "690" OPERATOR {200}; 0x2001 "691" Sales {201, 202, 203};
//          0x2205 "800" Branch, a group of node 2.
#include <functional>
#include <string>
#include <vector>

#include "../trunks/TrunkDialogFixture.h"
#include "groups/CallGroup.h"
#include "groups/ui/GroupTable.h"
#include "groups/ui/GroupViews.h"
#include "kit/RecordSheet.h"
#include "platform/ui/PropertySheet.h"

namespace groupstest {

namespace sample = testsupport::sample;
constexpr std::uint16_t kExt204 = 0x8004;
constexpr std::uint16_t kOperatorGroup = 0x2000, kSalesGroup = 0x2001, kRemoteGroup = 0x2205;

inline std::vector<testsupport::ConfigItem> GroupDialogItems() {
  std::vector<testsupport::ConfigItem> items = testsupport::SampleConfiguration();
  testsupport::ConfigBuilder b;
  b.Extension(kExt204, 0x0103, "204", "Desk");
  b.Text(0x2401, kOperatorGroup, "690").Text(0x2402, kOperatorGroup, "OPERATOR").Text(0x2404, kOperatorGroup, "8000");
  b.Text(0x2401, kSalesGroup, "691").Text(0x2402, kSalesGroup, "Sales")
      .Text(0x2404, kSalesGroup, "8001\x7f" "8002\x7f" "8003");
  b.Text(0x2401, kRemoteGroup, "800").Text(0x2402, kRemoteGroup, "Branch");
  items.insert(items.end(), b.Items().begin(), b.Items().end());
  return items;
}

class GroupDialogFixture : public trunkstest::TrunkDialogFixture {
 protected:
  void SetUp() override {
    TrunkDialogFixture::SetUp();
    SetGeneration(6);
  }
  std::vector<testsupport::ConfigItem> Items() const override { return GroupDialogItems(); }

  // Loads more items as a read does and shows them.
  void Load(const testsupport::ConfigBuilder& b) {
    testsupport::LoadItems(b.Items());
    tree->RebuildAll(false);
  }
  // The index of the group's leaf, or -1.
  int LeafIndex(std::uint16_t code) const {
    const auto& leaves = tree->Root(TK_GROUPS).leaves;
    for (std::size_t i = 0; i < leaves.size(); ++i)
      if (leaves[i]->key == code) return static_cast<int>(i);
    return -1;
  }
  static const CCallGroup& Group(std::uint16_t code) { return *TheConfigImage().groups.FindByKey(code); }

  // Runs the page command on the groups and hands the sheet and its page of
  // class Page to `drive`; returns the sheet's result, -1 when no sheet ran.
  template <class Page>
  int RunPage(unsigned command, const std::vector<std::uint16_t>& codes,
              const std::function<void(platform::PropertySheet&, Page&)>& drive) {
    return RunHooked<CRecordSheet>(
        [&](CRecordSheet& sheet) {
          Page* page = PageOf<Page>(sheet);
          ASSERT_NE(page, nullptr);
          drive(sheet, *page);
        },
        [&] {
          Select(TK_GROUPS, codes);
          ASSERT_TRUE(Enabled(TK_GROUPS, command)) << command;
          tree->OnCommand(command, 0);
        });
  }
  template <class Page>
  static Page* PageOf(platform::PropertySheet& sheet) {
    for (int i = 0; i < sheet.PageCount(); ++i)
      if (auto* page = dynamic_cast<Page*>(sheet.Page(i))) return page;
    return nullptr;
  }
  // Makes the page active as a click on its tab does.
  template <class Page>
  static Page& Show(platform::PropertySheet& sheet) {
    Page* page = PageOf<Page>(sheet);
    EXPECT_TRUE(sheet.SetActivePage(sheet.PageIndex(page)));
    return *page;
  }
  // The tab texts of the sheet's pages.
  static std::vector<std::string> Tabs(platform::PropertySheet& sheet) {
    std::vector<std::string> tabs;
    for (int i = 0; i < sheet.PageCount(); ++i) tabs.push_back(sheet.Page(i)->Caption());
    return tabs;
  }
  // Chooses a combo row whose text begins with `text`, as the user does.
  static void ChooseStart(platform::Dialog& d, int combo, const std::string& text) {
    auto* box = d.ControlAs<QComboBox>(combo);
    for (int row = 0; row < box->count(); ++row)
      if (box->itemText(row).toStdString().rfind(text, 0) == 0) {
        box->setCurrentIndex(row);
        emit box->activated(row);
        return;
      }
    ADD_FAILURE() << "no row " << text;
  }
  // Presses the sheet's OK; true when the sheet closed with OK.
  static bool PressOk(platform::PropertySheet& sheet) {
    sheet.PressButton(platform::IDOK);
    return sheet.result() == platform::IDOK;
  }
  // Clicks a three-state box as the user does.
  static void ClickBox(platform::Dialog& d, int box) { d.PressButton(box); }
};

}  // namespace groupstest
