// The speed-dial list and its modify dialog, opened from the System node's
// "Speed dial" leaf after a configuration is loaded: the codes follow the
// numbering plan, and each row's digits are written, or deleted when emptied.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <functional>

#include "../trunks/TrunksModuleFixture.h"
#include "extensions/ui/ModSpeed.h"
#include "extensions/ui/SpeedDial.h"
#include "platform/Prompts.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "support/FakeLink.h"
#include "system/NumberingPlanRecords.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using testsupport::ConfigBuilder;
using Texts = std::vector<std::string>;

class SpeedDialTest : public trunkstest::TrunksModuleFixture {
 protected:
  // The default numbering plan; speed dial 3 holds "0612345".
  std::vector<testsupport::ConfigItem> Items() const override {
    ConfigBuilder b;
    const CNumberingPlanRecords defaultPlan;
    for (const auto& record : defaultPlan.View()) b.Text(TOKEN_FEATURE_CODE, record->code, record->digits);
    b.Text(0x27B3, ID_SYSTEM, "0612345");
    return b.Items();
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    TrunksModuleFixture::TearDown();
  }
  // Opens the "Speed dial" leaf of the System node; `body` drives the list.
  // Returns how the list ended: IDCANCEL when `body` left it open for Exit.
  int OnList(const std::function<void(CSpeedDial&)>& body) {
    int ended = 0;
    platform::Dialog::SetModalHook<CSpeedDial>([body, &ended](CSpeedDial& d) {
      body(d);
      ended = d.result() == 0 ? IDCANCEL : d.result();
      return ended;
    });
    const auto& leaves = tree->Root(TK_SYSTEM).leaves;
    for (int leaf = 0; leaf < static_cast<int>(leaves.size()); ++leaf)
      if (leaves[static_cast<std::size_t>(leaf)]->key == 4) tree->OpenItem(TK_SYSTEM, leaf);
    platform::DrainPostedMessages();
    return ended;
  }
  static Texts Column(const CSpeedDial& d, int column) {
    Texts texts;
    for (int row = 0; row < d.List()->RowCount(); ++row) texts.push_back(d.List()->CellText(row, column).toStdString());
    return texts;
  }
  // Modifies the row of `code` in the open list with the dialog's `body`.
  static void ModifyRow(CSpeedDial& list, int code, const std::function<void(CModSpeed&)>& body) {
    platform::Dialog::SetModalHook<CModSpeed>([body](CModSpeed& d) {
      body(d);
      if (d.result() == 0) d.PressButton(IDCANCEL);
      return d.result();
    });
    list.List()->SelectRowsWithData({code});
    list.PressButton(CSpeedDial::kModifyButton);
  }
};

TEST_F(SpeedDialTest, TheCodesFollowTheNumberingPlan) {
  Texts codes, digits;
  OnList([&](CSpeedDial& d) {
    codes = Column(d, 0);
    digits = Column(d, 1);
    EXPECT_EQ(d.List()->SelectedData(), std::vector<std::int64_t>{0});
    EXPECT_TRUE(d.IsControlEnabled(CSpeedDial::kModifyButton));
  });
  EXPECT_EQ(codes, (Texts{"#0", "#1", "#2", "#3", "#4", "#5", "#6", "#7", "#8", "#9", "1#"}));
  EXPECT_EQ(digits[3], "0612345");
  // A new code for the speed dials shows when the list opens again.
  LoadItems(ConfigBuilder().Text(TOKEN_FEATURE_CODE, 47, "*7").Items());
  OnList([&](CSpeedDial& d) { codes = Column(d, 0); });
  EXPECT_EQ(codes[3], "*73");
  EXPECT_EQ(codes[10], "1#");
}

TEST_F(SpeedDialTest, DigitsAreWrittenOrDeleted) {
  std::string group, shown;
  Texts digits;
  OnList([&](CSpeedDial& list) {
    ModifyRow(list, 5, [&](CModSpeed& d) {
      group = d.ControlAs<QGroupBox>(CModSpeed::kGroup)->title().toStdString();
      d.SetItemText(CModSpeed::kDigitsEdit, "0612345");
      d.PressButton(IDOK);
    });
    ModifyRow(list, 3, [&](CModSpeed& d) {
      shown = d.GetItemText(CModSpeed::kDigitsEdit);
      d.SetItemText(CModSpeed::kDigitsEdit, "");
      d.PressButton(IDOK);
    });
    digits = Column(list, 1);
  });
  EXPECT_EQ(group, "Code #5");
  EXPECT_EQ(shown, "0612345");
  EXPECT_EQ(Stored(0x27B5, ID_SYSTEM), "0612345|");
  EXPECT_EQ(Stored(0x27B3, ID_SYSTEM), "<none>");
  EXPECT_EQ(digits[5], "0612345");
  EXPECT_EQ(digits[3], "");
  EXPECT_EQ(*TheConfigImage().system.SpeedDial(3), "");
}

TEST_F(SpeedDialTest, TheDigitsAreChecked) {
  const std::string all32 = "01234567890123456789012345678901";
  struct Case {
    std::string typed;
    std::string stored;  // "<none>" when refused
  };
  const Case cases[] = {
      {"1,2F3Y", "1,2F3Y|"},      // pause, flash and yes
      {"12-3", "<none>"},         // refused with 388
      {all32 + "2", all32 + "|"},  // 32 digits whole; a 33rd cannot be typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(DeleteParam(0x27BA, ID_SYSTEM));  // what the case before wrote
    int result = -1;
    if (c.stored == "<none>") Prompts().Expect(IDOK, "Only the following digits are valid");
    OnList([&](CSpeedDial& list) {
      ModifyRow(list, 10, [&](CModSpeed& d) {
        d.SetItemText(CModSpeed::kDigitsEdit, c.typed);
        d.PressButton(IDOK);
        result = d.result();
      });
    });
    EXPECT_EQ(Stored(0x27BA, ID_SYSTEM), c.stored);
    EXPECT_EQ(result, c.stored == "<none>" ? 0 : IDOK);  // a refusal keeps the dialog open
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

TEST_F(SpeedDialTest, OkWithNothingTypedWritesNothing) {
  testsupport::FakeLink link;
  OnList([&](CSpeedDial& list) { ModifyRow(list, 3, [&](CModSpeed& d) { d.PressButton(IDOK); }); });
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(Stored(0x27B3, ID_SYSTEM), "0612345|");
  EXPECT_EQ(*TheConfigImage().system.SpeedDial(3), "0612345");
}

// A refused write stops the modify dialog and, with it, the list: the list
// closes at once, without refreshing the row, and no second modify runs.
TEST_F(SpeedDialTest, ARefusedWriteClosesTheList) {
  testsupport::FakeLink link;
  link.acks = {AckResult::NotAcknowledged};
  int modifyResult = 0;
  bool listStillOpen = true;
  Texts digits;
  const int listResult = OnList([&](CSpeedDial& list) {
    ModifyRow(list, 5, [&](CModSpeed& d) {
      d.SetItemText(CModSpeed::kDigitsEdit, "0612345");
      Prompts().Expect(platform::IDYES, "stop saving records");
      d.PressButton(IDOK);
      modifyResult = d.result();
    });
    listStillOpen = list.result() == 0;
    digits = Column(list, 1);
  });
  EXPECT_EQ(modifyResult, IDCANCEL);
  EXPECT_FALSE(listStillOpen);
  EXPECT_EQ(listResult, IDCANCEL);
  EXPECT_EQ(digits[5], "");  // no refresh after the failed write
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(link.linkLostCalls, 1);
}

}  // namespace
