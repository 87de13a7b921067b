#pragma once
// The working modes of one company: a list with the number, the name and
// the switching time of each day, with Add and Modify (CModMode), Erase and
// "Switching table" (CModeComm). Rows carry the mode number. Add is grey at
// 16 modes; Erase only for a selection of the highest-numbered modes above
// mode 1, which it deletes from the highest number down whatever the list's
// sort. The company is held by its number.
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"

struct CCompany;
struct CWorkingMode;

class CMFList : public platform::Dialog, protected CRecordListOwner {
 public:
  static constexpr int kList = CRecordListBody::kList;
  static constexpr int kAddButton = CRecordListBody::kAddButton;
  static constexpr int kEraseButton = CRecordListBody::kEraseButton;
  static constexpr int kModifyButton = CRecordListBody::kModifyButton;
  static constexpr int kSwitchingButton = 1557;

  explicit CMFList(std::uint8_t company, QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_.List(); }
  // The modes sorted again, those of `ids` selected.
  void Refill(const std::vector<std::int64_t>& ids);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  void FillRows(platform::ReportList& list) override;
  std::optional<ListSort> CurrentSort() const override;
  void SortRecords(const ListSort& sort) override;
  void AddRecord() override;
  bool CanAdd() const override;
  void ModifyRecord(std::int64_t key) override;
  bool CanErase(const std::vector<std::int64_t>& keys) const override;
  void OrderErase(std::vector<std::int64_t>& keys) const override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;

 private:
  // The company's modes in the order the list shows them (its sort kept in
  // ListViewStates; the company's own order stays as loaded).
  std::vector<const CWorkingMode*> ShownModes(const CCompany& company) const;
  const CCompany* Company() const;

  std::uint8_t company_;
  CRecordListBody list_;
};

// Whether the modes of `ids` may be erased from the company's modes: at
// least one, none of them mode 0 or 1, and no mode left out above one of
// them (they are the highest-numbered modes).
bool IsErasableModeTail(const std::vector<std::uint16_t>& companyModes, const std::vector<std::int64_t>& ids);
