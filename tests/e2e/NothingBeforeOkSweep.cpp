#include "NothingBeforeOkSweep.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <set>

#include "platform/Prompts.h"
#include "platform/ui/PropertySheet.h"
#include "support/ClassName.h"

namespace linktest {

namespace {

// What a user changes: an edit's text, a combo's row, a box or a radio
// button. Push buttons act (a list's Add or Erase, a further editor) and are
// pressed apart.
bool IsField(const QWidget& w) {
  if (qobject_cast<const QComboBox*>(&w)) return true;
  if (const auto* edit = qobject_cast<const QLineEdit*>(&w))
    return !edit->isReadOnly() && !qobject_cast<const QComboBox*>(edit->parentWidget());
  if (const auto* button = qobject_cast<const QAbstractButton*>(&w))
    return button->isCheckable() && !qobject_cast<const QPushButton*>(&w) && !qobject_cast<const QToolButton*>(&w);
  return false;
}

// A button that acts when pressed: a push button, or a picture button that
// does not stay down.
bool IsPushButton(const QWidget& w) {
  if (qobject_cast<const QPushButton*>(&w)) return true;
  const auto* tool = qobject_cast<const QToolButton*>(&w);
  return tool && !tool->isCheckable();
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

// The first row of every list the page shows selected, as the user picks a
// record before Modify or Erase: lists are found by what they are, not by
// their control ids.
void SelectFirstRows(platform::Dialog& page) {
  for (QTreeWidget* list : page.findChildren<QTreeWidget*>())
    if (list->isVisibleTo(&page) && list->topLevelItemCount() > 0 && list->selectedItems().isEmpty())
      list->setCurrentItem(list->topLevelItem(0));
  for (QListWidget* list : page.findChildren<QListWidget*>())
    if (list->isVisibleTo(&page) && list->count() > 0 && list->selectedItems().isEmpty()) list->setCurrentRow(0);
}

// While a button of the driven editor is pressed, every question it asks is
// answered No (or Cancel, or OK when that is all the box has); the fields of
// a dialog it opens are changed under the prompter of the test.
class NoOrCancel : public platform::Prompter {
 public:
  explicit NoOrCancel(const bool& answering) : answering_(answering), previous_(platform::CurrentPrompter()) {
    platform::SetPrompter(this);
  }
  ~NoOrCancel() override { platform::SetPrompter(previous_); }
  NoOrCancel(const NoOrCancel&) = delete;
  NoOrCancel& operator=(const NoOrCancel&) = delete;

  int Show(const std::string& text, const std::string& caption, unsigned style) override {
    if (!answering_) return previous_ ? previous_->Show(text, caption, style) : platform::DefaultAnswer(style);
    switch (style & platform::kButtonMask) {
      case platform::MB_OK:
        return platform::IDOK;
      case platform::MB_YESNO:
        return platform::IDNO;
      default:
        return platform::IDCANCEL;
    }
  }

 private:
  const bool& answering_;
  platform::Prompter* previous_;
};

}  // namespace

CancelAfterEveryField::CancelAfterEveryField(int changedPage) : changedPage_(changedPage) {
  platform::Dialog::SetFallbackModalHook([this](platform::Dialog& d) { return Drive(d); });
}

std::vector<QPointer<QWidget>> FieldsOf(QWidget& page) {
  std::vector<QPointer<QWidget>> fields;
  for (QWidget* w : page.findChildren<QWidget*>())
    if (IsField(*w)) fields.emplace_back(w);
  return fields;
}

CancelAfterEveryField::~CancelAfterEveryField() { platform::Dialog::SetFallbackModalHook({}); }

void CancelAfterEveryField::ChangeEveryField(platform::Dialog& page, const std::function<void()>& leave) {
  for (const QPointer<QWidget>& field : FieldsOf(page)) {
    if (!field || !field->isVisibleTo(&page) || !field->isEnabled()) continue;
    Change(*field);
    ++changed_;
    leave();
  }
}

void CancelAfterEveryField::PressButtons(platform::Dialog& page, const std::function<bool()>& stopped,
                                         const std::set<QWidget*>& skipped, std::set<QWidget*>& pressed) {
  // The dialog's own OK, Cancel and Apply end or save it: not pressed.
  const std::vector<QWidget*> closing = {page.Control(platform::IDOK), page.Control(platform::IDCANCEL),
                                         page.Control(platform::ID_APPLY_NOW)};
  std::vector<QPointer<QWidget>> buttons;
  for (QWidget* w : page.findChildren<QWidget*>())
    if (IsPushButton(*w) && !skipped.count(w) && std::find(closing.begin(), closing.end(), w) == closing.end())
      buttons.emplace_back(w);
  NoOrCancel prompter(pressing_);
  for (const QPointer<QWidget>& button : buttons) {
    if (stopped() || !button || !button->isVisibleTo(&page) || !button->isEnabled()) continue;
    pressed.insert(button.data());
    pressing_ = true;
    qobject_cast<QAbstractButton*>(button.data())->click();
    pressing_ = false;
    ++pressed_;
    SelectFirstRows(page);
  }
}

void CancelAfterEveryField::ChangeAndPress(platform::Dialog& page, const std::function<void()>& leave,
                                           const std::function<bool()>& stopped) {
  // The buttons the page opens with are pressed first, with the first row
  // of every list selected; a button that a changed field shows (the list
  // of numbers beside a field that now takes numbers) while it shows; and
  // at the end any other that shows then.
  std::set<QWidget*> pressed;
  SelectFirstRows(page);
  PressButtons(page, stopped, pressed, pressed);
  ChangeEveryField(page, [&] {
    leave();
    PressButtons(page, stopped, pressed, pressed);
  });
  SelectFirstRows(page);
  PressButtons(page, stopped, pressed, pressed);
}

int CancelAfterEveryField::Drive(platform::Dialog& dialog) {
  opened_.push_back(testsupport::ClassName(dialog));
  if (depth_ > 0) {
    // A dialog opened from the editor: its fields changed too, with the
    // test's answers; anything deeper is cancelled.
    if (depth_ == 1 && !dynamic_cast<platform::PropertySheet*>(&dialog)) {
      ++depth_;
      const bool pressing = pressing_;
      pressing_ = false;
      ChangeEveryField(dialog, [] {});
      pressing_ = pressing;
      --depth_;
    }
    dialog.EndDialog(platform::IDCANCEL);
    return platform::IDCANCEL;
  }
  ++depth_;
  if (auto* sheet = dynamic_cast<platform::PropertySheet*>(&dialog)) {
    pageCount_ = sheet->PageCount();
    auto shown = [&](int page) {
      const std::string name = testsupport::ClassName(*sheet->Page(page)) + "/" + sheet->Page(page)->Caption();
      if (std::find(pages_.begin(), pages_.end(), name) == pages_.end()) pages_.push_back(name);
    };
    // Every page shown once when none is changed; a changed page is shown
    // after the page the sheet opens on and beside the page it is left for.
    if (sheet->PageCount() > 0) shown(sheet->ActiveIndex());
    // A page counts as shown only once the sheet has switched to it: a page
    // that refuses to be left keeps every later page unseen.
    for (int i = 0; changedPage_ < 0 && i < sheet->PageCount() && !sheet->IsStopped(); ++i)
      if (sheet->SetActivePage(i)) shown(i);
    const int i = changedPage_;
    if (i >= 0 && i < sheet->PageCount() && !sheet->IsStopped() && sheet->SetActivePage(i)) {
      const int other = sheet->PageCount() > 1 ? (i + 1) % sheet->PageCount() : -1;
      shown(i);
      if (other >= 0) shown(other);
      ChangeAndPress(
          *sheet->Page(i),
          [&] {
            if (other < 0 || sheet->IsStopped()) return;
            if (sheet->SetActivePage(other)) sheet->SetActivePage(i);
          },
          [&] { return sheet->IsStopped(); });
    }
    if (!sheet->IsStopped()) sheet->PressButton(platform::IDCANCEL);
  } else {
    if (changedPage_ == 0) {
      ChangeAndPress(
          dialog, [] {}, [] { return false; });
    }
    dialog.PressButton(platform::IDCANCEL);
  }
  dialog.EndDialog(platform::IDCANCEL);
  --depth_;
  return platform::IDCANCEL;
}

}  // namespace linktest
