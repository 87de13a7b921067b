/*
 * Compile-time 16-bit constants, with no state or functions behind them. All but the last lie
 * between 0x2719 and 0x27FF in ascending order; the last has a zero low byte and is used with a
 * mask to match a whole class. The single tokens of classes 0x39 and 0x3A are declared beside the
 * node records instead.
 */
#pragma once
// The tokens of the IP items (network nodes, Ethernet, provisioning, VoIP),
// each value named once: every reader and writer of an item uses these names.
#include <cstdint>

// Class 0x27, so it is outside the 0x39 and 0x3A ranges the node table loads; the own node gets
// its record through AddOwnNode.
inline constexpr std::uint16_t TOKEN_OWN_NODE = 0x2719;
inline constexpr std::uint16_t TOKEN_BACKUP_NUMBER = 0x2726;
inline constexpr std::uint16_t TOKEN_BACKUP_ROUTE = 0x2727;
inline constexpr std::uint16_t TOKEN_SNTP_ADDRESS = 0x272E;
inline constexpr std::uint16_t TOKEN_THOMSON_OLD_FILE_0 = 0x272F;
inline constexpr std::uint16_t TOKEN_THOMSON_OLD_FILE_1 = 0x2730;
inline constexpr std::uint16_t TOKEN_HTTP_PORT = 0x2733;
inline constexpr std::uint16_t TOKEN_VPN_SERVICE_PORT = 0x2736;
inline constexpr std::uint16_t TOKEN_LOCAL_SERVER_ADDRESS = 0x273A;
inline constexpr std::uint16_t TOKEN_VERSIONS_LIST_ADDRESS = 0x273F;
inline constexpr std::uint16_t TOKEN_SNTP_NAME = 0x2752;
inline constexpr std::uint16_t TOKEN_YEALINK_CUSTOMISATION = 0x2774;
inline constexpr std::uint16_t TOKEN_DHCP_POOL = 0x2777;
inline constexpr std::uint16_t TOKEN_DHCP_GATEWAY = 0x2778;
inline constexpr std::uint16_t TOKEN_DHCP_MASK = 0x2779;
inline constexpr std::uint16_t TOKEN_DHCP_MACS = 0x277A;
inline constexpr std::uint16_t TOKEN_DOMAIN_NAME = 0x277F;
inline constexpr std::uint16_t TOKEN_WAN_IP = 0x27E0;
inline constexpr std::uint16_t TOKEN_PUBLIC_ADDRESS = 0x27E1;  // address, port
inline constexpr std::uint16_t TOKEN_ETH_L2_GATEWAY = 0x27E2;
inline constexpr std::uint16_t TOKEN_ETH_L2_MASK = 0x27E3;
inline constexpr std::uint16_t TOKEN_ETH_L2_ADDRESS = 0x27E4;
inline constexpr std::uint16_t TOKEN_ETH_L2_VLAN = 0x27E5;
inline constexpr std::uint16_t TOKEN_ETH1_VLAN = 0x27E6;
inline constexpr std::uint16_t TOKEN_DTMF_PAYLOAD = 0x27F0;
inline constexpr std::uint16_t TOKEN_PUBLIC_HOST = 0x27F2;
inline constexpr std::uint16_t TOKEN_PAYLOAD_TIME = 0x27F3;
inline constexpr std::uint16_t TOKEN_VPN_SERVER_ADDRESS = 0x27F7;
inline constexpr std::uint16_t TOKEN_VPN_SERVER_PORT = 0x27F8;
inline constexpr std::uint16_t TOKEN_VPN_SERVER_NAME = 0x27FE;
inline constexpr std::uint16_t TOKEN_QOS = 0x27FF;
// A pattern, not one item: DeleteVpnItems pairs it with the mask 0xFF00, so 0x3904 matches (0x3904
// & 0xFF00 = 0x3900) while 0x27F7 gives 0x2700 and does not.
inline constexpr std::uint16_t TOKEN_VPN_ITEM = 0x3900;  // class 0x39
