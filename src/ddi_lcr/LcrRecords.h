#pragma once
// Least-cost routing: the carriers through which outgoing calls are routed by
// cost (items 0x3103..0x310A, id = carrier key 0x0B00 | n), the dialling codes
// shared by every carrier (item 0x3101, id 0x0A00 + n) and, per carrier, its
// scales of charges (items 0x3400 | n, id = carrier key). Classes 0x31 and
// 0x34 together are the least-cost-routing part of a configuration, the part
// of a ".lcr" file. The module of tree kind 12 (ui/LcrTable.h) shows the
// carriers; texts are single-byte PBX texts (Windows-1252).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/StoredEdits.h"
#include "platform/ListSort.h"
#include "platform/PbxText.h"
#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"

constexpr std::uint16_t TOKEN_LCR_DIAL_CODE = 0x3101;
constexpr std::uint16_t TOKEN_LCR_CARRIER_NAME = 0x3103;
constexpr std::uint16_t TOKEN_LCR_CARRIER_MACRO = 0x3104;
constexpr std::uint16_t TOKEN_LCR_CARRIER_SELECTION = 0x3105;
constexpr std::uint16_t TOKEN_LCR_FREE_AVAILABLE = 0x3106;  // read only: the PBX counts it
constexpr std::uint16_t TOKEN_LCR_FREE_TOTAL = 0x3107;
constexpr std::uint16_t TOKEN_LCR_FREE_PERIOD = 0x3108;
constexpr std::uint16_t TOKEN_LCR_FREE_UPDATE = 0x3109;
constexpr std::uint16_t TOKEN_LCR_ADVICE_EXTENSION = 0x310A;
constexpr std::uint16_t TOKEN_LCR_SCALE = 0x3400;  // | scale number

constexpr std::uint16_t kCarrierKeyBase = 0x0B00;
constexpr std::uint16_t kDialCodeIdBase = 0x0A00;
constexpr std::size_t kCarrierNameMax = 10;
constexpr std::size_t kCarrierMacroMax = 32;
constexpr std::size_t kDialCodeNameMax = 10;
constexpr int kMaxScalesPerCarrier = 256;   // scale numbers 0..255, the token's low byte
constexpr int kMaxDialCodes = 256;          // ids 0x0A00..0x0AFF

// The carrier number shown for a carrier key.
constexpr unsigned CarrierNumber(std::uint16_t key) { return key & 0xF4FFu; }

// One scale of charges: the costs of calls to one dialling code in one time
// band on a set of days. Costs are in ten-thousandths of a euro.
struct CLcrScale {
  std::uint16_t number = 0;      // 0..255
  std::uint16_t dialCodeId = 0;
  std::uint16_t start = 0;       // hour << 8 | minute
  std::uint16_t end = 0;
  std::uint8_t dayMask = 0;      // Mo 0x04 ... Sa 0x80, Su 0x02, holidays 0x01
  std::uint32_t costPerMinute = 0;
  std::uint32_t costPerAnswer = 0;
};

// A number field of the free-call allowance, present or not.
struct CLcrOptionalField {
  bool present = false;
  std::uint32_t value = 0;
};

// A carrier; pages and rules see it read-only, only the table's loading
// side (CLcrRecords) changes it.
class CLcrCarrier {
 public:
  explicit CLcrCarrier(std::uint16_t carrierKey) : key(carrierKey) {}

  const CLcrScale* FindScale(std::uint16_t number) const;
  // The scales in the order the loader gave (the list's sort is
  // ShownScales'), each read-only.
  RecordsView<CLcrScale> Scales() const { return scales_.View(); }
  std::size_t ScaleCount() const { return scales_.Count(); }

  std::uint16_t key;
  std::uint16_t selection = 0;  // 0x7FFF default route, 0x03nn route, trunk-line key, 0 none
  PbxText name;
  std::string macro;
  CLcrOptionalField freeAvailable;  // 0x3106, seconds
  CLcrOptionalField freeTotal;      // 0x3107, seconds
  CLcrOptionalField freePeriod;     // 0x3108, days
  CLcrOptionalField freeUpdate;     // 0x3109, month << 8 | day
  std::uint16_t adviceExtension = 0;  // 0x310A, 0 none

