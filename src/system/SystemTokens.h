#pragma once
// The tokens of the system items, each value named once: every reader and
// writer of an item uses these names.
#include <cstdint>

inline constexpr std::uint16_t TOKEN_PASSWORD = 0x2702;
inline constexpr std::uint16_t TOKEN_LANGUAGE = 0x2706;
inline constexpr std::uint16_t TOKEN_REMOTE_ADDRESSES = 0x2707;
inline constexpr std::uint16_t TOKEN_ALARM_NOTICE = 0x270C;
inline constexpr std::uint16_t TOKEN_UNIT_COST = 0x270D;
inline constexpr std::uint16_t TOKEN_COUNTRY = 0x270E;
inline constexpr std::uint16_t TOKEN_SERVICE_CENTRE = 0x2711;
inline constexpr std::uint16_t TOKEN_REPETITIONS = 0x2714;
inline constexpr std::uint16_t TOKEN_MINUTES = 0x2715;
inline constexpr std::uint16_t TOKEN_MASKED_DIGITS = 0x2717;
inline constexpr std::uint16_t TOKEN_CODE_VERSION = 0x271C;
inline constexpr std::uint16_t TOKEN_ISDN_TEST = 0x2728;
inline constexpr std::uint16_t TOKEN_SYSTEM_DNS = 0x2731;  // the DNS pair of the Ethernet port
inline constexpr std::uint16_t TOKEN_ECHO_LIST = 0x2734;  // + list
inline constexpr std::uint16_t TOKEN_SYSTEM_NOTICES = 0x276B;
inline constexpr std::uint16_t TOKEN_PRESET_ANNOUNCEMENT = 0x2781;  // + event
inline constexpr std::uint16_t TOKEN_AUTO_SELECTION = 0x2790;
inline constexpr std::uint16_t TOKEN_MASTER_ADDRESS = 0x27E7;
inline constexpr std::uint16_t TOKEN_MASTER_PORT = 0x27E8;
inline constexpr std::uint16_t TOKEN_EXPANSION_NUMBER = 0x27E9;
inline constexpr std::uint16_t TOKEN_TCP_PORT = 0x27EA;
inline constexpr std::uint16_t TOKEN_CTI_CALLER = 0x27F1;
