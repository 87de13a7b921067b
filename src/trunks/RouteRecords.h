#pragma once
// The routes of the configuration image: numbered, ordered lists of trunk
// lines for outgoing calls, each with a type and an optional limit of
// outgoing calls. Loaded from the items of class 0x23 (id = route key), in
// table order, which is also display order. The route module
// (ui/RouteTable.h) shows them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"
#include "store/StoredEdits.h"

constexpr std::uint16_t TOKEN_ROUTE_TRUNK_LINES = 0x2301;  // trunk-line keys, NUL-separated hex
constexpr std::uint16_t TOKEN_ROUTE_TYPE = 0x2302;         // 1 Fixed, 2 Sequential
constexpr std::uint16_t TOKEN_ROUTE_MAX_CALLS = 0x2303;    // limit of outgoing calls
constexpr std::uint16_t TOKEN_REMOTE_ACCESS_ROUTE = 0x2712;  // system item, id 0x0500; 0 no route
constexpr std::uint16_t kRouteKeyBase = 0x0300;
constexpr int kMaxRoutes = 32;
constexpr int kRouteTypeFixed = 1;
constexpr int kRouteTypeSequential = 2;

class CRoute {
 public:
  // The given key, type "Fixed", no trunk line, no limit of calls.
  explicit CRoute(std::uint16_t routeKey) : key(routeKey) {}

  std::uint16_t key;
  int type = kRouteTypeFixed;
  std::vector<std::uint16_t> trunkLines;  // in the order set by the user, no key twice
  int maxCallsSet = 0;                    // 1 when a limit is stored
  int maxCalls = 0;                       // meaningful only with the flag

  // The route number: the key with bits 8 and 9 cleared.
  std::uint16_t GetNumber() const { return static_cast<std::uint16_t>(key & 0xFCFF); }
  // "Fixed", "Sequential" or "?" in the current language.
  std::string FormatType() const;
  // Applies one item of the route: 0x2301 replaces the trunk-line keys (a
  // walk over the NUL-separated fields that ends at an empty one; a key
  // listed twice is kept once), 0x2302 the type, 0x2303 the limit. Other
  // tokens change nothing. The value is read within its length.
  void SetFieldFromText(std::uint16_t token, const std::uint8_t* value, std::uint16_t length);
  // The item is no longer stored: no trunk line, type "Fixed", no limit.
  void ForgetField(std::uint16_t token);
};

class CRouteRecords : public CConfigTable {
 public:
  // ---- The image's table ----
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x23)}; }
  // Every token of the class finds or creates the route of the id first.
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // The record stays: only its field goes back (CRoute::ForgetField).
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  void DescribeRecords(std::string& out) const override;
  void Clear() override;
  // A removed trunk line leaves the trunk-line list of every route that holds
  // it; the route's 0x2301 is written again with the remaining keys. False at
  // the first failed write.
  [[nodiscard]] bool DeleteReferencesTo(std::uint16_t key) override;

  // ---- Records ----
  const CRoute* FindByKey(std::uint16_t key) const { return records_.FindByKey(key); }
  bool Exists(std::uint16_t key) const { return FindByKey(key) != nullptr; }
  RecordsView<CRoute> Records() const { return records_.View(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) { records_.SortRecords(std::forward<Sort>(sort)); }
  std::size_t Count() const { return records_.Count(); }

  // ---- Look-ups and labels ----
  // Every route key in table order.
  std::vector<std::uint16_t> CollectKeys() const;
  // The route's number in decimal; nothing when the route does not exist.
  std::optional<std::string> Label(std::uint16_t key) const;
  // The lowest route number 0..31 that no route uses; 31 when all are used.
  int FreeKey() const;

  // ---- Operations ----
  // A new route with no trunk line: writes 0x2302 = type (also 1) and
  // 0x2301 = the empty text; the route takes them when they are applied.
  // The record is listed with its key only before
  // the first write and removed again when that write is refused, unless
  // the PBX holds items of it; a key already listed is refused (false).
  [[nodiscard]] bool Add(std::uint16_t key, int type);
  // As Add; the write of the list goes on only while the key is the
  // creation's (store::CreationWrites): KeyTaken when the key was found
  // taken, before or after the first write (what was written is taken back).
  [[nodiscard]] store::Creation Create(std::uint16_t key, int type);
  // Writes the route's 0x2301 with these trunk-line keys, in order: in
  // hexadecimal, joined by the field separator.
  [[nodiscard]] static bool WriteTrunkLines(std::uint16_t key, const std::vector<std::uint16_t>& lines);
  // Removes the record of that key from the table (its items are not
  // touched); false when there is none. The erase of a route with what the
  // other tables hold of it is a rule (EraseRoute, rules/TrunkRules.h).
  bool RemoveRecord(std::uint16_t key);
  // Erases a route that never was complete (a creation given no trunk
  // line): its own items only (class 0x23, looked for again until none is
  // left), then the record; what named its number before it was created
  // keeps naming it. False when a delete was refused and the user stopped:
  // the route is then as its stored items make it.
  [[nodiscard]] bool DeleteRecord(std::uint16_t key);

 private:
  // At most 32 routes: found by a scan.
  CKeyedRecords<CRoute, &CRoute::key> records_;
};
