/*
 * Turns the text book into entries in memory and back. Load empties the book and passes each line
 * to AddFromLine, which splits it, reads the fields leniently and appends an entry; Save joins the
 * FormatBookLine text of the entries and replaces the file in one step. Unreadable addresses and
 * ports become the not-set values instead of errors, while a line with too few fields, no name or
 * a name already present is dropped. Lookups walk the entries in book order, so the first match
 * wins.
 */
#include "connection/ConnBook.h"

#include <algorithm>
#include <fstream>

#include "connection/ConnBookFile.h"

namespace {

// A decimal number read the lenient way the book has always been read: leading
// blanks, an optional sign, then digits up to the first other character; no
// digits reads as 0. Saturates far beyond any field's range.
std::int64_t ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  // 2^40 lies above every 32-bit value, so a caller's range check still sees an oversized number
  // as too large, and value * 10 + 9 cannot overflow however many digits follow.
  constexpr std::int64_t kCap = std::int64_t{1} << 40;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kCap) value = kCap;
  }
  return negative ? -value : value;
}

// A base port field: 0, an out-of-range value or no number means not set.
std::uint16_t ParsePort(std::string_view text) {
  std::int64_t v = ParseDecimal(text);
  // 65535 passes this check but equals kPortNotSet, so an unset port, saved as "65535", reads back
  // as unset.
  if (v <= 0 || v > 0xFFFF) return kPortNotSet;
  return static_cast<std::uint16_t>(v);
}

// An address field: 0 or text that is no address means not set.
std::uint32_t ParseAddressField(std::string_view text) {
  std::optional<std::uint32_t> a = ParseIpv4Address(text);
  // An unset address is saved as 4294967295, which ParseIpv4Address refuses as all ones, so it
  // comes back as kAddressNotSet.
  return a && *a != 0 ? *a : kAddressNotSet;
}

std::optional<std::string> TextOrNone(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

// Leaves out the characters listed in `drop`.
std::string Without(std::string_view text, std::string_view drop) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (drop.find(c) == std::string_view::npos) out += c;
  return out;
}

// Characters that would end a field or a line.
constexpr std::string_view kFieldBreakers{";\r\n\0", 4};
// The explicit length is needed because of the embedded NUL: built from the literal alone, the
// view would stop there and lose the comma.
constexpr std::string_view kListBreakers{";\r\n\0,", 5};

unsigned char FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

bool LessIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts keep bytes above 127 positive, so accented letters, which are not folded, sort
    // after all ASCII characters.
    return FoldAscii(static_cast<unsigned char>(x)) < FoldAscii(static_cast<unsigned char>(y));
  });
}

}  // namespace

int CConnectionBook::Load(const std::string& path, const std::optional<std::string>& lastName) {
  // This deletes the entries even when the file then fails to open, so pointers taken from the
  // book earlier must not be used after Load.
  RemoveAll();
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode keeps the CR and getline removes only the LF. Taking the CR off here makes LF
    // and CR LF books read alike, and a line holding just a CR counts as blank.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) AddFromLine(line, lastName);
  }
  return 0;
}

