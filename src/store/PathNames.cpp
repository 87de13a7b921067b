/*
 * Reduces a path to its last component, limiting stem and extension separately.
 */
#include "store/PathNames.h"

std::string JoinPath(const std::string& path) {
  constexpr std::size_t kMaxPart = 260;
  std::size_t slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = file.find_last_of('.');
  // A leading dot, as in ".profile", starts a name, not an extension.
  if (dot == std::string::npos || dot == 0) return file.substr(0, kMaxPart);
  return file.substr(0, dot).substr(0, kMaxPart) + file.substr(dot).substr(0, kMaxPart);
}

