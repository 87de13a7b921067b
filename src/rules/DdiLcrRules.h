#pragma once
// The changes of the DDI and least-cost-routing tables that reach other
// tables through the image: the erase of a DDI table or of a carrier and its
// cascade over every table.
#include <cstdint>

class CDdiTableRecords;
class CLcrRecords;
struct CDdiEntry;

// Removes the table from memory, deletes its entry items, its name and
// suffix items, then every reference of other tables to it: the trunk
// numbers' DDI/POA slots, the extensions' DDI table (item deleted, the table
// none) and the shared-line slots that reach one of its entries (unused).
// `extensionsChanged`, when given, is set when an extension lost a
// reference. Stops at the first failed delete with false.
[[nodiscard]] bool EraseDdiTable(CDdiTableRecords& tables, std::uint16_t key, bool* extensionsChanged = nullptr);

// Deletes the entry of the DDI table (its item, then the entry) and then the
// extensions' shared lines that reach it. True when there is no such table
// or entry; false at the first failed delete.
[[nodiscard]] bool DeleteDdiEntry(std::uint16_t tableKey, std::uint16_t number);

// Stores the values as their entry of the DDI table (CDdiTableRecords::StoreEntry);
// when the entry moved to the other item class (the greeting service ticked
// or cleared), the shared lines that reach it are written again to name its
// new item. True when there is no such table; false at a failed request.
[[nodiscard]] bool StoreDdiEntry(std::uint16_t tableKey, const CDdiEntry& values);

// Deletes the carrier's items of class 0x31 (the dialling-code item 0x3101
// that may share the id excepted) and then of class 0x34, frees the carrier
// with its scales, and removes the references other tables hold to it.
// Stops at the first failed delete (false); the items not reached stay.
[[nodiscard]] bool EraseCarrier(CLcrRecords& lcr, std::uint16_t key);
