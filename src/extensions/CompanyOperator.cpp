// Whether an extension answers for its company: supervisor, or operator of
// one of the company's working modes.
#include "extensions/Extension.h"
#include "extensions/ExtensionLinks.h"
#include "store/ConfigImage.h"
#include "store/DataMem.h"

namespace {

constexpr std::uint16_t TOKEN_COMPANY_SUPERVISOR = 0x2AE0;
constexpr std::uint16_t TOKEN_COMPANY_OPERATOR = 0x2AF0;  // | working mode
constexpr std::uint16_t kCompanyIdBase = 0x600;

// The key a company item names, or 0 without the item.
std::uint16_t StoredKey(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  return rec ? static_cast<std::uint16_t>(ParseHexValue(rec->Value(), rec->ValueLength())) : 0;
}

// The key is the extension, or a group that has it as a member.
bool Names(std::uint16_t named, std::uint16_t extensionKey) {
  if (named == 0) return false;
  if (named == extensionKey) return true;
  return (named & 0x8000) == 0 && (named & 0x2000) != 0 && TheConfigImage().groups.HasMember(named, extensionKey);
}

}  // namespace

bool CExtension::IsCompanyOperator() const {
  const int companyIndex = CompanyIndexOf(company);
  if (companyIndex < 0) return false;
  const auto id = static_cast<std::uint16_t>(kCompanyIdBase + company);
  if (Names(StoredKey(TOKEN_COMPANY_SUPERVISOR, id), key)) return true;
  const int modes = WorkingModeCount(companyIndex);
  for (int m = 0; m < modes; ++m)
    if (Names(StoredKey(static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | m), id), key)) return true;
  return false;
}
