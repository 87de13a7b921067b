#pragma once
// The extensions assigned to the voice mail of a card: the available
// extensions on the left, the assigned ones with their total and notice
// times on the right, the voice mail's capacity and what is left of it
// below. "Add" assigns the selected available extensions with the times
// asked in CVMParams, "Erase" takes assigned ones back, "Modify" (or a double
// click) changes their times. OK writes the whole assignment; a write that
// fails stops it, and the dialog closes without OK.
#include <QString>
#include <cstdint>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"
#include "rules/VoiceMailAssignments.h"
#include "ui_helpers/ui/TwoListLayout.h"

namespace platform {
class ReportList;
}

class CVMConfig : public platform::Dialog, protected CRecordListOwner {
 public:
  static constexpr int kAvailable = 1554;
  static constexpr int kAssigned = 1555;
  static constexpr int kAdd = 1558;
  static constexpr int kErase = 1559;
  static constexpr int kModify = 1556;
  static constexpr int kCapacityText = 1560;
  static constexpr int kSurplusText = 1561;
  static constexpr int kMaxAssigned = 256;

  CVMConfig(int card, int port, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

  // The assigned list's questions: a row per assigned extension, in the
  // order of the assignment. Add assigns the chosen available extensions,
  // Modify changes the times of every selected row, Erase takes extensions
  // back without a question; nothing is written before OK.
  void FillRows(platform::ReportList& list) override;
  bool CanAdd() const override;
  void AddRecord() override;
  bool ModifiesSelection() const override { return true; }
  void ModifyRecords(const std::vector<std::int64_t>& keys) override;
  bool ConfirmErase() override { return true; }
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;
  [[nodiscard]] bool AfterErase(const std::vector<std::int64_t>& erased) override;
  // The extensions taken back are selected among the available ones.
  bool SelectFirstRowAfterErase() const override { return false; }

 private:
  struct Available {
    std::uint16_t key;
    QString label;
  };
  void FillAvailable(const std::vector<std::int64_t>& keysToSelect);
  // The voice mail's capacity and what is left of it with the selection.
  void ShowBudget();

  int card_;
  int port_;
  std::uint16_t destination_ = kDefaultVoiceMailKey;
  std::vector<VoiceMailRow> opening_;  // the assigned list at opening
  std::vector<VoiceMailRow> rows_;      // the assigned list, row by row
  std::vector<QString> rowLabels_;      // their labels
  std::vector<Available> available_rows_;
  TwoReportLists lists_;  // the available list first, the assigned second
  CRecordListBody body_;
  bool changed_ = false;
  bool filling_ = false;
};
