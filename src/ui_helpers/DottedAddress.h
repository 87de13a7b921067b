#pragma once
// An IPv4 address as people write it, "10.0.0.1" (no zero padding): the
// labels of the records named by their address.
#include <cstdint>
#include <string>

// Host order, the first number in the high byte.
std::string FormatIpDotted(std::uint32_t address);
