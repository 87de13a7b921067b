#pragma once
// The public directory of the configuration image: the PBX's shared list of
// abbreviated numbers. Each entry has an index (the id of its item), the
// external number it stands for, a name, a route selection and an area. A
// user dials the digits of the "Public directory" service followed by the
// index written with a fixed number of digits: the entry's short number.
//
// Items (class 0x2D, which has its own file kind and upload):
//   0x2D20, id = index: route selection (hex), area (hex), number, name;
//   0x2D10, id 0: the number of digits of the index in a short number (hex).
//
// Texts are single-byte PBX texts (Windows-1252), as the items hold them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PbxText.h"
#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"

constexpr std::uint16_t TOKEN_PUBLIC_DIR_DIGITS = 0x2D10;
constexpr std::uint16_t TOKEN_PUBLIC_DIR_ENTRY = 0x2D20;

struct CPublicDirEntry {
  static constexpr std::size_t kTextMax = 32;
  std::uint16_t index = 0;
  std::string number;                  // at most 32 characters
  PbxText name;                        // at most 32 characters
  std::uint16_t routeSelection = 0;    // none, default route (0x7FFF), a route or a trunk line
  int area = 0;                        // 0..15, shown as "Area" n+1
};

class CPublicDirRecords : public CConfigTable {
 public:
  // The table holds at most this many entries: "Add" is offered only below it.
  static constexpr std::size_t kMaxEntries = 10000;
  // Digit count of a new configuration, and the range the user may choose.
  static constexpr int kDefaultDigits = 3;
  static constexpr int kMinDigits = 2;
  static constexpr int kMaxDigits = 4;
  // Feature code of the "Public directory" service and its default digits.
  static constexpr std::uint16_t kServiceCode = 0x0F;
  static constexpr const char* kDefaultServiceDigits = "5";
  // The short-number prefix keeps at most this many characters.
  static constexpr std::size_t kPrefixMax = 5;

  // ---- The image's table ----
  // Class 0x2D.
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x2D)}; }
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override {
    SetPublicDirParam(token, id, value, length);
  }
  // 0x2D10: the digit count of a new configuration; 0x2D20: the entry goes.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  // The digit count, then the entries by index.
  void DescribeRecords(std::string& out) const override;
  // Frees every entry; the digit count goes back to that of a new
  // configuration, so nothing of a previous configuration survives a read.
  void Clear() override;
  // A new configuration: no entry, digit count 3 and its item 0x2D10.
  [[nodiscard]] bool ResetToNew() override;

  // ---- Loading ----
  // 0x2D10: the digit count becomes the value read, 4 when it is 5 or more.
  // 0x2D20: the entry with index = id, or a new one appended (empty texts,
  // route selection 0, area 0); the fields present set route selection, area,
  // number and name in that order. Other tokens are ignored.
  void SetPublicDirParam(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length);

  // ---- Records ----
  RecordsView<CPublicDirEntry> Records() const { return entries_.View(); }
  std::size_t Count() const { return entries_.Count(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) { entries_.SortRecords(std::forward<Sort>(sort)); }
  const CPublicDirEntry* FindByKey(std::uint16_t index) const { return entries_.FindByKey(index); }
  // The first entry whose number equals the text exactly, or null.
  const CPublicDirEntry* FindByNumber(std::string_view number) const;

  // ---- Short numbers and labels ----
  int DigitCount() const { return digitCount_; }
  // The short-number prefix: the digits of the "Public directory" service as
  // the numbering plan stores them now (its item, else the service's
  // default), at most 5 characters.
  std::string Prefix() const;
  // The short number: the prefix, the index padded with "0" to the digit
  // count (never cut when it has more digits).
  std::string FormatEntry(const CPublicDirEntry& entry) const;
  // The short number, then "-" and the name when the entry has one.
  std::string FormatNumber(const CPublicDirEntry& entry) const;
  // The same with the prefix given, read once for many entries.
  std::string FormatNumber(const CPublicDirEntry& entry, std::string_view prefix) const;
  // The label (FormatNumber) of the entry with that index / with that number;
  // none when there is no such entry.
  std::optional<std::string> Label(std::uint16_t index) const;
  std::optional<std::string> LabelByNumber(std::string_view number) const;

  // ---- Changes (items written through the store's setters) ----
  // Writes the item 0x2D20 of the entry with that index (texts cut to 32
  // characters); the entry, new or not, shows what is stored after the
  // PBX's answer. Result: the write's success.
  [[nodiscard]] bool SaveEntry(std::uint16_t index, const PbxText& number, const PbxText& name, std::uint16_t routeSelection,
                 int area);
  // Erases the entry: deletes its item 0x2D20; the entry goes when its item
  // does (an item the PBX announced again while the delete waited stays, and
  // so does its entry). A failed delete keeps the entry and answers false.
  // True when there is no entry.
  [[nodiscard]] bool DeleteRecord(std::uint16_t index);
  // Erases the entry for good: deletes its item, looks again and deletes
  // what the PBX announced of it meanwhile, until nothing is left at the
  // index. False when a delete was refused and the user stopped, or when the
  // PBX kept announcing it (the user is told); the entry then stays as its
  // stored item says.
  [[nodiscard]] bool EraseRecord(std::uint16_t index);
  // The indices, in list order, of the entries whose index written in
  // decimal has more than `digits` digits.
  std::vector<std::uint16_t> EntriesWiderThan(int digits) const;
  // Writes item 0x2D10 with the count; the count follows the item as the
  // PBX holds it after the write (unchanged after a refusal).
  [[nodiscard]] bool SetDigitCount(int digits);

 private:
  // Entries found through an index by their index, so loading a directory of
  // thousands of items stays linear.
  CKeyedRecords<CPublicDirEntry, &CPublicDirEntry::index, KeyLookup::Hashed> entries_;
  int digitCount_ = kDefaultDigits;
};

// The number of decimal digits of an index.
int DecimalDigits(unsigned value);
