#pragma once
// What the DDI and intercall record tests share: a record's text written as
// a string literal.
#include <cstddef>
#include <string>

namespace ddilcrtest {

// The bytes of a literal, embedded NULs included, without the final one the
// compiler adds.
template <std::size_t N>
std::string V(const char (&text)[N]) {
  return std::string(text, N - 1);
}

}  // namespace ddilcrtest
