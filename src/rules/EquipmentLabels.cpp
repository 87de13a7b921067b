/*
 * Lists which extensions and trunk lines sit on a card's ports, as tooltip text and as keyed
 * labels for the equipment view. ExtensionEntriesOn filters, marks and sorts the extensions; the
 * tooltip and the port labels are both made from its result, so they agree in content and order.
 * RebuildEquipmentLabels fills a whole card: port 0 through BuildViewPortLabels, then ports 2 to 5
 * through BuildViewTrunkLabels.
 */
#include "rules/EquipmentLabels.h"

#include "image/ConfigImage.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "platform/Encoding.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "trunks/TrunkLine.h"

namespace {

constexpr unsigned kLabelExtensionPrefixId = 1186;  // E.
constexpr unsigned kLabelTrunkPrefixId = 1049;      // T.

struct PortEntry {
  std::uint16_t key = 0;
  std::string text;   // with its marks
  std::string shown;  // the number, or the name when the number is empty
  unsigned node = 0;
  // These three hold 0 or 1 and serve as sort keys, 0 first.
  int ip = 0;
  int soft = 0;
  int intercall = 0;
  long number = 0;
};

long NumberSortValue(const std::string& number) { return std::strtol(number.c_str(), nullptr, 10); }

// The extensions on the port (see BuildPortTooltip), each with its own key.
std::vector<PortEntry> ExtensionEntriesOn(unsigned card, unsigned port, bool diagnostic) {
  std::vector<PortEntry> entries;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    const bool onPort = ext->port.GetCard() == card && ext->port.GetPort() == port;
    const bool intercall = ext->IsIntercall();
    // Intercall extensions are listed on card 0 whatever their own port is, and for each port
    // asked about.
    if (!onPort && !(card == 0 && intercall)) continue;
    std::string tag;
    const bool soft = ext->GetSoftPhoneTag(tag);
    const bool ip = ext->HasIpPhone();
    if (diagnostic && !ip && !soft && !intercall) continue;
    PortEntry e;
    e.key = ext->key;
    e.node = ext->GetNode();
    e.ip = ip;
    e.soft = soft;
    e.intercall = intercall;
    // Leading digits only: "12a" sorts as 12, and an empty number as 0.
    e.number = NumberSortValue(ext->number);
    std::string marks;
    // Joins marks with "-": an IP phone on node 2 with number 31 reads "31 (N2-IP)".
    auto add = [&marks](const std::string& mark) {
      if (!marks.empty()) marks.push_back('-');
      marks.append(mark);
    };
    if (e.node != 0) {
      std::string node = "N";
      node.append(std::to_string(e.node));
      add(node);
    }
    if (ip) add("IP");
    if (soft) add(tag);
    if (intercall) add("IC");
    // The PBX's text, converted as every text the screen shows.
    e.shown = ext->NumberOrName().ToUi();
    e.text = e.shown;
    if (!marks.empty()) e.text.append(" (").append(marks).append(")");
    entries.push_back(std::move(e));
  }
  if (diagnostic) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  } else {
    // Node first, then plain phones before IP, soft and intercall ones, and the number last, so 40
    // without marks comes before 12 with "IP" on the same node. The stable sort leaves equal
    // entries in table order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return std::tie(a.node, a.ip, a.soft, a.intercall, a.number) <
             std::tie(b.node, b.ip, b.soft, b.intercall, b.number);
    });
  }
  return entries;
}

std::string CutLabel(std::string text) { return platform::CutUtf8(std::move(text), CDiagnEth::kLabelMax); }

}  // namespace

std::string BuildPortTooltip(unsigned card, unsigned port, bool diagnostic) {
  std::string out;
  for (const PortEntry& e : ExtensionEntriesOn(card, port, diagnostic)) out += (out.empty() ? "" : ",") + e.text;
  return out;
}

void BuildViewPortLabels(EquipmentLabelLists& lists, unsigned card, unsigned port, bool diagnostic) {
  lists.Clear();
  const std::string extensionPrefix = platform::LoadText(kLabelExtensionPrefixId);
  // Diagnostic labels carry the bare number or name, without the marks in brackets.
  for (const PortEntry& e : ExtensionEntriesOn(card, port, diagnostic))
    lists.eth.emplace_back(e.key, CutLabel(extensionPrefix + (diagnostic ? e.shown : e.text)));
  const std::string trunkPrefix = platform::LoadText(kLabelTrunkPrefixId);
  for (std::uint16_t key : TheConfigImage().trunkLines.KeysAt(card, port)) {
    const unsigned node = CardNumberOfKey(key);
    std::string text = trunkPrefix + std::to_string(PortNumberOfKey(key));
    if (node != 0) text += " (N" + std::to_string(node) + ")";
    lists.eth.emplace_back(key, CutLabel(text));
  }
}

void BuildViewTrunkLabels(EquipmentLabelLists& lists, unsigned card, unsigned port) {
  if (port < 2 || port > 5) return;
  const std::string trunkPrefix = platform::LoadText(kLabelTrunkPrefixId);
  // Ports 2 to 5 map to lists 0 to 3. Labels are appended, so a second call for the same port
  // without clearing would double them.
  auto& list = lists.trunk[port - 2];
  for (std::uint16_t key : TheConfigImage().trunkLines.KeysAt(card, port))
    list.emplace_back(key, CutLabel(trunkPrefix + FormatCardPort(key)));
}

void RebuildEquipmentLabels(EquipmentLabelLists& lists, int card, bool diagnostic) {
  if (card < 0 || card >= kCardPositions) {
    lists.Clear();
    return;
  }
  const auto c = static_cast<unsigned>(card);
  // Has to run before the trunk labels, because it calls lists.Clear() at its start.
  BuildViewPortLabels(lists, c, 0, diagnostic);
  for (unsigned n = 2; n <= 5; ++n) BuildViewTrunkLabels(lists, c, n);
}
