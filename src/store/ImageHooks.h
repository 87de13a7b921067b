#pragma once
// What the store needs of the configuration image, which sits above the
// store and the tables: where an item just stored in the data memory (from
// the PBX or from a file) goes next, and the configured card type of a card
// position (the reply dispatcher files a node's port states by it). The
// image installs both when it is built (image/ConfigImage.cpp); until then
// items stay in the data memory only and every position counts as empty.
#include <cstdint>

struct ImageHooks {
  void (*applyItem)(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) = nullptr;
  void (*forgetItem)(std::uint16_t token, std::uint16_t id) = nullptr;
  int (*slotKind)(int position) = nullptr;
};

void InstallImageHooks(const ImageHooks& hooks);

// Hands an item just stored to the image.
void ApplyStoredItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length);

// Tells the image that the item is no longer stored.
void ForgetStoredItem(std::uint16_t token, std::uint16_t id);

// Told of every item stored (and applied) or forgotten, after the image has
// it: what shows the configuration follows from there. Null: nobody.
using StoredItemListener = void (*)(std::uint16_t token, std::uint16_t id);
void SetStoredItemListener(StoredItemListener listener);
// While one lives, the listener is told nothing: for a load after which
// everything that shows the configuration is rebuilt whole.
class StoredItemListenerPause {
 public:
  StoredItemListenerPause();
  ~StoredItemListenerPause();
  StoredItemListenerPause(const StoredItemListenerPause&) = delete;
  StoredItemListenerPause& operator=(const StoredItemListenerPause&) = delete;

 private:
  StoredItemListener paused_;
};

// The configured card type of a card position; 0 outside 0..63.
int GetSlotKind(int position);
