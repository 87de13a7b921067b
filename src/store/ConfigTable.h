#pragma once
// One table of the configuration image: its records, loaded from the items
// of the token classes it names, and what every table answers the program
// (free the records, the defaults of a new configuration, remove the
// references to a deleted key). The table's module on the user-interface
// side shows it; the records never know of the views.
#include <cstdint>
#include <vector>

class CConfigTable {
 public:
  virtual ~CConfigTable() = default;
  struct TokenRange {
    std::uint16_t first, last;
  };
  // The token classes (high byte of the token) whose items the table loads.
  virtual std::vector<std::uint8_t> TokenClasses() const { return {}; }
  virtual std::vector<TokenRange> TokenRanges() const { return {}; }
  // Loads an item just stored in the data memory (value never null).
  virtual void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) = 0;
  // Frees every record.
  virtual void Clear() = 0;
  // Writes the records of a new configuration; false when a write failed.
  virtual bool ResetToNew() { return true; }
  // Removes every reference to the key of a record being deleted; false at
  // the first failed write.
  virtual bool RemoveReferencesTo(std::uint16_t /*key*/) { return true; }
  virtual bool RemoveWorkingModeReferences(std::uint8_t /*company*/, int /*mode*/) { return true; }
  virtual bool RemoveCompanyReferences(std::uint8_t /*company*/) { return true; }
};
