// A new route, trunk line or trunk number whose id the PBX takes while the
// creation dialog is open: Create refuses the id as one in use before
// anything is written, and the dialog stays open with its fields.
#include <gtest/gtest.h>

#include "TrunkDialogFixture.h"
#include "TrunkNumberDialogFixture.h"
#include "support/FakeLink.h"
#include "support/ItemFeed.h"
#include "trunks/ui/NewRoute.h"
#include "trunks/ui/NewTkL.h"
#include "trunks/ui/NewTkN.h"
#include "trunks/ui/RouteTkL.h"
#include "trunks/ui/TkListTk.h"

namespace trunkstest {
namespace creation_taken_test {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;

class LineAndRouteTakenTest : public TrunkDialogFixture {};

TEST_F(LineAndRouteTakenTest, ARouteIdThePbxTookIsRefusedAndTheDialogStaysOpen) {
  testsupport::FakeLink link;
  bool listsShown = false;
  platform::Dialog::SetModalHook<CRouteTkL>([&](CRouteTkL& d) {
    listsShown = true;
    return d.result();
  });
  int result = 0;
  RunCommand<CNewRoute>(TK_ROUTES, kCmdRouteAdd, {}, [&](CNewRoute& d) {
    EXPECT_EQ(d.GetItemText(CNewRoute::kNumberEdit), "2");
    Choose(d, CNewRoute::kTypeCombo, "Sequential");
    testsupport::LoadItemText(0x2301, 0x0302, "4000");  // the PBX makes route 2 meanwhile
    Prompts().Expect(IDOK, "Id already used!");
    d.setResult(-1);
    d.PressButton(IDOK);
    result = d.result();
    d.PressButton(IDCANCEL);
  });
  EXPECT_EQ(result, -1) << "the dialog stays open";
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_FALSE(listsShown);
  EXPECT_TRUE(link.sent.empty());
  EXPECT_TRUE(link.connected);
  EXPECT_EQ(Stored(0x2301, 0x0302), "4000|");
}

TEST_F(LineAndRouteTakenTest, ATrunkLineIdThePbxTookWhileAskingIsRefusedAndTheDialogStaysOpen) {
  testsupport::FakeLink link;
  int result = 0;
  RunCommand<CNewTkL>(TK_TRUNK_LINES, kCmdTrunkLineAdd, {}, [&](CNewTkL& d) {
    EXPECT_EQ(d.GetItemText(CNewTkL::kIdEdit), "2");
    Choose(d, CNewTkL::kPortCombo, "2/00");
    // The PBX makes line 0-2 while the question about the used port is open.
    Prompts().Expect(IDYES, "A trunk line assigned to this card/port already exists",
                     [] { testsupport::LoadItemText(0x2001, 0x4002, "202"); });
    Prompts().Expect(IDOK, "Node-Id couple already used!");
    d.setResult(-1);
    d.PressButton(IDOK);
    result = d.result();
    d.PressButton(IDCANCEL);
  });
  EXPECT_EQ(result, -1) << "the dialog stays open";
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(Stored(0x2001, 0x4002), "202|");
}

class TrunkNumberTakenTest : public TrunkNumberDialogFixture {};

TEST_F(TrunkNumberTakenTest, ATrunkNumberIdThePbxTookIsRefusedAndTheDialogStaysOpen) {
  ASSERT_TRUE(TheConfigImage().trunkNumbers.DeleteRecord(kTknBranch));  // no empty number: nothing asked
  tree->RebuildAll(false);
  testsupport::FakeLink link;
  bool linesShown = false;
  platform::Dialog::SetModalHook<CTkListTk>([&](CTkListTk& d) {
    linesShown = true;
    return d.result();
  });
  int result = 0;
  RunCommand<CNewTkN>(TK_TRUNK_NUMBERS, kCmdTknAdd, {}, [&](CNewTkN& d) {
    EXPECT_EQ(d.GetItemText(CNewTkN::kIdEdit), "2");
    d.SetItemText(CNewTkN::kNumberEdit, "0712");
    d.SetItemText(CNewTkN::kNameEdit, "hq");
    testsupport::LoadItemText(0x2102, 0x0202, "0799");  // the PBX makes number 2 meanwhile
    Prompts().Expect(IDOK, "Id already used!");
    d.setResult(-1);
    d.PressButton(IDOK);
    result = d.result();
    d.PressButton(IDCANCEL);
  });
  EXPECT_EQ(result, -1) << "the dialog stays open";
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_FALSE(linesShown);
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(Stored(0x2102, 0x0202), "0799|");
}

}  // namespace
}  // namespace creation_taken_test
}  // namespace trunkstest
