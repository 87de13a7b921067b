// Texts typed with accented letters reach the PBX in its code page,
// Windows-1252, through the text fields the road tests drive: the fake PBX
// holds one byte per letter ("ü" is 0xFC), never the UTF-8 pair.
#include <gtest/gtest.h>

#include <functional>

#include "../shell/LinkFixture.h"
#include "RoadEditors.h"
#include "ddi_lcr/ui/DdiTableList.h"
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
      {"DDI table name", [] { NewDdiTable("3", "Dübendorf", "0"); }, 0x3500, 0x0E03, 0x0E03,
       std::string("D\xFC" "bendorf", 9) + '\0'},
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
      // The extension's own menu opens its dialog: a bare tree command would
      // go to the table chosen last (the relays), whose dialog no hook answers.
      {"extension name", [] { ModifyDesk(nullptr, "Müller"); }, 0x0103, office::kDesk, office::kDesk,
       std::string("M\xFCller", 6) + '\0'},
      {"group name", [] { NewGroup("691", "Città", {"201"}); }, 0x2402, 0x2001, 0x2001,
       std::string("Citt\xE0", 5) + '\0'},
      {"company name", [] { NewCompany("Bäckerei"); }, 0x7001, 1, 0x3F, std::string("B\xE4" "ckerei", 8) + '\0'},
      {"working mode name", [] { NewWorkingMode("Mañana"); }, 0x27A2, 0x0500, 0x0500,
       std::string("Ma\xF1" "ana", 6) + '\0'},
      {"carrier name", [] { NewCarrier("5", "Télécom", "12"); }, 0x3103, 0x0B05, 0x0B05,
       std::string("T\xE9l\xE9" "com", 7) + '\0'},
      {"dialling code name", [] { NewDiallingCode("Mobilità", {"39"}); }, 0x3101, 0x0A01, 0x0AFF,
       std::string("Mobilit\xE0\0" "39\0", 12)},
      {"network node name", [] { NewVpnNode("3", "Forlì", "0612345"); }, 0x3903, 0x1003, 0x1003,
       std::string("Forl\xEC", 5) + '\0'},
  };
  fake_.SetTextItem(0x2301, 0x0301, "");   // route 1, for a network node
  ConnectAndRead();
  Prompts().AnswerEvery(IDOK, "created");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A dialog the case does not drive fails it rather than waiting.
    platform::Dialog::SetFallbackModalHook([](platform::Dialog& d) {
      ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
      return IDCANCEL;
    });
    c.edit();
    platform::DrainPostedMessages();
    EXPECT_EQ(HeldText(c.token, c.low, c.high), c.held);
    platform::Dialog::ClearModalHooks();
  }
}

}  // namespace
}  // namespace linktest
