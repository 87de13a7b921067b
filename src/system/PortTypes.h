#pragma once
// Port codes and port types. A port code is card << 8 | port: the card byte is
// the card position 0..63 (unit × 4 + slot), the port byte the port number on
// that card. A few virtual ports have fixed codes.
#include <cstdint>

#include "ui_helpers/ValueFormat.h"

// The type of a port. The value is also the index of the port-type name table
// of the equipment definition text.
enum eKPortType : std::int32_t {
  PORT_NONE = 0,
  PORT_BCA = 1,        // analogue extension port
  PORT_UNI = 2,        // named only
  PORT_T0 = 3,         // ISDN basic rate, trunk side
  PORT_S0 = 4,         // ISDN basic rate, extension side; also the virtual ports
  PORT_CO = 5,         // analogue trunk port
  PORT_TYPE6 = 6,      // no card or plug-in yields it
  PORT_PRI = 7,        // ISDN primary rate (SPC)
  PORT_CPU_BCA = 8,    // port 1 of a CPU card in positions 0..3
  PORT_IP = 9,         // port 0 of a CPU card in positions 0..3: the Ethernet port
  PORT_VM = 10,        // voice-mail port of the POPC card
  PORT_ETH = 11,       // named only
  PORT_POPC = 12,      // the modem of the CO-MDM plug-in; the VPN pseudo port
  PORT_CO_FAX = 15,    // second port of the 2CO-FAX plug-in, handled as CO
  PORT_INTERCALL = 17  // the INTERCALL pseudo port
};

// Entries of the port-type name table.
constexpr int kPortTypeCount = 18;

// Fixed codes of the virtual ports.
constexpr std::uint16_t PORT_CODE_HDLC = 0xFEFE;
constexpr std::uint16_t PORT_CODE_PPPOE = 0xFEFC;
constexpr std::uint16_t PORT_CODE_TEST = 0xFEF8;
constexpr std::uint16_t PORT_CODE_AUDIO = 0xFEF7;
constexpr std::uint16_t PORT_CODE_INTERCALL = 0x0006;
// Every port of this card byte is the one VPN pseudo port.
constexpr std::uint8_t VPN_CARD = 251;

// Bits of a port's options word (item 0x3301).
constexpr std::uint32_t PORT_OPT_MULTI_FREQUENCY = 0x0001;   // CO
constexpr std::uint32_t PORT_OPT_POINT_TO_POINT = 0x0004;    // ISDN; always set on primary rate
constexpr std::uint32_t PORT_OPT_EXT_AMPLIFIER = 0x0020;     // BCA
constexpr std::uint32_t PORT_OPT_UNIVERSAL_TERM = 0x0100;    // BCA
constexpr std::uint32_t PORT_OPT_NO_VM_NOTIFY = 0x0200;      // BCA
constexpr std::uint32_t PORT_OPT_S0_SIDE = 0x0400;           // ISDN basic rate on the extension side
constexpr std::uint32_t PORT_OPT_REGISTER_SERVER = 0x1000;   // Ethernet: register service in server mode

constexpr std::uint16_t MakePortCode(unsigned card, unsigned port) { return MakeKey(card, port); }

// The card byte of the key is the VPN card.
constexpr bool IsVpnPortKey(std::uint32_t key) { return ((key >> 8) & 0xFFu) == VPN_CARD; }
// Extension-side types: 1, 4, 9.
constexpr bool IsPortType1_4_9(int type) { return type == PORT_BCA || type == PORT_S0 || type == PORT_IP; }
// Trunk-side types: 3, 5, 7, 15.
constexpr bool IsPortType3_5_7_15(int type) {
  return type == PORT_T0 || type == PORT_CO || type == PORT_PRI || type == PORT_CO_FAX;
}
// A type 3 port whose option bit 0x400 is set works on the S0 side.
constexpr int EffectivePortType(int type, std::uint32_t options) {
  return type == PORT_T0 && (options & PORT_OPT_S0_SIDE) ? PORT_S0 : type;
}
