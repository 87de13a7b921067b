#pragma once
// Texts of the PBX (names, numbers, directory entries) are single-byte
// Windows-1252 in the data memory, in files and on the wire; the user interface
// works in UTF-8. Convert only at that boundary.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string Cp1252ToUtf8(std::string_view text);
// The UTF-8 text in Windows-1252; nothing when it holds a character the code
// page lacks (FirstNotCp1252 names it). Never a substitute: what the user
// typed either converts whole or is refused.
std::optional<std::string> Utf8ToCp1252(std::string_view text);
// The program's own words (the language table's, the defaults) in
// Windows-1252, '?' standing for a character the code page lacks, which a
// translation may hold. Lossy, so never for what the user typed.
std::string Utf8ToCp1252Lossy(std::string_view text);
// The first character of the UTF-8 text that Windows-1252 cannot hold (a
// malformed sequence gives U+FFFD), none when the whole text converts.
std::optional<char32_t> FirstNotCp1252(std::string_view text);
// That character with its place in the text, counted in characters from 1.
struct RefusedCharacter {
  char32_t character = 0;
  std::size_t place = 0;
};
std::optional<RefusedCharacter> FirstNotCp1252At(std::string_view text);
// One character as UTF-8 text.
std::string Utf8Of(char32_t character);

// The UTF-8 text cut to at most `maxBytes` bytes, never inside a character.
std::string CutUtf8(std::string text, std::size_t maxBytes);
// The length of that cut.
std::size_t CutUtf8Length(std::string_view text, std::size_t maxBytes);

}  // namespace platform
