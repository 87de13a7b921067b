#pragma once
// Every item the tables load, in one list: for each, whether it names
// another record (which field, which table, what "none" is) and how an erase
// clears it. An erase clears the references to what it erased, so that the
// next record created with the same key or number inherits nothing. Every
// token a table loads has a row (a test walks the tables' token ranges).
//
// Four kinds of row:
// - a field that is one number in one item is cleared by the list itself
//   (ClearReferenceFields): the item is deleted, then the field takes its
//   "none" value, in every record that names the erased key;
// - a structured reference (a list of keys, a slot of several fields, a
//   per-mode column) is cleared by the cascade function the row holds;
// - a few references are kept on purpose, with the reason;
// - items that name no record (the holder's own values).
#include <cstdint>
#include <span>

class CExtension;
class CTrunkNumber;
struct CDdiEntry;
struct CSystemRecord;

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

enum class RefClearing : std::uint8_t {
  Field,     // one number in one item: cleared by ClearReferenceFields
  Cascade,   // cleared by the row's cascade function (`how` tells its name)
  Kept,      // stays on purpose; `how` gives the reason
  NoRecord,  // names no record
};

// How the list reads and forgets a field that is one number in one item.
// Exactly one holder kind is given.
struct FieldAccess {
  std::int32_t (*extension)(const CExtension&) = nullptr;
  void (*forgetExtension)(CExtension&) = nullptr;
  std::int32_t (*trunkNumber)(const CTrunkNumber&) = nullptr;
  void (*forgetTrunkNumber)(CTrunkNumber&) = nullptr;
  std::int32_t (*system)(const CSystemRecord&) = nullptr;  // the one system record (id 0x0500)
};

// The function that clears a Cascade row, by what was erased: a record (by
// key), a working mode of a company, or a company. Exactly one is given.
struct RefCascade {
  bool (*key)(std::uint16_t key) = nullptr;
  bool (*mode)(std::uint8_t company, int mode) = nullptr;
  bool (*company)(std::uint8_t company) = nullptr;
  // An entry inside a record: the record's key and the entry's number.
  bool (*entry)(std::uint16_t owner, std::uint16_t number) = nullptr;
};

struct ReferenceField {
  std::uint16_t token;   // the item, or the first of its run
  int tokenCount;        // items in the run (per mode, per slot, per key)
  const char* holder;    // whose item it is: the id's meaning
  const char* field;     // which field of the value holds the reference
  RefTarget target;      // the table named
  std::int32_t none;     // the field's value for "none" (the item then absent)
  RefClearing clearing;
  const char* how;       // the cascade's name, or why it is kept
  FieldAccess access;    // RefClearing::Field only
  RefCascade cascade;    // RefClearing::Cascade only
};

// The whole list.
std::span<const ReferenceField> ReferenceFields();

// The table a record key belongs to (extension, group, trunk line, trunk
// number, route, DDI table); false for a key of no such table.
bool TargetOfKey(std::uint16_t key, RefTarget& target);

// Every Field entry that names the key's table: in each record that holds
// the key there, the item is deleted and the field set to its "none" value.
// A record never loses a reference to itself here (its own erase deletes its
// items). False at the first failed delete.
[[nodiscard]] bool ClearReferenceFields(std::uint16_t key);

// What an erased record leaves behind in every other table: each table's
// cascade (CConfigImage::DeleteReferencesTo), the shared lines that reached a
// DDI entry the cascade removed, the directory entries that dialled over it,
// and the list's fields. False at the first failed write or delete.
[[nodiscard]] bool EraseReferencesTo(std::uint16_t key);
