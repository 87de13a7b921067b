#include "shell/LeastModules.h"

#include <array>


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

}  // namespace

unsigned TableRootStringId(int kind) {
  return kind >= 0 && kind < kTableKindCount ? kRootStringIds[static_cast<std::size_t>(kind)] : 0;
}

bool TableSelectsOnInit(int kind) { return kind != TK_GROUPS && kind != TK_ROUTES; }

CLeastModule::CLeastModule(int kind) : CTableModule(kind, TableRootStringId(kind), TableSelectsOnInit(kind)) {}


CSystemNode::CSystemNode() : CTableModule(TK_SYSTEM, TableRootStringId(TK_SYSTEM), true) {}
