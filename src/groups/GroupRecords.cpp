#include "groups/GroupRecords.h"

#include <algorithm>
#include <set>

#include "extensions/ExtensionDiversions.h"
#include "platform/Texts.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/VoiceMailPorts.h"
#include "store/RecordText.h"
#include "ui_helpers/NumberingConflicts.h"
#include "ui_helpers/ValueLists.h"

namespace {

constexpr unsigned kOperatorNameId = 203;  // OPERATOR
constexpr const char* kOperatorNumber = "690";
constexpr unsigned kIndexProposalMaxRecent = 127;

constexpr unsigned kInvalidNumberId = 187;  // Invalid number!
constexpr unsigned kNumberUsedId = 188;     // Number already used!
constexpr unsigned kPrefixUsedId = 189;     // Invalid number because containing prefix already used!

// Writes a key list, or deletes its item when the list is empty.
[[nodiscard]] bool WriteKeyList(std::uint16_t token, std::uint16_t id, const std::vector<std::uint16_t>& keys) {
  if (keys.empty()) return DeleteParam(token, id);
  return SetTextParam(token, id, PbxText::Stored(JoinWordArray(keys)));
}

// Removes the key from the list; true when it was there.
bool EraseKey(std::vector<std::uint16_t>& keys, std::uint16_t key) {
  const auto it = std::find(keys.begin(), keys.end(), key);
  if (it == keys.end()) return false;
  keys.erase(it);
  return true;
}

}  // namespace

// ---- The image's table ----

std::vector<TokenRange> CGroupRecords::TokenRanges() const {
  return {TokenClassRange(0x24), TokenClassRange(0x29)};
}

bool CGroupRecords::TakesItem(std::uint16_t token, std::uint16_t id) const {
  // Class 0x29 holds the ACD numbers of extensions and of groups.
  return ClassOfToken(token) != 0x29 || IsGroupKey(id);
}

void CGroupRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                              std::uint16_t length) {
  const std::uint8_t cls = ClassOfToken(token);
  if (cls == 0x24) {
    FindOrAdd(id).SetItem(token, value, length);
    return;
  }
  if (cls == 0x29 && TakesItem(token, id)) FindOrAdd(id).SetAcdItem(static_cast<std::uint8_t>(token & 0xFF), value, length);
}

void CGroupRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (!TakesItem(token, id)) return;
  if (CCallGroup* group = FindToLoad(id)) group->ForgetItem(token);
}

void CGroupRecords::DescribeRecords(std::string& out) const {
  for (std::uint16_t code : recordtext::SortedKeys(records_)) {
    const CCallGroup& g = *FindByKey(code);
    recordtext::Line line(out, "group", code);
    line.Text("number", g.number)
        .Text("name", g.name.Bytes())
        .Num("type", g.type)
        .Num("options", g.options)
        .Numbers("members", g.members)
        .Numbers("excluded", g.excluded)
        .Opt("max-calls", g.maxCalls)
        .Opt("time-diversion", g.timeDiversionTimeout);
    for (std::size_t d = 0; d < g.diversions.size(); ++d) {
      const CDiversionEntry& div = g.diversions[d];
      line.Num("div" + std::to_string(d), div.kind).Num("to", div.target).Texts("numbers", div.numbers);
    }
    for (const NamedEntry* entry : recordtext::ByNumber(g.acdNumbers, &NamedEntry::number)) line.Num("acd", entry->number).Text("n", entry->name);
  }
}

void CGroupRecords::Clear() { records_.Clear(); }

bool CGroupRecords::DeleteReferencesTo(std::uint16_t key) {
  if (!ClearDiversionsTo(key)) return false;
  if (!(key & 0x8000)) return true;
  // An extension: the voice mail its groups reached through it, then its
  // memberships.
  if (const VoiceMailPortEntry* entry = voiceMailPorts_ ? FindPortRecord(*voiceMailPorts_, 0, 1) : nullptr)
    if (!ClearVoiceMailDiversionsOf(entry->value, key)) return false;
  return DeleteMember(key);
}

// ---- Records ----

CCallGroup& CGroupRecords::FindOrAdd(std::uint16_t code) { return records_.FindOrAdd(code, ""); }

std::vector<std::uint16_t> CGroupRecords::CollectCodes() const { return records_.Ids(); }

bool CGroupRecords::RemoveRecord(std::uint16_t code) { return records_.RemoveRecord(code); }

// ---- Creation and deletion ----

const CCallGroup* CGroupRecords::Add(std::uint16_t code, const PbxText& number, const PbxText& name, int type) {
  return Create(code, number, name, type) == store::Creation::Created ? FindByKey(code) : nullptr;
}

store::Creation CGroupRecords::Create(std::uint16_t code, const PbxText& number, const PbxText& name, int type) {
  if (FindByKey(code)) return store::Creation::KeyTaken;
  // The group is listed with its key only before the first write, so that
  // items the PBX sends for it meanwhile land in it; each field comes from
  // its stored item.
  AddForCreation(code);
  store::CreationWrites writes;
  if (writes.CreateText(TOKEN_GROUP_NUMBER, code, number.Cut(CCallGroup::kNumberMax)) == store::Creation::Created) {
    writes.Text(TOKEN_GROUP_NAME, code, name.Cut(CCallGroup::kNameMax));
    writes.Number(TOKEN_GROUP_TYPE, code, static_cast<std::uint32_t>(type));
  }
  const store::Creation created = writes.Result();
  // Refused or taken back: the group goes again, unless the PBX holds items
  // of it.
  if (created != store::Creation::Created && !HasItemsOfId(code, 0x2400, 0xFF00) && !HasItemsOfId(code, 0x2900, 0xFF00))
    RemoveRecord(code);
  return created;
}

