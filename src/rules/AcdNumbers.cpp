/*
 * Reads and changes the ACD numbers held by extensions and call groups in the configuration image.
 * An owner is given by its key, and an entry by an index that forms the low part of its parameter
 * token. Adding, modifying and deleting go through the parameter setters and never edit the list
 * here. The remaining functions only search or collect entries across the image's records.
 */
#include "rules/AcdNumbers.h"

#include <algorithm>
#include <array>

#include "extensions/Extension.h"
#include "groups/CallGroup.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"

namespace {

std::uint16_t AcdToken(std::uint8_t index) { return static_cast<std::uint16_t>(TOKEN_ACD_NUMBER | index); }

std::string CutName(std::string_view text) { return std::string(text.substr(0, kNamedEntryMaxName)); }

const NamedEntry* FindAcdEntry(const NamedList& list, std::uint8_t index) {
  // Entries are matched by their number, not by their position in the list. The pointer returned
  // is into `list` and holds only while the list is unchanged.
  auto it = std::find_if(list.begin(), list.end(), [index](const NamedEntry& e) { return e.number == index; });
  return it == list.end() ? nullptr : &*it;
}

void CollectFrom(const NamedList& list, std::uint16_t key, std::uint16_t ownerKey, int skipIndex,
                 std::vector<std::string>& other, std::vector<std::string>& own) {
  for (const NamedEntry& entry : list) {
    // The skipped entry is left out of both collections, but only for its owner; the same index
    // under another owner is still collected.
    if (key == ownerKey && entry.number == skipIndex) continue;
    other.push_back(entry.name);
    if (key == ownerKey) own.push_back(entry.name);
  }
}

}  // namespace

const NamedList* AcdListOf(std::uint16_t ownerKey) {
  // The top bit marks an extension key and is tested first; otherwise the top three bits must
  // equal the group class. Other keys, and keys without a record, give null.
  if (ownerKey & 0x8000) {
    const CExtension* ext = TheConfigImage().extensions.FindByKey(ownerKey);
    return ext ? &ext->acdNumbers : nullptr;
  }
  if ((ownerKey & 0xE000) == kGroupCodeClass) {
    const CCallGroup* group = TheConfigImage().groups.FindByKey(ownerKey);
    return group ? &group->acdNumbers : nullptr;
  }
  return nullptr;
}

std::optional<std::uint8_t> FreeAcdIndex(const NamedList& list) {
  std::array<bool, kAcdNumbersMax> used{};
  for (const NamedEntry& entry : list) used[entry.number] = true;
  // The lowest gap is taken: with 0, 1 and 3 in use the result is 2.
  for (std::size_t i = 0; i < used.size(); ++i)
    if (!used[i]) return static_cast<std::uint8_t>(i);
  return std::nullopt;
}

AcdAddResult AddAcdNumber(const NamedList& list, std::uint16_t ownerKey, std::string_view number, std::uint8_t& index) {
  const std::optional<std::uint8_t> free = FreeAcdIndex(list);
  // `index` is set only on Added; on Full or WriteFailed the caller's value stays as it was.
  if (!free) return AcdAddResult::Full;
  const std::string text = CutName(number);
  // The stored item gives the entry (the PBX may have sent another value for
  // it while the write waited): `list` is not touched after the write.
  if (!SetTextParam(AcdToken(*free), ownerKey, PbxText::Stored(text))) return AcdAddResult::WriteFailed;
  index = *free;
  return AcdAddResult::Added;
}

// The write or delete waits for the PBX, whose items may change the list
// (or free its owner) meanwhile: the applied item sets or takes the entry,
// and `list` is not touched after the wait.
bool ModifyAcdNumber(const NamedList& list, std::uint16_t ownerKey, std::uint8_t index, std::string_view number) {
  // Only an existing entry can be modified; without this test the write would go out for an index
  // the list does not have.
  if (!FindAcdEntry(list, index)) return false;
  return SetTextParam(AcdToken(index), ownerKey, PbxText::Stored(CutName(number)));
}

bool DeleteAcdNumber(const NamedList& list, std::uint16_t ownerKey, std::uint8_t index) {
  // An entry already gone counts as deleted and nothing is sent, unlike ModifyAcdNumber, which
  // fails on a missing one.
  if (!FindAcdEntry(list, index)) return true;
  return DeleteParam(AcdToken(index), ownerKey);
}

// The mask 0xFF00 leaves the index byte out of the comparison, so one call covers the owner's
// entries whatever their index.
bool DeleteAcdItemsOf(std::uint16_t ownerKey) { return DeleteParamsOfIds(&ownerKey, 1, TOKEN_ACD_NUMBER, 0xFF00); }

void CollectOtherEntryNames(std::uint16_t ownerKey, int skipIndex, std::vector<std::string>& other,
                            std::vector<std::string>& own) {
  // Both are emptied first, so nothing from an earlier call remains. The owner's names go into
  // `own` and also into `other`, which spans all extensions and groups.
  other.clear();
  own.clear();
  for (const auto& ext : TheConfigImage().extensions.Records())
    CollectFrom(ext->acdNumbers, ext->key, ownerKey, skipIndex, other, own);
  for (const auto& group : TheConfigImage().groups.Records())
    CollectFrom(group->acdNumbers, group->code, ownerKey, skipIndex, other, own);
}

std::string FirstExtensionWithAcdNumber(std::string_view number) {
  // Only extensions are searched, in record order, and the whole text must match; a number held
  // just by a group gives kAcdUnknownOwner.
  for (const auto& ext : TheConfigImage().extensions.Records())
    for (const NamedEntry& entry : ext->acdNumbers)
      if (entry.name == number) return ext->number;
  return kAcdUnknownOwner;
}
