#pragma once
// The text of a record as the tables describe their records (DescribeRecords
// in store/ConfigTable.h): "table key: field=value ...", one line per record,
// numbers in hexadecimal, texts as they stand, lists joined by ",".
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace recordtext {

inline std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
  return text;
}

// One record's line, built field by field.
class Line {
 public:
  Line(std::string& out, std::string_view table, std::uint32_t key) : out_(out) {
    out_.append(table).append(" ").append(Hex(key)).append(":");
  }
  ~Line() { out_ += '\n'; }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  Line& Num(std::string_view name, std::int64_t value) {
    return Field(name, value < 0 ? "-" + Hex(static_cast<std::uint64_t>(-value)) : Hex(static_cast<std::uint64_t>(value)));
  }
  // A value that may be absent (a `set` flag beside its `value`): -1 when absent.
  template <class Optional>
  Line& Opt(std::string_view name, const Optional& field) {
    return Num(name, field.set ? static_cast<std::int64_t>(field.value) : -1);
  }
  Line& Text(std::string_view name, std::string_view value) { return Field(name, "'" + std::string(value) + "'"); }
  // A value only when it differs from what an absent item means: keeps the
  // lines of records with many optional fields short.
  Line& NumIf(std::string_view name, std::int64_t value, std::int64_t absent) {
    return value == absent ? *this : Num(name, value);
  }
  Line& TextIf(std::string_view name, std::string_view value) { return value.empty() ? *this : Text(name, value); }
  template <class List>
  Line& Numbers(std::string_view name, const List& values) {
    std::string joined;
    for (const auto& v : values) {
      if (!joined.empty()) joined += ',';
      joined += Hex(static_cast<std::uint64_t>(v));
    }
    return Field(name, joined);
  }
  Line& Texts(std::string_view name, const std::vector<std::string>& values) {
    std::string joined;
    for (const auto& v : values) joined += "'" + v + "'";
    return Field(name, joined);
  }

 private:
  Line& Field(std::string_view name, const std::string& value) {
    out_.append(" ").append(name).append("=").append(value);
    return *this;
  }
  std::string& out_;
};

// The entries of a list inside a record, in the order of their number (a
// list's own order is the view's or the arrival's, which no item says).
template <class Entry, class Number>
std::vector<const Entry*> ByNumber(const std::vector<Entry>& list, Number Entry::*number) {
  std::vector<const Entry*> entries;
  for (const Entry& entry : list) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [number](const Entry* a, const Entry* b) { return a->*number < b->*number; });
  return entries;
}

// Keys in key order.
template <class Key>
std::vector<Key> SortedKeys(std::vector<Key> keys) {
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The keys of a table's records in key order.
template <class Records>
auto SortedKeys(const Records& records) {
  auto keys = records.Ids();
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace recordtext
