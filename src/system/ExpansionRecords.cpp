#include "system/ExpansionRecords.h"

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/RecordText.h"
#include "ui_helpers/DottedAddress.h"
#include "ui_helpers/FreeIds.h"

std::string CExpansion::FormatLabel() const {
  return std::to_string(Number()) + "-" + (name.empty() ? FormatIpDotted(ipAddress) : name.Bytes());
}

void CExpansionRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                               std::uint16_t length) {
  // The record of that id, else a new one (address 0, no name, type 12).
  CExpansion& exp = records_.FindOrAdd(id);
  switch (token) {
    case TOKEN_EXP_ADDRESS: exp.ipAddress = ParseHexValue(value, length); break;
    case TOKEN_EXP_TYPE: exp.type = static_cast<std::int32_t>(ParseHexValue(value, length)); break;
    case TOKEN_EXP_NAME: exp.name = PbxText::Held(ValueText(value, length, CExpansion::kNameMax)); break;
    default: break;
  }
}

bool CExpansionRecords::HoldsItems(std::uint16_t id) {
  return DataMem().Lookup(TOKEN_EXP_ADDRESS, id) || DataMem().Lookup(TOKEN_EXP_TYPE, id) ||
         DataMem().Lookup(TOKEN_EXP_NAME, id);
}

void CExpansionRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  CExpansion* exp = records_.FindToLoad(id);
  if (!exp) return;
  const CExpansion absent;
  switch (token) {
    case TOKEN_EXP_ADDRESS: exp->ipAddress = absent.ipAddress; break;
    case TOKEN_EXP_TYPE: exp->type = absent.type; break;
    case TOKEN_EXP_NAME: exp->name = absent.name; break;
    default: break;
  }
  // Nobody holds an expansion's record across a write: once none of its
  // items is stored it goes, as a read would not make it.
  if (!HoldsItems(id)) records_.RemoveRecord(id);
}

void CExpansionRecords::DescribeRecords(std::string& out) const {
  for (std::uint16_t id : recordtext::SortedKeys(records_.Ids())) {
    const CExpansion& exp = *FindByKey(id);
    recordtext::Line(out, "expansion", id).Num("address", exp.ipAddress).Num("type", exp.type).Text("name", exp.name.Bytes());
  }
}

std::vector<std::uint32_t> CExpansionRecords::UsedIds() const {
  std::vector<std::uint32_t> ids = records_.Ids<std::uint32_t>();
  ids.insert(ids.begin(), kExpansionIdBase);
  return ids;
}

std::optional<std::string> CExpansionRecords::Label(std::uint16_t id) const {
  if (const CExpansion* exp = FindByKey(id)) return exp->FormatLabel();
  return std::nullopt;
}

unsigned CExpansionRecords::FreeKey() const {
  std::vector<std::uint32_t> used = UsedIds();
  return FindFirstFreeId(used, kExpansionIdBase, kMaxExpansionNumber);
}

store::Creation CExpansionRecords::Add(unsigned number, std::uint32_t address, const PbxText& name, int type) {
  const auto id = static_cast<std::uint16_t>(kExpansionIdBase | (number & 0xFF));
  // An expansion is listed while an item of it is stored.
  if (FindByKey(id)) return store::Creation::KeyTaken;
  store::CreationWrites writes;
  if (writes.CreateNumber(TOKEN_EXP_ADDRESS, id, address) == store::Creation::Created) {
    writes.Text(TOKEN_EXP_NAME, id, name.Cut(CExpansion::kNameMax));
    writes.Number(TOKEN_EXP_TYPE, id, static_cast<std::uint32_t>(type));
  }
  return writes.Result();
}

bool CExpansionRecords::DeleteRecord(std::uint16_t id) {
  // The items (and what the PBX announced of it meanwhile); ForgetItem lets
  // the record go once none is left, so a refused delete leaves it only while
  // an item of it is still stored.
  return DeleteParamsOfIds(&id, 1, 0x3C00, 0xFF00);
}

