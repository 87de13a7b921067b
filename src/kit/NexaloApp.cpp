/*
 * Holds the program-wide state behind theApp(): settings from the program key, the profile level
 * and Intercall flag from the command line, the frame title and the current company.
 * ParseCommandLine hands the first argument to ProfileFromPassword, which compares it with the
 * table from ProfilePasswords. The company methods look the stored number up in the configuration
 * image at each call, so they follow changes to its records.
 */
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"

#include <algorithm>
#include <cstddef>

#include "platform/Texts.h"

namespace {

constexpr std::size_t kMaxTitleChars = 100;
constexpr std::size_t kMaxProvisioningUrl = 259;

// The first `maxChars` characters of a UTF-8 text, never cutting a character.
std::string FirstUtf8Chars(const std::string& text, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes have the form 10xxxxxx, so only other bytes start a character and are
    // counted. The cut falls where the first surplus character starts: for "aéb" and a limit of 2
    // it is at byte 3, which keeps both bytes of the é.
    bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && chars++ == maxChars) return text.substr(0, i);
  }
  return text;
}

// Compares two secrets over their whole length, without stopping at the first
// difference, so the time taken tells nothing of how much of a guess was right.
bool SameSecret(const std::string& a, const std::string& b) {
  std::size_t n = a.size() > b.size() ? a.size() : b.size();
  // The length has its own mark because the shorter text is padded with zeros below, and a real
  // zero byte at the end would equal that padding.
  unsigned diff = a.size() == b.size() ? 0u : 1u;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff |= static_cast<unsigned>(ca ^ cb);
  }
  return diff == 0;
}

}  // namespace

unsigned CNexaloApp::UiLanguage() const { return static_cast<unsigned>(platform::UiLanguage()); }

void CNexaloApp::SetUiLanguage(unsigned language) { platform::SetUiLanguage(static_cast<int>(language)); }

std::string CNexaloApp::LoadLangString(unsigned id) const { return platform::LoadText(id); }

void CNexaloApp::LoadSettings() {
  ProgramKey = platform::SettingsKey(kProgramKeyPath);

  std::uint32_t english = ProgramKey.ReadDwordOrInit(kEnglishVersionValue, UiLanguage() == EnglishLangId ? 1 : 0);
  SetUiLanguage(english != 0 ? EnglishLangId : ItalianLangId);

  PrintSections = static_cast<std::uint8_t>(ProgramKey.ReadDwordOrInit(kPabxPrintValue, kAllPrintSections) & 0xFF);

  ProvisioningUrls.clear();
  for (const std::string& url : ProgramKey.ReadTextList(kProvisioningUrlsValue)) {
    if (!url.empty()) ProvisioningUrls.push_back(url.substr(0, kMaxProvisioningUrl));
  }
  // A list of nothing but empty entries counts as empty too; the default is then also stored.
  if (ProvisioningUrls.empty()) {
    ProvisioningUrls.push_back(kDefaultProvisioningUrl);
    ProgramKey.WriteTextList(kProvisioningUrlsValue, ProvisioningUrls);
  }

  PrintExtension = 0;
}

void CNexaloApp::ParseCommandLine(const std::vector<std::string>& arguments) {
  ProfileLevel = 0;
  IntercallEnabled = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i == 0) {
      // The first argument is only ever tried as a password, so a lone "i" does not enable
      // Intercall. Both 0 (empty) and -1 (no match) leave the level at 0.
      int level = ProfileFromPassword(arguments[0]);
      if (level > 0) ProfileLevel = level;
    } else if (i + 1 == arguments.size() && arguments[i] == "i") {
      IntercallEnabled = 1;
    }
  }
}

void CNexaloApp::SetTitle(unsigned tableNameId, unsigned viewNameId) {
  std::string program = LoadLangString(1050);  // Telvane
  std::string title = program + " [" + LoadLangString(tableNameId);
  if (viewNameId != 0) title += " --> " + LoadLangString(viewNameId);
  title += "]";
  // Stored before the Frame check, so the title is kept even while there is no frame.
  TitleText = FirstUtf8Chars(title, kMaxTitleChars);
  if (!Frame) return;
  // With the equipment view filling the right-hand column no table is in sight.
  Frame->setFrameTitle(EquipmentShown && Frame->isTableColumnCollapsed() ? program : TitleText);
}

int CNexaloApp::CurrentCompanyIndex() const {
  const CCompanyRecords& companies = TheConfigImage().companies;
  const int index = companies.FindCompanyIndex(CurrentCompanyNumber);
  if (index >= 0) return index;
  // Falls back to company 0, then to index 0, so the result is never negative. With no companies
  // at all that index points at nothing, which is why CurrentCompany tests for null.
  return std::max(companies.FindCompanyIndex(0), 0);
}

std::uint8_t CNexaloApp::CurrentCompany() const {
  const CCompany* company = TheConfigImage().companies.CompanyAt(CurrentCompanyIndex());
  return company ? company->number : 0;
}

void CNexaloApp::CheckCurrentCompany() {
  if (TheConfigImage().companies.FindCompanyIndex(CurrentCompanyNumber) < 0) CurrentCompanyNumber = 0;
}

void CNexaloApp::UpdateResetToolbar() {
  if (Frame) Frame->showResetToolbar(ResetPending != 0 || !PhoneResetList.empty());
}

void CNexaloApp::ResetState() {
  // Replaces only the CAppState part with fresh defaults; members that CNexaloApp declares itself
  // are not touched by this assignment.
  static_cast<CAppState&>(*this) = CAppState();
  ResetConfigState();
  TheConfigImage().ResetState();
}

CNexaloApp& theApp() {
  static CNexaloApp app;
  return app;
}

std::array<std::string, 3> ProfilePasswords() {
  std::array<std::string, 3> passwords{"bramel", "Tor@k", "K@vor@"};
  std::vector<std::string> stored = platform::SettingsKey(kProgramKeyPath).ReadTextList(kProfilePasswordsValue);
  // Only a complete table replaces the known codes; a damaged one could
  // otherwise leave a profile with the empty password.
  if (stored.size() == passwords.size()) {
    bool complete = true;
    for (const auto& p : stored) complete = complete && !p.empty();
    if (complete) {
      for (std::size_t i = 0; i < passwords.size(); ++i) passwords[i] = stored[i];
    }
  }
  return passwords;
}

// Returns 0 for an empty text, -1 when nothing matches, otherwise the entry's place counted from
// 1.
int ProfileFromPassword(const std::string& text) {
  if (text.empty()) return 0;
  std::array<std::string, 3> passwords = ProfilePasswords();
  int found = -1;
  // Every entry is compared, so the time does not tell which one matched.
  for (std::size_t i = 0; i < passwords.size(); ++i) {
    // SameSecret stands first in the condition so that it runs for every entry; with found < 0 in
    // front, the comparisons after a match would be skipped. If two entries are equal, the first
    // one counts.
    if (SameSecret(text, passwords[i]) && found < 0) found = static_cast<int>(i) + 1;
  }
  return found;
}
