// Ordered lists (a route's trunk lines, a trunk number's lines, a group's
// members) saved while another user changed them: the lines or members the
// user added and removed merge onto the list the PBX holds; a list the user
// reordered is refused with a message and the editor shows the stored list.
// (The tear-down compares every record with what the stored items make of it.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AnnouncedWhileSaving.h"
#include "groups/CallGroup.h"
#include "groups/ui/GroupPage.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/GrpExtEx.h"
#include "groups/ui/GrpListE.h"
#include "groups/ui/GrpOpt.h"
#include "extensions/ui/ExtAnsGp.h"
#include "image/ConfigImage.h"
#include "kit/RecordSheet.h"
#include "platform/ui/ListBox.h"
#include "shell/Tree.h"
#include "store/PbxFrames.h"
#include "support/ConfigGenerator.h"
#include "trunks/ui/RouteTable.h"
#include "trunks/ui/RouteTkL.h"
#include "trunks/ui/TkListTk.h"
#include "trunks/ui/TkLOpt.h"
#include "trunks/ui/TkNOpt.h"
#include "trunks/ui/BarringCommands.h"
#include "trunks/ui/ModRestr.h"
#include "trunks/ui/TrunkLineCommands.h"
#include "trunks/ui/TrunkNumberPages.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::save_on_stored_lists {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using testsupport::FakePbx;
using testsupport::fakecode::kWriteItem;

constexpr std::uint16_t kRoute = 0x0301, kNumber = 0x0210, kGroup = 0x2001;
// The ids the three list editors share.
constexpr int kAvailable = 1028, kAssigned = 1031, kMoveUp = 1034, kAdd = 1558, kErase = 1559;
constexpr const char* kReorderedMessage = "Another user changed this list while you changed its order";

using Keys = std::vector<std::uint16_t>;

// The item of a key list as the PBX holds it.
Bytes ListItem(const Keys& keys) {
  const std::string list = testsupport::HexKeys(keys);
  return Bytes(list.begin(), list.end());
}

Keys RowsOf(const platform::ListBox& list) {
  Keys keys;
  for (int row = 0; row < list.GetCount(); ++row) keys.push_back(static_cast<std::uint16_t>(list.GetItemData(row)));
  return keys;
}

// One editor of an ordered list: it opens over keys a and b of `keys`; c is
// a third key it may hold.
struct ListEditor {
  const char* name;
  std::uint16_t token, id;
  Keys keys;  // a, b, c
  std::function<void(FakePbx&)> seed;
  // Opens the editor; `use` runs while it stands open and gets the user's OK,
  // which answers whether the editor closed.
  std::function<void(const std::function<void(platform::Dialog&, const std::function<bool()>&)>&)> open;
  // The records' list.
  std::function<Keys()> shown;
};

void OpenSheetPage(int kind, std::uint16_t key, unsigned command,
                   const std::function<platform::Dialog*(CRecordSheet&)>& page,
                   const std::function<void(platform::Dialog&, const std::function<bool()>&)>& use) {
  platform::Dialog::SetModalHook<CRecordSheet>([page, use](CRecordSheet& sheet) {
    platform::Dialog* p = page(sheet);
    if (!p) {
      ADD_FAILURE() << "no page";
      return IDCANCEL;
    }
    bool closed = false;
    use(*p, [&] {
      sheet.PressButton(IDOK);
      closed = sheet.result() == IDOK;
      return closed;
    });
    return closed ? IDOK : IDCANCEL;
  });
  Select(kind, {key});
  TheTree()->OnCommand(command, 0);
}

