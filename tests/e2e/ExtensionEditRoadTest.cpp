// Modifying, renumbering and erasing extensions on line against the fake
// PBX: each item is sent and acknowledged, the tree and the equipment view
// are told, and a write the PBX does not acknowledge ends the dialog without
// OK.
#include <gtest/gtest.h>

#include <algorithm>

#include "../shell/LinkFixture.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModInt.h"
#include "extensions/ui/RinumExt.h"
#include "kit/EraseDlg.h"
#include "platform/Prompts.h"
#include "shell/AppCommands.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"

namespace linktest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;

class ExtensionEditRoadTest : public LinkFixture {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
  void SelectInTree(const std::vector<std::uint16_t>& keys) {
    for (auto& leaf : TheTree()->Root(TK_EXTENSIONS).leaves)
      leaf->selected = std::find(keys.begin(), keys.end(), leaf->key) != keys.end() ? 1 : 0;
    TheTree()->extensions.UpdateMenus();
  }
  std::string LeafTextOf(std::uint16_t key) const {
    const auto& leaves = TheTree()->Root(TK_EXTENSIONS).leaves;
    for (const auto& leaf : leaves)
      if (leaf->key == key) return leaf->item->text(0).toStdString();
    return "<no leaf>";
  }
  std::vector<std::pair<std::uint16_t, std::uint16_t>> Writes() const {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> writes;
    for (const auto& r : fake_.RequestsWithCode(0xFF02)) writes.emplace_back(r.arg2, r.arg1);
    return writes;
  }
};

TEST_F(ExtensionEditRoadTest, AModificationIsSentAcknowledgedAndShown) {
  ConnectAndRead();
  SelectInTree({office::kDesk});
  int result = -1;
  platform::Dialog::SetModalHook<CModInt>([&](CModInt& d) {
    d.SetItemText(CModInt::kNumberEdit, "221");
    d.SetItemText(CModInt::kNameEdit, "Front desk");
    d.PressButton(IDOK);
    return result = d.result();
  });
  TheTree()->OnCommand(kCmdExtModify, 0);
  EXPECT_EQ(result, IDOK);
  Pump([&] { return LeafTextOf(office::kDesk).find("221") != std::string::npos; });
  EXPECT_EQ(Writes(), (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{0x0102, office::kDesk},
                                                                           {0x0103, office::kDesk}}));
  EXPECT_EQ(fake_.Item(0x0102, office::kDesk), Bytes({'2', '2', '1', 0}));
  EXPECT_EQ(fake_.Item(0x0103, office::kDesk), Bytes({'F', 'r', 'o', 'n', 't', ' ', 'd', 'e', 's', 'k', 0}));
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_NE(LeafTextOf(office::kDesk).find("221"), std::string::npos);
  EXPECT_GE(view_.Count(platform::WM_REDRAW_EQUIPMENT, 0), 1);
  // The desk's managed IP phone is to be reset to take its new name.
  EXPECT_EQ(theApp().PhoneResetList, (std::vector<std::uint16_t>{office::kDesk}));
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(ExtensionEditRoadTest, ARenumberingIsSentAcknowledgedAndShown) {
  ConnectAndRead();
  SelectInTree({office::kReception, office::kLoopPhone});
  platform::Dialog::SetModalHook<CRinumExt>([](CRinumExt& d) {
    d.SetItemText(CRinumExt::kStartEdit, "300");
    d.PressButton(IDOK);
    return d.result();
  });
  TheTree()->OnCommand(kCmdExtRenumber, 0);
  Pump([&] { return LeafTextOf(office::kLoopPhone).find("301") != std::string::npos; });
  EXPECT_EQ(Writes(), (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{0x0102, office::kReception},
                                                                           {0x0102, office::kLoopPhone}}));
  EXPECT_EQ(fake_.Item(0x0102, office::kReception), Bytes({'3', '0', '0', 0}));
  EXPECT_EQ(fake_.Item(0x0102, office::kLoopPhone), Bytes({'3', '0', '1', 0}));
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_NE(LeafTextOf(office::kReception).find("300"), std::string::npos);
  EXPECT_TRUE(Prompts().Shown().empty());
}

