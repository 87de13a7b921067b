#pragma once
// Texts of the extension lists that come from elsewhere: the groups an
// extension belongs to, the notices of the system, and the default password
// of the PBX. Texts are PBX texts (Windows-1252) unless said otherwise.
#include <cstdint>
#include <string>
#include <vector>

// The labels of the groups having the extension as member, joined by ", ".
std::string FormatGroupsWithMember(std::uint16_t extensionKey);

// The row at `index` of the notice list of an extension (UTF-8): "None",
// then "Notice 1" ... "Notice n" when the system has notices (item 0x276B
// with bit 0x8); n is 99 when bit 0x20000 of the system options 0x270A is
// set, else 9. Empty beyond the list.
std::string NoticeListText(unsigned index);

// The password the PBX gives an extension without one of its own: a setting
// of the program's key, one value for PBX generations above 4 and one up to
// 4 (defaults "7305" and "3958").
std::string DefaultExtensionPassword(unsigned pbxGeneration);
inline constexpr const char* kDefaultExtPasswordValue = "Default extension password";
inline constexpr const char* kDefaultExtPasswordOldValue = "Default extension password up to generation 4";
