#pragma once
// One configuration item fed the way a read does: stored in the data memory,
// then applied to the image.
#include <cstdint>
#include <string>

namespace testsupport {

// The value as given, its NULs included.
void LoadItemValue(std::uint16_t token, std::uint16_t id, const std::string& value);
// A text value: each '\x7f' ends a field (becomes a NUL) and the closing NUL
// is added.
void LoadItemText(std::uint16_t token, std::uint16_t id, std::string text);
// Nothing stored and nothing shown: the data memory cleared and the
// configuration freed, as the program does before a whole read.
void EmptyConfiguration();

}  // namespace testsupport
