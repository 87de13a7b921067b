#include "system/PublicDirRecords.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "ui_helpers/ValueFormat.h"
#include "system/NumberingPlanRecords.h"
#include "store/RecordText.h"

namespace {

// The numbering plan's item of a feature code: token 0x2501, id = code.

std::string Hex(std::uint32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%x", value);
  return buf;
}

std::string Cut(std::string_view text, std::size_t max) { return std::string(text.substr(0, max)); }

// The field that starts at `pos` of a NUL-separated value, within its length.
std::string_view FieldAt(const std::uint8_t* value, std::uint16_t pos, std::uint16_t length) {
  const auto* begin = reinterpret_cast<const char*>(value + pos);
  std::size_t n = 0;
  while (pos + n < length && begin[n] != '\0') ++n;
  return {begin, n};
}

// The short number appended to `out`: the prefix, then the index padded
// with "0" to the digit count (never cut).
void AppendShortNumber(std::string& out, std::string_view prefix, int digitCount, std::uint16_t index) {
  char digits[8];
  const char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  const auto written = static_cast<int>(end - digits);
  out += prefix;
  if (digitCount > written) out.append(static_cast<std::size_t>(digitCount - written), '0');
  out.append(digits, static_cast<std::size_t>(written));
}

}  // namespace

int DecimalDigits(unsigned value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

void CPublicDirRecords::Clear() {
  entries_.Clear();
  digitCount_ = kDefaultDigits;
}

bool CPublicDirRecords::ResetToNew() {
  Clear();
  // The item may be there already (the system-wide defaults of a new
  // configuration write it too): written once.
  if (const CDataMemRec* rec = DataMem().Lookup(TOKEN_PUBLIC_DIR_DIGITS, 0))
    if (rec->ValueView() == std::string_view("3\0", 2)) return true;
  return SetNumberParam(TOKEN_PUBLIC_DIR_DIGITS, 0, static_cast<std::uint32_t>(kDefaultDigits));
}

void CPublicDirRecords::SetPublicDirParam(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                          std::uint16_t length) {
  if (token == TOKEN_PUBLIC_DIR_DIGITS) {
    const std::uint32_t digits = value ? ParseHexValue(value, length) : 0;
    digitCount_ = digits < 5 ? static_cast<int>(digits) : kMaxDigits;
    return;
  }
  if (token != TOKEN_PUBLIC_DIR_ENTRY) return;
  CPublicDirEntry& entry = entries_.FindOrAdd(id);
  if (!value || length == 0) return;
  // Route selection, area, number, name; the first missing field ends it.
  std::uint16_t pos = 0;
  entry.routeSelection = static_cast<std::uint16_t>(ParseHexValue(value, FieldAt(value, pos, length).size()));
  if (!NextPayloadString(value, pos, length)) return;
  entry.area = static_cast<int>(ParseHexValue(value + pos, FieldAt(value, pos, length).size()));
  if (!NextPayloadString(value, pos, length)) return;
  entry.number = Cut(FieldAt(value, pos, length), CPublicDirEntry::kTextMax);
  if (!NextPayloadString(value, pos, length)) return;
  entry.name = PbxText::Held(FieldAt(value, pos, length).substr(0, CPublicDirEntry::kTextMax));
}

const CPublicDirEntry* CPublicDirRecords::FindByNumber(std::string_view number) const {
  for (const auto& entry : entries_.Records())
    if (entry->number == number) return entry.get();
  return nullptr;
}

std::string CPublicDirRecords::Prefix() const {
  // Read where it is used: a change of the service's digits (the numbering
  // plan, Ri-Number, the plan's defaults) shows in every short number at once.
  std::string_view digits = kDefaultServiceDigits;
  if (const CDataMemRec* rec = DataMem().Lookup(TOKEN_FEATURE_CODE, kServiceCode)) {
    const std::string_view value = rec->ValueView();
    digits = value.substr(0, value.find('\0'));
  }
  return Cut(digits, kPrefixMax);
}

std::string CPublicDirRecords::FormatEntry(const CPublicDirEntry& entry) const {
  std::string text;
  AppendShortNumber(text, Prefix(), digitCount_, entry.index);
  return text;
}

std::string CPublicDirRecords::FormatNumber(const CPublicDirEntry& entry) const {
  return FormatNumber(entry, Prefix());
}

std::string CPublicDirRecords::FormatNumber(const CPublicDirEntry& entry, std::string_view prefix) const {
  // One text made, at its full size at once: the tree asks this of every
  // entry on each refresh.
  const std::string& name = entry.name.Bytes();
  std::string text;
  text.reserve(prefix.size() + static_cast<std::size_t>(std::max(digitCount_, 5)) + 1 + name.size());
  AppendShortNumber(text, prefix, digitCount_, entry.index);
  if (!name.empty()) {
    text += '-';
    text += name;
  }
  return text;
}

std::optional<std::string> CPublicDirRecords::Label(std::uint16_t index) const {
  const CPublicDirEntry* entry = FindByKey(index);
  if (!entry) return std::nullopt;
  return FormatNumber(*entry);
}

std::optional<std::string> CPublicDirRecords::LabelByNumber(std::string_view number) const {
  const CPublicDirEntry* entry = FindByNumber(number);
  if (!entry) return std::nullopt;
  return FormatNumber(*entry);
}

bool CPublicDirRecords::SaveEntry(std::uint16_t index, const PbxText& number, const PbxText& name,
                                  std::uint16_t routeSelection, int area) {
  // The entry shows what is stored once the PBX answered: the new fields, or
  // after a refusal the item as it was (no entry for a new one).
  // Route selection and area in hexadecimal, number and name, apart by the
  // field separator (stored as NULs).
  return SetTextParam(TOKEN_PUBLIC_DIR_ENTRY, index,
                      PbxText::Joined({PbxText::Stored(Hex(routeSelection)),
                                       PbxText::Stored(Hex(static_cast<std::uint32_t>(area))),
                                       number.Cut(CPublicDirEntry::kTextMax), name.Cut(CPublicDirEntry::kTextMax)}));
}

void CPublicDirRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  // The digit count of an absent item is that of a new configuration; an
  // entry is its one item, and nobody holds it across a write.
  if (token == TOKEN_PUBLIC_DIR_DIGITS) digitCount_ = kDefaultDigits;
  else if (token == TOKEN_PUBLIC_DIR_ENTRY) entries_.RemoveRecord(id);
}

