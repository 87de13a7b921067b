/*
 * Passes each stored or forgotten item to the installed image hook, then to the listener, through
 * atomic pointers that may be null. Slot kinds are asked for through the same set of hooks.
 */
#include "store/ImageHooks.h"

#include <atomic>

namespace {
// Installed once by the image; read wherever an item is stored.
std::atomic<decltype(ImageHooks::applyItem)> g_applyItem{nullptr};
std::atomic<decltype(ImageHooks::forgetItem)> g_forgetItem{nullptr};
std::atomic<decltype(ImageHooks::slotKind)> g_slotKind{nullptr};
std::atomic<StoredItemListener> g_listener{nullptr};

// The pointer is loaded once, so a pause starting between test and call cannot make it null.
void TellListener(std::uint16_t token, std::uint16_t id) {
  if (const auto listener = g_listener.load()) listener(token, id);
}
}  // namespace

void SetStoredItemListener(StoredItemListener listener) { g_listener.store(listener); }

// Pauses nest if they end in reverse order: the inner one saves and restores null, the outer one
// the listener. A listener set during a pause is overwritten when it ends.
StoredItemListenerPause::StoredItemListenerPause() : paused_(g_listener.exchange(nullptr)) {}

StoredItemListenerPause::~StoredItemListenerPause() { g_listener.store(paused_); }

void InstallImageHooks(const ImageHooks& hooks) {
  g_applyItem.store(hooks.applyItem);
  g_forgetItem.store(hooks.forgetItem);
  g_slotKind.store(hooks.slotKind);
}

void ApplyStoredItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) {
  if (const auto apply = g_applyItem.load()) apply(token, id, value, length);
  TellListener(token, id);
}

void ForgetStoredItem(std::uint16_t token, std::uint16_t id) {
  if (const auto forget = g_forgetItem.load()) forget(token, id);
  TellListener(token, id);
}

int GetSlotKind(int position) {
  if (position < 0 || position >= 64) return 0;
  const auto kind = g_slotKind.load();
  return kind ? kind(position) : 0;
}
