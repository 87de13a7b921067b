#include "system/EquipmentDerive.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <vector>

#include "store/DataMem.h"
#include "system/PortInfo.h"
#include "system/SystemRecords.h"

namespace {

constexpr std::size_t kEquipmentPorts = static_cast<std::size_t>(kCardPositions) * kPortsPerCard;

bool IsEquipmentCode(std::uint32_t code) { return (code >> 8) < kCardPositions && (code & 0xFF) < kPortsPerCard; }
std::size_t SlotOf(std::uint32_t code) { return (code >> 8) * kPortsPerCard + (code & 0xFF); }

// The type the equipment makes at the port of that code, before its options.
int MadeType(const CEquipmentModel& model, std::uint32_t code) {
  if (!IsEquipmentCode(code)) return PORT_NONE;
  return MadePortType(model, static_cast<int>(code >> 8), static_cast<int>(code & 0xFF));
}

// The DNS pair as a read applies it (an empty value is none).
const CDataMemRec* StoredDns() {
  const CDataMemRec* rec = DataMem().Lookup(TOKEN_SYSTEM_DNS, ID_SYSTEM);
  return rec && rec->ValueLength() != 0 ? rec : nullptr;
}

std::uint16_t DnsPortCode(const CEquipmentModel& model) {
  return MakePortCode(static_cast<unsigned>(GetEthernetSlot(model)), 0);
}

// A port no card makes stays while an item of its own is stored, or when it
// holds the DNS pair; it then has the type a read gives it.
bool KeptByItems(std::uint32_t code, std::uint16_t dnsPort) {
  const auto id = static_cast<std::uint16_t>(code);
  if (id == dnsPort && StoredDns()) return true;
  // Looked up token by token: the few ports no card makes are asked during a
  // read too, which must not pay for the data memory's index by id.
  for (unsigned token = 0x3300; token <= 0x33FF; ++token)
    if (DataMem().Lookup(static_cast<std::uint16_t>(token), id)) return true;
  return false;
}

// The codes of the ports that turned to or from the extension side of a
// basic-rate port, came or went as one (what works on them follows).
using SideChanges = std::vector<std::uint16_t>;

void NoteSide(SideChanges& changes, const CPortInfo& rec) {
  changes.push_back(static_cast<std::uint16_t>(rec.code));
}

void GiveType(CPortInfo& rec, int type, SideChanges& changes) {
  if (rec.type == EffectivePortType(type, rec.options)) return;
  const bool wasS0 = rec.type == PORT_S0;
  SetPortType(rec, type);
  if (wasS0 != (rec.type == PORT_S0)) NoteSide(changes, rec);
}

CPortInfo& AppendPort(CPortList& list, std::uint16_t code, int type, SideChanges& changes) {
  auto created = std::make_unique<CPortInfo>();
  created->Init(code, type == PORT_CO_FAX, list);
  list.push_back(std::move(created));
  CPortInfo& rec = *list.back();
  SetPortType(rec, type);
  if (rec.type == PORT_S0) NoteSide(changes, rec);
  return rec;
}

// Takes the port out of the list, alive.
void Retire(CEquipmentModel& model, CPortList::iterator at, SideChanges& changes) {
  if ((*at)->type == PORT_S0) NoteSide(changes, **at);
  model.retiredPorts.push_back(std::move(*at));
  model.portList.erase(at);
}

void DeriveCardsPerUnit(CEquipmentModel& model) {
  model.cardsPerUnit = model.definedCardsPerUnit;
  if (const CDataMemRec* rec = DataMem().Lookup(TOKEN_CARDS_PER_UNIT, 0))
    SetEquipmentParam(model, 0, TOKEN_CARDS_PER_UNIT, rec->Value(), rec->ValueLength());
}

// A port the configured equipment makes: its code and its type before its
// options.
struct MadePort {
  std::uint16_t code;
  int type;
};

// Whether the equipment at a position can make a port at all: a CPU card of
// the first unit makes its own; elsewhere only a port that the numbering gave
// an index, on the card or on a module. Most positions of a configuration are
// empty.
bool MayMakePorts(const CEquipmentModel& model, int position) {
  const auto pos = static_cast<std::size_t>(position);
  if (model.cardType[pos] == CARD_CPU && position < kSlotsPerUnit) return true;
  for (std::int32_t index : model.directPortIndex[pos])
    if (index >= 0) return true;
  for (const auto& port : model.plugInPortIndex[pos])
    for (std::int32_t index : port)
      if (index >= 0) return true;
  return false;
}

// What the made ports follow from: the configured equipment and the
// definitions (the port numbering is built from the card types and the
// physical orders before the ports are made).
struct MadeInputs {
  decltype(CEquipmentModel::cardType) cardType;
  decltype(CEquipmentModel::plugInType) plugInType;
  decltype(CEquipmentModel::cardPortTypes) cardPortTypes;
  decltype(CEquipmentModel::cardPortCount) cardPortCount;
  decltype(CEquipmentModel::plugInPortTypes) plugInPortTypes;
  decltype(CEquipmentModel::plugInPortCount) plugInPortCount;
  decltype(CEquipmentModel::physicalOrder) physicalOrder;

