// A group's member list holds an extension on a service port, which the
// members page hides below the Administrator profile. The hidden member keeps
// its stored place: it is no part of the order the user gives the rows
// shown, so an addition or a removal merges onto a list another user changed
// meanwhile at every profile, and a save leaves the hidden member where the
// PBX holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemFormats.h"
#include "RefusedWriteSweep.h"
#include "groups/CallGroup.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/GrpListE.h"
#include "kit/NexaloApp.h"
#include "platform/ui/ListBox.h"
#include "shell/Tree.h"
#include "store/PbxFrames.h"
#include "support/ConfigFixture.h"
#include "support/FakePbx.h"

namespace linktest::hidden_member {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Keys = std::vector<std::uint16_t>;

constexpr std::uint16_t kGroup = 0x2001;
constexpr std::uint16_t kService = 0xFFFF;  // "4999", on the HDLC service port
constexpr std::uint16_t kA = office::kReception, kB = office::kDesk, kC = office::kLoopPhone;

Bytes ListItem(const Keys& keys) {
  const std::string list = testsupport::HexKeys(keys);
  return Bytes(list.begin(), list.end());
}

class HiddenMemberMergeTest : public LinkFixture {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
  // The program and the fake as at the start of the test.
  void Restart() {
    TearDown();
    fake_.ClearItems();
    fake_.ClearRequests();
    SetUp();
  }
  void Seed(const Keys& members) {
    testsupport::ConfigBuilder b;
    b.Extension(kService, 0xFEFE, "4999", "").Text(0x2401, kGroup, "691");
    for (const auto& item : b.Items()) fake_.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
    fake_.SetItem(0x2404, kGroup, ListItem(members));
  }
  // Another user's member list reaches the program while the page stands open.
  void Announce(const Keys& keys) {
    const Bytes value = ListItem(keys);
    fake_.SetItem(0x2404, kGroup, value);
    fake_.SendRaw(store::BuildReplyFrame(kGroup, 0x2404, value.data(), static_cast<std::uint16_t>(value.size())));
    EXPECT_TRUE(Pump([&] { return FindGroupByCode(kGroup)->members == keys; }))
        << "the program did not store what the PBX announced";
  }
};

// At each profile (1: Installer, the service member hidden; 2: Administrator,
// shown), the user adds or takes out one member, with or without another
// user's change of the list meanwhile.
TEST_F(HiddenMemberMergeTest, TheHiddenMemberKeepsItsStoredPlaceAndTheUsersChangeMerges) {
  struct Case {
    const char* name;
    Keys stored;
    Keys meanwhile;  // another user's list; empty: none
    int button;      // CGrpListE's RIGHT (add) or LEFT (take out)
    std::uint16_t key;
    Keys expected;
  } cases[] = {
      {"added, nothing meanwhile", {kA, kService, kB}, {}, CGrpListE::kRightButton, kC, {kA, kService, kB, kC}},
      {"added after another user took a member out", {kA, kService, kB}, {kA, kService}, CGrpListE::kRightButton, kC,
       {kA, kService, kC}},
      {"taken out after another user moved the hidden member", {kA, kService, kB}, {kService, kA, kB},
       CGrpListE::kLeftButton, kA, {kService, kB}},
      {"first taken out, nothing meanwhile", {kA, kService, kB}, {}, CGrpListE::kLeftButton, kA, {kService, kB}},
      {"added, the hidden member first", {kService, kA}, {kService, kA, kB}, CGrpListE::kRightButton, kC,
       {kService, kA, kC, kB}},
  };
  for (int profile : {1, 2})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", profile " + std::to_string(profile));
      Restart();
      Seed(c.stored);
      ConnectAndRead();
      theApp().ProfileLevel = profile;
      Prompts().AllowAny();
      bool closed = false;
      platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
        CGrpListE* page = ActivePage<CGrpListE>(sheet);
        if (!page) return IDCANCEL;
        auto* assigned = page->ControlAs<platform::ListBox>(CGrpListE::kAssignedList);
        auto* available = page->ControlAs<platform::ListBox>(CGrpListE::kAvailableList);
        bool hiddenShown = false;
        for (int row = 0; row < assigned->GetCount(); ++row) hiddenShown |= assigned->GetItemData(row) == kService;
        EXPECT_EQ(hiddenShown, profile > 1);
        if (!c.meanwhile.empty()) Announce(c.meanwhile);
        SelectKey(c.button == CGrpListE::kRightButton ? available : assigned, c.key);
        page->PressButton(c.button);
        sheet.PressButton(IDOK);
        closed = sheet.result() == IDOK;
        if (!closed) sheet.PressButton(IDCANCEL);
        return sheet.result();
      });
      Select(TK_GROUPS, {kGroup});
      TheTree()->OnCommand(kCmdGroupMembersPage, 0);
      platform::Dialog::ClearModalHooks();
      EXPECT_TRUE(closed) << "the save was refused";
      EXPECT_EQ(ShowItem(fake_.Item(0x2404, kGroup)), ShowItem(ListItem(c.expected)));
      EXPECT_EQ(FindGroupByCode(kGroup)->members, c.expected);
    }
}

}  // namespace
}  // namespace linktest::hidden_member
