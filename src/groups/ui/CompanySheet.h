#pragma once
// The company sheet, "Company '<name>'": the operator of each working mode
// (COperat), the supervisor (CSuperv) and the user-announcement mode
// (CUserAnn) of the first selected company, in that order. All three pages
// open with the "Operator" command of the company leaf menu.
#include <cstdint>

#include "groups/ui/CompanyPage.h"
#include "kit/PageTable.h"

RecordPageTable CompanySheetPages();

// Runs the sheet for the company of that number.
void RunCompanySheet(std::uint16_t number, unsigned command);
