// The extension sheet against the fake PBX: a diversion set on two extensions
// at once is written to both, acknowledged, and shown by the list.
#include <gtest/gtest.h>

#include <QComboBox>

#include "../shell/LinkFixture.h"
#include "extensions/ui/ExtDiv.h"
#include "extensions/ui/ExtOpt.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/ui/PropertySheet.h"
#include "shell/AppViews.h"
#include "shell/AppWiring.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "kit/RecordSheet.h"

namespace linktest {
namespace {

// Plays a user at the extension property sheet: each test prepares the fake PBX, connects and
// reads it, marks leaves in the tree, and opens the sheet by a menu command. A modal hook set
// before the command works the controls while the sheet stands open and returns its result.
// Afterwards the requests and items held by the fake are compared with what the edit has to send.
constexpr unsigned kDiversionsPage = 32802;

class ExtensionPagesRoadTest : public LinkFixture {
 protected:
  // The list's rows that contain `text` in some column.
  static int RowsShowing(const std::string& text) {
    CTab* tab = TheTab();
    int rows = 0;
    // Without a table list the count is 0, and the break below counts a row once even if several
    // of its columns contain the text.
    for (int row = 0; tab && row < tab->RowCount(); ++row)
      for (int column = 0; column < 8; ++column)
        if (tab->CellText(row, column).find(text) != std::string::npos) {
          ++rows;
          break;
        }
    return rows;
  }
};

TEST_F(ExtensionPagesRoadTest, ADiversionOfTwoExtensionsIsAcknowledgedAndListed) {
  ConnectAndRead();
  CExtensionTable& table = TheTree()->extensions;
  OnTables();  // the table list in place of the equipment
  ASSERT_TRUE(table.OnCommand(kViewDiversions));
  platform::DrainPostedMessages();
  EXPECT_EQ(TheTab()->RowCount(), 0);  // the view lists extensions with a diversion
  // The flags are set on the leaves directly, so UpdateMenus has to follow before the command's
  // state is asked.
  for (auto& leaf : TheTree()->Root(TK_EXTENSIONS).leaves)
    leaf->selected = leaf->key == office::kReception || leaf->key == office::kLoopPhone;
  table.UpdateMenus();
  ASSERT_TRUE(table.IsMenuCommandEnabled(kDiversionsPage));

  platform::Dialog::SetModalHook<CRecordSheet>([](platform::PropertySheet& sheet) {
    auto* page = dynamic_cast<CExtDiv*>(sheet.ActivePage());
    // EXPECT with an explicit return, since a failing ASSERT returns no value and cannot stand in
    // this lambda.
    EXPECT_NE(page, nullptr);
    if (!page) return platform::IDCANCEL;
    const auto choose = [page](int combo, const std::string& text) {
      auto* box = page->ControlAs<QComboBox>(combo);
      const int row = box->findText(QString::fromStdString(text), Qt::MatchStartsWith);
      box->setCurrentIndex(row);
      // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is
      // raised by hand.
      emit box->activated(row);
    };
    choose(CExtDiv::kKindCombos[0], "Ext.");
    choose(CExtDiv::kTargetCombos[0], "201");
    sheet.PressButton(platform::IDOK);
    return sheet.result();
  });
  table.OnCommand(kDiversionsPage);
  platform::Dialog::SetModalHook<CRecordSheet>({});
  platform::DrainPostedMessages();

  // Both written and acknowledged: nothing is left to upload.
  const auto writes = fake_.RequestsWithCode(0xFF02);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].arg1, office::kReception);
  EXPECT_EQ(writes[1].arg1, office::kLoopPhone);
  for (const auto& w : writes) EXPECT_EQ(w.arg2, 0x408);
  EXPECT_TRUE(fake_.RequestsWithCode(0xFF03).empty());  // no list item existed to delete
  // The target picked as 201 is stored as the text of the desk's key, 8001 and a closing zero, not
  // as its number.
  EXPECT_EQ(fake_.Item(0x408, office::kReception), Bytes({'8', '0', '0', '1', 0}));
  EXPECT_EQ(fake_.Item(0x408, office::kLoopPhone), Bytes({'8', '0', '0', '1', 0}));
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_TRUE(Prompts().Shown().empty());
  const CExtension* reception = TheConfigImage().extensions.FindByKey(office::kReception);
  ASSERT_NE(reception, nullptr);
  EXPECT_EQ(reception->diversions[0].target, office::kDesk);
  EXPECT_EQ(RowsShowing("ALL E.201"), 2);
}

TEST_F(ExtensionPagesRoadTest, TheRoomStatusOfAHotelIsAnnouncedAfterItsWrite) {
  fake_.SetItem(0x270A, 0x0500, Bytes({'8', 0}));  // a hotel system
  ConnectAndRead();
  CExtensionTable& table = TheTree()->extensions;
  for (auto& leaf : TheTree()->Root(TK_EXTENSIONS).leaves) leaf->selected = leaf->key == office::kReception;
  table.UpdateMenus();
  platform::Dialog::SetModalHook<CRecordSheet>([](platform::PropertySheet& sheet) {
    sheet.ActivePage()->PressButton(CExtOpt::IDC_SHOW_ROOM_STATUS);
    sheet.PressButton(platform::IDOK);
    return sheet.result();
  });
  table.OnCommand(kCmdExtOptionsPage);
  platform::Dialog::SetModalHook<CRecordSheet>({});
  // With no answer to wait on, the end of the command does not show that the notice has arrived,
  // so the test gives it up to two seconds.
  ASSERT_TRUE(fake_.WaitForCode(0xFF0D, 2s));  // sent without a reply
  const auto codes = Codes();
  // The write has to come first and the notice second; this also makes sure that writes[0] and
  // front() below exist.
  ASSERT_EQ(codes, (std::vector<std::uint16_t>{0xFF02, 0xFF0D}));
  const auto writes = fake_.RequestsWithCode(0xFF02);
  EXPECT_EQ(writes[0].arg2, 0x112);
  EXPECT_EQ(fake_.Item(0x112, office::kReception), Bytes({'1', '0', '0', 0}));
  const auto notice = fake_.RequestsWithCode(0xFF0D).front();
  EXPECT_EQ(notice.parameter, 1);
  EXPECT_EQ(notice.arg1, office::kReception);
}

}  // namespace
}  // namespace linktest
