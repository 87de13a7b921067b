#pragma once
// The parts of a file path the program shows.
#include <string>

// The file name and extension of a path (each part at most 260 characters).
std::string JoinPath(const std::string& path);

