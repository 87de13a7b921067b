// A company and a working mode in it created while connected to the fake
// PBX: every item goes to the PBX at once and is acknowledged, the new mode
// gets no operator item, the company's leaf is added, and the extension
// views show the new mode in their per-mode columns.
#include <gtest/gtest.h>

#include <algorithm>

#include "../shell/LinkFixture.h"
#include "RoadEditors.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionViews.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/CpChoo.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModComp.h"
#include "groups/ui/ModMode.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "support/StoredItems.h"

namespace linktest {
namespace {

using testsupport::bytes::Text;

class CompanyRoadTest : public LinkFixture {};

TEST_F(CompanyRoadTest, ACompanyAndAModeInItAreAcknowledgedAndShown) {
  ConnectAndRead();
  fake_.ClearRequests();
  Prompts().AllowAny();

  int number = -1;
  platform::Dialog::SetModalHook<CModComp>([&](CModComp& d) {
    number = d.Number();
    d.SetItemText(CModComp::kNameEdit, "Acme");
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  ASSERT_TRUE(TreeMenuCommand(TK_COMPANIES, kCmdCompanyAdd));
  ASSERT_GT(number, 0);
  const auto modeId = static_cast<std::uint16_t>(0x0500 + number);
  const auto companyId = static_cast<std::uint16_t>(0x0600 + number);
  ASSERT_TRUE(Pump([] {
    const auto leaves = TreeLeafTexts(TK_COMPANIES);
    return std::find(leaves.begin(), leaves.end(), "Acme") != leaves.end();
  }));
  EXPECT_EQ(fake_.Item(0x7001, static_cast<std::uint16_t>(number)), Text("Acme"));
  EXPECT_EQ(fake_.Item(0x27A0, modeId), Text("Holidays mode"));
  EXPECT_EQ(fake_.Item(0x27A1, modeId), Text("Day mode"));

  // Mode 2 of the new company, from its mode list.
  fake_.ClearRequests();
  for (auto& leaf : TheTree()->Root(TK_COMPANIES).leaves) leaf->selected = leaf->key == static_cast<unsigned>(number);
  platform::Dialog::SetModalHook<CModMode>([](CModMode& d) {
    EXPECT_EQ(d.Mode(), 2);
    d.SetItemText(CModMode::kNameEdit, "Late");
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  HookModeListAdd();
  ASSERT_TRUE(TreeMenuCommand(TK_COMPANIES, kCmdCompanyWorkingModes));
  EXPECT_EQ(fake_.Item(0x27A2, modeId), Text("Late"));
  std::vector<std::pair<std::uint16_t, std::uint16_t>> writes;
  for (const auto& r : fake_.RequestsWithCode(0xFF02)) writes.emplace_back(r.arg2, r.arg1);
  EXPECT_NE(std::find(writes.begin(), writes.end(), std::pair<std::uint16_t, std::uint16_t>{0x27A2, modeId}),
            writes.end());
  EXPECT_EQ(std::find(writes.begin(), writes.end(), std::pair<std::uint16_t, std::uint16_t>{0x2AF2, companyId}),
            writes.end());
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);

  // The routes view of the extensions for that company: modes 0, 1, 2.
  platform::Dialog::SetModalHook<CCpChoo>([](CCpChoo& d) {
    auto* combo = d.ControlAs<platform::ComboBox>(CCpChoo::kCompanyCombo);
    for (int row = 0; row < combo->GetCount(); ++row)
      if (combo->GetRowText(row) == "Acme") d.ComboSetCurSel(CCpChoo::kCompanyCombo, row);
    d.PressButton(platform::IDOK);
    return d.result();
  });
  theApp().SelectedTableKind = TK_EXTENSIONS;
  TheTree()->Module(TK_EXTENSIONS)->OnCommand(kViewRoutes);
  ASSERT_TRUE(Pump([] { return TheTab()->ColumnCount() == 3 + 3; }));
  EXPECT_EQ(theApp().CurrentCompanyNumber, number);
  EXPECT_EQ(TheTab()->HeadingText(5), "Late");
}

}  // namespace
}  // namespace linktest
