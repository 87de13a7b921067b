#pragma once
// What the extension table reads of tables that live elsewhere: routes, barring tables, call groups, DDI tables and
// the notices. The modules that own those tables install their functions
// here; until they do, each lookup has the least form documented below (most
// read the stored items of the data memory). Texts are PBX texts
// (Windows-1252) unless said otherwise.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ExtensionTableLinks {
  // Whether the route (0x300 | n) exists. Default: one of its items
  // (0x2301..0x2303) is stored.
  std::function<bool(std::uint16_t routeKey)> routeExists;
  // Whether the barring table (0x800 | n) exists. Default: its item 0x2C01
  // is stored.
  std::function<bool(std::uint16_t tableKey)> barringTableExists;
  // The label ("number-name") of every call group, in table order, whose
  // members include the extension. Default: none.
  std::function<std::vector<std::string>(std::uint16_t extensionKey)> groupsWithMember;
  // Whether the group's member list holds the extension. Default: false.
  std::function<bool(std::uint16_t groupKey, std::uint16_t extensionKey)> groupHasMember;
  // The label of the DDI table of that key; nothing when absent. Default:
  // nothing.
  std::function<std::optional<std::string>(std::uint16_t tableKey)> ddiTableLabel;
};

// The links in use; empty members fall back to the defaults.
ExtensionTableLinks& TheExtensionTableLinks();
void ResetExtensionTableLinks();

// The calls through the links.
bool RouteExists(std::uint16_t routeKey);
bool BarringTableExists(std::uint16_t tableKey);
std::vector<std::string> GroupsWithMember(std::uint16_t extensionKey);
bool GroupHasMember(std::uint16_t groupKey, std::uint16_t extensionKey);
std::optional<std::string> DdiTableLabelOf(std::uint16_t tableKey);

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
