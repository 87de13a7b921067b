#include "system/EquipmentHooks.h"

#include "store/ConfigImage.h"

#include "store/DataMem.h"
#include "store/ParamSetters.h"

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
  auto& f = TheEquipmentHooks().trunkLinesOnPort;
  return f ? f(portLabel) : std::string();
}

std::string DestinationCodeText(std::uint16_t destKey) {
  auto& f = TheEquipmentHooks().destinationCode;
  return f ? f(destKey) : std::string();
}

bool DeletePortUsers(int portType, unsigned card, unsigned port) {
  auto& f = TheEquipmentHooks().deletePortUsers;
  return f ? f(portType, card, port) : true;
}

void SetPhysicalSystemType(int systemType) { TheConfigImage().system.record.physicalSystemType = systemType; }

bool ClearMusicSourceOfPort(std::uint16_t token, std::uint16_t portCode) {
  auto& f = TheEquipmentHooks().clearMusicSourceOfPort;
  if (f) return f(token, portCode);
  if (!StoredMusicSourceIsPort(token, portCode)) return true;
  return DeleteParam(token, ID_SYSTEM);
}
