/*
 * Runs a fixed series of checks over a read-only configuration model and collects one text per
 * finding in the current language. FindProblems owns the result list; the checks append to it
 * through Problems, except the provisioning check, which writes to the list directly and cuts its
 * own texts. The checks are independent but for one link: the trunk-number check fills the set of
 * used line keys that the trunk-line check reads, so it has to run first. Records refer to each
 * other by key, and a key that resolves to nothing is mostly skipped rather than reported.
 */
#include "rules/ConsistencyRules.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string_view>
#include <utility>

#include "ip/IpPhoneModels.h"
#include "ip/ProvisioningGroups.h"
#include "platform/PbxText.h"
#include "system/PortLabel.h"
#include "system/PortTypes.h"
#include "trunks/TrunkLine.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/NumberingConflicts.h"

namespace consistency {

namespace {

// String ids of the problem texts.
constexpr unsigned kCompany = 1987;
constexpr unsigned kMissingMode = 1060;
constexpr unsigned kHolidaysMode = 541;
constexpr unsigned kDayMode = 539;
constexpr unsigned kOperator = 827;
constexpr unsigned kUnselectedOperator = 965;
constexpr unsigned kThePort = 962;             // "The port "
constexpr unsigned kT2 = 173;
constexpr unsigned kHasNotSetFlag = 963;       // " has not set the flag "
constexpr unsigned kAutomaticCrc4 = 964;
constexpr unsigned kNoProvisioning = 1378;
constexpr unsigned kExt = 405;
constexpr unsigned kSharedLine = 1801;
constexpr unsigned kTheTrunkNumber = 969;
constexpr unsigned kDoesNotUseDdi = 1811;
constexpr unsigned kDefaultRoute = 465;
constexpr unsigned kForTheExtension = 1911;
constexpr unsigned kNotEnabledIn = 1912;
constexpr unsigned kIsEmptyTrunk = 1928;
constexpr unsigned kTrunkNumber = 500;
constexpr unsigned kLinesNotConsistent = 1929;
constexpr unsigned kDestination = 841;
constexpr unsigned kForTheTrunkNumber = 967;
constexpr unsigned kUnselectedDestination = 968;
constexpr unsigned kEmptyTrunkLines = 970;
constexpr unsigned kTheGroup = 193;
constexpr unsigned kEmptyExtensions = 971;
constexpr unsigned kTheRoute = 972;
constexpr unsigned kTheTrunkLine = 973;
constexpr unsigned kLineNotUsed = 974;
constexpr unsigned kTheDdiTable = 975;
constexpr unsigned kIsEmptyTable = 976;

// Counts bytes of the stored PBX text, before conversion; the finished problem text is still cut
// to kProblemMax afterwards.
constexpr std::size_t kTrunkLabelMax = 200;

std::string T(unsigned id) { return LoadLangString(id); }
// Record texts have to pass through here before they are joined to language strings, which are
// used as loaded.
std::string Pbx(std::string_view text) { return PbxText::Held(text).ToUi(); }
std::string Quoted(std::string_view pbxText) { return "'" + Pbx(pbxText) + "'"; }

// Keeps only a reference, so the list must outlive it. Adding through it is what holds a text to
// kProblemMax bytes.
class Problems {
 public:
  explicit Problems(std::vector<std::string>& list) : list_(list) {}
  void Add(std::string text) { list_.push_back(platform::CutUtf8(std::move(text), kProblemMax)); }

