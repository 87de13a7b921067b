// The routes and user-messages pages against the fake PBX: a route added in
// one working mode to two extensions is written, acknowledged and shown by
// the Routes view; an erased user message is deleted and announced.
#include <gtest/gtest.h>

#include <QHeaderView>

#include "../shell/LinkFixture.h"
#include "extensions/ui/ExtRoute.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/UserMsg.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ReportList.h"
#include "shell/AppViews.h"
#include "shell/AppWiring.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "store/PbxStatus.h"
#include "kit/RecordSheet.h"

namespace linktest {
namespace {

// Follows two paths from a sheet page to the PBX. Routes are added to two extensions in separate
// sheet runs, each closed by OK, and are checked in the requests, the stored items and the cells
// of the Routes view. A user message is erased by the page's own button after a confirmation, and
// the sheet is then cancelled; the delete and its notice are expected all the same. Both tests
// seed the fake before ConnectAndRead, since the client works from what it reads then.
constexpr unsigned kRoutesPage = 32797;
constexpr unsigned kMessagesPage = 32804;

class ExtensionRoutesRoadTest : public LinkFixture {
 protected:
  void SelectOnly(std::uint16_t key) {
    for (auto& leaf : TheTree()->Root(TK_EXTENSIONS).leaves) leaf->selected = leaf->key == key;
    TheTree()->extensions.UpdateMenus();
  }
  // The list's row of an extension number, or -1.
  static int RowOf(const std::string& number) {
    CTab* tab = TheTab();
    // Column 1 is compared whole, so 20 does not find 200; with no table list the answer is -1.
    for (int row = 0; tab && row < tab->RowCount(); ++row)
      if (tab->CellText(row, 1) == number) return row;
    return -1;
  }
};

TEST_F(ExtensionRoutesRoadTest, ARouteOfTwoExtensionsInOneModeIsAcknowledgedAndListed) {
  // Company 0 with two working modes and three routes.
  fake_.SetTextItem(0x27A0, 0x0500, "Day");
  fake_.SetTextItem(0x27A1, 0x0500, "Night");
  for (std::uint16_t n = 0; n < 3; ++n) fake_.SetTextItem(0x2302, static_cast<std::uint16_t>(0x0300 | n), "1");
  ConnectAndRead();
  PollTick();  // the keep-alive's status names the current working mode
  ASSERT_TRUE(store::ThePbxStatusBlock().Field(4).has_value());
  CExtensionTable& table = TheTree()->extensions;
  OnTables();
  ASSERT_TRUE(table.OnCommand(kViewRoutes));
  platform::DrainPostedMessages();
  // Mode 1 is shown in column 4 and mode 0 in column 3, which the last check of this test reaches
  // as nightColumn - 1.
  const int nightColumn = 4;  // number, name, default route, then one column per mode
  ASSERT_GE(RowOf("200"), 0);
  // Empty at the start, so the 2 found here later comes from the sheet.
  EXPECT_EQ(TheTab()->CellText(RowOf("200"), nightColumn), "");

  for (std::uint16_t key : {office::kReception, office::kDesk}) {
    SelectOnly(key);
    ASSERT_TRUE(table.IsMenuCommandEnabled(kRoutesPage));
    platform::Dialog::SetModalHook<CRecordSheet>([](platform::PropertySheet& sheet) {
      auto* page = dynamic_cast<CExtRoute*>(sheet.ActivePage());
      EXPECT_NE(page, nullptr);
      if (!page) return platform::IDCANCEL;
      auto* modes = page->ControlAs<platform::ListBox>(CExtRoute::IDC_MODES);
      // Drops whatever the page selected by itself, so that the route is added in mode 1 alone.
      modes->clearSelection();
      modes->item(modes->FindStringExact("1-Night"))->setSelected(true);
      auto* available = page->ControlAs<platform::ListBox>(CExtRoute::IDC_AVAILABLE);
      available->clearSelection();
      available->item(available->FindStringExact("2"))->setSelected(true);
      page->PressButton(CExtRoute::IDC_ADD);
      sheet.PressButton(platform::IDOK);
      return sheet.result();
    });
    table.OnCommand(kRoutesPage);
    // An empty hook replaces the script so that it answers no later sheet; the next turn sets its
    // own.
    platform::Dialog::SetModalHook<CRecordSheet>({});
    platform::DrainPostedMessages();
  }

  // One write per extension, mode 1 only, both acknowledged.
  const auto writes = fake_.RequestsWithCode(0xFF02);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].arg1, office::kReception);
  EXPECT_EQ(writes[1].arg1, office::kDesk);
  for (const auto& w : writes) EXPECT_EQ(w.arg2, 0x1F1);
  // Route 2 is stored as 4, the value of bit 2 (1 << 2), and not as its number.
  EXPECT_EQ(fake_.Item(0x1F1, office::kReception), Bytes({'4', 0}));
  EXPECT_EQ(fake_.Item(0x1F1, office::kDesk), Bytes({'4', 0}));
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_TRUE(Prompts().Shown().empty());
  // The Routes view shows route 2 in mode 1 for both, not for the third.
  EXPECT_EQ(TheTab()->CellText(RowOf("200"), nightColumn), "2");
  EXPECT_EQ(TheTab()->CellText(RowOf("201"), nightColumn), "2");
  EXPECT_EQ(TheTab()->CellText(RowOf("202"), nightColumn), "");
  EXPECT_EQ(TheTab()->CellText(RowOf("200"), nightColumn - 1), "");  // mode 0 untouched
}

