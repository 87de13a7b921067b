#include "trunks/RouteRecords.h"

#include <algorithm>
#include <utility>
#include <unordered_set>

#include "platform/Texts.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "trunks/ItemFields.h"
#include "store/RecordText.h"
#include "ui_helpers/ValueLists.h"

namespace {

// A trunk line's key, the only kind a route lists.
bool IsRouteLineKey(std::uint16_t key) { return (key & 0xC000) == 0x4000; }

}  // namespace

// ---- CRoute ----

std::string CRoute::FormatType() const {
  switch (type) {
    case kRouteTypeFixed: return platform::LoadText(205);       // Fixed
    case kRouteTypeSequential: return platform::LoadText(206);  // Sequential
    default: return "?";
  }
}

void CRoute::SetFieldFromText(std::uint16_t token, const std::uint8_t* value, std::uint16_t length) {
  switch (token) {
    case TOKEN_ROUTE_TRUNK_LINES: {
      trunkLines.clear();
      std::unordered_set<std::uint16_t> listed;
      for (std::string_view field : SplitValueFields(value, length)) {
        if (field.empty()) break;
        const auto line = static_cast<std::uint16_t>(
            ParseHexValue(reinterpret_cast<const std::uint8_t*>(field.data()), field.size()));
        if (listed.insert(line).second) trunkLines.push_back(line);
      }
      break;
    }
    case TOKEN_ROUTE_TYPE:
      type = static_cast<int>(ParseHexValue(value, length));
      break;
    case TOKEN_ROUTE_MAX_CALLS:
      maxCalls = static_cast<int>(ParseHexValue(value, length));
      maxCallsSet = 1;
      break;
    default:
      break;
  }
}

void CRoute::ForgetField(std::uint16_t token) {
  const CRoute absent(key);
  switch (token) {
    case TOKEN_ROUTE_TRUNK_LINES: trunkLines.clear(); break;
    case TOKEN_ROUTE_TYPE: type = absent.type; break;
    case TOKEN_ROUTE_MAX_CALLS:
      maxCallsSet = absent.maxCallsSet;
      maxCalls = absent.maxCalls;
      break;
    default: break;
  }
}

// ---- The table ----

void CRouteRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                              std::uint16_t length) {
  records_.FindOrAdd(id).SetFieldFromText(token, value, length);
}

void CRouteRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (CRoute* route = records_.FindToLoad(id)) route->ForgetField(token);
}

void CRouteRecords::DescribeRecords(std::string& out) const {
  for (std::uint16_t key : recordtext::SortedKeys(records_)) {
    const CRoute& route = *FindByKey(key);
    recordtext::Line(out, "route", key)
        .Num("type", route.type)
        .Numbers("lines", route.trunkLines)
        .Num("limit", route.maxCallsSet)
        .Num("calls", route.maxCalls);
  }
}

void CRouteRecords::Clear() { records_.Clear(); }

bool CRouteRecords::DeleteReferencesTo(std::uint16_t key) {
  if (!IsRouteLineKey(key)) return true;
  for (const CRoute& route : std::as_const(records_).ByKey()) {
    if (std::find(route.trunkLines.begin(), route.trunkLines.end(), key) == route.trunkLines.end()) continue;
    // The list without the line is written; the route takes it when applied.
    std::vector<std::uint16_t> lines = route.trunkLines;
    std::erase(lines, key);
    if (!WriteTrunkLines(route.key, lines)) return false;
  }
  return true;
}

bool CRouteRecords::RemoveRecord(std::uint16_t key) { return records_.RemoveRecord(key); }

bool CRouteRecords::DeleteRecord(std::uint16_t key) {
  const bool gone = DeleteItemsOf({&key, 1}, {{0x2300, 0xFF00, std::nullopt}});
  // Forgotten last, with no wait in between; a stopped erase builds the
  // route again from what is still stored of it.
  records_.RemoveRecord(key);
  if (gone) return true;
  for (const sConfigKey item : DataMem().Keys())
    if (IdOfKey(item) == key && (TokenOfKey(item) & 0xFF00) == 0x2300)
      if (const CDataMemRec* rec = DataMem().Lookup(item)) ApplyItem(TokenOfKey(item), key, rec->Value(), rec->ValueLength());
  return false;
}

std::vector<std::uint16_t> CRouteRecords::CollectKeys() const { return records_.Ids(); }

std::optional<std::string> CRouteRecords::Label(std::uint16_t key) const {
  const CRoute* route = FindByKey(key);
  if (!route) return std::nullopt;
  return std::to_string(route->GetNumber());
}

int CRouteRecords::FreeKey() const {
  std::vector<std::uint16_t> numbers;
  for (const auto& route : Records()) numbers.push_back(route->GetNumber());
  return trunks::LowestFreeNumber(numbers, kMaxRoutes - 1);
}

bool CRouteRecords::Add(std::uint16_t key, int type) { return Create(key, type) == store::Creation::Created; }

store::Creation CRouteRecords::Create(std::uint16_t key, int type) {
  // A new route is listed with its key only before its first write, so that
  // what the PBX announces for it meanwhile lands in it.
  // Its later write goes on only while the key is the creation's.
  if (!records_.Add(std::make_unique<CRoute>(key))) return store::Creation::KeyTaken;
  store::CreationWrites writes;
  if (writes.CreateNumber(TOKEN_ROUTE_TYPE, key, static_cast<std::uint32_t>(type)) == store::Creation::Created)
    writes.Text(TOKEN_ROUTE_TRUNK_LINES, key, PbxText());
  const store::Creation created = writes.Result();
  // Refused or taken back: the route goes again, unless the PBX holds items
  // of it.
  if (created != store::Creation::Created && !HasItemsOfId(key, 0x2300, 0xFF00)) records_.RemoveRecord(key);
  return created;
}

bool CRouteRecords::WriteTrunkLines(std::uint16_t key, const std::vector<std::uint16_t>& lines) {
  return SetTextParam(TOKEN_ROUTE_TRUNK_LINES, key, PbxText::Stored(JoinWordArray(lines)));
}