const std::vector<ListEditor>& Editors() {
  static const std::vector<ListEditor> editors = {
      {"RouteTrunkLines", 0x2301, kRoute, {0x4000, 0x4001, 0x4002},
       [](FakePbx& fake) {
         for (std::uint16_t line : {0x4000, 0x4001, 0x4002}) fake.SetTextItem(0x2001, line, "0");
         fake.SetTextItem(0x2302, kRoute, "1");
         fake.SetItem(0x2301, kRoute, ListItem({0x4000, 0x4001}));
       },
       [](const auto& use) {
         platform::Dialog::SetModalHook<CRouteTkL>([use](CRouteTkL& d) {
           bool closed = false;
           use(d, [&] {
             d.PressButton(IDOK);
             closed = d.result() == IDOK;
             return closed;
           });
           return closed ? IDOK : IDCANCEL;
         });
         Select(TK_ROUTES, {kRoute});
         TheTree()->OnCommand(kCmdRouteTrunkLines, 0);
       },
       [] { return TheConfigImage().routes.FindByKey(kRoute)->trunkLines; }},
      {"TrunkNumberLines", 0x2106, kNumber, {0x4000, 0x4001, 0x4002},
       [](FakePbx& fake) {
         for (std::uint16_t line : {0x4000, 0x4001, 0x4002}) fake.SetTextItem(0x2001, line, "0");
         fake.SetTextItem(0x2102, kNumber, "7210");
         fake.SetItem(0x2106, kNumber, ListItem({0x4000, 0x4001}));
       },
       [](const auto& use) {
         OpenSheetPage(TK_TRUNK_NUMBERS, kNumber, kCmdTknLinesPage,
                       [](CRecordSheet& s) { return ActivePage<CTkListTk>(s); }, use);
       },
       [] { return TheConfigImage().trunkNumbers.FindByKey(kNumber)->lines; }},
      {"GroupMembers", 0x2404, kGroup, {office::kReception, office::kDesk, office::kLoopPhone},
       [](FakePbx& fake) {
         fake.SetTextItem(0x2401, kGroup, "691");
         fake.SetTextItem(0x2402, kGroup, "Sales");
         fake.SetItem(0x2404, kGroup, ListItem({office::kReception, office::kDesk}));
       },
       [](const auto& use) {
         OpenSheetPage(TK_GROUPS, kGroup, kCmdGroupMembersPage,
                       [](CRecordSheet& s) { return ActivePage<CGrpListE>(s); }, use);
       },
       [] { return FindGroupByCode(kGroup)->members; }},
  };
  return editors;
}

class SaveOnStoredListsTest : public AnnouncedWhileSaving, public ::testing::WithParamInterface<std::size_t> {
 protected:
  const ListEditor& E() const { return Editors()[GetParam()]; }
  std::uint16_t K(int i) const { return E().keys[static_cast<std::size_t>(i)]; }
  // Another user's list reaches the program while the editor stands open.
  void AnnounceList(const Keys& keys) {
    const Bytes value = ListItem(keys);
    fake_.SetItem(E().token, E().id, value);
    fake_.SendRaw(store::BuildReplyFrame(E().id, E().token, value.data(), static_cast<std::uint16_t>(value.size())));
    EXPECT_TRUE(Pump([&] { return E().shown() == keys; })) << "the program did not store what the PBX announced";
  }
  std::size_t ListWrites() const {
    std::size_t n = 0;
    for (const auto& r : fake_.RequestsWithCode(kWriteItem)) n += r.arg2 == E().token && r.arg1 == E().id;
    return n;
  }
};

