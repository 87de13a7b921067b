#pragma once
// What the trunk numbers' views and rules read of the companies, their
// working modes and the system timeouts, through the image. (The operator
// of a company's mode, read from its item, is TrunkCompanyOperator in
// trunks/TrunkNumber.h.)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "trunks/TrunkNumber.h"

// The numbers of the working modes of the company with that number, in the
// company's order (CCompanyRecords::ModeNumbers); none when no such company
// exists.
std::vector<int> TrunkCompanyModeNumbers(std::uint8_t company);
// The headings of the per-mode columns of the company at that index of the
// company list, one per mode number (CCompanyRecords::ModeColumnNames).
std::vector<PbxText> TrunkModeColumnNames(int companyIndex);
// The name of the company with that number; nothing when it does not exist.
std::optional<PbxText> TrunkCompanyName(std::uint8_t company);
// The index of the company with that number in the company list; -1 when
// absent.
int TrunkCompanyIndex(std::uint8_t company);
// The name (UTF-8) of the system timeout with that key, as the timeouts
// table holds it; nothing when there is no such timeout.
std::optional<std::string> TrunkTimeoutName(std::uint16_t key);
