#pragma once
// "CLI with base number" is the option of one extension on its port: before
// a page sets it on an extension, the other extensions on the same port that
// have it give it up.
#include <vector>

class CExtension;

// Before "CLI with base number" is set on the first of the extensions: asks
// for every other extension on its port that has the option whether it may
// be cleared there, then clears it. True with no extension; false at the
// first No or failed write.
[[nodiscard]] bool ConfirmCliBaseN(const std::vector<const CExtension*>& extensions);
