#pragma once
// The program's resolver: the system's look-up (at most kNameLookupTimeLimit)
// under the wait cursor, as the user waits for it. A name is given as typed
// (UTF-8); an international one is asked in the ASCII form the resolver takes.
#include "platform/NameLookup.h"
#include "platform/SystemNameLookup.h"

namespace platform {

// The name in the ASCII form of international names ("gw.köln.de" is
// "gw.xn--kln-sna.de"); an ASCII name as it stands; empty for a name that has
// no such form.
std::string AsciiHostName(const std::string& name);

class QtNameLookup : public NameLookup {
 public:
  // `inner` answers the look-ups; the system's resolver when none is given.
  explicit QtNameLookup(NameLookup* inner = nullptr) : inner_(inner ? inner : &system_) {}
  std::optional<std::uint32_t> LookupIpv4(const std::string& name) override;

 private:
  SystemNameLookup system_;
  NameLookup* inner_;
};

}  // namespace platform
