#pragma once
// Builds large configurations of realistic shapes for benchmarks and load
// tests: extensions with their names, options, keys and private directories,
// the public directory and system items.
#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

struct GeneratedItem {
  std::uint16_t token;
  std::uint16_t id;
  std::string value;  // stored bytes, NUL included
};

// Calls `sink` for each item of a configuration of about `total` items
// (at least the 1024 extensions' own items). Deterministic.
void GenerateConfiguration(std::size_t total, const std::function<void(const GeneratedItem&)>& sink);

}  // namespace testsupport
