#include "ui_helpers/ui/DestLabels.h"

#include <vector>

#include "extensions/Extension.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "image/ConfigImage.h"

namespace {

// The extension whose private directory and company name the keys: the
// owner of the keys, else the first selected extension.
const CExtension* KeyOwner(const CKeyInfo& info) {
  if (const CExtension* owner = TheConfigImage().extensions.FindByKey(info.extensionKey)) return owner;
  const std::vector<std::uint32_t> keys = HostedSelection(TK_EXTENSIONS);
  return keys.empty() ? nullptr : TheConfigImage().extensions.FindByKey(static_cast<std::uint16_t>(keys.front()));
}

}  // namespace

DestinationTexts FormatDestination(int k, unsigned keyClass, const CKeyInfo& info) {
  return FormatDestination(k, keyClass, info, KeyOwner(info));
}

std::string FormatKeyLine(int k, int firstKey, bool secondSet, const CKeyInfo& info) {
  return FormatKeyLine(k, firstKey, secondSet, info, KeyOwner(info));
}
