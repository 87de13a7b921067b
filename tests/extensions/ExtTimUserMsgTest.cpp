// The timeouts and user-messages pages of the extension sheet: the common
// lock time of several extensions or the mixed mark, the values written,
// emptied and refused; the erase of selected user messages, last row first,
// and the sort by column.
#include <gtest/gtest.h>

#include <QHeaderView>

#include "CallHandlingPagesFixture.h"
#include "extensions/ui/ExtTim.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/UserMsg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "support/ConfigFixture.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace ext_tim_user_msg_test {
namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

constexpr std::uint16_t kA = 0x8001;  // "201" Anna
constexpr std::uint16_t kB = 0x8002;  // "202" Bruno
constexpr unsigned kTimeoutsPage = 32856;
constexpr unsigned kMessagesPage = 32804;

class ExtTimUserMsgTest : public testsupport::CallHandlingPagesFixture {
 protected:
  void SetUp() override {
    CallHandlingPagesFixture::SetUp();
    SetModes(0, 2);
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    ShowView(kViewTimeouts);
  }
  const CExtension& Ext(std::uint16_t key) const { return *TheConfigImage().extensions.FindByKey(key); }
  // The first column of every row of the messages list.
  static Texts Numbers(CUserMsg& page) {
    Texts rows;
    for (int row = 0; row < page.List()->RowCount(); ++row) rows.push_back(page.List()->CellText(row, 0).toStdString());
    return rows;
  }
  static void SelectMessages(CUserMsg& page, const std::vector<int>& rows) {
    page.List()->clearSelection();
    for (int row : rows) page.List()->topLevelItem(row)->setSelected(true);
  }
};

