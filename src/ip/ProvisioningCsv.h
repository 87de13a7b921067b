#pragma once
// The provisioning files read from an HTTP server: ';'-separated text, a
// header line, then one row per line. Their bytes become columns, and a
// vendor file's columns become the choices of each model group. Everything
// here is data from outside: each field is cut to kCsvTextMax characters,
// and a choice is offered only when its texts fit the selection and hold no
// control byte (so no downloaded text can add a field or a line to an item).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kCsvMaxBytes = 10000;  // the most of a file that is read
inline constexpr std::size_t kCsvMaxLines = 100;    // the header and 99 rows
inline constexpr std::size_t kCsvColumns = 100;
inline constexpr std::size_t kCsvTextMax = 260;

// Column j holds field j of every data row, one text per row in row order;
// a row shorter than others leaves its missing fields empty.
using CsvColumns = std::vector<std::vector<std::string>>;

// Splits the first kCsvMaxBytes bytes of `body` into kCsvColumns columns:
// lines at '\n' (one trailing '\r' removed), fields at ';' (two in a row give
// an empty field, one at the end adds none), at most kCsvMaxLines lines and
// kCsvColumns fields. False, with `columns` untouched, when the text has
// fewer than two lines (no data row).
bool ParseCsvTable(std::string_view body, CsvColumns& columns);

// Whether the text holds a byte below 0x20 or the byte 0x7F (the store's
// field separator): such a downloaded text is never offered.
bool HasControlByte(std::string_view text);

// One choice read from a vendor file: five texts, each at most kCsvTextMax.
struct IpPhoneTemplateEntry {
  std::array<std::string, 5> text;
};

// The choices of one model group, in file order.
class IpPhoneTemplateList {
 public:
  void AddNameValue(std::string_view a, std::string_view b);  // texts 0 and 3
  void AddNameLabel(std::string_view a, std::string_view b);  // texts 0 and 1
  void AddThree(std::string_view a, std::string_view b, std::string_view c);  // texts 1, 3, 4
  void AddPair(std::string_view a, std::string_view b);       // texts 3 and 4
  void AddFull(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
               std::string_view e);                           // texts 0..4
  void Clear() { entries_.clear(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  const IpPhoneTemplateEntry& Entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }

 private:
  IpPhoneTemplateEntry& Append();
  std::vector<IpPhoneTemplateEntry> entries_;
};

// How a vendor turns a row into an entry:
// - A (label, file in the next column): AddNameValue; only labelled rows;
// - A2 (the same columns): AddNameLabel; only labelled rows;
// - B (label, file): AddPair(file, label); every row, labelled rows offered;
// - B2 (label, second value, file): AddThree(second, file, label); as B;
// - B3 (label, name, two values, file): AddFull(name, v1, v2, file, label);
//   every row, each offered (an empty label too).
enum class EntryLayout { A, A2, B, B2, B3 };

// Which texts of an entry a layout fills.
struct EntryTexts {
  int label;
  int file;
  int second;  // -1: none
};
EntryTexts TextsOf(EntryLayout layout);

// One item of a group's version list: its label and the index of the entry
// it stands for.
struct VersionChoice {
  std::string label;
  int entry = 0;
};

// The longest version label and firmware file a selection keeps.
inline constexpr std::size_t kVersionLabelMax = 99;
inline constexpr std::size_t kFirmwareFileMax = 259;

// Appends the entries of a group whose fields begin at column `first` (its
// label) and returns the choices offered, in file order. An entry whose label
// is longer than kVersionLabelMax, whose file (or Thomson firmware name) is
// longer than kFirmwareFileMax, or whose texts hold a byte below 0x20 or
// 0x7F, is kept (the indexes of the others do not move) but not offered.
std::vector<VersionChoice> AppendGroupEntries(const CsvColumns& columns, std::size_t first, EntryLayout layout,
                                              IpPhoneTemplateList& entries);
