#pragma once
// "Ch. n": the Intercall destinations of one channel, one working mode at a
// time (the modes of the channel's company in a list beside), with Add and
// Modify (CNewICD) and Erase. A channel whose company is not in the company
// list shows no mode and no destination, and Add stays grey. Rows carry the
// destinations' entry ids; the mode list's rows carry the mode ids.
//
// OpenIntercallDestTables opens the record sheet "Intercall: destinations
// tables" with one page per channel in use, in ascending order, or says that
// there is no channel. A page builds its controls when it is first shown.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "kit/RecordPage.h"

struct PageContext;

class CICTbDest : public CRecordPage, protected CRecordListOwner {
 public:
  static constexpr int kList = CRecordListBody::kList;
  static constexpr int kAddButton = CRecordListBody::kAddButton;
  static constexpr int kEraseButton = CRecordListBody::kEraseButton;
  static constexpr int kModifyButton = CRecordListBody::kModifyButton;
  static constexpr int kModeList = 1471;
  static constexpr int kModeGroup = 1095;
  static constexpr unsigned kEraseQuestionId = 1905;

  explicit CICTbDest(std::uint16_t channel, QWidget* parent = nullptr);
  ~CICTbDest() override;
  // The page of the context's only key, a channel.
  static platform::PropertyPage* Make(const PageContext& context);

  std::uint16_t Channel() const { return Key(); }
  // The page's list (null until the page is first shown).
  platform::ReportList* List() const { return body_ ? body_->List() : nullptr; }
  // Test seam: the list of working modes, for tests to read it and choose a
  // mode as the user does.
  platform::ListBox* ModeList() const { return modes_; }
  // The working mode shown; -1 without one.
  int Mode() const { return mode_; }
  void Refill(const std::vector<std::int64_t>& entryIds);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  void FillRows(platform::ReportList& list) override;
  std::optional<ListSort> CurrentSort() const override;
  // A destination is added only in a mode of the channel's company.
  bool CanAdd() const override;
  void SortRecords(const ListSort& sort) override;
  void AddRecord() override;
  void ModifyRecord(std::int64_t key) override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;

 private:
  void ShowMode();
  void RunDestDialog(bool creation, int entryId);

  int mode_ = -1;
  platform::ListBox* modes_ = nullptr;
  std::unique_ptr<CRecordListBody> body_;
};

// What "Destinations tables" of the Intercall menu runs.
void OpenIntercallDestTables();
