#include "shell/LeastModules.h"

#include <array>

#include "shell/NexaloApp.h"
#include "store/DataMem.h"
#include "system/EquipmentModel.h"

namespace {
constexpr std::array<unsigned, kTableKindCount> kRootStringIds = {
    117,   // Extensions
    124,   // Groups
    480,   // Trunk lines
    490,   // Trunk numbers
    537,   // Routes
    328,   // System timeouts
    331,   // Numbering plan
    622,   // System
    1983,  // Companies
    458,   // Public directory
    728,   // Barring tables
    832,   // DDI
    760,   // Least cost routing
    942,   // Virtual private network
    927,   // IP client services
    1891,  // Intercall
    1785,  // Expansions
    1825,  // Web relay
};

std::string FirstField(const std::uint8_t* value, std::size_t length, std::size_t maxLength) {
  std::size_t end = 0;
  while (end < length && value[end] != 0) ++end;
  if (end > maxLength) end = maxLength;
  return std::string(reinterpret_cast<const char*>(value), end);
}
}  // namespace

unsigned TableRootStringId(int kind) {
  return kind >= 0 && kind < kTableKindCount ? kRootStringIds[static_cast<std::size_t>(kind)] : 0;
}

bool TableSelectsOnInit(int kind) { return kind != TK_GROUPS && kind != TK_ROUTES; }

CLeastModule::CLeastModule(int kind) : CTableModule(kind, TableRootStringId(kind), TableSelectsOnInit(kind)) {}

std::unique_ptr<CTableModule> MakeLeastModule(int kind) { return std::make_unique<CLeastModule>(kind); }

CSystemNode::CSystemNode() : CTableModule(TK_SYSTEM, TableRootStringId(TK_SYSTEM), true) {}

bool CSystemNode::ApplySystemItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                  std::size_t length) {
  if (id != ID_SYSTEM || !value) return false;
  switch (token) {
    case TOKEN_SYSTEM_NAME: record.name = FirstField(value, length, CSystemRecord::kNameMax); return true;
    case TOKEN_SYSTEM_OPTIONS1: record.options1 = ParseHexValue(value, length); return true;
    case TOKEN_SYSTEM_OPTIONS2: record.options2 = ParseHexValue(value, length); return true;
    case TOKEN_SYSTEM_TYPE: record.systemType = static_cast<int>(ParseHexValue(value, length)); return true;
    case TOKEN_PBX_GENERATION: theApp().PbxGeneration = ParseHexValue(value, length); return true;
    default: return false;
  }
}

int CSystemNode::SystemType() const {
  return record.systemType >= 0 && record.systemType < kSystemTypeCount ? record.systemType : 6;
}
