#include "extensions/DefaultPasswords.h"

#include "extensions/ExtensionRecords.h"
#include "platform/Settings.h"
#include "store/ProgramSettings.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "extensions/ExtensionTokens.h"

namespace {

PbxText DefaultPasswordOf(unsigned pbxGeneration) {
  return DefaultExtensionPassword(pbxGeneration).Cut(CExtension::kPasswordMax);
}

}  // namespace

void StoreDefaultExtensionCodes(const CExtensionRecords& records, unsigned pbxGeneration) {
  if (pbxGeneration > 4) return;
  const PbxText password = DefaultPasswordOf(pbxGeneration);
  const std::string& bytes = password.Bytes();
  for (const CExtension& ext : records.ByKey()) {
    if (!ext.password.empty()) continue;
    // Stored, not sent: the setter applies the item, so the record shows the
    // password a saved file carries (nothing waits, so nothing can refuse).
    static_cast<void>(WriteParam(TOKEN_EXT_PASSWORD, ext.key, bytes.c_str(), bytes.size() + 1, false));
  }
}

bool WriteDefaultExtensionCodes(CExtensionRecords& records, unsigned pbxGeneration) {
  if (pbxGeneration > 4) return true;
  const PbxText password = DefaultPasswordOf(pbxGeneration);
  for (const CExtension& ext : records.ByKey()) {
    if (!ext.password.empty()) continue;
    // Written first: the record takes the password from the item stored.
    if (!SetTextParam(TOKEN_EXT_PASSWORD, ext.key, password)) return false;
  }
  return true;
}

PbxText DefaultExtensionPassword(unsigned pbxGeneration) {
  const platform::SettingsKey key(kProgramKeyPath);
  const bool recent = pbxGeneration > 4;
  const char* name = recent ? kDefaultExtPasswordValue : kDefaultExtPasswordOldValue;
  // The setting is UTF-8; the PBX gets it in its code page. One holding a
  // letter the code page lacks counts as no setting: a password never holds
  // a substitute.
  if (auto stored = key.ReadText(name); stored && !stored->empty())
    if (PbxText::Typed password = PbxText::FromUi(*stored)) return *std::move(password);
  return PbxText::Stored(recent ? "7305" : "3958");
}
