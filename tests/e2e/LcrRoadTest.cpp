// Least-cost routing edited while connected to the fake PBX: a carrier, a
// dialling code and a scale of charges of the carrier reach the PBX at once
// and are acknowledged, and the tree and the list show the new carrier.
#include <gtest/gtest.h>

#include <QComboBox>

#include "../shell/LinkFixture.h"
#include "RoadEditors.h"
#include "connection/LinkState.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/LcrTarif.h"
#include "ddi_lcr/ui/ModPref.h"
#include "ddi_lcr/ui/ModTarif.h"
#include "ddi_lcr/ui/NewCarr.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "platform/ui/DayBoxes.h"
#include "platform/ui/TimePicker.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "store/PbxFrames.h"
#include "image/ConfigImage.h"
#include "support/StoredItems.h"

namespace linktest {
namespace {

using testsupport::bytes::Fields;

class LcrRoadTest : public LinkFixture {};

TEST_F(LcrRoadTest, ACarrierACodeAndAScaleAreAcknowledgedAndShown) {
  // A PBX without least-cost routing.
  for (const auto& item : OfficeConfiguration())
    if (item.token >> 8 == 0x31 || item.token >> 8 == 0x34) fake_.RemoveItem(item.token, item.id);
  ConnectAndRead();

  platform::Dialog::SetModalHook<CNewCarr>([](CNewCarr& d) {
    EXPECT_EQ(d.GetItemText(CNewCarr::kIdEdit), "0");
    d.SetItemText(CNewCarr::kNameEdit, "Alpha");
    d.SetItemText(CNewCarr::kMacroEdit, "12*P#");
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  Prompts().Expect(platform::IDOK, "New carrier created");
  ASSERT_TRUE(TreeMenuCommand(TK_LEAST_COST_ROUTING, kCmdLcrAddCarrier));

  HookNewDiallingCode("Mobile", {"333", "347"});
  Prompts().Expect(platform::IDOK, "New dialling code created");
  ASSERT_TRUE(TreeMenuCommand(TK_LEAST_COST_ROUTING, kCmdLcrDialCodes));

  platform::DrainPostedMessages();  // the new carrier's leaf, selected
  platform::Dialog::SetModalHook<CModTarif>([](CModTarif& d) {
    auto* combo = d.ControlAs<QComboBox>(CModTarif::kCodeCombo);
    combo->setCurrentIndex(combo->findText("Mobile"));
    emit combo->activated(combo->currentIndex());
    d.ControlAs<platform::DayBoxes>(CModTarif::kDays)->SetMask(0x7C);
    d.ControlAs<platform::TimePicker>(CModTarif::kStartPicker)->SetValue(0x0800);
    d.ControlAs<platform::TimePicker>(CModTarif::kEndPicker)->SetValue(0x121E);
    d.SetItemText(CModTarif::kMinuteUnits, "0");
    d.SetItemText(CModTarif::kMinuteDecimals, "1200");
    d.SetItemText(CModTarif::kAnswerUnits, "0");
    d.SetItemText(CModTarif::kAnswerDecimals, "0500");
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  platform::Dialog::SetModalHook<CLcrTarif>([](CLcrTarif& d) {
    EXPECT_EQ(d.CarrierKey(), 0x0B00);
    d.PressButton(CRecordListBody::kAddButton);
    return platform::IDCANCEL;
  });
  Prompts().Expect(platform::IDOK, "New L.C.R. scale of charges created");
  ASSERT_TRUE(TreeMenuCommand(TK_LEAST_COST_ROUTING, kCmdLcrScales));
  platform::Dialog::ClearModalHooks();
  EXPECT_TRUE(Prompts().AllAnswered());

  // Every item reached the PBX and was acknowledged.
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_EQ(fake_.Item(0x3103, 0x0B00), Fields({"Alpha"}));
  EXPECT_EQ(fake_.Item(0x3104, 0x0B00), Fields({"12*P#"}));
  EXPECT_EQ(fake_.Item(0x3105, 0x0B00), Fields({"7fff"}));
  EXPECT_EQ(fake_.Item(0x3101, 0x0A00), Fields({"Mobile", "333,347"}));
  EXPECT_EQ(fake_.Item(0x3400, 0x0B00), Fields({"a00", "7c", "800", "121e", "4b0", "1f4"}));

  // The carrier's leaf is selected, and its row shows the default route.
  ASSERT_TRUE(Pump([] { return TreeLeafTexts(TK_LEAST_COST_ROUTING) == std::vector<std::string>{"0-Alpha"}; }));
  EXPECT_EQ(TheTree()->GetSelectedKeys(TK_LEAST_COST_ROUTING), std::vector<std::uint32_t>{0x0B00});
  ASSERT_TRUE(TreeMenuCommand(TK_LEAST_COST_ROUTING, kCmdLcrShow));
  ASSERT_TRUE(Pump([] { return TheTab()->RowCount() == 1; }));
  EXPECT_EQ(TheTab()->CellText(0, 2), "Alpha");
  EXPECT_EQ(TheTab()->CellText(0, 4), "Default route");
}

// A carrier the PBX announces at the proposed id while the dialog is open is
// the PBX's: Create refuses the id (it is in use now) and proposes the next
// free one, and the PBX's carrier is not written over.
TEST_F(LcrRoadTest, ACarrierThePbxAnnouncesAtTheProposedIdIsNotWrittenOver) {
  for (const auto& item : OfficeConfiguration())
    if (item.token >> 8 == 0x31 || item.token >> 8 == 0x34) fake_.RemoveItem(item.token, item.id);
  ConnectAndRead();

  platform::Dialog::SetModalHook<CNewCarr>([this](CNewCarr& d) {
    EXPECT_EQ(d.GetItemText(CNewCarr::kIdEdit), "0");
    d.SetItemText(CNewCarr::kNameEdit, "Alpha");
    const testsupport::Bytes theirs = Fields({"Theirs"});
    fake_.SetItem(0x3103, 0x0B00, theirs);
    fake_.SendRaw(store::BuildReplyFrame(0x0B00, 0x3103, theirs.data(), static_cast<std::uint16_t>(theirs.size())));
    EXPECT_TRUE(Pump([] { return TheConfigImage().lcr.FindCarrier(0x0B00) != nullptr; }));
    d.PressButton(platform::IDOK);  // "Id already used!"
    EXPECT_EQ(d.GetItemText(CNewCarr::kIdEdit), "1");
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  Prompts().Expect(platform::IDOK, "Id already used!");
  Prompts().Expect(platform::IDOK, "New carrier created");
  ASSERT_TRUE(TreeMenuCommand(TK_LEAST_COST_ROUTING, kCmdLcrAddCarrier));
  platform::Dialog::ClearModalHooks();
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(fake_.Item(0x3103, 0x0B00), Fields({"Theirs"}));
  EXPECT_EQ(fake_.Item(0x3103, 0x0B01), Fields({"Alpha"}));
  EXPECT_EQ(TheConfigImage().lcr.FindCarrier(0x0B00)->name.Bytes(), "Theirs");
}

}  // namespace
}  // namespace linktest
