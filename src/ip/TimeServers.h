#pragma once
// The two time servers the LAN page offers after "None": the two servers of
// one public time service, by address (first dotted part in the high byte)
// and by name.
#include <array>
#include <cstdint>

struct DefaultTimeServer {
  std::uint32_t address;
  const char* name;  // at most 103 characters
};

inline constexpr std::array<DefaultTimeServer, 2> kDefaultTimeServers{{
    {0xD8EF2300u, "time1.google.com"},  // 216.239.35.0
    {0xD8EF2304u, "time2.google.com"},  // 216.239.35.4
}};
