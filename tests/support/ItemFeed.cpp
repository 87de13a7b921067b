/*
 * Stores configuration items and applies them to the image from the stored copy, and empties both
 * again.
 */
#include "support/ItemFeed.h"

#include "image/RecordDispatcher.h"
#include "image/ConfigImage.h"
#include "kit/ConfigLifecycle.h"
#include "kit/ModuleHost.h"
#include "store/DataMem.h"

namespace testsupport {

void LoadItemValue(std::uint16_t token, std::uint16_t id, const std::string& value) {
  // Pointer and length are passed on together, so a NUL inside the value does not cut it.
  const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
  ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
}

void LoadItemText(std::uint16_t token, std::uint16_t id, std::string text) {
  // With the closing NUL, "21\x7f" followed by "Anna" is stored as 8 bytes.
  for (char& c : text)
    if (c == '\x7f') c = '\0';
  text += '\0';
  LoadItemValue(token, id, text);
}

void EmptyConfiguration() {
  // Without a tree no module shows a record: the image alone is freed.
  if (HostedModule(0)) {
    DestroyConfiguration();
  } else {
    TheConfigImage().ResetState();
  }
  ClearDataMem(CLEAR_ALL);
}

}  // namespace testsupport
