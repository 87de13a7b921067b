#pragma once
// What a company's working modes change in the other tables: a new mode's
// settings in the company's extensions, the erase of a mode with its
// cascade over every table.
#include <cstdint>
#include <functional>

#include "groups/WorkingModes.h"

class CCompanyRecords;

// Erases the company. Its extensions and trunk numbers leave it first: each
// takes the settings of company 0's modes (SettleExtensionInModesOf,
// SettleTrunkNumberInModesOf) and moves to company 0, one the PBX moved
// to another company meanwhile being left alone. Then its supervisor, its
// modes 15..0 with their settings, its day items and its name go. A record
// the PBX put back in the company meanwhile is moved again (before the
// items go, when it came back during the moves), for at most kErasePasses
// rounds; then the erase stops, the user told, with the company kept.
// Stops with false at the first failure, the company then being what a read
// of its stored items gives (listed while any item of it is stored); tried
// again, it settles and moves what is still in it.
[[nodiscard]] bool EraseCompany(CCompanyRecords& companies, std::uint8_t number);

// The initial settings of a new mode `mode` of company `company`: off line,
// its operator becomes that of mode 1 of the company (item 0x2AF0 + mode);
// with `withRecords`, the company's extensions get route mask 1 and
// phone-locked barring table 1 for that mode. `going` is asked before each
// write: once it answers false the settings stop there (the mode is no longer
// the creation's). False when a write failed.
[[nodiscard]] bool InitModeSettings(int mode, std::uint8_t company, bool withRecords,
                                    const std::function<bool()>& going = [] { return true; });

// Deletes mode `mode` of company `company` with every per-mode setting that
// refers to it: the company's operator and user announcement, the switching
// times (day field k stays the time of mode k), the name item, and what the
// other tables hold for the mode; the mode leaves the company's list once
// its name item is gone and no day item gives it a time (a day item the PBX
// announced again with the mode's time is written again, for at most
// kErasePasses rounds). False at the first failed write or delete; what was
// done before stays done.
[[nodiscard]] bool DeleteWorkingMode(std::uint8_t company, int mode);

// After an extension entered another company (moved, or left by an erased
// company): its barring and route masks (items 0x01C0, 0x01D0, 0x01E0,
// 0x01F0 + mode) at the slots of modes its company does not have are
// deleted, then forgotten, with its service keys that switch to such a mode;
// then each mode of its company gives it the settings of a new mode (route
// mask 1, phone-locked barring table 1). So the old company's modes do not
// outlive the move, and the extension may use a route in every mode of its
// new company. The extension is looked for again after every wait: once the
// PBX has put it in another company, the settle leaves it. False at the
// first failed write or delete.
[[nodiscard]] bool SettleExtensionInCompany(std::uint16_t extensionKey);
// The settle of an extension leaving company `holder`, whose modes go with
// it (an erased company's extensions settle in company 0's modes before
// they move): what it holds for holder's modes goes too, and the modes of
// `company` start afresh. An extension no longer in `holder` is left as it
// is.
[[nodiscard]] bool SettleExtensionInModesOf(std::uint16_t extensionKey, std::uint8_t company, std::uint8_t holder);
// Whether this run stopped the extension's settle part-way (a stop of
// SettleExtensionInCompany or of FinishExtensionSettle) and the extension is
// still in that company. A new read or configuration forgets the stop; so
// does the extension's erase or its move to another company.
[[nodiscard]] bool ExtensionSettleStopped(std::uint16_t extensionKey);
// Finishes a stopped settle, doing only what it left: what the extension
// holds at modes its company lacks goes, and the initial settings go only to
// the modes of its company in which it holds no barring table and no route
// mask; one it holds (the user's own among them) is never written over.
[[nodiscard]] bool FinishExtensionSettle(std::uint16_t extensionKey);
// The extension's company chosen again: when ExtensionSettleStopped, the
// settle is finished and the user told so; otherwise nothing is written.
[[nodiscard]] bool FinishStoppedExtensionSettle(std::uint16_t extensionKey);

// The same for a trunk number: the items of modes its company does not have
// are deleted (CTrunkNumberRecords::DeleteModeItems), then each mode of its
// company gets the settings of a new mode (the company's operator of mode 1
// as destination, the HDLC port's extension as data destination).
[[nodiscard]] bool SettleTrunkNumberInCompany(std::uint16_t numberKey);
// The same for a number leaving company `holder`.
[[nodiscard]] bool SettleTrunkNumberInModesOf(std::uint16_t numberKey, std::uint8_t company, std::uint8_t holder);
// Whether this run stopped the number's settle, as ExtensionSettleStopped.
[[nodiscard]] bool TrunkNumberSettleStopped(std::uint16_t numberKey);
// A stopped settle of the number finished, as FinishExtensionSettle does:
// the initial settings go only to the modes in which the number holds none
// of its per-mode items.
[[nodiscard]] bool FinishTrunkNumberSettle(std::uint16_t numberKey);
// The number's company chosen again, as FinishStoppedExtensionSettle.
[[nodiscard]] bool FinishStoppedTrunkNumberSettle(std::uint16_t numberKey);
