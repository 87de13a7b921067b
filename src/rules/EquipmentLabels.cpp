#include "rules/EquipmentLabels.h"

#include "image/ConfigImage.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "platform/Texts.h"
#include "store/ConfigState.h"
#include "system/PortLabel.h"

namespace {

constexpr unsigned kExtensionPrefixId = 1186;  // E.
constexpr unsigned kTrunkPrefixId = 1049;      // T.

struct TooltipEntry {
  std::string text;
  unsigned node = 0;
  int ip = 0;
  int soft = 0;
  int intercall = 0;
  long number = 0;
};

long NumberValue(const std::string& number) { return std::strtol(number.c_str(), nullptr, 10); }

// "node-id" texts of the trunk lines on a port, split into their numbers.
std::vector<std::pair<unsigned, unsigned>> TrunkLinesOn(unsigned card, unsigned port) {
  std::vector<std::pair<unsigned, unsigned>> out;
  const std::string text = TheConfigImage().trunkLines.FormatLinesAt(FormatPortLabel(card, port), false);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t comma = text.find(',', pos);
    const std::string entry = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    const std::size_t dash = entry.find('-');
    if (dash != std::string::npos) {
      out.emplace_back(static_cast<unsigned>(std::strtoul(entry.substr(0, dash).c_str(), nullptr, 10)),
                       static_cast<unsigned>(std::strtoul(entry.substr(dash + 1).c_str(), nullptr, 10)));
    }
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return out;
}

std::uint16_t ExistingTrunkKey(unsigned node, unsigned number) {
  const std::uint16_t key = TrunkLineKeyOf(node, number, TheConfigState().PbxGeneration);
  return TheConfigImage().trunkLines.FindByKey(key) ? key : 0;
}

std::string Cut(std::string text) {
  if (text.size() > CDiagnEth::kLabelMax) text.resize(CDiagnEth::kLabelMax);
  return text;
}

}  // namespace

std::uint16_t TrunkLineKeyOf(unsigned node, unsigned number, unsigned generation) {
  const unsigned shift = generation < 6 ? 7 : 9;
  return static_cast<std::uint16_t>(0x4000 | (node << shift) | number);
}

std::string BuildPortTooltip(unsigned card, unsigned port, bool diagnostic) {
  std::vector<TooltipEntry> entries;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    const bool onPort = ext->port.GetCard() == card && ext->port.GetPort() == port;
    const bool intercall = ext->IsIntercall();
    if (!onPort && !(card == 0 && intercall)) continue;
    std::string tag;
    const bool soft = ext->GetSoftPhoneTag(tag);
    const bool ip = ext->HasIpPhone();
    if (diagnostic && !ip && !soft && !intercall) continue;
    TooltipEntry e;
    e.node = ext->GetNode();
    e.ip = ip;
    e.soft = soft;
    e.intercall = intercall;
    e.number = NumberValue(ext->number);
    std::string marks;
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
    e.text = ext->NumberOrName();
    if (!marks.empty()) e.text.append(" (").append(marks).append(")");
    entries.push_back(std::move(e));
  }
  if (diagnostic) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  } else {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return std::tie(a.node, a.ip, a.soft, a.intercall, a.number) <
             std::tie(b.node, b.ip, b.soft, b.intercall, b.number);
    });
  }
  std::string out;
  for (const auto& e : entries) out += (out.empty() ? "" : ",") + e.text;
  return out;
}

void BuildViewPortLabels(EquipmentLabelLists& lists, unsigned card, unsigned port, bool diagnostic) {
  lists.Clear();
  const std::string extensionPrefix = platform::LoadText(kExtensionPrefixId);
  const std::string tooltip = BuildPortTooltip(card, port, diagnostic);
  std::size_t pos = 0;
  while (pos < tooltip.size()) {
    const std::size_t comma = tooltip.find(',', pos);
    const std::string entry = tooltip.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    const std::string number = entry.substr(0, entry.find(" ("));
    const std::uint16_t key = TheConfigImage().extensions.KeyFromText(number);
    lists.eth.emplace_back(key, Cut(extensionPrefix + (diagnostic ? number : entry)));
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  const std::string trunkPrefix = platform::LoadText(kTrunkPrefixId);
  for (const auto& [node, number] : TrunkLinesOn(card, port)) {
    std::string text = trunkPrefix + std::to_string(number);
    if (node != 0) text += " (N" + std::to_string(node) + ")";
    lists.eth.emplace_back(ExistingTrunkKey(node, number), Cut(text));
  }
}

void BuildViewTrunkLabels(EquipmentLabelLists& lists, unsigned card, unsigned port) {
  if (port < 2 || port > 5) return;
  const std::string trunkPrefix = platform::LoadText(kTrunkPrefixId);
  auto& list = lists.trunk[port - 2];
  for (const auto& [node, number] : TrunkLinesOn(card, port))
    list.emplace_back(ExistingTrunkKey(node, number),
                      Cut(trunkPrefix + std::to_string(node) + "-" + std::to_string(number)));
}

void RebuildEquipmentLabels(EquipmentLabelLists& lists, int card, bool diagnostic) {
  if (card < 0 || card >= kCardPositions) {
    lists.Clear();
    return;
  }
  const auto c = static_cast<unsigned>(card);
  BuildViewPortLabels(lists, c, 0, diagnostic);
  for (unsigned n = 2; n <= 5; ++n) BuildViewTrunkLabels(lists, c, n);
}
