#pragma once
// Every item field that holds another record's key or number, in one list:
// which item holds it, which field, which table it names and what "none" is.
// An erase clears the references to what it erased, so that the next record
// created with the same key or number inherits nothing.
//
// Three kinds of entry:
// - a field that is one number in one item is cleared by the list itself
//   (ClearReferenceFields): the item is deleted and the field takes its
//   "none" value, in every record that names the erased key;
// - a structured reference (a list of keys, a slot of several fields, a
//   per-mode column) is cleared by the cascade the entry names;
// - a few references are kept on purpose, with the reason.
#include <cstdint>
#include <span>

class CExtension;
class CTrunkNumber;
struct CDdiEntry;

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
};

enum class RefClearing : std::uint8_t {
  Field,    // one number in one item: cleared by ClearReferenceFields
  Cascade,  // cleared by the cascade named in `how`
  Kept,     // stays on purpose; `how` gives the reason
};

// How the list reads and forgets a field that is one number in one item.
// Exactly one holder kind is given.
struct FieldAccess {
  std::int32_t (*extension)(const CExtension&) = nullptr;
  void (*forgetExtension)(CExtension&) = nullptr;
  std::int32_t (*trunkNumber)(const CTrunkNumber&) = nullptr;
  void (*forgetTrunkNumber)(CTrunkNumber&) = nullptr;
};

struct ReferenceField {
  std::uint16_t token;   // the item, or the first of its run
  int tokenCount;        // items in the run (per mode, per slot, per key)
  const char* holder;    // whose item it is: the id's meaning
  const char* field;     // which field of the value holds the reference
  RefTarget target;      // the table named
  std::int32_t none;     // the field's value for "none" (the item then absent)
  RefClearing clearing;
  const char* how;       // the cascade that clears it, or why it is kept
  FieldAccess access;    // RefClearing::Field only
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
// DDI entry the cascade removed, and the list's fields. False at the first
// failed write or delete.
[[nodiscard]] bool EraseReferencesTo(std::uint16_t key);
