#include "rules/TrunkRules.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "extensions/Extension.h"
#include "extensions/KeyReferences.h"
#include "image/ConfigImage.h"
#include "rules/ReferenceClearing.h"
#include "rules/StoppedErase.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "system/PortLabel.h"
#include "trunks/BarringRecords.h"
#include "trunks/ItemFields.h"
#include "trunks/RouteRecords.h"
#include "rules/TrunkCompanies.h"
#include "trunks/TrunkKeyLists.h"
#include "trunks/TrunkLineRecords.h"
#include "trunks/TrunkNumber.h"
#include "trunks/TrunkNumberRecords.h"
#include "extensions/ExtensionTokens.h"

namespace {

constexpr std::uint16_t kRouteZeroKey = 0x0300;

// The remote-access route of the system names the key: it becomes 0 (no
// route).
[[nodiscard]] bool ClearRemoteAccessRoute(std::uint16_t key) {
  if (!DataMem().Lookup(TOKEN_REMOTE_ACCESS_ROUTE, ID_SYSTEM)) return true;
  if (GetNumberParam(ID_SYSTEM, TOKEN_REMOTE_ACCESS_ROUTE) != key) return true;
  return SetNumberParam(TOKEN_REMOTE_ACCESS_ROUTE, ID_SYSTEM, 0);
}

// Every extension whose default route is the key loses it (item 0x0114
// deleted); the route's bit leaves the route mask of every working mode of
// the extension's company (masks written, also when they become 0). The
// setters apply what is stored (an item the PBX announced meanwhile
// included), and the extension is found again by key after each wait.
[[nodiscard]] bool ClearRouteInExtensions(std::uint16_t key) {
  const std::uint32_t bit = 1u << (key & 31);
  const CExtensionRecords& extensions = TheConfigImage().extensions;
  const auto snapshot = extensions.ByKey();  // the keys as they are now
  for (const std::uint16_t extKey : snapshot.Keys()) {
    const CExtension* ext = extensions.FindByKey(extKey);
    if (ext && ext->defaultRoute == key && !DeleteParam(TOKEN_EXT_DEFAULT_ROUTE, extKey)) return false;
    ext = extensions.FindByKey(extKey);
    if (!ext) continue;
    for (int m : TheConfigImage().companies.ModeNumbers(ext->company)) {
      const auto mode = static_cast<std::size_t>(m);
      const CExtension* now = extensions.FindByKey(extKey);
      if (!now || !(now->routes[mode] & bit)) continue;
      const std::uint32_t mask = now->routes[mode] & ~bit;
      if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_EXT_ROUTES | m), extKey, mask)) return false;
    }
  }
  return true;
}

}  // namespace

// Items go before memory: each erase deletes its record's items and clears
// what names it, and forgets the record last, once nothing is left at its
// key (what the PBX announced there meanwhile is deleted too). A delete the
// user stops at leaves the record listed with the items still stored.

namespace {

bool EraseBarringTableSteps(CBarringTableRecords& tables, std::uint16_t key) {
  // 1. Its item.
  if (!DeleteParam(TOKEN_BARRING_LISTS, key)) return false;
  // 2. The extensions' barring masks of every working mode of their company:
  // each mask written, the extension found again after each wait.
  const std::uint32_t bit = 1u << (key & 31);
  using Masks = decltype(CExtension::trunkBarring);
  static constexpr std::array<std::pair<Masks CExtension::*, std::uint16_t>, 3> kMasks = {{
      {&CExtension::trunkBarring, TOKEN_EXT_TRUNK_BARRING},
      {&CExtension::extensionBarring, TOKEN_EXT_EXTENSION_BARRING},
      {&CExtension::lockedBarring, TOKEN_EXT_LOCKED_BARRING},
  }};
  const CExtensionRecords& extensions = TheConfigImage().extensions;
  const auto snapshot = extensions.ByKey();  // the keys as they are now
  for (const std::uint16_t extKey : snapshot.Keys()) {
    const CExtension* ext = extensions.FindByKey(extKey);
    if (!ext) continue;
    for (int m : TheConfigImage().companies.ModeNumbers(ext->company)) {
      const auto mode = static_cast<std::size_t>(m);
      for (const auto& [masks, token] : kMasks) {
        const CExtension* now = extensions.FindByKey(extKey);
        if (!now || !((now->*masks)[mode] & bit)) continue;
        const std::uint32_t mask = (now->*masks)[mode] & ~bit;
        if (!SetNumberParam(static_cast<std::uint16_t>(token | m), extKey, mask)) return false;
      }
    }
  }
  // 3. The record, once nothing is left at its key.
  if (!DeleteItemsOf({&key, 1}, {{0x2C00, 0xFF00, {}}})) return false;
  tables.RemoveRecord(key);
  return true;
}

}  // namespace

