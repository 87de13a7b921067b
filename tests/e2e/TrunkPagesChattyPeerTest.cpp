// Trunk pages and dialogs saved as the user saves them while the PBX
// announces the very item a write waits for: the PBX holds what it
// announced, and the records show that, not the value the page wrote. (The
// tear-down compares every record with what the stored items make of it.)
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "RefusedWriteSweep.h"
#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "kit/RecordSheet.h"
#include "shell/Tree.h"
#include "trunks/ui/ModRoute.h"
#include "trunks/ui/RouteTable.h"
#include "trunks/ui/TkLOpt.h"
#include "trunks/ui/TkNOpt.h"
#include "trunks/ui/TrunkLineTable.h"
#include "trunks/ui/TrunkNumberTable.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::trunk_pages_chatty {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using testsupport::FakeItem;
using testsupport::FakePbx;
using testsupport::FakeRequest;

constexpr std::uint16_t kNumber = 0x0210, kLine = 0x4000, kRoute = 0x0301;

struct PageCase {
  const char* name;
  std::function<void(FakePbx&)> seed;
  std::function<void()> run;  // opens the page or dialog, changes it and presses OK
  std::uint16_t token, id;    // the item the PBX announces while its write waits
  const char* announced;
  std::function<std::uint32_t()> shown;  // the record's field of that item
  std::uint32_t shownAnnounced;
};

// The record sheet of a command over one selected leaf, its page of type P
// driven and the sheet saved.
template <class P>
void SavePage(int kind, std::uint16_t key, unsigned command, const std::function<void(P&)>& drive) {
  platform::Dialog::SetModalHook<CRecordSheet>([drive](CRecordSheet& sheet) {
    P* page = ActivePage<P>(sheet);
    if (!page) return IDCANCEL;
    drive(*page);
    sheet.PressButton(IDOK);
    return sheet.result();
  });
  Select(kind, {key});
  TheTree()->OnCommand(command, 0);
}

const std::vector<PageCase>& Cases() {
  static const std::vector<PageCase> cases = {
      {"TrunkNumberOptions",
       [](FakePbx& fake) {
         fake.SetTextItem(0x2102, kNumber, "7210");
         fake.SetTextItem(0x2103, kNumber, "2");
         fake.SetTextItem(0x2113, kNumber, "0");
       },
       [] { SavePage<CTkNOpt>(TK_TRUNK_NUMBERS, kNumber, kCmdTknOptionsPage, [](CTkNOpt& p) { p.PressButton(CTkNOpt::kStsBox); }); },
       0x2103, kNumber, "202", [] { return TheConfigImage().trunkNumbers.FindByKey(kNumber)->options; }, 0x202},
      {"TrunkLineOptions",
       [](FakePbx& fake) { fake.SetTextItem(0x2001, kLine, "0"); },
       [] { SavePage<CTkLOpt>(TK_TRUNK_LINES, kLine, kCmdTrunkLineOptions, [](CTkLOpt& p) { p.PressButton(CTkLOpt::kEnblockBox); }); },
       0x2004, kLine, "21", [] { return TheConfigImage().trunkLines.FindByKey(kLine)->options; }, 0x21},
      {"RouteModify",
       [](FakePbx& fake) {
         fake.SetTextItem(0x2001, kLine, "0");
         fake.SetTextItem(0x2302, kRoute, "1");
         fake.SetTextItem(0x2301, kRoute, "4000");
       },
       [] {
         platform::Dialog::SetModalHook<CModRoute>([](CModRoute& d) {
           Choose(d, CModRoute::kTypeCombo, "Sequential");
           d.PressButton(IDOK);
           return d.result();
         });
         Select(TK_ROUTES, {kRoute});
         TheTree()->OnCommand(kCmdRouteModify, 0);
       },
       0x2302, kRoute, "1",
       [] { return static_cast<std::uint32_t>(TheConfigImage().routes.FindByKey(kRoute)->type); }, 1},
  };
  return cases;
}

class TrunkPagesChattyPeerTest : public LinkFixture, public ::testing::WithParamInterface<std::size_t> {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    fake_.SetChatter({});
    LinkFixture::TearDown();
  }
};

TEST_P(TrunkPagesChattyPeerTest, TheRecordShowsWhatThePbxAnnouncedWhileThePageWrote) {
  const PageCase& c = Cases()[GetParam()];
  c.seed(fake_);
  ConnectAndRead();
  // Announced once, before the write of that item is acknowledged.
  auto left = std::make_shared<std::atomic<int>>(1);
  const std::string text = c.announced;
  Bytes value(text.begin(), text.end());
  value.push_back(0);
  fake_.SetChatter([left, value, token = c.token, id = c.id](const FakeRequest& r) -> std::vector<FakeItem> {
    if (r.code != testsupport::fakecode::kWriteItem || r.arg2 != token || r.arg1 != id || *left == 0) return {};
    --*left;
    return {FakeItem{token, id, value}};
  });
  c.run();
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(*left, 0) << "the page did not write the item";
  EXPECT_EQ(fake_.Item(c.token, c.id), value);
  EXPECT_EQ(c.shown(), c.shownAnnounced) << "the record does not show what the PBX holds";
}

INSTANTIATE_TEST_SUITE_P(Pages, TrunkPagesChattyPeerTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(Cases()[info.param].name);
                         });

}  // namespace
}  // namespace linktest::trunk_pages_chatty
