#include "groups/WorkingModes.h"

#include "store/ConfigImage.h"

#include <cstdio>

std::vector<WorkingModeList>& ConfigWorkingModes() { return TheConfigImage().workingModes; }

CWorkingMode InitWorkingMode(std::uint16_t id, std::string_view name) {
  return CWorkingMode{id, std::string(name.substr(0, CWorkingMode::kNameLength))};
}

void AppendWorkingMode(WorkingModeList& list, const CWorkingMode& mode) { list.push_back(mode); }

std::string FormatNameByIndex(int companyIndex, int mode) {
  const auto& lists = ConfigWorkingModes();
  if (companyIndex >= 0 && static_cast<std::size_t>(companyIndex) < lists.size()) {
    for (const CWorkingMode& m : lists[static_cast<std::size_t>(companyIndex)]) {
      if (m.id == mode) return m.name;
    }
  }
  char text[24];
  std::snprintf(text, sizeof text, "?[%d]", mode);
  return text;
}
