#pragma once
// A text as the PBX holds it: Windows-1252 bytes, one byte per letter.
//
// Texts cross between the program and the PBX one way each, and this type
// holds it: the setters that store a text take a PbxText, never a plain
// string, and what a control, a list row, a label or a painted text shows
// of a PbxText goes through ToUi. A PbxText is made
//  - from what the user typed: FromUi, the one conversion, which gives the
//    text or names the character the code page lacks, never a substitute
//    (Dialog::GetItemPbxText reads a field through it, after the dialog's
//    check);
//  - from the program's own words (the language table's, the defaults):
//    FromProgramText, lossy, so that a translation never turns a drawing or
//    a default into a refusal;
//  - from a text that is already the PBX's: Held (a record's field loaded
//    from its item, a label built of such fields);
//  - from bytes the program composed itself, digits, hexadecimal and
//    separators, the same in either code: Stored;
//  - by joining such texts (Joined, operator+).
#include <cassert>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Encoding.h"

class PbxText {
 public:
  PbxText() = default;
  class Typed;
  // What the user typed (UTF-8) in the PBX's code page: the text, or the
  // first character the code page lacks, which the caller refuses by name
  // before anything is written.
  static Typed FromUi(std::string_view utf8);
  // The program's own words in the PBX's code page: a character the code
  // page lacks becomes '?'. Never for what the user typed.
  static PbxText FromProgramText(std::string_view utf8) { return PbxText(platform::Utf8ToCp1252Lossy(utf8)); }
  // Bytes the program composed itself: digits, hexadecimal, separators. A
  // letter beyond ASCII is a text, never composed: it comes through FromUi
  // or Held. (No check stops here: a value composed from stored items, a
  // damaged file's among them, may hold any byte and is written as it is.)
  static PbxText Stored(std::string composed) { return PbxText(std::move(composed)); }
  // A text that is already the PBX's: a record's field as loaded from its
  // item (or kept in the PBX's code page by the record's type), a label
  // made of such fields.
  static PbxText Held(std::string_view bytes) { return PbxText(std::string(bytes)); }
  // The fields joined by the field separator (0x7F, which the setter stores
  // as NUL).
  static PbxText Joined(const std::vector<PbxText>& fields) {
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i) joined.push_back('\x7f');
      joined += fields[i].bytes_;
    }
    return PbxText(std::move(joined));
  }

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

// What FromUi gives: the text, or the character refused. The text is
// reached only through the check (operator bool, then * or ->).
class [[nodiscard]] PbxText::Typed {
 public:
  explicit operator bool() const { return !refused_; }
  const PbxText& operator*() const& {
    assert(!refused_);
    return text_;
  }
  PbxText operator*() && {
    assert(!refused_);
    return std::move(text_);
  }
  const PbxText* operator->() const {
    assert(!refused_);
    return &text_;
  }
  // The first character of the typed text that the code page lacks.
  char32_t Refused() const { return refused_ ? refused_->character : U'\0'; }
  // That character with its place in the typed text.
  platform::RefusedCharacter RefusedAt() const { return refused_.value_or(platform::RefusedCharacter{}); }

 private:
  friend class PbxText;
  explicit Typed(PbxText text) : text_(std::move(text)) {}
  explicit Typed(platform::RefusedCharacter refused) : refused_(refused) {}
  PbxText text_;
  std::optional<platform::RefusedCharacter> refused_;
};

inline PbxText::Typed PbxText::FromUi(std::string_view utf8) {
  if (std::optional<std::string> bytes = platform::Utf8ToCp1252(utf8)) return Typed(PbxText(std::move(*bytes)));
  return Typed(platform::FirstNotCp1252At(utf8).value_or(platform::RefusedCharacter{U'\uFFFD', 1}));
}
