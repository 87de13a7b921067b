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

// The keys of the other extensions on the port of `ext` that have the option.
std::vector<std::uint16_t> OthersWithTheOption(const CExtension& ext) {
  std::vector<std::uint16_t> others;
  for (const CExtension* other : TheConfigImage().extensions.Records())
    if (other != &ext && OnSamePort(*other, ext) && (other->options & kOptCliBaseNumber)) others.push_back(other->key);
  return others;
}

}  // namespace

bool ConfirmCliBaseN(const std::vector<const CExtension*>& extensions) {
  if (extensions.empty()) return true;
  const CExtensionRecords& records = TheConfigImage().extensions;
  for (std::uint16_t key : OthersWithTheOption(*extensions.front())) {
    const CExtension* ext = records.FindByKey(key);
    if (!ext) continue;
    const std::string text =
        platform::LoadText(453) + " " + ext->GetLabel().ToUi() + ".\n" + platform::LoadText(195);
    if (!YesNoBox(text, true)) return false;
  }
  return true;
}

bool ClearCliBaseN(std::uint16_t key) {
  const CExtensionRecords& records = TheConfigImage().extensions;
  const CExtension* ext = records.FindByKey(key);
  if (!ext) return true;
  // Each option word is built from the record found again and written; the
  // record takes it from its item.
  for (std::uint16_t other : OthersWithTheOption(*ext)) {
    const CExtension* holder = records.FindByKey(other);
    if (holder && !SetNumberParam(TOKEN_EXT_OPTIONS, other, holder->options & ~kOptCliBaseNumber)) return false;
  }
  return true;
}
