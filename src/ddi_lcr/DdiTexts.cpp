/*
 * Checks a text for bytes that would break a stored value and spells such a byte out.
 */
#include "ddi_lcr/DdiTexts.h"

#include <cstdio>

std::optional<char> StoreTextBadChar(std::string_view text) {
  for (char c : text)
    if (c == '\0' || static_cast<unsigned char>(c) == 0x7F) return c;
  return std::nullopt;
}

std::string StoreCharName(char c) {
  char name[8];
  std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned char>(c));
  return name;
}
