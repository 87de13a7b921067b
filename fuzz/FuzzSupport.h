#pragma once
// What the fuzz targets share: a fresh program state per input, checks that
// stop the run with a message, and the invariants of the data memory and the
// configuration image that must hold after any input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fuzz {

// Fails the run (abort, so libFuzzer keeps the input) when `ok` is false.
void Check(bool ok, const char* what, const char* file, int line);
#define FUZZ_CHECK(cond) ::fuzz::Check(static_cast<bool>(cond), #cond, __FILE__, __LINE__)

// The state of a program just started: data memory, image, configuration
// state and the reply dispatcher's state.
void ResetProgramState();

// A file of this process under the temporary folder (the same path each call
// with the same name, so runs do not litter the folder).
std::filesystem::path TempPath(const char* name);
void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

// The data memory's records agree with its count, keys and lookups, and each
// record's stored form is whole.
void CheckDataMemory();
// Every record of the image keeps its bounds.
void CheckImageBounds();

// The items of the data memory, keyed, as stored (marker to the value's end).
std::map<std::uint32_t, std::vector<std::uint8_t>> DataMemItems();

}  // namespace fuzz
