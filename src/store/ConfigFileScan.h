#pragma once
// Reads the records of a configuration file one by one: records back to back
// with no header, each "@", a 16-bit length L (4 + value length), the id, the
// token and L - 4 value bytes, all little-endian. Every record is checked
// against what the file really holds; the scan stops at the first damaged one
// and tells which damage it found and where.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "store/ConfigFileResult.h"

// One whole record of the file, valid during the callback only.
struct ConfigFileRecord {
  std::uint16_t token = 0;
  std::uint16_t id = 0;
  const std::uint8_t* value = nullptr;
  std::uint16_t valueLength = 0;
  const std::uint8_t* bytes = nullptr;  // the record as stored: header and value
  std::size_t size = 0;                 // L + 3
};

// Calls `onRecord` for each whole record of the file at `path`, in file order.
// The result is Ok (the file ended on a record boundary; an empty file is Ok),
// Damaged or ReadFailed (with the offset of the record and the count of
// records delivered before it), or CannotOpen (nothing delivered).
ConfigFileResult ScanConfigFile(const std::filesystem::path& path,
                                const std::function<void(const ConfigFileRecord&)>& onRecord);

// The same over bytes already in memory (no ReadFailed or CannotOpen). Seam:
// the entry of the configuration-file fuzz target into the scanner.
ConfigFileResult ScanConfigBytes(const std::uint8_t* data, std::size_t size,
                                 const std::function<void(const ConfigFileRecord&)>& onRecord);
