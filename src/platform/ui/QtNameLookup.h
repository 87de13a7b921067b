#pragma once
// The program's resolver: the system's look-up (at most kNameLookupTimeLimit)
// under the wait cursor, as the user waits for it.
#include "platform/NameLookup.h"
#include "platform/SystemNameLookup.h"

namespace platform {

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
