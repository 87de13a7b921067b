#pragma once
// The commands of the company table's menus; "Operator" also opens the
// company sheet's pages.
#include "kit/TableModule.h"

// Commands of the company menus.
constexpr unsigned kCmdCompanyAdd = ID_ADD;
constexpr unsigned kCmdCompanyModify = ID_MODIFY;
constexpr unsigned kCmdCompanyHolidays = 32826;
constexpr unsigned kCmdCompanyShow = ID_SHOW;
constexpr unsigned kCmdCompanyWorkingModes = 32877;
constexpr unsigned kCmdCompanyOperator = 32878;
