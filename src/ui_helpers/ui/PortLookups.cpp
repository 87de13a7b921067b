#include "ui_helpers/ui/PortLookups.h"

#include "shell/NexaloApp.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/PortLabel.h"
#include "system/PortTypes.h"
#include "ui_helpers/LangTexts.h"

namespace {
constexpr unsigned kVpnTextId = 178;
constexpr unsigned kIntercallTextId = 1888;
}  // namespace

void CollectExtensionPortLabels(bool servicePorts, bool vpn, std::vector<std::string>& labels,
                                std::vector<int>& types) {
  for (const auto& info : ConfigPortList()) {
    if (!info || !IsPortType1_4_9(info->type)) continue;
    labels.push_back(FormatPortLabel(info->GetCard(), info->GetPort()));
    types.push_back(info->type);
  }
  if (servicePorts) {
    for (unsigned id : {1234u, 1238u, 1907u}) {  // HDLC, PPPOE, TEST
      labels.push_back(LoadLangString(id));
      types.push_back(PORT_S0);
    }
  }
  labels.push_back(LoadLangString(1953));  // AUDIO
  types.push_back(PORT_S0);
  if (theApp().IntercallEnabled) {
    labels.push_back(LoadLangString(kIntercallTextId));
    types.push_back(PORT_INTERCALL);
  }
  // The VPN row needs a network node other than the own one; the program
  // keeps no network-node list yet, so there is none to reach.
  constexpr int kOtherNetworkNodes = 0;
  if (vpn && kOtherNetworkNodes > 0) {
    labels.push_back(LoadLangString(kVpnTextId));
    types.push_back(PORT_POPC);
  }
}

bool IsReservedPortLabel(const std::string& label) {
  if (CompareWithStringId(label, kIntercallTextId) == 0) return true;
  // Without a CPU card the slot is past the last position: no port is reserved.
  const auto slot = static_cast<unsigned>(GetEthernetSlot());
  return FindPortInfo(slot, 0) != nullptr && label == FormatPortLabel(slot, 0);
}
