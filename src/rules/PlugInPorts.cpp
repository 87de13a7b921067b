#include "rules/PlugInPorts.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>
#include <optional>

#include "extensions/Extension.h"
#include "rules/ExtensionCreate.h"
#include "rules/NumberingConflictsModel.h"
#include "extensions/ExtensionNumbers.h"
#include "extensions/ExtensionRecords.h"
#include "image/ConfigImage.h"
#include "rules/TrunkRules.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/PortLabel.h"
#include "rules/PortLookups.h"
#include "rules/PortUsers.h"
#include "trunks/RouteRecords.h"
#include "trunks/TrunkLine.h"
#include "trunks/TrunkLineRecords.h"
#include "trunks/TrunkNumber.h"
#include "trunks/TrunkNumberRecords.h"

namespace {

constexpr std::uint16_t kExtensionClass = 0x8000;
constexpr std::uint16_t kTrunkLineClass = 0x4000;
constexpr int kOwnNode = 0;
constexpr std::uint16_t kRouteZeroKey = 0x0300;  // takes every new trunk line
constexpr unsigned kInvalidNumberId = 187;  // Invalid number!
constexpr unsigned kInvalidIdId = 181;      // Invalid Id!
constexpr unsigned kPlugInNotHeldId = 66630;  // The Pabx no longer holds this plug-in: nothing is created for it
constexpr int kMaxExtensionId = 1023;
constexpr std::int32_t kMaxPortExtensionNumber = 99999;  // five digits

// What became of a port's extension.
enum class PortExtension {
  Made,
  TakenMeanwhile,  // another user's record took its key or number while its writes waited
  NotMade,         // no id or number to give, or a refused write (`made` says which)
};
PortExtension MakePortExtension(unsigned card, unsigned port, bool s0, int analogueBase, int s0Base,
                                std::uint16_t& key, PortCreation& made);

bool ValidPosition(int position) { return position >= 0 && position < kCardPositions; }
bool ValidModule(int module) { return module >= 0 && module < kModulesPerCard; }

void NoteLeft(PortCreation& made, unsigned card, unsigned port) {
  made.stopped = true;
  made.portsLeft.push_back(MakePortCode(card, port));
}

// The port's own item was refused.
void NoteWriteFailed(PortCreation& made, unsigned card, unsigned port) {
  made.writeFailed = true;
  NoteLeft(made, card, port);
}

// The plug-in being created is no longer the one the PBX holds (it announced
// another card code while a write waited): the creation stops, and what it
// made on the ports it reached goes (what works on them and their items), so
// that nothing is left for the plug-in; every port of it is left.
void ForgetDroppedPlugIn(const CEquipmentModel& model, int position, int plugInType,
                         const std::array<int, kPortsPerCard>& types, const std::vector<unsigned>& touched,
                         PortCreation& made) {
  const auto card = static_cast<unsigned>(position);
  made.stopped = true;
  made.refusalId = kPlugInNotHeldId;
  made.refusalSubject = ValidPlugInType(plugInType) ? model.plugInTypeName[static_cast<std::size_t>(plugInType)] : "";
  made.portsLeft.clear();
  for (int port = 0; port < kPortsPerCard; ++port)
    if (types[static_cast<std::size_t>(port)] != PORT_NONE)
      made.portsLeft.push_back(MakePortCode(card, static_cast<unsigned>(port)));
  // Route 0, made by the write of the plug-in's first line, goes back to not
  // being there before the lines go, so that its emptied list is never
  // written; a line put in it meanwhile keeps it.
  CRouteRecords& routes = TheConfigImage().routes;
  if (const CRoute* route = made.routeZeroCreated ? routes.FindByKey(kRouteZeroKey) : nullptr) {
    const auto madeHere = [&](std::uint16_t key) { return std::ranges::find(made.trunkLines, key) != made.trunkLines.end(); };
    if (std::ranges::all_of(route->trunkLines, madeHere)) {
      if (routes.DeleteRecord(kRouteZeroKey))
        made.routeZeroCreated = false;
      else
        made.writeFailed = true;
    }
  }
  for (unsigned port : touched) {
    if (made.writeFailed) break;
    const int type = types[port];
    if (!DeletePortUsers(type, card, port) || !DeletePortParams(MakePortCode(card, port))) {
      made.writeFailed = true;
      break;
    }
  }
  // The trunk number made for the plug-in's lines goes with them, unless a
  // line the PBX holds (put there meanwhile) still belongs to it.
  CTrunkNumberRecords& numbers = TheConfigImage().trunkNumbers;
  if (made.trunkNumberCreated && !made.writeFailed) {
    const CTrunkNumber* number = numbers.FindByKey(kFirstTrunkNumberKey);
    if (number && number->lines.empty()) {
      if (EraseTrunkNumber(numbers, kFirstTrunkNumberKey))
        made.trunkNumberCreated = false;
      else
        made.writeFailed = true;
    }
  }
  // Only what is still there is shown as made.
  const CConfigImage& image = TheConfigImage();
  std::erase_if(made.extensions, [&](std::uint16_t key) { return image.extensions.FindByKey(key) == nullptr; });
  std::erase_if(made.trunkLines, [&](std::uint16_t key) { return image.trunkLines.FindByKey(key) == nullptr; });
}

}  // namespace

