#pragma once
// "Automatic selection": the automatic dial entries (a number dialled for an
// extension at a time of day on chosen days), with Add (while fewer than 16
// exist), Modify (CModAutoD) and Erase. Rows carry the entry id; the list
// keeps its sort for the run. The System node's "Automatic selection" leaf
// opens it.
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"

class CAutoSel : public platform::Dialog, protected CRecordListOwner {
 public:
  static constexpr unsigned kEraseQuestionId = 1225;  // ... erase the following automatic dial entries?

  explicit CAutoSel(QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_.List(); }
  // Sorts the entries by the kept order and fills the rows, `ids` selected.
  void Refill(const std::vector<std::int64_t>& ids);

 protected:
  void OnInitDialog() override;

  void FillRows(platform::ReportList& list) override;
  std::optional<ListSort> CurrentSort() const override;
  bool CanAdd() const override;
  void SortRecords(const ListSort& sort) override;
  void AddRecord() override;
  void ModifyRecord(std::int64_t key) override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;

 private:
  void RunEntryDialog(bool creation, std::uint8_t id);
  // Add while the list holds fewer than 16 entries.
  void UpdateAddButton();

  CRecordListBody list_;
};

// What the System node's "Automatic selection" leaf runs.
void OpenAutoSelections();
