#pragma once
// Stored item values as tests build and compare them: a text or fields in the
// stored form (each closed by a NUL), as a string or as bytes; and a stored
// value shown with each NUL as '|', or "<none>" when the item is not stored.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "store/DataMem.h"

namespace testsupport {

// A text in its stored form: its characters and the closing NUL.
inline std::string Text(std::string_view text) {
  std::string value(text);
  value += '\0';
  return value;
}

// Several fields in their stored form, each closed by a NUL.
inline std::string Fields(std::initializer_list<std::string_view> fields) {
  std::string value;
  for (std::string_view field : fields) value += Text(field);
  return value;
}

// The same stored forms as bytes (as frames and the fake PBX carry them).
namespace bytes {

inline std::vector<std::uint8_t> Text(std::string_view text) {
  const std::string value = testsupport::Text(text);
  return {value.begin(), value.end()};
}

inline std::vector<std::uint8_t> Fields(std::initializer_list<std::string_view> fields) {
  const std::string value = testsupport::Fields(fields);
  return {value.begin(), value.end()};
}

}  // namespace bytes

// Field ends and the final NUL alike.
inline std::string StoredFields(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  if (!rec) return "<none>";
  std::string text(rec->ValueView());
  for (char& c : text)
    if (c == '\0') c = '|';
  return text;
}

// The same with the value's closing NUL left out: "4001|4000" for the two
// fields "4001" NUL "4000" NUL.
inline std::string StoredFieldsWithoutEnd(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  if (!rec) return "<none>";
  std::string_view value = rec->ValueView();
  if (!value.empty() && value.back() == '\0') value.remove_suffix(1);
  std::string text(value);
  for (char& c : text)
    if (c == '\0') c = '|';
  return text;
}

}  // namespace testsupport
