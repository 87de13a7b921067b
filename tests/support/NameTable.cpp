/*
 * Answers name look-ups from a map and logs each question.
 */
#include "support/NameTable.h"

namespace testsupport {

std::optional<std::uint32_t> NameTable::LookupIpv4(const std::string& name) {
  // Logged before the search, so unknown names show up in Asked() too.
  asked_.push_back(name);
  auto it = names_.find(name);
  if (it == names_.end()) return std::nullopt;
  return it->second;
}

void NameTable::Clear() {
  names_.clear();
  asked_.clear();
}

NameTable& TestNames() {
  static NameTable table;
  return table;
}

void InstallNameTable() {
  TestNames().Clear();
  platform::SetNameLookup(&TestNames());
}

}  // namespace testsupport
