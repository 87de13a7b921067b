#pragma once
// The per-working-mode destinations of the selected trunk numbers, as the
// trunk-number destination pages show and write them: one destination key
// per column and working mode (item base token of the column + mode, id =
// the trunk number's key).
#include <array>
#include <cstdint>
#include <vector>

#include "trunks/TrunkNumber.h"

// Per working mode 0..15.
template <class T>
using PerMode = std::array<T, kTrunkModes>;

// When mode `mode` is marked changed: for each trunk number of `keys` in
// order, with set[mode] its key of the column and mode becomes the low 16
// bits of values[mode] and is written; without, it becomes 0 and the item is
// deleted. False at the first failed write (those before stay written); true
// when the mode is not changed. Keys naming no trunk number are skipped.
[[nodiscard]] bool WriteTrunkDestinations(const std::vector<std::uint16_t>& keys, int mode, int column,
                            const PerMode<int>& changed, const PerMode<int>& set,
                            const PerMode<std::uint32_t>& values);

// What the selected trunk numbers hold in one column, mode by mode, for the
// working modes of the first one's company (none when it has no company).
// The arrays are indexed by mode number.
struct TrunkModeDestinations {
  std::vector<int> modes;           // the mode numbers, in the company's order
  PerMode<std::uint16_t> values{};  // the first trunk number's keys
  PerMode<int> differs{};           // a further trunk number holds another key
  PerMode<int> classDiffers{};      // ... of another class (empty, extension, group)
};
// Keys naming no trunk number are skipped; no trunk number gives no modes.
TrunkModeDestinations CollectTrunkModeDestinations(const std::vector<std::uint16_t>& keys, int column);
