#pragma once
// The short text of what an extension is, as the extension list and the
// configuration document show it.
#include <cstdint>
#include <string>

class CExtension;

// Option bits the text shows.
inline constexpr std::uint32_t kExtOptionTapi = 0x20000000;
inline constexpr std::uint32_t kExtOptionB = 0x1000000;

// "IP-P" for a pre-registered IP phone, else "IP" for an IP phone; then,
// separated by ",", the soft-phone tag, "T" (TAPI) and "B".
std::string ExtensionKindText(const CExtension& ext);
