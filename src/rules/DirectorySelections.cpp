/*
 * Takes a route or trunk line out of the directory entries that select it, public directory first,
 * then each extension's private one. Both passes collect the matching entries, then look each one
 * up again and write it with selection 0. A failed write ends the work and leaves earlier entries
 * cleared, so a repeated call finds only those that still select the key.
 */
#include "rules/DirectorySelections.h"

#include <string>
#include <utility>
#include <vector>

#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "image/ConfigImage.h"
#include "platform/PbxText.h"
#include "system/PublicDirRecords.h"

namespace {

constexpr std::uint16_t kNoSelection = 0;

bool IsRouteOrTrunkLineKey(std::uint16_t key) { return (key & 0xFF00) == 0x0300 || (key & 0xC000) == 0x4000; }

bool ClearPublicSelections(std::uint16_t key) {
  CPublicDirRecords& directory = TheConfigImage().publicDir;
  // The indices first: a write may wait for the PBX.
  std::vector<std::uint16_t> selecting;
  for (const auto& entry : directory.Records())
    if (entry->routeSelection == key) selecting.push_back(entry->index);
  for (std::uint16_t index : selecting) {
    const CPublicDirEntry* entry = directory.FindByKey(index);
    // The entry may have gone or changed its selection during an earlier write; then there is
    // nothing left to clear.
    if (!entry || entry->routeSelection != key) continue;
    const PbxText number = PbxText::Held(entry->number), name = entry->name;
    const int area = entry->area;
    if (!directory.SaveEntry(index, number, name, kNoSelection, area)) return false;
  }
  return true;
}

bool ClearPrivateSelections(std::uint16_t key) {
  CExtensionRecords& extensions = TheConfigImage().extensions;
  // Owner and index first: a write may wait for the PBX and move the lists.
  std::vector<std::pair<std::uint16_t, std::uint8_t>> selecting;
  for (const auto& ext : extensions.Records())
    for (const CPrivDirEntry& entry : ext->privateDirectory)
      if (entry.selection == key) selecting.emplace_back(ext->key, entry.index);
  for (const auto& [owner, index] : selecting) {
    const CExtension* ext = extensions.FindByKey(owner);
    const CPrivDirEntry* entry = ext ? ext->FindEntryByIndex(index) : nullptr;
    if (!entry || entry->selection != key) continue;
    if (!extensions.WritePrivDirEntry(owner, index, kNoSelection, PbxText::Held(entry->number),
                                      entry->name))
      return false;
  }
  return true;
}

}  // namespace

bool ClearDirectorySelectionsTo(std::uint16_t key) {
  // Other keys count as done. This also keeps out key 0, which equals kNoSelection and would match
  // each entry that has no selection.
  if (!IsRouteOrTrunkLineKey(key)) return true;
  return ClearPublicSelections(key) && ClearPrivateSelections(key);
}
