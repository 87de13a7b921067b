#pragma once
// What an erase clears of the references to what it erased: every table's
// cascade, the shared lines and directory entries that reached it, and the
// fields that are one number in one item. The whole list of the references,
// with how each is cleared, is rules/ReferenceFields.h; its Field rows are
// the fields below.
#include <cstdint>

#include "extensions/Extension.h"
#include "system/SystemRecords.h"
#include "trunks/TrunkNumber.h"

// The tables whose records are named by a reference.
enum class RefTarget : std::uint8_t {
  Extension,
  Group,
  TrunkLine,
  TrunkNumber,
  Route,
  BarringTable,
  DdiTable,
  DdiEntry,        // an entry of a DDI table: table key and entry number
  Carrier,
  PublicDirEntry,  // by its index (the short number)
  PrivateDirEntry, // of the same extension, by its index
  Intercall,       // an Intercall event, channel or destination
  WorkingMode,     // a mode of the holder's company
  Company,
  None,            // the item names no record
};

// How the list reads a field that is one number in one item (the delete of
// the item clears it). Exactly one holder kind is given.
struct FieldAccess {
  std::int32_t (*extension)(const CExtension&) = nullptr;
  std::int32_t (*trunkNumber)(const CTrunkNumber&) = nullptr;
  std::int32_t (*system)(const CSystemRecord&) = nullptr;  // the one system record (id 0x0500)
};

// The readers of the fields that ClearReferenceFields clears.
namespace fieldreaders {
inline constexpr FieldAccess kPrivateLine{[](const CExtension& e) -> std::int32_t { return e.privateLine; }};
inline constexpr FieldAccess kWrongDial{[](const CExtension& e) -> std::int32_t { return e.wrongDialDestination; }};
inline constexpr FieldAccess kAssociated{[](const CExtension& e) -> std::int32_t { return e.associated; }};
inline constexpr FieldAccess kIpAssociated{[](const CExtension& e) -> std::int32_t { return e.ipAssociated; }};
inline constexpr FieldAccess kAssociatedTrunk{[](const CExtension& e) -> std::int32_t { return e.phoneOption129; }};
inline constexpr FieldAccess kRegisterLink{nullptr, [](const CTrunkNumber& t) -> std::int32_t { return t.registerLink; }};
// A flagged system value names a key only while it is present.
inline constexpr FieldAccess kBackupNumber{nullptr, nullptr, [](const CSystemRecord& r) -> std::int32_t {
                                             return r.backupNetworkNumber.present
                                                        ? static_cast<std::int32_t>(r.backupNetworkNumber.value)
                                                        : -1;
                                           }};
inline constexpr FieldAccess kBackupRoute{nullptr, nullptr, [](const CSystemRecord& r) -> std::int32_t {
                                            return r.backupRoute.present ? static_cast<std::int32_t>(r.backupRoute.value) : -1;
                                          }};
}  // namespace fieldreaders

// A field that is one number in one item: the item, the table it names and
// how it is read.
struct ClearedField {
  std::uint16_t token;
  RefTarget target;
  FieldAccess access;
};

// The fields ClearReferenceFields clears, in the order of the list's Field
// rows (rules/ReferenceFields.cpp holds them to it).
inline constexpr ClearedField kClearedFields[] = {
    {0x0122, RefTarget::Extension, fieldreaders::kWrongDial},
    {0x0122, RefTarget::Group, fieldreaders::kWrongDial},
    {0x0125, RefTarget::TrunkLine, fieldreaders::kPrivateLine},
    {0x0433, RefTarget::Extension, fieldreaders::kAssociated},
    {0x0434, RefTarget::Extension, fieldreaders::kIpAssociated},
    {0x0129, RefTarget::TrunkNumber, fieldreaders::kAssociatedTrunk},
    {0x2111, RefTarget::TrunkNumber, fieldreaders::kRegisterLink},
    {0x2726, RefTarget::TrunkNumber, fieldreaders::kBackupNumber},
    {0x2727, RefTarget::Route, fieldreaders::kBackupRoute},
};

// The table a record key belongs to (extension, group, trunk line, trunk
// number, route, DDI table); false for a key of no such table.
bool TargetOfKey(std::uint16_t key, RefTarget& target);

// Every cleared field that names the key's table: in each record that holds
// the key there, the item is deleted (the field reads its "none" value).
// A record never loses a reference to itself here (its own erase deletes its
// items). False at the first failed delete.
[[nodiscard]] bool ClearReferenceFields(std::uint16_t key);

// What an erased record leaves behind in every other table: each table's
// cascade (CConfigImage::DeleteReferencesTo), the shared lines that reached a
// DDI entry the cascade removed, the directory entries that dialled over it,
// and the list's fields. False at the first failed write or delete.
[[nodiscard]] bool EraseReferencesTo(std::uint16_t key);
