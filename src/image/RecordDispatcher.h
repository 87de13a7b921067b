#pragma once
// Applies a configuration item that has just been stored in the data memory
// (from the PBX or from a file) to the configuration image: the record of its
// kind is found or created and the value handed to its loader. An item that
// no table takes stays in the data memory only.
#include <cstdint>

void ApplyConfigRecord(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length);

// The item is no longer stored: the table of its class puts back what it fed.
void ForgetConfigRecord(std::uint16_t token, std::uint16_t id);
