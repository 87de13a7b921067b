#include "NothingBeforeOkSweep.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "kit/RecordListBody.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ReportList.h"
#include "support/ClassName.h"

namespace linktest {

namespace {

// What a user changes: an edit's text, a combo's row, a box or a radio
// button. Push buttons act at once by design (a list's Add or Erase) and are
// not fields.
bool IsField(const QWidget& w) {
  if (qobject_cast<const QComboBox*>(&w)) return true;
  if (const auto* edit = qobject_cast<const QLineEdit*>(&w))
    return !edit->isReadOnly() && !qobject_cast<const QComboBox*>(edit->parentWidget());
  if (const auto* button = qobject_cast<const QAbstractButton*>(&w))
    return button->isCheckable() && !qobject_cast<const QPushButton*>(&w) && !qobject_cast<const QToolButton*>(&w);
  return false;
}

void Change(QWidget& w) {
  if (auto* combo = qobject_cast<QComboBox*>(&w)) {
    if (combo->count() > 1) {
      const int row = (combo->currentIndex() + 1) % combo->count();
      combo->setCurrentIndex(row);
      emit combo->activated(row);
    } else if (QLineEdit* edit = combo->lineEdit()) {
      edit->setText("12");
      emit edit->textEdited("12");
    }
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
    const QString text = edit->text() == "12" ? "21" : "12";
    edit->setText(text);
    emit edit->textEdited(text);
    return;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(&w)) button->click();
}

// A record list's Modify on its first row, then its Add, as the user opens
// the record dialogs of the list.
void OpenListRecords(platform::Dialog& page) {
  if (auto* list = dynamic_cast<platform::ReportList*>(page.Control(CRecordListBody::kList))) {
    if (list->topLevelItemCount() > 0 && page.Control(CRecordListBody::kModifyButton)) {
      list->setCurrentItem(list->topLevelItem(0));
      page.PressButton(CRecordListBody::kModifyButton);
    }
  }
  if (page.Control(CRecordListBody::kAddButton)) page.PressButton(CRecordListBody::kAddButton);
}

}  // namespace

CancelAfterEveryField::CancelAfterEveryField(int changedPage) : changedPage_(changedPage) {
  platform::Dialog::SetFallbackModalHook([this](platform::Dialog& d) { return Drive(d); });
}

CancelAfterEveryField::~CancelAfterEveryField() { platform::Dialog::SetFallbackModalHook({}); }

void CancelAfterEveryField::ChangeEveryField(platform::Dialog& page, const std::function<void()>& leave) {
  std::vector<QPointer<QWidget>> fields;
  for (QWidget* w : page.findChildren<QWidget*>())
    if (IsField(*w)) fields.emplace_back(w);
  for (const QPointer<QWidget>& field : fields) {
    if (!field || !field->isVisibleTo(&page) || !field->isEnabled()) continue;
    Change(*field);
    ++changed_;
    leave();
  }
}

int CancelAfterEveryField::Drive(platform::Dialog& dialog) {
  opened_.push_back(testsupport::ClassName(dialog));
  if (depth_ > 0) {
    // A record dialog opened from a list of the editor: its fields changed
    // too; anything deeper is cancelled.
    if (depth_ == 1 && !dynamic_cast<platform::PropertySheet*>(&dialog)) {
      ++depth_;
      ChangeEveryField(dialog, [] {});
      --depth_;
    }
    dialog.EndDialog(platform::IDCANCEL);
    return platform::IDCANCEL;
  }
  ++depth_;
  if (auto* sheet = dynamic_cast<platform::PropertySheet*>(&dialog)) {
    pageCount_ = sheet->PageCount();
    for (int i = 0; i < sheet->PageCount() && !sheet->IsStopped(); ++i) {
      sheet->SetActivePage(i);
      pages_.push_back(testsupport::ClassName(*sheet->Page(i)) + "/" + sheet->Page(i)->Caption());
    }
    const int i = changedPage_;
    if (i >= 0 && i < sheet->PageCount() && !sheet->IsStopped() && sheet->SetActivePage(i)) {
      const int other = sheet->PageCount() > 1 ? (i + 1) % sheet->PageCount() : -1;
      ChangeEveryField(*sheet->Page(i), [&] {
        if (other < 0 || sheet->IsStopped()) return;
        if (sheet->SetActivePage(other)) sheet->SetActivePage(i);
      });
      if (!sheet->IsStopped()) OpenListRecords(*sheet->Page(i));
    }
    if (!sheet->IsStopped()) sheet->PressButton(platform::IDCANCEL);
  } else {
    if (changedPage_ == 0) {
      ChangeEveryField(dialog, [] {});
      OpenListRecords(dialog);
    }
    dialog.PressButton(platform::IDCANCEL);
  }
  dialog.EndDialog(platform::IDCANCEL);
  --depth_;
  return platform::IDCANCEL;
}

}  // namespace linktest
