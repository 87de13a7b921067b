/*
 * Looks up companies by number in the shared configuration image.
 */
#include "groups/ui/CompanyPage.h"

#include "groups/CompanyRecords.h"
#include "image/ConfigImage.h"

const CCompany* FindCompanyRecord(std::uint16_t number) { return TheConfigImage().companies.FindByKey(number); }