  explicit MadeInputs(const CEquipmentModel& m)
      : cardType(m.cardType), plugInType(m.plugInType), cardPortTypes(m.cardPortTypes),
        cardPortCount(m.cardPortCount), plugInPortTypes(m.plugInPortTypes), plugInPortCount(m.plugInPortCount),
        physicalOrder(m.physicalOrder) {}
  bool Of(const CEquipmentModel& m) const {
    return cardType == m.cardType && plugInType == m.plugInType && cardPortTypes == m.cardPortTypes &&
           cardPortCount == m.cardPortCount && plugInPortTypes == m.plugInPortTypes &&
           plugInPortCount == m.plugInPortCount && physicalOrder == m.physicalOrder;
  }
};

// The ports the equipment makes, in position and port order. A derive runs
// after every item that feeds it and after every load, mostly on equipment
// it has seen just before: the last few results are kept with what they
// follow from, and one is taken again only when all of that is the same.
const std::vector<MadePort>& MadePorts(const CEquipmentModel& model) {
  struct Kept {
    MadeInputs inputs;
    std::vector<MadePort> ports;
  };
  constexpr std::size_t kKept = 4;
  thread_local std::vector<Kept> kept;  // the most recent first
  for (auto at = kept.begin(); at != kept.end(); ++at)
    if (at->inputs.Of(model)) {
      std::rotate(kept.begin(), at, at + 1);
      return kept.front().ports;
    }
  std::vector<MadePort> ports;
  for (int pos = 0; pos < kCardPositions; ++pos) {
    if (!MayMakePorts(model, pos)) continue;
    for (int port = 0; port < kPortsPerCard; ++port)
      if (const int type = MadePortType(model, pos, port); type != PORT_NONE)
        ports.push_back({MakePortCode(static_cast<unsigned>(pos), static_cast<unsigned>(port)), type});
  }
  if (kept.size() == kKept) kept.pop_back();
  kept.insert(kept.begin(), Kept{MadeInputs(model), std::move(ports)});
  return kept.front().ports;
}

void DerivePorts(CEquipmentModel& model, SideChanges& changes) {
  CPortList& list = model.portList;
  std::array<CPortInfo*, kEquipmentPorts> listed{};
  for (const auto& rec : list)
    if (IsEquipmentCode(rec->code) && !listed[SlotOf(rec->code)]) listed[SlotOf(rec->code)] = rec.get();
  std::bitset<kEquipmentPorts> made;
  bool added = false;
  for (const MadePort& port : MadePorts(model)) {
    made.set(SlotOf(port.code));
    if (CPortInfo* rec = listed[SlotOf(port.code)]) {
      GiveType(*rec, port.type, changes);
    } else {
      listed[SlotOf(port.code)] = &AppendPort(list, port.code, port.type, changes);
      added = true;
    }
  }
  const std::uint16_t dnsPort = DnsPortCode(model);
  if (StoredDns() && !FindPortInfo(list, dnsPort >> 8, dnsPort & 0xFF)) {
    AppendPort(list, dnsPort, UnmadePortType(dnsPort), changes);
    added = true;
  }
  CPortList kept;
  kept.reserve(list.size());
  for (auto& rec : list) {
    const bool isMade = IsEquipmentCode(rec->code) && made[SlotOf(rec->code)] && listed[SlotOf(rec->code)] == rec.get();
    if (!isMade && !KeptByItems(rec->code, dnsPort)) {
      if (rec->type == PORT_S0) NoteSide(changes, *rec);
      model.retiredPorts.push_back(std::move(rec));
      continue;
    }
    if (!isMade) GiveType(*rec, UnmadePortType(static_cast<std::uint16_t>(rec->code)), changes);
    kept.push_back(std::move(rec));
  }
  list = std::move(kept);
  if (added) SortPortList(list);
}

void DeriveDns(CEquipmentModel& model) {
  for (const auto& rec : model.portList) {
    rec->dnsPrimary = kDefaultDnsPrimary;
    rec->dnsSecondary = kDefaultDnsSecondary;
  }
  if (const CDataMemRec* dns = StoredDns())
    SetPortDnsParam(model.portList, static_cast<unsigned>(GetEthernetSlot(model)), dns->Value(), dns->ValueLength());
}

}  // namespace

bool DerivesEquipment(std::uint16_t token) {
  return ClassOfToken(token) == 0x32 || token == TOKEN_SYSTEM_TYPE || token == TOKEN_SYSTEM_DNS;
}

std::vector<std::uint16_t> DeriveEquipment(CEquipmentModel& model) {
  SideChanges changes;
  DeriveCardsPerUnit(model);
  BuildPortNumbering(model);
  DerivePorts(model, changes);
  DeriveDns(model);
  return changes;
}

std::vector<std::uint16_t> DerivePort(CEquipmentModel& model, std::uint16_t code) {
  SideChanges changes;
  CPortList& list = model.portList;
  CPortInfo* rec = FindPortToLoad(list, code >> 8, code & 0xFF);
  if (!rec) return changes;
  if (const int type = MadeType(model, rec->code); type != PORT_NONE) {
    GiveType(*rec, type, changes);
  } else if (KeptByItems(rec->code, DnsPortCode(model))) {
    GiveType(*rec, UnmadePortType(static_cast<std::uint16_t>(rec->code)), changes);
  } else {
    Retire(model, std::find_if(list.begin(), list.end(), [rec](const auto& p) { return p.get() == rec; }), changes);
  }
  return changes;
}

bool RebuildEquipmentAfterLoad(CEquipmentModel& model) {
  DeriveEquipment(model);
  return SetOptionBit4OnType7Ports(model);
}

void RetirePort(CEquipmentModel& model, std::uint16_t code) {
  CPortList& list = model.portList;
  const CPortInfo* rec = FindPortInfo(list, code >> 8, code & 0xFF);
  const auto at = std::find_if(list.begin(), list.end(), [rec](const auto& p) { return p.get() == rec; });
  SideChanges ignored;  // the caller erases what works on the port
  if (at != list.end()) Retire(model, at, ignored);
}

void FreePortList(CEquipmentModel& model) {
  model.portList.clear();
  model.retiredPorts.clear();
}
