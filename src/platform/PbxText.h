#pragma once
// A text as the PBX holds it: Windows-1252 bytes, one byte per letter. The
// setters that store a text take this type rather than a plain string, so a
// page cannot hand them the program's UTF-8 text unconverted: it makes one
// from what the user typed (FromUi, the one conversion) or from a value that
// already holds PBX bytes (Stored: a record's text, or digits, hexadecimal
// and separators the program composed itself).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Encoding.h"

class PbxText {
 public:
  PbxText() = default;
  // The program's UTF-8 text in the PBX's code page. Texts holding a
  // character that the code page lacks are refused before anything is
  // written (platform::FirstNotCp1252), so none reaches here.
  static PbxText FromUi(std::string_view utf8) { return PbxText(platform::Utf8ToCp1252(utf8)); }
  // Bytes that are already the PBX's.
  static PbxText Stored(std::string bytes) { return PbxText(std::move(bytes)); }
  // A text as the PBX's item holds it: what a record's loader takes from
  // the item's value.
  static PbxText Held(std::string_view bytes) { return PbxText(std::string(bytes)); }

  // The text as the program shows it (UTF-8): the one conversion back, for
  // a control, a list row, a label or a painted text.
  std::string ToUi() const { return platform::Cp1252ToUtf8(bytes_); }

  const std::string& Bytes() const& { return bytes_; }
  std::string Bytes() && { return std::move(bytes_); }
  bool empty() const { return bytes_.empty(); }
  // The first `max` letters.
  PbxText Cut(std::size_t max) const& { return PbxText(bytes_.substr(0, max)); }

  friend bool operator==(const PbxText&, const PbxText&) = default;
  friend PbxText operator+(PbxText a, const PbxText& b) { return PbxText(std::move(a.bytes_) + b.bytes_); }

 private:
  explicit PbxText(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string bytes_;
};
