#pragma once
// The texts the DDI and Intercall dialogs write into items. The store keeps a
// text value as fields separated by the byte 0x7F and closed by NUL, so a
// text that holds either byte would come back cut or split into fields.
#include <optional>
#include <string>
#include <string_view>

// The first byte of a PBX text (Windows-1252) that an item cannot hold: the
// field separator 0x7F or a NUL. None when the text is fine.
std::optional<char> StoreTextBadChar(std::string_view text);
// How a message names such a byte: "0x7F", "0x00".
std::string StoreCharName(char c);
