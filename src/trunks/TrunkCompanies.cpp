/*
 * Answers look-ups about trunk companies and timeouts from the configuration image. Most company
 * look-ups first turn the company code into a table index, and a negative index gives an empty
 * result. The operator of a company is read from a stored number instead.
 */
#include "trunks/TrunkCompanies.h"

#include "store/ConfigImage.h"
#include "platform/Texts.h"
#include "store/DataMem.h"

namespace {
constexpr std::uint16_t kCompanyItemsId = 0x0600;
constexpr std::uint16_t kKeyNone = 0x7FFF;
}  // namespace

namespace {
const CCompanyRecords& Companies() { return TheConfigImage().companies; }
}  // namespace

int TrunkCompanyIndex(std::uint8_t company) { return Companies().FindCompanyIndex(company); }

std::optional<int> TrunkCompanyModeCount(std::uint8_t company) {
  const int index = TrunkCompanyIndex(company);
  if (index < 0) return std::nullopt;
  return Companies().ModeCount(index);
}

std::vector<std::string> TrunkCompanyModeNames(std::uint8_t company) {
  const int index = TrunkCompanyIndex(company);
  if (index < 0) return {};
  return Companies().ModeNames(index);
}

// Takes the table index that TrunkCompanyIndex returns, not a company code.
std::vector<std::string> TrunkModeColumnNames(int companyIndex) { return Companies().ModeColumnNames(companyIndex); }

std::optional<std::string> TrunkCompanyName(std::uint8_t company) {
  if (TrunkCompanyIndex(company) < 0) return std::nullopt;
  return Companies().CompanyName(company);
}

std::uint16_t TrunkCompanyOperator(std::uint8_t company, int mode) {
  // Only the low four bits of the mode enter the token, so mode 18 reads the item of mode 2.
  const auto token = static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | (mode & 0x0F));
  const std::uint16_t key = GetNumberParam(static_cast<std::uint16_t>(kCompanyItemsId + company), token);
  // The "none" key 0x7FFF becomes 0, so callers test a single value.
  return key == kKeyNone ? 0 : key;
}

std::optional<std::string> TrunkTimeoutName(std::uint16_t key) {
  const CSysTimeout* timer = TheConfigImage().timeouts.FindByKey(key);
  if (!timer) return std::nullopt;
  return timer->name;
}
