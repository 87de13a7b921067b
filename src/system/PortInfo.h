#pragma once
// The descriptor of one port: where it sits, its type and the per-port
// settings that the PBX keeps as items of class 0x33 (id = the port code).
// The configuration's port list holds one descriptor per known port; the
// extension and trunk-line records embed one of their own.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "system/PortTypes.h"
#include "system/SystemTokens.h"

// Item tokens of class 0x33.
constexpr std::uint16_t TOKEN_PORT_OPTIONS = 0x3301;
constexpr std::uint16_t TOKEN_PORT_SYNC_PRIORITY = 0x3302;
constexpr std::uint16_t TOKEN_PORT_X25_DEST = 0x3304;
constexpr std::uint16_t TOKEN_PORT_GAIN_TX = 0x3306;
constexpr std::uint16_t TOKEN_PORT_IP_ADDRESS = 0x3307;
constexpr std::uint16_t TOKEN_PORT_REGISTER_SERVER = 0x3308;
constexpr std::uint16_t TOKEN_PORT_REGISTER_PORT = 0x3309;
constexpr std::uint16_t TOKEN_PORT_SUBNET_MASK = 0x330A;
constexpr std::uint16_t TOKEN_PORT_GATEWAY = 0x330B;
constexpr std::uint16_t TOKEN_PORT_CO_SETTINGS = 0x330C;
constexpr std::uint16_t TOKEN_PORT_SIP_PORT = 0x330D;
constexpr std::uint16_t TOKEN_PORT_RTP_BASE = 0x330E;
constexpr std::uint16_t TOKEN_PORT_GAIN_RX = 0x330F;
constexpr std::uint16_t TOKEN_PORT_IMPEDANCE = 0x3310;
constexpr std::uint16_t TOKEN_PORT_LINE_TYPE = 0x3311;
constexpr std::uint16_t TOKEN_PORT_MAX_RETRANSMIT = 0x3312;
constexpr std::uint16_t TOKEN_PORT_BASE_PORT = 0x3315;
constexpr std::uint16_t TOKEN_PORT_FLASH_MAX = 0x3316;
constexpr std::uint16_t TOKEN_PORT_LOCAL_NET = 0x33E8;     // + network 0..7
constexpr std::uint16_t TOKEN_PORT_STATIC_ROUTE = 0x33F0;  // + route 0..15

constexpr std::uint32_t kNoAddress = 0xFFFFFFFFu;        // no gateway, no server
constexpr std::uint32_t kDefaultPortIp = 0xC0A80080u;    // 192.168.0.128
constexpr std::uint32_t kDefaultSubnetMask = 0xFFFFFF00u;
constexpr std::uint16_t kDefaultBasePort = 40000;
constexpr std::int32_t kDefaultGainIndex = 25;           // 0 dB
constexpr std::uint16_t kDefaultFlashMaxMs = 120;
constexpr std::uint8_t kDefaultMaxRetransmit = 8;
constexpr std::uint8_t kDefaultCoRxGain = 0x14;
constexpr std::uint8_t kDefaultCoTxGain = 0x07;
// The default DNS pair: a public resolver service.
constexpr std::uint32_t kDefaultDnsPrimary = 0x01010101u;    // 1.1.1.1
constexpr std::uint32_t kDefaultDnsSecondary = 0x01000001u;  // 1.0.0.1
// Offsets from the Ethernet base port of the ports whose item is absent.
constexpr unsigned kRegisterPortOffset = 9;
constexpr unsigned kSipPortOffset = 60;
constexpr unsigned kRtpBasePortOffset = 200;

constexpr int kStaticRouteCount = 16;
constexpr int kLocalNetCount = 8;
constexpr int kCoCoefficientCount = 10;

// An optional value whose absence has a meaning of its own.
struct CPortOptional {
  std::int32_t set = 0;
  std::uint32_t value = 0;
};

class CPortInfo;
// The port list of a configuration: owned records whose addresses stay valid
// while others are added or removed.
using CPortList = std::vector<std::unique_ptr<CPortInfo>>;

