/*
 * Rebuilds one record of the image by forgetting it and applying again the matching items still
 * stored at its id.
 */
#include "rules/StoppedErase.h"

#include <algorithm>

#include "store/DataMem.h"
#include "store/ImageHooks.h"

bool RebuildFromStoredItems(std::uint16_t id, std::initializer_list<ItemClass> classes,
                            const std::function<void()>& forget) {
  // Must come first, or fields whose items are gone would keep their old values.
  forget();
  const auto ofRecord = [&classes](std::uint16_t token) {
    return std::any_of(classes.begin(), classes.end(), [token](const ItemClass& c) {
      // Mask 0xFF00 with pattern 0x3600 takes 0x3605, unless that is the class's `except` token.
      return (token & c.mask) == c.pattern && (!c.except || token != *c.except);
    });
  };
  // No wait in here: the items are applied as a read applies them.
  for (const sConfigKey key : DataMem().KeysOfId(id)) {
    if (!ofRecord(TokenOfKey(key))) continue;
    if (const CDataMemRec* rec = DataMem().Lookup(key))
      ApplyStoredItem(TokenOfKey(key), id, rec->Value(), rec->ValueLength());
  }
  return false;
}
