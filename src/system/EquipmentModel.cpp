#include "system/EquipmentModel.h"


#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "platform/Texts.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/EquipmentDefinition.h"
#include "system/PortLabel.h"
#include "system/PortTypes.h"
#include "system/SystemRecords.h"

namespace {

constexpr std::size_t kMaxOrderEntries = kPhysicalOrderSize - 1;  // the end mark takes the last place
constexpr std::size_t kMaxSystemCardTypes = kSystemCardTypes - 1;
constexpr std::size_t kMaxGroupTypes = kAllowedPlugInRows - 1;

// The text of a string id, cut to the name slots' size on a character boundary.
std::string LoadName(int id) {
  std::string text = id > 0 ? platform::LoadText(static_cast<unsigned>(id)) : std::string();
  if (text.size() > kTypeNameMax) {
    std::size_t cut = kTypeNameMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  return text;
}

// An optional "-" and decimal digits; false when there are no digits.
bool ParseInt(std::string_view text, int& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  if (i >= text.size()) return false;
  long n = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    if (n < 1000000) n = n * 10 + (text[i] - '0');
  }
  value = static_cast<int>(negative ? -n : n);
  return true;
}

// A definition line split into its letter, index text and values.
struct DefinitionLine {
  char letter = 0;
  bool hasIndex = false;
  int index = 0;
  std::vector<int> values;
};

DefinitionLine SplitLine(std::string_view line) {
  DefinitionLine out;
  out.letter = line[0];
  line.remove_prefix(1);
  bool first = true;
  while (true) {
    std::size_t comma = line.find(',');
    std::string_view part = line.substr(0, comma);
    int n = 0;
    bool ok = ParseInt(part, n);
    if (first) {
      out.hasIndex = ok;
      out.index = n;
      first = false;
    } else {
      out.values.push_back(ok ? n : 0);
    }
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  return out;
}

bool IndexIn(const DefinitionLine& line, int count) {
  return line.hasIndex && line.index >= 0 && line.index < count;
}

void ResetDefinitions(CEquipmentModel& m) {
  for (auto& row : m.cardTypesOfSystem) row.fill(0);
  for (auto& n : m.portTypeName) n.clear();
  for (auto& n : m.systemTypeName) n.clear();
  for (auto& n : m.cardTypeName) n.clear();
  for (auto& n : m.plugInTypeName) n.clear();
  m.cardsPerUnit.fill(0);
  m.definedCardsPerUnit.fill(0);
  for (auto& row : m.cardPortTypes) row.fill(0);
  m.cardPortCount.fill(0);
  for (auto& row : m.plugInPortTypes) row.fill(0);
  m.plugInPortCount.fill(0);
  for (auto& row : m.physicalOrder) row.fill(kOrderEnd);
  for (auto& card : m.allowedPlugIns)
    for (auto& row : card) row.fill(0);
  m.voiceMailSeconds = 0;
}

// Stores at most 16 port types and their count.
void StorePortTypes(const std::vector<int>& values, std::array<std::int32_t, kPortsPerCard>& types,
                    std::int32_t& count) {
  types.fill(0);
  const std::size_t n = std::min<std::size_t>(values.size(), kPortsPerCard);
  std::copy_n(values.begin(), n, types.begin());
  count = static_cast<std::int32_t>(n);
}

void ParseLines(CEquipmentModel& m, const char* const* lines, bool namesOnly) {
  if (!namesOnly) ResetDefinitions(m);
  // Plug-in groups live only while the text is read; I lines copy them.
  std::map<int, std::vector<int>> groups;
  for (const char* const* l = lines; *l && **l; ++l) {
    std::string_view text(*l);
    if (text[0] == '#') continue;
    const DefinitionLine line = SplitLine(text);
    const auto& v = line.values;
    auto value = [&v](std::size_t i) { return i < v.size() ? v[i] : 0; };
    switch (line.letter) {
      case 'S':
        if (!IndexIn(line, kSystemTypeCount)) break;
        if (!namesOnly) {
          m.definedCardsPerUnit[line.index] = static_cast<std::uint8_t>(std::clamp(value(0), 0, 255));
          m.cardsPerUnit[line.index] = m.definedCardsPerUnit[line.index];
        }
        m.systemTypeName[line.index] = LoadName(value(1));
        break;
      case 'C':
        if (IndexIn(line, kCardTypeCount)) m.cardTypeName[line.index] = LoadName(value(0));
        break;
      case 'A':
        if (IndexIn(line, kPlugInTypeCount)) m.plugInTypeName[line.index] = LoadName(value(0));
        break;
      case 'P':
        if (IndexIn(line, kPortTypeCount)) m.portTypeName[line.index] = LoadName(value(0));
        break;
      default:
        break;
    }
    if (namesOnly) continue;
    switch (line.letter) {
      case 'E':
        if (IndexIn(line, kSystemTypeCount)) {
          auto& row = m.cardTypesOfSystem[line.index];
          row.fill(0);
          std::copy_n(v.begin(), std::min(v.size(), kMaxSystemCardTypes), row.begin());
        }
        break;
      case 'L':
        if (IndexIn(line, kCardTypeCount))
          StorePortTypes(v, m.cardPortTypes[line.index], m.cardPortCount[line.index]);
        break;
      case 'G':
        if (IndexIn(line, kPlugInTypeCount))
          StorePortTypes(v, m.plugInPortTypes[line.index], m.plugInPortCount[line.index]);
        break;
      case 'O':
        if (IndexIn(line, kCardTypeCount)) {
          auto& row = m.physicalOrder[line.index];
          row.fill(kOrderEnd);
          std::copy_n(v.begin(), std::min(v.size(), kMaxOrderEntries), row.begin());
        }
        break;
      case 'K':
        if (line.hasIndex && line.index >= 0) {
          std::vector<int> group(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(v.size(), kMaxGroupTypes)));
          // "No plug-in" always comes first in a group.
          std::stable_partition(group.begin(), group.end(), [](int t) { return t == PLUGIN_NONE; });
          groups[line.index] = std::move(group);
        }
        break;
      case 'I':
        if (IndexIn(line, kCardTypeCount)) {
          auto& rows = m.allowedPlugIns[line.index];
          for (std::size_t module = 0; module < kModulesPerCard && module < v.size(); ++module) {
            for (auto& row : rows) row[module] = 0;
            auto g = groups.find(v[module]);
            if (g == groups.end()) continue;
            for (std::size_t r = 0; r < g->second.size(); ++r) rows[r][module] = g->second[r];
          }
        }
        break;
      case 'V':
        m.voiceMailSeconds = value(0);
        break;
      default:
        break;  // R lines and unknown letters
    }
  }
}

bool ValidCardType(int type) { return type >= 0 && type < kCardTypeCount; }

// Walks the physical order of a card type: `f(port, module)` for each port
// number in order, `module` the first open module bracket (0..3) or -1
// outside any.
template <class F>
void WalkPhysicalOrder(const CEquipmentModel& model, int card, F&& f) {
  std::array<bool, kModulesPerCard> inModule{};
  for (int entry : model.physicalOrder[static_cast<std::size_t>(card)]) {
    if (entry == kOrderEnd) break;
    if (entry <= -1 && entry >= -kModulesPerCard) {
      inModule[static_cast<std::size_t>(-entry - 1)] = !inModule[static_cast<std::size_t>(-entry - 1)];
      continue;
    }
    if (entry < 0 || entry >= kPortsPerCard) continue;  // not a port number of this card
    auto open = std::find(inModule.begin(), inModule.end(), true);
    f(entry, open == inModule.end() ? -1 : static_cast<int>(open - inModule.begin()));
  }
}

// Creates (or re-types) the port record of one port of the equipment.
void AddEquipmentPort(CPortList& list, int position, int port, int type) {
  FindOrCreatePortInfo(list, static_cast<unsigned>(position), static_cast<unsigned>(port), type, false);
}

}  // namespace

