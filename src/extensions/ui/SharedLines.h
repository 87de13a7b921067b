#pragma once
// "Shared lines": the nine shared lines of the first selected extension and
// the choice of its selected shared line. Modify (or a double click) opens
// the shared-line dialog (CModSharedL) for the selected row; the selected
// line is checked when the user leaves the page and written when the sheet
// is applied.
#include <cstdint>

#include "extensions/ui/FirstSelectedExtension.h"
#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "kit/RecordPage.h"

class CExtension;

class CSharedLines : public CRecordPage, protected CRecordListOwner {
 public:
  static constexpr unsigned kCaptionId = 1804;  // Shared lines
  static constexpr int kList = CRecordListBody::kList;
  static constexpr int kSelectedLabel = 1761;
  static constexpr int kSelectedCombo = 1759;
  static constexpr int kModifyButton = CRecordListBody::kModifyButton;

  explicit CSharedLines(QWidget* parent = nullptr);

  platform::ReportList* List() const { return body_.List(); }

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  // The record list's questions: a row per line, in line order; Modify alone.
  void FillRows(platform::ReportList& list) override;
  void ModifyRecord(std::int64_t key) override;

 private:
  const CExtension* Owner() const;
  bool CheckSelectedLine();
  [[nodiscard]] bool SaveSelectedLine();

  CRecordListBody body_;
  CFirstSelectedExtension owner_;
  int changed_ = 0;
  int initialising_ = 0;
};
