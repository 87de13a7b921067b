#pragma once
// The system's resolver: getaddrinfo for IPv4 only, run on a worker thread so
// that the caller waits at most a time limit. getaddrinfo cannot be
// cancelled; a late look-up finishes on its own thread and its answer is
// dropped.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/NameLookup.h"

namespace platform {

class SystemNameLookup : public NameLookup {
 public:
  explicit SystemNameLookup(std::chrono::milliseconds limit = kNameLookupTimeLimit) : limit_(limit) {}
  std::optional<std::uint32_t> LookupIpv4(const std::string& name) override;

 private:
  std::chrono::milliseconds limit_;
};

// Runs `lookup` on a thread of its own and waits at most `limit` for its
// answer; nothing when it is late (or no thread could be started).
std::optional<std::uint32_t> RunTimeBounded(std::function<std::optional<std::uint32_t>()> lookup,
                                            std::chrono::milliseconds limit);

}  // namespace platform
