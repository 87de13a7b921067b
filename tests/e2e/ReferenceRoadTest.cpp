// No record is left naming an erased one: for every entry of the program's
// list of reference fields, a record of the office names a target, the user
// erases the target from the tree while connected to the fake PBX, and the
// reference is gone from the record, from the data memory and from the PBX
// (or, for the references kept on purpose, is still there in all three).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../shell/LinkFixture.h"
#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "kit/EraseDlg.h"
#include "kit/TableModule.h"
#include "platform/ui/Dialog.h"
#include "rules/ReferenceFields.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/StoredItems.h"
#include "trunks/TrunkNumber.h"

namespace linktest {
namespace {

using office::kDesk;
using office::kLoopPhone;
using office::kReception;

// Targets the walk erases, beside the office's extensions, group 0x2000,
// company 0, public-directory entries 0 and 1 and carrier 0x0B01.
constexpr std::uint16_t kLine = 0x4001;      // trunk line 0-1
constexpr std::uint16_t kNumberA = 0x0201;   // trunk numbers
// Holds the register link to kNumberA, so it has to be a second number that outlives the erase of
// the first.
constexpr std::uint16_t kNumberB = 0x0202;
// In the route mask walk the text "3" is bits 0 and 1; erasing this route clears bit 1, and the
// item is expected to read "1|".
constexpr std::uint16_t kRoute = 0x0301;     // route 1: bit 1 of a route mask
// In the barring mask walk "5" is bits 0 and 2; with bit 2 cleared "1|" remains, so the other
// table's bit must survive.
constexpr std::uint16_t kBarring = 0x0802;   // barring table 2: bit 2 of a barring mask
// Item texts write this key as "e00": keys appear there in hexadecimal, without prefix or leading
// zero.
constexpr std::uint16_t kDdi = 0x0E00;       // DDI table 0, entry 0 to the desk
// Tokens and ids are separate numbers: 0x2001 is this group's id, and in PutTargets also the token
// of the trunk line's item.
constexpr std::uint16_t kHall = 0x2001;      // group "691"
// A company's modes are items under the id 0x0500 plus its key, so those of company 3 are put at
// 0x0503.
constexpr std::uint16_t kAnnex = 3;          // company 3 with modes 0 and 1
// Shared by the system's own items and the modes of company 0, which differ in their tokens.
constexpr std::uint16_t kSystemId = 0x0500;

// One item as the fake PBX is given it; token and id together address it.
struct Item {
  std::uint16_t token;
  std::uint16_t id;
  // The separator is 0x7F because a NUL inside a literal would end the string on its conversion to
  // std::string; Put turns it into the NUL. Literals are split after \x7f because the hex escape
  // would otherwise take in the digits that follow.
  std::string text;  // fields separated by 0x7F
};

// One walk: the list entry it covers, the items that make the reference, the
// erase, and what the holder's item and record hold afterwards.
struct Walk {
  // The row's token in the list, which can be the first of a range: row 0x0420 is walked with the
  // items 0x0421, 0x0422 and 0x0423, and the predicates read the matching index 1, 2 or 3.
  std::uint16_t token;
  RefTarget target;
  // Part of what FindWalk matches. It also decides the outcome: Kept expects the reference to
  // stay, the other values expect it gone.
  RefClearing clearing;
  // The item texts are compared for the front item alone. Further items complete the situation,
  // such as 0x012F with "3", which puts the loop phone in company 3 so that a mode of that company
  // applies to it.
  std::vector<Item> items;  // the holder's item first
  // Picks the tree root whose leaves are searched for the erased key.
  int kind;                 // the tree's erase of the target
  std::uint16_t erased;
  // A lone "|" differs from null: the item stays with one empty field, as for a route left without
  // trunk lines.
  const char* after;        // the holder's item afterwards ("|" ends each field); null: deleted
  // Called before and after the erase, so it has to look its record up anew each time and keep no
  // pointer to it.
  std::function<bool()> names;  // the holder's record names the target
};

// The lookup is dereferenced unchecked, so the key must belong to a record that exists. The walks
// keep to this by erasing a record other than the extension they read.
const CExtension& Ext(std::uint16_t key) { return *TheConfigImage().extensions.FindByKey(key); }
const CTrunkNumber& Number(std::uint16_t key) { return *TheConfigImage().trunkNumbers.FindByKey(key); }

// Building the list reads no configuration; that happens when a predicate is called, so
// EveryWalkHasItsRowInTheList can use it without a connection. Token, target and clearing together
// must be unique: FindWalk returns the first match, and a second walk with the same three would
// not run.
std::vector<Walk> Walks() {
  using T = RefTarget;
  using C = RefClearing;
  // Some references go through a second record. In the 0x0423 walk the shared line names entry
  // 0x3600 of the DDI table, and that entry names the desk, 0x8001; erasing the desk takes the
  // entry and with it the shared line. Where an item holds more than the reference, the rest must
  // survive: the members 8001 and 8002 become 8002, and a directory entry starting with 301 gets 0
  // in that field while its number and name stay.
  return {
      // The extensions' links, then the fields of one number the list clears.
      {0x0122, T::Extension, C::Field, {{0x0122, kReception, "8001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return Ext(kReception).wrongDialDestination == kDesk; }},
      {0x0122, T::Group, C::Field, {{0x0122, kReception, "2001"}}, TK_GROUPS, kHall, nullptr,
       [] { return Ext(kReception).wrongDialDestination == kHall; }},
      {0x0125, T::TrunkLine, C::Field, {{0x0125, kLoopPhone, "4001\x7f" "5550001"}}, TK_TRUNK_LINES, kLine, nullptr,
       [] { return Ext(kLoopPhone).privateLine == kLine || !Ext(kLoopPhone).privateLineText.empty(); }},
      {0x0433, T::Extension, C::Field, {{0x0433, kReception, "8001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return Ext(kReception).associated == kDesk; }},
      {0x0434, T::Extension, C::Field, {{0x0434, kLoopPhone, "8001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return Ext(kLoopPhone).ipAssociated == kDesk; }},
      {0x2111, T::TrunkNumber, C::Field, {{0x2111, kNumberB, "201"}}, TK_TRUNK_NUMBERS, kNumberA, nullptr,
       [] { return Number(kNumberB).registerLink == kNumberA; }},
      // The extensions' structured references.
      {0x011B, T::DdiTable, C::Cascade, {{0x011B, kReception, "e00"}}, TK_DDI, kDdi, nullptr,
       [] { return Ext(kReception).ddiTable == kDdi; }},
      {0x0114, T::Route, C::Cascade, {{0x0114, kReception, "301"}}, TK_ROUTES, kRoute, nullptr,
       [] { return Ext(kReception).defaultRoute == kRoute; }},
      {0x01F0, T::Route, C::Cascade, {{0x01F1, kReception, "3"}}, TK_ROUTES, kRoute, "1|",
       [] { return (Ext(kReception).routes[1] & 2u) != 0; }},
      {0x01C0, T::BarringTable, C::Cascade, {{0x01D0, kReception, "5"}}, TK_BARRING_TABLES, kBarring, "1|",
       [] { return (Ext(kReception).extensionBarring[0] & 4u) != 0; }},
      {0x0800, T::WorkingMode, C::Cascade, {{0x0802, kLoopPhone, "40033"}, {0x012F, kLoopPhone, "3"}}, TK_COMPANIES,
       kAnnex, nullptr, [] { return Ext(kLoopPhone).keys[2] == 0x40033; }},
      // Moved to company 0, the extension takes the settings of a new mode
      // for company 0's mode 1 in place of Annex's.
      {0x01C0, T::WorkingMode, C::Cascade, {{0x01E1, kLoopPhone, "5"}, {0x012F, kLoopPhone, "3"}}, TK_COMPANIES,
       kAnnex, "1|", [] { return Ext(kLoopPhone).lockedBarring[1] == 5; }},
      {0x012F, T::Company, C::Cascade, {{0x012F, kLoopPhone, "3"}}, TK_COMPANIES, kAnnex, "0|",
       [] { return Ext(kLoopPhone).company == kAnnex; }},
      {0x0401, T::Extension, C::Cascade, {{0x0405, kReception, "8001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return Ext(kReception).diversions[4].kind == 0 && Ext(kReception).diversions[4].target == kDesk; }},
      {0x0407, T::Extension, C::Cascade, {{0x0407, kReception, "8001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return Ext(kReception).followMe.set && Ext(kReception).followMe.value == kDesk; }},
      {0x0420, T::TrunkNumber, C::Cascade, {{0x0421, kReception, "201"}}, TK_TRUNK_NUMBERS, kNumberA, nullptr,
       [] { return Ext(kReception).sharedLines[1].fieldsRead != 0; }},
      {0x0420, T::DdiTable, C::Cascade, {{0x0422, kReception, "201\x7f" "e00\x7f" "3600"}}, TK_DDI, kDdi, nullptr,
       [] { return Ext(kReception).sharedLines[2].fieldsRead != 0; }},
      {0x0420, T::DdiEntry, C::Cascade,
       {{0x0423, kReception, "201\x7f" "e00\x7f" "3600"}, {0x3600, kDdi, "1\x7f" "8001\x7f\x7f" "1\x7f" "0\x7f" "0\x7f" "0"}},
       TK_EXTENSIONS, kDesk, nullptr, [] { return Ext(kReception).sharedLines[3].fieldsRead != 0; }},
      {0x0800, T::Extension, C::Cascade, {{0x0800, kReception, "18001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return Ext(kReception).keys[0] == 0x18001; }},
      {0x0800, T::PublicDirEntry, C::Cascade, {{0x0801, kReception, "30001"}}, TK_PUBLIC_DIRECTORY, 1, nullptr,
       [] { return Ext(kReception).keys[1] == 0x30001; }},
      {0x3000, T::Extension, C::Cascade, {{0x3000, kReception, "8001\x7f" "1010101\x7f" "201\x7f" "Hi"}},
       TK_EXTENSIONS, kDesk, nullptr, [] { return !Ext(kReception).userMessages.empty(); }},
      // The trunk numbers'.
      {0x2106, T::TrunkLine, C::Cascade, {{0x2106, kNumberA, "4001"}}, TK_TRUNK_LINES, kLine, "|",
       [] { return !Number(kNumberA).lines.empty(); }},
      {0x2150, T::Extension, C::Cascade, {{0x2150, kNumberA, "8001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return Number(kNumberA).dest[TDC_ND][0] == kDesk; }},
      {0x2170, T::Extension, C::Cascade, {{0x21E1, kNumberA, "8001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return Number(kNumberA).dest[TDC_DESTINATION][1] == kDesk; }},
      {0x21B0, T::DdiTable, C::Cascade, {{0x21B0, kNumberA, "e00"}}, TK_DDI, kDdi, nullptr,
       [] { return Number(kNumberA).dest[TDC_DDI_POA][0] == kDdi; }},
      {0x2140, T::WorkingMode, C::Cascade, {{0x2161, kNumberB, "74"}, {0x2113, kNumberB, "3"}}, TK_COMPANIES, kAnnex,
       nullptr, [] { return Number(kNumberB).dest[TDC_MAX_DURATION][1] == 0x74; }},
      {0x2113, T::Company, C::Cascade, {{0x2113, kNumberB, "3"}}, TK_COMPANIES, kAnnex, "0|",
       [] { return Number(kNumberB).company == kAnnex; }},
      // Routes, groups, companies.
      {0x2301, T::TrunkLine, C::Cascade, {{0x2301, kRoute, "4001"}}, TK_TRUNK_LINES, kLine, "|",
       [] { return !TheConfigImage().routes.FindByKey(kRoute)->trunkLines.empty(); }},
      {0x2404, T::Extension, C::Cascade, {{0x2404, kHall, "8001\x7f" "8002"}}, TK_EXTENSIONS, kDesk, "8002|",
       [] { return TheConfigImage().groups.FindByKey(kHall)->members.size() == 2; }},
      {0x2406, T::Extension, C::Cascade, {{0x2406, kHall, "8001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return !TheConfigImage().groups.FindByKey(kHall)->excluded.empty(); }},
      {0x24B1, T::Extension, C::Cascade, {{0x24B1, kHall, "8001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return TheConfigImage().groups.FindByKey(kHall)->diversions[0].target == kDesk; }},
      {0x2AE0, T::Extension, C::Cascade, {{0x2AE0, 0x0600, "8001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return TheConfigImage().companies.FindByKey(0)->supervisor == kDesk; }},
      {0x2AF0, T::Extension, C::Cascade, {{0x2AF1, 0x0600, "8001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return TheConfigImage().companies.FindByKey(0)->operators[1] == kDesk; }},
      // DDI, least-cost routing, system, phone boxes.
      {0x3600, T::Extension, C::Cascade, {{0x3600, kDdi, "1\x7f" "8001\x7f\x7f" "1\x7f" "0\x7f" "0\x7f" "0"}},
       TK_EXTENSIONS, kDesk, nullptr, [] { return TheConfigImage().ddiTables.FindByKey(kDdi)->EntryCount() != 0; }},
      {0x3105, T::Route, C::Cascade, {{0x3105, 0x0B01, "301"}}, TK_ROUTES, kRoute, nullptr,
       [] { return TheConfigImage().lcr.FindCarrier(0x0B01)->selection == kRoute; }},
      {0x310A, T::Extension, C::Kept, {{0x310A, 0x0B01, "8001"}}, TK_EXTENSIONS, kDesk, "8001|", [] { return true; }},
      {0x3105, T::TrunkLine, C::Cascade, {{0x3105, 0x0B01, "4001"}}, TK_TRUNK_LINES, kLine, nullptr,
       [] { return TheConfigImage().lcr.FindCarrier(0x0B01)->selection == kLine; }},
      {0x2726, T::TrunkNumber, C::Field, {{0x2726, kSystemId, "201"}}, TK_TRUNK_NUMBERS, kNumberA, nullptr,
       [] { return TheConfigImage().system.Record().backupNetworkNumber.present != 0; }},
      {0x2727, T::Route, C::Field, {{0x2727, kSystemId, "301"}}, TK_ROUTES, kRoute, nullptr,
       [] { return TheConfigImage().system.Record().backupRoute.present != 0; }},
      {0x0129, T::TrunkNumber, C::Field, {{0x0129, kLoopPhone, "201"}}, TK_TRUNK_NUMBERS, kNumberA, nullptr,
       [] { return Ext(kLoopPhone).phoneOption129 == kNumberA; }},
      {0x2D20, T::Route, C::Cascade, {{0x2D20, 5, "301\x7f" "0\x7f" "0612\x7f" "Bank"}}, TK_ROUTES, kRoute,
       "0|0|0612|Bank|", [] { return TheConfigImage().publicDir.FindByKey(5)->routeSelection == kRoute; }},
      {0x2D20, T::TrunkLine, C::Cascade, {{0x2D20, 5, "4001\x7f" "0\x7f" "0612\x7f" "Bank"}}, TK_TRUNK_LINES, kLine,
       "0|0|0612|Bank|", [] { return TheConfigImage().publicDir.FindByKey(5)->routeSelection == kLine; }},
      {0x0300, T::Route, C::Cascade, {{0x0304, kReception, "301\x7f" "0555\x7f" "Home"}}, TK_ROUTES, kRoute,
       "0|0555|Home|", [] { return TheConfigImage().extensions.FindByKey(kReception)->FindEntryByIndex(4)->selection == kRoute; }},
      {0x0300, T::TrunkLine, C::Cascade, {{0x0304, kReception, "4001\x7f" "0555\x7f" "Home"}}, TK_TRUNK_LINES, kLine,
       "0|0555|Home|", [] { return TheConfigImage().extensions.FindByKey(kReception)->FindEntryByIndex(4)->selection == kLine; }},
      {0x2712, T::Route, C::Cascade, {{0x2712, kSystemId, "301"}}, TK_ROUTES, kRoute, "0|",
       [] { return TheConfigImage().system.Record().remoteAccessRoute == kRoute; }},
      {0x2790, T::Extension, C::Kept, {{0x2790, kSystemId, "8001"}}, TK_EXTENSIONS, kDesk, "8001|",
       [] { return true; }},
      // Two boxes of the extension: both go.
      {0x3801, T::Extension, C::Cascade, {{0x3801, 2, "8001"}, {0x3801, 1, "8001"}}, TK_EXTENSIONS, kDesk, nullptr,
       [] { return TheConfigImage().phoneBoxes.FindByKey(1) || TheConfigImage().phoneBoxes.FindByKey(2); }},
  };
}

// Entries whose target the tree does not erase; each has its own test.
struct Elsewhere {
  std::uint16_t token;
  RefTarget target;
  // Printed when the row is missing from the list; nothing here runs or looks up the named test.
  const char* test;
};
// A row of the list without a walk passes if its token and target are found here, so an entry
// belongs here just when another test covers that erase.
constexpr Elsewhere kElsewhere[] = {
    {0x0800, RefTarget::PrivateDirEntry, "PrivateDirPageTest.EraseDeletesTheEntriesAndTheOwnKeysThatDialThem"},
    {0x6010, RefTarget::Intercall, "DdiIntercallDeleteTest.AnErasedExtensionTakesItsEntriesAndDestinations"},
    {0x3904, RefTarget::Route, "NetworkNodeRecordsTest.ARemovedRouteOrTrunkLineLeavesItsNodesWithoutSelection"},
    {0x3904, RefTarget::TrunkLine, "NetworkNodeRecordsTest.ARemovedRouteOrTrunkLineLeavesItsNodesWithoutSelection"},
    {0x0116, RefTarget::None, "ErasedReferencesTest.AVoiceMailPortsRemovalKeepsTheAssignmentsOfOtherExtensions"},
};

// The parameter is an index into ReferenceFields(), so each row is a test of its own with a fresh
// fixture. Items go into the fake PBX first, ConnectAndRead then brings them into the program, and
// the erase and the comparisons need that connection.
class ReferenceRoadTest : public LinkFixture, public testing::WithParamInterface<std::size_t> {
 protected:
  void TearDown() override {
    // The hooks are static and outlive the fixture; left set, the one for the erase dialog would
    // answer in the next test too.
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
  void Put(const Item& item) {
    // A copy, since the walk's item is const. The members "8001" and "8002" with 0x7F between them
    // become 8001, NUL, 8002. Every 0x7F is replaced, so a text cannot carry that byte as a
    // character.
    std::string value = item.text;
    std::replace(value.begin(), value.end(), '\x7f', '\0');
    fake_.SetItem(item.token, item.id, testsupport::bytes::Text(value));
  }
  // What the walks need beside the office.
  void PutTargets() {
    // Companies 0 and 3 both get modes 0 and 1, so that mode 1 of Annex has a counterpart once the
    // loop phone moves to company 0. The route starts without trunk lines; the walk that needs one
    // puts 0x2301 again.
    for (const Item& item : std::vector<Item>{
             {0x27A0, 0x0500, "Day"}, {0x27A1, 0x0500, "Night"},
             {0x7001, kAnnex, "Annex"}, {0x27A0, 0x0500 + kAnnex, "Day"}, {0x27A1, 0x0500 + kAnnex, "Night"},
             {0x2001, kLine, "100"},
             {0x2102, kNumberA, "0612345"}, {0x2102, kNumberB, "0654321"},
             {0x2301, kRoute, ""},
             {0x2C01, kBarring, "\x7f"},
             {0x3500, kDdi, "Day"}, {0x3501, kDdi, "0"},
             {0x2401, kHall, "691"}, {0x2402, kHall, "Hall"},
         })
      Put(item);
  }
  // The tree's Erase of the key, confirmed.
  void EraseFromTree(int kind, std::uint16_t key) {
    // Takes the mark off every other leaf as well, so that the erase covers this key alone. A key
    // the tree lacks leaves nothing selected.
    for (auto& leaf : TheTree()->Root(kind).leaves) leaf->selected = leaf->key == key ? 1 : 0;
    // Set before the command because the dialog is modal: its answer has to come while
    // TreeMenuCommand is still running.
    platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
      d.PressButton(platform::IDOK);
      return d.result();
    });
    ASSERT_TRUE(TreeMenuCommand(kind, ID_ERASE));
    // Lets the messages posted during the erase run, so that the comparisons see its finished
    // result.
    platform::DrainPostedMessages();
  }
  std::string OnPbx(std::uint16_t token, std::uint16_t id) const {
    const auto value = fake_.Item(token, id);
    // The text StoredFields also gives for a missing item, so one expected string serves both
    // comparisons.
    if (!value) return "<none>";
    // Built from the byte range, which keeps the NULs inside the value. Each then shows as "|": 0,
    // NUL, 0555, NUL reads "0|0555|".
    std::string text(value->begin(), value->end());
    std::replace(text.begin(), text.end(), '\0', '|');
    return text;
  }
};

// The result points into the vector passed in, so the caller must keep that alive; null means the
// row has no walk.
const Walk* FindWalk(const std::vector<Walk>& walks, const ReferenceField& ref) {
  // All three have to match. Token 0x01C0 alone, for instance, fits both the barring table walk
  // and a working mode walk.
  for (const Walk& walk : walks)
    if (walk.token == ref.token && walk.target == ref.target && walk.clearing == ref.clearing) return &walk;
  return nullptr;
}

TEST_P(ReferenceRoadTest, TheErasedTargetIsNamedNoMore) {
  const ReferenceField& ref = ReferenceFields()[GetParam()];
  // The test's name carries just the index, so the trace is what tells which row failed.
  SCOPED_TRACE(testing::Message() << std::hex << ref.token << " " << ref.holder << ": " << ref.field);
  if (ref.clearing == RefClearing::NoRecord) return;  // names nothing an erase could leave behind
  // Held in a local because the walk found below is a pointer into it.
  const std::vector<Walk> walks = Walks();
  const Walk* walk = FindWalk(walks, ref);
  if (!walk) {
    // The clearing is not compared here. A row added to the list fails at this point until it has
    // a walk or an entry in kElsewhere.
    const bool elsewhere = std::any_of(std::begin(kElsewhere), std::end(kElsewhere), [&](const Elsewhere& e) {
      return e.token == ref.token && e.target == ref.target;
    });
    EXPECT_TRUE(elsewhere) << "no walk for this reference";
    return;
  }
  PutTargets();
  // Put after the targets so that a walk's item takes the place of a target's: for route 1, 0x2301
  // is first empty and then "4001".
  for (const Item& item : walk->items) Put(item);
  ConnectAndRead();
  const Item& holder = walk->items.front();
  // Without this check a walk that expects its item deleted could pass although the item had never
  // been read.
  ASSERT_NE(testsupport::StoredFields(holder.token, holder.id), "<none>");
  // A predicate that is false after the erase proves something only if it was true before.
  ASSERT_TRUE(walk->names()) << "the record does not name the target before the erase";

  EraseFromTree(walk->kind, walk->erased);
  // The erase must not cost the connection: the PBX's copy is compared next, and it follows the
  // program only while they are linked.
  EXPECT_TRUE(connection::IsConnected());
  const std::string after = walk->after ? walk->after : "<none>";
  // The data memory and the PBX hold separate copies of the item, so each is compared; the record
  // itself is the third place.
  EXPECT_EQ(testsupport::StoredFields(holder.token, holder.id), after);
  EXPECT_EQ(OnPbx(holder.token, holder.id), after);
  // True is expected for Kept alone. The predicates of those walks return true throughout, and the
  // item texts above do the checking.
  EXPECT_EQ(walk->names(), ref.clearing == RefClearing::Kept);
}

// The other way round: every walk, and every entry tested elsewhere, has
// its row in the list, so that a row taken out of the list fails here.
TEST(ReferenceRoadWalksTest, EveryWalkHasItsRowInTheList) {
  // The clearing is left out: a row whose clearing was changed still counts as present here, and
  // shows up in TheErasedTargetIsNamedNoMore, where FindWalk no longer finds its walk.
  const auto hasRow = [](std::uint16_t token, RefTarget target) {
    const auto rows = ReferenceFields();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const ReferenceField& row) { return row.token == token && row.target == target; });
  };
  for (const Walk& walk : Walks())
    EXPECT_TRUE(hasRow(walk.token, walk.target)) << std::hex << walk.token << " " << static_cast<int>(walk.target);
  for (const Elsewhere& e : kElsewhere)
    EXPECT_TRUE(hasRow(e.token, e.target)) << std::hex << e.token << " " << e.test;
}

// The range excludes its end: with N rows the indexes run from 0 to N-1, and a row added to the
// list gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(EveryReference, ReferenceRoadTest, testing::Range<std::size_t>(0, ReferenceFields().size()));

}  // namespace
}  // namespace linktest
