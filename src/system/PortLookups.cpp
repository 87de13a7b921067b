/*
 * Gathers port labels and port types for extensions and for trunk lines from the configuration's
 * port list, adding virtual ports for extensions, and answers small questions about ports and the
 * system type. The two collectors append to the caller's vectors without clearing them, and always
 * push to both, so that vectors passed in empty stay parallel: entry n of one describes entry n of
 * the other.
 */
#include "system/PortLookups.h"

#include "store/ConfigImage.h"

#include "system/PortLabel.h"
#include "system/SystemRecord.h"

void SplitPortKey(std::uint16_t code, unsigned& card, unsigned& port) {
  card = code >> 8 & 0xFFu;
  port = code & 0xFFu;
}

bool IsReservedPortLabel(const std::string& label) {
  if (label == FormatPortLabel(PORT_CODE_INTERCALL >> 8, PORT_CODE_INTERCALL & 0xFF)) return true;
  return label == FormatPortLabel(static_cast<unsigned>(GetEthernetSlot()), 0);
}

void CollectExtensionPortLabels(bool servicePorts, bool vpn, bool intercallEnabled, int otherNodes,
                                std::vector<std::string>& labels, std::vector<eKPortType>& types) {
  auto add = [&](std::uint16_t code, eKPortType type) {
    labels.push_back(FormatPortLabel(code >> 8, code & 0xFF));
    types.push_back(type);
  };
  for (const auto& rec : ConfigPortList()) {
    if (!IsPortType1_4_9(rec->type)) continue;
    labels.push_back(rec->Label());
    types.push_back(rec->type);
  }
  if (servicePorts) {
    add(PORT_CODE_HDLC, PORT_S0);
    add(PORT_CODE_PPPOE, PORT_S0);
    add(PORT_CODE_TEST, PORT_S0);
  }
  add(PORT_CODE_AUDIO, PORT_S0);
  if (intercallEnabled) add(PORT_CODE_INTERCALL, PORT_INTERCALL);
  // One entry stands for all VPN ports, since their label is the same whatever the port byte.
  if (vpn && otherNodes > 0) add(MakePortCode(VPN_CARD, 0), PORT_POPC);
}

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
    // The first record of type PORT_IP decides the result; later ones are not tried.
    if (rec->type != PORT_IP) continue;
    return rec->FindInCombo(labels);
  }
  return -1;
}
