// Trunk pages and dialogs saved as the user saves them while the PBX
// announces the very item a write waits for: the PBX holds what it
// announced, and the records show that, not the value the page wrote. (The
// tear-down compares every record with what the stored items make of it.)
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AnnouncedWhileSaving.h"
#include "support/ConfigGenerator.h"
#include "image/ConfigImage.h"
#include "kit/RecordSheet.h"
#include "shell/Tree.h"
#include "platform/ui/ListBox.h"
#include "trunks/ui/ModRoute.h"
#include "trunks/ui/ModTkN.h"
#include "trunks/ui/RouteTable.h"
#include "trunks/ui/RouteTkL.h"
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
using testsupport::FakePbx;

// A table of cases drives one parameterised test. Each row holds a name, a function that seeds the
// fake PBX, a function that saves through a page or dialog, the token, id and text to be
// announced, a function that reads the record back, and the text it must give. Seeding has to
// supply every item the page's record is built from, since the save looks that record up by the
// keys below.
constexpr std::uint16_t kNumber = 0x0210, kLine = 0x4000, kRoute = 0x0301;

// The table is built on the first call and lives until the program ends, so the references handed
// to the test and to the name generator stay valid.
const std::vector<AnnouncedCase>& Cases() {
  static const std::vector<AnnouncedCase> cases = {
      {"TrunkNumberOptions",
       [](FakePbx& fake) {
         fake.SetTextItem(0x2102, kNumber, "7210");
         fake.SetTextItem(0x2103, kNumber, "2");
         fake.SetTextItem(0x2113, kNumber, "0");
       },
       [] { SavePage<CTkNOpt>(TK_TRUNK_NUMBERS, kNumber, kCmdTknOptionsPage, [](CTkNOpt& p) { p.PressButton(CTkNOpt::kStsBox); }); },
       0x2103, kNumber, "202", [] { return testsupport::HexField(TheConfigImage().trunkNumbers.FindByKey(kNumber)->options); }, "202"},
      {"TrunkLineOptions",
       [](FakePbx& fake) { fake.SetTextItem(0x2001, kLine, "0"); },
       [] { SavePage<CTkLOpt>(TK_TRUNK_LINES, kLine, kCmdTrunkLineOptions, [](CTkLOpt& p) { p.PressButton(CTkLOpt::kEnblockBox); }); },
       0x2004, kLine, "21", [] { return testsupport::HexField(TheConfigImage().trunkLines.FindByKey(kLine)->options); }, "21"},
      {"RouteModify",
       [](FakePbx& fake) {
         fake.SetTextItem(0x2001, kLine, "0");
         // The seed is type 1 and the dialog chooses Sequential, which is stored as 2. The
         // announcement says 1 again, so a record reading 2 would have kept the dialog's value.
         fake.SetTextItem(0x2302, kRoute, "1");
         fake.SetTextItem(0x2301, kRoute, "4000");
       },
       [] {
         // The hook has to be in place before the command opens the dialog, because it stands in
         // for the user and supplies the result.
         platform::Dialog::SetModalHook<CModRoute>([](CModRoute& d) {
           Choose(d, CModRoute::kTypeCombo, "Sequential");
           d.PressButton(IDOK);
           return d.result();
         });
         Select(TK_ROUTES, {kRoute});
         TheTree()->OnCommand(kCmdRouteModify, 0);
       },
       0x2302, kRoute, "1", [] { return testsupport::HexField(static_cast<std::uint32_t>(TheConfigImage().routes.FindByKey(kRoute)->type)); },
       "1"},
      {"RouteTrunkLines",
       [](FakePbx& fake) {
         fake.SetTextItem(0x2001, kLine, "0");
         fake.SetTextItem(0x2001, kLine + 1, "0");
         fake.SetTextItem(0x2302, kRoute, "1");
         // Here a NUL ends each line, while the announced text below separates them with 0x7f.
         // That literal is split in two because the hex escape would otherwise take in the digits
         // of 4000.
         fake.SetItem(0x2301, kRoute, {'4', '0', '0', '0', 0, '4', '0', '0', '1', 0});
       },
       [] {
         platform::Dialog::SetModalHook<CRouteTkL>([](CRouteTkL& d) {
           auto* assigned = d.ControlAs<platform::ListBox>(CRouteTkL::kAssignedList);
           assigned->SetSel(0, true);
           // The test raises the selection notice itself before pressing the erase button.
           emit assigned->selectNotice();
           d.PressButton(CRouteTkL::kEraseButton);
           d.PressButton(IDOK);
           return d.result();
         });
         Select(TK_ROUTES, {kRoute});
         TheTree()->OnCommand(kCmdRouteTrunkLines, 0);
       },
       0x2301, kRoute, "4001\x7f" "4000",
       [] {
         // The order of the lines is kept in the text: the seed would give "4000,4001," and the
         // announcement gives "4001,4000,", so neither the old list nor a shortened one can pass.
         std::string lines;
         for (std::uint16_t line : TheConfigImage().routes.FindByKey(kRoute)->trunkLines) lines += testsupport::HexField(line) + ",";
         return lines;
       },
       "4001,4000,"},
      {"TrunkNumberModify",
       [](FakePbx& fake) {
         fake.SetTextItem(0x2102, kNumber, "7210");
         fake.SetTextItem(0x2113, kNumber, "0");
       },
       [] {
         platform::Dialog::SetModalHook<CModTkN>([](CModTkN& d) {
           // Three different numbers tell the sources apart: 7210 is seeded, 7299 typed and 7288
           // announced.
           d.SetItemText(CModTkN::kNumberEdit, "7299");
           d.PressButton(IDOK);
           return d.result();
         });
         Select(TK_TRUNK_NUMBERS, {kNumber});
         TheTree()->OnCommand(kCmdTknModify, 0);
       },
       0x2102, kNumber, "7288", [] { return TheConfigImage().trunkNumbers.FindByKey(kNumber)->number; }, "7288"},
  };
  return cases;
}

// The parameter is an index into the table, not the case itself.
class TrunkPagesChattyPeerTest : public AnnouncedWhileSaving, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(TrunkPagesChattyPeerTest, TheRecordShowsWhatThePbxAnnouncedWhileThePageWrote) { Run(Cases()[GetParam()]); }

// The range excludes its end, so five rows give indexes 0 to 4, and an added row gets its test
// without a change here.
INSTANTIATE_TEST_SUITE_P(Pages, TrunkPagesChattyPeerTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           // The case name becomes part of the test's name, so it must be unique
                           // and hold only letters, digits or underscores.
                           return std::string(Cases()[info.param].name);
                         });

}  // namespace
}  // namespace linktest::trunk_pages_chatty
