#pragma once
// The changes of the trunk tables that reach other tables through the
// image: the erase of a barring table, a route or a trunk line and what
// follows in the extensions, the system record and every other table; a new
// trunk line taken by its trunk number and route 0.
#include <cstdint>
#include <optional>
#include <string_view>

#include "store/StoredEdits.h"

class CBarringTableRecords;
class CRouteRecords;
class CTrunkLineRecords;
class CTrunkNumberRecords;

// Removes a barring table: its record, its item 0x2C01, and its bit in the
// three barring masks of every working mode of every extension (each changed
// mask written, also when it becomes 0). Stops with false at the first
// failed write or delete; what was done before stays done.
[[nodiscard]] bool EraseBarringTable(CBarringTableRecords& tables, std::uint16_t key);

// Removes a route: its record, every item of class 0x23 of the key, the
// remote-access route of the system, every reference other tables hold
// (carriers, network nodes, ...), and the extensions' default route and
// per-mode route masks. Stops with false at the first failed write or
// delete; what was done before stays done.
[[nodiscard]] bool EraseRoute(CRouteRecords& routes, std::uint16_t key);

// Creates the line `key` on the port of that code: writes 0x2001 (and
// 0x2004 = 0x0B for an IP line), the record following the items and, with
// `assign`, adds it to the trunk number given (item 0x2106) and to route 0
// (item 0x2301, id 0x0300; a route 0 that does not exist is created by that
// item). Each write after the first goes on only while the key is still the
// creation's: when another user's line takes it meanwhile, what the
// creation wrote goes again (the lists give the key up), the user is told,
// and the answer is KeyTaken, as for a key already listed. Stopped at a
// refused write; what was done stays done.
[[nodiscard]] store::Creation CreateTrunkLine(CTrunkLineRecords& lines, std::uint16_t key, std::uint16_t portCode,
                                              bool assign, bool ipLine, std::optional<std::uint16_t> trunkNumberKey);

// Removes the line: its record, every item of class 0x20 with its key,
// then every reference the other tables hold (routes, trunk numbers,
// carriers, VPN nodes). False at the first failed write or delete.
[[nodiscard]] bool EraseTrunkLine(CTrunkLineRecords& lines, std::uint16_t key);

// Removes the trunk number: its record, every item of class 0x21 with its
// key, then every reference the other tables hold (another IP number's
// register link, shared lines through it ...). False at the first failed
// write or delete.
[[nodiscard]] bool EraseTrunkNumber(CTrunkNumberRecords& numbers, std::uint16_t key);

// Removes every line on the card port, one by one in table order, and
// clears the programmable keys that pointed at them. False at the first
// failure; `removed` counts the lines removed.
[[nodiscard]] bool EraseTrunkLinesOnPort(CTrunkLineRecords& lines, unsigned card, unsigned port, int* removed = nullptr);
