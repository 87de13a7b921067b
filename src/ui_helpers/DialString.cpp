/*
 * Checks a dial string in three steps, characters first, then emptiness, then duplicates; the
 * first failure sets the error id, and a valid text leaves it untouched.
 */
#include "ui_helpers/DialString.h"

#include <algorithm>

namespace {

bool IsDialCharacter(char c, bool pause, bool letters) {
  if (c >= '0' && c <= '9') return true;
  switch (c) {
    case '#': case '*': case '+': case 'a': case 'b': case 'c': case 'd': case 's': case 'v':
      return true;
    default:
      break;
  }
  if (pause && (c == ',' || c == 'F' || c == 'Y')) return true;
  return letters && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

}  // namespace

bool CheckDialString(std::string_view text, const std::vector<std::string>& used, bool pause, bool letters,
                     unsigned& errorId) {
  for (char c : text) {
    if (IsDialCharacter(c, pause, letters)) continue;
    // With both options set, `pause` decides the id: a blank in the text then gives 388, not 1184.
    errorId = pause ? 388 : letters ? 1184 : 389;
    return false;
  }
  if (text.empty()) {
    errorId = 387;  // At least one digit must be provided!
    return false;
  }
  // Only an exact match counts here: "12" passes while "123" is in use.
  if (std::find(used.begin(), used.end(), text) != used.end()) {
    errorId = 188;  // Number already used!
    return false;
  }
  return true;
}
