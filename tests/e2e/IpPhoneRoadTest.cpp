// The IP-phone page against the fake PBX: a new MAC and model are written and
// acknowledged, shown by the "IP Phones" view, and put the phone on the reset
// list; the page's Reset sends the phone's reset, and a reset that cannot be
// sent leaves the phone on the list.
#include <gtest/gtest.h>

#include <QToolBar>

#include "../shell/LinkFixture.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ExtensionViews.h"
#include "image/ConfigImage.h"
#include "ip/ui/IpPhone.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "kit/Tab.h"
#include "platform/ui/PropertySheet.h"
#include "shell/AppViews.h"
#include "shell/AppWiring.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "store/ConfigState.h"
#include "support/IpPhonePageDriving.h"

namespace linktest {
namespace {

class IpPhoneRoadTest : public LinkFixture {
 protected:
  // Opens the page on the desk phone and hands it to `drive`.
  void RunDeskPage(const std::function<void(platform::PropertySheet&, CIpPhone&)>& drive) {
    testsupport::RunIpPhonePage(*TheTree(), office::kDesk, drive);
  }
  static bool ChooseText(platform::Dialog& page, int combo, const std::string& text) {
    auto* box = page.ControlAs<QComboBox>(combo);
    const int row = box->findText(QString::fromStdString(text), Qt::MatchStartsWith);
    if (row < 0) return false;
    box->setCurrentIndex(row);
    emit box->activated(row);
    return true;
  }
  static bool RowShows(const std::string& text) {
    CTab* tab = TheTab();
    for (int row = 0; tab && row < tab->RowCount(); ++row)
      for (int column = 0; column < 8; ++column)
        if (tab->CellText(row, column).find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(IpPhoneRoadTest, ANewMacAndModelAreAcknowledgedListedAndTheResetSendsThePhonesReset) {
  ConnectAndRead();
  OnTables();
  ASSERT_TRUE(TheTree()->extensions.OnCommand(kViewIpPhones));
  platform::DrainPostedMessages();
  fake_.ClearRequests();

  RunDeskPage([](platform::PropertySheet& sheet, CIpPhone& page) {
    EXPECT_TRUE(page.IsControlEnabled(CIpPhone::kResetButton));
    page.SetItemText(CIpPhone::kMacEdit, "00041325abcd");
    ASSERT_TRUE(ChooseText(page, CIpPhone::kVendorCombo, "Snom"));
    ASSERT_TRUE(ChooseText(page, CIpPhone::kModelCombo, "320"));
    sheet.PressButton(platform::IDOK);
  });
  EXPECT_TRUE(Prompts().Shown().empty());
  EXPECT_EQ(theApp().ModifiedOffline, 0);  // every write acknowledged
  EXPECT_EQ(fake_.Item(0x118, office::kDesk), Bytes({'2', 'd', 0}));
  EXPECT_EQ(fake_.Item(0x10B, office::kDesk), Bytes({'0', '0', '0', '4', '1', '3', '2', '5', 'A', 'B', 'C', 'D', 0}));
  EXPECT_EQ(fake_.Item(0x11D, office::kDesk), Bytes({'7', 'f', '0', '0', '0', '0', '0', '1', 0, '1', '3', 'c', '4', 0}));
  EXPECT_TRUE(RowShows("Snom 320"));
  EXPECT_EQ(theApp().PhoneResetList, std::vector<std::uint16_t>{office::kDesk});
  EXPECT_TRUE(frame_->ResetToolBar()->isVisibleTo(frame_.get()));

  // A reset that cannot be sent (the link is busy) keeps the phone listed.
  fake_.ClearRequests();
  ASSERT_TRUE(TheConfigState().LinkLock.Acquire());
  Prompts().Expect(platform::IDYES, "Ip phone will be reset");
  Prompts().Expect(platform::IDOK, "could not be sent");
  RunDeskPage([](platform::PropertySheet&, CIpPhone& page) { page.PressButton(CIpPhone::kResetButton); });
  TheConfigState().LinkLock.Release();
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(theApp().PhoneResetList, std::vector<std::uint16_t>{office::kDesk});
  EXPECT_TRUE(fake_.RequestsWithCode(0xFF37).empty());

  // Yes sends the phone's reset, with its key and nothing else, and the
  // phone leaves the list.
  Prompts().Expect(platform::IDYES, "Ip phone will be reset");
  RunDeskPage([](platform::PropertySheet&, CIpPhone& page) { page.PressButton(CIpPhone::kResetButton); });
  EXPECT_TRUE(Prompts().AllAnswered());
  ASSERT_TRUE(fake_.WaitForCode(0xFF37, 2s));
  const auto resets = fake_.RequestsWithCode(0xFF37);
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(resets[0].parameter, office::kDesk);
  EXPECT_EQ(resets[0].arg1, 0);
  EXPECT_EQ(resets[0].arg2, 0);
  EXPECT_TRUE(resets[0].payload.empty());
  EXPECT_TRUE(theApp().PhoneResetList.empty());
}

}  // namespace
}  // namespace linktest
