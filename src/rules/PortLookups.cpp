/*
 * Answers port and system-type questions by reading the configuration on each call, so results
 * follow its current state and nothing is cached here.
 */
#include "rules/PortLookups.h"

#include "image/ConfigImage.h"

#include "system/PortLabel.h"
#include "system/SystemRecords.h"

std::vector<PortChoice> TrunkPortChoices() {
  std::vector<PortChoice> choices;
  for (const auto& rec : ConfigPortList()) {
    if (!IsPortType3_5_7_15(rec->type) && rec->type != PORT_IP) continue;
    choices.push_back({PortRowCode(static_cast<std::uint16_t>(rec->code)), rec->type});
  }
  return choices;
}

std::vector<std::string> CollectVpnExtensionNumbers() {
  std::vector<std::string> out;
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (IsVpnPortKey(ext->port.code)) out.push_back(ext->number);
  return out;
}

bool IsSystemType10_12() {
  const int type = ConfiguredSystemType();
  return type >= 10 && type <= 12;
}

std::optional<std::uint16_t> FirstIpPortRowCode() {
  for (const auto& rec : ConfigPortList())
    if (rec->type == PORT_IP) return PortRowCode(static_cast<std::uint16_t>(rec->code));
  return std::nullopt;
}

bool IsReservedPort(std::uint16_t code) {
  if (code == PORT_CODE_INTERCALL) return true;
  const unsigned card = code >> 8u, port = code & 0xFFu;
  // 0x0300 splits into card 3, port 0 and goes on to the type check; 0x0301 is port 1 and ends
  // here without a lookup.
  if (port != 0) return false;
  const CPortInfo* info = FindPortInfo(card, port);
  // A port with no record counts as not reserved.
  return info && info->type == PORT_IP;
}
