#pragma once
// The resolver of the test program: a table of names, empty at the start of
// every test, so that no test reaches a name server. A test adds the names
// its case needs and may read which names were looked up.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/NameLookup.h"

namespace testsupport {

class NameTable : public platform::NameLookup {
 public:
  std::optional<std::uint32_t> LookupIpv4(const std::string& name) override;

  // `address` in host order, the first dotted part in the high byte.
  void Add(const std::string& name, std::uint32_t address) { names_[name] = address; }
  void Clear();
  const std::vector<std::string>& Asked() const { return asked_; }

 private:
  std::map<std::string, std::uint32_t> names_;
  std::vector<std::string> asked_;
};

// The table, installed as the program's resolver by InstallNameTable (the
// test program's start and every ResetProgramState, which also empties it).
NameTable& TestNames();
void InstallNameTable();

}  // namespace testsupport
