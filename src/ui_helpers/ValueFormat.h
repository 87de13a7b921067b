#pragma once
// Packing, unpacking and display of the values that pages store as items:
// numbers, times, dates, day sets, addresses, money and multi-field texts.
#include <cstddef>
#include <string>

// Separator of the fields of a multi-field value while a page builds it.
constexpr char FIELD_SEP = 0x7F;

// Turns every FIELD_SEP of `text` into NUL in place; returns the text's length
// before the change (the stored value is that length plus the final NUL).
std::size_t SplitOnDel(std::string& text);