CEquipmentModel::CEquipmentModel() { Clear(); }

void CEquipmentModel::Clear() {
  ResetDefinitions(*this);
  ClearEquipment();
}

void CEquipmentModel::ClearEquipment() {
  cardsPerUnit = definedCardsPerUnit;
  cardType.fill(0);
  for (auto& row : plugInType) row.fill(0);
  detectedCardType.fill(0);
  for (auto& row : detectedPlugInType) row.fill(0);
  for (auto& row : plugInMatch) row.fill(0);
  cardMatch.fill(0);
  for (auto& row : directPortIndex) row.fill(-1);
  for (auto& position : plugInPortIndex)
    for (auto& row : position) row.fill(-1);
  portList.clear();
  retiredPorts.clear();
}

CEquipmentModel& ConfigEquipmentToLoad() {
  static CEquipmentModel model;
  return model;
}

const CEquipmentModel& ConfigEquipment() { return ConfigEquipmentToLoad(); }

// ---- The configuration's port list (declared in system/PortInfo.h) ----

const CPortList& ConfigPortList() { return ConfigEquipment().portList; }

void CPortInfo::Init(std::uint16_t newCode, bool alternativeCoefficient) {
  Init(newCode, alternativeCoefficient, ConfigPortList());
}

const CPortInfo* FindPortInfo(unsigned card, unsigned port) { return FindPortInfo(ConfigPortList(), card, port); }