bool CGroupRecords::CreateOperatorGroup() {
  constexpr std::uint16_t code = kOperatorGroupCode;
  // Listed with its code only before the first write, so that what the PBX
  // announces for it meanwhile lands in it; each field comes from its item.
  RemoveRecord(code);
  AddForCreation(code);
  if (!SetTextParam(TOKEN_GROUP_NUMBER, code, PbxText::Stored(kOperatorNumber))) {
    if (!HasItemsOfId(code, 0x2400, 0xFF00) && !HasItemsOfId(code, 0x2900, 0xFF00)) RemoveRecord(code);
    return false;
  }
  if (!SetTextParam(TOKEN_GROUP_NAME, code, PbxText::FromProgramText(platform::LoadText(kOperatorNameId)).Cut(CCallGroup::kNameMax)))
    return false;
  return SetNumberParam(TOKEN_GROUP_OPTIONS, code, kGroupOptQueueTrunkCalls | kGroupOptQueueExtensionCalls);
}

// ---- Operations used by other tables and pages ----

bool CGroupRecords::ClearDiversionsTo(std::uint16_t key) {
  for (const CCallGroup& group : ByKey())
    if (!::ClearDiversionsTo(group.diversions, key, group.code, kGroupDivKeyTokens)) return false;
  return true;
}

bool CGroupRecords::ClearVoiceMailDiversionsOf(std::uint16_t voiceMailKey, std::uint16_t extensionKey) {
  for (const CCallGroup& group : ByKey()) {
    if (group.members.empty() || group.members.front() != extensionKey) continue;
    if (!::ClearDiversionsTo(group.diversions, voiceMailKey, group.code, kGroupDivKeyTokens)) return false;
  }
  return true;
}

bool CGroupRecords::DeleteMember(std::uint16_t key) {
  // Each list is written (or deleted) without the key first; the group takes
  // it from the stored item.
  const auto snapshot = records_.ByKey();  // the codes as they are now
  for (const std::uint16_t code : snapshot.Keys()) {
    for (const std::uint16_t token : {TOKEN_GROUP_MEMBERS, TOKEN_GROUP_EXCLUDED}) {
      const CCallGroup* group = FindByKey(code);
      if (!group) break;
      std::vector<std::uint16_t> keys = token == TOKEN_GROUP_MEMBERS ? group->members : group->excluded;
      if (EraseKey(keys, key) && !WriteKeyList(token, code, keys)) return false;
    }
  }
  return true;
}

// ---- Look-ups ----

std::optional<std::string> CGroupRecords::Label(std::uint16_t code) const {
  const CCallGroup* group = FindByKey(code);
  if (!group) return std::nullopt;
  return group->GetText().Bytes();
}

std::optional<std::string> CGroupRecords::Number(std::uint16_t code) const {
  const CCallGroup* group = FindByKey(code);
  if (!group) return std::nullopt;
  return group->number;
}

std::vector<std::string> CGroupRecords::GroupsWithMember(std::uint16_t extensionKey) const {
  std::vector<std::string> labels;
  for (const auto& group : Records())
    if (group->HasMember(extensionKey)) labels.push_back(group->GetText().Bytes());
  return labels;
}

bool CGroupRecords::HasMember(std::uint16_t code, std::uint16_t extensionKey) const {
  const CCallGroup* group = FindByKey(code);
  return group && group->HasMember(extensionKey);
}

// ---- Numbers and ids for a new group ----

bool CGroupRecords::ValidateGroupNumber(std::string_view text, bool checkPrefix, std::uint16_t ownCode,
                                        unsigned& errorId) const {
  std::uint64_t value = 0;
  if (!ParseGroupNumber(text, value)) {
    errorId = kInvalidNumberId;
    return false;
  }
  for (const auto& group : Records()) {
    if (group->code == ownCode) continue;
    if (group->number == text) {  // as dialled: "0690" is not "690"
      errorId = kNumberUsedId;
      return false;
    }
    if (checkPrefix && !group->number.empty() && HasNumberPrefix(text, group->number, false)) {
      errorId = kPrefixUsedId;
      return false;
    }
  }
  return true;
}

unsigned CGroupRecords::FirstFreeIndex(unsigned node) const {
  const unsigned generation = TheConfigState().PbxGeneration;
  const unsigned limit = std::min(GroupIndexMax(generation), kIndexProposalMaxRecent);
  std::set<unsigned> used;
  for (const auto& group : Records())
    if (GroupNodeOf(group->code, generation) == node) used.insert(GroupIndexOf(group->code, generation));
  unsigned index = 0;
  while (used.count(index)) {
    if (index == limit) return index;  // every proposable index is taken
    ++index;
  }
  return index;
}

std::string GroupQueuingText(const CCallGroup& group) {
  std::vector<std::string> parts;
  if (group.options & kGroupOptQueueExtensionCalls) parts.push_back(platform::LoadText(992));  // Queuing on extension call
  if (group.options & kGroupOptQueueTrunkCalls) parts.push_back(platform::LoadText(993));      // Queuing on trunk call
  return JoinList(parts, true);
}
