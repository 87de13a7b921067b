#include "extensions/ExtensionKeyClears.h"

#include "extensions/KeyInfo.h"
#include "store/ParamSetters.h"

namespace {

// Deletes the items of the keys found on the extension; the record, which
// stays put while it exists, follows each delete.
bool DeleteKeyItems(const CExtension& ext, const std::vector<int>& found) {
  for (int k : found)
    if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_EXT_KEY | k), ext.key)) return false;
  return true;
}

}  // namespace

bool ClearOwnKeysPointingTo(const CExtension& ext, std::uint32_t typeWord, const std::vector<std::uint16_t>& keys) {
  const auto listed = [&](std::uint16_t target) { return std::find(keys.begin(), keys.end(), target) != keys.end(); };
  return DeleteKeyItems(ext, KeysOn(ext, typeWord, listed));
}

bool ClearModeSwitchKeys(const CExtension& ext, int mode) {
  const auto switches = [mode](std::uint16_t code) {
    const int switched = WorkingModeOfKeyCode(code);
    return switched >= 0 && (mode < 0 || switched == mode);
  };
  return DeleteKeyItems(ext, KeysOn(ext, static_cast<std::uint32_t>(KEY_TYPE_SERVICE), switches));
}
