/*
 * Checks external numbers for prefix clashes and trunk lines for mixed port types, and builds the
 * caption of the selected trunk numbers. The last two read the image and skip keys that name
 * nothing there.
 */
#include "rules/TrunkNumberRules.h"

#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "system/PortInfo.h"
#include "system/PortTypes.h"
#include "ui_helpers/NumberingConflicts.h"

// The first clash in list order decides the code: "123" against "1234" and then "12" gives 497,
// not 189.
unsigned CheckNumberPrefixConflict(std::string_view number, const std::vector<std::string>& others) {
  for (const std::string& other : others) {
    if (HasNumberPrefix(number, other, false)) return 189;
    if (HasNumberPrefix(other, number, false)) return 497;
  }
  return 0;
}

bool TrunkLinesOnOnePortType(const std::vector<std::uint16_t>& lineKeys) {
  // Stays -1 until a port is found, so a list without one is accepted.
  int first = -1;
  for (std::uint16_t key : lineKeys) {
    const CTrunkLine* line = TheConfigImage().trunkLines.FindByKey(key);
    if (!line) continue;
    const CPortInfo* info = FindPortInfo(line->port.GetCard(), line->port.GetPort());
    if (!info) continue;
    const int type = info->type == PORT_CO_FAX ? PORT_CO : info->type;
    if (first < 0)
      first = type;
    else if (type != first)
      return false;
  }
  return true;
}

std::string TrunkNumbersTitle(const std::vector<std::uint16_t>& keys) {
  std::vector<const CTrunkNumber*> numbers;
  for (std::uint16_t key : keys)
    if (const CTrunkNumber* tn = TheConfigImage().trunkNumbers.FindByKey(key)) numbers.push_back(tn);
  // Counts the numbers found, not the keys: two keys of which one is missing give the singular and
  // the details of the one left.
  std::string title = platform::LoadText(numbers.size() < 2 ? 500 : 490) + " ";  // Trunk number(s)
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) title += ",";
    title += std::to_string(numbers[i]->Number());
  }
  if (numbers.size() == 1) {
    const CTrunkNumber& tn = *numbers.front();
    if (!tn.number.empty()) title += "-" + PbxText::Held(tn.number).ToUi();
    if (!tn.description.empty()) title += " (" + tn.description.ToUi() + ")";
  }
  return title;
}
