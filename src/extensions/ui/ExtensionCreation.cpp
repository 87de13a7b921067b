#include "extensions/ui/ExtensionCreation.h"

#include <algorithm>
#include <cstdlib>

#include "extensions/ExtensionCreate.h"
#include "extensions/ExtensionNumbers.h"
#include "ip/ui/IpPhone.h"
#include "ip/ui/NumVPN.h"
#include "ip/ui/TelIpPre.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "shell/NexaloApp.h"
#include "store/ConfigImage.h"
#include "system/PortInfo.h"
#include "system/PortLabel.h"
#include "ui_helpers/LangTexts.h"

namespace {
constexpr unsigned kVpnLabelId = 178;  // VPN
}

void CollectExtensionPortLabels(bool servicePorts, bool vpn, std::vector<std::string>& labels,
                                std::vector<int>& types) {
  for (const auto& port : ConfigPortList()) {
    if (!IsPortType1_4_9(port->type)) continue;
    labels.push_back(FormatPortLabel(port->GetCard(), port->GetPort()));
    types.push_back(port->type);
  }
  if (servicePorts)
    for (const char* label : {"HDLC", "PPPOE", "TEST"}) {
      labels.emplace_back(label);
      types.push_back(PORT_S0);
    }
  labels.emplace_back("AUDIO");
  types.push_back(PORT_S0);
  if (theApp().IntercallEnabled) {
    labels.emplace_back("INTERCALL");
    types.push_back(PORT_INTERCALL);
  }
  if (vpn && !OtherNetworkNodeNumbers().empty()) {
    labels.push_back(platform::LoadText(kVpnLabelId));
    types.push_back(PORT_POPC);
  }
}

bool IsReservedPortLabel(const std::string& label) {
  if (label == "INTERCALL") return true;
  unsigned card = 0, port = 0;
  if (!ParsePortLabel(label, card, port) || port != 0) return false;
  const CPortInfo* info = FindPortInfo(card, port);
  return info && info->type == PORT_IP;
}

int CreateExtension(std::uint16_t key, const std::string& number, const std::string& name,
                    const std::string& portLabel, bool cliBaseNumber, int vpnStartPort, bool notOnBri, bool ipPhone,
                    bool preRegistered, int intercallChannel, bool& operatorGroupCreated, int& model,
                    bool& writeFailed) {
  operatorGroupCreated = false;
  writeFailed = false;
  model = -1;
  CExtensionRecords& records = TheConfigImage().extensions;
  ExtensionCreateSpec spec;
  spec.key = key;
  spec.name = name;
  spec.cliBaseNumber = cliBaseNumber;
  spec.notOnBri = notOnBri;
  spec.ipPhone = ipPhone;
  spec.preRegistered = preRegistered;
  spec.intercallChannel = intercallChannel;
  unsigned card = 0, port = 0;
  ParsePortLabel(portLabel, card, port);
  spec.portCode = MakePortCode(card, port);
  if (IsVpnPortKey(spec.portCode)) {
    spec.portCode = MakePortCode(card, static_cast<unsigned>(vpnStartPort));
    spec.vpn = true;
    CNumVPN count;
    spec.count = count.DoModal() == platform::IDOK ? count.Count() : 0;
    if (spec.count <= 0) return 0;
  }
  spec.number = number.substr(0, CExtension::kNumberMax);
  if (preRegistered) {
    std::vector<std::string> existing;
    for (std::int32_t n : NumbersToArray(records)) existing.push_back(std::to_string(n));
    CTelIpPre range(existing, spec.number);
    if (range.DoModal() != platform::IDOK) return 0;
    spec.count = static_cast<int>(std::atol(range.LastNumber().c_str()) - std::atol(range.FirstNumber().c_str()) + 1);
    spec.number = range.FirstNumber();
    spec.preRegisteredIp = range.Address();
    spec.preRegisteredPort = range.Port();
  } else if (ipPhone) {
    CIpPhone phone(spec.number);
    if (phone.DoModal() != platform::IDOK || !phone.Result().accepted) return 0;
    spec.phone = phone.Result();
    model = phone.Result().model;
  }
  unsigned stringId = 0;
  std::string which;
  if (!CheckCreationRun(records, spec, stringId, which)) {
    platform::ShowPrompt(platform::LoadText(stringId) + " (" + which + ")", kAppCaption, platform::MB_OK);
    return 0;
  }
  return CreateExtensionRecords(records, spec, operatorGroupCreated, writeFailed);
}
