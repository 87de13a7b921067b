#pragma once
// Items of which the PBX holds at most one: a trunk number's POA extension
// (0x2170 | mode) and DDI table (0x21B0 | mode) of one mode. When another
// user switches the mode from one to the other, the PBX announces only the
// new item: the last of the pair announced wins.
#include <cstdint>

namespace store {

// Before an announced item is stored: the other item of its pair, if one is
// stored, leaves the data memory and the records forget it.
void DropOtherOfAnnouncedPair(std::uint16_t token, std::uint16_t id);

}  // namespace store
