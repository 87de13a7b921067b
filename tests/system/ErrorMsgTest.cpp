// The error-message dialog: the PBX's messages highest number first, the
// text stored for a number (a later item replaces an earlier one), the erase of the selected rows by the numbers
// they carry, and the list emptied by a new configuration and by a load.
#include <gtest/gtest.h>

#include "SystemSheetsFixture.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "system/ui/ErrorMsg.h"

namespace systemtest {
namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDYES;
using Texts = std::vector<std::string>;

class ErrorMsgTest : public SystemSheetsFixture {
 protected:
  void SetUp() override {
    SystemSheetsFixture::SetUp();
    testsupport::LoadItems(testsupport::ConfigBuilder()
                               .Text(0x5001, 3, "Fan stopped")
                               .Text(0x5001, 12, "Line 2 down")
                               .Text(0x5001, 7, "Card 1 reset")
                               .Text(0x5001, 7, "A later text")
                               .Items());
  }
  // Opens the dialog from its leaf and hands it to `drive`.
  void Run(const std::function<void(CErrorMsg&)>& drive) {
    bool ran = false;
    platform::Dialog::SetModalHook<CErrorMsg>([&](CErrorMsg& d) {
      ran = true;
      drive(d);
      d.PressButton(IDCANCEL);
      return d.result();
    });
    DoubleClick(Leaf(TK_SYSTEM, LeafOfKey(TK_SYSTEM, kErrorMessages)));
    platform::Dialog::SetModalHook<CErrorMsg>({});
    EXPECT_TRUE(ran);
  }
  static Texts Rows(CErrorMsg& d) {
    Texts rows;
    for (int row = 0; row < d.List()->RowCount(); ++row) rows.push_back(d.List()->CellText(row, 0).toStdString());
    return rows;
  }
};

TEST_F(ErrorMsgTest, MessagesAreListedHighestFirstWithTheTextStored) {
  Run([&](CErrorMsg& d) {
    EXPECT_EQ(Rows(d), (Texts{"Line 2 down", "A later text", "Fan stopped"}));
    EXPECT_TRUE(d.List()->topLevelItem(0)->isSelected());
    EXPECT_TRUE(d.IsControlEnabled(CErrorMsg::IDC_ERASE));
  });
}

TEST_F(ErrorMsgTest, EraseDeletesTheSelectedNumbersAfterTheQuestion) {
  Run([&](CErrorMsg& d) {
    d.List()->clearSelection();
    d.List()->topLevelItem(1)->setSelected(true);
    Prompts().Expect(IDNO, "Are you sure you want to erase the selected messages?");
    d.PressButton(CErrorMsg::IDC_ERASE);
    EXPECT_EQ(Rows(d).size(), 3u);
    Prompts().Expect(IDYES, "Are you sure");
    d.PressButton(CErrorMsg::IDC_ERASE);
    EXPECT_EQ(Rows(d), (Texts{"Line 2 down", "Fan stopped"}));
    // Erasing the rest leaves an empty list and a grey button.
    d.List()->selectAll();
    Prompts().Expect(IDYES);
    d.PressButton(CErrorMsg::IDC_ERASE);
    EXPECT_TRUE(Rows(d).empty());
    EXPECT_FALSE(d.IsControlEnabled(CErrorMsg::IDC_ERASE));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(TakeSent(), (Texts{"D 5001 7", "D 5001 3", "D 5001 c"}));
  EXPECT_TRUE(TheConfigImage().errorMessages.Records().empty());
}

TEST_F(ErrorMsgTest, ANewConfigurationAndEveryLoadStartWithoutMessages) {
  ASSERT_EQ(TheConfigImage().errorMessages.Records().size(), 3u);
  TheConfigImage().Clear();  // before a load
  EXPECT_TRUE(TheConfigImage().errorMessages.Records().empty());
  testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x5001, 3, "Fan stopped").Items());
  link.connected = false;
  ASSERT_TRUE(TheConfigImage().ResetConfiguration());
  EXPECT_TRUE(TheConfigImage().errorMessages.Records().empty());
  Run([&](CErrorMsg& d) {
    EXPECT_TRUE(Rows(d).empty());
    EXPECT_FALSE(d.IsControlEnabled(CErrorMsg::IDC_ERASE));
  });
}

}  // namespace
}  // namespace systemtest
