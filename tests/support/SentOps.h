#pragma once
// The writes and deletes a recording link saw, as short texts: "W <token>
// <id> <value>" for a write, "D <token> <id>" for a delete, in hexadecimal as
// sent, in order.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/FakeLink.h"

namespace testsupport {

inline std::vector<std::string> SentOps(const FakeLink& link) {
  std::vector<std::string> ops;
  char head[32];
  for (const std::vector<std::uint8_t>& f : link.sent) {
    if (f.size() < 11) continue;
    const unsigned code = f[5] << 8 | f[6], id = f[7] << 8 | f[8], token = f[9] << 8 | f[10];
    std::snprintf(head, sizeof head, "%c %x %x", code == 0xFF02 ? 'W' : code == 0xFF03 ? 'D' : '?', token, id);
    std::string op = head;
    if (code == 0xFF02) {
      std::string value(f.begin() + 11, f.end());
      while (!value.empty() && value.back() == '\0') value.pop_back();
      op += " " + value;
    }
    ops.push_back(op);
  }
  return ops;
}

}  // namespace testsupport
