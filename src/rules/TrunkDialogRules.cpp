/*
 * Decides what the trunk-line and route dialogs offer, accept and show as captions. Lines are
 * looked up in the image by key, and keys without a line are passed over; the route title is built
 * from the keys alone.
 */
#include "rules/TrunkDialogRules.h"

#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "system/PortInfo.h"
#include "system/PortTypes.h"
#include "trunks/TrunkLine.h"
#include "ui_helpers/Validators.h"

namespace {

constexpr unsigned kServiceNode = 127;
constexpr long long kMaxNewLineId = 127;

}  // namespace

std::vector<unsigned> NewTrunkLineNodes(bool aboveInstaller, bool ipPort, unsigned pbxGeneration,
                                        const std::vector<unsigned>& otherNodes) {
  std::vector<unsigned> nodes{0};
  // Packing id 0 serves as a trial: a node that cannot even form that key is not offered.
  if (aboveInstaller && PackTrunkLineKey(kServiceNode, 0, pbxGeneration)) nodes.push_back(kServiceNode);
  if (ipPort) nodes.insert(nodes.end(), otherNodes.begin(), otherNodes.end());
  return nodes;
}

std::optional<std::uint16_t> CheckNewTrunkLineKey(unsigned node, std::string_view idText, unsigned pbxGeneration,
                                                  unsigned& errorId) {
  const long long id = LeadingDecimal(idText);
  // The range is tested on the wide value before the cast to unsigned, so 128 or a negative number
  // is refused without being packed.
  const std::optional<std::uint16_t> key =
      id < 0 || id > kMaxNewLineId ? std::nullopt : PackTrunkLineKey(node, static_cast<unsigned>(id), pbxGeneration);
  if (!key) {
    errorId = 181;  // Invalid Id!
    return std::nullopt;
  }
  if (TheConfigImage().trunkLines.FindByKey(*key)) {
    errorId = 180;  // Node-Id couple already used!
    return std::nullopt;
  }
  return key;
}

std::string TrunkLinesCaption(const std::vector<std::uint16_t>& keys) {
  // The wording follows the number of keys passed, even if some of them turn out to have no label.
  std::string caption = platform::LoadText(keys.size() < 2 ? 489 : 480);  // Trunk line / Trunk lines
  std::string labels;
  for (std::uint16_t key : keys) {
    const std::optional<std::string> label = TheConfigImage().trunkLines.Label(key);
    if (!label) continue;
    if (!labels.empty()) labels += ", ";
    labels += *label;
  }
  return caption + " " + labels;
}

bool OffersG729Choice(const std::vector<std::uint16_t>& keys) {
  bool allOnT2 = true;
  for (std::uint16_t key : keys) {
    const CTrunkLine* line = TheConfigImage().trunkLines.FindByKey(key);
    if (!line) continue;
    // One IP line settles the answer, whatever ports the lines before it sit on.
    if (line->IsIpLine()) return true;
    const CPortInfo* info = FindPortInfo(line->port.GetCard(), line->port.GetPort());
    // A port without information counts as not T2, so without an IP line it makes the answer
    // false.
    if (!info || info->type != PORT_PRI) allOnT2 = false;
  }
  return allOnT2;
}

std::string RouteSelectionTitle(const std::vector<std::uint16_t>& keys) {
  std::string title = platform::LoadText(keys.size() < 2 ? 511 : 537);  // Route / Routes
  title += ' ';
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) title += ',';
    // Clears the two bits of 0x0300, which leaves the route number: 0x0305 becomes 5.
    title += std::to_string(keys[i] & 0xFCFF);
  }
  return title;
}
