// Call groups edited while connected to the fake PBX: a new group with its
// members, and one diversion set on two groups at once. Every item goes to
// the PBX at once and is acknowledged, and the tree and the list follow.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>

#include "../shell/LinkFixture.h"
#include "RoadEditors.h"
#include "connection/LinkState.h"
#include "extensions/ExtensionDiversions.h"
#include "groups/GroupRecords.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ReplyWait.h"
#include "groups/ui/GroupTable.h"
#include "groups/ui/GrpDiv.h"
#include "groups/ui/GrpListE.h"
#include "groups/ui/NewGrp.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "kit/Tab.h"
#include "platform/ui/ListBox.h"
#include "shell/AppViews.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"

namespace linktest {
namespace {

using Texts = std::vector<std::string>;

// These tests drive the group dialogs through modal hooks while connected to the fake PBX, then
// compare the PBX's items, the program's records and the views. The order matters: seed items,
// connect, install the hook, select groups, run the command. The dialog runs inside that command,
// so its writes can be checked once it returns, while tree and table changes may need Pump. The
// helpers act on the application's shared tree and selection.
class GroupRoadTest : public LinkFixture {
 protected:
  // Hooks are static and would outlive the test, so they go before the fixture is taken down.
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
  // Replaces the whole selection: leaves not named are deselected, and a code without a leaf is
  // passed over silently.
  static void SelectGroups(const std::vector<std::uint16_t>& codes) {
    theApp().SelectedTableKind = TK_GROUPS;
    for (auto& leaf : TheTree()->Root(TK_GROUPS).leaves) {
      leaf->selected = 0;
      for (std::uint16_t code : codes)
        if (leaf->key == code) leaf->selected = 1;
    }
  }
  // Runs a group command as the tree does; false when it is grey.
  static bool GroupCommand(unsigned command) {
    theApp().SelectedTableKind = TK_GROUPS;
    CTableModule* module = TheTree()->Module(TK_GROUPS);
    // The enabled state depends on the present selection, so the menus are brought up to date
    // before the question is asked.
    module->UpdateMenus();
    if (!module->IsMenuCommandEnabled(command)) return false;
    TheTree()->OnCommand(command, 0);
    return true;
  }
  // The tokens written to the id, in the order of the requests.
  std::vector<std::uint16_t> WritesTo(std::uint16_t id) const {
    // Counts only write requests (0xFF02), where arg1 is the id and arg2 the token; a deletion has
    // another code and does not appear.
    std::vector<std::uint16_t> tokens;
    for (const auto& r : fake_.RequestsWithCode(0xFF02))
      if (r.arg1 == id) tokens.push_back(r.arg2);
    return tokens;
  }
  static void ShowView(unsigned view) {
    theApp().SelectedTableKind = TK_GROUPS;
    TheTree()->OnCommand(view, 0);
    ShowTableFamily(TK_GROUPS);
    // Lets posted refreshes run, so the caller reads the table of the new view.
    platform::DrainPostedMessages();
  }
};

TEST_F(GroupRoadTest, ANewGroupWithTwoMembersIsAcknowledgedAndShown) {
  ConnectAndRead();
  // Drops the requests made while connecting, so that WritesTo sees only what the dialog causes.
  fake_.ClearRequests();
  Prompts().ClearShown();

  HookGroupMembers({"201", "202"});
  platform::Dialog::SetModalHook<CNewGrp>([](CNewGrp& d) {
    // Id 1 is code 0x2001; code 0x2000 is already taken by the operator group.
    EXPECT_EQ(d.GetItemText(CNewGrp::kIdEdit), "1");
    d.SetItemText(CNewGrp::kNumberEdit, "691");
    d.SetItemText(CNewGrp::kNameEdit, "Sales");
    d.PressButton(platform::IDOK);
    // OK creates the group; Cancel then closes the dialog.
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  Prompts().Expect(platform::IDOK, "New call group created:\nId = 1\nNumber = 691\nName = Sales\nType = Progressive\n");
  ASSERT_TRUE(GroupCommand(kCmdGroupAdd));
  EXPECT_TRUE(Prompts().AllAnswered());

  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  // The order is checked too: number, name, type, then members.
  EXPECT_EQ(WritesTo(0x2001), (std::vector<std::uint16_t>{0x2401, 0x2402, 0x2403, 0x2404}));
  EXPECT_EQ(fake_.Item(0x2401, 0x2001), Bytes({'6', '9', '1', 0}));
  EXPECT_EQ(fake_.Item(0x2403, 0x2001), Bytes({'4', 0}));
  // Each member is a hexadecimal key ended by a zero byte: 201 is 8001 and 202 is 8002.
  EXPECT_EQ(fake_.Item(0x2404, 0x2001), Bytes({'8', '0', '0', '1', 0, '8', '0', '0', '2', 0}));
  ASSERT_TRUE(Pump([] { return TreeLeafTexts(TK_GROUPS) == Texts{"690-OPERATOR", "691-Sales"}; }));
  ShowView(kGroupViewDefault);
  ASSERT_TRUE(Pump([] { return TheTab()->RowCount() == 2; }));
  EXPECT_EQ(TheTab()->CellText(1, 3), "691");
  EXPECT_EQ(TheTab()->CellText(1, 4), "Sales");
}

TEST_F(GroupRoadTest, ADiversionOfTwoGroupsIsWrittenToEachAndShown) {
  fake_.SetTextItem(0x2401, 0x2001, "691");
  fake_.SetTextItem(0x2404, 0x2001, "8000");
  ConnectAndRead();
  ShowView(kGroupViewDiversions);
  EXPECT_EQ(TheTab()->RowCount(), 0);  // no group diverts yet
  fake_.ClearRequests();

  platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
    CGrpDiv* page = nullptr;
    // The page is found by its type, so the test does not depend on its position in the sheet.
    for (int i = 0; i < sheet.PageCount() && !page; ++i) page = dynamic_cast<CGrpDiv*>(sheet.Page(i));
    EXPECT_TRUE(page && sheet.SetActivePage(sheet.PageIndex(page)));
    // Without the page the sheet is cancelled, so the command still returns and the test can fail
    // normally.
    if (!page) return platform::IDCANCEL;
    // Matches the start of a row's text, so "201" finds an entry that goes on with a name. No
    // match leaves the box as it was.
    auto choose = [page](int combo, const char* text) {
      auto* box = page->ControlAs<QComboBox>(combo);
      for (int row = 0; row < box->count(); ++row)
        if (box->itemText(row).toStdString().rfind(text, 0) == 0) {
          box->setCurrentIndex(row);
          // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is
          // raised by hand for the page's handlers.
          emit box->activated(row);
        }
    };
    choose(CGrpDiv::kKindCombos[1], "Ext.");
    choose(CGrpDiv::kTargetCombos[1], "201");
    sheet.PressButton(platform::IDOK);
    return sheet.result();
  });
  SelectGroups({0x2000, 0x2001});
  ASSERT_TRUE(GroupCommand(kCmdGroupDiversionsPage));

  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  for (std::uint16_t code : {0x2000, 0x2001}) {
    SCOPED_TRACE(code);
    // Row 1 of the page is stored under 0x24B3, while row 0 is 0x24B1. The single write also shows
    // that untouched rows are not sent.
    EXPECT_EQ(WritesTo(code), std::vector<std::uint16_t>{0x24B3});
    EXPECT_EQ(fake_.Item(0x24B3, code), Bytes({'8', '0', '0', '1', 0}));
  }
  ASSERT_TRUE(Pump([] { return TheTab()->RowCount() == 2; }));
  for (int row = 0; row < 2; ++row)
    EXPECT_NE(TheTab()->CellText(row, 2).find("201"), std::string::npos) << TheTab()->CellText(row, 2);
}

// Opens the diversions page of the selected groups, lets `drive` set it and
// presses OK.
void OnDiversionsPage(const std::function<void(CGrpDiv&)>& drive) {
  // Only installs the hook; the page opens when the caller runs the command. `drive` is captured
  // by copy because it is called after this function has returned.
  platform::Dialog::SetModalHook<CRecordSheet>([drive](CRecordSheet& sheet) {
    CGrpDiv* page = nullptr;
    for (int i = 0; i < sheet.PageCount() && !page; ++i) page = dynamic_cast<CGrpDiv*>(sheet.Page(i));
    EXPECT_TRUE(page && sheet.SetActivePage(sheet.PageIndex(page)));
    if (!page) return platform::IDCANCEL;
    drive(*page);
    sheet.PressButton(platform::IDOK);
    return sheet.result();
  });
}

void ChooseKind(CGrpDiv& page, int row, const char* text) {
  auto* box = page.ControlAs<QComboBox>(CGrpDiv::kKindCombos[static_cast<std::size_t>(row)]);
  // Matches the whole text, unlike the prefix match used for targets, and gives -1 when there is
  // none.
  const int index = box->findText(text);
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_GE(index, 0) << text;
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// Always set back to None: the rows below it, which show None while Always
// diverts, are written as None too, so no diversion the page hid stays.
TEST_F(GroupRoadTest, AlwaysSetBackToNoneClearsTheRowsItHid) {
  fake_.SetTextItem(0x24B1, 0x2000, "8001");  // Always -> 201
  fake_.SetTextItem(0x24B2, 0x2000, "8002");  // On busy -> 202
  ConnectAndRead();
  OnDiversionsPage([](CGrpDiv& page) {
    // The PBX holds an On busy diversion, yet its row shows None while Always diverts.
    EXPECT_EQ(page.ControlAs<QComboBox>(CGrpDiv::kKindCombos[2])->currentText().toStdString(), "None");
    ChooseKind(page, 0, "None");
  });
  SelectGroups({0x2000});
  ASSERT_TRUE(GroupCommand(kCmdGroupDiversionsPage));
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_FALSE(fake_.Item(0x24B1, 0x2000).has_value());
  EXPECT_FALSE(fake_.Item(0x24B2, 0x2000).has_value());
  const CCallGroup* group = TheConfigImage().groups.FindByKey(0x2000);
  ASSERT_NE(group, nullptr);
  // Key 0 is an empty slot; every slot of the record must be empty, not just the two seeded.
  for (const CDiversionEntry& slot : group->diversions) EXPECT_EQ(DiversionSlotKey(slot), 0);
}

// Two groups diverted at once, the PBX refusing the first group's write and
// the user stopping: that group's record keeps what the PBX holds.
TEST_F(GroupRoadTest, ARefusedDiversionLeavesTheGroupAsThePbxHasIt) {
  fake_.SetTextItem(0x2401, 0x2001, "691");
  ConnectAndRead();
  // Shortens the wait for a write's reply to half a second, so the refused write fails soon.
  store::TheReplyTimeouts().writeMs = 500;
  // Yes is the answer that stops the save; the link is down afterwards.
  Prompts().Expect(platform::IDYES, "Record saving failed!");
  Prompts().AllowAny();
  OnDiversionsPage([](CGrpDiv& page) {
    ChooseKind(page, 0, "Ext.");
    auto* targets = page.ControlAs<QComboBox>(CGrpDiv::kTargetCombos[0]);
    for (int row = 0; row < targets->count(); ++row)
      if (targets->itemText(row).toStdString().rfind("201", 0) == 0) {
        targets->setCurrentIndex(row);
        emit targets->activated(row);
      }
  });
  // Set after connecting, so the first change counted is the Always diversion of group 0x2000.
  fake_.RefuseNthChange(1);
  SelectGroups({0x2000, 0x2001});
  ASSERT_TRUE(GroupCommand(kCmdGroupDiversionsPage));
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_FALSE(fake_.Item(0x24B1, 0x2000).has_value());
  // The refused value must be absent in three places: the PBX, the program's item store and the
  // group's record.
  EXPECT_FALSE(DataMem().Lookup(0x24B1, 0x2000));
  const CCallGroup* group = TheConfigImage().groups.FindByKey(0x2000);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(DiversionSlotKey(group->diversions[0]), 0);
}

}  // namespace
}  // namespace linktest
