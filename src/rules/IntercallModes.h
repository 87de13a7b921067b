#pragma once
// The working modes an Intercall channel is edited in: those of the company
// of the first extension that carries the channel.
#include <cstdint>
#include <string>

struct CCompany;

// The channel's company; null when that company is not in the company list.
const CCompany* IntercallChannelCompany(std::uint16_t channel);
// "<mode id>-<name>" of the mode of the channel's company (UTF-8); "?" when
// there is no such mode.
std::string IntercallModeLabel(std::uint16_t channel, int mode);
