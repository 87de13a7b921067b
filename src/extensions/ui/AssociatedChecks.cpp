/*
 * Looks up which extension names each edited one as associated and refuses a target that leads
 * back to it; an empty selection passes.
 */
#include "extensions/ui/AssociatedChecks.h"

#include "extensions/Extension.h"
#include "image/ConfigImage.h"

bool CheckDiversionLoop(const std::vector<const CExtension*>& extensions, bool byKey, std::uint16_t target) {
  for (const CExtension* ext : extensions) {
    std::uint16_t associating = 0;
    if (!TheConfigImage().extensions.FindAssociatingExtension(ext->key, associating)) continue;
    if (byKey ? associating == target : TheConfigImage().groups.HasMember(target, associating)) return false;
  }
  return true;
}

bool CheckAssociated(const std::vector<const CExtension*>& extensions, std::string_view text) {
  const std::uint16_t named = TheConfigImage().extensions.KeyFromText(text);
  for (const CExtension* ext : extensions) {
    std::uint16_t associating = 0;
    // The comparison runs only after a successful find, so the initial 0 is never matched against
    // the key from the text.
    if (TheConfigImage().extensions.FindAssociatingExtension(ext->key, associating) && associating == named) return false;
  }
  return true;
}
