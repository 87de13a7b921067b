#pragma once
// What the consistency check reads of a configuration, as plain records: the
// rules (ConsistencyRules.h) work on this alone, and an adapter fills it from
// the configuration image. Every list is in the order of its table.
//
// Labels, names and numbers are PBX texts (Windows-1252) as the records hold
// them; the problem texts built from them are UTF-8.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui_helpers/NumberingConflicts.h"

namespace consistency {

constexpr int kModeSlots = 16;     // working modes 0..15
constexpr int kSharedLineSlots = 10;
constexpr int kPhoneFamilies = 7;  // IP-phone families with a provisioning version

struct WorkingMode {
  std::uint16_t id = 0;             // mode number 0..15
  std::string name;
  std::uint16_t operatorKey = 0;    // 0: no operator chosen
};

struct Company {
  std::uint8_t number = 0;
  std::string name;
  std::vector<WorkingMode> modes;   // in the company's order
};

struct Port {
  std::uint8_t card = 0;
  std::uint8_t port = 0;
  int type = 0;                     // eKPortType
  std::uint32_t options = 0;        // item 0x3301
};

// One shared line of an extension: kind 0 unused, 1 a trunk number, 2 a
// trunk number and one of its DDI tables.
struct SharedLine {
  int kind = 0;
  std::uint16_t trunkNumberKey = 0;
  std::uint16_t ddiTableKey = 0;
};

struct Extension {
  std::uint16_t key = 0;
  std::string label;                // number, "-" and name
  std::uint8_t company = 0;         // company number
  std::uint16_t defaultRoute = 0x7FFF;
  std::array<std::uint32_t, kModeSlots> routeMasks{};  // per working mode
  std::array<SharedLine, kSharedLineSlots> sharedLines{};
  int phoneModel = 0;               // IP-phone model code
  bool hasIpPhone = false;          // the extension has an IP phone (an address)
};

struct TrunkNumber {
  std::uint16_t key = 0;
  std::string label;                // number, "-" and text, description in parentheses
  std::string numberText;
  std::vector<std::uint16_t> trunkLines;
  std::uint8_t company = 0;
  std::array<std::uint16_t, kModeSlots> destinations{};     // main destination per working mode; 0 none
  std::array<std::uint16_t, kModeSlots> ddiDestinations{};  // DDI table per working mode
};

struct Group {
  std::uint16_t key = 0;
  std::string text;                 // number, "-" and name
  std::vector<std::uint16_t> members;
};

struct Route {
  std::uint16_t key = 0;
  std::vector<std::uint16_t> trunkLines;
};

struct TrunkLine {
  std::uint16_t key = 0;
  std::string label;                // node-number and port label, without the port kind
  std::uint8_t card = 0;            // the port it sits on
  std::uint8_t port = 0;
};

struct DdiEntry {
  int number = 0;                   // 0..255
  std::string suffix;               // incoming suffix
};

struct DdiTable {
  std::uint16_t key = 0;
  std::string label;
  std::vector<DdiEntry> entries;
};

// The chosen provisioning version of each model group of one IP-phone family,
// by group position; a group beyond the list has no selection to look at.
struct ProvisioningFamily {
  std::vector<std::string> typeNames;       // UTF-8 display name of each group
  std::vector<std::string> versionLabels;   // empty text: no version chosen
};

struct Model {
  unsigned generation = 6;          // PBX generation: the layout of group and trunk-line keys
  std::vector<Company> companies;
  std::vector<Port> ports;
  std::vector<Extension> extensions;
  std::vector<TrunkNumber> trunkNumbers;
  std::vector<Group> groups;
  std::vector<Route> routes;
  std::vector<TrunkLine> trunkLines;
  std::vector<DdiTable> ddiTables;
  // Thomson, Cisco/Linksys, Grandstream, Snom, Yealink, Polycom, Aastra.
  std::array<ProvisioningFamily, kPhoneFamilies> provisioning;
  NumberingModel numbering;
};

}  // namespace consistency
