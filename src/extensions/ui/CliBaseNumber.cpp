#include "extensions/ui/CliBaseNumber.h"

#include <cstdint>
#include <string>

#include "extensions/Extension.h"
#include "image/ConfigImage.h"
#include "platform/Texts.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"

namespace {
constexpr std::uint32_t kOptCliBaseNumber = 0x400;
}  // namespace

bool ConfirmCliBaseN(const std::vector<const CExtension*>& extensions) {
  if (extensions.empty()) return true;
  const CExtension& first = *extensions.front();
  const CExtensionRecords& records = TheConfigImage().extensions;
  std::vector<std::uint16_t> others;
  for (const CExtension* ext : records.Records())
    if (ext != &first && OnSamePort(*ext, first) && (ext->options & kOptCliBaseNumber)) others.push_back(ext->key);
  for (std::uint16_t key : others) {
    const CExtension* ext = records.FindByKey(key);
    if (!ext) continue;
    const std::string text =
        platform::LoadText(453) + " " + ext->GetLabel().ToUi() + ".\n" + platform::LoadText(195);
    if (!YesNoBox(text, true)) return false;
  }
  // Each option word is built from the record found again and written; the
  // record takes it from its item.
  for (std::uint16_t key : others) {
    const CExtension* ext = records.FindByKey(key);
    if (ext && !SetNumberParam(TOKEN_EXT_OPTIONS, key, ext->options & ~kOptCliBaseNumber)) return false;
  }
  return true;
}
