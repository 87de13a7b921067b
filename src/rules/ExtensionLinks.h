#pragma once
// Texts of the extension lists that come from other tables: the groups an
// extension belongs to, the notices of the system. Texts are PBX texts
// (Windows-1252) unless said otherwise. (The default password of the PBX is
// in extensions/DefaultPasswords.h.)
#include <cstdint>
#include <string>
#include <vector>

#include "extensions/DefaultPasswords.h"

// The labels of the groups having the extension as member, joined by ", ".
std::string FormatGroupsWithMember(std::uint16_t extensionKey);

// The row at `index` of the notice list of an extension (UTF-8): "None",
// then "Notice 1" ... "Notice n" when the system has notices (item 0x276B
// with bit 0x8); n is 99 when bit 0x20000 of the system options 0x270A is
// set, else 9. Empty beyond the list.
std::string NoticeListText(unsigned index);
