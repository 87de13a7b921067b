/*
 * Works out the counterpart of an announced token for the same mode and, if it is stored, removes
 * it from the data memory before the records forget it.
 */
#include "store/AnnouncedPairs.h"

#include "store/DataMem.h"
#include "store/ImageHooks.h"

namespace store {

namespace {

constexpr std::uint16_t kPoaExtension = 0x2170;  // | mode
constexpr std::uint16_t kDdiTable = 0x21B0;      // | mode

}  // namespace

void DropOtherOfAnnouncedPair(std::uint16_t token, std::uint16_t id) {
  const auto base = static_cast<std::uint16_t>(token & 0xFFF0);
  if (base != kPoaExtension && base != kDdiTable) return;
  // Token 0x2173 gives 0x21B3 and the reverse: the low four bits carry the mode across.
  const auto other = static_cast<std::uint16_t>((base == kPoaExtension ? kDdiTable : kPoaExtension) | (token & 0x0F));
  const sConfigKey key = MakeConfigKey(other, id);
  if (!DataMem().Lookup(key)) return;
  DataMem().Remove(key);
  ForgetStoredItem(other, id);
}

}  // namespace store
