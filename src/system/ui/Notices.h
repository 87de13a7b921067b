#pragma once
// The recorded notices the music and preset-announcement pages offer:
// "Notice 1" .. "Notice N", N 99 while the option "Extension greetings
// message" (bit 0x20000 of options word A) is on, else 9.
#include <cstdint>
#include <string>

inline constexpr unsigned kNoticeTextId = 532;    // Notice
inline constexpr unsigned kSelectNoticeId = 535;  // Select a notice!

// The highest notice number offered with options word A as it is.
int NoticeCount(std::uint32_t optionsA);
// "Notice <n>" in the interface language.
std::string NoticeText(int n);
