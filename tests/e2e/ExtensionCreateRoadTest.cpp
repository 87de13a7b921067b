// Creating an extension while connected to the fake PBX: every item goes to
// the PBX at once and is acknowledged, and the tree and the list show the new
// extension.
#include <gtest/gtest.h>

#include <algorithm>

#include "../shell/LinkFixture.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/NewInt.h"
#include "ip/ui/IpPhone.h"
#include "support/IpPhonePageDriving.h"
#include "ip/ui/TelIpPre.h"
#include "kit/RecordSheet.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Dialog.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "kit/Tab.h"
#include "kit/TableModule.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"

namespace linktest {
namespace {

class ExtensionCreateRoadTest : public LinkFixture {
 protected:
  // Connects with the table list in the frame (as the program's frame has
  // it), shows the extensions and forgets what the read sent and showed.
  void ConnectAndShowExtensions() {
    ConnectAndRead();
    theApp().SelectedTableKind = TK_EXTENSIONS;
    TheTree()->extensions.OnCommand(kViewDefault);
    Pump([] { return TheTab()->RowCount() > 0; });
    fake_.ClearRequests();
    Prompts().ClearShown();
  }
  bool ListHas(const std::string& number) const {
    for (int r = 0; r < TheTab()->RowCount(); ++r)
      for (int c = 0; c < 8; ++c)
        if (TheTab()->CellText(r, c) == number) return true;
    return false;
  }
};

TEST_F(ExtensionCreateRoadTest, AnExtensionCreatedOnLineIsAcknowledgedAndShown) {
  ConnectAndShowExtensions();
  std::uint16_t key = 0;
  platform::Dialog::SetModalHook<CNewInt>([&](CNewInt& d) {
    // The last port of the plug-in card: no extension is on it yet.
    auto* ports = d.ControlAs<platform::ComboBox>(CNewInt::kPortCombo);
    int row = -1;
    for (int i = 0; i < ports->count(); ++i)
      if (ports->itemText(i).startsWith("1/")) row = i;
    EXPECT_GE(row, 0);
    ports->setCurrentIndex(row);
    emit ports->activated(row);
    d.SetItemText(CNewInt::kNumberEdit, "210");
    d.SetItemText(CNewInt::kNameEdit, "Lab");
    key = static_cast<std::uint16_t>(0x8000 | std::stoi(d.GetItemText(CNewInt::kIdEdit)));
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  Prompts().Expect(platform::IDOK, "New extension created:");
  TheTree()->extensions.UpdateMenus();
  ASSERT_TRUE(TheTree()->extensions.IsMenuCommandEnabled(kCmdExtAdd));
  TheTree()->extensions.OnCommand(kCmdExtAdd);
  EXPECT_TRUE(Prompts().AllAnswered());

  // Every item was sent and acknowledged: still connected, nothing left to upload.
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_EQ(fake_.Item(0x0102, key), Bytes({'2', '1', '0', 0}));
  EXPECT_EQ(fake_.Item(0x0103, key), Bytes({'L', 'a', 'b', 0}));
  ASSERT_TRUE(fake_.Item(0x0111, key).has_value());
  const auto writes = fake_.RequestsWithCode(0xFF02);
  EXPECT_TRUE(std::all_of(writes.begin(), writes.end(), [&](const auto& r) { return r.arg1 == key; }));
  EXPECT_GE(writes.size(), 6u);

  // The tree and the list show it.
  ASSERT_TRUE(Pump([&] {
    const auto leaves = TreeLeafTexts(TK_EXTENSIONS);
    return std::find(leaves.begin(), leaves.end(), "210-Lab") != leaves.end() && ListHas("210");
  }));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(key)->name.Bytes(), "Lab");
}

// A range of pre-registered IP phones: one extension per number, each with the
// address and port given for the range and the pre-registered mark, without a
// name; the IP-phone page of each shows only what such a phone has.
TEST_F(ExtensionCreateRoadTest, ARangeOfPreRegisteredPhonesIsCreatedOnLine) {
  ConnectAndShowExtensions();
  std::uint16_t first = 0;
  platform::Dialog::SetModalHook<CTelIpPre>([](CTelIpPre& d) {
    EXPECT_EQ(d.GetItemText(CTelIpPre::kFirstEdit), "230");
    d.SetItemText(CTelIpPre::kLastEdit, "232");
    d.SetItemText(CTelIpPre::kAddressEdit, "192.168.0.60");
    d.SetItemText(CTelIpPre::kPortEdit, "5070");
    d.PressButton(platform::IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CNewInt>([&](CNewInt& d) {
    EXPECT_TRUE(d.IsControlEnabled(CNewInt::kPreRegisteredCheck));
    d.PressButton(CNewInt::kPreRegisteredCheck);
    d.SetItemText(CNewInt::kNumberEdit, "230");
    first = static_cast<std::uint16_t>(0x8000 | std::stoi(d.GetItemText(CNewInt::kIdEdit)));
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  TheTree()->extensions.UpdateMenus();
  ASSERT_TRUE(TheTree()->extensions.IsMenuCommandEnabled(kCmdExtAdd));
  TheTree()->extensions.OnCommand(kCmdExtAdd);
  EXPECT_TRUE(Prompts().Shown().empty());  // several created: no summary

  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  for (int i = 0; i < 3; ++i) {
    const auto key = static_cast<std::uint16_t>(first + i);
    const auto last = static_cast<std::uint8_t>('0' + i);
    SCOPED_TRACE(i);
    EXPECT_EQ(fake_.Item(0x0102, key), Bytes({'2', '3', last, 0}));
    EXPECT_EQ(fake_.Item(0x011D, key), Bytes({'c', '0', 'a', '8', '0', '0', '3', 'c', 0, '1', '3', 'c', 'e', 0}));
    EXPECT_EQ(fake_.Item(0x0117, key), Bytes({'1', '0', 0}));
    EXPECT_FALSE(fake_.Item(0x0103, key).has_value());
    EXPECT_FALSE(fake_.Item(0x0118, key).has_value());
    const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
    ASSERT_NE(ext, nullptr);
    EXPECT_TRUE(ext->IsPreRegistered());
  }
  platform::DrainPostedMessages();

  // The page of the middle one.
  const auto showsThePreRegisteredPhone = [](platform::PropertySheet&, CIpPhone& page) {
    for (int id : {CIpPhone::kModelCombo, CIpPhone::kAddressEdit, CIpPhone::kPortEdit, CIpPhone::kSipEdit,
                   CIpPhone::kRtpEdit, CIpPhone::kTrunkCombo, CIpPhone::kResetButton})
      EXPECT_FALSE(page.ControlAs<QWidget>(id)->isHidden()) << id;
    for (int id : {CIpPhone::kTypeLabel, CIpPhone::kVendorCombo, CIpPhone::kMacLabel, CIpPhone::kMacEdit,
                   CIpPhone::kGainLabel, CIpPhone::kGainCombo, CIpPhone::kRingLabel1, CIpPhone::kRingLabel2,
                   CIpPhone::kRingCombo, CIpPhone::kRingEdit})
      EXPECT_TRUE(page.ControlAs<QWidget>(id)->isHidden()) << id;
    for (int box : CIpPhone::kOptionBoxes) EXPECT_TRUE(page.ControlAs<QWidget>(box)->isHidden()) << box;
    EXPECT_EQ(page.GetItemText(CIpPhone::kAddressEdit), "192.168.0.60");
    EXPECT_EQ(page.GetItemText(CIpPhone::kPortEdit), "5070");
  };
  testsupport::RunIpPhonePage(*TheTree(), static_cast<std::uint16_t>(first + 1), showsThePreRegisteredPhone);
}

}  // namespace
}  // namespace linktest
