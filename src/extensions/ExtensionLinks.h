#pragma once
// What the extension table reads of tables that live elsewhere and are not
// built yet: companies and their working modes, DDI tables, and the notices.
// Until their modules answer, each lookup has the least form documented
// below (most read the stored items of the data memory). Texts are PBX texts
// (Windows-1252) unless said otherwise.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ExtensionTableLinks {
  // The name of the company with that number. Default: the stored company
  // name item (0x7001, id = the number), empty when there is none.
  std::function<std::string(std::uint8_t company)> companyName;
};

// The links in use; empty members fall back to the defaults.
ExtensionTableLinks& TheExtensionTableLinks();
void ResetExtensionTableLinks();

// The index in the company list of the company with that number, -1 when
// absent: the company table's answer (DestLookupTable().companyIndex) once it
// gives one; until then the number itself when the working-mode lists hold
// that index.
int CompanyIndexOf(std::uint8_t company);

// The calls through the links.
std::string CompanyNameOf(std::uint8_t company);

// The names of the working modes of the company at `companyIndex`, in the
// company's order; empty for a company that does not exist.
std::vector<std::string> CollectModeNames(int companyIndex);
// How many working modes the company at that index has (at most 16).
int WorkingModeCount(int companyIndex);

// The labels of the call groups having the extension as member, in the
// groups' order, joined by ", ".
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