TEST_F(ExtensionRoutesRoadTest, AnErasedUserMessageIsDeletedAndAnnouncedOnce) {
  // The explicit length keeps the embedded zeros, at which a plain C string would end after 7fff.
  // The 29 bytes are 5 + 9 + 5 + 9 and the literal's own closing zero; the appended one makes 30.
  // The literal is split after each \0 because a following digit such as the 0 of 0612 would be
  // read as part of the octal escape.
  const std::string message = std::string("7fff\0" "0c1e0930\0" "0612\0" "Call back", 29) + '\0';
  fake_.SetItem(0x3005, office::kReception, Bytes(message.begin(), message.end()));
  ConnectAndRead();
  CExtensionTable& table = TheTree()->extensions;
  SelectOnly(office::kReception);
  // Queued before the command, because the question comes up inside it, when the hook presses the
  // erase button.
  Prompts().Expect(platform::IDYES, "Are you sure you want to erase the selected user messages?");
  platform::Dialog::SetModalHook<CRecordSheet>([](platform::PropertySheet& sheet) {
    auto* page = dynamic_cast<CUserMsg*>(sheet.ActivePage());
    EXPECT_NE(page, nullptr);
    if (!page) return platform::IDCANCEL;
    EXPECT_EQ(page->List()->RowCount(), 1);
    page->PressButton(CUserMsg::kEraseButton);
    EXPECT_EQ(page->List()->RowCount(), 0);
    sheet.PressButton(platform::IDCANCEL);
    return sheet.result();
  });
  table.OnCommand(kMessagesPage);
  platform::Dialog::SetModalHook<CRecordSheet>({});
  ASSERT_TRUE(fake_.WaitForCode(0xFF0D, 2s));
  EXPECT_TRUE(Prompts().AllAnswered());
  const auto deletes = fake_.RequestsWithCode(0xFF03);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].arg2, 0x3005);
  EXPECT_FALSE(fake_.Item(0x3005, office::kReception).has_value());
  const auto notices = fake_.RequestsWithCode(0xFF0D);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].parameter, 0x100);
  EXPECT_EQ(notices[0].arg1, office::kReception);
  // The client's own record has to lose the message too, not just the PBX.
  EXPECT_TRUE(TheConfigImage().extensions.FindByKey(office::kReception)->userMessages.empty());
}

}  // namespace
}  // namespace linktest
