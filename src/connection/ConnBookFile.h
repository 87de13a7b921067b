#pragma once
// Replacing a file's contents without ever leaving it half written.
#include <string>
#include <string_view>

// Writes `data` to a temporary file in the folder of `path`, checks every
// write, the flush to disk and the close, then renames it over `path`.
// Returns 0, or the system's error number of the step that failed; on failure
// the old file is untouched and the temporary file is removed.
int ReplaceFileContents(const std::string& path, std::string_view data);