// The user stops after an unacknowledged write: the link ends, and the dialog
// ends without OK and writes nothing more.
TEST_F(ExtensionEditRoadTest, AStoppedWriteEndsTheDialogWithoutOk) {
  ConnectAndRead();
  SelectInTree({office::kReception});
  fake_.SetAcknowledge(false);
  fake_.SetSilencePassesAtOnce(true);  // the write's wait ends without taking its time
  Prompts().Expect(IDYES, "Record saving failed!");
  Prompts().Expect(IDOK, "Connection to Pabx hang up!");
  int result = -1;
  platform::Dialog::SetModalHook<CModInt>([&](CModInt& d) {
    d.SetItemText(CModInt::kNumberEdit, "210");
    d.SetItemText(CModInt::kNameEdit, "Hall");
    d.PressButton(IDOK);
    return result = d.result();
  });
  TheTree()->OnCommand(kCmdExtModify, 0);
  EXPECT_EQ(result, IDCANCEL);
  Pump([&] { return Prompts().AllAnswered(); }, 2s);  // the hang-up is told once the dialog has gone
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_FALSE(connection::IsConnected());
  // Only the number was tried; the name was never sent.
  EXPECT_EQ(Writes(), (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{0x0102, office::kReception}}));
}

TEST_F(ExtensionEditRoadTest, AStoppedRenumberingWritesNoFurtherRow) {
  ConnectAndRead();
  SelectInTree({office::kReception, office::kLoopPhone});
  fake_.SetAcknowledge(false);
  fake_.SetSilencePassesAtOnce(true);  // the write's wait ends without taking its time
  Prompts().Expect(IDYES, "Record saving failed!");
  Prompts().Expect(IDOK, "Connection to Pabx hang up!");
  int result = -1;
  platform::Dialog::SetModalHook<CRinumExt>([&](CRinumExt& d) {
    d.SetItemText(CRinumExt::kStartEdit, "300");
    d.PressButton(IDOK);
    return result = d.result();
  });
  TheTree()->OnCommand(kCmdExtRenumber, 0);
  EXPECT_EQ(result, IDCANCEL);
  Pump([&] { return Prompts().AllAnswered(); }, 2s);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_EQ(Writes(), (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{0x0102, office::kReception}}));
}

// Erasing the desk deletes, in the other extensions, the associated
// extension, the IP-phone pairing and the wrong-dialling destination that
// name it: a later extension created under its key inherits none of them.
TEST_F(ExtensionEditRoadTest, AnErasedExtensionLeavesNoLinkToItOnThePbx) {
  constexpr std::uint16_t kAssociated = 0x0433, kPairing = 0x0434, kWrongDial = 0x0122;
  const std::string desk = "8001";
  fake_.SetTextItem(kAssociated, office::kReception, desk);
  fake_.SetTextItem(kWrongDial, office::kReception, desk);
  fake_.SetTextItem(kPairing, office::kLoopPhone, desk);
  fake_.SetTextItem(kAssociated, office::kLoopPhone, "8000");  // names another: kept
  ConnectAndRead();
  SelectInTree({office::kDesk});
  platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
    d.PressButton(IDOK);
    return d.result();
  });
  ASSERT_TRUE(TreeMenuCommand(TK_EXTENSIONS, ID_ERASE));
  platform::DrainPostedMessages();
  EXPECT_TRUE(connection::IsConnected());

  std::vector<std::pair<std::uint16_t, std::uint16_t>> deletes;
  for (const auto& r : fake_.RequestsWithCode(0xFF03))
    if (r.arg1 != office::kDesk) deletes.emplace_back(r.arg2, r.arg1);
  for (const auto& link : {std::pair{kAssociated, office::kReception}, std::pair{kWrongDial, office::kReception},
                           std::pair{kPairing, office::kLoopPhone}}) {
    SCOPED_TRACE(testing::Message() << std::hex << link.first << " of " << link.second);
    EXPECT_EQ(std::count(deletes.begin(), deletes.end(), link), 1);
    EXPECT_FALSE(fake_.Item(link.first, link.second));
  }
  EXPECT_EQ(std::count(deletes.begin(), deletes.end(), std::pair{kAssociated, office::kLoopPhone}), 0);
  EXPECT_EQ(theApp().ModifiedOffline, 0);

  // Read back from the PBX: the records hold no link to the erased key.
  ASSERT_TRUE(Command(kCmdDisconnect));
  ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 2s));
  ConnectAndRead();
  const CExtensionRecords& table = TheConfigImage().extensions;
  ASSERT_EQ(table.FindByKey(office::kDesk), nullptr);
  const CExtension* reception = table.FindByKey(office::kReception);
  const CExtension* loop = table.FindByKey(office::kLoopPhone);
  ASSERT_TRUE(reception && loop);
  EXPECT_EQ(reception->associated, 0x7FFF);
  EXPECT_EQ(reception->wrongDialDestination, 0);
  EXPECT_EQ(loop->ipAssociated, 0x7FFF);
  EXPECT_EQ(loop->associated, office::kReception);
}

}  // namespace
}  // namespace linktest