PortBaseQuestions PortBasesToAsk(const CEquipmentModel& model, int position, int module, int plugInType) {
  PortBaseQuestions ask;
  if (!ValidPosition(position) || !ValidModule(module) || IsSystemType10_12()) return ask;
  const CExtensionRecords& records = TheConfigImage().extensions;
  const int s0Count = records.CountOnVirtualPorts();
  int notOnServicePorts = 0;
  for (const auto& ext : records.Records())
    if (!ext->onServicePort) ++notOnServicePorts;
  const int others = notOnServicePorts - s0Count;
  bool analoguePorts = false;
  bool s0Ports = false;
  for (int port = 0; port < kPortsPerCard; ++port) {
    const int type = PlugInPortType(model, position, module, plugInType, port);
    analoguePorts = analoguePorts || type == PORT_BCA;
    s0Ports = s0Ports || type == PORT_S0;
  }
  ask.analogue = analoguePorts && others == 0;
  ask.s0 = s0Ports && s0Count == 0;
  return ask;
}

bool CreatePlugInPorts(const CEquipmentModel& model, int position, int module, int plugInType, int analogueBase,
                       int s0Base, PortCreation& made) {
  if (!ValidPosition(position) || !ValidModule(module)) return false;
  const auto card = static_cast<unsigned>(position);
  const auto pos = static_cast<std::size_t>(position);
  const auto mod = static_cast<std::size_t>(module);
  const int cardType = model.cardType[pos];
  // The ports' types, taken before the first write (each write may wait for
  // the PBX, which may announce another card code meanwhile).
  std::array<int, kPortsPerCard> types{};
  for (int port = 0; port < kPortsPerCard; ++port)
    types[static_cast<std::size_t>(port)] = PlugInPortType(model, position, module, plugInType, port);
  const auto held = [&] { return model.cardType[pos] == cardType && model.plugInType[pos][mod] == plugInType; };
  std::vector<unsigned> touched;
  bool dropped = false;
  for (int port = 0; port < kPortsPerCard; ++port) {
    const int type = types[static_cast<std::size_t>(port)];
    if (type == PORT_NONE) continue;
    const auto p = static_cast<unsigned>(port);
    if (made.stopped) {
      // The port is listed all the same (its card code makes it), as a
      // reload would show it.
      made.portsLeft.push_back(MakePortCode(card, p));
      continue;
    }
    if (!held()) {
      dropped = true;
      break;
    }
    touched.push_back(p);
    // A port left is noted in `made`, which stops the ports after it.
    if (!WritePortDefaults(type, card, p, made)) continue;
    if (!held()) {
      dropped = true;
      break;
    }
    if (!CreateNewPortUsers(type, card, p, analogueBase, s0Base, made)) continue;
  }
  if (dropped || (!made.stopped && !held())) ForgetDroppedPlugIn(model, position, plugInType, types, touched, made);
  return !made.stopped && made.portsLeft.empty();
}

