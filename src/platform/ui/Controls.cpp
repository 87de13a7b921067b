#include "platform/ui/Controls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "platform/ui/IpAddressCtrl.h"

namespace platform {
namespace {

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

Qt::CheckState ToQt(int state) {
  switch (state) {
    case BST_CHECKED: return Qt::Checked;
    case BST_INDETERMINATE: return Qt::PartiallyChecked;
    default: return Qt::Unchecked;
  }
}

int FromQt(Qt::CheckState state) {
  switch (state) {
    case Qt::Checked: return BST_CHECKED;
    case Qt::PartiallyChecked: return BST_INDETERMINATE;
    default: return BST_UNCHECKED;
  }
}

const char* const kDiffersProperty = "telvaneDiffers";

}  // namespace

// ---- Edit ----

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
  // Every change of the text, typed or set, is a change notice.
  connect(this, &QLineEdit::textChanged, this, [this] { emit changeNotice(); });
}

void Edit::SetText(const std::string& text) {
  QString q = Q(text);
  if (q == this->text())
    emit changeNotice();  // unchanged text still announces, as the pages expect
  else
    setText(q);
}

std::string Edit::GetText() const { return S(text()); }

void Edit::SetLimitText(int count) { setMaxLength(count > 0 ? count : 32767); }

void Edit::SetDigitsOnly(bool digitsOnly) {
  if (digitsOnly)
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  else
    setValidator(nullptr);
}

// ---- CheckBox ----

CheckBox::CheckBox(QWidget* parent, bool threeState) : QCheckBox(parent) { setTristate(threeState); }

void CheckBox::SetCheck(int state) { setCheckState(ToQt(state)); }

int CheckBox::GetCheck() const { return FromQt(checkState()); }

void CheckBox::nextCheckState() {
  if (!isTristate()) {
    QCheckBox::nextCheckState();
    return;
  }
  switch (checkState()) {
    case Qt::Unchecked: setCheckState(Qt::Checked); break;
    case Qt::Checked: setCheckState(Qt::PartiallyChecked); break;
    default: setCheckState(Qt::Unchecked); break;
  }
}

// ---- ComboBox ----

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  // activated is raised by user choices only; currentIndexChanged would also
  // fire for selections made by code.
  connect(this, &QComboBox::activated, this, [this] { emit selectNotice(); });
}

void ComboBox::ResetContent() { clear(); }

int ComboBox::AddString(const std::string& text, std::intptr_t data) {
  addItem(Q(text), QVariant::fromValue<qlonglong>(data));
  return count() - 1;
}

int ComboBox::InsertString(int index, const std::string& text, std::intptr_t data) {
  if (index < 0 || index > count()) index = count();
  insertItem(index, Q(text), QVariant::fromValue<qlonglong>(data));
  return index;
}

std::string ComboBox::GetRowText(int index) const {
  if (index < 0 || index >= count()) return {};
  return S(itemText(index));
}

bool ComboBox::SetItemData(int index, std::intptr_t data) {
  if (index < 0 || index >= count()) return false;
  setItemData(index, QVariant::fromValue<qlonglong>(data));
  return true;
}

std::intptr_t ComboBox::GetItemData(int index) const {
  if (index < 0 || index >= count()) return CB_ERR;
  return static_cast<std::intptr_t>(itemData(index).toLongLong());
}

int ComboBox::FindItemData(std::intptr_t data) const {
  for (int i = 0; i < count(); ++i)
    if (itemData(i).toLongLong() == static_cast<qlonglong>(data)) return i;
  return CB_ERR;
}

int ComboBox::GetCurSel() const { return currentIndex() < 0 ? CB_ERR : currentIndex(); }

void ComboBox::SetCurSel(int index) { setCurrentIndex(index >= 0 && index < count() ? index : -1); }

// ---- PushButton ----

PushButton::PushButton(const std::string& text, QWidget* parent) : QPushButton(Q(text), parent) {
  setAutoDefault(false);  // Enter presses the dialog's default button, not the focused one
}

// ---- Free helpers ----

void SetWidgetText(QWidget* widget, const std::string& text) {
  if (!widget) return;
  if (auto* edit = qobject_cast<Edit*>(widget)) {
    edit->SetText(text);
  } else if (auto* address = qobject_cast<IpAddressCtrl*>(widget)) {
    address->SetText(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    line->setText(Q(text));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setTextFormat(Qt::PlainText);  // table texts are never markup
    label->setText(Q(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(Q(text));
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(Q(text));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    plain->setPlainText(Q(text));
  } else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable()) {
    combo->setEditText(Q(text));
  } else {
    widget->setWindowTitle(Q(text));
  }
}

std::string GetWidgetText(const QWidget* widget) {
  if (!widget) return {};
  if (auto* line = qobject_cast<const QLineEdit*>(widget)) return S(line->text());
  if (auto* label = qobject_cast<const QLabel*>(widget)) return S(label->text());
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return S(button->text());
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return S(group->title());
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return S(plain->toPlainText());
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return S(combo->currentText());
  if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return S(spin->text());  // pickers: what is shown
  return S(widget->windowTitle());
}

void SetButtonState(QAbstractButton* button, int state) {
  if (!button) return;
  if (auto* check = qobject_cast<QCheckBox*>(button)) {
    check->setCheckState(ToQt(state));
    return;
  }
  bool on = state == BST_CHECKED;
  // A checked radio of an exclusive group refuses to be unchecked directly.
  bool exclusive = button->autoExclusive();
  if (!on && exclusive) button->setAutoExclusive(false);
  button->setChecked(on);
  if (!on && exclusive) button->setAutoExclusive(true);
}

int ButtonState(const QAbstractButton* button) {
  if (!button) return BST_UNCHECKED;
  if (auto* check = qobject_cast<const QCheckBox*>(button)) return FromQt(check->checkState());
  return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void SetDiffersMark(QWidget* widget, bool differs) {
  if (!widget || HasDiffersMark(widget) == differs) return;
  widget->setProperty(kDiffersProperty, differs);
  // A raised double frame, in the manner of a modal dialog's border.
  widget->setStyleSheet(differs ? QStringLiteral("border: 2px ridge palette(mid);") : QString());
}

bool HasDiffersMark(const QWidget* widget) {
  return widget && widget->property(kDiffersProperty).toBool();
}

}  // namespace platform
