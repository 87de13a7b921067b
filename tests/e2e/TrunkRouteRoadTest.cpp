// Trunk lines and a route created while connected to the fake PBX: every
// item goes to the PBX at once and is acknowledged, and the tree and the list
// show the new line and the route with its two lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "../shell/LinkFixture.h"
#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "platform/ui/Dialog.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "trunks/ui/NewRoute.h"
#include "trunks/ui/NewTkL.h"
#include "trunks/ui/RouteTable.h"
#include "trunks/ui/RouteTkL.h"
#include "trunks/ui/TrunkLineTable.h"

namespace linktest {
namespace {

class TrunkRouteRoadTest : public LinkFixture {
 protected:
  static void Choose(platform::Dialog& d, int id, int row) {
    auto* combo = d.ControlAs<QComboBox>(id);
    combo->setCurrentIndex(row);
    emit combo->activated(row);
  }
};

TEST_F(TrunkRouteRoadTest, TwoLinesAndARouteOverThemAreAcknowledgedAndShown) {
  ConnectAndRead();
  fake_.ClearRequests();
  Prompts().ClearShown();

  // Two lines, ids 0 and 1, on the office's one trunk port, the Ethernet
  // port (which many lines share without a question).
  const std::string port = "0/00";
  platform::Dialog::SetModalHook<CNewTkL>([&](CNewTkL& d) {
    auto* ports = d.ControlAs<QComboBox>(CNewTkL::kPortCombo);
    const int row = ports->findText(QString::fromStdString(port));
    EXPECT_GE(row, 0);
    if (row < 0) return platform::IDCANCEL;
    Choose(d, CNewTkL::kPortCombo, row);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  Prompts().Expect(platform::IDOK, "New trunk line created:\nId = 0-0\nCard/Port = 0/00\n");
  Prompts().Expect(platform::IDOK, "New trunk line created:\nId = 0-1\nCard/Port = 0/00\n");
  ASSERT_TRUE(TreeMenuCommand(TK_TRUNK_LINES, kCmdTrunkLineAdd));
  EXPECT_TRUE(Prompts().AllAnswered());

  // A sequential route 0 over both lines, the second first.
  platform::Dialog::SetModalHook<CRouteTkL>([](CRouteTkL& d) {
    auto* available = d.ControlAs<platform::ListBox>(CRouteTkL::kAvailableList);
    for (int row : {1, 0}) {
      available->SelectOnly(row);
      d.PressButton(CRouteTkL::kAddButton);
    }
    d.PressButton(platform::IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CNewRoute>([](CNewRoute& d) {
    EXPECT_EQ(d.GetItemText(CNewRoute::kNumberEdit), "0");
    Choose(d, CNewRoute::kTypeCombo, 1);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  Prompts().Expect(platform::IDOK, "New route created:\nId = 0\nType = Sequential\n");
  ASSERT_TRUE(TreeMenuCommand(TK_ROUTES, kCmdRouteAdd));
  EXPECT_TRUE(Prompts().AllAnswered());

  // Every item reached the PBX and was acknowledged: still connected, nothing
  // left to upload.
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  unsigned card = 0, portNumber = 0;
  ASSERT_EQ(std::sscanf(port.c_str(), "%u/%u", &card, &portNumber), 2);
  char code[8];
  std::snprintf(code, sizeof code, "%x", card << 8 | portNumber);
  Bytes value(code, code + std::strlen(code) + 1);  // with its NUL
  EXPECT_EQ(fake_.Item(0x2001, 0x4000), value);
  EXPECT_EQ(fake_.Item(0x2001, 0x4001), value);
  EXPECT_EQ(fake_.Item(0x2302, 0x0300), Bytes({'2', 0}));
  EXPECT_EQ(fake_.Item(0x2301, 0x0300), Bytes({'4', '0', '0', '1', 0, '4', '0', '0', '0', 0}));
  std::vector<std::pair<std::uint16_t, std::uint16_t>> writes;
  for (const auto& r : fake_.RequestsWithCode(0xFF02)) writes.emplace_back(r.arg2, r.arg1);
  EXPECT_EQ(writes, (std::vector<std::pair<std::uint16_t, std::uint16_t>>{
                        {0x2001, 0x4000}, {0x2001, 0x4001}, {0x2302, 0x0300}, {0x2301, 0x0300}, {0x2301, 0x0300}}));

  // The leaves and the route's row.
  ASSERT_TRUE(Pump([&] { return TreeLeafTexts(TK_ROUTES) == std::vector<std::string>{"0"}; }));
  EXPECT_EQ(TreeLeafTexts(TK_TRUNK_LINES), (std::vector<std::string>{"0-0 (" + port + ")", "0-1 (" + port + ")"}));
  ASSERT_TRUE(TreeMenuCommand(TK_ROUTES, kCmdRouteShow));
  ASSERT_TRUE(Pump([] { return TheTab()->RowCount() == 1; }));
  EXPECT_EQ(TheTab()->CellText(0, 2), "Sequential");
  const std::string lines = TheTab()->CellText(0, 4);
  EXPECT_EQ(lines.rfind("0-1 (" + port, 0), 0u) << lines;
  EXPECT_NE(lines.find(", 0-0 (" + port), std::string::npos) << lines;
}

}  // namespace
}  // namespace linktest