std::uint32_t NewPortOptions(int type) {
  std::uint32_t options = 0;
  if (type == PORT_BCA) options |= PORT_OPT_UNIVERSAL_TERM;
  if (type == PORT_PRI) options |= 0x000C;
  if (type != PORT_S0) options |= PORT_OPT_POINT_TO_POINT;
  if (type == PORT_BCA || type == PORT_CO || type == PORT_POPC || type == PORT_CO_FAX)
    options |= PORT_OPT_MULTI_FREQUENCY;
  return options;
}

std::uint8_t NewPortSyncPriority(int type) {
  if (type == PORT_PRI) return 1;
  if (type == PORT_CO || type == PORT_CO_FAX) return 2;
  return 0;
}

bool WritePortDefaults(int type, unsigned card, unsigned port, PortCreation& made) {
  // The port is listed since its card code was applied; its options and
  // priority come from their items once written.
  const auto code = MakePortCode(card, port);
  const std::uint32_t options = NewPortOptions(type);
  if (options != 0) {
    if (!SetNumberParam(TOKEN_PORT_OPTIONS, code, options)) {
      NoteWriteFailed(made, card, port);
      return false;
    }
  }
  if (!SetNumberParam(TOKEN_PORT_SYNC_PRIORITY, code, NewPortSyncPriority(type))) {
    NoteWriteFailed(made, card, port);
    return false;
  }
  return true;
}

bool CreateNewPortUsers(int type, unsigned card, unsigned port, int analogueBase, int s0Base, PortCreation& made) {
  if (IsSystemType10_12()) return true;
  if (IsPortType3_5_7_15(type)) {
    if (CreatePortTrunkLine(card, port, type, made) != kNoTrunkLine) return true;
    NoteLeft(made, card, port);
    return false;
  }
  if (type == PORT_BCA || type == PORT_S0) {
    std::uint16_t key = 0;
    switch (MakePortExtension(card, port, type == PORT_S0, analogueBase, s0Base, key, made)) {
      case PortExtension::Made: return true;
      case PortExtension::TakenMeanwhile:
        // Another user's record took its key or number while its writes
        // waited (the user was told): this port is left, the next ones take
        // keys and numbers of their own.
        made.portsLeft.push_back(MakePortCode(card, port));
        return false;
      case PortExtension::NotMade: break;
    }
    NoteLeft(made, card, port);
    return false;
  }
  return true;
}

std::int32_t FirstFreePortExtensionNumber(int base) {
  // The first number from the base that a creation by hand would take with
  // no refusal and no question: no extension, group or feature code uses it,
  // begins it or is begun by it.
  const CExtensionRecords& records = TheConfigImage().extensions;
  const NumberingModel model = CurrentNumberingModel();
  for (std::int32_t number = std::max(base, 0); number <= kMaxPortExtensionNumber; ++number) {
    const std::string text = std::to_string(number);
    unsigned refusal = 0;
    std::vector<std::string> conflicts;
    if (ValidateExtensionNumber(records, text, true, refusal, 0) &&
        CheckExtensionNumber(model, text, {}, true, false, conflicts) && conflicts.empty())
      return number;
  }
  return -1;
}