// Another user added c; the user erases a: c stays.
TEST_P(SaveOnStoredListsTest, AnEraseMergesOntoALineAnotherUserAdded) {
  E().seed(fake_);
  ConnectAndRead();
  bool closed = false;
  E().open([&](platform::Dialog& d, const std::function<bool()>& ok) {
    AnnounceList({K(0), K(1), K(2)});
    SelectKey(d.ControlAs<platform::ListBox>(kAssigned), K(0));
    d.PressButton(kErase);
    closed = ok();
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(fake_.Item(E().token, E().id), ListItem({K(1), K(2)}));
  EXPECT_EQ(E().shown(), (Keys{K(1), K(2)}));
}

// Another user erased a; the user adds c: a does not come back.
TEST_P(SaveOnStoredListsTest, AnAdditionMergesOntoALineAnotherUserErased) {
  E().seed(fake_);
  ConnectAndRead();
  bool closed = false;
  E().open([&](platform::Dialog& d, const std::function<bool()>& ok) {
    AnnounceList({K(1)});
    SelectKey(d.ControlAs<platform::ListBox>(kAvailable), K(2));
    d.PressButton(kAdd);
    closed = ok();
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(fake_.Item(E().token, E().id), ListItem({K(1), K(2)}));
  EXPECT_EQ(E().shown(), (Keys{K(1), K(2)}));
}

// The editors whose user can move a row up or down (the trunk number's lines
// stay in key order).
class SaveOnStoredReorderTest : public SaveOnStoredListsTest {};

// Another user added c; the user moves b before a: refused, the stored list
// shown; moved again over the stored list, it is written as the user left it.
TEST_P(SaveOnStoredReorderTest, AReorderOverAListAnotherUserChangedIsRefusedAndTheStoredListShown) {
  E().seed(fake_);
  ConnectAndRead();
  fake_.ClearRequests();
  Prompts().Expect(IDOK, kReorderedMessage);
  bool refusedClosed = true, closed = false;
  Keys shownAfterRefusal;
  E().open([&](platform::Dialog& d, const std::function<bool()>& ok) {
    auto* assigned = d.ControlAs<platform::ListBox>(kAssigned);
    AnnounceList({K(0), K(1), K(2)});
    SelectKey(assigned, K(1));
    d.PressButton(kMoveUp);
    refusedClosed = ok();
    shownAfterRefusal = RowsOf(*assigned);
    EXPECT_EQ(ListWrites(), 0u);
    EXPECT_EQ(fake_.Item(E().token, E().id), ListItem({K(0), K(1), K(2)}));
    EXPECT_THAT(RowsOf(*d.ControlAs<platform::ListBox>(kAvailable)), testing::Not(testing::Contains(K(2))));
    SelectKey(assigned, K(1));
    d.PressButton(kMoveUp);
    closed = ok();
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_FALSE(refusedClosed);
  EXPECT_EQ(shownAfterRefusal, (Keys{K(0), K(1), K(2)}));
  EXPECT_TRUE(closed);
  EXPECT_EQ(fake_.Item(E().token, E().id), ListItem({K(1), K(0), K(2)}));
  EXPECT_EQ(E().shown(), (Keys{K(1), K(0), K(2)}));
}

// Nothing changed since opening: the user's order is written as it stands.
TEST_P(SaveOnStoredReorderTest, AReorderOverTheListAsOpenedIsWritten) {
  E().seed(fake_);
  ConnectAndRead();
  E().open([&](platform::Dialog& d, const std::function<bool()>& ok) {
    SelectKey(d.ControlAs<platform::ListBox>(kAssigned), K(1));
    d.PressButton(kMoveUp);
    EXPECT_TRUE(ok());
  });
  EXPECT_EQ(fake_.Item(E().token, E().id), ListItem({K(1), K(0)}));
}

INSTANTIATE_TEST_SUITE_P(Lists, SaveOnStoredListsTest, ::testing::Range<std::size_t>(0, Editors().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(Editors()[info.param].name);
                         });

INSTANTIATE_TEST_SUITE_P(Lists, SaveOnStoredReorderTest, ::testing::Values<std::size_t>(0, 2),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(Editors()[info.param].name);
                         });

}  // namespace
}  // namespace linktest::save_on_stored_lists

namespace linktest::save_on_stored_lists {
namespace {

constexpr std::uint16_t kLine = 0x4000, kOtherNumber = 0x0211, kOtherGroup = 0x2002;

// Opens the command's record sheet over these leaves, drives its page of
// type P and presses OK.
template <class P>
void OkPageOver(int kind, const std::vector<unsigned>& keys, unsigned command, const std::function<void(P&)>& drive) {
  platform::Dialog::SetModalHook<CRecordSheet>([drive](CRecordSheet& sheet) {
    P* page = ActivePage<P>(sheet);
    if (!page) return IDCANCEL;
    drive(*page);
    sheet.PressButton(IDOK);
    return sheet.result();
  });
  Select(kind, keys);
  TheTree()->OnCommand(command, 0);
}

// Option pages over two records: the user clicks one box; while the first
// record's write waits, the PBX announces another option of the second
// record, which keeps it beside the user's.
const std::vector<AnnouncedCase>& OptionCases() {
  static const std::vector<AnnouncedCase> cases = {
      {"TrunkLineOptions",
       [](FakePbx& fake) {
         for (std::uint16_t line : {kLine, static_cast<std::uint16_t>(kLine + 1)}) fake.SetTextItem(0x2001, line, "0");
       },
       [] { OkPageOver<CTkLOpt>(TK_TRUNK_LINES, {kLine, kLine + 1u}, kCmdTrunkLineOptions, [](CTkLOpt& p) { p.PressButton(CTkLOpt::kEnblockBox); }); },
       0x2004, static_cast<std::uint16_t>(kLine + 1), "20",
       [] { return testsupport::HexField(TheConfigImage().trunkLines.FindByKey(kLine + 1)->options); }, "28",
       AnnouncedCase::Wait{kWriteItem, 0x2004, kLine},
       [](const FakePbx& fake) { EXPECT_EQ(fake.Item(0x2004, kLine), testsupport::bytes::Text("8")); }, "28"},
      {"TrunkNumberOptions",
       [](FakePbx& fake) {
         fake.SetTextItem(0x2102, kNumber, "7210");
         fake.SetTextItem(0x2102, kOtherNumber, "7211");
       },
       [] { OkPageOver<CTkNOpt>(TK_TRUNK_NUMBERS, {kNumber, kOtherNumber}, kCmdTknOptionsPage, [](CTkNOpt& p) { p.PressButton(CTkNOpt::kStsBox); }); },
       0x2103, kOtherNumber, "1",
       [] { return testsupport::HexField(TheConfigImage().trunkNumbers.FindByKey(kOtherNumber)->options); }, "5",
       AnnouncedCase::Wait{kWriteItem, 0x2103, kNumber},
       [](const FakePbx& fake) { EXPECT_EQ(fake.Item(0x2103, kNumber), testsupport::bytes::Text("4")); }, "5"},
      {"GroupOptions",
       [](FakePbx& fake) {
         fake.SetTextItem(0x2401, kGroup, "691");
         fake.SetTextItem(0x2401, kOtherGroup, "692");
       },
       [] { OkPageOver<CGrpOpt>(TK_GROUPS, {kGroup, kOtherGroup}, kCmdGroupOptionsPage, [](CGrpOpt& p) { p.PressButton(CGrpOpt::kTrunkDiversionBox); }); },
       0x2405, kOtherGroup, "8", [] { return testsupport::HexField(FindGroupByCode(kOtherGroup)->options); }, "c",
       AnnouncedCase::Wait{kWriteItem, 0x2405, kGroup},
       [](const FakePbx& fake) { EXPECT_EQ(fake.Item(0x2405, kGroup), testsupport::bytes::Text("4")); }, "c"},
  };
  return cases;
}

class SaveOnStoredOptionsTest : public AnnouncedWhileSaving, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SaveOnStoredOptionsTest, AnOptionTheUserDidNotClickKeepsWhatThePbxHolds) { Run(OptionCases()[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(Options, SaveOnStoredOptionsTest, ::testing::Range<std::size_t>(0, OptionCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(OptionCases()[info.param].name);
                         });

// The group sheet saved with its options and its members changed: while
// the options' write waits, the PBX announces a member another user added;
// the member the user erased goes, the other user's stays.
TEST_F(SaveOnStoredOptionsTest, AMemberListMergesOntoAMemberAddedWhileAnEarlierWriteWaits) {
  const AnnouncedCase c{
      "GroupMembersAfterOptions",
      [](FakePbx& fake) {
        fake.SetTextItem(0x2401, kGroup, "691");
        fake.SetItem(0x2404, kGroup, ListItem({office::kReception, office::kDesk}));
      },
      [] {
        platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
          if (auto* options = ActivePage<CGrpOpt>(sheet)) options->PressButton(CGrpOpt::kTrunkDiversionBox);
          if (auto* members = ActivePage<CGrpListE>(sheet)) {
            SelectKey(members->ControlAs<platform::ListBox>(kAssigned), office::kReception);
            members->PressButton(kErase);
          }
          sheet.PressButton(IDOK);
          return sheet.result();
        });
        Select(TK_GROUPS, {kGroup});
        TheTree()->OnCommand(kCmdGroupOptionsPage, 0);
      },
      0x2404, kGroup, "8000\x7f" "8001\x7f" "8002",
      [] {
        std::string keys;
        for (std::uint16_t key : FindGroupByCode(kGroup)->members) keys += testsupport::HexField(key) + ",";
        return keys;
      },
      "8001,8002,", AnnouncedCase::Wait{kWriteItem, 0x2405, kGroup},
      [](const FakePbx& fake) { EXPECT_EQ(fake.Item(0x2405, kGroup), testsupport::bytes::Text("4")); },
      "8001\x7f" "8002"};
  Run(c);
}

// The PBX announces an item while an editor stands open, as another user's
// change reaches the program.
class OpenEditorAnnouncedTest : public AnnouncedWhileSaving {
 protected:
  void AnnounceNow(std::uint16_t token, std::uint16_t id, const Bytes& value, const std::function<bool()>& shown) {
    fake_.SetItem(token, id, value);
    fake_.SendRaw(store::BuildReplyFrame(id, token, value.data(), static_cast<std::uint16_t>(value.size())));
    EXPECT_TRUE(Pump(shown)) << "the program did not store what the PBX announced";
  }
};

// Group 3 moved to the answered ones while another user added group 5.
TEST_F(OpenEditorAnnouncedTest, AnAnswerGroupTheUserDidNotMoveKeepsWhatThePbxHolds) {
  fake_.SetTextItem(0x0109, office::kDesk, "1");
  ConnectAndRead();
  OkPageOver<CExtAnsGp>(TK_EXTENSIONS, {office::kDesk}, 32799, [this](CExtAnsGp& p) {
    AnnounceNow(0x0109, office::kDesk, testsupport::bytes::Text("11"),
                [] { return TheConfigImage().extensions.FindByKey(office::kDesk)->answerGroups == 0x11; });
    SelectKey(p.Available(), 3);
    p.PressButton(CExtAnsGp::IDC_ASSIGN);
  });
  EXPECT_EQ(fake_.Item(0x0109, office::kDesk), testsupport::bytes::Text("15"));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(office::kDesk)->answerGroups, 0x15u);
}

// An entry added to the locked numbers while another user added one too.
TEST_F(OpenEditorAnnouncedTest, ABarringEntryMergesOntoTheEntriesAnotherUserAdded) {
  constexpr std::uint16_t kTable = 0x0800;
  fake_.SetItem(0x2C01, kTable, Bytes{'1', ',', '2', 0, '9', 0});
  ConnectAndRead();
  platform::Dialog::SetModalHook<CRecordSheet>([this](CRecordSheet& sheet) {
    auto* page = ActivePage<CModRestr>(sheet);
    if (!page) return IDCANCEL;
    AnnounceNow(0x2C01, kTable, Bytes{'1', ',', '2', ',', '3', 0, '9', 0}, [] {
      return TheConfigImage().barringTables.FindByKey(kTable)->List(BarringList::Locked).size() == 3;
    });
    page->SetItemText(CModRestr::kEntryEdit, "4");
    page->PressButton(CModRestr::kAddButton);
    sheet.PressButton(IDOK);
    return sheet.result();
  });
  Select(TK_BARRING_TABLES, {kTable});
  TheTree()->OnCommand(kCmdBarringModify, 0);
  EXPECT_EQ(fake_.Item(0x2C01, kTable), (Bytes{'1', ',', '2', ',', '4', ',', '3', 0, '9', 0}));
  EXPECT_EQ(TheConfigImage().barringTables.FindByKey(kTable)->List(BarringList::Locked),
            (std::vector<std::string>{"1", "2", "4", "3"}));
}

// The desk excluded from the group while another user excluded the loop
// phone: both stay excluded.
TEST_F(OpenEditorAnnouncedTest, AnExclusionMergesOntoTheExclusionsAnotherUserMade) {
  constexpr std::uint16_t kExcluded = 0x2406;
  Editors()[2].seed(fake_);
  fake_.SetItem(0x2404, kGroup, ListItem({office::kReception, office::kDesk, office::kLoopPhone}));
  ConnectAndRead();
  bool closed = false;
  OpenSheetPage(TK_GROUPS, kGroup, kCmdGroupExclusionsPage, [](CRecordSheet& s) { return ActivePage<CGrpExtEx>(s); },
                [&](platform::Dialog& d, const std::function<bool()>& ok) {
                  AnnounceNow(kExcluded, kGroup, ListItem({office::kLoopPhone}),
                              [] { return FindGroupByCode(kGroup)->excluded == Keys{office::kLoopPhone}; });
                  SelectKey(d.ControlAs<platform::ListBox>(CGrpExtEx::kIncludedList), office::kDesk);
                  d.PressButton(CGrpExtEx::kRightButton);
                  closed = ok();
                });
  EXPECT_TRUE(closed);
  Keys stored = FindGroupByCode(kGroup)->excluded;
  std::ranges::sort(stored);
  Keys expected{office::kDesk, office::kLoopPhone};
  std::ranges::sort(expected);
  EXPECT_EQ(stored, expected);
  const std::optional<Bytes> item = fake_.Item(kExcluded, kGroup);
  ASSERT_TRUE(item.has_value());
  EXPECT_TRUE(*item == ListItem({office::kLoopPhone, office::kDesk}) || *item == ListItem({office::kDesk, office::kLoopPhone}));
}

}  // namespace
}  // namespace linktest::save_on_stored_lists
