#include "platform/ui/QtNameLookup.h"

#include "platform/ui/WaitCursor.h"

namespace platform {

std::optional<std::uint32_t> QtNameLookup::LookupIpv4(const std::string& name) {
  const WaitCursor waitCursor;
  return inner_->LookupIpv4(name);
}

}  // namespace platform
