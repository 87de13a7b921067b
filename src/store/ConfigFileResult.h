#pragma once
// The outcome of reading or saving a configuration file, detailed enough for
// the caller to tell the user what happened and where.
#include <cstddef>
#include <cstdint>
#include <string>

enum class ConfigFileStatus {
  Ok,           // every record read, or the whole file written and in place
  Damaged,      // read: a damaged record at `offset`; the whole records before it were kept
  ReadFailed,   // read: an input error (`errorNumber`) at `offset`; the records before it were kept
  CannotOpen,   // the file (or, when saving, its temporary companion) could not be opened
  WriteFailed,  // save: a write, flush, close or rename failed; the old file is untouched
  Stopped,      // an item could not be written because the user chose to be disconnected
};

enum class ConfigFileDamage {
  None,
  LengthTooSmall,  // the length field is below 4 (no room for id and token)
  CutShort,        // the file ends inside the record
  BadMarker,       // the record does not start with "@"
};

struct ConfigFileResult {
  ConfigFileStatus status = ConfigFileStatus::Ok;
  ConfigFileDamage damage = ConfigFileDamage::None;
  std::uint64_t offset = 0;  // byte offset of the damaged record (or of the failed read)
  std::size_t records = 0;   // records read and kept, or records written
  int errorNumber = 0;       // errno of an open, read or write failure

  bool Ok() const { return status == ConfigFileStatus::Ok; }
  // True when the records the file gave are in the data memory, all of them
  // or those before a damaged place: the caller goes on to show them.
  bool Loaded() const {
    return status == ConfigFileStatus::Ok || status == ConfigFileStatus::Damaged ||
           status == ConfigFileStatus::ReadFailed;
  }
};

// A short technical text for a result that is not Ok (empty for Ok). An open
// failure reads "fopen_s Error <errno>", as the program has always shown it.
std::string DescribeConfigFileResult(const ConfigFileResult& result);