bool EraseBarringTable(CBarringTableRecords& tables, std::uint16_t key) {
  // Stopped part way: the table as its items left make it.
  return EraseBarringTableSteps(tables, key) ||
         RebuildFromStoredItems(key, {{0x2C00, 0xFF00, {}}}, [&tables, key] { tables.RemoveRecord(key); });
}

namespace {

[[nodiscard]] bool EraseRouteSteps(CRouteRecords& routes, std::uint16_t key) {
  // 1. Its items.
  if (!DeleteParamsOfIds(&key, 1, 0x2300, 0xFF00)) return false;
  // 2. The remote-access route of the system.
  if (!ClearRemoteAccessRoute(key)) return false;
  // 3., 4. What other tables hold of the route (carriers' selections,
  // network nodes, diversions ...).
  if (!EraseReferencesTo(key)) return false;
  // 5. The extensions' default routes and route masks.
  if (!ClearRouteInExtensions(key)) return false;
  // 6. The record, once nothing is left at its key.
  if (!DeleteParamsOfIds(&key, 1, 0x2300, 0xFF00)) return false;
  routes.RemoveRecord(key);
  return true;
}

[[nodiscard]] bool EraseTrunkLineSteps(CTrunkLineRecords& lines, std::uint16_t key) {
  if (!DeleteParamsOfIds(&key, 1, 0x2000, 0xFF00)) return false;
  if (!EraseReferencesTo(key)) return false;
  if (!DeleteParamsOfIds(&key, 1, 0x2000, 0xFF00)) return false;
  lines.RemoveRecord(key);
  return true;
}

}  // namespace

bool EraseRoute(CRouteRecords& routes, std::uint16_t key) {
  // Stopped part way: the route as its items left make it.
  return EraseRouteSteps(routes, key) ||
         RebuildFromStoredItems(key, {{0x2300, 0xFF00, {}}}, [&routes, key] { routes.RemoveRecord(key); });
}

