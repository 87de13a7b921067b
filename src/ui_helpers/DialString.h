#pragma once
// The check of a dial string: the characters a PBX can dial, not empty, and
// not one of the strings already in use.
#include <string>
#include <string_view>
#include <vector>

// True when `text` is a valid dial string. Accepted characters: the digits,
// '#', '*', '+', 'a' to 'd', 's' and 'v'; with `pause` also ',' (pause), 'F'
// (flash) and 'Y' (yes); with `letters` every letter. Errors (string ids):
// another character 388 (with `pause`), 1184 (with `letters`) or 389; the
// empty text 387; a text equal to an entry of `used` 188.
bool CheckDialString(std::string_view text, const std::vector<std::string>& used, bool pause, bool letters,
                     unsigned& errorId);
