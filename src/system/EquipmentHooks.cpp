#include "system/EquipmentHooks.h"

#include "store/ConfigImage.h"

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/PortTypes.h"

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

EquipmentHooks& TheEquipmentHooks() {
  static EquipmentHooks hooks;
  return hooks;
}

void ResetEquipmentHooks() { TheEquipmentHooks() = EquipmentHooks{}; }

std::string ExtensionsOnPortText(const std::string& portLabel) {
  return TheConfigImage().extensions.ListOnPort(portLabel);
}

std::string TrunkLinesOnPortText(const std::string& portLabel) {
  return TheConfigImage().trunkLines.FormatLinesAt(portLabel, false);
}

std::string DestinationCodeText(std::uint16_t destKey) {
  auto& f = TheEquipmentHooks().destinationCode;
  return f ? f(destKey) : std::string();
}

bool DeletePortUsers(int portType, unsigned card, unsigned port) {
  const bool trunkSide = portType == PORT_T0 || portType == PORT_CO || portType == PORT_PRI ||
                         portType == PORT_CO_FAX;
  CTrunkLineRecords& lines = TheConfigImage().trunkLines;
  if (trunkSide && !lines.RemoveLinesOnPort(card, port)) return false;
  auto& f = TheEquipmentHooks().deletePortUsers;
  if (f && !f(portType, card, port)) return false;
  // The Ethernet port carries extensions and IP trunk lines: both go.
  return portType != PORT_IP || lines.RemoveLinesOnPort(card, port);
}

void SetPhysicalSystemType(int systemType) { TheConfigImage().system.record.physicalSystemType = systemType; }

bool ClearMusicSourceOfPort(std::uint16_t token, std::uint16_t portCode) {
  auto& f = TheEquipmentHooks().clearMusicSourceOfPort;
  if (f) return f(token, portCode);
  if (!StoredMusicSourceIsPort(token, portCode)) return true;
  return DeleteParam(token, ID_SYSTEM);
}
