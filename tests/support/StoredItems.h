#pragma once
// The value of a stored item as tests compare it: each NUL shown as '|', or
// "<none>" when the item is not stored.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/DataMem.h"

namespace testsupport {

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
