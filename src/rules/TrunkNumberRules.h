#pragma once
// The rules of the trunk-number dialogs and pages that need no window: the
// prefix conflict between external numbers, the port types a number's lines
// may mix, and the caption that names the selected numbers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Whether a new or changed external number clashes with the others, each
// taken up to its first '?' (empty texts never clash): 189 "Invalid number
// because containing prefix already used!" when another number begins it
// (an equal one included), 497 "Invalid number because prefix of number
// already used!" when it begins another; 0 when it clashes with none.
unsigned CheckNumberPrefixConflict(std::string_view number, const std::vector<std::string>& others);

// Whether the trunk lines of these keys that exist all sit on ports of one
// type, a CO-fax port (15) counting as CO (5); lines or ports not found are
// passed over.
bool TrunkLinesOnOnePortType(const std::vector<std::uint16_t>& lineKeys);

// "Trunk number" for fewer than two keys, else "Trunk numbers", a blank, the
// numbers n joined by ","; one number also shows "-" and its number text and
// " (description)" when it has them (UTF-8). Keys naming no number are
// passed over.
std::string TrunkNumbersTitle(const std::vector<std::uint16_t>& keys);
