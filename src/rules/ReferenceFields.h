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

#include "rules/ReferenceClearing.h"

enum class RefClearing : std::uint8_t {
  Field,     // one number in one item: cleared by ClearReferenceFields
  Cascade,   // cleared by the row's cascade function (`how` tells its name)
  Kept,      // stays on purpose; `how` gives the reason
  NoRecord,  // names no record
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
