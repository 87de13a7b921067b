#include "platform/ui/DateTimePicker.h"

#include <QKeyEvent>

namespace platform {

DateTimePicker::DateTimePicker(const QDateTime& start, const QString& format, QWidget* parent)
    : QDateTimeEdit(start, parent), start_(start) {
  setDisplayFormat(format);
  // The up-down picker of the pages runs round: 23 -> 00, December -> January.
  setWrapping(true);
  connect(this, &QDateTimeEdit::dateTimeChanged, this, &DateTimePicker::OnChanged);
}

void DateTimePicker::OnChanged() {
  if (byCode_) return;
  blank_ = false;
  ++userChanges_;
  TakeShown(dateTime());
  emit changeNotice();
}

void DateTimePicker::ShowByCode(const QDateTime& value) {
  ++byCode_;
  const bool wasBlank = blank_;
  blank_ = false;
  if (wasBlank && value == dateTime()) {
    // The text must be drawn again; the same value alone would not do it.
    setDateTime(value == minimumDateTime() ? maximumDateTime() : minimumDateTime());
  }
  setDateTime(value);
  --byCode_;
}

void DateTimePicker::ShowBlank() {
  ++byCode_;
  // The edit selects its current section after each change: in an empty text
  // only the first one's place exists.
  setCurrentSectionIndex(0);
  blank_ = true;
  // Any value change redraws the text, which is now empty.
  setDateTime(start_ == minimumDateTime() ? maximumDateTime() : minimumDateTime());
  setDateTime(start_);
  --byCode_;
}

QString DateTimePicker::textFromDateTime(const QDateTime& value) const {
  return blank_ ? QString() : QDateTimeEdit::textFromDateTime(value);
}

void DateTimePicker::LeaveBlank() {
  ShowByCode(start_);
  // As on entering the field: the first section selected, so a digit typed
  // replaces it.
  setCurrentSectionIndex(0);
  setSelectedSection(sectionAt(0));
}

template <class Action>
void DateTimePicker::FromBlank(Action action) {
  const int before = userChanges_;
  LeaveBlank();
  action();
  if (userChanges_ != before) return;
  // The start itself is the user's choice.
  ++userChanges_;
  TakeShown(dateTime());
  emit changeNotice();
}

void DateTimePicker::stepBy(int steps) {
  if (!blank_) {
    QDateTimeEdit::stepBy(steps);
    return;
  }
  FromBlank([&] { QDateTimeEdit::stepBy(steps); });
}

void DateTimePicker::focusInEvent(QFocusEvent* event) {
  // A blank picker has no section to select on entering.
  if (blank_)
    QAbstractSpinBox::focusInEvent(event);
  else
    QDateTimeEdit::focusInEvent(event);
}

bool DateTimePicker::focusNextPrevChild(bool next) {
  // Tab walks through the sections of a picker; a blank one has none to walk
  // through, so Tab goes on to the next field of the dialog.
  return blank_ ? QWidget::focusNextPrevChild(next) : QDateTimeEdit::focusNextPrevChild(next);
}

void DateTimePicker::keyPressEvent(QKeyEvent* event) {
  if (!blank_) {
    QDateTimeEdit::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:  // steps: stepBy leaves the blank
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      QDateTimeEdit::keyPressEvent(event);
      return;
    default:
      break;
  }
  const QString text = event->text();
  if (text.size() == 1 && text[0].isDigit() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    FromBlank([&] { QDateTimeEdit::keyPressEvent(event); });
    return;
  }
  // Nothing to delete or move through in an empty picker.
  event->accept();
}

}  // namespace platform
