// Texts typed with accented letters reach the PBX in its code page,
// Windows-1252, through the text fields the road tests drive: the fake PBX
// holds one byte per letter ("ü" is 0xFC), never the UTF-8 pair.
#include <gtest/gtest.h>

#include <functional>

#include "../shell/LinkFixture.h"
#include "ddi_lcr/ui/DdiTableList.h"
#include "ddi_lcr/ui/NewDDI.h"
#include "ip/ui/NewRelay.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "kit/TableModule.h"
#include "platform/ui/IpAddressCtrl.h"
#include "shell/Tree.h"
#include "system/ui/SystemId.h"

namespace linktest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;

class PbxTextRoadTest : public LinkFixture {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
  // The value of the one item of `token` the fake PBX holds whose id is in
  // [low, high], with its closing NUL.
  std::string HeldText(std::uint16_t token, std::uint16_t low, std::uint16_t high) const {
    std::string found = "<none>";
    for (const auto& item : fake_.Items())
      if (item.token == token && item.id >= low && item.id <= high) found.assign(item.value.begin(), item.value.end());
    return found;
  }
};

TEST_F(PbxTextRoadTest, AccentedTextsReachThePbxOneBytePerLetter) {
  struct Case {
    const char* name;
    std::function<void()> edit;  // sets the text and presses OK
    std::uint16_t token, low, high;
    std::string held;
  };
  const Case cases[] = {
      {"DDI table name",
       [] {
         platform::Dialog::SetModalHook<CNewDDI>([](CNewDDI& d) {
           d.SetItemText(CNewDDI::kIdEdit, "3");
           d.SetItemText(CNewDDI::kNameEdit, "Dübendorf");
           d.SetItemText(CNewDDI::kSuffixEdit, "0");
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         theApp().SelectedTableKind = TK_DDI;
         TheTree()->OnCommand(kCmdDdiAdd, 0);
       },
       0x3500, 0x0E03, 0x0E03, std::string("D\xFC" "bendorf", 9) + '\0'},
      {"web relay name",
       [] {
         platform::Dialog::SetModalHook<CNewRelay>([](CNewRelay& d) {
           d.SetItemText(CNewRelay::kNameEdit, "Tür");
           d.ControlAs<platform::IpAddressCtrl>(CNewRelay::kAddressCtrl)->SetAddress(0x0A000001);
           d.SetItemText(CNewRelay::kPortEdit, "80");
           d.PressButton(IDOK);
           d.PressButton(IDCANCEL);
           return d.result();
         });
         theApp().SelectedTableKind = TK_WEB_RELAY;
         TheTree()->OnCommand(ID_ADD, 0);
       },
       0x3D02, 0x1400, 0x14FF, std::string("T\xFCr", 3) + '\0'},
      {"system name",
       [] {
         platform::Dialog::SetModalHook<CRecordSheet>([](platform::PropertySheet& sheet) {
           auto* id = dynamic_cast<CSystemId*>(sheet.ActivePage());
           if (!id) return IDCANCEL;
           id->SetItemText(CSystemId::IDC_NAME, "Società €");
           sheet.PressButton(IDOK);
           return sheet.result();
         });
         const auto& leaves = TheTree()->Root(TK_SYSTEM).leaves;
         for (int leaf = 0; leaf < static_cast<int>(leaves.size()); ++leaf)
           if (leaves[static_cast<std::size_t>(leaf)]->key == 0) TheTree()->OpenItem(TK_SYSTEM, leaf);
       },
       0x2701, 0x0500, 0x0500, std::string("Societ\xE0 \x80", 9) + '\0'},
  };
  ConnectAndRead();
  Prompts().AnswerEvery(IDOK, "created");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.edit();
    platform::DrainPostedMessages();
    EXPECT_EQ(HeldText(c.token, c.low, c.high), c.held);
    platform::Dialog::ClearModalHooks();
  }
}

}  // namespace
}  // namespace linktest
