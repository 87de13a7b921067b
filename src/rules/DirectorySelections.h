#pragma once
// The route or trunk line a directory entry dials over (the public
// directory's entries, item 0x2D20 field 1; each extension's private
// directory, item 0x0300 + index field 1). When the route or the line is
// erased, each entry that selects it is written again with no selection, so
// that it neither dials over a record that is gone nor over the next one
// created with that key.
#include <cstdint>

// Every public- and private-directory entry that selects the key (a route
// or a trunk line) is written again with selection 0 (none), its other
// fields kept. False at the first failed write.
[[nodiscard]] bool ClearDirectorySelectionsTo(std::uint16_t key);
