#pragma once
// One trunk line: an external line on a trunk port of a card (CO, T0, T2) or
// an IP line of the Ethernet card, on a network node. Its key is the id of
// its items (class 0x20): 0x4000 | node << shift | id, the shift being 9 from
// PBX generation 6 and 7 before. Up to generation 5 the service node 127
// fills every node bit (7 to 13); nodes 0..31 take the five lowest of them.
#include <cstdint>
#include <optional>
#include <string>

#include "system/PortInfo.h"

// Items of a trunk line (id = line key).
constexpr std::uint16_t TOKEN_TRUNK_LINE_PORT = 0x2001;
constexpr std::uint16_t TOKEN_TRUNK_LINE_OPTIONS = 0x2004;

// Option bits of item 0x2004.
constexpr std::uint32_t kTrunkLineReachable = 0x01;  // reachable from the other network nodes
constexpr std::uint32_t kTrunkLineIp = 0x02;
constexpr std::uint32_t kTrunkLineEnblock = 0x08;
constexpr std::uint32_t kTrunkLineNoG729 = 0x10;
constexpr std::uint32_t kTrunkLineClidSms = 0x20;
// The options of a new IP line.
constexpr std::uint32_t kNewIpLineOptions = kTrunkLineReachable | kTrunkLineIp | kTrunkLineEnblock;

// ---- Key parts (by PBX generation; the one-argument forms read the
// configuration's generation at the time of the call) ----
unsigned TrunkLineShift(unsigned pbxGeneration);
// The largest id of a node: 127 (shift 7) or 511 (shift 9).
unsigned TrunkLineMaxId(unsigned pbxGeneration);
// The node of a trunk-line key: 127 for a key with every node bit set up to
// generation 5 (the service node), else the five bits above the id.
unsigned CardNumberOfKey(std::uint16_t key);
unsigned CardNumberOfKey(std::uint16_t key, unsigned pbxGeneration);
// The network node the line belongs to: its node, but a line of the service
// node belongs to the own exchange as node 31 (nodes 0 and 31 are the own
// exchange), for the own-node checks and the deletion of a network node.
unsigned NetworkNodeOfKey(std::uint16_t key);
// The id of a trunk-line key within its node.
unsigned PortNumberOfKey(std::uint16_t key);
unsigned PortNumberOfKey(std::uint16_t key, unsigned pbxGeneration);
// "node-id" of a key, in decimal ("1-5").
std::string FormatCardPort(std::uint16_t key);
std::string FormatCardPort(std::uint16_t key, unsigned pbxGeneration);
// The key of (node, id). Nodes 0..31 on every generation, and the service
// node 127 on the generations up to 5 only; nothing for any other node, for
// an id beyond the node's range, and for the key 0x7FFF ("none"): such a key
// is never produced, and no two (node, id) pairs give the same key.
std::optional<std::uint16_t> PackTrunkLineKey(unsigned node, unsigned id, unsigned pbxGeneration);

class CTrunkLine {
 public:
  CTrunkLine(std::uint16_t key, std::uint16_t portCode);

  std::uint16_t key = 0;
  CPortInfo port;  // the card port carrying the line (code 0 until item 0x2001 is known)
  std::uint32_t options = 0;

  // Applies one item of the line: 0x2004 sets the options; other tokens
  // change nothing (0x2001 is applied by the table, which sets the port).
  void SetFieldFromText(std::uint16_t token, const std::uint8_t* value, std::uint16_t length);

  bool IsIpLine() const { return (options & kTrunkLineIp) != 0; }
  // Neither node 0 nor node 31 (both are the own exchange; the service
  // node counts as 31).
  bool IsOnRemoteNode() const;
  // Without type: "node-id (card/port)". With type: the port kind joins the
  // port label, "node-id (card/port T0)", or "node-id" alone when the port is
  // not in the configuration's port list. The program's own text (UTF-8):
  // no field of the PBX's is in it.
  std::string FormatName(bool withType) const;

 private:
  friend class CTrunkLineRecords;  // its loader puts the line on the port of item 0x2001
  // Puts the line on the port code (descriptor with that port's defaults).
  void SetPortCode(std::uint16_t portCode);
};
