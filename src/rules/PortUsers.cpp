#include "system/PortUsers.h"

#include <vector>

#include "rules/ExtensionDelete.h"
#include "extensions/KeyReferences.h"
#include "image/ConfigImage.h"
#include "system/PortLabel.h"

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/PortTypes.h"
#include "rules/DestLabels.h"

namespace {

// The stored music source names a port when its first field is 1; its second
// field is then the port code.
bool StoredMusicSourceIsPort(std::uint16_t token, std::uint16_t portCode) {
  const CDataMemRec* rec = DataMem().Lookup(token, ID_SYSTEM);
  if (!rec) return false;
  const std::uint8_t* value = rec->Value();
  const std::uint16_t length = rec->ValueLength();
  if (length == 0 || ParseHexValue(value, length) != 1) return false;
  std::uint16_t pos = 0;
  const char* second = NextPayloadString(value, pos, length);
  if (!second) return false;
  return ParseHexValue(value + pos, length - pos) == portCode;
}

}  // namespace

std::string ExtensionsOnPortText(const std::string& portLabel) {
  return TheConfigImage().extensions.ListOnPort(portLabel);
}

std::string TrunkLinesOnPortText(const std::string& portLabel) {
  return TheConfigImage().trunkLines.FormatLinesAt(portLabel, false);
}

std::string DestinationCodeText(std::uint16_t destKey) { return FormatDestinationCode(destKey); }

bool DeletePortUsers(int portType, unsigned card, unsigned port, PortUsersRemoved* removed) {
  PortUsersRemoved none;
  PortUsersRemoved& count = removed ? *removed : none;
  count = PortUsersRemoved{};
  CTrunkLineRecords& lines = TheConfigImage().trunkLines;
  if (!IsPortType3_5_7_15(portType)) {
    CExtensionRecords& extensions = TheConfigImage().extensions;
    std::vector<std::uint16_t> keys;
    for (const auto& ext : extensions.Records())
      if (IsSamePort(ext->port.GetCard(), ext->port.GetPort(), card, port)) keys.push_back(ext->key);
    for (std::uint16_t key : keys) {
      if (!DeleteExtension(extensions, key)) return false;
      ++count.extensions;
      if (!ClearKeysPointingTo(extensions, kKeyTypeObject, {key})) return false;
    }
    // The Ethernet port carries extensions and IP trunk lines: both go.
    if (portType != PORT_IP) return true;
  }
  int lineCount = 0;
  const bool ok = lines.RemoveLinesOnPort(card, port, &lineCount);
  count.trunkLines = lineCount;
  return ok;
}

void SetPhysicalSystemType(int systemType) { TheConfigImage().system.record.physicalSystemType = systemType; }

bool ClearMusicSourceOfPort(std::uint16_t token, std::uint16_t portCode) {
  if (token != TOKEN_WAIT_MUSIC && token != TOKEN_GREETING_MUSIC) return true;
  if (!StoredMusicSourceIsPort(token, portCode)) return true;
  if (!DeleteParam(token, ID_SYSTEM)) return false;
  TheConfigImage().system.record.musicSources[token == TOKEN_WAIT_MUSIC ? 0 : 1] = MusicSource{};
  return true;
}
