#pragma once
// The expansion units of a system: further cabinets reached over IP, numbered
// 1 to 15. Expansion n owns the card positions 4n to 4n + 3 of the equipment
// model; its type (system type 10, 11 or 12) sets the card slots its cabinet
// shows. Loaded from the items of class 0x3C (id = 0x1300 | number):
// 0x3C01 IP address, 0x3C02 type (both hexadecimal), 0x3C03 name (text).
// Pages and rules read the records (const FindByKey, View()); an expansion
// changes by writing or deleting its items, which the loaders apply.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PbxText.h"
#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"
#include "store/StoredEdits.h"


constexpr std::uint16_t TOKEN_EXP_ADDRESS = 0x3C01;
constexpr std::uint16_t TOKEN_EXP_TYPE = 0x3C02;
constexpr std::uint16_t TOKEN_EXP_NAME = 0x3C03;
constexpr std::uint16_t kExpansionIdBase = 0x1300;
constexpr unsigned kMaxExpansionNumber = 15;
// The system types an expansion unit can have.
constexpr int kFirstExpansionType = 10;
constexpr int kLastExpansionType = 12;

struct CExpansion {
  static constexpr std::size_t kNameMax = 10;
  std::uint16_t id = kExpansionIdBase;
  std::uint32_t ipAddress = 0;  // first octet in the high byte
  PbxText name;                 // at most 10 characters
  std::int32_t type = kLastExpansionType;

  // The number shown: id & 0xECFF.
  unsigned Number() const { return id & 0xECFFu; }
  // "<number>-<name>", or "<number>-<a.b.c.d>" without a name.
  std::string FormatLabel() const;
};

class CExpansionRecords : public CConfigTable {
 public:
  // ---- The image's table ----
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x3C)}; }
  // Every token of the class finds or adds the record of the id first;
  // 0x3C01 address, 0x3C02 type, 0x3C03 name (cut to 10).
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // The field back to what an absent item means (address 0, no name, type
  // 12); the record goes with its last item.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  void DescribeRecords(std::string& out) const override;
  void Clear() override { records_.Clear(); }

  // ---- Records ----
  // The record of that id, read-only, or null.
  const CExpansion* FindByKey(std::uint16_t id) const { return records_.FindByKey(id); }
  // The records in list order, each read-only.
  RecordsView<CExpansion> View() const { return records_.View(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) { records_.SortRecords(std::forward<Sort>(sort)); }
  std::size_t Count() const { return records_.Count(); }
  std::vector<std::uint16_t> CollectKeys() const { return records_.Ids(); }
  // The ids in use with the base 0x1300, which counts as used.
  std::vector<std::uint32_t> UsedIds() const;
  // The label of the expansion with that id; none when there is none.
  std::optional<std::string> Label(std::uint16_t id) const;
  // The lowest free number 1..15; 15 when all are taken (the id check of the
  // caller then refuses it).
  unsigned FreeKey() const;

  // ---- Changes ----
  // Writes the address, the name and the type of a new expansion `number`,
  // stopping at the first failed write (Stopped); the record shows what was
  // written, as its items are applied. An expansion stored at the number is
  // another's: nothing is written (KeyTaken).
  [[nodiscard]] store::Creation Add(unsigned number, std::uint32_t address, const PbxText& name, int type);
  // Erases the expansion: every item of class 0x3C with its id; the record
  // goes with its last item. False when a delete failed (the record stays
  // while an item of it is still stored, showing those left).
  [[nodiscard]] bool DeleteRecord(std::uint16_t id);

 private:
  // Whether an item of the expansion is stored.
  static bool HoldsItems(std::uint16_t id);
  CKeyedRecords<CExpansion, &CExpansion::id> records_;
};

