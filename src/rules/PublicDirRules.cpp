#include "rules/PublicDirRules.h"

#include "extensions/KeyReferences.h"
#include "image/ConfigImage.h"
#include "system/PublicDirRecords.h"

bool ErasePublicDirEntry(CPublicDirRecords& directory, std::uint16_t index) {
  if (!directory.FindByKey(index)) return true;
  // The keys that dial the entry first; the entry is forgotten last.
  if (!ClearKeysPointingTo(TheConfigImage().extensions, kKeyTypePublicDirectory, {index})) return false;
  return directory.EraseRecord(index);
}

bool MovePublicDirKeys(std::uint16_t from, std::uint16_t to, std::vector<MovedKey>* moved) {
  return MoveKeysPointingTo(TheConfigImage().extensions, kKeyTypePublicDirectory, from, to, moved);
}
