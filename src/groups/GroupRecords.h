#pragma once
// The call groups of the configuration image in list order (the order of
// loading or creation, changed by every sort of the list view): found by
// code, loaded from their items, created, deleted with every reference to
// them, and the look-ups and labels other tables and pages use. The group
// module (ui/GroupTable.h) shows them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "groups/CallGroup.h"
#include "platform/PbxText.h"
#include "store/ConfigTable.h"
#include "store/StoredEdits.h"
#include "store/KeyedRecords.h"
#include "system/VoiceMailPorts.h"

class CGroupRecords : public CConfigTable {
 public:
  // ---- The image's table ----
  // Class 0x24, and the ACD numbers (class 0x29) of ids with bit 13 set and
  // bit 15 clear.
  std::vector<TokenRange> TokenRanges() const override;
  bool TakesItem(std::uint16_t token, std::uint16_t id) const override;
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // The record stays: only the field goes back (CCallGroup::ForgetItem).
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  void DescribeRecords(std::string& out) const override;
  void Clear() override;
  // The "OPERATOR" group of a new configuration.
  [[nodiscard]] bool ResetToNew() override { return CreateOperatorGroup(); }
  // A deleted group or extension: the groups' diversion slots that point at
  // the key are emptied; for an extension, the groups whose first member it
  // is also clear their diversions to the voice mail, and the key leaves
  // every member and exclusion list.
  [[nodiscard]] bool DeleteReferencesTo(std::uint16_t key) override;
  // The voice-mail ports whose voice mail the groups' diversions reach; the
  // image gives them.
  void UseVoiceMailPorts(VoiceMailPortList& ports) { voiceMailPorts_ = &ports; }

  // ---- Records ----
  // The group of that code, read-only; null when there is none.
  const CCallGroup* FindByKey(std::uint16_t code) const { return records_.FindByKey(code); }
  // The list, for loops that cannot wait for the PBX; a loop whose body
  // writes or deletes goes over ByKey() (see store/KeyedRecords.h).
  RecordsView<CCallGroup> Records() const { return records_.View(); }
  auto ByKey() const { return records_.ByKey(); }
  std::size_t Count() const { return records_.Count(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) { records_.SortRecords(std::forward<Sort>(sort)); }
  // The code of every group, in list order.
  std::vector<std::uint16_t> CollectCodes() const;

  // ---- Creation and deletion ----
  // A new group: listed with its code only, then its number (cut to 5), name
  // (cut to 15) and type written, the record taking each from its item. Null
  // when a write failed (a refused number takes the record away again,
  // unless the PBX holds items of it) or the code is taken.
  [[nodiscard]] const CCallGroup* Add(std::uint16_t code, const PbxText& number, const PbxText& name, int type);
  // The same, telling a code that is taken (before the first write, or by
  // another user's group announced during the later writes, which takes
  // back what was written) from a stopped write.
  [[nodiscard]] store::Creation Create(std::uint16_t code, const PbxText& number, const PbxText& name, int type);
  // The group "OPERATOR" (code 0x2000, number "690") of a new configuration:
  // listed with its code only (a group of that code already listed goes
  // first), then number, name and options (both queuing bits) written, the
  // record taking each from its item; the type stays Progressive without an
  // item. A refused first write takes the record away again, unless the
  // PBX holds items of it. False when a write failed.
  [[nodiscard]] bool CreateOperatorGroup();
  // Removes the record of the code from the list, keeping the others'
  // order (its items are not touched); false when there is none. The erase
  // of a group with its items and what the other tables hold of it is a rule
  // (EraseGroup, rules/GroupRules.h).
  bool RemoveRecord(std::uint16_t code);

  // ---- Operations used by other tables and pages ----
  // Empties every group's key slots that point at the key, deleting their
  // items. False at the first failed delete.
  [[nodiscard]] bool ClearDiversionsTo(std::uint16_t key);
  // The groups whose first member is the extension clear their key slots
  // that point at the voice mail, deleting their items. False at the first
  // failed delete.
  [[nodiscard]] bool ClearVoiceMailDiversionsOf(std::uint16_t voiceMailKey, std::uint16_t extensionKey);
  // The key leaves every member and exclusion list; each list that held it is
  // written again, or its item deleted when it is left empty. False at the
  // first failed request.
  [[nodiscard]] bool DeleteMember(std::uint16_t key);

  // ---- Look-ups ----
  // The label (number, "-" and the name when there is one) and the number of
  // the group of that code; nothing when there is no such group.
  std::optional<std::string> Label(std::uint16_t code) const;
  std::optional<std::string> Number(std::uint16_t code) const;
  // The labels of the groups, in list order, whose members include the key.
  std::vector<std::string> GroupsWithMember(std::uint16_t extensionKey) const;
  // Whether the group's members include the extension (false without group).
  bool HasMember(std::uint16_t code, std::uint16_t extensionKey) const;

  // ---- Numbers and ids for a new group ----
  // Whether the number may be used by the group `ownCode` (0 for a new
  // group); else false with the string id of the reason: 187 not a number,
  // 188 another group has that number as dialled ("0690" is not "690"), 189
  // (with `checkPrefix`) another group's number begins the text.
  bool ValidateGroupNumber(std::string_view text, bool checkPrefix, std::uint16_t ownCode,
                           unsigned& errorId) const;
  // The index proposed for a new group of the node: 0 when free, else the one
  // after the run of used indices from 0. It stays within the indices a code
  // can hold (0..63 up to PBX generation 5, 0..127 above); when the run fills
  // them the last index of the run comes back (taken; the dialog refuses it).
  unsigned FirstFreeIndex(unsigned node) const;

 private:
  // The loading side: the group of that code to change, or null; the group
  // of that code, a new record appended when there is none.
  CCallGroup* FindToLoad(std::uint16_t code) const { return records_.FindToLoad(code); }
  CCallGroup& FindOrAdd(std::uint16_t code);
  // A creation's record before its first write: appended with its code
  // only, so that what the PBX announces for the code meanwhile lands in it.
  void AddForCreation(std::uint16_t code) { FindOrAdd(code); }

  VoiceMailPortList* voiceMailPorts_ = nullptr;

  // At most a few hundred groups: found by a scan.
  CKeyedRecords<CCallGroup, &CCallGroup::code> records_;
};

// The queuing options (UTF-8): "Queuing on extension call", then "Queuing on
// trunk call", those set, joined with ", ".
std::string GroupQueuingText(const CCallGroup& group);
