#include "rules/PortUsers.h"

#include <algorithm>
#include <vector>

#include "rules/ExtensionDelete.h"
#include "extensions/KeyReferences.h"
#include "image/ConfigImage.h"
#include "rules/TrunkRules.h"
#include "system/PortLabel.h"

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/EquipmentDerive.h"
#include "system/EquipmentModel.h"
#include "system/ExpansionRecords.h"
#include "system/PortInfo.h"
#include "system/PortTypes.h"
#include "platform/Texts.h"
#include "rules/DestLabels.h"

PbxText ExtensionsOnPortText(std::uint16_t portCode) {
  return PbxText::Held(TheConfigImage().extensions.ListOnPort(portCode));
}

PbxText TrunkLinesOnPortText(std::uint16_t portCode) {
  return PbxText::Held(TheConfigImage().trunkLines.FormatLinesAt(portCode, false));
}

PbxText DestinationCodeText(std::uint16_t destKey) { return FormatDestinationCode(destKey); }

PbxText PortDescription(const CPortInfo& port) {
  const auto code = static_cast<std::uint16_t>(port.code);
  if (IsPortType3_5_7_15(port.type)) return TrunkLinesOnPortText(code);
  if (IsPortType1_4_9(port.type)) return ExtensionsOnPortText(code);
  if (port.type == PORT_POPC) return PbxText::FromProgramText(platform::LoadText(1199));  // Modem
  return {};
}

PbxText PortDescriptionEx(const CPortInfo& port, std::uint16_t destKey) {
  if (destKey == 0x7FFF) return PortDescription(port);
  const int type = port.type;
  if (type == PORT_T0 || type == PORT_S0 || type == PORT_PRI || type == PORT_IP) return {};
  return PortDescription(port) + PbxText::Stored("/") + DestinationCodeText(destKey);
}

bool DeletePortUsers(int portType, unsigned card, unsigned port, PortUsersRemoved* removed) {
  PortUsersRemoved none;
  PortUsersRemoved& count = removed ? *removed : none;
  count = PortUsersRemoved{};
  CTrunkLineRecords& lines = TheConfigImage().trunkLines;
  if (!IsPortType3_5_7_15(portType)) {
    CExtensionRecords& extensions = TheConfigImage().extensions;
    std::vector<std::uint16_t> keys;
    // The port is one of this system's: another node's extensions sit on
    // that node's ports.
    for (const auto& ext : extensions.Records())
      if (!ext->IsRemote() && IsSamePort(ext->port.GetCard(), ext->port.GetPort(), card, port))
        keys.push_back(ext->key);
    for (std::uint16_t key : keys) {
      if (!DeleteExtension(extensions, key)) return false;
      ++count.extensions;
      if (!ClearKeysPointingTo(extensions, kKeyTypeObject, {key})) return false;
    }
    // The Ethernet port carries extensions and IP trunk lines: both go.
    if (portType != PORT_IP) return true;
  }
  int lineCount = 0;
  const bool ok = EraseTrunkLinesOnPort(lines, card, port, &lineCount);
  count.trunkLines = lineCount;
  return ok;
}

bool ClearX25PartnersOf(const CPortList& list, std::uint16_t code) {
  // The partners by code, taken first: each delete may wait for the PBX.
  std::vector<std::uint16_t> partners;
  for (const auto& other : list)
    if (other->code != code && other->x25DestSet && other->x25Dest == code)
      partners.push_back(static_cast<std::uint16_t>(other->code));
  // The delete forgets the item, which clears the partner's pairing.
  for (std::uint16_t partner : partners)
    if (!DeleteParam(TOKEN_PORT_X25_DEST, partner)) return false;
  return true;
}

bool ErasePlugInPorts(const CEquipmentModel& model, int position, int cardType, int module, int plugInType,
                      PortUsersRemoved* removed) {
  PortUsersRemoved none;
  PortUsersRemoved& total = removed ? *removed : none;
  total = PortUsersRemoved{};
  // What each port's deletions removed adds to the total, also when they fail.
  const auto deleteUsers = [&total](int type, unsigned card, unsigned port) {
    PortUsersRemoved one;
    const bool ok = DeletePortUsers(type, card, port, &one);
    total.extensions += one.extensions;
    total.trunkLines += one.trunkLines;
    return ok;
  };
  if (position < 0 || position >= kCardPositions || module < 0 || module >= kModulesPerCard) return false;
  if (!ValidPlugInType(plugInType)) return true;  // no such plug-in, no ports
  for (int port = 0; port < kPortsPerCard; ++port) {
    const int type = PlugInPortTypeOnCard(model, cardType, module, plugInType, port);
    if (type == PORT_NONE) continue;
    const auto card = static_cast<unsigned>(position);
    const auto p = static_cast<unsigned>(port);
    if (!deleteUsers(type, card, p)) return false;
    // A basic-rate port may have been turned to the extension side.
    if (type == PORT_T0 && !deleteUsers(PORT_S0, card, p)) return false;
    // Found again by code: the deletes wait for the PBX, whose items may
    // change the list meanwhile. A port paired with it for X.25 is left
    // without a partner first; the port's items go even when it is no longer
    // listed (its card code may be written already). The port itself stays
    // listed, with its defaults, as long as a stored card code makes it: the
    // card code's own write takes it out, as a read of the codes would.
    const std::uint16_t code = MakePortCode(card, p);
    if (!ClearX25PartnersOf(model.portList, code)) return false;
    if (!DeletePortParams(code)) return false;
  }
  return true;
}

namespace {
constexpr int kEmptyType = 1;  // an empty card position or plug-in slot
}  // namespace

bool EraseExpansion(CExpansionRecords& list, const CEquipmentModel& model, std::uint16_t id) {
  const unsigned number = id & 0xECFFu;
  // The cabinet's positions first; the expansion's items go last, with its
  // record, so that nothing announced meanwhile brings it back.
  if (number >= 16) return list.DeleteRecord(id);
  const int first = static_cast<int>(number) * kSlotsPerUnit;
  for (int pos = first + 1; pos < first + kSlotsPerUnit && pos < kCardPositions; ++pos) {
    const auto p = static_cast<std::size_t>(pos);
    // The card stays as it is until its empty code is written (the write
    // applies it); its plug-ins' ports go first.
    for (int module = 0; module < kModulesPerCard; ++module) {
      const auto m = static_cast<std::size_t>(module);
      if (!ErasePlugInPorts(model, pos, model.cardType[p], module, model.plugInType[p][m])) return false;
    }
    if (!WriteCardCode(pos, kEmptyType, kEmptyType, kEmptyType, kEmptyType, kEmptyType)) return false;
  }
  return list.DeleteRecord(id);
}
