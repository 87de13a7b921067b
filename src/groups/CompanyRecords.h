#pragma once
// The companies (tenants) of the PBX: each has a number, a name, its own
// working modes with their switching times, an operator for each mode, a
// supervisor and a user-announcement choice. Company 0 always exists.
//
// Items:
//   0x7001, id = number                      name (text)
//   0x2AE0, id 0x0600 + number               supervisor (key)
//   0x2AF0 + mode, id 0x0600 + number        operator of the mode (key)
//   0x27A0 + mode, 0x27C0 + slot             working modes (groups/WorkingModes.h)
//   0x27D0, id 0x0500 + number               user-announcement mode (value + 1 in memory)
// The records are found by the low byte of the id.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "groups/WorkingModes.h"
#include "platform/PbxText.h"
#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"
#include "store/StoredEdits.h"

inline constexpr std::uint16_t TOKEN_COMPANY_NAME = 0x7001;
inline constexpr int kMaxCompanies = 16;
// The operator group a new company gets as operator and supervisor.
inline constexpr std::uint16_t kOperatorGroupKey = 0x2000;

struct CCompany {
  static constexpr std::size_t kNameLength = 32;
  std::uint8_t number = 0;
  PbxText name;  // at most kNameLength characters
  WorkingModeList modes;
  std::array<std::uint16_t, kMaxWorkingModes> operators{};  // extension key or group code; 0 none
  std::uint16_t supervisor = 0;
  int userAnnouncement = 0;  // item 0x27D0 + 1; 0 no item; -1 a value naming no mode
};

class CCompanyRecords : public CConfigTable {
 public:
  // ---- The image's table ----
  // The company tokens of class 0x27 (mode names, switching times, user
  // announcement), classes 0x2A and 0x70.
  std::vector<TokenRange> TokenRanges() const override;
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // The field the item fed goes back to its absence: no name, supervisor or
  // operator (0), no user announcement, a mode's name empty, a day slot's
  // times unset. The company and its modes stay.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  // The companies by number, their modes by mode number.
  void DescribeRecords(std::string& out) const override;
  // Before a load: company 0 alone, without a name and without items (its
  // modes 0 and 1 in memory).
  // Company 0 in memory only: no item is written, so nothing can be refused.
  void Clear() override { StoreFirstCompany(); }
  // Company 0 "Company 0" of a new configuration with its items.
  [[nodiscard]] bool ResetToNew() override { return WriteFirstCompany(); }
  // The key leaves every company as supervisor and as operator.
  [[nodiscard]] bool DeleteReferencesTo(std::uint16_t key) override;

