/*
 * Keeps the auxiliary charge services in memory in step with their stored items, and turns edits
 * into writes of those items. Loaded items arrive through ApplyItem and removed ones through
 * ForgetItem; Save and Create only write, and leave the record to be updated from what is stored.
 * Both directions rely on one value layout, the cost in hexadecimal followed by the name.
 */
#include "system/AuxChargeRecords.h"

#include <algorithm>
#include <cstdio>

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/RecordText.h"
#include "ui_helpers/ValueFormat.h"

void CAuxChargeRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                  std::uint16_t length) {
  // Done before the token test, so that another item of the class also lists its service, with no
  // cost or name of its own.
  CAuxChargeService& service = services_.FindOrAdd(id);
  if (token != TOKEN_AUX_CHARGE) return;
  // Cleared first, so an item with an empty or shorter value leaves nothing of the previous one
  // behind.
  service.hasCost = false;
  service.cost = 0;
  service.name = PbxText();
  const std::vector<std::string_view> fields = SplitValueFields(value, length);
  if (fields.empty()) return;
  // The field "96" gives 150 cents, which CostText shows as "1,50".
  const auto cost = static_cast<std::uint16_t>(
      ParseHexValue(reinterpret_cast<const std::uint8_t*>(fields[0].data()), fields[0].size()));
  if (cost != 0) {
    service.hasCost = true;
    service.cost = cost;
  }
  if (fields.size() > 1) service.name = PbxText::Held(fields[1].substr(0, kAuxServiceNameMax));
}

unsigned CAuxChargeRecords::FreeCode() const {
  unsigned code = 0;
  while (code < kAuxServiceCodeMax && FindByKey(static_cast<std::uint16_t>(kAuxServiceIdBase + code))) ++code;
  // A result of 99 can mean that 99 is free or that every code is used; Create still refuses an id
  // that is stored.
  return code;
}

namespace {

// The service's item: its cost (hexadecimal, empty without one), its name.
// The cost field: the cost in lowercase hexadecimal, empty without a cost.
PbxText CostField(bool hasCost, std::uint32_t cost) {
  std::string value;
  // A cost of 0 is written as "0" but ApplyItem reads it back as no cost, just like the empty
  // field.
  if (hasCost) {
    char hex[12];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(cost));
    value = hex;
  }
  return PbxText::Stored(value);
}

PbxText AuxItemText(const PbxText& name, bool hasCost, std::uint32_t cost) {
  return PbxText::Joined({CostField(hasCost, cost), name.Cut(kAuxServiceNameMax)});
}

}  // namespace

// An absent argument leaves its slot unset, which keeps the stored field. A cost given with first
// false is different: it writes an empty field and so removes the stored cost.
bool CAuxChargeRecords::Save(std::uint16_t id, const std::optional<PbxText>& name,
                             const std::optional<std::pair<bool, std::uint32_t>>& cost) {
  std::vector<std::optional<PbxText>> fields(2);
  if (cost) fields[0] = CostField(cost->first, cost->second);
  if (name) fields[1] = name->Cut(kAuxServiceNameMax);
  return store::SetFieldsOnStored(TOKEN_AUX_CHARGE, id, fields);
}

store::Creation CAuxChargeRecords::Create(std::uint16_t id, const PbxText& name, bool hasCost, std::uint32_t cost) {
  return store::CreateTextParam(TOKEN_AUX_CHARGE, id, AuxItemText(name, hasCost, cost));
}

void CAuxChargeRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  // The service is its one item, and nobody holds it across a write.
  if (token == TOKEN_AUX_CHARGE) services_.RemoveRecord(id);
}

void CAuxChargeRecords::DescribeRecords(std::string& out) const {
  // Sorted by id, so the text does not depend on how the list was last sorted.
  for (std::uint16_t id : recordtext::SortedKeys(services_.Ids())) {
    const CAuxChargeService& s = *FindByKey(id);
    recordtext::Line(out, "auxCharge", id).Num("hasCost", s.hasCost).Num("cost", s.cost).Text("name", s.name.Bytes());
  }
}

bool CAuxChargeRecords::DeleteRecord(std::uint16_t id) {
  // Every item of class 0x2E at the id (any of them lists the service),
  // looked for again after the deletes; the service is forgotten last.
  if (!DeleteItemsOf({&id, 1}, {{0x2E00, 0xFF00, std::nullopt}})) return false;
  // ForgetItem reacts to 0x2E01 alone, so a service listed only by another item of the class would
  // stay without this.
  services_.RemoveRecord(id);
  return true;
}

int CAuxChargeRecords::Compare(const CAuxChargeService& a, const CAuxChargeService& b, int column) {
  if (column == 1) return CompareTextNoCase(a.name.Bytes(), b.name.Bytes());
  if (column == 2) {
    const std::uint32_t ca = a.hasCost ? a.cost : 0, cb = b.hasCost ? b.cost : 0;
    // Compared rather than subtracted, as the costs are unsigned and a difference could wrap
    // round.
    return ca < cb ? -1 : ca > cb ? 1 : 0;
  }
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

std::string CAuxChargeRecords::CostText(const CAuxChargeService& service) {
  if (!service.hasCost) return {};
  char text[16];
  // The cents are padded to two digits: 5 gives "0,05" and 65535 gives "655,35".
  std::snprintf(text, sizeof text, "%u,%02u", static_cast<unsigned>(service.cost / 100),
                static_cast<unsigned>(service.cost % 100));
  return text;
}
