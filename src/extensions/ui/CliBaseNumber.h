#pragma once
// "CLI with base number" is the option of one extension on its port: the
// save that sets it on an extension first takes it off the other extensions
// on the same port.
#include <cstdint>
#include <vector>

class CExtension;

// Before "CLI with base number" is set on the first of the extensions: asks
// for every other extension on its port that has the option whether it may
// be cleared there. Writes nothing. True with no extension; false at the
// first No.
[[nodiscard]] bool ConfirmCliBaseN(const std::vector<const CExtension*>& extensions);
// In the save that sets the option on the extension `key`: every other
// extension on its port that has the option now loses it. False at the first
// failed write.
[[nodiscard]] bool ClearCliBaseN(std::uint16_t key);
