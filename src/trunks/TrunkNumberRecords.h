#pragma once
// The trunk-number records of the configuration image, in table order (also
// the order of the leaves and the list rows): loaded from the items of class
// 0x21, looked up, created and removed, and the references other tables'
// deletions clear in them (destinations of an erased extension, group or DDI
// table, the lists of an erased trunk line, the settings of a deleted
// working mode, the company of an erased company). The trunk-number module
// (ui/TrunkNumberTable.h) shows them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/ConfigTable.h"
#include "platform/PbxText.h"
#include "store/KeyedRecords.h"
#include "store/StoredEdits.h"
#include "trunks/TrunkNumber.h"

class CCompanyRecords;
class CExtensionRecords;

class CTrunkNumberRecords : public CConfigTable {
 public:
  // ---- The image's table ----
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x21)}; }
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // The record stays: only the field goes back (CTrunkNumber::ForgetField).
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  void DescribeRecords(std::string& out) const override;
  void Clear() override;
  // A trunk line leaves every number's line list; an extension or group
  // leaves every destination; a DDI table leaves every DDI/POA slot.
  [[nodiscard]] bool DeleteReferencesTo(std::uint16_t key) override;
  // Mode m of the company's numbers: greetings, timeout entry and
  // destinations become 0, their items are deleted.
  [[nodiscard]] bool DeleteWorkingModeReferences(std::uint8_t company, int mode) override;
  // The numbers of the company move to company 0.
  [[nodiscard]] bool DeleteCompanyReferences(std::uint8_t company) override;
  // The number moves to company 0 (item 0x2113 = 0) when it is in company
  // `from`; one elsewhere is left where it is. False at a failed write.
  [[nodiscard]] bool MoveToFirstCompany(std::uint16_t key, std::uint8_t from);

  // ---- Records ----
  const CTrunkNumber* FindByKey(std::uint16_t key) const { return records_.FindByKey(key); }
  // A creation's number with its key only, listed before its first write so
  // that what the PBX announces for the key meanwhile lands in it; a key
  // already in the table is refused (false).
  bool AddKeyOnly(std::uint16_t key);
  RecordsView<CTrunkNumber> Records() const { return records_.View(); }
  // The records for a loop whose body writes or deletes (see store/KeyedRecords.h).
  auto ByKey() const { return records_.ByKey(); }
  std::size_t Count() const { return records_.Count(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) { records_.SortRecords(std::forward<Sort>(sort)); }

  // ---- Look-ups ----
  // "n-number (description)"; nothing when there is no such number.
  std::optional<std::string> Label(std::uint16_t key) const;
  // The number text; nothing when there is no such number.
  std::optional<std::string> NumberText(std::uint16_t key) const;
  // The first free key: 0x0200 when there is none or number 0 is free, else
  // the number after the run 0, 1, 2, ..., at most 255.
  std::uint16_t FreeKey() const;
  // The key and number text of every number but `except` (-1 none), in table order.
  void ListNumbersExcept(std::vector<std::uint16_t>& keys, std::vector<std::string>& texts, int except) const;

  // ---- Changes ----
  // A new number: the record with its key only, then items 0x2106 (empty),
  // 0x2102, 0x2104, 0x2105 and the defaults; the record takes each value
  // when its item is applied. A refused first write removes the record
  // again, unless the PBX put items of it meanwhile; a later refused write
  // leaves it with what was written. False at the first failed write.
  [[nodiscard]] bool Add(std::uint16_t key, const PbxText& number, const PbxText& name, const PbxText& description);
  // The same, telling a key that is taken (listed before the first write, or
  // another user's number announced during the later writes, which takes
  // back what was written) from a stopped write.
  [[nodiscard]] store::Creation Create(std::uint16_t key, const PbxText& number, const PbxText& name,
                                       const PbxText& description);
  // The same through `writes`, which the caller keeps for the writes that
  // complete the number (its lines, its IP settings) and ends with
  // writes.Result() or EndCreation.
  [[nodiscard]] store::Creation Create(store::CreationWrites& writes, std::uint16_t key, const PbxText& number,
                                       const PbxText& name, const PbxText& description);
  // A creation that will not complete: with `withdraw` (the user gave it up)
  // what it wrote and is still its own is deleted first. The record goes
  // once nothing of the number is stored; what another user's number holds
  // at the key stays. False when a delete was refused and the user stopped.
  [[nodiscard]] bool EndCreation(store::CreationWrites& writes, std::uint16_t key, bool withdraw);
  // The number being created is an IP number. No item says so until its SIP
  // settings are written (the proxy's item marks it then), but the creation
  // offers it only IP lines meanwhile: state of the creation in progress,
  // which a read of the stored items does not give.
  void MarkIpInCreation(std::uint16_t key);
  // The creation ended without completing (stopped or cancelled): the
  // number is an IP number only if its stored items say so.
  void EndIpCreation(std::uint16_t key);
  // Erases the number: its record and every item of class 0x21 with its key.
  [[nodiscard]] bool DeleteRecord(std::uint16_t key);
  // Deletes every destination type 0..6 and ND destination equal to the key,
  // for the modes of each number's company (all 16 when the company is not
  // known); the forget clears the fields. False at the first failed delete.
  [[nodiscard]] bool ClearDestination(std::uint16_t key);
  // Clears the DDI/POA slot that names the DDI table (item 0x21B0 | m).
  [[nodiscard]] bool ClearDdiTable(std::uint16_t tableKey);
  // Writes 0x2106 with the trunk line appended to the number's list; the
  // record shows the list once it is stored.
  [[nodiscard]] bool AddLineToNumber(std::uint16_t numberKey, std::uint16_t lineKey);
  // Writes the defaults of the new number of `key` (CTrunkNumber::WriteDefaults)
  // with the working modes of company 0 and the first extension on the HDLC port.
  [[nodiscard]] bool WriteDefaults(std::uint16_t key,
                                   const CTrunkNumber::NumberWriter& write = CTrunkNumber::SetNumber) const;
  // Forgets the record of that key in memory (no item touched); false when
  // there is none.
  bool RemoveRecord(std::uint16_t key) { return records_.RemoveRecord(key); }
  // Deletes the items the number holds for working mode `mode` (with
  // storedOnly, only those the data memory holds); the forget clears the
  // mode's fields. False at the first failed delete.
  [[nodiscard]] bool DeleteModeItems(std::uint16_t key, int mode, bool storedOnly);
  // Whether the data memory holds any of those items of the number for the
  // mode.
  static bool HoldsModeItems(std::uint16_t key, int mode);
  // The data destination of a new number or mode: the extension on the HDLC
  // port whose number is numerically first; none when no extension sits on
  // that port.
  std::optional<std::uint16_t> HdlcDataDestination() const;
  // The tables a number's settings depend on: the companies (a number's
  // working modes) and the extensions (the HDLC port); the image gives them.
  void UseTables(const CCompanyRecords& companies, const CExtensionRecords& extensions) {
    companies_ = &companies;
    extensions_ = &extensions;
  }

 private:
  // The numbers of the working modes to look at for a number: those of its
  // company, or all
  // sixteen slots when the company is not known (nothing is read outside the
  // company list, and no reference is left behind).
  std::vector<int> ModesOf(const CTrunkNumber& tn) const;
  const CCompanyRecords* companies_ = nullptr;
  const CExtensionRecords* extensions_ = nullptr;
  CTrunkNumber& FindOrAdd(std::uint16_t key);
  [[nodiscard]] bool DeleteLineFromLists(std::uint16_t lineKey);

  CKeyedRecords<CTrunkNumber, &CTrunkNumber::key, KeyLookup::Hashed> records_;
};
