#include "rules/ReferenceFields.h"

#include <utility>
#include <vector>

#include "ddi_lcr/DdiRecords.h"
#include "extensions/Extension.h"
#include "extensions/ExtensionTokens.h"
#include "image/ConfigImage.h"
#include "rules/SharedLineSlots.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "trunks/TrunkNumber.h"

namespace {

using R = ReferenceField;
using T = RefTarget;
using C = RefClearing;

// The accessors of the fields the list clears itself.
constexpr FieldAccess kPrivateLine{[](const CExtension& e) -> std::int32_t { return e.privateLine; },
                                   [](CExtension& e) {
                                     e.privateLine = -1;
                                     e.privateLineText.clear();
                                   }};
constexpr FieldAccess kRegisterLink{nullptr, nullptr,
                                    [](const CTrunkNumber& t) -> std::int32_t { return t.registerLink; },
                                    [](CTrunkNumber& t) { t.registerLink = 0; }};

constexpr ReferenceField kFields[] = {
    // ---- Extensions (id = extension key) ----
    {0x0122, 1, "extension", "wrong-dialling destination", T::Extension, 0, C::Cascade,
     "CExtensionRecords::DeleteLinksTo", {}},
    {0x0122, 1, "extension", "wrong-dialling destination", T::Group, 0, C::Cascade,
     "CExtensionRecords::DeleteLinksTo", {}},
    {0x0125, 1, "extension", "private line: trunk-line key (field 1; field 2 its number)", T::TrunkLine, -1,
     C::Field, "", kPrivateLine},
    {0x0433, 1, "extension", "associated extension", T::Extension, KEY_NONE, C::Cascade,
     "CExtensionRecords::DeleteLinksTo", {}},
    {0x0434, 1, "extension", "IP-phone pairing", T::Extension, KEY_NONE, C::Cascade,
     "CExtensionRecords::DeleteLinksTo", {}},
    {0x011B, 1, "extension", "DDI table", T::DdiTable, -1, C::Cascade, "EraseDdiTable", {}},
    {0x0114, 1, "extension", "default route", T::Route, KEY_NONE, C::Cascade, "EraseRoute", {}},
    {0x01F0, kWorkingModeSlots, "extension, per mode", "route mask bit", T::Route, 0, C::Cascade, "EraseRoute", {}},
    {0x01C0, 3 * 16, "extension, per mode (0x01C0, 0x01D0, 0x01E0)", "barring mask bit", T::BarringTable, 0,
     C::Cascade, "EraseBarringTable", {}},
    {0x01C0, 4 * 16, "extension, per mode (0x01C0 to 0x01F0)", "the mode's barring and route masks",
     T::WorkingMode, 0, C::Cascade, "CExtensionRecords::DeleteWorkingModeReferences", {}},
    {0x012F, 1, "extension", "company", T::Company, 0, C::Cascade,
     "CExtensionRecords::DeleteCompanyReferences (to company 0)", {}},
    {0x0401, 12, "extension, diversions (0x0401, 0x0403, 0x0405, 0x0408, 0x040A, 0x040C)", "key target",
     T::Extension, 0, C::Cascade,
     "CExtensionRecords::DeleteDiversionsTo", {}},
    {0x0407, 1, "extension", "Follow me", T::Extension, 0, C::Cascade, "CExtensionRecords::DeleteDiversionsTo", {}},
    {0x0420, kSharedLines, "extension, per shared line", "trunk number (field 1)", T::TrunkNumber, 0, C::Cascade,
     "ClearSharedLinesOfTrunkNumber (EraseReferencesTo)", {}},
    {0x0420, kSharedLines, "extension, per shared line", "DDI table (field 2)", T::DdiTable, 0, C::Cascade,
     "ClearSharedLinesOfDdiTable (EraseDdiTable)", {}},
    {0x0420, kSharedLines, "extension, per shared line", "DDI entry token (field 3)", T::DdiEntry, 0, C::Cascade,
     "ClearSharedLinesOfDdiEntry (DeleteDdiEntry, EraseReferencesTo); FollowDdiEntry when the entry changes item "
     "(StoreDdiEntry)",
     {}},
    {0x0800, kExtensionKeyWords, "extension, per programmable key", "object key (type 1)", T::Extension, -1,
     C::Cascade, "ClearKeysPointingTo after each erase (the erase dialog, EraseTrunkLinesOnPort, node deletions)", {}},
    {0x0800, kExtensionKeyWords, "extension, per programmable key", "public-directory index (type 3)",
     T::PublicDirEntry, -1, C::Cascade,
     "ClearKeysPointingTo (the erase dialog, ErasePublicDirEntry); MovePublicDirKeys when an entry moves", {}},
    {0x0800, kExtensionKeyWords, "extension, per programmable key", "private-directory index (type 2)",
     T::PrivateDirEntry, -1, C::Cascade, "ClearOwnKeysPointingTo (the private directory's erase)", {}},
    {0x3000, 256, "extension, per user message", "caller key", T::Extension, KEY_NONE, C::Cascade,
     "DeleteExtension (the messages go)", {}},
    // ---- Trunk numbers (id = trunk-number key) ----
    {0x2111, 1, "trunk number", "register link", T::TrunkNumber, 0, C::Field, "", kRegisterLink},
    {0x2106, 1, "trunk number", "trunk-line list", T::TrunkLine, 0, C::Cascade,
     "CTrunkNumberRecords::DeleteLineFromLists", {}},
    {0x2150, 16, "trunk number, per mode", "ND destination", T::Extension, 0, C::Cascade,
     "CTrunkNumberRecords::ClearDestination", {}},
    {0x2170, 16, "trunk number, per mode (0x2170 to 0x21E0)", "destinations", T::Extension, 0, C::Cascade,
     "CTrunkNumberRecords::ClearDestination", {}},
    {0x21B0, 16, "trunk number, per mode", "DDI table", T::DdiTable, 0, C::Cascade,
     "CTrunkNumberRecords::ClearDdiTable", {}},
    {0x2140, 12 * 16, "trunk number, per mode (0x2140 to 0x21F0)", "the mode's settings, maximum duration included",
     T::WorkingMode, 0, C::Cascade, "CTrunkNumberRecords::DeleteWorkingModeReferences", {}},
    {0x2113, 1, "trunk number", "company", T::Company, 0, C::Cascade,
     "CTrunkNumberRecords::DeleteCompanyReferences (to company 0)", {}},
    // ---- Routes, groups, companies ----
    {0x2301, 1, "route", "trunk-line list", T::TrunkLine, 0, C::Cascade, "CRouteRecords::DeleteReferencesTo", {}},
    {0x2404, 1, "group", "members", T::Extension, 0, C::Cascade, "CGroupRecords::DeleteMember", {}},
    {0x2406, 1, "group", "exclusions", T::Extension, 0, C::Cascade, "CGroupRecords::DeleteMember", {}},
    {0x24B1, 3, "group, diversions (0x24B1 to 0x24B3)", "key target", T::Extension, 0, C::Cascade,
     "CGroupRecords::ClearDiversionsTo", {}},
    {0x2AE0, 1, "company (id 0x600 + company)", "supervisor", T::Extension, 0, C::Cascade, "ClearSupervisorRefs", {}},
    {0x2AF0, 16, "company, per mode", "operator", T::Extension, 0, C::Cascade, "ClearSupervisorRefs", {}},
    // ---- DDI, least-cost routing, Intercall ----
    {0x3600, 2 * 256, "DDI table, per entry (0x36xx, 0x37xx)", "destination", T::Extension, 0, C::Cascade,
     "CDdiTableRecords::DeleteEntriesTo (the entry goes)", {}},
    {0x3105, 1, "carrier", "selection", T::Route, 0, C::Cascade, "CLcrRecords::DeleteReferencesTo", {}},
    {0x310A, 1, "carrier", "advice extension", T::Extension, 0, C::Kept,
     "changed only in the carrier's free-calls dialog and by the carrier's removal", {}},
    {0x6010, 16, "Intercall event, per mode", "destination, event, channel", T::Intercall, 0, C::Cascade,
     "CIntercallRecords::DeleteDestinationsTo", {}},
    // ---- System, phone boxes, network nodes ----
    {0x2712, 1, "system (id 0x0500)", "remote-access route", T::Route, 0, C::Cascade,
     "CSystemRecords::DeleteReferencesTo", {}},
    {0x2790, 256, "automatic selection (id 0x0500)", "extension", T::Extension, 0, C::Kept,
     "the automatic selections show \"?\" for an extension that is gone", {}},
    {0x3801, 1, "phone box", "extension: the extension's first box", T::Extension, 0, C::Cascade,
     "CPhoneBoxRecords::DeleteBoxOf", {}},
    {0x3801, 1, "phone box", "extension: a box beyond the extension's first", T::Extension, 0, C::Kept,
     "an extension's erase removes only its first box", {}},
    {0x3904, 1, "network node", "VPN selection", T::Route, 0, C::Cascade, "CNetworkNodeRecords::DeleteReferencesTo",
     {}},
};

// In every record of the table but the erased one that names the key: the
// item is deleted first and the field forgotten after, so a refused delete
// keeps both as they were.
template <class Table, class Rec>
[[nodiscard]] bool ClearField(Table& table, std::uint16_t token, std::uint16_t key, std::int32_t (*read)(const Rec&),
                              void (*forget)(Rec&)) {
  std::vector<std::uint16_t> holders;  // taken first: a delete may wait for the PBX
  for (const auto& rec : table.Records())
    if (rec->key != key && read(*rec) == key) holders.push_back(rec->key);
  for (std::uint16_t holder : holders) {
    if (!DeleteParam(token, holder)) return false;
    if (Rec* again = table.FindByKey(holder)) forget(*again);
  }
  return true;
}

// The DDI entries whose destination is the key, as table key and number.
std::vector<std::pair<std::uint16_t, std::uint16_t>> EntriesLeadingTo(std::uint16_t key) {
  std::vector<std::pair<std::uint16_t, std::uint16_t>> found;
  if (!IsExtensionOrGroupKey(key)) return found;
  for (const auto& table : TheConfigImage().ddiTables.Records())
    for (const auto& entry : table->entries.Records())
      if (entry->destination == key) found.emplace_back(table->key, entry->number);
  return found;
}

}  // namespace

