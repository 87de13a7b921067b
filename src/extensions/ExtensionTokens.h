/*
 * Gives names to the 16-bit item tokens of an extension, in ascending order of value. Most name
 * one item as they stand. The barring, routes, shared line and speed dial tokens are bases: a
 * working mode, an index or a code is combined with them to get the token of the item itself.
 */
#pragma once
// The tokens of the extension items, each value named once: every reader and
// writer of an item uses these names.
#include <cstdint>

inline constexpr std::uint16_t TOKEN_EXT_PASSWORD = 0x0104;
inline constexpr std::uint16_t TOKEN_EXT_AVAILABLE_CHARGE = 0x0106;
inline constexpr std::uint16_t TOKEN_EXT_LANGUAGE = 0x0107;
inline constexpr std::uint16_t TOKEN_EXT_MAX_QUEUED = 0x0108;
inline constexpr std::uint16_t TOKEN_EXT_ANSWER_GROUPS = 0x0109;
inline constexpr std::uint16_t TOKEN_EXT_HOTLINE = 0x010A;
inline constexpr std::uint16_t TOKEN_MAC = 0x010B;
inline constexpr std::uint16_t TOKEN_EXT_AREAS = 0x010C;
inline constexpr std::uint16_t TOKEN_EXT_ACCOUNT = 0x010D;
inline constexpr std::uint16_t TOKEN_EXT_TEMPORARY_ALARM = 0x010E;
inline constexpr std::uint16_t TOKEN_EXT_DAILY_ALARM = 0x010F;
inline constexpr std::uint16_t TOKEN_EXT_USERS_GROUP = 0x0113;
inline constexpr std::uint16_t TOKEN_EXT_DEFAULT_ROUTE = 0x0114;
inline constexpr std::uint16_t TOKEN_EXT_VOICE_MAIL = 0x0116;  // voice mail, total and notice times
inline constexpr std::uint16_t TOKEN_EXT_SERVICE_FLAGS = 0x0117;
inline constexpr std::uint16_t TOKEN_MODEL = 0x0118;
inline constexpr std::uint16_t TOKEN_NOTICE = 0x011A;
inline constexpr std::uint16_t TOKEN_EXT_IP_ADDRESS = 0x011D;
inline constexpr std::uint16_t TOKEN_EXT_KEY_LAYOUT = 0x011F;
inline constexpr std::uint16_t TOKEN_RING_TONE = 0x0120;
inline constexpr std::uint16_t TOKEN_LOCK_TIME = 0x0121;
inline constexpr std::uint16_t TOKEN_EXT_PHONE_NUMBER = 0x0123;
inline constexpr std::uint16_t TOKEN_EXT_INCOMING_NUMBER = 0x0124;
inline constexpr std::uint16_t TOKEN_EXT_PRIVATE_LINE = 0x0125;
inline constexpr std::uint16_t TOKEN_GAIN_STEP = 0x0126;
inline constexpr std::uint16_t TOKEN_SIP_PORT = 0x0127;
inline constexpr std::uint16_t TOKEN_GAIN_FINE = 0x0128;
inline constexpr std::uint16_t TOKEN_OPTION_129 = 0x0129;
inline constexpr std::uint16_t TOKEN_EXT_DSS = 0x012A;
inline constexpr std::uint16_t TOKEN_EXT_EMAIL = 0x012B;
inline constexpr std::uint16_t TOKEN_EXT_SELECTED_SHARED_LINE = 0x012C;
inline constexpr std::uint16_t TOKEN_RTP_PORT = 0x012D;
inline constexpr std::uint16_t TOKEN_EXT_DIRECT_NUMBER = 0x012E;
inline constexpr std::uint16_t TOKEN_EXT_COMPANY = 0x012F;
// The low four bits of this base and the next three are free for the mode: 0x01C0 | 3 is 0x01C3. A
// mode above 15 would land on another base: 0x01C0 | 0x10 is 0x01D0, the extension barring one.
inline constexpr std::uint16_t TOKEN_EXT_TRUNK_BARRING = 0x01C0;  // | working mode
inline constexpr std::uint16_t TOKEN_EXT_EXTENSION_BARRING = 0x01D0;  // | working mode
inline constexpr std::uint16_t TOKEN_EXT_LOCKED_BARRING = 0x01E0;  // | working mode
inline constexpr std::uint16_t TOKEN_EXT_ROUTES = 0x01F0;  // | working mode
// n has to stay below 0x12, because 0x0420 + 0x12 is 0x0432, the intercall channel token.
inline constexpr std::uint16_t TOKEN_EXT_SHARED_LINE = 0x0420;  // + n
inline constexpr std::uint16_t TOKEN_EXT_INTERCALL_CHANNEL = 0x0432;
inline constexpr std::uint16_t TOKEN_TIME_DIVERSION_TIMEOUT = 0x0435;
// The code is added, not ORed, and the two differ from 0x10 on: 0x27B0 + 0x10 is 0x27C0, while an
// OR would give 0x27B0 again.
inline constexpr std::uint16_t TOKEN_SPEED_DIAL = 0x27B0;  // + code
