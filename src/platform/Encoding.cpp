/*
 * Converts between UTF-8 and Windows-1252 one code point at a time. Towards Windows-1252,
 * DecodeUtf8 takes a code point and its length off the text and ToCp1252 looks for its byte; the
 * callers differ in what they do when there is none: give up, write '?', or report the character.
 * The other way, each byte becomes a code point that AppendUtf8 writes.
 */
#include "platform/Encoding.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace platform {
namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Example: 0x20AC takes the three-byte branch and gives 0xE0|0x02, 0x80|0x02, 0x80|0x2C, that is
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The Windows-1252 byte of a code point, none when the code page lacks it.
std::optional<char> ToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  // Unassigned bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to the same C1 code points.
  if (cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D) return static_cast<char>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp && cp != 0) return static_cast<char>(0x80 + i);
  return std::nullopt;
}

constexpr char32_t kMalformed = 0xFFFD;

// The code point at `i` of a UTF-8 text, and how many bytes it takes; a
// malformed sequence gives kMalformed over one byte (or the rest of a cut text).
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  char32_t cp;
  std::size_t len;
  if (c < 0x80) { cp = c; len = 1; }
  else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
  else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
  else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
  else return {kMalformed, 1};
  // A sequence cut off by the end takes all the remaining bytes, so the callers' loops stop
  // exactly at text.size().
  if (i + len > text.size()) return {kMalformed, text.size() - i};
  for (std::size_t k = 1; k < len; ++k) {
    auto cc = static_cast<unsigned char>(text[i + k]);
    // Only the lead byte is given up, so what follows is decoded afresh: 0xC3 followed by 'A'
    // gives kMalformed, then 'A'.
    if ((cc & 0xC0) != 0x80) return {kMalformed, 1};
    cp = (cp << 6) | (cc & 0x3F);
  }
  return {cp, len};
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c >= 0x80 && c < 0xA0) {
      char32_t cp = kHigh[c - 0x80];
      // An unassigned byte becomes the code point of the same number, which ToCp1252 turns back
      // into that byte.
      AppendUtf8(out, cp ? cp : c);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto [cp, len] = DecodeUtf8(text, i);
    const std::optional<char> byte = ToCp1252(cp);
    // kMalformed has no byte in the code page, so malformed text is refused here as well.
    if (!byte) return std::nullopt;
    out += *byte;
    i += len;
  }
  return out;
}

std::string Utf8ToCp1252Lossy(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto [cp, len] = DecodeUtf8(text, i);
    out += ToCp1252(cp).value_or('?');
    i += len;
  }
  return out;
}

std::optional<RefusedCharacter> FirstNotCp1252At(std::string_view text) {
  // Counts decoded characters, not bytes: in 'a', U+20AC, U+0416 the last is refused at place 3,
  // though its byte offset is 4.
  std::size_t place = 1;
  for (std::size_t i = 0; i < text.size(); ++place) {
    const auto [cp, len] = DecodeUtf8(text, i);
    if (!ToCp1252(cp)) return RefusedCharacter{cp, place};
    i += len;
  }
  return std::nullopt;
}

std::optional<char32_t> FirstNotCp1252(std::string_view text) {
  if (const std::optional<RefusedCharacter> refused = FirstNotCp1252At(text)) return refused->character;
  return std::nullopt;
}

std::string Utf8Of(char32_t cp) {
  std::string out;
  AppendUtf8(out, cp);
  return out;
}

std::size_t CutUtf8Length(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // text[n] is the first byte left out, and exists because the text is longer than maxBytes. While
  // it is a continuation byte the cut lies inside a character, so n steps back to the lead byte:
  // E2 82 AC cut at 2 gives 0.
  std::size_t n = maxBytes;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

std::string CutUtf8(std::string text, std::size_t maxBytes) {
  text.resize(CutUtf8Length(text, maxBytes));
  return text;
}

}  // namespace platform
