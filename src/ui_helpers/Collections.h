#pragma once
// The plain collections that pages and fillers work with: sorts that keep
// the order of equal values, key arrays, string lists, and the order in which
// rows are inserted into sorted lists. Texts are single-byte PBX texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Sorts ascending or descending; equal values keep their order.
void SortIntArray(std::vector<std::int32_t>& values, bool ascending);
// Sorts the numbers ascending and moves the keys at the same positions with
// them; equal numbers keep their order. Keys beyond the numbers stay.
void SortKeysByNumbers(std::vector<std::int32_t>& numbers, std::vector<std::uint16_t>& keys);
// Appends the key unless it is already there.
void AddUniqueKey(std::vector<std::uint16_t>& keys, std::uint16_t key);
// The position of the first string equal to the text, or none.
std::optional<std::size_t> FindStringInList(const std::vector<std::string>& strings, std::string_view text);
// The position of the first element equal to the value, or -1.
int FindWordIndex(const std::vector<std::uint16_t>& values, std::uint16_t value);
int FindIntIndex(const std::vector<std::int32_t>& values, std::int32_t value);
// Sorts the rows of a table held as parallel columns by the texts of one
// column, ascending and case-insensitive; every column and the keys are
// reordered in step, equal texts keep their order.
void SortStringListEntry(std::vector<std::vector<std::string>>& columns, std::size_t sortColumn,
                         std::vector<std::uint32_t>& keys);

// How rows of a sorted list compare, from a character offset of their texts.
struct RowOrder {
  bool numeric = false;    // decimal values, smaller first
  bool trunkLine = false;  // trunk-line labels "node-number", by number | node << shift
  std::size_t offset = 0;  // characters skipped before comparing
  unsigned pbxGeneration = 6;
};
// Negative, 0 or positive as row text `a` sorts before, with or after `b`.
int CompareRows(std::string_view a, std::string_view b, const RowOrder& order);
// The index at which a text goes into rows kept in that order: before the
// first row that sorts after it, else at the end.
std::size_t SortedInsertIndex(const std::vector<std::string>& rows, std::string_view text, const RowOrder& order);
