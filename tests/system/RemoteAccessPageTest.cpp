// The "Remote access" page of the "System parameters" sheet: the service
// centre's number and route, and the three remote-access addresses (the
// notice that follows them on line is tested against the fake PBX).
#include <gtest/gtest.h>

#include "SystemSheetsFixture.h"
#include "kit/NexaloApp.h"
#include "platform/ui/IpAddressCtrl.h"
#include "system/ui/RemAcc.h"

namespace systemtest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

// Runs the page inside its sheet, works the controls, closes with OK or Cancel, and compares the
// stored items and the system record. Several tests open the page again after an OK, so the second
// run also shows that stored values find their way back into the controls.
class RemoteAccessPageTest : public SystemSheetsFixture {
 protected:
  void SetUp() override {
    SystemSheetsFixture::SetUp();
    testsupport::ConfigBuilder b;
    // These two items carry the keys 0x0300 and 0x0302; the route test picks row "2" and expects
    // 302 to be stored.
    b.Text(0x2301, 0x0300, "").Text(0x2301, 0x0302, "");
    testsupport::LoadItems(b.Items());
  }
  // The id must be that of an address control, as the pointer is used unchecked.
  static platform::IpAddressCtrl& Address(CRemAcc& page, int id) { return *page.ControlAs<platform::IpAddressCtrl>(id); }
};

TEST_F(RemoteAccessPageTest, AddressesAreWrittenAsThreeFields) {
  // Level 2 is needed because the address controls are disabled at level 1.
  theApp().ProfileLevel = 2;
  RunPage<CRemAcc>(kParameters, [&](Sheet& sheet, CRemAcc& page) {
    Address(page, CRemAcc::IDC_PBX_ADDRESS).SetText("192.168.0.1");
    Address(page, CRemAcc::IDC_POOL_START).SetText("192.168.0.100");
    Address(page, CRemAcc::IDC_POOL_END).SetText("192.168.0.200");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x2707), "c0a80001|c0a80064|c0a800c8");
  EXPECT_EQ(Record().pbxAddressPool[1].value, 0xC0A80064u);

  // One blank control stands for 0.0.0.0; all three blank delete the item.
  RunPage<CRemAcc>(kParameters, [&](Sheet& sheet, CRemAcc& page) {
    EXPECT_EQ(Address(page, CRemAcc::IDC_POOL_START).GetAddress(), 0xC0A80064u);
    Address(page, CRemAcc::IDC_POOL_START).Clear();
    EXPECT_TRUE(PressOk(sheet));
  });
  // The blank field is written as a plain 0 and keeps its place, so the pool's end stays third.
  EXPECT_EQ(Stored(0x2707), "c0a80001|0|c0a800c8");
  RunPage<CRemAcc>(kParameters, [&](Sheet& sheet, CRemAcc& page) {
    for (int id : {CRemAcc::IDC_PBX_ADDRESS, CRemAcc::IDC_POOL_START, CRemAcc::IDC_POOL_END}) Address(page, id).Clear();
    EXPECT_TRUE(PressOk(sheet));
  });
  // The item is removed altogether, not stored as three zeros, and the record's fields count as
  // not present.
  EXPECT_EQ(Stored(0x2707), "<absent>");
  EXPECT_EQ(Record().pbxAddressPool[0].present, 0);
}

TEST_F(RemoteAccessPageTest, NumberAndRoute) {
  // An empty message marks a number that is accepted.
  struct Case {
    std::string number;
    const char* message;
    std::string stored;
  };
  // The order matters: the last case starts with the number stored by the one before, so
  // "<absent>" there proves a deletion.
  const Case cases[] = {
      {"12,3", "Only the following digits are valid:", "<absent>"},
      {"+39*0612#", "", "+39*0612#"},
      {"", "", "<absent>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // The answer is set up before the page runs, because the prompt comes up inside PressOk.
    if (*c.message) Prompts().Expect(IDOK, c.message);
    RunPage<CRemAcc>(kParameters, [&](Sheet& sheet, CRemAcc& page) {
      page.SetItemText(CRemAcc::IDC_NUMBER, c.number);
      EXPECT_EQ(PressOk(sheet), !*c.message);
      // A refused OK leaves the sheet open, so it has to be cancelled for the run to end.
      if (*c.message) sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Stored(0x2711), c.stored);
  }
  // The route by its row; a stored key that is no route chooses none.
  RunPage<CRemAcc>(kParameters, [&](Sheet& sheet, CRemAcc& page) {
    EXPECT_EQ(Chosen(page, CRemAcc::IDC_ROUTE), "<none>");
    ChooseText(page, CRemAcc::IDC_ROUTE, "2");
    EXPECT_TRUE(PressOk(sheet));
  });
  // What is stored is the route's key 0x0302 in hexadecimal, not the row text "2".
  EXPECT_EQ(Stored(0x2712), "302");
  RunPage<CRemAcc>(kParameters, [&](Sheet& sheet, CRemAcc& page) {
    EXPECT_EQ(Chosen(page, CRemAcc::IDC_ROUTE), "2");
    sheet.PressButton(IDCANCEL);
  });
}

TEST_F(RemoteAccessPageTest, AnInstallerSeesTheAddressesGreyed) {
  // Level 1 greys the addresses and level 2 enables them; number and route stay open at both.
  for (int level : {1, 2}) {
    theApp().ProfileLevel = level;
    RunPage<CRemAcc>(kParameters, [&](Sheet& sheet, CRemAcc& page) {
      EXPECT_EQ(page.IsControlEnabled(CRemAcc::IDC_PBX_ADDRESS), level > 1);
      EXPECT_EQ(page.IsControlEnabled(CRemAcc::IDC_POOL_END), level > 1);
      EXPECT_TRUE(page.IsControlEnabled(CRemAcc::IDC_NUMBER));
      EXPECT_TRUE(page.IsControlEnabled(CRemAcc::IDC_ROUTE));
      sheet.PressButton(IDCANCEL);
    });
  }
}

}  // namespace
}  // namespace systemtest