namespace {

PortExtension MakePortExtension(unsigned card, unsigned port, bool s0, int analogueBase, int s0Base,
                                std::uint16_t& key, PortCreation& made) {
  CExtensionRecords& records = TheConfigImage().extensions;
  const int id = FreeIndex(records, kOwnNode);
  key = static_cast<std::uint16_t>(kExtensionClass | (id & kMaxExtensionId));
  if (id > kMaxExtensionId) {  // every id of the node is taken
    made.refusalId = kInvalidIdId;
    made.refusalSubject = std::to_string(kOwnNode) + "-" + std::to_string(id);
    return PortExtension::NotMade;
  }
  ExtensionCreateRequest request;
  request.key = key;
  request.portCode = MakePortCode(card, port);
  const std::int32_t number = FirstFreePortExtensionNumber(s0 ? s0Base : analogueBase);
  request.number = number < 0 ? std::string() : std::to_string(number);
  // An analogue extension is an operator candidate when the table holds any
  // extension that is not on an S0 port.
  request.notOnBri = !s0 && static_cast<int>(records.Count()) > records.CountOnVirtualPorts();
  unsigned stringId = 0;
  std::string which;
  if (number < 0) {
    made.refusalId = kInvalidNumberId;
    made.refusalSubject = std::to_string(s0 ? s0Base : analogueBase);
    return PortExtension::NotMade;
  }
  // The number was chosen free of every conflict above (so the run counts
  // its first number as checked); the id is checked with it.
  if (!ValidateExtensionNumber(records, request.number, true, stringId, 0) ||
      !CheckCreationRun(records, request, stringId, which)) {
    made.refusalId = stringId;
    made.refusalSubject = which.empty() ? request.number : which;
    return PortExtension::NotMade;
  }
  bool groupCreated = false;
  bool writeFailed = false;
  std::vector<std::uint16_t> createdKeys;
  const int created = CreateExtensionRecords(records, request, groupCreated, writeFailed, createdKeys);
  made.operatorGroupCreated = made.operatorGroupCreated || groupCreated;
  // None made and no write refused: another user's record took the key or
  // the number while the writes waited (what was written was taken back).
  if (created <= 0 && !writeFailed) return PortExtension::TakenMeanwhile;
  if (created != 1) {
    made.writeFailed = writeFailed;
    return PortExtension::NotMade;
  }
  made.extensions.push_back(createdKeys.front());
  made.operatorExtension = made.operatorExtension || request.notOnBri;
  return PortExtension::Made;
}

}  // namespace

bool CreatePortExtension(unsigned card, unsigned port, bool s0, int analogueBase, int s0Base, std::uint16_t& key,
                         PortCreation& made) {
  return MakePortExtension(card, port, s0, analogueBase, s0Base, key, made) == PortExtension::Made;
}

namespace {

// The trunk lines a trunk-side port of `type` takes.
int PortTrunkLineCount(int type) { return type == PORT_T0 ? 2 : type == PORT_PRI ? 15 : 1; }

}  // namespace

std::vector<unsigned> PortTrunkLineIds(int type) {
  return TheConfigImage().trunkLines.FreeIdsOnNode(kOwnNode, static_cast<std::size_t>(PortTrunkLineCount(type)));
}

namespace {

// Trunk number 1 with its defaults, for the lines of a port when the office
// has none: listed before its first write, so that what the PBX announces
// for it meanwhile lands in it; each default after the first goes on only
// while the number is still the creation's.
store::Creation CreateFirstTrunkNumber(CTrunkNumberRecords& numbers) {
  numbers.AddKeyOnly(kFirstTrunkNumberKey);
  store::KeyCreation writes(kFirstTrunkNumberKey);
  if (numbers.FindByKey(kFirstTrunkNumberKey))
    (void)numbers.WriteDefaults(kFirstTrunkNumberKey, [&](std::uint16_t token, std::uint16_t, std::uint32_t value) {
      writes.Number(token, value);
      return true;
    });
  const store::Creation made = writes.Result();
  // Refused or taken back: the items the PBX holds stay, and the number with
  // them; with none stored the number goes.
  if (made != store::Creation::Created && !HasItemsOfId(kFirstTrunkNumberKey, 0x2100, 0xFF00))
    numbers.RemoveRecord(kFirstTrunkNumberKey);
  return made;
}

}  // namespace