class CPortInfo {
 public:
  std::uint8_t card = 0;
  std::uint8_t port = 0;
  std::uint32_t code = 0;  // card << 8 | port
  eKPortType type = PORT_NONE;
  std::uint32_t options = 0;
  std::uint32_t ipAddress = kDefaultPortIp;
  std::uint32_t subnetMask = kDefaultSubnetMask;
  std::uint32_t gateway = kNoAddress;
  std::int32_t sipPortSet = 0;
  std::uint32_t sipPort = 0;
  std::int32_t rtpBasePortSet = 0;
  std::uint32_t rtpBasePort = 0;
  std::uint16_t basePort = kDefaultBasePort;
  std::uint32_t registerServer = kNoAddress;
  std::int32_t registerPortSet = 0;
  std::uint32_t registerPort = 0;
  std::uint8_t syncPriority = 0;
  std::int32_t gainTx = kDefaultGainIndex;  // list index 0..31 for -25..+6 dB (as stored; check before use)
  std::int32_t gainRx = kDefaultGainIndex;
  std::int32_t x25DestSet = 0;
  std::uint32_t x25Dest = 0;
  std::int32_t teletaxFilter = 0;  // 0..3
  std::uint8_t coRxGain = kDefaultCoRxGain;
  std::uint8_t coTxGain = kDefaultCoTxGain;
  std::array<std::uint8_t, kCoCoefficientCount> coFilterCoeff{};
  std::uint8_t maxRetransmit = kDefaultMaxRetransmit;
  std::uint32_t bcaLineType = 0;    // 0 Standard, 1 Intertel
  std::uint8_t impedanceTable = 0;  // 0..2 (as stored; check before use)
  std::uint16_t flashMaxMs = kDefaultFlashMaxMs;
  std::uint32_t dnsPrimary = kDefaultDnsPrimary;
  std::uint32_t dnsSecondary = kDefaultDnsSecondary;
  std::array<std::uint32_t, kStaticRouteCount> routeDest{};
  std::array<std::uint32_t, kStaticRouteCount> routeMask{};
  std::array<std::uint32_t, kStaticRouteCount> routeGateway{};
  std::array<CPortOptional, kStaticRouteCount> routeWan{};
  std::array<std::uint32_t, kLocalNetCount> localNetAddr{};
  std::array<std::uint32_t, kLocalNetCount> localNetMask{};

  // Every field to its default for the port `code`. The type becomes that of
  // the port already in `list` with the same card and port; when none is
  // listed, 7 for the codes 0x0002..0x0005; otherwise it is left as it is.
  // `alternativeCoefficient` (a port of type 15) makes the ninth CO
  // coefficient 15 instead of 2. The first form looks in the configuration's
  // port list.
  void Init(std::uint16_t code, bool alternativeCoefficient);
  void Init(std::uint16_t code, bool alternativeCoefficient, const CPortList& list);

  // Applies one stored item of class 0x33 (value of `length` bytes, read
  // within its length). Unknown and unused tokens change nothing.
  void SetParam(std::uint16_t token, const std::uint8_t* value, std::size_t length);
  // The item `token` of the port is no longer stored: what it fed goes back
  // to what its absence means (the defaults of Init).
  void ForgetParam(std::uint16_t token);
  // The fields the port's items feed, and its type, as one line of text.
  void Describe(std::string& out) const;

  // Deletes the port's items: first the music sources that name this port,
  // then every item of class 0x33 with this port code. False at the first
  // failure (later items stay).
  [[nodiscard]] bool DeleteParams() const;

  unsigned GetCard() const { return code >> 8; }
  unsigned GetPort() const { return code & 0xFF; }
  std::string Label() const;

  // (The texts printed under the port, which name what works on it, are
  // PortDescription and PortDescriptionEx of rules/PortUsers.h.)
};

// Deletes the items of the port of that code as CPortInfo::DeleteParams does
// (the port need not be listed).
[[nodiscard]] bool DeletePortParams(std::uint16_t portCode);

// ---- The port list ----

// The port list of the current configuration (owned by its equipment model;
// this and the forms without a list below are defined with the model, in
// system/EquipmentModel.cpp).
const CPortList& ConfigPortList();

// The listed record of that card and port (any VPN record for the VPN card),
// or null. Read-only: a port changes by its items (the setters apply them).
const CPortInfo* FindPortInfo(const CPortList& list, unsigned card, unsigned port);
const CPortInfo* FindPortInfo(unsigned card, unsigned port);
// The same for the loading side (the port item's apply and forget, the
// derive step, the image's load), which changes the record.
CPortInfo* FindPortToLoad(CPortList& list, unsigned card, unsigned port);

// The listed record, else a new one (defaults; alternative coefficient for
// type 15) inserted before the first record of a higher code (`sorted`) or at
// the end. Either way its type becomes `type`, 3 turning to 4 when the
// record's option bit 0x400 is set.
CPortInfo& FindOrCreatePortInfo(CPortList& list, unsigned card, unsigned port, int type, bool sorted);

// Gives a listed port its type (3 turning to 4 when its option bit 0x400 is
// set) and makes the CO settings' defaults of that type again, under what
// the stored item holds.
void SetPortType(CPortInfo& rec, int type);
// The type of a port that only its items keep, no card making it: as a read
// creates it (primary rate on codes 2..5 of the system's CPU card, none
// elsewhere).
eKPortType UnmadePortType(std::uint16_t code);

// Sorts the list by port code (records of equal code keep their order).
void SortPortList(CPortList& list);

// The load path of an item of class 0x33 (id = port code): the listed record
// of that port, or a new one with the defaults appended to the list, gets the
// value. Used by the record dispatcher for every token 0x3300..0x33FF.
void ApplyPortParam(CPortList& list, std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                    std::size_t length);

// The item (token, port code id) of class 0x33 is no longer stored: the
// listed port of that code forgets it (the port stays: the equipment makes it).
void ForgetPortParam(CPortList& list, std::uint16_t token, std::uint16_t id);

// The DNS pair (system item 0x2731: primary, secondary) goes to port 0 of the
// Ethernet card position, found or appended as above.
void SetPortDnsParam(CPortList& list, unsigned ethernetSlot, const std::uint8_t* value, std::size_t length);