void ParseSystemTypeText(CEquipmentModel& model) { ParseSystemTypeText(model, EquipmentDefinitionText); }

void ParseSystemTypeText(CEquipmentModel& model, const char* const* lines) {
  ParseLines(model, lines, false);
  BuildPortNumbering(model);
}

void ReloadEquipmentNames(CEquipmentModel& model) { ParseLines(model, EquipmentDefinitionText, true); }

void ReloadEquipmentNames() { ReloadEquipmentNames(ConfigEquipmentToLoad()); }

void BuildPortNumbering(CEquipmentModel& model) {
  // Once a module port has been numbered, ports outside module brackets get no
  // direct index for the rest of the pass (a CPU card in position 0 numbers
  // module ports first, so the POPC card's own port stays out of the list).
  bool modulePortSeen = false;
  for (int pos = 0; pos < kCardPositions; ++pos) {
    for (auto& index : model.directPortIndex[pos]) index = -1;
    for (auto& row : model.plugInPortIndex[pos]) row.fill(-1);
    const int card = model.cardType[pos];
    if (!ValidCardType(card)) continue;
    std::array<int, kModulesPerCard> moduleCounter{};
    int directCounter = 0;
    WalkPhysicalOrder(model, card, [&](int port, int module) {
      if (module >= 0) {
        model.plugInPortIndex[pos][port][module] = moduleCounter[module]++;
        modulePortSeen = true;
      } else if (!modulePortSeen) {
        model.directPortIndex[pos][port] = directCounter++;
      }
    });
  }
}

void SetEquipmentParam(CEquipmentModel& model, std::uint16_t id, std::uint16_t token, const std::uint8_t* value,
                       std::size_t length) {
  if (token == TOKEN_CARD_POSITION) {
    if (id >= kCardPositions) return;
    // Five bytes; a shorter value counts the missing ones as 0.
    auto byteAt = [&](std::size_t i) -> std::int32_t { return value && i < length ? value[i] : 0; };
    model.cardType[id] = byteAt(0);
    for (std::size_t m = 0; m < kModulesPerCard; ++m) model.plugInType[id][m] = byteAt(1 + m);
  } else if (token == TOKEN_CARDS_PER_UNIT) {
    std::uint32_t n = value ? ParseHexValue(value, length) : 0;
    if (n > 3) n = 4;
    const int systemType = ConfiguredSystemType();
    if (systemType >= 0 && systemType < kSystemTypeCount)
      model.cardsPerUnit[systemType] = static_cast<std::uint8_t>(n);
  }
}

bool ApplyEquipmentItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::size_t length) {
  return ApplyEquipmentItem(ConfigEquipmentToLoad(), token, id, value, length);
}

bool ApplyEquipmentItem(CEquipmentModel& model, std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                        std::size_t length) {
  switch (ClassOfToken(token)) {
    case 0x32:
      SetEquipmentParam(model, id, token, value, length);
      return true;
    case 0x33:
      ApplyPortParam(model.portList, token, id, value, length);
      return true;
    default:
      return false;
  }
}

bool WriteDefaultCardCodes(CEquipmentModel& model, bool write) {
  for (int pos = 0; pos < kCardPositions; ++pos) {
    model.cardType[pos] = pos % kSlotsPerUnit == 0 ? CARD_CPU : CARD_NONE;
    model.plugInType[pos].fill(PLUGIN_NONE);
  }
  if (!write) return true;
  for (int pos = 0; pos < kCardPositions; ++pos) {
    const auto& p = model.plugInType[pos];
    if (!WriteCardCode(pos, model.cardType[pos], p[0], p[1], p[2], p[3])) return false;
  }
  return true;
}

bool WriteCardCode(int position, int cardType, int plugIn1, int plugIn2, int plugIn3, int plugIn4) {
  if (position < 0 || position >= kCardPositions) return false;
  // The value travels as a text: a zero byte would end it early, so an empty
  // type is written as 1, which means empty as well.
  auto byte = [](int type) {
    const auto b = static_cast<char>(type & 0xFF);
    return b == 0 ? char{1} : b;
  };
  std::string code{byte(cardType), byte(plugIn1), byte(plugIn2), byte(plugIn3), byte(plugIn4)};
  return SetTextParam(TOKEN_CARD_POSITION, static_cast<std::uint16_t>(position), PbxText::Stored(std::move(code)));
}

