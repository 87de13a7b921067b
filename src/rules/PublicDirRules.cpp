#include "rules/PublicDirRules.h"

#include "extensions/KeyReferences.h"
#include "image/ConfigImage.h"
#include "system/PublicDirRecords.h"

bool ErasePublicDirEntry(CPublicDirRecords& directory, std::uint16_t index) {
  if (!directory.FindByKey(index)) return true;
  if (!directory.DeleteRecord(index)) return false;
  return ClearKeysPointingTo(TheConfigImage().extensions, kKeyTypePublicDirectory, {index});
}

bool MovePublicDirKeys(std::uint16_t from, std::uint16_t to) {
  return MoveKeysPointingTo(TheConfigImage().extensions, kKeyTypePublicDirectory, from, to);
}
