/*
 * Finds a channel's company by its position in the company list and labels that company's working
 * modes.
 */
#include "rules/IntercallModes.h"

#include "groups/CompanyRecords.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "rules/DestLabels.h"

const CCompany* IntercallChannelCompany(std::uint16_t channel) {
  const int index = GetCompanyOfChannel(channel);
  const auto& companies = TheConfigImage().companies.Records();
  // The index is a position in Records(), not a company key; a negative or too large one gives
  // null.
  if (index < 0 || static_cast<std::size_t>(index) >= companies.size()) return nullptr;
  return companies[static_cast<std::size_t>(index)];
}

std::string IntercallModeLabel(std::uint16_t channel, int mode) {
  if (const CCompany* company = IntercallChannelCompany(channel))
    for (const CWorkingMode& m : company->modes)
      if (m.id == mode) return std::to_string(m.id) + "-" + m.name.ToUi();
  return "?";
}
