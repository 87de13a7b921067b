// Group and company pages saved as the user saves them while the PBX
// announces the very item a write waits for: the PBX holds what it
// announced, and the records show that, not the value the page wrote. (The
// tear-down compares every record with what the stored items make of it.)
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <string>

#include "AnnouncedWhileSaving.h"
#include "support/ConfigGenerator.h"
#include "groups/CompanyRecords.h"
#include "groups/GroupRecords.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/GrpOpt.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModGrp.h"
#include "groups/ui/ModMode.h"
#include "groups/ui/Superv.h"
#include "groups/ui/UserAnn.h"
#include "image/ConfigImage.h"
#include "kit/RecordSheet.h"
#include "platform/ui/ReportList.h"
#include "shell/Tree.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::group_pages_chatty {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using testsupport::FakePbx;

// Each case saves one group or company page while the fake PBX announces a different value for the
// same item, and expects the record to end up with the announced one. Cases() pairs a seed, the
// user's steps, the announced token, id and text, and a reader that turns the record back into
// item text. The fixture inherits Run() and receives only an index into that table. A reader's
// text must have the form of the announced text, or the comparison fails whatever the record
// holds.
constexpr std::uint16_t kGroup = 0x2001;

// No type item is seeded, so in the GroupModifyType case the announcement brings an item the PBX
// did not hold at the start.
void SeedGroup(FakePbx& fake) {
  fake.SetTextItem(TOKEN_GROUP_NUMBER, kGroup, "691");
  fake.SetTextItem(TOKEN_GROUP_NAME, kGroup, "Sales");
  fake.SetTextItem(TOKEN_GROUP_OPTIONS, kGroup, "0");
}

// Looks the group up again on each call, so a reader sees the present record and not one replaced
// during the save. The result is dereferenced unchecked: a case that uses it needs SeedGroup.
const CCallGroup& Group() { return *TheConfigImage().groups.FindByKey(kGroup); }

const std::vector<AnnouncedCase>& Cases() {
  // A function-local static is built at the first call, so the table is ready whenever the test
  // registration below asks for its size.
  static const std::vector<AnnouncedCase> cases = {
      {"GroupOptions", SeedGroup,
       [] {
         // The lambda only changes the page; unlike the dialog cases below, it does not press IDOK
         // itself.
         SavePage<CGrpOpt>(TK_GROUPS, kGroup, kCmdGroupOptionsPage,
                           [](CGrpOpt& p) { p.PressButton(CGrpOpt::kTrunkDiversionBox); });
       },
       TOKEN_GROUP_OPTIONS, kGroup, "c", [] { return testsupport::HexField(Group().options); }},
      {"GroupModify", SeedGroup,
       [] {
         // The hook plays the user and must be in place before OnCommand, which runs the modal
         // dialog.
         platform::Dialog::SetModalHook<CModGrp>([](CModGrp& d) {
           d.SetItemText(CModGrp::kNameEdit, "Service");
           d.PressButton(IDOK);
           return d.result();
         });
         Select(TK_GROUPS, {kGroup});
         TheTree()->OnCommand(kCmdGroupModify, 0);
       },
       TOKEN_GROUP_NAME, kGroup, "Support", [] { return Group().name.Bytes(); }},
      {"GroupModifyType", SeedGroup,
       [] {
         // Only the type is chosen here; the name stays "Sales" as seeded.
         platform::Dialog::SetModalHook<CModGrp>([](CModGrp& d) {
           Choose(d, CModGrp::kTypeCombo, "Sequential");
           d.PressButton(IDOK);
           return d.result();
         });
         Select(TK_GROUPS, {kGroup});
         TheTree()->OnCommand(kCmdGroupModify, 0);
       },
       TOKEN_GROUP_TYPE, kGroup, "1", [] { return testsupport::HexField(static_cast<std::uint32_t>(Group().type)); }},
      {"CompanySupervisor", [](FakePbx&) {},
       [] {
         // The supervisor and the user announcement are reached by the same command; the template
         // argument tells which page the lambda drives. The page writes extension 201, stored as
         // "8001", against the announced "8002".
         SavePage<CSuperv>(TK_COMPANIES, 0, kCmdCompanyOperator, [](CSuperv& p) {
           p.PressButton(CSuperv::kExtRadio);
           ChooseStarting(p.ControlAs<QComboBox>(CSuperv::kTargetCombo), "201");
         });
       },
       TOKEN_COMPANY_SUPERVISOR, CompanyItemId(0), "8002",
       [] { return testsupport::HexField(TheConfigImage().companies.FindByKey(0)->supervisor); }},
      {"CompanyUserAnnouncement", [](FakePbx&) {},
       [] {
         SavePage<CUserAnn>(TK_COMPANIES, 0, kCmdCompanyOperator, [](CUserAnn& p) {
           ChooseStarting(p.ControlAs<QComboBox>(CUserAnn::kModeCombo), "Day mode");
         });
       },
       TOKEN_USER_ANNOUNCEMENT, ModeItemId(0), "0",
       [] { return testsupport::HexField(static_cast<std::uint32_t>(TheConfigImage().companies.FindByKey(0)->userAnnouncement - 1)); }},
      {"WorkingModeRename", [](FakePbx&) {},
       [] {
         // Two dialogs are nested: Modify in the mode list opens CModMode, so both hooks are set
         // before the command runs.
         platform::Dialog::SetModalHook<CModMode>([](CModMode& d) {
           d.SetItemText(CModMode::kNameEdit, "Daytime");
           d.PressButton(IDOK);
           return d.result();
         });
         platform::Dialog::SetModalHook<CMFList>([](CMFList& d) {
           // Row data 1 is the working mode's number, the same 1 that is or-ed into the announced
           // token and looked up by the reader.
           d.List()->SelectRowsWithData({1});
           d.PressButton(CMFList::kModifyButton);
           // The rename was already confirmed by OK in the inner dialog, so the list itself can
           // close with Cancel.
           return IDCANCEL;
         });
         Select(TK_COMPANIES, {0});
         TheTree()->OnCommand(kCmdCompanyWorkingModes, 0);
       },
       static_cast<std::uint16_t>(TOKEN_MODE_NAME | 1), ModeItemId(0), "Daylight",
       [] { return FindWorkingMode(TheConfigImage().companies.FindByKey(0)->modes, 1)->name.Bytes(); }},
  };
  return cases;
}

class GroupPagesChattyPeerTest : public AnnouncedWhileSaving, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(GroupPagesChattyPeerTest, TheRecordShowsWhatThePbxAnnouncedWhileThePageWrote) { Run(Cases()[GetParam()], /*anyPrompt=*/true); }

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Pages, GroupPagesChattyPeerTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(Cases()[info.param].name);
                         });

}  // namespace
}  // namespace linktest::group_pages_chatty
