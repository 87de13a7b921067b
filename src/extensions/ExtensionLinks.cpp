/*
 * Answers questions about routes, barring tables, groups and DDI tables through functions held in
 * one shared links object, and supplies notice texts and the default password. Each of those
 * lookups calls its function when one is set. Without it, routes and barring tables are sought
 * among the stored items, while group and DDI questions get an empty or negative answer.
 */
#include "extensions/ExtensionLinks.h"

#include <algorithm>

#include "platform/Settings.h"
#include "platform/Texts.h"
#include "store/ConfigImage.h"
#include "store/ProgramSettings.h"
#include "store/DataMem.h"
#include "ui_helpers/DestLookups.h"
#include "ui_helpers/ValueLists.h"

namespace {

constexpr std::uint16_t TOKEN_BARRING_LISTS = 0x2C01;
constexpr std::uint16_t TOKEN_SYSTEM_NOTICES = 0x276B;
constexpr std::uint16_t ID_SYSTEM_ITEMS = 0x0500;

bool IsStored(std::uint16_t token, std::uint16_t id) { return DataMem().Lookup(token, id) != nullptr; }

}  // namespace

ExtensionTableLinks& TheExtensionTableLinks() {
  static ExtensionTableLinks links;
  return links;
}

// Assigns fresh values to the same object, so references handed out earlier stay valid.
void ResetExtensionTableLinks() { TheExtensionTableLinks() = ExtensionTableLinks{}; }

bool RouteExists(std::uint16_t routeKey) {
  if (const auto& f = TheExtensionTableLinks().routeExists) return f(routeKey);
  // An item under any one of the three tokens is enough for the route to exist.
  for (std::uint16_t token : {0x2301, 0x2302, 0x2303})
    if (IsStored(token, routeKey)) return true;
  return false;
}

bool BarringTableExists(std::uint16_t tableKey) {
  if (const auto& f = TheExtensionTableLinks().barringTableExists) return f(tableKey);
  return IsStored(TOKEN_BARRING_LISTS, tableKey);
}

std::vector<std::string> GroupsWithMember(std::uint16_t extensionKey) {
  if (const auto& f = TheExtensionTableLinks().groupsWithMember) return f(extensionKey);
  return {};
}

bool GroupHasMember(std::uint16_t groupKey, std::uint16_t extensionKey) {
  if (const auto& f = TheExtensionTableLinks().groupHasMember) return f(groupKey, extensionKey);
  return false;
}

std::optional<std::string> DdiTableLabelOf(std::uint16_t tableKey) {
  if (const auto& f = TheExtensionTableLinks().ddiTableLabel) return f(tableKey);
  return std::nullopt;
}

std::string FormatGroupsWithMember(std::uint16_t extensionKey) {
  return JoinList(GroupsWithMember(extensionKey), true);
}

std::string NoticeListText(unsigned index) {
  // Row 0 is answered before the notice item is read, so it exists on a system without notices
  // too.
  if (index == 0) return platform::LoadText(138);  // None
  const CDataMemRec* notices = DataMem().Lookup(TOKEN_SYSTEM_NOTICES, ID_SYSTEM_ITEMS);
  if (!notices || (ParseHexValue(notices->Value(), notices->ValueLength()) & 0x8) == 0) return {};
  const unsigned count = (TheConfigImage().system.record.options2 & 0x20000) ? 99 : 9;
  // With bit 0x20000 clear, index 9 still gives a text and index 10 an empty one.
  if (index > count) return {};
  return platform::LoadText(532) + " " + std::to_string(index);  // Notice n
}

std::string DefaultExtensionPassword(unsigned pbxGeneration) {
  const platform::SettingsKey key(kProgramKeyPath);
  const bool recent = pbxGeneration > 4;
  const char* name = recent ? kDefaultExtPasswordValue : kDefaultExtPasswordOldValue;
  // A value stored as empty counts as not stored, so the built-in default applies.
  if (auto stored = key.ReadText(name); stored && !stored->empty()) return *stored;
  return recent ? "7305" : "3958";
}
