#pragma once
// The changes and look-ups of the group table that reach other tables
// through the image: the erase of a group and its cascade, the numbers that
// the extensions leave free.
#include <cstdint>

class CGroupRecords;

// Deletes the group: its ACD numbers and its items of class 0x24, then the
// record; then every table drops its references to the code. A failed
// delete stops with false and keeps the record. A code without a record is
// no error: its items and references still go.
[[nodiscard]] bool EraseGroup(CGroupRecords& groups, std::uint16_t code);

// The number proposed for a new group of the node: from `start` (when not
// negative) the first number no group of the node uses; without a start from
// 690, or from the highest number + 1 when every number is below 690, or
// after the run 690, 691, ... in use. In both cases the first number from
// there that the extensions accept as a new extension number (none has that
// value, none of their numbers begins it).
std::uint64_t FirstFreeGroupNumber(const CGroupRecords& groups, unsigned node, long long start);
