/*
 * Answers questions about companies, their modes and timeouts from the configuration image's
 * records, keeping no data of its own.
 */
#include "rules/TrunkCompanies.h"

#include "image/ConfigImage.h"
#include "platform/Texts.h"

namespace {
const CCompanyRecords& Companies() { return TheConfigImage().companies; }
}  // namespace

int TrunkCompanyIndex(std::uint8_t company) { return Companies().FindCompanyIndex(company); }

std::vector<int> TrunkCompanyModeNumbers(std::uint8_t company) { return Companies().ModeNumbers(company); }

std::vector<PbxText> TrunkModeColumnNames(int companyIndex) { return Companies().ModeColumnNames(companyIndex); }

std::optional<PbxText> TrunkCompanyName(std::uint8_t company) {
  // A negative index means the company is not found, which the caller can thus tell apart from an
  // empty name.
  if (TrunkCompanyIndex(company) < 0) return std::nullopt;
  return Companies().CompanyName(company);
}

std::optional<std::string> TrunkTimeoutName(std::uint16_t key) {
  const CSysTimeout* timer = TheConfigImage().timeouts.FindByKey(key);
  if (!timer) return std::nullopt;
  return timer->name;
}
