// A phone box whose proposed id the PBX takes while New phonebox is open:
// Create refuses the id as one in use and both windows stay open; nothing is
// written and the link stays.
#include <gtest/gtest.h>

#include <functional>

#include "../trunks/TrunksModuleFixture.h"
#include "extensions/PhoneBoxRecords.h"
#include "extensions/ui/NewPBox.h"
#include "extensions/ui/Telbox.h"
#include "image/ConfigImage.h"
#include "platform/Prompts.h"
#include "platform/ui/Controls.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"
#include "support/ItemFeed.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace phone_box_taken_test {
namespace {

using platform::IDCANCEL;
using platform::IDOK;

class PhoneBoxTakenMeanwhileTest : public trunkstest::TrunksModuleFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    return testsupport::ConfigBuilder()
        .Extension(0x8005, 0x0101, "201", "Anna")
        .Extension(0x8002, 0x0102, "202", "Bruno")
        .Number(0x3801, 0, 0x8005)
        .Items();
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    TrunksModuleFixture::TearDown();
  }
  void OnList(const std::function<void(CTelbox&)>& body) {
    platform::Dialog::SetModalHook<CTelbox>([body](CTelbox& d) {
      body(d);
      return IDCANCEL;
    });
    const auto& leaves = tree->Root(TK_SYSTEM).leaves;
    for (int leaf = 0; leaf < static_cast<int>(leaves.size()); ++leaf)
      if (leaves[static_cast<std::size_t>(leaf)]->key == 6) tree->OpenItem(TK_SYSTEM, leaf);
    platform::DrainPostedMessages();
  }
};

TEST_F(PhoneBoxTakenMeanwhileTest, AnIdThePbxTookIsRefusedAndBothWindowsStayOpen) {
  testsupport::FakeLink link;
  int boxResult = -1, listResult = -1;
  bool opened = false;
  platform::Dialog::SetModalHook<CNewPBox>([&](CNewPBox& d) {
    opened = true;
    EXPECT_EQ(d.GetItemText(CNewPBox::kIdEdit), "1");
    auto* combo = d.ControlAs<platform::ComboBox>(CNewPBox::kExtensionCombo);
    combo->setCurrentIndex(combo->FindItemData(0x8002));
    emit combo->selectNotice();
    testsupport::LoadItemText(0x3801, 1, "8005");  // the PBX takes id 1 meanwhile
    Prompts().Expect(IDOK, "Id already used!");
    d.setResult(-1);
    d.PressButton(IDOK);
    boxResult = d.result();
    d.PressButton(IDCANCEL);
    return d.result();
  });
  OnList([&](CTelbox& list) {
    list.setResult(-1);
    list.PressButton(CTelbox::kNewButton);
    listResult = list.result();
  });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(boxResult, -1) << "New phonebox stays open";
  EXPECT_EQ(listResult, -1) << "the list stays open";
  EXPECT_TRUE(link.sent.empty());
  EXPECT_TRUE(link.connected);
  ASSERT_NE(TheConfigImage().phoneBoxes.FindByKey(1), nullptr);
  EXPECT_EQ(TheConfigImage().phoneBoxes.FindByKey(1)->extensionKey, 0x8005);
}

}  // namespace
}  // namespace phone_box_taken_test