 private:
  std::vector<std::string>& list_;
};

// The pointer leads into model.companies and is null for an unknown number, so callers test it
// before reading the modes.
const Company* CompanyOf(const Model& model, std::uint8_t number) {
  const int index = FindCompanyIndex(model, number);
  return index < 0 ? nullptr : &model.companies[static_cast<std::size_t>(index)];
}

const TrunkLine* FindTrunkLine(const Model& model, std::uint16_t key) {
  for (const TrunkLine& line : model.trunkLines)
    if (line.key == key) return &line;
  return nullptr;
}

const Port* FindPort(const Model& model, unsigned card, unsigned port) {
  for (const Port& p : model.ports)
    if (IsSamePort(p.card, p.port, card, port)) return &p;
  return nullptr;
}

// Mode ids index the fixed per-mode arrays of extensions and trunk numbers, so an id has to pass
// this test before it is used as an index.
bool InModeSlots(std::uint16_t mode) { return mode < kModeSlots; }

// ---- The checks, in their order ----

void CheckCompanies(const Model& model, Problems& out) {
  for (const Company& company : model.companies) {
    auto hasMode = [&](std::uint16_t id) {
      return std::any_of(company.modes.begin(), company.modes.end(), [&](const WorkingMode& m) { return m.id == id; });
    };
    const std::string head = T(kCompany) + " " + Quoted(company.name) + " - ";
    // Modes 0 and 1 are required of every company. One that holds only modes 1 and 4 gets a single
    // line, for mode 0; one without modes gets two.
    const std::pair<std::uint16_t, unsigned> basicModes[] = {{0, kHolidaysMode}, {1, kDayMode}};
    for (const auto& [id, nameId] : basicModes) {
      if (!hasMode(id)) out.Add(head + T(kMissingMode) + ": '" + std::to_string(id) + "-" + T(nameId) + "'");
    }
    for (const WorkingMode& mode : company.modes) {
      // Operator key 0 means that none is selected.
      if (mode.operatorKey == 0)
        out.Add(head + T(kOperator) + " " + Quoted(mode.name) + " " + T(kUnselectedOperator));
    }
  }
}

void CheckT2Ports(const Model& model, Problems& out) {
  for (const Port& port : model.ports) {
    // Bit 0x08 of the options is the flag being checked; a PRI port that has it set is in order.
    if (port.type != PORT_PRI || (port.options & 0x08) != 0) continue;
    // The strings 962 and 963 bring their own spaces, so none are added around them here.
    out.Add(T(kThePort) + T(kT2) + " (" + FormatPortLabel(port.card, port.port) + ")" + T(kHasNotSetFlag) + "'" +
            T(kAutomaticCrc4) + "'");
  }
}

void CheckProvisioning(const Model& model, std::vector<std::string>& list) {
  // The groups in use and the version labels are matched by position within the family, so both
  // must follow the same group order.
  const PhoneFamiliesInUse inUse = IpPhoneFamiliesInUse(model);
  for (int family = 0; family < kPhoneFamilies; ++family)
    CheckIpPhoneProvisioning(model.provisioning[static_cast<std::size_t>(family)],
                             inUse.groups[static_cast<std::size_t>(family)], list);
}

void CheckSharedLines(const Model& model, Problems& out) {
  for (const Extension& ext : model.extensions) {
    // Slot 0 is left out; the check begins at slot 1.
    for (int slot = 1; slot < kSharedLineSlots; ++slot) {
      const SharedLine& line = ext.sharedLines[static_cast<std::size_t>(slot)];
      if (line.kind != 2) continue;
      std::string message;
      // The message is filled only when the answer is false, and it then becomes the second part
      // of the problem text, after the line break.
      if (CheckTrunkUsesDdiTable(model, line.trunkNumberKey, line.ddiTableKey, message)) continue;
      out.Add(T(kExt) + " " + Pbx(ext.label) + " " + T(kSharedLine) + " " + std::to_string(slot) + "\n" + message);
    }
  }
}

void CheckDefaultRoutes(const Model& model, Problems& out) {
  // Sorted once, so that each extension needs only a binary search. A default route that names no
  // existing route is passed over without a problem.
  std::vector<std::uint16_t> routeKeys;
  for (const Route& route : model.routes) routeKeys.push_back(route.key);
  std::sort(routeKeys.begin(), routeKeys.end());
  for (const Extension& ext : model.extensions) {
    if (!std::binary_search(routeKeys.begin(), routeKeys.end(), ext.defaultRoute)) continue;
    const Company* company = CompanyOf(model, ext.company);
    if (!company) continue;
    // The low byte of the route key picks the bit: 0x05 gives 1 << 5, or 0x20. The modulo keeps
    // the shift below 32, beyond which it would be undefined for a 32-bit value.
    const std::uint32_t bit = 1u << ((ext.defaultRoute & 0xFF) % 32);
    for (const WorkingMode& mode : company->modes) {
      // The masks are indexed by the mode's id, not by its position in the company's list.
      if (!InModeSlots(mode.id) || (ext.routeMasks[mode.id] & bit) != 0) continue;
      out.Add(T(kDefaultRoute) + " " + T(kForTheExtension) + " " + Pbx(ext.label) + " " + T(kNotEnabledIn) + " " +
              Quoted(mode.name) + "!");
    }
  }
}

// The tests do not exclude one another, so one trunk number can add several problems, including
// one for each working mode without a destination.
void CheckTrunkNumbers(const Model& model, std::set<std::uint16_t>& usedLines, Problems& out) {
  for (const TrunkNumber& trunk : model.trunkNumbers) {
    const std::string label = Quoted(trunk.label);
    if (trunk.numberText.empty()) out.Add(T(kTheTrunkNumber) + " " + label + " " + T(kIsEmptyTrunk));
    if (!HaveSameTrunkPortType(model, trunk.trunkLines))
      out.Add(T(kTrunkNumber) + " " + label + ": " + T(kLinesNotConsistent));
    if (const Company* company = CompanyOf(model, trunk.company)) {
      for (const WorkingMode& mode : company->modes) {
        // Destination 0 stands for none selected.
        if (!InModeSlots(mode.id) || trunk.destinations[mode.id] != 0) continue;
        out.Add(T(kDestination) + " " + Quoted(mode.name) + " " + T(kForTheTrunkNumber) + " " + label + " " +
                T(kUnselectedDestination));
      }
    }
    if (trunk.trunkLines.empty()) {
      out.Add(T(kTheTrunkNumber) + " " + label + " " + T(kEmptyTrunkLines));
    } else {
      // Only keys of existing lines enter the set, and a line shared by several trunk numbers is
      // held once.
      for (std::uint16_t key : trunk.trunkLines)
        if (FindTrunkLine(model, key)) usedLines.insert(key);
    }
  }
}

void CheckGroups(const Model& model, Problems& out) {
  for (const Group& group : model.groups) {
    const unsigned node = GroupNodeOf(group.key, model.generation);
    // Only groups of node 0 or 31 are reported when empty. From generation 6 on, key 0x2003 has
    // node 0 and is checked, while 0x2103 has node 1 and is not.
    if ((node != 0 && node != 31) || !group.members.empty()) continue;
    out.Add(T(kTheGroup) + " " + Quoted(group.text) + " " + T(kEmptyExtensions));
  }
}

void CheckRoutes(const Model& model, Problems& out) {
  for (const Route& route : model.routes) {
    if (!route.trunkLines.empty()) continue;
    // The mask clears bits 8 and 9 of the key to give the number shown: 0x0305 is shown as 5.
    out.Add(T(kTheRoute) + " " + std::to_string(route.key & 0xFCFF) + " " + T(kEmptyTrunkLines));
  }
}

void CheckTrunkLines(const Model& model, const std::set<std::uint16_t>& usedLines, Problems& out) {
  for (const TrunkLine& line : model.trunkLines) {
    // A line whose key yields a card number other than 0 is never reported as unused.
    if (usedLines.contains(line.key) || CardNumberOfKey(line.key, model.generation) != 0) continue;
    out.Add(T(kTheTrunkLine) + " " + Pbx(line.label) + " " + T(kLineNotUsed));
  }
}

void CheckDdiTables(const Model& model, Problems& out) {
  for (const DdiTable& table : model.ddiTables) {
    if (table.entries.empty()) out.Add(T(kTheDdiTable) + " " + Quoted(table.label) + " " + T(kIsEmptyTable));
    // The two vectors run in parallel: position i of both describes the same entry. All that is
    // found for one table comes back as a single text.
    std::vector<std::string> suffixes;
    std::vector<int> numbers;
    for (const DdiEntry& entry : table.entries) {
      suffixes.push_back(entry.suffix);
      numbers.push_back(entry.number);
    }
    std::string report = CheckDdiDuplicates(suffixes, numbers, table.label, false);
    if (!report.empty()) out.Add(std::move(report));
  }
}

void CheckNumbering(const Model& model, Problems& out) {
  // Collected in a list of its own first, so that each conflict passes through Add and is cut like
  // the other problems.
  std::vector<std::string> lines;
  CheckAllNumberingConflicts(model.numbering, false, lines);
  for (std::string& line : lines) out.Add(std::move(line));
}

}  // namespace

// With duplicate numbers the first company in model order wins.
int FindCompanyIndex(const Model& model, std::uint8_t number) {
  for (std::size_t i = 0; i < model.companies.size(); ++i)
    if (model.companies[i].number == number) return static_cast<int>(i);
  return -1;
}

unsigned GroupNodeOf(std::uint16_t key, unsigned generation) {
  // The same key gives different nodes by generation: 0x2140 is node 1 from generation 6 on, but
  // node 5 before it.
  return generation >= 6 ? (key >> 8) & 0x1F : (key >> 6) & 0x1F;
}

bool HaveSameTrunkPortType(const Model& model, const std::vector<std::uint16_t>& trunkLineKeys) {
  int first = -1;
  for (std::uint16_t key : trunkLineKeys) {
    const TrunkLine* line = FindTrunkLine(model, key);
    if (!line) continue;
    const Port* port = FindPort(model, line->card, line->port);
    if (!port) continue;
    // A fax CO port counts as a plain one, so lines on PORT_CO and PORT_CO_FAX mix without a
    // problem. The first port found sets the type that later ones must match.
    const int type = port->type == PORT_CO_FAX ? PORT_CO : port->type;
    if (first < 0) first = type;
    else if (type != first) return false;
  }
  return true;
}

bool CheckTrunkUsesDdiTable(const Model& model, std::uint16_t trunkNumberKey, std::uint16_t ddiTableKey,
                            std::string& message) {
  const TrunkNumber* trunk = nullptr;
  for (const TrunkNumber& t : model.trunkNumbers)
    if (t.key == trunkNumberKey) {
      trunk = &t;
      break;
    }
  // An unknown trunk number or company falls through to the message below, and one matching mode
  // is enough to succeed. On success `message` is left untouched.
  if (trunk) {
    if (const Company* company = CompanyOf(model, trunk->company)) {
      for (const WorkingMode& mode : company->modes)
        if (InModeSlots(mode.id) && trunk->ddiDestinations[mode.id] == ddiTableKey) return true;
    }
  }
  // Without a record the label is the key less its class bits: trunk key 0x0203 is shown as 3, and
  // table key 0x0E04 as 4.
  const std::string trunkLabel =
      trunk ? Pbx(trunk->label.substr(0, kTrunkLabelMax)) : std::to_string(trunkNumberKey & 0xFDFF);
  std::string tableLabel = std::to_string(ddiTableKey & 0xF1FF);
  for (const DdiTable& table : model.ddiTables)
    if (table.key == ddiTableKey) {
      tableLabel = Pbx(table.label);
      break;
    }
  message = T(kTheTrunkNumber) + " '" + trunkLabel + "'\n" + T(kDoesNotUseDdi) + " '" + tableLabel + "'";
  return false;
}

// Family indexes are cast straight to the page enum, so the counts must agree. The order must
// agree too, which this assertion cannot check.
static_assert(kPhoneFamilies == kProvisioningFamilyCount, "one family per provisioning page");

std::span<const int> PhoneFamilyGroupCodes(int family) {
  if (family < 0 || family >= kPhoneFamilies) return {};
  // The leading :: selects the page enum; inside this namespace the plain name is the model's
  // struct.
  return VendorPageModelList(static_cast<::ProvisioningFamily>(family));
}

int PhoneFamilyGroupOf(int family, int modelCode) {
  const ProvisioningGroup* group = FindProvisioningGroupOfModel(modelCode);
  return group && static_cast<int>(group->family) == family ? group->group : -1;
}

PhoneFamiliesInUse IpPhoneFamiliesInUse(const Model& model) {
  PhoneFamiliesInUse inUse;
  // Sized before the scan, because the loop below writes by group position without a range check.
  for (int family = 0; family < kPhoneFamilies; ++family)
    inUse.groups[static_cast<std::size_t>(family)].assign(PhoneFamilyGroupCodes(family).size(), false);
  for (const Extension& ext : model.extensions) {
    for (int family = 0; family < kPhoneFamilies; ++family) {
      const auto f = static_cast<std::size_t>(family);
      // Aastra phones count without an address too.
      const auto page = static_cast<::ProvisioningFamily>(family);
      if ((ext.hasIpPhone || page == ::ProvisioningFamily::Aastra) &&
          IsModelOfVendor(ext.phoneModel, VendorBlockOf(page)))
        inUse.families[f] = true;
      const int position = PhoneFamilyGroupOf(family, ext.phoneModel);
      if (position >= 0) inUse.groups[f][static_cast<std::size_t>(position)] = true;
    }
  }
  return inUse;
}

void CheckIpPhoneProvisioning(const ProvisioningFamily& family, const std::vector<bool>& used,
                              std::vector<std::string>& problems) {
  // Positions present in only one of the two lists are not checked; a missing type name merely
  // leaves the quotes empty.
  const std::size_t n = std::min(used.size(), family.versionLabels.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!used[i] || !family.versionLabels[i].empty()) continue;
    const std::string name = i < family.typeNames.size() ? family.typeNames[i] : std::string();
    problems.push_back(platform::CutUtf8(T(kNoProvisioning) + " '" + name + "'", kProblemMax));
  }
}

std::vector<std::string> FindProblems(const Model& model) {
  std::vector<std::string> list;
  // `out` and `list` are the same storage, so texts added either way stay in the order of the
  // checks.
  Problems out(list);
  CheckCompanies(model, out);
  CheckT2Ports(model, out);
  CheckProvisioning(model, list);
  CheckSharedLines(model, out);
  CheckDefaultRoutes(model, out);
  std::set<std::uint16_t> usedLines;
  CheckTrunkNumbers(model, usedLines, out);
  CheckGroups(model, out);
  CheckRoutes(model, out);
  CheckTrunkLines(model, usedLines, out);
  CheckDdiTables(model, out);
  CheckNumbering(model, out);
  return list;
}

}  // namespace consistency