std::span<const ReferenceField> ReferenceFields() { return kFields; }

bool TargetOfKey(std::uint16_t key, RefTarget& target) {
  if (key & 0x8000) target = T::Extension;
  else if ((key & 0xC000) == 0x4000) target = T::TrunkLine;
  else if (key & 0x2000) target = T::Group;
  else if ((key & 0xFF00) == 0x0200) target = T::TrunkNumber;
  else if ((key & 0xFF00) == 0x0300) target = T::Route;
  else if ((key & 0xFF00) == kDdiTableKeyBase) target = T::DdiTable;
  else return false;
  return true;
}

bool ClearReferenceFields(std::uint16_t key) {
  RefTarget target{};
  if (!TargetOfKey(key, target)) return true;
  for (const ReferenceField& ref : kFields) {
    if (ref.clearing != C::Field || ref.target != target) continue;
    CConfigImage& image = TheConfigImage();
    const FieldAccess& a = ref.access;
    if (a.extension && !ClearField(image.extensions, ref.token, key, a.extension, a.forgetExtension)) return false;
    if (a.trunkNumber && !ClearField(image.trunkNumbers, ref.token, key, a.trunkNumber, a.forgetTrunkNumber))
      return false;
  }
  return true;
}

bool EraseReferencesTo(std::uint16_t key) {
  const auto entries = EntriesLeadingTo(key);
  if (!TheConfigImage().DeleteReferencesTo(key)) return false;
  for (const auto& [table, number] : entries)
    if (!ClearSharedLinesOfDdiEntry(table, number)) return false;
  RefTarget target{};
  if (TargetOfKey(key, target) && target == T::TrunkNumber && !ClearSharedLinesOfTrunkNumber(key)) return false;
  return ClearReferenceFields(key);
}
