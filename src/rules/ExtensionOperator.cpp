#include "rules/ExtensionOperator.h"

#include "extensions/Extension.h"
#include "groups/CompanyRecords.h"
#include "image/ConfigImage.h"

namespace {

// The key is the extension, or a group that has it as member.
bool Names(std::uint16_t key, const CExtension& ext) {
  if (key == ext.key) return true;
  return (key & 0xE000) == 0x2000 && TheConfigImage().groups.HasMember(key, ext.key);
}

}  // namespace

bool IsCompanyOperator(const CExtension& ext) {
  const CCompanyRecords& companies = TheConfigImage().companies;
  const CCompany* company = companies.FindByKey(ext.company);
  if (!company) return false;
  for (int m : companies.ModeNumbers(ext.company))
    if (Names(company->operators[static_cast<std::size_t>(m)], ext)) return true;
  return Names(company->supervisor, ext);
}
