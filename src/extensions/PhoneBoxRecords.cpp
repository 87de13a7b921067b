#include "extensions/PhoneBoxRecords.h"

#include <algorithm>

#include "store/DataMem.h"
#include "store/ParamSetters.h"

void CPhoneBoxRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                               std::uint16_t length) {
  auto it = std::find_if(boxes_.begin(), boxes_.end(), [id](const CPhoneBox& box) { return box.id == id; });
  if (it == boxes_.end()) it = boxes_.insert(boxes_.end(), CPhoneBox{id, 0x8000});
  if (token == TOKEN_PHONE_BOX) it->extensionKey = static_cast<std::uint16_t>(ParseHexValue(value, length));
}

bool CPhoneBoxRecords::RemoveBoxOf(std::uint16_t key) {
  auto it = std::find_if(boxes_.begin(), boxes_.end(), [key](const CPhoneBox& box) { return box.extensionKey == key; });
  if (it == boxes_.end()) return true;
  const std::uint16_t boxId = it->id;
  boxes_.erase(it);
  return DeleteParam(TOKEN_PHONE_BOX, boxId);
}
