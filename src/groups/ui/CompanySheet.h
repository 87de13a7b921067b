#pragma once
// The company sheet, "Company '<name>'": the operator of each working mode
// (COperat), the supervisor (CSuperv) and the user-announcement mode
// (CUserAnn) of the first selected company, in that order. All three pages
// open with the "Operator" command of the company leaf menu.
#include <cstdint>

#include "kit/PageTable.h"

struct CCompany;

// The company of that number in the image now, or null.
const CCompany* FindCompanyRecord(std::uint16_t number);

RecordPageTable CompanySheetPages();

// Runs the sheet for the company of that number.
void RunCompanySheet(std::uint16_t number, unsigned command);