  // ---- Records ----
  // Each read-only; a loop whose body writes goes over ByKey().
  RecordsView<CCompany> Records() const { return records_.View(); }
  auto ByKey() const { return records_.ByKey(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) { records_.SortRecords(std::forward<Sort>(sort)); }
  std::size_t Count() const { return records_.Count(); }
  // The index of the company with that number (low byte), or -1.
  int FindCompanyIndex(unsigned number) const;
  // The company of that number (low byte), read-only, or null.
  const CCompany* FindByKey(unsigned number) const;
  // The company at a list index, or null.
  const CCompany* CompanyAt(int index) const;
  // Whether the key is the value of one of the company's modes (values
  // indexed by mode number); false when the company does not exist.
  bool IsKeyInCompanyModes(const ModeOperators& values, std::uint16_t key, unsigned number) const;

  // ---- Look-ups the rest of the program makes ----
  // The company's name; empty when there is no such company.
  PbxText CompanyName(unsigned number) const;
  // The headings of the per-mode columns of the company at that list index:
  // entry m names mode number m, for m = 0 up to the company's highest mode
  // number (at most 16 entries); a number the company lacks is named as
  // ModeName names it. Empty for a company without modes.
  std::vector<PbxText> ModeColumnNames(int index) const;
  // The number of modes of the company at that list index (at most 16).
  int ModeCount(int index) const;
  // The numbers of the modes of the company with that number, in list order
  // (ListModeNumbers); empty when there is no such company. Whatever is kept
  // per mode is found by these numbers, never by a position in the list.
  std::vector<int> ModeNumbers(unsigned number) const;
  // The name of mode `mode` of the company at that index, or "?[mode]".
  PbxText ModeName(int index, int mode) const;

  // ---- Changes a user makes (each writes its items) ----
  // Names the company, writing item 0x7001; the record takes the name from
  // the stored item. A company not yet listed is created: its record, with
  // the number only, is listed before that write; once the name is written
  // its operators and supervisor become the operator group (when that group
  // exists) and its modes 0 and 1 are written (WriteDefaultModes). A refused
  // name removes the new record again, unless the PBX put items of that
  // company meanwhile. False when a write failed.
  [[nodiscard]] bool SetCompanyName(std::uint8_t number, const PbxText& name);
  // The same for a company a user creates: nothing is written when a
  // company is listed at the number (KeyTaken).
  [[nodiscard]] store::Creation CreateCompany(std::uint8_t number, const PbxText& name);
  // Whether the data memory holds any item of that company (its name, its
  // modes, its operators and supervisor).
  static bool HoldsItemsOf(std::uint8_t number);
  // InitModeOperator (groups/WorkingModes.h) for the company numbered
  // `company`, with the operator of mode 1 of that company (of the first
  // company when there is no such company).
  [[nodiscard]] bool InitModeOperator(int mode, std::uint8_t company);
  // A new mode `mode` of the company named `name` (item 0x27A0 + mode): the
  // mode is listed with its number only before the write, so that what the
  // PBX announces for it meanwhile lands in it, and takes the name from the
  // stored item; a refused name removes it again unless the PBX holds its
  // name. A mode listed already (the PBX announced it) is another's: nothing
  // is written (KeyTaken). Stopped when the write failed or there is no such
  // company.
  [[nodiscard]] store::Creation CreateMode(std::uint8_t number, int mode, const PbxText& name);
  // Company 0 alone, in memory only: without a name, its modes 0 and 1
  // until the items name them; no item is written.
  void StoreFirstCompany();
  // Company 0 alone, named "Company 0", written with its items as a new
  // company. False at a failed write.
  [[nodiscard]] bool WriteFirstCompany();
  // Removes the record of the company from the list (its items are not
  // touched); false when there is none. The erase of a company with its
  // modes and what the other tables hold of it is a rule (EraseCompany,
  // rules/WorkingModeRules.h).
  bool RemoveRecord(std::uint8_t number);
  // Removes mode `mode` from the company's list (no item is touched), the
  // last step of the mode's erase once its name item is gone (an item
  // forgotten leaves its mode listed). False when there is no such mode.
  bool RemoveMode(std::uint8_t number, int mode);
  // Clears the key as supervisor and as operator of the company of that
  // number, deleting the items. False at the first failed delete.
  [[nodiscard]] bool ClearSupervisorRefs(std::uint8_t number, std::uint16_t key);

  // Modes 0 and 1 of the company that its list lacks, in memory only: a
  // company whose creation or erase stopped is left as a read of its stored items
  // would give it.
  void CompleteDefaultModes(std::uint8_t number);

 private:
  // The loading side: the company of that number (low byte) to change, or
  // null.
  CCompany* FindToLoad(unsigned number) const;
  // The company of a loaded item, created when absent with its modes 0 and 1
  // in memory (nothing written).
  CCompany& FindOrAddLoaded(std::uint8_t number);
  // SetCompanyName without the completion of a stopped creation.
  [[nodiscard]] bool WriteCompanyName(std::uint8_t number, const PbxText& name);
  // The operator and supervisor step of a new company: each slot and the
  // supervisor written as the operator group when that group exists (the
  // record takes them from the items). `going` is asked before each write:
  // once it answers false nothing more is written. False at a failed write.
  [[nodiscard]] bool InitCompanyDefaults(std::uint8_t number,
                                         const std::function<bool()>& going = [] { return true; });
  // Modes 0 "Holidays mode" and 1 "Day mode" (texts in the interface
  // language) of a company a user creates, each created (CreateMode) and
  // given its operator (InitModeOperator); a mode the company lists already
  // (the PBX announced it while the company's earlier items were written)
  // is the PBX's and is not written over. `going` as above. False when a
  // write failed.
  [[nodiscard]] bool WriteDefaultModes(std::uint8_t number,
                                       const std::function<bool()>& going = [] { return true; });

  // At most 16 companies: found by a scan.
  CKeyedRecords<CCompany, &CCompany::number> records_;
};

// Whether the operator group exists in the configuration.
bool OperatorGroupExists();
