#pragma once
// The numbers a renumbering gives: consecutive values from a starting
// number, each written at the width of the starting text, so that leading
// zeros are kept ("007" for four extensions gives 007, 008, 009, 010).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The number `offset` places after `first` in a run: the value of its leading
// digits plus `offset`, at the width of `first` with zeros in front ("0021"
// gives 0022, 0023, ...); a number needing more digits grows ("98" gives
// 100 two places on).
std::string NumberAfter(std::string_view first, std::size_t offset);

// The `count` numbers of the run from `startText` (decimal digits only). An
// empty result when the start is empty or not all digits, or when a number
// of the run would need more characters than an extension number holds
// (five): the run is refused whole, never cut.
std::vector<std::string> PlanRenumbering(std::string_view startText, std::size_t count);
