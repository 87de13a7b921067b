#include "extensions/DefaultPasswords.h"

#include "extensions/ExtensionRecords.h"
#include "platform/Settings.h"
#include "store/ProgramSettings.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "extensions/ExtensionTokens.h"

namespace {

std::string DefaultPasswordOf(unsigned pbxGeneration) {
  return DefaultExtensionPassword(pbxGeneration).substr(0, CExtension::kPasswordMax);
}

}  // namespace

void StoreDefaultExtensionCodes(const CExtensionRecords& records, unsigned pbxGeneration) {
  if (pbxGeneration > 4) return;
  const std::string password = DefaultPasswordOf(pbxGeneration);
  for (const CExtension& ext : records.ByKey()) {
    if (!ext.password.empty()) continue;
    // Stored, not sent: the setter applies the item, so the record shows the
    // password a saved file carries (nothing waits, so nothing can refuse).
    static_cast<void>(WriteParam(TOKEN_EXT_PASSWORD, ext.key, password.c_str(), password.size() + 1, false));
  }
}

bool WriteDefaultExtensionCodes(CExtensionRecords& records, unsigned pbxGeneration) {
  if (pbxGeneration > 4) return true;
  const std::string password = DefaultPasswordOf(pbxGeneration);
  for (const CExtension& ext : records.ByKey()) {
    if (!ext.password.empty()) continue;
    // Written first: the record takes the password from the item stored.
    if (!SetTextParam(TOKEN_EXT_PASSWORD, ext.key, PbxText::Stored(password))) return false;
  }
  return true;
}

std::string DefaultExtensionPassword(unsigned pbxGeneration) {
  const platform::SettingsKey key(kProgramKeyPath);
  const bool recent = pbxGeneration > 4;
  const char* name = recent ? kDefaultExtPasswordValue : kDefaultExtPasswordOldValue;
  if (auto stored = key.ReadText(name); stored && !stored->empty()) return *stored;
  return recent ? "7305" : "3958";
}
