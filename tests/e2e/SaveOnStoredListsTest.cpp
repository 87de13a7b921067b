// Ordered lists (a route's trunk lines, a trunk number's lines, a group's
// members) saved while another user changed them: the lines or members the
// user added and removed merge onto the list the PBX holds; a list the user
// reordered is refused with a message and the editor shows the stored list.
// (The tear-down compares every record with what the stored items make of it.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnnouncedWhileSaving.h"
#include "groups/CallGroup.h"
#include "groups/ui/GroupPage.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/GrpListE.h"
#include "image/ConfigImage.h"
#include "kit/RecordSheet.h"
#include "platform/ui/ListBox.h"
#include "shell/Tree.h"
#include "store/PbxFrames.h"
#include "support/ConfigGenerator.h"
#include "trunks/ui/RouteTable.h"
#include "trunks/ui/RouteTkL.h"
#include "trunks/ui/TkListTk.h"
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
  Bytes value;
  for (std::uint16_t key : keys) {
    for (char c : testsupport::HexField(key)) value.push_back(static_cast<std::uint8_t>(c));
    value.push_back(0);
  }
  return value;
}

Keys RowsOf(const platform::ListBox& list) {
  Keys keys;
  for (int row = 0; row < list.GetCount(); ++row) keys.push_back(static_cast<std::uint16_t>(list.GetItemData(row)));
  return keys;
}

// Selects the row of that key alone, as the user's click does.
void SelectKey(platform::ListBox* list, std::uint16_t key) {
  list->clearSelection();
  for (int row = 0; row < list->GetCount(); ++row)
    if (list->GetItemData(row) == key) {
      list->SetSel(row, true);
      emit list->selectNotice();
      return;
    }
  ADD_FAILURE() << "no row of key " << key;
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
