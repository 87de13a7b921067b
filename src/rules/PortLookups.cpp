#include "rules/PortLookups.h"

#include "image/ConfigImage.h"

#include "system/PortLabel.h"
#include "system/SystemRecords.h"

void CollectTrunkPortLabels(std::vector<std::string>& labels, std::vector<eKPortType>& types) {
  for (const auto& rec : ConfigPortList()) {
    if (!IsPortType3_5_7_15(rec->type) && rec->type != PORT_IP) continue;
    labels.push_back(rec->Label());
    types.push_back(rec->type);
  }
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

int FindType9PortInLabels(std::span<const std::string> labels) {
  for (const auto& rec : ConfigPortList()) {
    if (rec->type != PORT_IP) continue;
    return rec->FindInCombo(labels);
  }
  return -1;
}

bool IsReservedPortLabel(const std::string& label) {
  if (label == "INTERCALL") return true;
  unsigned card = 0, port = 0;
  if (!ParsePortLabel(label, card, port) || port != 0) return false;
  const CPortInfo* info = FindPortInfo(card, port);
  return info && info->type == PORT_IP;
}
