#include "extensions/DefaultPasswords.h"

#include "extensions/ExtensionRecords.h"
#include "platform/Settings.h"
#include "store/ProgramSettings.h"
#include "store/ParamSetters.h"
#include "extensions/ExtensionTokens.h"

namespace {
}

bool SetDefaultExtensionCodes(CExtensionRecords& records, unsigned pbxGeneration, bool writeThrough) {
  if (pbxGeneration > 4) return true;
  const std::string password = DefaultExtensionPassword(pbxGeneration).substr(0, CExtension::kPasswordMax);
  for (CExtension& ext : records.ByKey()) {
    if (!ext.password.empty()) continue;
    if (writeThrough) {
      ext.password = password;
      if (!SetTextParam(TOKEN_EXT_PASSWORD, ext.key, password)) return false;
    } else if (!WriteParam(TOKEN_EXT_PASSWORD, ext.key, password.c_str(), password.size() + 1, false)) {
      return false;
    }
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
