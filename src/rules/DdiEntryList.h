#pragma once
// The order of a DDI table's entry list and the plans of its two bulk
// operations, the automatic generation and the suffix renumbering: what they
// would write, worked out before anything is written, so that a plan that
// cannot be carried out whole is refused with nothing written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ListSort.h"

class CDdiTableRec;
struct CDdiEntry;

// ---- The entry list ----
// Column 1 name, 2 incoming suffix, 3 outgoing suffix, 4 destination label
// (texts without regard to case), 5 maximum duration, 6 greeting service,
// 7 CTI service (numbers); any other column the entry number. Reversed when
// descending. `labelA`/`labelB` are the destinations' labels (column 4).
int CompareDdiEntries(const CDdiEntry& a, const CDdiEntry& b, int column, bool ascending,
                      std::string_view labelA = {}, std::string_view labelB = {});
// The sort of the table's entry list: the one last chosen (ListViewStates),
// else incoming suffix ascending.
ListSort DdiEntrySort(std::uint16_t tableKey);
// The table's entries in the order its list shows them (ShownOrder): the
// record's order while the list was never sorted, else by the list's sort.
// The record's order is left as it is.
std::vector<const CDdiEntry*> ShownDdiEntries(const CDdiTableRec& table);
// Keeps `sort` for the table's entry list.
void SortDdiEntryList(const CDdiTableRec& table, const ListSort& sort);

// ---- Automatic generation ----
// The number text fitted to `digits` characters: zeros in front of a
// shorter text, the last `digits` characters of a longer one.
std::string PadNumberToDigits(std::string_view number, int digits);

// One extension to generate an entry for: its key and its number (PBX text).
struct DdiGenerationSource {
  std::uint16_t extensionKey = 0;
  std::string number;
};
// One entry a generation writes.
struct DdiPlannedEntry {
  std::uint16_t number = 0;
  std::string incomingSuffix;
  std::uint16_t extensionKey = 0;
};
struct DdiGenerationPlan {
  enum class Refusal { None, NoNumber, Capacity };
  Refusal refusal = Refusal::None;
  std::size_t refusedSource = 0;  // NoNumber: the index of the extension without a number
  std::vector<DdiPlannedEntry> entries;
};
// The entries for the sources, in order, each taking the lowest entry
// number not used by `kept` (the entries the table keeps) nor by an earlier
// planned entry. Refused when a source has no number, or when the numbers
// 0..255 cannot hold every source.
DdiGenerationPlan PlanDdiGeneration(const std::vector<int>& kept, const std::vector<DdiGenerationSource>& sources,
                                    int digits);

// ---- Suffix renumbering ----
struct DdiRenumberPlan {
  enum class Refusal { None, NotDigits, TooLong };
  Refusal refusal = Refusal::None;
  std::vector<std::string> suffixes;  // one per position of the order
};
// The suffixes for `count` entries from the starting text: its count of
// leading zeros kept in front of start + k (so "098" gives 098, 099, 0100).
// Refused when the start is not one or more decimal digits, or when the last
// suffix would pass 20 characters or its value 4294967295.
DdiRenumberPlan PlanSuffixRenumbering(std::string_view start, std::size_t count);
