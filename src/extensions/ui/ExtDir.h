#pragma once
// "Private directory": the private-directory entries of the first selected
// extension, with Add, Erase and Modify. Add and Modify open the entry dialog
// (CModPDir), which refills the list after each save; after the dialog, and
// after an erase, the ACD and keys pages of the same sheet (when they have
// been shown) fill themselves again, since their rows name directory entries
// and keys follow a moved entry. A dialog whose
// write failed stops the page's sheet.
#include <cstdint>

#include "extensions/ui/DirListPage.h"
#include "extensions/ui/FirstSelectedExtension.h"

class CExtension;

class CExtDir : public CDirListPage {
 public:
  static constexpr unsigned kCaptionId = 121;  // Private directory
  static constexpr unsigned kEraseQuestion = 560;

  explicit CExtDir(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;

  // The record list's questions.
  void FillRows(platform::ReportList& list) override;
  std::optional<ListSort> CurrentSort() const override;
  void SortRecords(const ListSort& sort) override;
  void AddRecord() override;
  void ModifyRecord(std::int64_t key) override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;
  [[nodiscard]] bool AfterErase(const std::vector<std::int64_t>& erased) override;

 private:
  const CExtension* Owner() const;
  // The pages of the sheet that name directory entries (ACD rows, keys).
  void RefreshNamingPages();

  CFirstSelectedExtension owner_;
};
