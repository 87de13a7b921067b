/*
 * Packs a trunk line's node and id into its key, takes them out again, and builds the line's label
 * from them and its port. The width of the id depends on the PBX generation, so packing and
 * unpacking must use the same one. The one-argument forms take it from the configuration state,
 * and CTrunkLine relies on these.
 */
#include "trunks/TrunkLine.h"

#include <cstdio>

#include "platform/Texts.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "system/PortLabel.h"
#include "system/PortTypes.h"

namespace {

// Read anew at each call, so the same key is split differently once the configured generation
// changes.
unsigned Generation() { return TheConfigState().PbxGeneration; }

constexpr unsigned kOwnExchangeNode = 31, kServiceNode = 127;

// The port kind shown after the port label.
unsigned PortKindTextId(eKPortType type) {
  switch (type) {
    case PORT_T0: return 168;  // T0
    case PORT_CO:
    case PORT_CO_FAX: return 1102;  // CO
    case PORT_PRI: return 173;  // T2
    default: return 175;  // ETH
  }
}

}  // namespace

unsigned TrunkLineShift(unsigned pbxGeneration) { return pbxGeneration > 5 ? 9 : 7; }

unsigned TrunkLineMaxId(unsigned pbxGeneration) { return pbxGeneration > 5 ? 511 : 127; }

unsigned CardNumberOfKey(std::uint16_t key) { return CardNumberOfKey(key, Generation()); }
unsigned CardNumberOfKey(std::uint16_t key, unsigned pbxGeneration) {
  const unsigned shift = TrunkLineShift(pbxGeneration);
  // Bits 7 to 13 all set: only the service node's keys have them (nodes
  // 0..31 leave bits 12 and 13 clear).
  if (shift == 7 && ((key >> shift) & kServiceNode) == kServiceNode) return kServiceNode;
  // The mask also drops the 0x4000 mark: 0x4205 shifted by 9 is 0x21, which leaves node 1.
  return (key >> shift) & 0x1F;
}

unsigned NetworkNodeOfKey(std::uint16_t key) {
  const unsigned node = CardNumberOfKey(key);
  return node == kServiceNode ? kOwnExchangeNode : node;
}

unsigned PortNumberOfKey(std::uint16_t key) { return PortNumberOfKey(key, Generation()); }
// The largest id, 127 or 511, has all its bits set and so serves as the mask of the id bits.
unsigned PortNumberOfKey(std::uint16_t key, unsigned pbxGeneration) { return key & TrunkLineMaxId(pbxGeneration); }

std::string FormatCardPort(std::uint16_t key) { return FormatCardPort(key, Generation()); }
std::string FormatCardPort(std::uint16_t key, unsigned pbxGeneration) {
  char text[24];
  std::snprintf(text, sizeof text, "%u-%u", CardNumberOfKey(key, pbxGeneration), PortNumberOfKey(key, pbxGeneration));
  return text;
}

std::optional<std::uint16_t> PackTrunkLineKey(unsigned node, unsigned id, unsigned pbxGeneration) {
  // Nodes 0..31 fit the node field of every generation; the service node
  // 127 fits only the wider field of the generations up to 5. Any other node
  // would overlap another node's keys.
  const bool nodeFits = node <= kOwnExchangeNode || (node == kServiceNode && TrunkLineShift(pbxGeneration) == 7);
  // An id beyond the range would spill into the node bits and give a key of another node.
  if (!nodeFits || id > TrunkLineMaxId(pbxGeneration)) return std::nullopt;
  // Node 1, id 5 gives 0x4205 with shift 9 and 0x4085 with shift 7.
  const unsigned key = 0x4000u | (node << TrunkLineShift(pbxGeneration)) | id;
  // The last id of the highest node gives 0x7FFF, the "none" key: node 31 with id 511 from
  // generation 6, node 127 with id 127 before.
  if (key > 0xFFFF || (key & 0x8000) || key == 0x7FFF) return std::nullopt;
  return static_cast<std::uint16_t>(key);
}

CTrunkLine::CTrunkLine(std::uint16_t lineKey, std::uint16_t portCode) : key(lineKey) { SetPortCode(portCode); }

void CTrunkLine::SetPortCode(std::uint16_t portCode) { port.Init(portCode, false); }

void CTrunkLine::SetFieldFromText(std::uint16_t token, const std::uint8_t* value, std::uint16_t length) {
  // The stored value replaces the whole option word; bits set earlier are not kept.
  if (token == TOKEN_TRUNK_LINE_OPTIONS) options = ParseHexValue(value, length);
}

bool CTrunkLine::IsOnRemoteNode() const {
  const unsigned node = NetworkNodeOfKey(key);
  return node != 0 && node != kOwnExchangeNode;
}

std::string CTrunkLine::FormatName(bool withType) const {
  const std::string nodeId = FormatCardPort(key);
  const std::string portLabel = FormatPortLabel(port.GetCard(), port.GetPort());
  if (!withType) return nodeId + " (" + portLabel + ")";
  const CPortInfo* info = FindPortInfo(port.GetCard(), port.GetPort());
  // Without a port entry there is no kind to show, and the port label is left out with it.
  if (!info) return nodeId;
  return nodeId + " (" + portLabel + " " + platform::LoadText(PortKindTextId(info->type)) + ")";
}
