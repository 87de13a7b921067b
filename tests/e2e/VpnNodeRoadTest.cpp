// VPN nodes edited while connected to the fake PBX: a node created from the
// tree's Add reaches the PBX item by item and its leaf is selected; erasing
// it takes the extension of its node number, and the lists follow.
#include <gtest/gtest.h>

#include "../shell/LinkFixture.h"
#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "ip/ui/ModVPN.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "support/StoredItems.h"

namespace linktest {
namespace {

constexpr std::uint16_t kNodeExtension = 0x8C05;  // extension 5 of node 3

using testsupport::bytes::Text;

class VpnNodeRoadTest : public LinkFixture {};

TEST_F(VpnNodeRoadTest, ANodeIsCreatedAcknowledgedAndErasedWithItsExtension) {
  fake_.SetTextItem(0x2301, 0x0301, "");  // route 1
  fake_.SetTextItem(0x0101, kNodeExtension, "100");
  fake_.SetTextItem(0x0102, kNodeExtension, "305");
  ConnectAndRead();

  platform::Dialog::SetModalHook<CModVPN>([](CModVPN& d) {
    EXPECT_EQ(d.GetItemText(CModVPN::kIdEdit), "1");
    d.SetItemText(CModVPN::kIdEdit, "3");
    d.SetItemText(CModVPN::kNameEdit, "Roma");
    d.SetItemText(CModVPN::kPhoneEdit, "0612345");
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  Prompts().Expect(platform::IDOK, "New network node created");
  ASSERT_TRUE(TreeMenuCommand(TK_VPN, ID_ADD));
  platform::Dialog::ClearModalHooks();
  platform::DrainPostedMessages();

  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_EQ(fake_.Item(0x3903, 0x1003), Text("Roma"));
  EXPECT_EQ(fake_.Item(0x3901, 0x1003), Text("0612345"));
  EXPECT_EQ(fake_.Item(0x3904, 0x1003), Text("301"));
  EXPECT_EQ(TheTree()->GetSelectedKeys(TK_VPN), std::vector<std::uint32_t>{0x1003});

  // The erase takes the node's extension with it.
  ASSERT_NE(TheConfigImage().extensions.FindByKey(kNodeExtension), nullptr);
  platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
    d.PressButton(platform::IDOK);
    return d.result();
  });
  ASSERT_TRUE(TreeMenuCommand(TK_VPN, ID_ERASE));
  platform::Dialog::ClearModalHooks();
  platform::DrainPostedMessages();
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_FALSE(fake_.Item(0x3903, 0x1003));
  EXPECT_FALSE(fake_.Item(0x0102, kNodeExtension));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kNodeExtension), nullptr);
  EXPECT_TRUE(TheTree()->Root(TK_VPN).leaves.empty());
  for (const auto& leaf : TheTree()->Root(TK_EXTENSIONS).leaves) EXPECT_NE(leaf->key, kNodeExtension);
}

}  // namespace
}  // namespace linktest