void CPublicDirRecords::DescribeRecords(std::string& out) const {
  recordtext::Line(out, "publicDir", 0).Num("digits", digitCount_);
  for (std::uint16_t index : recordtext::SortedKeys(entries_.Ids())) {
    const CPublicDirEntry& e = *FindByKey(index);
    recordtext::Line(out, "publicDirEntry", index)
        .Num("route", e.routeSelection)
        .Num("area", e.area)
        .Text("number", e.number)
        .Text("name", e.name.Bytes());
  }
}

bool CPublicDirRecords::DeleteRecord(std::uint16_t index) {
  // The store forgets the entry with its item (ForgetItem); an item the PBX
  // announced again meanwhile keeps it listed, as the PBX holds it.
  return DeleteParam(TOKEN_PUBLIC_DIR_ENTRY, index);
}

bool CPublicDirRecords::EraseRecord(std::uint16_t index) {
  return DeleteItemsOf({&index, 1}, {{TOKEN_PUBLIC_DIR_ENTRY, 0xFFFF, std::nullopt}});
}

std::vector<std::uint16_t> CPublicDirRecords::EntriesWiderThan(int digits) const {
  std::vector<std::uint16_t> wide;
  for (const auto& entry : entries_.Records())
    if (DecimalDigits(entry->index) > digits) wide.push_back(entry->index);
  return wide;
}

bool CPublicDirRecords::SetDigitCount(int digits) {
  // The count follows its item as the setter applies it: what the PBX holds
  // after the write, also a count it announced meanwhile.
  return SetNumberParam(TOKEN_PUBLIC_DIR_DIGITS, 0, static_cast<std::uint32_t>(digits));
}