int CConnectionBook::AddFromLine(std::string_view line, const std::optional<std::string>& lastName) {
  // Split from the left; the 16th field takes the rest of the line.
  std::vector<std::string_view> f;
  // At most 15 cuts are made. If the text after the 15th semicolon is "7;8", it stays whole as
  // f[15] and its number reads as 7.
  while (static_cast<int>(f.size()) < kBookFieldCount - 1) {
    std::size_t semi = line.find(';');
    if (semi == std::string_view::npos) break;
    f.push_back(line.substr(0, semi));
    line.remove_prefix(semi + 1);
  }
  f.push_back(line);
  if (static_cast<int>(f.size()) < kBookMinFields) return 0;

  std::string name = StripNameQuotes(f[0]);
  // The comparison uses the name without quotes, so "Office" in quotes and a bare Office are the
  // same name, and the earlier line in the file wins.
  if (name.empty() || FindByName(name)) return 0;

  auto e = std::make_unique<CConnectionEntry>();
  e->Name = std::move(name);
  e->LanAddress = ParseAddressField(f[1]);
  e->LanBasePort = ParsePort(f[2]);
  e->WanAddress = ParseAddressField(f[3]);
  e->WanBasePort = ParsePort(f[4]);
  e->IsdnNumber = NormalizePhoneNumber(f[5]);
  e->AnalogNumber = NormalizePhoneNumber(f[6]);
  e->PreferredMode = static_cast<std::uint8_t>(ParseDecimal(f[7]));
  // A line of 8 to 15 fields keeps the struct's defaults for all the extras, even for those it
  // holds; ExtraFlag then stays 1, whereas an empty field 9 in a full line gives 0.
  if (static_cast<int>(f.size()) == kBookFieldCount) {
    e->ExtraFlag = ParseDecimal(f[8]) > 0 ? 1 : 0;
    std::string_view list = f[9];
    while (!list.empty()) {
      std::size_t comma = list.find(',');
      std::string_view item = list.substr(0, comma);
      // Empty items are skipped, so "a,,b" gives two items.
      if (!item.empty()) e->ExtraList.emplace_back(item);
      if (comma == std::string_view::npos) break;
      list.remove_prefix(comma + 1);
    }
    e->ExtraTextA = TextOrNone(f[10]);
    auto bits12 = static_cast<std::uint64_t>(ParseDecimal(f[11]));
    e->ExtraTextB = TextOrNone(f[12]);
    auto bits14 = static_cast<std::uint64_t>(ParseDecimal(f[13]));
    // Each number packs two flags: 2 gives {0, 1} and 3 gives {1, 1}. Higher bits are dropped and
    // are not written back by Save.
    e->ExtraBits = {static_cast<std::uint8_t>(bits12 & 1), static_cast<std::uint8_t>((bits12 >> 1) & 1),
                    static_cast<std::uint8_t>(bits14 & 1), static_cast<std::uint8_t>((bits14 >> 1) & 1)};
    e->ExtraByte = static_cast<std::uint8_t>(ParseDecimal(f[14]));
    // Out-of-range numbers stop at the nearest limit instead of wrapping: -5 gives 0 and
    // 5000000000 gives 4294967295.
    e->ExtraNumber = static_cast<std::uint32_t>(std::clamp<std::int64_t>(ParseDecimal(f[15]), 0, 0xFFFFFFFF));
  }
  // Duplicate names were refused above, so one Load marks at most one entry.
  e->Marked = lastName && *lastName == e->Name ? 1 : 0;
  entries_.push_back(std::move(e));
  return 1;
}

int CConnectionBook::Save(const std::string& path) {
  std::string data;
  for (const auto& e : entries_) {
    data += FormatBookLine(*e);
    data += "\r\n";
  }
  // ReplaceFileContents returns 0 for success, the reverse of this method's result.
  return ReplaceFileContents(path, data) == 0 ? 1 : 0;
}

CConnectionEntry* CConnectionBook::GetSelected() const {
  for (const auto& e : entries_)
    if (e->Marked) return e.get();
  return nullptr;
}

// Makes none of the name checks of AddFromLine. The caller must pass a non-null entry and rule out
// an empty or repeated name, since the next Load would drop that line. The returned pointer stays
// good as the vector grows, because it points at the entry and not at its slot.
CConnectionEntry* CConnectionBook::Append(std::unique_ptr<CConnectionEntry> entry) {
  entries_.push_back(std::move(entry));
  return entries_.back().get();
}

