#pragma once
// What a company's working modes change in the other tables: a new mode's
// settings in the company's extensions, the erase of a mode with its
// cascade over every table.
#include <cstdint>

#include "groups/WorkingModes.h"

class CCompanyRecords;

// Erases the company: its supervisor, its modes 15..0 with their settings,
// its day items and name, then its extensions and trunk numbers move to
// company 0. Stops with false at the first failure.
[[nodiscard]] bool EraseCompany(CCompanyRecords& companies, std::uint8_t number);

// The initial settings of a new mode `mode` of company `company`: off line,
// its operator becomes that of mode 1 of the company (item 0x2AF0 + mode);
// with `withRecords`, the company's extensions get route mask 1 and
// phone-locked barring table 1 for that mode. False when a write failed.
[[nodiscard]] bool InitModeSettings(int mode, std::uint8_t company, bool withRecords);

// Deletes mode `mode` of company `company` with every per-mode setting that
// refers to it: the company's operator and user announcement, the switching
// times (day field k stays the time of mode k), the name item, and what the
// other tables hold for the mode. False at the first failed write or delete;
// what was done before stays done.
[[nodiscard]] bool DeleteWorkingMode(WorkingModeList& list, std::uint8_t company, int mode);

// After an extension moved to another company: its barring and route masks
// (items 0x01C0, 0x01D0, 0x01E0, 0x01F0 + mode) at the slots of modes its
// new company does not have are deleted, then forgotten, so that a mode the
// company creates later under that number starts from its own defaults and
// the old company's masks do not outlive it. False at the first failed delete.
[[nodiscard]] bool ClearMasksOutsideCompany(std::uint16_t extensionKey);
