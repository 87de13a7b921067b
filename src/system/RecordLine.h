#pragma once
// One line of a table's description of its records (CConfigTable::
// DescribeRecords): "table key: name=value name=value ...", numbers in
// hexadecimal, texts quoted as they stand. The line ends when the builder goes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class RecordLine {
 public:
  RecordLine(std::string& out, std::string_view table, std::uint32_t key) : out_(out) {
    out_ += table;
    Hex(key);
    out_ += ':';
  }
  ~RecordLine() { out_ += '\n'; }
  RecordLine(const RecordLine&) = delete;
  RecordLine& operator=(const RecordLine&) = delete;

  RecordLine& Text(std::string_view name, std::string_view text) {
    Name(name);
    out_ += '"';
    out_ += text;
    out_ += '"';
    return *this;
  }
  template <class N>
    requires std::is_arithmetic_v<N>
  RecordLine& Number(std::string_view name, N value) {
    Name(name);
    if constexpr (std::is_signed_v<N>) {
      if (value < 0) {
        out_ += '-';
        Hex(static_cast<std::uint64_t>(-static_cast<std::int64_t>(value)));
        return *this;
      }
    }
    Hex(static_cast<std::uint64_t>(value));
    return *this;
  }

 private:
  void Name(std::string_view name) {
    out_ += ' ';
    out_ += name;
    out_ += '=';
  }
  void Hex(std::uint64_t value) {
    char buf[24];
    std::snprintf(buf, sizeof buf, " %llx", static_cast<unsigned long long>(value));
    out_ += buf + (out_.empty() || out_.back() == '=' ? 1 : 0);
  }
  std::string& out_;
};

// The keys of a table's records in key order, for a description.
template <class Key>
std::vector<Key> SortedKeys(std::vector<Key> keys) {
  std::sort(keys.begin(), keys.end());
  return keys;
}
