#pragma once
// The value of a stored item as tests compare it: each NUL (field ends and
// the final one) shown as '|', or "<none>" when the item is not stored.
#include <cstdint>
#include <string>

#include "store/DataMem.h"

namespace testsupport {

inline std::string StoredFields(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  if (!rec) return "<none>";
  std::string text(rec->ValueView());
  for (char& c : text)
    if (c == '\0') c = '|';
  return text;
}

}  // namespace testsupport
