#pragma once
// The record of the company sheet's pages (COperat, CSuperv, CUserAnn).
#include <cstdint>

struct CCompany;

// The company of that number in the image now, or null.
const CCompany* FindCompanyRecord(std::uint16_t number);
