#pragma once
// Joined and split texts: multi-field values, comma lists, labels made of a
// number, a dash and a name, text replacement and phone-model names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The strings in order joined by one FIELD_SEP; no separator after the last.
std::string JoinWithDel(const std::vector<std::string>& strings);
// Each value as lowercase hexadecimal text, joined by FIELD_SEP.
std::string JoinWordArray(const std::vector<std::uint16_t>& values);
// The strings joined by ", " when `spaced`, by "," otherwise.
std::string JoinList(const std::vector<std::string>& strings, bool spaced);

// Most parts that SplitText keeps; further parts are dropped.
constexpr std::size_t kMaxSplitParts = 100;
// The parts of `text` between separators (a final separator ends the last
// part and adds none; an empty part counts). The empty text gives one empty
// part. The result holds 1 to kMaxSplitParts parts; its size is the count.
std::vector<std::string> SplitText(std::string_view text, char separator);
// Whether SplitText keeps every part of `text`: a longer list is refused
// where it is typed, never cut.
bool SplitTextFits(std::string_view text, char separator);
// Whether `text` has an empty place between its separators: two together, or
// one at either end (the empty text has none).
bool HasEmptyPart(std::string_view text, char separator);

// Appends the text of `value` in `radix` (2 to 36, lowercase letters) to the
// list. Radix 10 shows a negative value with "-"; other radixes show its 32-bit
// pattern. Another radix appends nothing.
void AddNumberToList(std::vector<std::string>& list, int value, int radix);

// When `text` is not empty, appends "-" and the text (labels "number-name").
void AppendDashText(std::string& label, std::string_view text);
void AppendDashText(char* buffer, std::size_t capacity, std::string_view text);

// `text` with every occurrence of `find` replaced, scanning left to right and
// never rescanning inserted text. An empty `find` copies the text unchanged.
std::string ReplaceAllText(std::string_view text, std::string_view find,
                           std::string_view replacement);
void ReplaceAllText(std::string_view text, char* buffer, std::size_t capacity,
                    std::string_view find, std::string_view replacement);

// Whether the phone model `a` counts as model `b`: equal texts, or `b` ends
// with " Beta" and the texts agree on the characters before it. False when
// either model is absent (nullptr).
bool IsSamePhoneModel(const char* a, const char* b);