namespace {

// The line's key leaves the key list stored at the item again (a list the
// creation made, left empty, goes).
[[nodiscard]] bool LeaveKeyList(std::uint16_t token, std::uint16_t id, std::uint16_t key, bool madeByCreation) {
  const std::vector<std::uint16_t> stored = store::StoredKeyList(token, id);
  std::vector<std::uint16_t> left = stored;
  std::erase(left, key);
  if (left.size() == stored.size()) return true;
  return store::SetKeySetOnStored(token, id, stored, left, madeByCreation);
}

// Route 0 takes the line: its stored list grows by the key (a route 0 that
// does not exist yet is created, holding only this key, when the item is
// applied).
[[nodiscard]] bool JoinRouteZero(std::uint16_t key) {
  std::vector<std::uint16_t> routeLines = store::StoredKeyList(TOKEN_ROUTE_TRUNK_LINES, kRouteZeroKey);
  if (std::find(routeLines.begin(), routeLines.end(), key) == routeLines.end()) routeLines.push_back(key);
  return SetTextParam(TOKEN_ROUTE_TRUNK_LINES, kRouteZeroKey, PbxText::Stored(KeyListText(routeLines)));
}

// The line's later writes: the trunk number's and route 0's lists take its
// key, each only while the line is still the creation's. When another
// user's line takes the key while one of them waits, the lists it joined
// give the key up again.
[[nodiscard]] store::Creation AssignNewLine(store::CreationWrites& writes, std::uint16_t key,
                                            std::optional<std::uint16_t> trunkNumberKey) {
  struct Joined {
    std::uint16_t token, id;
    bool made;  // the list item was not stored before
  };
  std::vector<Joined> joined;
  const auto join = [&](std::uint16_t token, std::uint16_t id, const std::function<bool()>& write) {
    const store::Creation held = writes.Result();
    if (held != store::Creation::Created) return held;
    const bool made = !store::IsStored(token, id);
    if (!write()) return store::Creation::Stopped;
    joined.push_back({token, id, made});
    return store::Creation::Created;
  };
  store::Creation made = store::Creation::Created;
  if (trunkNumberKey)
    made = join(TOKEN_TKN_LINES, *trunkNumberKey,
                [&] { return TheConfigImage().trunkNumbers.AddLineToNumber(*trunkNumberKey, key); });
  if (made == store::Creation::Created)
    made = join(TOKEN_ROUTE_TRUNK_LINES, kRouteZeroKey, [&] { return JoinRouteZero(key); });
  // Another user's line may have come while the last list waited.
  if (made == store::Creation::Created) made = writes.Result();
  if (made != store::Creation::KeyTaken) return made;
  for (auto j = joined.rbegin(); j != joined.rend(); ++j)
    if (!LeaveKeyList(j->token, j->id, key, j->made)) return store::Creation::Stopped;
  return store::Creation::KeyTaken;
}

}  // namespace

store::Creation CreateTrunkLine(CTrunkLineRecords& lines, std::uint16_t key, std::uint16_t code, bool assign,
                                bool ipLine, std::optional<std::uint16_t> trunkNumberKey) {
  // A key is never created twice; the line is listed with its key only
  // before its first write, so that what the PBX announces for it meanwhile
  // lands in it. Port and options reach it as their items are applied.
  if (!lines.AddKeyOnly(key)) return store::Creation::KeyTaken;
  store::CreationWrites writes;
  store::Creation made = writes.CreateNumber(TOKEN_TRUNK_LINE_PORT, key, code);
  if (made == store::Creation::Created) {
    if (ipLine) writes.Number(TOKEN_TRUNK_LINE_OPTIONS, key, kNewIpLineOptions);
    made = assign ? AssignNewLine(writes, key, trunkNumberKey) : writes.Result();
  }
  // Refused or taken back: the line goes again, unless the PBX holds items
  // of it.
  if (made != store::Creation::Created && !HasItemsOfId(key, 0x2000, 0xFF00)) lines.RemoveRecord(key);
  return made;
}

bool EraseTrunkLine(CTrunkLineRecords& lines, std::uint16_t key) {
  // Stopped part way: the line as its items left make it.
  return EraseTrunkLineSteps(lines, key) ||
         RebuildFromStoredItems(key, {{0x2000, 0xFF00, {}}}, [&lines, key] { lines.RemoveRecord(key); });
}

bool EraseTrunkNumber(CTrunkNumberRecords& numbers, std::uint16_t key) {
  // What names the number goes first: DeleteRecord forgets the record last.
  if (!EraseReferencesTo(key)) return false;
  return numbers.DeleteRecord(key);
}

bool EraseTrunkLinesOnPort(CTrunkLineRecords& lines, unsigned card, unsigned port, int* removed) {
  if (removed) *removed = 0;
  for (;;) {
    const auto& records = lines.Records();
    // Another node's lines carry that node's codes: only this system's go.
    auto it = std::find_if(records.begin(), records.end(),
                           [&](const auto& line) { return CTrunkLineRecords::IsLocalLineAt(*line, card, port); });
    if (it == records.end()) return true;
    const std::uint16_t key = (*it)->key;
    if (!EraseTrunkLine(lines, key)) return false;
    if (!ClearKeysPointingTo(TheConfigImage().extensions, kKeyTypeObject, {key})) return false;
    if (removed) ++*removed;
  }
}

