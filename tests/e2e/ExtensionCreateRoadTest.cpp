// Creating an extension while connected to the fake PBX: every item goes to
// the PBX at once and is acknowledged, and the tree and the list show the new
// extension.
#include <gtest/gtest.h>

#include <algorithm>

#include "../shell/LinkFixture.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/NewInt.h"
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
  bool ListHas(const std::string& number) const {
    for (int r = 0; r < TheTab()->RowCount(); ++r)
      for (int c = 0; c < 8; ++c)
        if (TheTab()->CellText(r, c) == number) return true;
    return false;
  }
};

TEST_F(ExtensionCreateRoadTest, AnExtensionCreatedOnLineIsAcknowledgedAndShown) {
  frame_->SetListPane(new CTab);  // the table list, as the program's frame has
  ConnectAndRead();
  theApp().SelectedTableKind = TK_EXTENSIONS;
  TheTree()->extensions.OnCommand(kViewDefault);
  Pump([] { return TheTab()->RowCount() > 0; });
  fake_.ClearRequests();
  Prompts().ClearShown();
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
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(key)->name, "Lab");
}

}  // namespace
}  // namespace linktest
