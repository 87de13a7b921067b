#include "store/RecordDispatcher.h"

// The table modules register their routes here as they are built; until a
// class has a route its items live in the data memory only, and are saved
// and uploaded like any other.
void ApplyConfigRecord(std::uint16_t /*token*/, std::uint16_t /*id*/, const std::uint8_t* /*value*/,
                       std::uint16_t /*length*/) {}