TEST_F(ExtTimUserMsgTest, LockTimeShownForSeveralExtensions) {
  struct Case {
    const char* name;
    std::uint32_t a, b;
    const char* shown;
  };
  const Case cases[] = {{"same", 3000, 3000, "3000"}, {"differing", 3000, 5000, "$"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FeedNumber(0x121, kA, c.a);
    FeedNumber(0x121, kB, c.b);
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    RunPage<CExtTim>(kTimeoutsPage, {kA, kB}, [&](Sheet& sheet, CExtTim& page) {
      EXPECT_EQ(page.GetItemText(CExtTim::IDC_LOCK_TIME), c.shown);
      EXPECT_EQ(platform::HasDiffersMark(page.Control(CExtTim::IDC_LOCK_TIME)), std::string(c.shown) == "$");
      EXPECT_FALSE(sheet.IsApplyEnabled());
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(testsupport::DataMemItems(), before);  // nothing typed, nothing written
  }
}

TEST_F(ExtTimUserMsgTest, LockTimeWrittenDeletedOrRefused) {
  struct Case {
    const char* typed;
    const char* message;  // empty: accepted
    Texts sent;
  };
  const Case cases[] = {
      {"0", "", {"W 121 8001 0", "W 121 8002 0"}},
      {"2147483647", "", {"W 121 8001 7fffffff", "W 121 8002 7fffffff"}},
      // A time the PBX cannot keep is refused, never stored as another.
      {"3000000000", "Invalid number!", {}},
      {"4294967296", "Invalid number!", {}},
      {"", "", {"D 121 8001", "D 121 8002"}},
      {"45000", "", {"W 121 8001 afc8", "W 121 8002 afc8"}},
  };
  FeedNumber(0x121, kA, 3000);
  FeedNumber(0x121, kB, 5000);
  testsupport::FakeLink link;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    link.sent.clear();
    const std::int32_t beforeA = Ext(kA).autoLockTimeout;
    if (*c.message) Prompts().Expect(IDOK, c.message);
    RunPage<CExtTim>(kTimeoutsPage, {kA, kB}, [&](Sheet& sheet, CExtTim& page) {
      page.SetItemText(CExtTim::IDC_LOCK_TIME, c.typed);
      EXPECT_TRUE(sheet.IsApplyEnabled());
      EXPECT_EQ(PressOk(sheet), !*c.message);
      if (*c.message) sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Sent(link), c.sent);
    if (*c.message) {
      EXPECT_EQ(Ext(kA).autoLockTimeout, beforeA);
    } else {
      EXPECT_EQ(Ext(kB).autoLockTimeout, std::atoll(c.typed));
    }
  }
  platform::DrainPostedMessages();
  EXPECT_EQ(Column(2), (Texts{"45000", "45000"}));  // the Timeouts view was refreshed
}

TEST_F(ExtTimUserMsgTest, ErasingMessagesDeletesTheLastSelectedFirstAndNotifiesOnce) {
  const char* texts[] = {"Call back", "Meeting", "Parcel", "Lunch", "Fax"};
  for (int i = 0; i < 5; ++i)
    Feed(static_cast<std::uint16_t>(0x3000 + 10 + i), kA,
         "7fff\x7f" "0c1e0930\x7f" "061" + std::to_string(i) + "\x7f" + texts[i]);
  testsupport::FakeLink link;
  // No: nothing erased.
  Prompts().Expect(IDNO, "Are you sure you want to erase the selected user messages?");
  RunPage<CUserMsg>(kMessagesPage, {kA}, [](Sheet& sheet, CUserMsg& page) {
    EXPECT_EQ(Numbers(page), (Texts{"10", "11", "12", "13", "14"}));
    EXPECT_EQ(page.List()->CellText(2, 4).toStdString(), "Parcel");
    EXPECT_TRUE(page.IsControlEnabled(CUserMsg::kEraseButton));  // row 0 selected
    SelectMessages(page, {1, 3});
    page.PressButton(CUserMsg::kEraseButton);
    EXPECT_EQ(Numbers(page).size(), 5u);
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(link.sent.empty());

  // Yes: the fourth row first, then the second (the notice to the PBX is seen
  // end to end); Cancel undoes nothing.
  Prompts().Expect(IDYES, "Are you sure you want to erase the selected user messages?");
  RunPage<CUserMsg>(kMessagesPage, {kA}, [](Sheet& sheet, CUserMsg& page) {
    SelectMessages(page, {1, 3});
    page.PressButton(CUserMsg::kEraseButton);
    EXPECT_EQ(Numbers(page), (Texts{"10", "12", "14"}));
    EXPECT_TRUE(page.List()->topLevelItem(0)->isSelected());
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Sent(link), (Texts{"D 300d 8001", "D 300b 8001"}));
  ASSERT_EQ(Ext(kA).userMessages.size(), 3u);
  EXPECT_EQ(Stored(0x300B, kA), "<none>");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kA)->FindUserMsgByIndex(12)->message.Bytes(), "Parcel");
}

TEST_F(ExtTimUserMsgTest, AStoppedEraseKeepsTheMessageItCouldNotDelete) {
  for (int i = 0; i < 3; ++i)
    Feed(static_cast<std::uint16_t>(0x3000 + i), kA, "7fff\x7f" "0c1e0930\x7f" "0612\x7f" "Text");
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "Are you sure you want to erase the selected user messages?");
  Prompts().Expect(IDYES, "Record erase failed");  // stop and be disconnected
  RunPage<CUserMsg>(kMessagesPage, {kA}, [](Sheet& sheet, CUserMsg& page) {
    SelectMessages(page, {0, 1, 2});
    page.PressButton(CUserMsg::kEraseButton);
    EXPECT_EQ(Numbers(page), (Texts{"0", "1"}));  // the last one erased, the second kept
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Sent(link), (Texts{"D 3002 8001", "D 3001 8001"}));
  ASSERT_EQ(Ext(kA).userMessages.size(), 2u);
  EXPECT_NE(TheConfigImage().extensions.FindByKey(kA)->FindUserMsgByIndex(1), nullptr);
}

// A heading click sorts the rows only: the extension's messages keep the
// order they were loaded in, and the page opened again shows the same sort.
// Equal dates keep the order shown before the click.
TEST_F(ExtTimUserMsgTest, SortsOrderTheRowsAndLeaveTheMessagesAsLoaded) {
  Feed(0x3001, kA, "7fff\x7f" "0c1e0930\x7f" "0612\x7f" "Beta");
  Feed(0x3003, kA, "7fff\x7f" "0c1e0930\x7f" "0614\x7f" "Gamma");
  Feed(0x3002, kA, "7fff\x7f" "0c1e0930\x7f" "0613\x7f" "alpha");
  const auto loaded = [&] {
    Texts indexes;
    for (const CUserMsgEntry& e : Ext(kA).userMessages) indexes.push_back(std::to_string(e.index));
    return indexes;
  };
  const Texts before = loaded();
  const struct {
    int column;
    Texts shown;
  } clicks[] = {
      {4, {"2", "1", "3"}},  // by message, without regard to case
      {4, {"3", "1", "2"}},  // again: descending
      {2, {"3", "1", "2"}},  // the same date for all
  };
  RunPage<CUserMsg>(kMessagesPage, {kA}, [&](Sheet& sheet, CUserMsg& page) {
    for (const auto& c : clicks) {
      SCOPED_TRACE(c.column);
      emit page.List()->header()->sectionClicked(c.column);
      EXPECT_EQ(Numbers(page), c.shown);
      EXPECT_EQ(loaded(), before);
    }
    sheet.PressButton(IDCANCEL);
  });
  RunPage<CUserMsg>(kMessagesPage, {kA}, [&](Sheet& sheet, CUserMsg& page) {
    EXPECT_EQ(Numbers(page), clicks[2].shown);
    sheet.PressButton(IDCANCEL);
  });
}

TEST_F(ExtTimUserMsgTest, AColumnClickSortsAndKeepsTheSelection) {
  Feed(0x3001, kA, "7fff\x7f" "0c1e0930\x7f" "0612\x7f" "Beta");
  Feed(0x3002, kA, "7fff\x7f" "0c1e0930\x7f" "0613\x7f" "alpha");
  Feed(0x3003, kA, "7fff\x7f" "0c1e0930\x7f" "0614\x7f" "Gamma");
  RunPage<CUserMsg>(kMessagesPage, {kA}, [](Sheet& sheet, CUserMsg& page) {
    EXPECT_TRUE(page.List()->isColumnHidden(5));
    SelectMessages(page, {2});
    emit page.List()->header()->sectionClicked(4);
    EXPECT_EQ(Numbers(page), (Texts{"2", "1", "3"}));
    emit page.List()->header()->sectionClicked(4);
    EXPECT_EQ(Numbers(page), (Texts{"3", "1", "2"}));
    EXPECT_EQ(page.List()->SelectedData(), (std::vector<std::int64_t>{3}));
    sheet.PressButton(IDOK);
  });
}

}  // namespace
}  // namespace ext_tim_user_msg_test
