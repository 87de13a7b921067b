// The carrier dialog as the least-cost-routing menus open it: the proposed
// numbers, the refusals in their order, the selection written from the
// chosen row's key, the order of the creation's writes and the leaf it
// selects, and the modification that writes only what changed.
#include <gtest/gtest.h>

#include "LcrDialogFixture.h"
#include "ddi_lcr/ui/NewCarr.h"
#include "image/ConfigImage.h"
#include "rules/TrunkRules.h"

namespace lcrtest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Texts = std::vector<std::string>;

class CarrierDialogTest : public LcrDialogFixture {};

TEST_F(CarrierDialogTest, CreationProposesRefusesAndCreates) {
  Texts proposals;
  Run<CNewCarr>(kCmdLcrAddCarrier, {}, [&](CNewCarr& d) {
    proposals.push_back(d.GetItemText(CNewCarr::kIdEdit));
    EXPECT_EQ(d.SelectionType(), 1);
    EXPECT_FALSE(d.IsControlEnabled(CNewCarr::kDestCombo));
    const struct {
      const char *id, *name, *macro, *message;
    } refusals[] = {
        {"256", "Delta", "", "Invalid Id!"},
        {"3", "Delta", "", "Id already used!"},
        {"2", "", "", "Digit at least one character!"},
        {"2", "Gamma", "", "Carrier name already used!"},
        {"2", "Del\x7f" "ta", "", "Character not allowed:"},
        {"2", "Delta", "12p", "Invalid macro!"},
    };
    for (const auto& r : refusals) {
      d.SetItemText(CNewCarr::kIdEdit, r.id);
      d.SetItemText(CNewCarr::kNameEdit, r.name);
      d.SetItemText(CNewCarr::kMacroEdit, r.macro);
      Prompts().Expect(IDOK, r.message);
      d.PressButton(IDOK);
    }
    EXPECT_TRUE(Prompts().AllAnswered());
    // Another letter case is another name; a route chosen by its row.
    d.SetItemText(CNewCarr::kIdEdit, "2");
    d.SetItemText(CNewCarr::kNameEdit, "gamma");
    d.SetItemText(CNewCarr::kMacroEdit, "12*P#");
    d.PressButton(CNewCarr::kRadioRoute);
    Choose(d, CNewCarr::kDestCombo, "3");
    Prompts().Expect(IDOK, "New carrier created:\nId = 2\nName = gamma\nMacro = 12*P#\n");
    d.PressButton(IDOK);
    proposals.push_back(d.GetItemText(CNewCarr::kIdEdit));
    EXPECT_EQ(d.SelectionType(), 1);  // back to the default route
    d.PressButton(IDCANCEL);
  });
  EXPECT_EQ(proposals, (Texts{"2", "4"}));
  EXPECT_EQ(Stored(0x3103, 0x0B02), "gamma|");
  EXPECT_EQ(Stored(0x3104, 0x0B02), "12*P#|");
  EXPECT_EQ(Stored(0x3105, 0x0B02), "303|");
  EXPECT_EQ(SelectedLeaves(TK_LEAST_COST_ROUTING), std::vector<std::uint32_t>{0x0B02});
  EXPECT_EQ(TheConfigImage().lcr.Carriers().size(), 4u);
}

TEST_F(CarrierDialogTest, CreationWritesNameMacroSelectionInOrderOnLine) {
  testsupport::FakeLink link;
  Run<CNewCarr>(kCmdLcrAddCarrier, {}, [&](CNewCarr& d) {
    d.SetItemText(CNewCarr::kNameEdit, "Delta");
    d.PressButton(CNewCarr::kRadioTrunk);
    Choose(d, CNewCarr::kDestCombo, ComboRows(d, CNewCarr::kDestCombo).back());
    Prompts().Expect(IDOK, "created");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
  });
  // The last line in key order is the remote line 0x4085: its key is written.
  EXPECT_EQ(Requests(link), (Texts{"w3103/0b02=Delta|", "w3104/0b02=|", "w3105/0b02=4085|"}));
}

TEST_F(CarrierDialogTest, WithoutLinesOrRoutesTheirTypesCannotBeChosen) {
  for (std::uint16_t key : {kRoute0, kRoute1, kRoute3}) ASSERT_TRUE(EraseRoute(TheConfigImage().routes, key));
  bool route = true, trunk = true;
  Run<CNewCarr>(kCmdLcrAddCarrier, {}, [&](CNewCarr& d) {
    route = d.IsControlEnabled(CNewCarr::kRadioRoute);
    trunk = d.IsControlEnabled(CNewCarr::kRadioTrunk);
  });
  EXPECT_FALSE(route);
  EXPECT_TRUE(trunk);
  for (std::uint16_t key : {kLine00, kLine01, kIpLine, kRemoteLine}) ASSERT_TRUE(EraseTrunkLine(TheConfigImage().trunkLines, key));
  Run<CNewCarr>(kCmdLcrAddCarrier, {}, [&](CNewCarr& d) { trunk = d.IsControlEnabled(CNewCarr::kRadioTrunk); });
  EXPECT_FALSE(trunk);
}

TEST_F(CarrierDialogTest, ModificationWritesOnlyWhatChanged) {
  testsupport::FakeLink link;
  // A carrier whose selection is 0 opens with no type; OK untouched writes nothing.
  int type = -1;
  std::string number;
  Run<CNewCarr>(kCmdLcrModify, {kBeta}, [&](CNewCarr& d) {
    type = d.SelectionType();
    number = d.GetItemText(CNewCarr::kIdEdit);
    EXPECT_FALSE(d.IsControlEnabled(CNewCarr::kIdEdit));
    d.PressButton(IDOK);
  });
  EXPECT_EQ(type, 0);
  EXPECT_EQ(number, "1");
  EXPECT_EQ(Requests(link), Texts{});

  Run<CNewCarr>(kCmdLcrModify, {kBeta}, [&](CNewCarr& d) {
    d.PressButton(CNewCarr::kRadioDefault);
    d.PressButton(IDOK);
  });
  Run<CNewCarr>(kCmdLcrModify, {kGamma}, [&](CNewCarr& d) {
    EXPECT_EQ(Chosen(d, CNewCarr::kDestCombo), "1");
    d.SetItemText(CNewCarr::kMacroEdit, "9");
    d.PressButton(IDOK);
  });
  Run<CNewCarr>(kCmdLcrModify, {kAlpha}, [&](CNewCarr& d) {
    d.PressButton(CNewCarr::kRadioRoute);
    d.SetItemText(CNewCarr::kNameEdit, "ALPHA");  // its own name in another case
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Requests(link), (Texts{"w3105/0b01=7fff|", "w3104/0b03=9|", "w3103/0b00=ALPHA|", "w3105/0b00=300|"}));
  EXPECT_EQ(Leaves(TK_LEAST_COST_ROUTING)[0], "0-ALPHA");
}

}  // namespace
}  // namespace lcrtest
