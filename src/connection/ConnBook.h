#pragma once
// The connection book: the PBXs the user can connect to, one entry per PBX,
// kept in a text file of lines with 16 fields separated by ";" (no quoting,
// CR LF line ends). Texts are kept as the file holds them (single-byte
// Windows-1252); the dialogs convert them for display.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::uint32_t kAddressNotSet = 0xFFFFFFFFu;
inline constexpr std::uint16_t kPortNotSet = 0xFFFF;
inline constexpr std::uint8_t kModeNotSet = 255;
inline constexpr int kBookFieldCount = 16;
// A line needs at least the fields up to the preferred mode.
inline constexpr int kBookMinFields = 8;

struct CConnectionEntry {
  std::uint8_t Marked = 0;  // 1 for the entry to select in the list
  std::string Name;
  std::uint32_t LanAddress = kAddressNotSet;  // host order, first number in the high byte
  std::uint16_t LanBasePort = kPortNotSet;
  std::uint32_t WanAddress = kAddressNotSet;
  std::uint16_t WanBasePort = kPortNotSet;
  std::optional<std::string> IsdnNumber;    // normalised
  std::optional<std::string> AnalogNumber;  // normalised
  std::uint8_t PreferredMode = kModeNotSet;  // 1..5 as the link modes
  // Fields the program carries for the file but neither shows nor uses.
  std::optional<std::string> ExtraTextA;   // field 11
  std::optional<std::string> ExtraTextB;   // field 13
  std::uint8_t ExtraFlag = 1;              // field 9
  std::vector<std::string> ExtraList;      // field 10, items joined by ","
  std::array<std::uint8_t, 4> ExtraBits{};  // bits 0, 1 of field 12; bits 0, 1 of field 14
  std::uint32_t ExtraNumber = 0;           // field 16
  std::uint8_t ExtraByte = 0;              // field 15

  bool operator==(const CConnectionEntry&) const = default;
};

class CConnectionBook {
 public:
  // Clears the book and reads `path`; marks the entry named exactly `lastName`.
  // Returns 0; a file that cannot be opened leaves the book empty.
  int Load(const std::string& path, const std::optional<std::string>& lastName);
  // Parses one line (without its line end) and appends its entry.
  // Returns 1 when an entry was added, 0 when the line was dropped.
  int AddFromLine(std::string_view line, const std::optional<std::string>& lastName);
  // Writes every entry in book order. The file is replaced only once the whole
  // new book is on disk: on failure the old file is untouched and 0 is
  // returned; 1 on success.
  int Save(const std::string& path);

  // The marked entry, or null.
  CConnectionEntry* GetSelected() const;
  void RemoveAll() { entries_.clear(); }

  // The entries in book order; the book owns them and their addresses stay
  // valid until they are removed.
  const std::vector<std::unique_ptr<CConnectionEntry>>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  CConnectionEntry* Append(std::unique_ptr<CConnectionEntry> entry);
  // Removes (and deletes) the entry; false when it is not in the book.
  bool Remove(const CConnectionEntry* entry);
  // The entry named exactly `name` (case-sensitive), or null.
  CConnectionEntry* FindByName(std::string_view name) const;
  void UnmarkAll();
  // Orders the entries by name without regard to ASCII case; equal names keep their order.
  void SortByName();

 private:
  std::vector<std::unique_ptr<CConnectionEntry>> entries_;
};

// One book line for `entry`, without its line end. Characters that the format
// cannot hold inside a field (";", CR, LF, NUL; "," inside an extra-list item)
// are left out, so a line always reads back as the same 16 fields.
std::string FormatBookLine(const CConnectionEntry& entry);

// Removes blanks, double quotes and apostrophes and turns every "+" into "00";
// an empty result means no number.
std::optional<std::string> NormalizePhoneNumber(std::string_view text);

// The name as the book reads it back: apostrophes and double quotes removed.
std::string StripNameQuotes(std::string_view name);

// Why a name typed for an entry cannot be stored, for the entry dialog.
enum class BookNameCheck {
  Ok,
  Empty,          // nothing left once quotes are removed
  HasSeparator,   // holds ";" or a line break, which would split the line
};
BookNameCheck CheckBookName(std::string_view name);

// An IPv4 address as dotted text (one to four numbers, each decimal, octal
// with a leading 0 or hexadecimal with 0x) or as one number; host order.
// Invalid text and 255.255.255.255 give nothing.
std::optional<std::uint32_t> ParseIpv4Address(std::string_view text);
std::string FormatIpv4Address(std::uint32_t hostOrder);
