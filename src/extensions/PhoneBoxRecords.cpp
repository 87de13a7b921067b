#include "extensions/PhoneBoxRecords.h"

#include <algorithm>

#include "store/DataMem.h"
#include "store/ParamSetters.h"

namespace {

auto ById(std::uint16_t id) {
  return [id](const CPhoneBox& box) { return box.id == id; };
}

}  // namespace

void CPhoneBoxRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                               std::uint16_t length) {
  auto it = std::find_if(boxes_.begin(), boxes_.end(), ById(id));
  if (it == boxes_.end()) it = boxes_.insert(boxes_.end(), CPhoneBox{id, 0x8000});
  if (token == TOKEN_PHONE_BOX) it->extensionKey = static_cast<std::uint16_t>(ParseHexValue(value, length));
}

const CPhoneBox* CPhoneBoxRecords::FindById(std::uint16_t id) const {
  auto it = std::find_if(boxes_.begin(), boxes_.end(), ById(id));
  return it == boxes_.end() ? nullptr : &*it;
}

std::vector<std::uint16_t> CPhoneBoxRecords::Ids() const {
  std::vector<std::uint16_t> ids;
  ids.reserve(boxes_.size());
  for (const CPhoneBox& box : boxes_) ids.push_back(box.id);
  return ids;
}

std::uint16_t CPhoneBoxRecords::FirstFreeId() const {
  std::vector<std::uint16_t> ids = Ids();
  std::sort(ids.begin(), ids.end());
  std::uint32_t next = 0;
  for (std::uint16_t id : ids) {
    if (id > next) break;
    if (id == next) ++next;
  }
  return static_cast<std::uint16_t>(std::min(next, kMaxPhoneBoxId));
}

bool CPhoneBoxRecords::Add(std::uint16_t id, std::uint16_t extensionKey) {
  if (FindById(id)) return false;
  if (!SetNumberParam(TOKEN_PHONE_BOX, id, extensionKey)) return false;
  boxes_.push_back(CPhoneBox{id, extensionKey});
  return true;
}

bool CPhoneBoxRecords::SetExtension(std::uint16_t id, std::uint16_t extensionKey) {
  if (!FindById(id)) return true;
  if (!SetNumberParam(TOKEN_PHONE_BOX, id, extensionKey)) return false;
  // The write went through, so the link and the tables are still there.
  auto it = std::find_if(boxes_.begin(), boxes_.end(), ById(id));
  if (it != boxes_.end()) it->extensionKey = extensionKey;
  return true;
}

bool CPhoneBoxRecords::Remove(std::uint16_t id) {
  if (!FindById(id)) return true;
  if (!DeleteParam(TOKEN_PHONE_BOX, id)) return false;
  auto it = std::find_if(boxes_.begin(), boxes_.end(), ById(id));
  if (it != boxes_.end()) boxes_.erase(it);
  return true;
}

bool CPhoneBoxRecords::RemoveBoxOf(std::uint16_t key) {
  auto it = std::find_if(boxes_.begin(), boxes_.end(), [key](const CPhoneBox& box) { return box.extensionKey == key; });
  if (it == boxes_.end()) return true;
  const std::uint16_t boxId = it->id;
  boxes_.erase(it);
  return DeleteParam(TOKEN_PHONE_BOX, boxId);
}

void CPhoneBoxRecords::Sort(const ListSort& sort) {
  sort_ = sort;
  const bool byExtension = sort.column == kPhoneBoxSortByExtension;
  const bool ascending = sort.Ascending();
  std::stable_sort(boxes_.begin(), boxes_.end(), [&](const CPhoneBox& a, const CPhoneBox& b) {
    const std::uint16_t x = byExtension ? a.extensionKey : a.id;
    const std::uint16_t y = byExtension ? b.extensionKey : b.id;
    return ascending ? x < y : x > y;
  });
}

void CPhoneBoxRecords::ResetSort() {
  sort_ = {kPhoneBoxSortById, platform::kSortAscending};
}
