#pragma once
// Lists of record keys stored as one multi-field item (the trunk lines of a
// trunk number or of a route): each key in lowercase hexadecimal, the fields
// NUL-separated in the data memory.
#include <cstdint>
#include <string>
#include <vector>

// The keys of a stored value: fields read as hexadecimal, ending at the first
// empty field; a key already taken is not taken twice.
std::vector<std::uint16_t> ParseKeyList(const std::uint8_t* value, std::size_t length);
// The text to store: the keys in lowercase hexadecimal joined by 0x7F (the
// field separator the text setter turns into NUL); empty for no key.
std::string KeyListText(const std::vector<std::uint16_t>& keys);
