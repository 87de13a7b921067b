/*
 * Lays out, as a compile-time table, which item tokens hold a reference to another record, what
 * each one names and how an erase of the named record clears it. A Field row carries a reader from
 * fieldreaders, a Cascade row one of the functions set up ahead of the table, a Kept row a text on
 * why the item stays, and a NoRecord row has nothing to clear. The table only describes: no
 * cascade runs until a caller of ReferenceFields() picks a row and calls its function. A
 * static_assert ties the Field rows to kClearedFields, the list that ClearReferenceFields works
 * from.
 */
#include "rules/ReferenceFields.h"

#include <iterator>
#include <utility>
#include <vector>

#include "ddi_lcr/DdiRecords.h"
#include "extensions/Extension.h"
#include "extensions/ExtensionTokens.h"
#include "image/ConfigImage.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/KeyInfo.h"
#include "extensions/KeyReferences.h"
#include "rules/DdiLcrRules.h"
#include "rules/DirectorySelections.h"
#include "rules/ExtensionDelete.h"
#include "rules/SharedLineSlots.h"
#include "rules/TrunkRules.h"
#include "system/SystemRecords.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "trunks/TrunkNumber.h"

namespace {

using R = ReferenceField;
using T = RefTarget;
using C = RefClearing;

// Fetched anew by each cascade when it runs. The constants below therefore hold only function
// pointers, made from lambdas without captures, and can be built at compile time, before there is
// an image.
CConfigImage& Image() { return TheConfigImage(); }

using namespace fieldreaders;

// The cascades, each the function that clears its rows.
constexpr RefCascade kDiversions{[](std::uint16_t k) { return Image().extensions.DeleteDiversionsTo(k); }};
// Stands for two references to a DDI table: the extension's own table (0x011B) and field 2 of a
// shared line (0x0420). Both are cleared by erasing the table as a whole, so running either row
// does the work of both.
constexpr RefCascade kEraseDdiTable{[](std::uint16_t k) { return EraseDdiTable(Image().ddiTables, k); }};
// Covers the default route (0x0114) and the route bits in the masks of each mode (0x01F0 onwards);
// one erase of the route serves both rows.
constexpr RefCascade kEraseRoute{[](std::uint16_t k) { return EraseRoute(Image().routes, k); }};
// One call answers for all 48 tokens of its row, the three mask runs that start at 0x01C0, 0x01D0
// and 0x01E0 with 16 tokens each.
constexpr RefCascade kEraseBarringTable{[](std::uint16_t k) { return EraseBarringTable(Image().barringTables, k); }};
// Fills the second slot of RefCascade, the one called with a company and a mode: a mode number
// alone would not say whose mode it is. The first slot is null, so a caller must choose the slot
// by what the row names.
constexpr RefCascade kExtensionModes{nullptr, [](std::uint8_t c, int m) {
                                       // Also serves the programmable keys whose service code
                                       // switches to a mode (type 4 in the 0x0800 row), since this
                                       // function clears them together with the masks.
                                       return Image().extensions.DeleteWorkingModeReferences(c, m);
                                     }};
// The third slot takes a company number alone. As the row says, the extension is not left without
// a company but goes to company 0.
constexpr RefCascade kExtensionCompany{nullptr, nullptr,
                                       [](std::uint8_t c) { return Image().extensions.DeleteCompanyReferences(c); }};
// For field 1 of a shared line. The three fields of one 0x0420 item name three kinds of record, so
// the item has three rows, each with its own cascade.
constexpr RefCascade kSharedLinesOfTrunkNumber{[](std::uint16_t k) { return ClearSharedLinesOfTrunkNumber(k); }};
// A DDI entry is named by its table's key and its number.
constexpr RefCascade kSharedLinesOfDdiEntry{nullptr, nullptr, nullptr,
                                            [](std::uint16_t table, std::uint16_t entry) {
                                              // Uses the fourth slot, made for names of two
                                              // numbers. The order is table key first and entry
                                              // number second; both are 16-bit, so the compiler
                                              // would not notice them exchanged.
                                              return ClearSharedLinesOfDdiEntry(table, entry);
                                            }};
// Looks through the programmable keys for those of the object type that name this record.
// ClearKeysPointingTo takes a list of targets, hence the braces around the single key.
constexpr RefCascade kObjectKeys{[](std::uint16_t k) {
  return ClearKeysPointingTo(Image().extensions, kKeyTypeObject, {k});
}};
// The number passed is the entry's index, its short number, and not a record key, although it goes
// through the same first slot as the record keys do.
constexpr RefCascade kPublicDirKeys{[](std::uint16_t index) {
  return ClearKeysPointingTo(Image().extensions, kKeyTypePublicDirectory, {index});
}};
// A private-directory entry is named by its owner and its index.
constexpr RefCascade kPrivateDirKeys{nullptr, nullptr, nullptr, [](std::uint16_t owner, std::uint16_t index) {
                                       // The owner is looked up first because an index means
                                       // something only within one extension: entry 3 of one
                                       // private directory has nothing to do with entry 3 of
                                       // another, so only the owner's own keys are gone through.
                                       const CExtension* ext = Image().extensions.FindByKey(owner);
                                       // An owner that no longer exists counts as success: no keys
                                       // of its own are left to clear.
                                       return !ext || ClearOwnKeysPointingTo(*ext, KEY_TYPE_PRIVATE_DIR, {index});
                                     }};
// Shared by four rows: the private-directory entries (0x0300) and the public-directory entries
// (0x2D20), each once for routes and once for trunk lines. The key itself tells which of the two
// kinds is meant.
constexpr RefCascade kDirectorySelections{[](std::uint16_t k) { return ClearDirectorySelectionsTo(k); }};
// Works on the extension as a whole and not on one field. The row for the user messages uses it
// because the messages go with the extension, so running that row does far more than clear a
// caller key.
constexpr RefCascade kDeleteExtension{[](std::uint16_t k) { return DeleteExtension(Image().extensions, k); }};
// DeleteLineFromLists, reached through the table's cascade of a trunk-line key.
constexpr RefCascade kLineLists{[](std::uint16_t k) { return Image().trunkNumbers.DeleteReferencesTo(k); }};
// Serves both the ND destination (0x2150) and the destinations from 0x2170, so either row clears
// the key from both.
constexpr RefCascade kTrunkDestinations{[](std::uint16_t k) { return Image().trunkNumbers.ClearDestination(k); }};
// Clears the table from the trunk numbers only. The extension's references to the same table are
// under the cascade of EraseDdiTable.
constexpr RefCascade kTrunkDdiTables{[](std::uint16_t k) { return Image().trunkNumbers.ClearDdiTable(k); }};
// Its row spans 12 runs of 16 tokens, 192 in all, from 0x2140 to 0x21FF. The rows at 0x2150,
// 0x2170 and 0x21B0 lie inside that span: the same item belongs to a mode and also names a
// destination or a table, and each of these references needs its own row.
constexpr RefCascade kTrunkModeRefs{nullptr, [](std::uint8_t c, int m) {
                                   return Image().trunkNumbers.DeleteWorkingModeReferences(c, m);
                                 }};
// The counterpart of the extensions' company cascade: the trunk numbers of the company go to
// company 0.
constexpr RefCascade kTrunkCompany{nullptr, nullptr,
                                   [](std::uint8_t c) { return Image().trunkNumbers.DeleteCompanyReferences(c); }};
// Takes a trunk-line key out of the line lists of the routes (0x2301); the lists of the trunk
// numbers are a separate table with a separate cascade.
constexpr RefCascade kRouteLines{[](std::uint16_t k) { return Image().routes.DeleteReferencesTo(k); }};
// One call covers both lists of a group, the members (0x2404) and the exclusions (0x2406), which
// is why two rows share it.
constexpr RefCascade kGroupMembers{[](std::uint16_t k) { return Image().groups.DeleteMember(k); }};
// Separate from the membership: a group can divert to an extension that is not one of its members,
// so DeleteMember does not stand in for this call.
constexpr RefCascade kGroupDiversions{[](std::uint16_t k) { return Image().groups.ClearDiversionsTo(k); }};
// Covers the supervisor of a company (0x2AE0) and its operators, one for each of the 16 modes from
// 0x2AF0.
constexpr RefCascade kSupervisors{[](std::uint16_t k) { return Image().companies.DeleteReferencesTo(k); }};
// Here the holder goes and not just the field: a DDI entry whose destination is the key is
// deleted. Shared lines that reached the entry have to be cleared as well, which EraseReferencesTo
// does from a list taken beforehand.
constexpr RefCascade kDdiDestinations{[](std::uint16_t k) { return Image().ddiTables.DeleteEntriesTo(k); }};
// A carrier has one selection item (0x3105) that can name a route or a trunk line, so two rows
// with different targets share this cascade.
constexpr RefCascade kCarrierSelections{[](std::uint16_t k) { return Image().lcr.DeleteReferencesTo(k); }};
constexpr RefCascade kIntercallDestinations{[](std::uint16_t k) { return Image().intercall.DeleteReferencesTo(k); }};
// There is only one system record, so the key passed is the route being erased and no holder has
// to be named.
constexpr RefCascade kRemoteAccessRoute{[](std::uint16_t k) { return Image().system.DeleteReferencesTo(k); }};
// Each phone box assigned to the extension is removed as a whole, not left without an extension.
constexpr RefCascade kPhoneBoxes{[](std::uint16_t k) { return Image().phoneBoxes.DeleteBoxesOf(k); }};
// As with the carriers, one item (0x3904) names either a route or a trunk line and has a row for
// each.
constexpr RefCascade kVpnSelections{[](std::uint16_t k) { return Image().networkNodes.DeleteReferencesTo(k); }};

// Items that name no record: a run of a holder's own values.
constexpr ReferenceField Own(std::uint16_t token, int count, const char* holder, const char* field) {
  // The target None, the empty reader and the empty cascade go together: such a row only accounts
  // for its tokens and offers a caller nothing to run.
  return {token, count, holder, field, T::None, 0, C::NoRecord, "", {}, {}};
}
// The same for the tokens first to last. A run of items that name no record
// stops short of every token whose item names one (those have their rows
// above it), so that a missing row leaves its token without any.
constexpr ReferenceField OwnSpan(std::uint16_t first, std::uint16_t last, const char* holder, const char* field) {
  // Both ends are included: 0x0117 to 0x011A gives 4 tokens, and equal ends give 1. Nothing here
  // checks the order of the ends, so `last` must not be below `first`.
  return Own(first, last - first + 1, holder, field);
}

// Shared by the eight runs of 0x01xx that lie between the rows naming a record. When a token in
// one of these runs begins to name a record, split the run around it and give the token its own
// row.
constexpr const char* kExtensionOwn1 = "every other item of class 0x01: its own numbers, texts, options and times";
// Its runs fit around the reference rows: the diversions take 12 tokens from 0x0401, so they end
// at 0x040C and the next run starts at 0x040D.
constexpr const char* kExtensionOwn4 =
    "every other item of class 0x04: diversion numbers and times, Intercall channel, time-diversion timeout";
// Used by four runs, all below 0x2140, where the items of the working modes begin; 0x2106, 0x2111
// and 0x2113 are left out because they name a record.
constexpr const char* kTrunkNumberOwn =
    "every other item of class 0x21: number, name, options, SIP settings, timeouts and greetings";
// The diversion numbers meant here are plain digits; the diversion targets that are keys have
// their own row at 0x24B1 to 0x24B3.
constexpr const char* kGroupOwn = "number, name, type, options, call limit, timeouts, diversion numbers";
// The runs leave out 0x2712, 0x2726 and 0x2727, which name a route or a trunk number, and the
// automatic selections from 0x2790.
constexpr const char* kSystemOwn =
    "every other item of class 0x27: the system's own values, speed dials, mode names and switching times";

// A row covers `count` tokens in sequence: the private directory with 30 from 0x0300 ends at
// 0x031D, and the run after it starts at 0x031E. A token is repeated when its item can name
// several kinds of record or holds several references, so a search by token must not stop at the
// first match. Field rows have to keep the order of kClearedFields, and a new one needs its entry
// there too. The texts in Cascade rows are descriptions; the function that runs is the last
// member.
constexpr ReferenceField kFields[] = {
    // ---- Extensions (id = extension key) ----
    {0x0122, 1, "extension", "wrong-dialling destination", T::Extension, 0, C::Field, "", kWrongDial, {}},
    {0x0122, 1, "extension", "wrong-dialling destination", T::Group, 0, C::Field, "", kWrongDial, {}},
    {0x0125, 1, "extension", "private line: trunk-line key (field 1; field 2 its number)", T::TrunkLine, -1,
     C::Field, "", kPrivateLine, {}},
    {0x0433, 1, "extension", "associated extension", T::Extension, KEY_NONE, C::Field, "", kAssociated, {}},
    {0x0434, 1, "extension", "IP-phone pairing", T::Extension, KEY_NONE, C::Field, "", kIpAssociated, {}},
    {0x0129, 1, "extension", "the IP phone's associated trunk number", T::TrunkNumber, KEY_NONE, C::Field, "",
     kAssociatedTrunk, {}},
    {0x011B, 1, "extension", "DDI table", T::DdiTable, -1, C::Cascade, "EraseDdiTable", {}, kEraseDdiTable},
    {0x0114, 1, "extension", "default route", T::Route, KEY_NONE, C::Cascade, "EraseRoute", {}, kEraseRoute},
    {0x01F0, kWorkingModeSlots, "extension, per mode", "route mask bit", T::Route, 0, C::Cascade, "EraseRoute", {},
     kEraseRoute},
    {0x01C0, 3 * 16, "extension, per mode (0x01C0, 0x01D0, 0x01E0)", "barring mask bit", T::BarringTable, 0,
     C::Cascade, "EraseBarringTable", {}, kEraseBarringTable},
    {0x01C0, 4 * 16, "extension, per mode (0x01C0 to 0x01F0)", "the mode's barring and route masks",
     T::WorkingMode, 0, C::Cascade, "CExtensionRecords::DeleteWorkingModeReferences", {}, kExtensionModes},
    {0x012F, 1, "extension", "company", T::Company, 0, C::Cascade,
     "CExtensionRecords::DeleteCompanyReferences (to company 0)", {}, kExtensionCompany},
    {0x0116, 1, "extension", "voice-mail destination key (field 1), with its times", T::None, 0, C::Kept,
     "a voice mail's destination key is its port's, not a record's: it is changed only by the voice mail's "
     "assignment; the items stay when the port goes, as the voice mail's assignment then shows them",
     {}, {}},
    {0x0401, 12, "extension, diversions (0x0401, 0x0403, 0x0405, 0x0408, 0x040A, 0x040C)", "key target",
     T::Extension, 0, C::Cascade, "CExtensionRecords::DeleteDiversionsTo", {}, kDiversions},
    {0x0407, 1, "extension", "Follow me", T::Extension, 0, C::Cascade, "CExtensionRecords::DeleteDiversionsTo", {},
     kDiversions},
    {0x0420, kSharedLines, "extension, per shared line", "trunk number (field 1)", T::TrunkNumber, 0, C::Cascade,
     "ClearSharedLinesOfTrunkNumber (EraseReferencesTo)", {}, kSharedLinesOfTrunkNumber},
    {0x0420, kSharedLines, "extension, per shared line", "DDI table (field 2)", T::DdiTable, 0, C::Cascade,
     "ClearSharedLinesOfDdiTable (EraseDdiTable)", {}, kEraseDdiTable},
    {0x0420, kSharedLines, "extension, per shared line", "DDI entry token (field 3)", T::DdiEntry, 0, C::Cascade,
     "ClearSharedLinesOfDdiEntry (DeleteDdiEntry, EraseReferencesTo); FollowDdiEntry when the entry changes item "
     "(StoreDdiEntry)",
     {}, kSharedLinesOfDdiEntry},
    {0x0300, 30, "extension, per private-directory entry", "route or trunk-line selection (field 1)",
     T::Route, 0, C::Cascade, "ClearDirectorySelectionsTo (EraseReferencesTo)", {}, kDirectorySelections},
    {0x0300, 30, "extension, per private-directory entry", "route or trunk-line selection (field 1)",
     T::TrunkLine, 0, C::Cascade, "ClearDirectorySelectionsTo (EraseReferencesTo)", {}, kDirectorySelections},
    {0x0800, kExtensionKeyWords, "extension, per programmable key", "object key (type 1)", T::Extension, -1,
     C::Cascade, "ClearKeysPointingTo after each erase (the erase dialog, EraseTrunkLinesOnPort, node deletions)", {},
     kObjectKeys},
    {0x0800, kExtensionKeyWords, "extension, per programmable key", "public-directory index (type 3)",
     T::PublicDirEntry, -1, C::Cascade,
     "ClearKeysPointingTo (the erase dialog, ErasePublicDirEntry); MovePublicDirKeys when an entry moves", {},
     kPublicDirKeys},
    {0x0800, kExtensionKeyWords, "extension, per programmable key", "private-directory index (type 2)",
     T::PrivateDirEntry, -1, C::Cascade,
     "ClearOwnKeysPointingTo (the private directory's erase); MoveOwnKeysPointingTo when an entry moves", {},
     kPrivateDirKeys},
    {0x0800, kExtensionKeyWords, "extension, per programmable key", "service code switching to a mode (type 4)",
     T::WorkingMode, -1, C::Cascade,
     "ClearModeSwitchKeys (CExtensionRecords::DeleteWorkingModeReferences, DeleteCompanyReferences)", {},
     kExtensionModes},
    {0x3000, 256, "extension, per user message", "caller key (date, caller number and text name none)",
     T::Extension, KEY_NONE, C::Cascade,
     "DeleteExtension (the messages go)", {}, kDeleteExtension},
    OwnSpan(0x0100, 0x0113, "extension", kExtensionOwn1),
    OwnSpan(0x0115, 0x0115, "extension", kExtensionOwn1),
    OwnSpan(0x0117, 0x011A, "extension", kExtensionOwn1),
    OwnSpan(0x011C, 0x0121, "extension", kExtensionOwn1),
    OwnSpan(0x0123, 0x0124, "extension", kExtensionOwn1),
    OwnSpan(0x0126, 0x0128, "extension", kExtensionOwn1),
    OwnSpan(0x012A, 0x012E, "extension", kExtensionOwn1),
    OwnSpan(0x0130, 0x01BF, "extension", kExtensionOwn1),
    // The entries' number and name are in the items of the selection rows
    // above; these are past the last entry and not loaded.
    OwnSpan(0x031E, 0x03FF, "extension, private directory", "items past the last entry (not loaded)"),
    OwnSpan(0x0400, 0x0400, "extension", kExtensionOwn4),
    OwnSpan(0x040D, 0x041F, "extension", kExtensionOwn4),
    OwnSpan(0x042A, 0x0432, "extension", kExtensionOwn4),
    OwnSpan(0x0435, 0x04FF, "extension", kExtensionOwn4),
    // Keys of other types (speed dial, custom, unused) share the items of
    // the key rows above; these are past the last key and not loaded.
    OwnSpan(0x0800 + kExtensionKeyWords, 0x0FFF, "extension", "positions past the last key (not loaded)"),
    Own(0x2900, 256, "extension or group (by the id)", "ACD numbers"),
    // ---- Trunk lines, trunk numbers (id = the line's or number's key) ----
    Own(0x2000, 256, "trunk line", "port and options"),
    {0x2111, 1, "trunk number", "register link", T::TrunkNumber, 0, C::Field, "", kRegisterLink, {}},
    {0x2106, 1, "trunk number", "trunk-line list", T::TrunkLine, 0, C::Cascade,
     "CTrunkNumberRecords::DeleteLineFromLists", {}, kLineLists},
    {0x2150, 16, "trunk number, per mode", "ND destination", T::Extension, 0, C::Cascade,
     "CTrunkNumberRecords::ClearDestination", {}, kTrunkDestinations},
    {0x2170, 16, "trunk number, per mode (0x2170 to 0x21E0)", "destinations", T::Extension, 0, C::Cascade,
     "CTrunkNumberRecords::ClearDestination", {}, kTrunkDestinations},
    {0x21B0, 16, "trunk number, per mode", "DDI table", T::DdiTable, 0, C::Cascade,
     "CTrunkNumberRecords::ClearDdiTable", {}, kTrunkDdiTables},
    {0x2140, 12 * 16, "trunk number, per mode (0x2140 to 0x21F0)", "the mode's settings, maximum duration included",
     T::WorkingMode, 0, C::Cascade, "CTrunkNumberRecords::DeleteWorkingModeReferences", {}, kTrunkModeRefs},
    {0x2113, 1, "trunk number", "company", T::Company, 0, C::Cascade,
     "CTrunkNumberRecords::DeleteCompanyReferences (to company 0)", {}, kTrunkCompany},
    OwnSpan(0x2100, 0x2105, "trunk number", kTrunkNumberOwn),
    OwnSpan(0x2107, 0x2110, "trunk number", kTrunkNumberOwn),
    OwnSpan(0x2112, 0x2112, "trunk number", kTrunkNumberOwn),
    OwnSpan(0x2114, 0x213F, "trunk number", kTrunkNumberOwn),
    // ---- Routes, groups, companies, holidays ----
    {0x2301, 1, "route", "trunk-line list", T::TrunkLine, 0, C::Cascade, "CRouteRecords::DeleteReferencesTo", {},
     kRouteLines},
    OwnSpan(0x2300, 0x2300, "route", "type and call limit"),
    OwnSpan(0x2302, 0x23FF, "route", "type and call limit"),
    {0x2404, 1, "group", "members", T::Extension, 0, C::Cascade, "CGroupRecords::DeleteMember", {}, kGroupMembers},
    {0x2406, 1, "group", "exclusions", T::Extension, 0, C::Cascade, "CGroupRecords::DeleteMember", {},
     kGroupMembers},
    {0x24B1, 3, "group, diversions (0x24B1 to 0x24B3)", "key target", T::Extension, 0, C::Cascade,
     "CGroupRecords::ClearDiversionsTo", {}, kGroupDiversions},
    OwnSpan(0x2400, 0x2403, "group", kGroupOwn),
    OwnSpan(0x2405, 0x2405, "group", kGroupOwn),
    OwnSpan(0x2407, 0x24B0, "group", kGroupOwn),
    OwnSpan(0x24B4, 0x24FF, "group", kGroupOwn),
    {0x2AE0, 1, "company (id 0x600 + company)", "supervisor", T::Extension, 0, C::Cascade, "ClearSupervisorRefs", {},
     kSupervisors},
    {0x2AF0, 16, "company, per mode", "operator", T::Extension, 0, C::Cascade, "ClearSupervisorRefs", {},
     kSupervisors},
    OwnSpan(0x2A00, 0x2ADF, "company", "every other item of class 0x2A"),
    OwnSpan(0x2AE1, 0x2AEF, "company", "every other item of class 0x2A"),
    Own(0x7000, 256, "company", "name"),
    Own(0x2800, 256, "holidays", "dates"),
    // ---- DDI, least-cost routing, Intercall ----
    {0x3600, 2 * 256, "DDI table, per entry (0x36xx, 0x37xx)", "destination", T::Extension, 0, C::Cascade,
     "CDdiTableRecords::DeleteEntriesTo (the entry goes)", {}, kDdiDestinations},
    Own(0x3500, 256, "DDI table", "name, suffix (each entry's other fields are in its item above)"),
    {0x3105, 1, "carrier", "selection", T::Route, 0, C::Cascade, "CLcrRecords::DeleteReferencesTo", {},
     kCarrierSelections},
    {0x3105, 1, "carrier", "selection", T::TrunkLine, 0, C::Cascade, "CLcrRecords::DeleteReferencesTo", {},
     kCarrierSelections},
    {0x310A, 1, "carrier", "advice extension", T::Extension, 0, C::Kept,
     "changed only in the carrier's free-calls dialog and by the carrier's removal", {}, {}},
    OwnSpan(0x3100, 0x3104, "carrier or dialling code", "name, macro; the dialling codes"),
    OwnSpan(0x3106, 0x3109, "carrier", "free calls"),
    OwnSpan(0x310B, 0x31FF, "carrier", "every other item of class 0x31"),
    Own(0x3400, 256, "carrier, per scale", "the scales"),
    {0x6010, 16, "Intercall event, per mode", "destination, event, channel", T::Intercall, 0, C::Cascade,
     "CIntercallRecords::DeleteDestinationsTo", {}, kIntercallDestinations},
    Own(0x6000, 0x10, "Intercall", "events"),
    // ---- System, phone boxes, network nodes, directories ----
    {0x2712, 1, "system (id 0x0500)", "remote-access route", T::Route, 0, C::Cascade,
     "CSystemRecords::DeleteReferencesTo", {}, kRemoteAccessRoute},
    {0x2726, 1, "system (id 0x0500)", "backup network number", T::TrunkNumber, -1, C::Field, "", kBackupNumber, {}},
    {0x2727, 1, "system (id 0x0500)", "backup route", T::Route, -1, C::Field, "", kBackupRoute, {}},
    {0x2790, CSystemRecords::kMaxAutoSelections, "automatic selection (id 0x0500)", "extension", T::Extension, 0, C::Kept,
     "the automatic selections show \"?\" for an extension that is gone", {}, {}},
    OwnSpan(0x2700, 0x2711, "system, IP-phone provisioning", kSystemOwn),
    OwnSpan(0x2713, 0x2725, "system, IP-phone provisioning", kSystemOwn),
    OwnSpan(0x2728, 0x278F, "system, IP-phone provisioning", kSystemOwn),
    OwnSpan(0x27A0, 0x27FF, "system, working modes (id 0x0500 + company)", kSystemOwn),
    Own(0x6020, 0xE0, "system", "the items of 0x6020 to 0x60FF"),
    {0x3801, 1, "phone box", "extension: every box assigned to it goes", T::Extension, 0, C::Cascade,
     "CPhoneBoxRecords::DeleteBoxesOf", {}, kPhoneBoxes},
    OwnSpan(0x3800, 0x3800, "phone box", "every other item of class 0x38"),
    OwnSpan(0x3802, 0x38FF, "phone box", "every other item of class 0x38"),
    {0x3904, 1, "network node", "VPN selection", T::Route, 0, C::Cascade, "CNetworkNodeRecords::DeleteReferencesTo",
     {}, kVpnSelections},
    {0x3904, 1, "network node", "VPN selection", T::TrunkLine, 0, C::Cascade,
     "CNetworkNodeRecords::DeleteReferencesTo", {}, kVpnSelections},
    OwnSpan(0x3900, 0x3903, "network node", "name, phone, register server, addresses"),
    OwnSpan(0x3905, 0x3AFF, "network node", "name, phone, register server, addresses"),
    {0x2D20, 1, "public-directory entry (id = index)", "route or trunk-line selection (field 1)", T::Route, 0,
     C::Cascade, "ClearDirectorySelectionsTo (EraseReferencesTo)", {}, kDirectorySelections},
    {0x2D20, 1, "public-directory entry (id = index)", "route or trunk-line selection (field 1)", T::TrunkLine, 0,
     C::Cascade, "ClearDirectorySelectionsTo (EraseReferencesTo)", {}, kDirectorySelections},
    OwnSpan(0x2D00, 0x2D1F, "public directory", "digit count (each entry's other fields are in its item above)"),
    OwnSpan(0x2D21, 0x2DFF, "public directory", "every other item of class 0x2D"),
    Own(0x2C00, 256, "barring table", "locked and free numbers"),
    Own(0x2E00, 256, "charge documentation", "auxiliary services"),
    Own(0x3200, 2 * 256, "equipment", "card codes and port settings"),
    Own(0x3C00, 256, "expansion", "its items"),
    Own(0x3D00, 256, "web relay", "address, pulse durations"),
    Own(0x2500, 256, "numbering plan", "the feature codes' digits"),
    Own(0x2600, 256, "system timeouts", "times"),
    Own(0x2B00, 256, "IP client services", "servers, accounts, paths"),
    Own(0x5000, 256, "error messages", "texts"),
};

// The list's Field rows are the fields that ClearReferenceFields clears, in
// the same order.
constexpr bool FieldRowsAreCleared() {
  // Counts the Field rows met so far and is also the index of the next entry to compare in
  // kClearedFields.
  std::size_t cleared = 0;
  for (const ReferenceField& ref : kFields) {
    // Cascade, Kept and NoRecord rows have no counterpart in the other list and may stand between
    // the Field rows without disturbing the order.
    if (ref.clearing != C::Field) continue;
    // Tested before the index is used: with nine cleared fields, a tenth Field row ends here
    // instead of reading past the array.
    if (cleared == std::size(kClearedFields)) return false;
    const ClearedField& field = kClearedFields[cleared++];
    // The readers are compared as function pointers. They are equal because both lists take them
    // from the same fieldreaders constants; a new lambda written into a row would have another
    // address and fail, even with the same body. The count, the texts and the value after the
    // target are not compared.
    if (field.token != ref.token || field.target != ref.target || field.access.extension != ref.access.extension ||
        field.access.trunkNumber != ref.access.trunkNumber || field.access.system != ref.access.system)
      return false;
  }
  // Catches the opposite case, an entry of kClearedFields that has no Field row left in the table.
  return cleared == std::size(kClearedFields);
}
// Evaluated while compiling, so a field added to, removed from or moved in only one of the two
// lists stops the build.
static_assert(FieldRowsAreCleared(), "every Field row of the list is a field that ClearReferenceFields clears");

}  // namespace

// The span refers to a constant table with static storage: it stays valid for the whole run, and
// the caller neither owns nor frees anything.
std::span<const ReferenceField> ReferenceFields() { return kFields; }

