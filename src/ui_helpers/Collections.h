#pragma once
// The plain collections that pages and fillers work with: sorts that keep
// the order of equal values, key arrays and parallel string columns. Texts
// are single-byte PBX texts.
#include <cstdint>
#include <string>
#include <vector>

// Sorts the numbers ascending and moves the keys at the same positions with
// them; equal numbers keep their order. Keys beyond the numbers stay.
void SortKeysByNumbers(std::vector<std::int32_t>& numbers, std::vector<std::uint16_t>& keys);
// Appends the key unless it is already there.
void AddUniqueKey(std::vector<std::uint16_t>& keys, std::uint16_t key);
// Sorts the rows of a table held as parallel columns by the texts of one
// column, ascending and case-insensitive; every column and the keys are
// reordered in step, equal texts keep their order.
void SortStringListEntry(std::vector<std::vector<std::string>>& columns, std::size_t sortColumn,
                         std::vector<std::uint32_t>& keys);