bool CConnectionBook::Remove(const CConnectionEntry* entry) {
  // Matches by address, so an equal copy of an entry is not found.
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == entry; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

// Quotes in `name` are not stripped here; pass the result of StripNameQuotes to find what a typed
// name would collide with after a reload.
CConnectionEntry* CConnectionBook::FindByName(std::string_view name) const {
  for (const auto& e : entries_)
    if (e->Name == name) return e.get();
  return nullptr;
}

void CConnectionBook::UnmarkAll() {
  for (auto& e : entries_) e->Marked = 0;
}

void CConnectionBook::SortByName() {
  // Only the owning pointers move, so pointers to entries survive the sort while their indexes
  // change.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const auto& a, const auto& b) { return LessIgnoringAsciiCase(a->Name, b->Name); });
}

std::string FormatBookLine(const CConnectionEntry& e) {
  std::string list;
  for (const std::string& item : e.ExtraList) {
    std::string clean = Without(item, kListBreakers);
    // An item made only of breakers vanishes; writing it would leave an empty item, which
    // AddFromLine skips anyway.
    if (clean.empty()) continue;
    if (!list.empty()) list += ',';
    list += clean;
  }
  auto text = [](const std::optional<std::string>& t) { return t ? Without(*t, kFieldBreakers) : std::string(); };
  auto bits = [](std::uint8_t b0, std::uint8_t b1) { return std::to_string((b0 ? 1 : 0) + (b1 ? 2 : 0)); };
  // The order is the file format and must match the f[] indexes in AddFromLine. Unset addresses,
  // ports and modes go out as 4294967295, 65535 and 255.
  const std::string fields[kBookFieldCount] = {
      Without(e.Name, kFieldBreakers),
      std::to_string(e.LanAddress),
      std::to_string(e.LanBasePort),
      std::to_string(e.WanAddress),
      std::to_string(e.WanBasePort),
      text(e.IsdnNumber),
      text(e.AnalogNumber),
      std::to_string(e.PreferredMode),
      e.ExtraFlag ? "1" : "0",
      list,
      text(e.ExtraTextA),
      bits(e.ExtraBits[0], e.ExtraBits[1]),
      text(e.ExtraTextB),
      bits(e.ExtraBits[2], e.ExtraBits[3]),
      std::to_string(e.ExtraByte),
      std::to_string(e.ExtraNumber),
  };
  std::string line;
  for (int i = 0; i < kBookFieldCount; ++i) {
    if (i) line += ';';
    line += fields[i];
  }
  return line;
}

// Turns "+31 20" into "003120". A second pass changes nothing, so numbers already normalised
// survive each load.
std::optional<std::string> NormalizePhoneNumber(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '"' || c == '\'') continue;
    if (c == '+')
      out += "00";
    else
      out += c;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::string StripNameQuotes(std::string_view name) { return Without(name, "'\""); }

// Does not look for duplicates; FindByName answers that.
BookNameCheck CheckBookName(std::string_view name) {
  if (StripNameQuotes(name).empty()) return BookNameCheck::Empty;
  if (name.find_first_of(kFieldBreakers) != std::string_view::npos) return BookNameCheck::HasSeparator;
  return BookNameCheck::Ok;
}

std::optional<std::uint32_t> ParseIpv4Address(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;

  std::uint64_t parts[4];
  int count = 0;
  while (true) {
    if (count == 4) return std::nullopt;
    std::size_t dot = text.find('.');
    std::string_view p = text.substr(0, dot);
    // Refuses "1..2", and also a trailing dot as in "1.2.3.".
    if (p.empty()) return std::nullopt;
    unsigned base = 10;
    if (p.size() > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
      base = 16;
      p.remove_prefix(2);
      if (p.empty()) return std::nullopt;
    } else if (p.size() > 1 && p[0] == '0') {
      base = 8;
    }
    std::uint64_t v = 0;
    for (char c : p) {
      unsigned d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        return std::nullopt;
      // This turns away "08" as octal and letters in a decimal number; a lone "0" counts as
      // decimal.
      if (d >= base) return std::nullopt;
      v = v * base + d;
      // Checked after each digit, so the next multiplication always fits in 64 bits.
      if (v > 0xFFFFFFFFu) return std::nullopt;
    }
    parts[count++] = v;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  // The last number fills the bytes that the earlier ones leave.
  std::uint64_t value = 0;
  for (int i = 0; i < count - 1; ++i) {
    if (parts[i] > 0xFF) return std::nullopt;
    value |= parts[i] << (8 * (3 - i));
  }
  int lastBytes = 4 - (count - 1);
  // For "10.1" count is 2, so the last number may fill 3 bytes, up to 0xFFFFFF, and the result is
  // 10.0.0.1. With a single number the limit is the full 32 bits.
  std::uint64_t lastMax = lastBytes == 4 ? 0xFFFFFFFFu : (std::uint64_t{1} << (8 * lastBytes)) - 1;
  if (parts[count - 1] > lastMax) return std::nullopt;
  value |= parts[count - 1];
  if (value == 0xFFFFFFFFu) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::string FormatIpv4Address(std::uint32_t a) {
  return std::to_string(a >> 24) + '.' + std::to_string((a >> 16) & 0xFF) + '.' + std::to_string((a >> 8) & 0xFF) +
         '.' + std::to_string(a & 0xFF);
}
