#include "extensions/PhoneBoxRecords.h"

#include <algorithm>
#include <set>

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/RecordText.h"

void CPhoneBoxRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                               std::uint16_t length) {
  CPhoneBox& box = boxes_.FindOrAdd(id);
  if (token == TOKEN_PHONE_BOX) box.extensionKey = static_cast<std::uint16_t>(ParseHexValue(value, length));
}

void CPhoneBoxRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (token != TOKEN_PHONE_BOX) return;
  if (CPhoneBox* box = boxes_.FindToLoad(id)) box->extensionKey = CPhoneBox{}.extensionKey;
}

void CPhoneBoxRecords::DescribeRecords(std::string& out) const {
  for (std::uint16_t id : recordtext::SortedKeys(boxes_))
    recordtext::Line(out, "phone-box", id).Num("extension", FindByKey(id)->extensionKey);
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
  if (FindByKey(id)) return false;
  return SetNumberParam(TOKEN_PHONE_BOX, id, extensionKey);
}

bool CPhoneBoxRecords::SetExtension(std::uint16_t id, std::uint16_t extensionKey) {
  if (!FindByKey(id)) return true;
  return SetNumberParam(TOKEN_PHONE_BOX, id, extensionKey);
}

bool CPhoneBoxRecords::DeleteRecord(std::uint16_t id) {
  if (!FindByKey(id)) return true;
  // Every item of the box, looked for again after the deletes (what the PBX
  // announced of it meanwhile goes too); the box is forgotten last.
  if (!DeleteItemsOf({&id, 1}, {{kPhoneBoxClass, 0xFF00, std::nullopt}})) return false;
  boxes_.RemoveRecord(id);
  return true;
}

bool CPhoneBoxRecords::DeleteBoxesOf(std::uint16_t key) {
  // The boxes assigned to the extension now, and those the PBX assigns to it
  // while the deletes wait: each with every item of its id, as long as its
  // stored extension (if any is left) is still the key.
  std::set<std::uint16_t> ids;
  for (const auto& box : boxes_.Records())
    if (box->extensionKey == key) ids.insert(box->id);
  const std::vector<std::uint16_t> boxIds = boxes_.Ids();
  const bool gone = DeleteItemsWhere(boxIds, [&ids, key](std::uint16_t token, std::uint16_t id) {
    if ((token & 0xFF00) != kPhoneBoxClass) return false;
    const CDataMemRec* assigned = DataMem().Lookup(TOKEN_PHONE_BOX, id);
    const bool namesKey = assigned && ParseHexValue(assigned->Value(), assigned->ValueLength()) == key;
    if (namesKey) ids.insert(id);
    return ids.count(id) != 0 && (namesKey || !assigned);
  });
  // Then, with no wait in between, the boxes of which nothing is stored; a
  // stopped erase keeps those still stored.
  for (std::uint16_t id : ids)
    if (!HasItemsOfId(id, kPhoneBoxClass, 0xFF00)) boxes_.RemoveRecord(id);
  return gone;
}

void CPhoneBoxRecords::Sort(const ListSort& sort) {
  sort_ = sort;
  const bool byExtension = sort.column == kPhoneBoxSortByExtension;
  const bool ascending = sort.Ascending();
  auto& boxes = boxes_.RecordsToSort();
  std::stable_sort(boxes.begin(), boxes.end(), [&](const auto& a, const auto& b) {
    const std::uint16_t x = byExtension ? a->extensionKey : a->id;
    const std::uint16_t y = byExtension ? b->extensionKey : b->id;
    return ascending ? x < y : x > y;
  });
}

void CPhoneBoxRecords::ResetSort() {
  sort_ = {kPhoneBoxSortById, platform::kSortAscending};
}
