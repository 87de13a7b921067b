#pragma once
// The extension records of the configuration image in table order, which is
// also display order: found by key, loaded from their items, and the
// operations on them that pages and other tables use. The extension module
// (ui/ExtensionTable.h) shows them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extensions/Extension.h"
#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"

class CCompanyRecords;
class PbxText;

class CExtensionRecords : public CConfigTable {
 public:
  // ---- The image's table ----
  // Classes 0x01, 0x03, 0x04, 0x08-0x0F (keys), 0x29 (ACD numbers of an
  // extension; a group's go to the groups) and 0x30.
  std::vector<TokenRange> TokenRanges() const override;
  bool TakesItem(std::uint16_t token, std::uint16_t id) const override;
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // What the item fed goes back to its absence (CExtension::ForgetItem); the
  // record stays, also when it holds no item any more.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  // Every item-fed field; the lists by entry number, the keys set.
  void DescribeRecords(std::string& out) const override;
  void Clear() override;
  // The two service extensions of a new configuration.
  [[nodiscard]] bool ResetToNew() override { return CreateServiceExtensions(); }
  // Clears the diversions and Follow me that point at the key (the links,
  // items 0x0122, 0x0433 and 0x0434, are cleared by the reference list).
  [[nodiscard]] bool DeleteReferencesTo(std::uint16_t key) override { return DeleteDiversionsTo(key); }
  // A deleted working mode: the company's extensions lose their barring
  // tables and route mask of the mode (items 0x01C0, 0x01D0, 0x01E0 and
  // 0x01F0 + mode deleted in this order) and their service keys that switch
  // to the mode. False at the first failed delete.
  [[nodiscard]] bool DeleteWorkingModeReferences(std::uint8_t company, int mode) override;
  // An erased company: its extensions lose their service keys that switch
  // working modes, then move to company 0 (item 0x012F = 0).
  [[nodiscard]] bool DeleteCompanyReferences(std::uint8_t company) override;
  // The same for one extension, while it is in company `from` (looked for
  // again after the wait): one elsewhere is left where it is. False at a
  // failed write or delete.
  [[nodiscard]] bool MoveToFirstCompany(std::uint16_t key, std::uint8_t from);

  // ---- Records ----
  // The record of that key, read-only; null when there is none.
  const CExtension* FindByKey(std::uint16_t key) const { return records_.FindByKey(key); }
  // The key of the first extension whose number is the text, else of the
  // first whose name is the text (byte-wise); 0 when none.
  std::uint16_t KeyFromText(std::string_view text) const;
  // The key of the first extension whose associated extension is `key`.
  bool FindAssociatingExtension(std::uint16_t key, std::uint16_t& associating) const;
  // The keys of this system's extensions (not another network node's) on
  // the port of that code (every port of the VPN card is one port), in
  // table order.
  std::vector<std::uint16_t> LocalKeysOnPort(std::uint16_t portCode) const;
  // The numbers of those extensions (the name of one without number), in
  // ascending numeric order of their numbers (NumberSortsBefore) and joined
  // by ","; empty when none.
  std::string ListOnPort(std::uint16_t portCode) const;
  // The two service extensions of a new configuration: "4999" on the HDLC
  // port and "4998" on the PPPoE port, with their port and number items.
  // False when a write failed.
  [[nodiscard]] bool CreateServiceExtensions();
  // The company table whose company 0 gives the service extensions their
  // working modes; the image gives it.
  void UseCompanies(const CCompanyRecords& companies) { companies_ = &companies; }
  // Removes the record of that key from the table (its items are not
  // touched); false when there is none. The erase of an extension with its
  // items and references is a rule (rules/ExtensionDelete.h).
  bool RemoveRecord(std::uint16_t key);
  // A creation's record before its first write: appended with its key only,
  // so that what the PBX announces for the key while the creation's writes
  // wait lands in it. No item holds it yet, so it is made here rather than
  // by an apply. False when the key has a record already.
  bool AddForCreation(std::uint16_t key);
  // A stopped erase: the record is made again from the items still stored
  // at its key (the fields whose items went are empty again), or removed
  // when nothing is stored there any more.
  void RemakeFromStoredItems(std::uint16_t key);

  // The list, for loops that cannot wait for the PBX; a loop whose body
  // writes or deletes goes over ByKey() (see store/KeyedRecords.h).
  RecordsView<CExtension> Records() const { return records_.View(); }
  auto ByKey() const { return records_.ByKey(); }
  std::size_t Count() const { return records_.Count(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) { records_.SortRecords(std::forward<Sort>(sort)); }

  // ---- Operations used by pages and other tables ----
  // Each writes or deletes items; the record follows what is stored.
  // Deletes the item of key k of the extension (its word reads -1 once the
  // item is gone); false when the delete failed or k is out of range.
  [[nodiscard]] bool ClearKey(std::uint16_t key, int k);
  // Writes private-directory entry `index` of the extension (selection,
  // number and name, the texts cut to their widths); false when the write
  // failed.
  [[nodiscard]] bool WritePrivDirEntry(std::uint16_t key, std::uint8_t index, std::uint16_t selection,
                                       const PbxText& number, const PbxText& name);
  // Deletes the item of private-directory entry `index`, or of user message
  // `index`, of the extension; true when there is no such entry.
  [[nodiscard]] bool DeletePrivDirEntry(std::uint16_t key, std::uint8_t index);
  [[nodiscard]] bool DeleteUserMessage(std::uint16_t key, std::uint8_t index);
  // Clears every diversion slot and Follow me of every extension that points
  // at the key, deleting their items. False at the first failed delete.
  [[nodiscard]] bool DeleteDiversionsTo(std::uint16_t key);
  // Deletes the message and clears "Don't disturb" of the listed extensions.
  [[nodiscard]] bool ClearDndAndMessage(const std::vector<std::uint16_t>& keys);
  // Clears the room and hotel bits of every extension; stops at the first
  // failed write.
  [[nodiscard]] bool ClearOptionBits();
  // What every record derives from its items and the port list: onBriPort
  // (on a service port, or on an ISDN-BRI extension-side port), the first
  // key from the phone model, and the key count from the model when no key
  // layout item gives it. After a read, and after a change of the port list.
  void RecomputePortFlags();
  // The same for the extensions on the port of that code (a port that
  // changed sides).
  void RecomputePortFlagsOn(std::uint16_t portCode);
  int CountOnVirtualPorts() const;
  // Whether a key of extension A may be programmed on extension B: the same
  // extension, or both on one port that is not an IP port. With `report` a
  // true result is told to the user. False when either is missing.
  bool CanProgramOver(std::uint16_t keyA, std::uint16_t keyB, bool report) const;

 private:
  // The loading side's way in: the record of that key to change; when there
  // is none, a new record built with the key and the port code, appended at
  // the end with its derived fields.
  CExtension* FindToLoad(std::uint16_t key) const { return records_.FindToLoad(key); }
  CExtension& FindOrAdd(std::uint16_t key, std::uint16_t portCode);

  const CCompanyRecords* companies_ = nullptr;
  // Hashed: loading tens of thousands of items stays linear.
  CKeyedRecords<CExtension, &CExtension::key, KeyLookup::Hashed> records_;
};

// Whether extension number `a` comes before `b` in ascending numeric order:
// the leading digits compare as numbers (99 before 100, leading zeros
// ignored), equal values by their texts.
bool NumberSortsBefore(std::string_view a, std::string_view b);