 private:
  friend class CLcrRecords;
  // Applies one carrier item 0x3103..0x310A; other tokens change nothing.
  void SetFieldFromText(std::uint16_t token, const std::uint8_t* value, std::size_t length);
  // Applies a scale item 0x34nn to scale nn, created with every field 0 when
  // absent; the six fields are read in order and reading stops at the first
  // missing one.
  void SetScaleFromText(std::uint16_t token, const std::uint8_t* value, std::size_t length);

  // Indexed: a read of up to 256 scales per carrier looks each new one up
  // first.
  CKeyedRecords<CLcrScale, &CLcrScale::number, KeyLookup::Hashed> scales_;
};

class CLcrDialCode {
 public:
  explicit CLcrDialCode(std::uint16_t dialCodeId) : id(dialCodeId) {}

  // The codes joined by ",".
  std::string JoinedCodes() const;

  std::uint16_t id;
  PbxText name;
  std::vector<std::string> codes;  // in order, no duplicates

 private:
  friend class CLcrRecords;
  // Applies item 0x3101: the first field is the name (cut to 10), the second
  // the codes joined by ","; empty pieces are skipped and a code given twice
  // is kept once. The item holds the whole list: without a second field
  // there are no codes.
  void SetFromText(const std::uint8_t* value, std::size_t length);
};

class CLcrRecords : public CConfigTable {
 public:
  // ---- The image's table ----
  // Classes 0x31 (dialling codes and carriers) and 0x34 (scales of charges).
  std::vector<TokenRange> TokenRanges() const override;
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // A dialling code or a scale goes with its item; a carrier's field goes
  // back to what its absence means (the carrier stays: its erase removes it).
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  // The dialling codes by id, then the carriers by key with their scales by
  // number (not the lists' sorts).
  void DescribeRecords(std::string& out) const override;
  // Frees every carrier with its scales and every dialling code.
  void Clear() override;
  // A new configuration has no carriers and no dialling codes.
  [[nodiscard]] bool ResetToNew() override {
    Clear();
    return true;
  }
  // A deleted route or trunk line: every carrier selecting it selects nothing
  // (selection 0, item 0x3105 deleted). False at the first failed delete.
  [[nodiscard]] bool DeleteReferencesTo(std::uint16_t key) override;

  // ---- Records (read-only) ----
  const CLcrCarrier* FindCarrier(std::uint16_t key) const { return carriers_.FindByKey(key); }
  const CLcrDialCode* FindDialCode(std::uint16_t id) const { return dialCodes_.FindByKey(id); }
  // The lists, for loops that cannot wait for the PBX.
  RecordsView<CLcrCarrier> Carriers() const { return carriers_.View(); }
  RecordsView<CLcrDialCode> DialCodes() const { return dialCodes_.View(); }
  // A sort of the carriers' list: `sort` reorders the records it is handed,
  // read-only, and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortCarriers(Sort&& sort) { carriers_.SortRecords(std::forward<Sort>(sort)); }
  // The sort of the dialling-code list (column, order): view state.
  ListSort dialCodeSort;

  // ---- Order of the dialogs' lists (in place, so rows follow the arrays) ----
  // The dialling codes: column 1 by the joined codes, any other column by
  // name; texts without regard to case.
  void SortDialCodes(int column, bool ascending);
  // A carrier's scales in the order its list shows them (ShownOrder, the
  // list's view in ListViewStates): the record's order while never sorted,
  // else column 1 by the time band as the list shows it, 2
  // by cost per minute, 3 by cost per answer, any other by the dialling
  // code's name ("?" when it is gone). The record's order is left as it is.
  std::vector<const CLcrScale*> ShownScales(const CLcrCarrier& carrier) const;
  // Keeps `sort` for the carrier's scale list.
  void SortScaleList(const CLcrCarrier& carrier, const ListSort& sort) const;
  // The time band of a scale as its list shows it:
  // "08:00/18:30 (Mo,Tu,We,Th,Fr)".
  static std::string ScaleTimeBand(const CLcrScale& scale);

  // ---- Labels ----
  // A carrier as a destination and as a leaf: its number, "-" and its name.
  static std::string CarrierLabel(const CLcrCarrier& carrier);
  // The name of the dialling code of that id; none when there is none.
  std::optional<std::string> DialCodeName(std::uint16_t id) const;

