#include "ui_helpers/ValueFormat.h"

#include <algorithm>

std::size_t SplitOnDel(std::string& text) {
  std::replace(text.begin(), text.end(), FIELD_SEP, '\0');
  return text.size();
}
