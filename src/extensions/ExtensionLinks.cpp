#include "extensions/ExtensionLinks.h"

#include <algorithm>

#include "groups/WorkingModes.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "store/ConfigImage.h"
#include "store/ProgramSettings.h"
#include "store/DataMem.h"
#include "ui_helpers/DestLookups.h"
#include "ui_helpers/ValueLists.h"

namespace {

constexpr std::uint16_t TOKEN_COMPANY_NAME = 0x7001;
constexpr std::uint16_t TOKEN_SYSTEM_NOTICES = 0x276B;
constexpr std::uint16_t ID_SYSTEM_ITEMS = 0x0500;

// The first field of a stored item, or nothing.
std::optional<std::string> StoredText(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  if (!rec) return std::nullopt;
  const std::string_view value = rec->ValueView();
  return std::string(value.substr(0, value.find('\0')));
}

}  // namespace

ExtensionTableLinks& TheExtensionTableLinks() {
  static ExtensionTableLinks links;
  return links;
}

void ResetExtensionTableLinks() { TheExtensionTableLinks() = ExtensionTableLinks{}; }

int CompanyIndexOf(std::uint8_t company) {
  if (DestLookupTable().companyIndex) return LookupCompanyIndex(company);
  return company < ConfigWorkingModes().size() ? company : -1;
}

std::string CompanyNameOf(std::uint8_t company) {
  if (const auto& f = TheExtensionTableLinks().companyName) return f(company);
  return StoredText(TOKEN_COMPANY_NAME, company).value_or(std::string());
}

std::vector<std::string> CollectModeNames(int companyIndex) {
  std::vector<std::string> names;
  const auto& lists = ConfigWorkingModes();
  if (companyIndex < 0 || static_cast<std::size_t>(companyIndex) >= lists.size()) return names;
  for (const CWorkingMode& mode : lists[static_cast<std::size_t>(companyIndex)]) names.push_back(mode.name);
  return names;
}

int WorkingModeCount(int companyIndex) {
  const auto& lists = ConfigWorkingModes();
  if (companyIndex < 0 || static_cast<std::size_t>(companyIndex) >= lists.size()) return 0;
  return static_cast<int>(std::min<std::size_t>(lists[static_cast<std::size_t>(companyIndex)].size(), 16));
}

std::string FormatGroupsWithMember(std::uint16_t extensionKey) {
  return JoinList(TheConfigImage().groups.GroupsWithMember(extensionKey), true);
}

std::string NoticeListText(unsigned index) {
  if (index == 0) return platform::LoadText(138);  // None
  const CDataMemRec* notices = DataMem().Lookup(TOKEN_SYSTEM_NOTICES, ID_SYSTEM_ITEMS);
  if (!notices || (ParseHexValue(notices->Value(), notices->ValueLength()) & 0x8) == 0) return {};
  const unsigned count = (TheConfigImage().system.record.options2 & 0x20000) ? 99 : 9;
  if (index > count) return {};
  return platform::LoadText(532) + " " + std::to_string(index);  // Notice n
}

std::string DefaultExtensionPassword(unsigned pbxGeneration) {
  const platform::SettingsKey key(kProgramKeyPath);
  const bool recent = pbxGeneration > 4;
  const char* name = recent ? kDefaultExtPasswordValue : kDefaultExtPasswordOldValue;
  if (auto stored = key.ReadText(name); stored && !stored->empty()) return *stored;
  return recent ? "7305" : "3958";
}