  // ---- Free ids ----
  // The lowest carrier number 0..255 no carrier uses; 255 when all are used
  // (which the number check then refuses as used).
  unsigned FreeCarrierNumber() const;
  // The lowest free dialling-code id from 0x0A00 up to 0x0AFF; none when all
  // are taken (an id past 0x0AFF would be a carrier key).
  std::optional<std::uint16_t> FreeDialCodeId() const;
  // The lowest scale number 0..255 the carrier does not use; none when all are.
  static std::optional<std::uint16_t> FreeScaleNumber(const CLcrCarrier& carrier);

  // ---- Writes (each false when the store reports a failure) ----
  // Each writes or deletes items; the records follow what is stored.
  // Name, macro and selection of a carrier, new or not: items 0x3103 (text),
  // 0x3104 (text, maybe empty) and 0x3105 (number) in this order. A new
  // carrier is listed with its key only before the first write; a refused
  // first write removes it again, unless the PBX put items of it meanwhile.
  [[nodiscard]] bool SetCarrier(std::uint16_t key, const PbxText& name, const PbxText& macro, std::uint16_t selection);
  // A new carrier, as SetCarrier writes it; the macro and the selection go on
  // only while the key is the creation's (store::CreationWrites): KeyTaken
  // when it was found taken, before or after the first write (what was
  // written is taken back).
  [[nodiscard]] store::Creation CreateCarrier(std::uint16_t key, const PbxText& name, const PbxText& macro,
                                              std::uint16_t selection);
  // Name and codes of a dialling code, new or not: item 0x3101. A new one is
  // listed with its id only before the write, and removed again when it is
  // refused (unless the PBX holds it).
  [[nodiscard]] bool SetDialCode(std::uint16_t id, const PbxText& name, const std::vector<std::string>& codes);
  // One scale of an existing carrier: item 0x3400 | number with the six
  // fields. A new scale joins the carrier with its item.
  [[nodiscard]] bool SetScale(std::uint16_t carrierKey, std::uint16_t number, std::uint16_t dialCodeId, std::uint8_t dayMask,
                std::uint16_t start, std::uint16_t end, std::uint32_t costPerMinute, std::uint32_t costPerAnswer);

  // One field of an existing carrier: the name (0x3103) and the macro (0x3104) as texts, the selection (0x3105)
  // as a number. False when the carrier is gone or the write failed.
  [[nodiscard]] bool SetCarrierName(std::uint16_t key, const PbxText& name);
  [[nodiscard]] bool SetCarrierMacro(std::uint16_t key, const PbxText& macro);
  [[nodiscard]] bool SetCarrierSelection(std::uint16_t key, std::uint16_t selection);
  // A free-call item of a carrier: the total time 0x3107, the period 0x3108,
  // the update date 0x3109 or the advice extension 0x310A, written as a
  // number or, with none, deleted. The available time 0x3106 is the PBX's
  // and refused.
  [[nodiscard]] bool SetFreeCallField(std::uint16_t key, std::uint16_t token, std::optional<std::uint32_t> value);

  // ---- Removals and deletions ----
  // Frees the carrier with its scales (its items are not touched); false
  // when there is none. The erase of a carrier with its items and what the
  // other tables hold of it is a rule (EraseCarrier, rules/DdiLcrRules.h).
  bool RemoveCarrier(std::uint16_t key);
  // Deletes item 0x3101 and the item of every scale that uses the code,
  // looking again until none is left (what the PBX announced meanwhile goes
  // too); the scales and the code go with their items. A stopped erase
  // (false) keeps what is still stored.
  [[nodiscard]] bool DeleteDialCode(std::uint16_t id);
  // Deletes the scale's item; the scale goes with it.
  [[nodiscard]] bool DeleteScale(std::uint16_t carrierKey, std::uint16_t number);

 private:
  // The loading side's way in: the record of that key or id to change, and
  // the record appended when absent.
  CLcrCarrier* CarrierToLoad(std::uint16_t key) const { return carriers_.FindToLoad(key); }
  CLcrCarrier& FindOrAddCarrier(std::uint16_t key) { return carriers_.FindOrAdd(key); }
  CLcrDialCode& FindOrAddDialCode(std::uint16_t id) { return dialCodes_.FindOrAdd(id); }

  // Up to 256 of each, looked up on every item of a load: kept with an index.
  CKeyedRecords<CLcrCarrier, &CLcrCarrier::key, KeyLookup::Hashed> carriers_;
  CKeyedRecords<CLcrDialCode, &CLcrDialCode::id, KeyLookup::Hashed> dialCodes_;
};
