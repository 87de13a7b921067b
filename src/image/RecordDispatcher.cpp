#include "image/RecordDispatcher.h"

#include "image/ConfigImage.h"

// Routes an item by its class to the table of the configuration image that
// registered the class; the table finds or creates the record. Classes no
// table loads stay in the data memory only, and are saved and uploaded like
// any other.
void ApplyConfigRecord(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) {
  TheConfigImage().ApplyItem(token, id, value, length);
}

void ForgetConfigRecord(std::uint16_t token, std::uint16_t id) { TheConfigImage().ForgetItem(token, id); }
