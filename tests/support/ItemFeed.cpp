#include "support/ItemFeed.h"

#include "image/RecordDispatcher.h"
#include "store/DataMem.h"

namespace testsupport {

void LoadItemValue(std::uint16_t token, std::uint16_t id, const std::string& value) {
  const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
  ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
}

void LoadItemText(std::uint16_t token, std::uint16_t id, std::string text) {
  for (char& c : text)
    if (c == '\x7f') c = '\0';
  text += '\0';
  LoadItemValue(token, id, text);
}

}  // namespace testsupport