std::uint16_t CreatePortTrunkLine(unsigned card, unsigned port, int type, PortCreation& made) {
  CTrunkNumberRecords& numbers = TheConfigImage().trunkNumbers;
  // A primary-rate port's lines go to trunk number 1 when it exists; the
  // other ports' to none.
  const auto existing = [&]() -> std::optional<std::uint16_t> {
    if (type == PORT_PRI && numbers.FindByKey(kFirstTrunkNumberKey)) return kFirstTrunkNumberKey;
    return std::nullopt;
  };
  std::optional<std::uint16_t> trunkNumber;
  if (numbers.Count() > 0) {
    trunkNumber = existing();
  } else {
    switch (CreateFirstTrunkNumber(numbers)) {
      case store::Creation::Created:
        made.trunkNumberCreated = true;
        trunkNumber = kFirstTrunkNumberKey;
        break;
      case store::Creation::KeyTaken:
        // Another user made the number meanwhile: the lines go as to a
        // number that was there.
        trunkNumber = existing();
        break;
      case store::Creation::Stopped:
        made.writeFailed = true;
        return kNoTrunkLine;
    }
  }
  const int count = PortTrunkLineCount(type);
  CTrunkLineRecords& lines = TheConfigImage().trunkLines;
  const CRouteRecords& routes = TheConfigImage().routes;
  const bool routeZeroHeld = routes.Exists(kRouteZeroKey);
  const std::uint16_t code = MakePortCode(card, port);
  std::uint16_t last = kNoTrunkLine;
  for (int i = 0; i < count;) {
    const auto key = static_cast<std::uint16_t>(kTrunkLineClass | lines.FreeIdOnNode(kOwnNode));
    if (lines.FindByKey(key)) return kNoTrunkLine;  // every id of the node is taken
    const store::Creation line = CreateTrunkLine(lines, key, code, true, false, trunkNumber);
    if (line == store::Creation::KeyTaken) {
      // Another user's line took the key meanwhile: the next free one. A key
      // that stays free would be offered again.
      if (!lines.FindByKey(key)) return kNoTrunkLine;
      continue;
    }
    if (line == store::Creation::Stopped) {
      made.writeFailed = true;
      // A line whose record was made before a later write failed is shown too.
      if (lines.FindByKey(key)) made.trunkLines.push_back(key);
      return kNoTrunkLine;
    }
    made.trunkLines.push_back(key);
    made.routeZeroCreated = made.routeZeroCreated || (!routeZeroHeld && routes.Exists(kRouteZeroKey));
    last = key;
    ++i;
  }
  return last;
}

PlugInPortUsers CountPlugInPortUsers(const CEquipmentModel& model, int position, int module, int plugInType) {
  PlugInPortUsers users;
  if (position < 0 || position >= kCardPositions || module < 0 || module >= kModulesPerCard) return users;
  if (!ValidPlugInType(plugInType)) return users;
  const CConfigImage& image = TheConfigImage();
  for (int port = 0; port < kPortsPerCard; ++port) {
    const int type = PlugInPortType(model, position, module, plugInType, port);
    if (type == PORT_NONE) continue;
    const auto card = static_cast<unsigned>(position);
    const auto p = static_cast<unsigned>(port);
    // As DeletePortUsers: extensions on the extension side (a basic-rate
    // port may have been turned to it), trunk lines on the trunk side, both
    // on the Ethernet port.
    const bool trunkSide = IsPortType3_5_7_15(type);
    if (!trunkSide || type == PORT_T0 || type == PORT_IP)
      users.extensions += static_cast<int>(image.extensions.LocalKeysOnPort(MakePortCode(card, p)).size());
    if (trunkSide || type == PORT_IP)
      for (const auto& line : image.trunkLines.Records())
        if (CTrunkLineRecords::IsLocalLineAt(*line, card, p)) ++users.trunkLines;
  }
  return users;
}
