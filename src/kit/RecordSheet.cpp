/*
 * Builds a property sheet from page rows, runs it modally and reports how it ended. Both
 * constructors store a row only together with its page, so rows_ and the sheet's pages share one
 * index, on which RowOf and AsksReset rely. The reset question is settled after the modal run,
 * while the sheet and its pages still exist.
 */
#include "kit/RecordSheet.h"

#include <optional>

#include "kit/RecordPage.h"
#include "platform/ui/WaitCursor.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {
constexpr unsigned kResetQuestionId = 1203;  // You have modified some settings that will be effective only after ...
}  // namespace

CRecordSheet::CRecordSheet(const std::string& title, RecordPageTable table, const PageContext& context,
                           unsigned command, QWidget* parent)
    : CMyPSheet(title, parent) {
  bool firstChosen = false;
  for (const RecordPageRow& row : table) {
    if (!IsRowOffered(row, context)) continue;
    platform::PropertyPage* page = row.make(context);
    if (!page) continue;
    // Several pages may share the command: the sheet opens on the first.
    if (row.command == command && !firstChosen) {
      // The count before AddPage is the index this page will get: after two pages it is 2.
      SetFirstPage(PageCount());
      firstChosen = true;
    }
    AddPage(page);
    // The row's address is kept, not a copy, so the rows must outlive the sheet.
    rows_.push_back(&row);
  }
}

CRecordSheet::CRecordSheet(const std::string& title, const RecordPageRow& row, const PageContext& context,
                           QWidget* parent)
    : CMyPSheet(title, parent) {
  for (std::uint16_t key : context.keys) {
    PageContext one = context;
    one.keys = {key};
    if (!IsRowOffered(row, one)) continue;
    platform::PropertyPage* page = row.make(one);
    if (!page) continue;
    AddPage(page);
    rows_.push_back(&row);
  }
}

const RecordPageRow* CRecordSheet::RowOf(int index) const {
  return index >= 0 && index < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(index)] : nullptr;
}

bool CRecordSheet::AsksReset() const {
  for (int i = 0; i < PageCount(); ++i) {
    if (!rows_[static_cast<std::size_t>(i)]->asksReset) continue;
    const platform::PropertyPage* page = Page(i);
    const auto* recordPage = dynamic_cast<const CRecordPage*>(page);
    // A CRecordPage decides for itself; another kind of page counts as soon as it is saved.
    if (recordPage ? recordPage->WroteResetSetting() : page->IsSaved()) return true;
  }
  return false;
}

RecordSheetOutcome RunRecordSheet(const std::string& title, RecordPageTable table, const PageContext& context,
                                  unsigned command, SheetBuild build) {
  std::optional<platform::WaitCursor> wait;
  if (build == SheetBuild::UnderWaitCursor) wait.emplace();
  CRecordSheet sheet(title, table, context, command);
  // Ends the wait cursor before DoModal, which returns only when the sheet closes.
  wait.reset();
  if (sheet.PageCount() == 0) return {};
  RecordSheetOutcome outcome;
  outcome.shown = true;
  outcome.result = sheet.DoModal();
  // Asked whatever the result, since it depends on what the pages saved and not on OK.
  if (sheet.AsksReset()) {
    int noted = 0;
    NoteResetRequired(kResetQuestionId, noted);
  }
  return outcome;
}
