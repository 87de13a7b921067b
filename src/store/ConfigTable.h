#pragma once
// One table of the configuration image: its records, loaded from the items
// of the token classes it names, and what every table answers the program
// (free the records, the defaults of a new configuration, remove the
// references to a deleted key). The table's module on the user-interface
// side shows it; the records never know of the views.
#include <cstdint>
#include <string>
#include <vector>

// A run of tokens, both ends included.
struct TokenRange {
  std::uint16_t first;
  std::uint16_t last;
};

// A whole token class (high byte), as a range.
constexpr TokenRange TokenClassRange(std::uint8_t cls) {
  return {static_cast<std::uint16_t>(cls << 8), static_cast<std::uint16_t>(cls << 8 | 0xFF)};
}

class CConfigTable {
 public:
  virtual ~CConfigTable() = default;
  // The tokens whose items the table loads. Tables may share a class: an item
  // goes to the first registered table whose range holds its token and which
  // takes it (TakesItem).
  virtual std::vector<TokenRange> TokenRanges() const = 0;
  // Whether an item of the table's ranges is the table's (a class shared by
  // tables whose records are told apart by the id).
  virtual bool TakesItem(std::uint16_t /*token*/, std::uint16_t /*id*/) const { return true; }
  // Loads an item just stored in the data memory (value never null).
  virtual void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) = 0;
  // The item (token, id) is no longer stored (deleted, or put back to absent
  // after a refused write): what it fed in its record goes back to what an
  // absent item means. Routed as ApplyItem is (TakesItem decides).
  virtual void ForgetItem(std::uint16_t /*token*/, std::uint16_t /*id*/) {}
  // Every record field that an item feeds, as text, one record after the
  // other in key order: the image loaded from the data memory alone must
  // describe itself as the live image does.
  virtual void DescribeRecords(std::string& /*out*/) const {}
  // Frees every record; a table whose state before a load is its defaults
  // in memory (no item written) puts them back here.
  virtual void Clear() = 0;
  // Writes the records of a new configuration; false when a write failed.
  [[nodiscard]] virtual bool ResetToNew() { return true; }
  // Removes every reference to the key of a record being deleted (keys carry
  // their table in their high bits: extension 0x8000, trunk line 0x4000,
  // group 0x2000, route 0x0300 ...); false at the first failed write.
  [[nodiscard]] virtual bool DeleteReferencesTo(std::uint16_t /*key*/) { return true; }
  // Removes the settings of working mode `mode` of the company numbered
  // `company`, which is being deleted; false at the first failed write.
  [[nodiscard]] virtual bool DeleteWorkingModeReferences(std::uint8_t /*company*/, int /*mode*/) { return true; }
  // Moves the records of the company numbered `company`, which is being
  // erased, to company 0; false at the first failed write.
  [[nodiscard]] virtual bool DeleteCompanyReferences(std::uint8_t /*company*/) { return true; }
};
