#pragma once
// Host names to IPv4 addresses. Every look-up of the program goes through one
// installable resolver: the program installs the system's (time-bounded, see
// SystemNameLookup.h, under the wait cursor on the Qt side), tests a table of
// names, so that no test reaches a name server.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The longest a look-up may keep the caller waiting.
constexpr std::chrono::seconds kNameLookupTimeLimit{5};

class NameLookup {
 public:
  virtual ~NameLookup() = default;
  // The first IPv4 address of `name` (as typed, UTF-8) in host order (first
  // dotted part in the high byte); nothing when the name has none or the
  // answer is late.
  virtual std::optional<std::uint32_t> LookupIpv4(const std::string& name) = 0;
};

// The resolver in use. Without one no name resolves. Test seam: tests install
// a resolver of their own and read the one in use.
NameLookup* CurrentNameLookup();
void SetNameLookup(NameLookup* lookup);

// Looks `name` up through the current resolver; an empty name resolves to nothing.
std::optional<std::uint32_t> LookupHostName(const std::string& name);

}  // namespace platform
