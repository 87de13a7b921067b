#pragma once
// Base of the time and date pickers: a QDateTimeEdit that tells a value set by
// code from a change by the user, and that can show nothing for a stored value
// it cannot show (hour 25, 31 April). Such a value is kept as it is until the
// user changes the picker: reading the picker gives it back.
//
// - Setting a value by code (the subclass's SetValue ...) announces nothing;
//   every other change (typing, the arrows, the wheel, and QDateTimeEdit's
//   own setters) counts as the user's and raises changeNotice, which a dialog
//   maps to Notice::DateTimeChange.
// - A blank picker starts from its default when the user types a digit or
//   steps it; Tab (on to the next field), Enter and Escape leave it blank.
// - The mark of differing values (several records selected) is the shared
//   style of SetDiffersMark (Controls.h), not a widget of its own.
#include <QDateTimeEdit>

namespace platform {

class DateTimePicker : public QDateTimeEdit {
  Q_OBJECT
 public:
  // True while the picker shows nothing for a value it cannot show.
  bool IsBlank() const { return blank_; }

 signals:
  // The user changed the picker (never raised by code that sets it).
  void changeNotice();

 protected:
  // `start`: what a blank picker starts from; `format`: the display format.
  DateTimePicker(const QDateTime& start, const QString& format, QWidget* parent);

  // Shows `value`, set by code: no notice.
  void ShowByCode(const QDateTime& value);
  // Shows nothing (the start value is kept underneath).
  void ShowBlank();
  // The user changed what the picker shows; the subclass takes it as its value.
  virtual void TakeShown(const QDateTime& shown) = 0;

  QString textFromDateTime(const QDateTime& value) const override;
  void stepBy(int steps) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void OnChanged();
  void LeaveBlank();
  // Runs a user action on a blank picker: it shows its start first, and the
  // action counts as a change even when it leaves the start as it was.
  template <class Action>
  void FromBlank(Action action);

  QDateTime start_;
  bool blank_ = false;
  int byCode_ = 0;
  int userChanges_ = 0;
};

}  // namespace platform
