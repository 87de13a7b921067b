#pragma once
// What a company's working modes change in the other tables: a new mode's
// settings in the company's extensions, the erase of a mode with its
// cascade over every table.
#include <cstdint>

#include "groups/WorkingModes.h"

class CCompanyRecords;

// Erases the company: its supervisor, its modes 15..0 with their settings,
// its day items and name, then its extensions and trunk numbers take the
// settings of company 0's modes (SettleExtensionInModesOf,
// SettleTrunkNumberInModesOf) and move to company 0. Stops with false at the
// first failure; tried again it settles and moves what is still in it.
[[nodiscard]] bool EraseCompany(CCompanyRecords& companies, std::uint8_t number);

// The initial settings of a new mode `mode` of company `company`: off line,
// its operator becomes that of mode 1 of the company (item 0x2AF0 + mode);
// with `withRecords`, the company's extensions get route mask 1 and
// phone-locked barring table 1 for that mode. False when a write failed.
[[nodiscard]] bool InitModeSettings(int mode, std::uint8_t company, bool withRecords);

// Deletes mode `mode` of company `company` with every per-mode setting that
// refers to it: the company's operator and user announcement, the switching
// times (day field k stays the time of mode k), the name item, and what the
// other tables hold for the mode; the mode leaves the company's list once
// its name item is gone. False at the first failed write or delete; what was
// done before stays done.
[[nodiscard]] bool DeleteWorkingMode(std::uint8_t company, int mode);

// After an extension entered another company (moved, or left by an erased
// company): its barring and route masks (items 0x01C0, 0x01D0, 0x01E0,
// 0x01F0 + mode) at the slots of modes its company does not have are
// deleted, then forgotten, with its service keys that switch to such a mode;
// then each mode of its company gives it the settings of a new mode (route
// mask 1, phone-locked barring table 1). So the old company's modes do not
// outlive the move, and the extension may use a route in every mode of its
// new company. False at the first failed write or delete.
[[nodiscard]] bool SettleExtensionInCompany(std::uint16_t extensionKey);
// The same with the modes of `company`, whichever company the extension is
// in (an erased company's extensions settle before they move).
[[nodiscard]] bool SettleExtensionInModesOf(std::uint16_t extensionKey, std::uint8_t company);

// The same for a trunk number: the items of modes its company does not have
// are deleted (CTrunkNumberRecords::DeleteModeItems), then each mode of its
// company gets the settings of a new mode (the company's operator of mode 1
// as destination, the HDLC port's extension as data destination).
[[nodiscard]] bool SettleTrunkNumberInCompany(std::uint16_t numberKey);
// The same with the modes of `company`, whichever company the number is in.
[[nodiscard]] bool SettleTrunkNumberInModesOf(std::uint16_t numberKey, std::uint8_t company);
