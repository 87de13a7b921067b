/*
 * Builds the port list for a new extension and takes one creation from its fields to the written
 * records. CreateExtension gathers the answers of its dialogs in a single request, has the
 * complete run checked, and only then writes. Cancelling a question therefore returns while the
 * records are still untouched.
 */
#include "extensions/ui/ExtensionCreation.h"

#include <algorithm>
#include <cstdlib>

#include "rules/ExtensionCreate.h"
#include "extensions/ExtensionNumbers.h"
#include "ip/ui/IpPhone.h"
#include "ip/ui/NumVPN.h"
#include "ip/ui/TelIpPre.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "system/PortInfo.h"
#include "system/PortLabel.h"
#include "ui_helpers/LangTexts.h"

std::vector<PortChoice> ExtensionPortChoices(bool servicePorts, bool vpn) {
  std::vector<PortChoice> choices;
  for (const auto& port : ConfigPortList())
    if (IsPortType1_4_9(port->type)) choices.push_back({PortRowCode(static_cast<std::uint16_t>(port->code)), port->type});
  if (servicePorts)
    for (std::uint16_t code : {PORT_CODE_HDLC, PORT_CODE_PPPOE, PORT_CODE_TEST}) choices.push_back({code, PORT_S0});
  choices.push_back({PORT_CODE_AUDIO, PORT_S0});
  if (theApp().IntercallEnabled) choices.push_back({PORT_CODE_INTERCALL, PORT_INTERCALL});
  if (vpn && TheConfigImage().networkNodes.CountNotOwn() > 0) choices.push_back({MakePortCode(VPN_CARD, 0), PORT_POPC});
  return choices;
}

int CreateExtension(std::uint16_t key, const std::string& number, const PbxText& name,
                    std::uint16_t portCode, bool cliBaseNumber, int vpnStartPort, bool notOnBri, bool ipPhone,
                    bool preRegistered, int intercallChannel, bool& operatorGroupCreated, int& model,
                    bool& writeFailed, std::vector<std::uint16_t>& createdKeys) {
  // The outputs get defined values before the first early return, so a caller may read them after
  // a cancelled question too. The model is set once the phone is accepted and keeps that value
  // even if the check below finds a collision.
  createdKeys.clear();
  operatorGroupCreated = false;
  writeFailed = false;
  model = -1;
  CExtensionRecords& records = TheConfigImage().extensions;
  ExtensionCreateRequest request;
  request.key = key;
  request.name = name;
  request.cliBaseNumber = cliBaseNumber;
  request.notOnBri = notOnBri;
  request.ipPhone = ipPhone;
  request.preRegistered = preRegistered;
  request.intercallChannel = intercallChannel;
  request.portCode = portCode;
  // The port list offers the VPN card with port 0 as a placeholder, so the real first port is put
  // in here before the check sees the request.
  if (IsVpnPortKey(request.portCode)) {
    request.portCode = MakePortCode(VPN_CARD, static_cast<unsigned>(vpnStartPort));
    request.vpn = true;
    CNumVPN count;
    // Cancelling counts as 0, so it leaves by the same return as an entered count of 0.
    request.count = count.DoModal() == platform::IDOK ? count.Count() : 0;
    if (request.count <= 0) return 0;
  }
  // Cut before the dialogs and the check, so that they work on the number in the length that is
  // stored.
  request.number = number.substr(0, CExtension::kNumberMax);
  if (preRegistered) {
    // The numbers as stored: the range is checked as the texts it will write.
    std::vector<std::string> existing;
    for (const auto& ext : records.Records()) existing.push_back(ext->number);
    CTelIpPre range(existing, request.number);
    if (range.DoModal() != platform::IDOK) return 0;
    // Both ends belong to the range: 200 to 204 gives 204 - 200 + 1 = 5 extensions.
    request.count = static_cast<int>(std::atol(range.LastNumber().c_str()) - std::atol(range.FirstNumber().c_str()) + 1);
    // Must come before the next line replaces request.number, otherwise the comparison would hold
    // for whatever range was chosen.
    request.firstNumberChecked = range.FirstNumber() == request.number;
    request.number = range.FirstNumber();
    request.preRegisteredIp = range.Address();
    request.preRegisteredPort = range.Port();
  } else if (ipPhone) {
    CIpPhone phone(request.number);
    if (phone.DoModal() != platform::IDOK || !phone.Result().accepted) return 0;
    request.phone = phone.Result();
    model = phone.Result().model;
  }
  unsigned stringId = 0;
  std::string which;
  if (!CheckCreationRun(records, request, stringId, which)) {
    if (stringId)  // else the user answered a question about the number
      platform::ShowPrompt(platform::LoadText(stringId) + " (" + which + ")", kAppCaption, platform::MB_OK);
    return -1;
  }
  return CreateExtensionRecords(records, request, operatorGroupCreated, writeFailed, createdKeys);
}
