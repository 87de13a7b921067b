/*
 * Formats addresses in hex without leading zeros, so 0 becomes "0"; an empty list gives an empty
 * string.
 */
#include "ip/ui/NetworkValues.h"

#include <cstdio>

#include "ui_helpers/ValueFormat.h"

std::string JoinAddressFields(std::initializer_list<std::uint32_t> addresses) {
  std::string joined;
  char hex[16];
  for (std::uint32_t address : addresses) {
    if (!joined.empty()) joined += FIELD_SEP;
    std::snprintf(hex, sizeof hex, "%x", address);
    joined += hex;
  }
  return joined;
}