int MadePortType(const CEquipmentModel& model, int position, int port) {
  const auto pos = static_cast<std::size_t>(position);
  const auto p = static_cast<std::size_t>(port);
  const int card = model.cardType[pos];
  if (card == CARD_CPU && position < kSlotsPerUnit) {
    if (port == 0) return PORT_IP;
    if (port == 1) return PORT_CPU_BCA;
    if (port == 2 && IsType5_10_11(model.plugInType[pos][2])) return PORT_PRI;
    return PORT_NONE;
  }
  if (!ValidCardType(card)) return PORT_NONE;
  int type = PORT_NONE;
  const int direct = model.directPortIndex[pos][p];
  if (direct >= 0 && direct < model.cardPortCount[static_cast<std::size_t>(card)])
    type = model.cardPortTypes[static_cast<std::size_t>(card)][static_cast<std::size_t>(direct)];
  for (int module = 0; module < kModulesPerCard; ++module) {
    const int onModule = PlugInPortType(model, position, module, model.plugInType[pos][static_cast<std::size_t>(module)], port);
    if (onModule != PORT_NONE) type = onModule;
  }
  return type;
}

void BuildCardPortList(CEquipmentModel& model) {
  CPortList& list = model.portList;
  for (int pos = 0; pos < kCardPositions; ++pos)
    for (int port = 0; port < kPortsPerCard; ++port) {
      const int type = MadePortType(model, pos, port);
      if (type != PORT_NONE) AddEquipmentPort(list, pos, port, type);
    }
  SortPortList(list);
}

bool SetOptionBit4OnType7Ports(const CEquipmentModel& model) {
  // The ports are taken first and each found again by its code: a write
  // waits for the PBX, whose port items may add ports to the list meanwhile.
  // The options are written with the bit; the apply sets the port.
  std::vector<std::uint32_t> codes;
  for (const auto& rec : model.portList)
    if (rec->type == PORT_PRI && !(rec->options & PORT_OPT_POINT_TO_POINT)) codes.push_back(rec->code);
  for (std::uint32_t code : codes) {
    const auto& list = model.portList;
    auto it = std::find_if(list.begin(), list.end(), [code](const auto& rec) { return rec->code == code; });
    if (it == list.end() || ((*it)->options & PORT_OPT_POINT_TO_POINT)) continue;
    const std::uint32_t options = (*it)->options | PORT_OPT_POINT_TO_POINT;
    if (!SetNumberParam(TOKEN_PORT_OPTIONS, static_cast<std::uint16_t>(code), options)) return false;
  }
  return true;
}

int GetEthernetSlot(const CEquipmentModel& model) {
  const int systemType = ConfiguredSystemType();
  if (systemType < 0 || systemType >= kSystemTypeCount) return 0;
  const int cards = std::min<int>(model.cardsPerUnit[systemType], kCardPositions);
  for (int pos = 0; pos < cards; ++pos)
    if (model.cardType[pos] == CARD_CPU) return pos;
  return cards;
}

int GetEthernetSlot() { return GetEthernetSlot(ConfigEquipment()); }

unsigned GetEthernetBasePort(const CEquipmentModel& model) {
  const CPortInfo* rec = FindPortInfo(model.portList, static_cast<unsigned>(GetEthernetSlot(model)), 0);
  return rec ? rec->basePort : kDefaultBasePort;
}

unsigned GetEthernetBasePort() { return GetEthernetBasePort(ConfigEquipment()); }

int PlugInPortType(const CEquipmentModel& model, int position, int module, int plugInType, int port) {
  if (!ValidPlugInType(plugInType)) return PORT_NONE;
  const auto pos = static_cast<std::size_t>(position);
  const int index = model.plugInPortIndex[pos][static_cast<std::size_t>(port)][static_cast<std::size_t>(module)];
  if (index < 0 || index >= model.plugInPortCount[static_cast<std::size_t>(plugInType)] || index >= kPortsPerCard)
    return PORT_NONE;
  return model.plugInPortTypes[static_cast<std::size_t>(plugInType)][static_cast<std::size_t>(index)];
}

int PlugInPortTypeOnCard(const CEquipmentModel& model, int cardType, int module, int plugInType, int port) {
  if (!ValidCardType(cardType) || !ValidPlugInType(plugInType)) return PORT_NONE;
  int index = -1;
  int counter = 0;
  WalkPhysicalOrder(model, cardType, [&](int p, int m) {
    if (m != module) return;
    if (p == port) index = counter;
    ++counter;
  });
  if (index < 0 || index >= model.plugInPortCount[static_cast<std::size_t>(plugInType)] || index >= kPortsPerCard)
    return PORT_NONE;
  return model.plugInPortTypes[static_cast<std::size_t>(plugInType)][static_cast<std::size_t>(index)];
}
