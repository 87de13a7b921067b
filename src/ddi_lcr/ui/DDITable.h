#pragma once
// "DDI table": the entries of one DDI table in an eight-column list with Add
// and Modify (CModDDIE), Erase, "Automatic generation" (CAutoDDI, enabled
// while an extension exists) and "Ri-Number" (CRinumSuf, enabled with a
// selected row). Rows carry their entry numbers; the table is held by
// its key. A request that fails inside the list or one of its dialogs closes
// it without OK.
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/BitmapButtons.h"
#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"

class CDDITable : public platform::Dialog, protected CRecordListOwner {
 public:
  static constexpr int kList = CRecordListBody::kList;
  static constexpr int kAddButton = CRecordListBody::kAddButton;
  static constexpr int kEraseButton = CRecordListBody::kEraseButton;
  static constexpr int kModifyButton = CRecordListBody::kModifyButton;
  static constexpr int kAutoButton = 1035;
  static constexpr int kRenumberButton = 1038;
  static constexpr unsigned kEraseQuestionId = 854;  // Are you sure you want to erase the following DDI table entries?

  explicit CDDITable(std::uint16_t tableKey, QWidget* parent = nullptr);

  platform::ReportList* List() const { return body_.List(); }
  // Sorts the entries by the table's sort and fills the rows with the
  // entries of these numbers selected.
  void Refill(const std::vector<std::int64_t>& numbers);

 protected:
  void OnInitDialog() override;

  void FillRows(platform::ReportList& list) override;
  std::optional<ListSort> CurrentSort() const override;
  void SortRecords(const ListSort& sort) override;
  void AddRecord() override;
  void ModifyRecord(std::int64_t key) override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;

 private:
  void UpdateOwnButtons();
  // "Automatic generation" (CAutoDDI) and "Ri-Number" (CRinumSuf) of the
  // selected entries.
  void OnAutoGenerate();
  void OnRenumberSuffixes();
  void RunEntryDialog(bool creation, int entryNumber);

  std::uint16_t tableKey_;
  CRecordListBody body_;
  std::vector<BitmapButtonSpec> ownButtons_;
};
