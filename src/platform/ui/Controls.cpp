#include "platform/ui/Controls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QValidator>
#include <algorithm>
#include <functional>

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

// Every change of an edit's text passes here before it stands; a refused one
// is undone. Qt's own maximum length would also cut text set by the program.
class InputRule : public QValidator {
 public:
  InputRule(QObject* parent, std::function<bool(const QString&)> takes)
      : QValidator(parent), takes_(std::move(takes)) {}
  State validate(QString& input, int& /*cursor*/) const override { return takes_(input) ? Acceptable : Invalid; }

 private:
  std::function<bool(const QString&)> takes_;
};

// The characters a change from `before` to `after` put in: what lies between
// the parts the two texts share at their start and at their end.
QString InsertedText(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  return after.mid(head, after.size() - head - tail);
}

}  // namespace

// ---- Edit ----

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new InputRule(this, [this](const QString& input) { return TakesInput(input); }));
  // Every change of the text, typed or set, is a change notice; a refused
  // change, undone, leaves the text as it was and announces nothing.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text == shown_) return;
    shown_ = text;
    emit changeNotice();
  });
}

void Edit::SetText(const std::string& text) {
  QString q = Q(text);
  if (q == this->text()) {
    emit changeNotice();  // unchanged text still announces, as the pages expect
    return;
  }
  ++byCode_;
  setText(q);
  --byCode_;
}

std::string Edit::GetText() const { return S(text()); }

void Edit::SetLimitText(int count) { limit_ = std::max(count, 0); }

void Edit::SetDigitsOnly(bool digitsOnly) { digitsOnly_ = digitsOnly; }

bool Edit::TakesInput(const QString& input) const {
  if (byCode_ > 0) return true;
  const QString inserted = InsertedText(shown_, input);
  if (inserted.isEmpty()) return true;  // only deleted
  if (limit_ > 0 && input.size() > limit_) return false;
  return !digitsOnly_ ||
         std::all_of(inserted.begin(), inserted.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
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
  // Rows added to an empty combo leave it without a selection until the
  // program or the user chooses one: Qt would make the first row current,
  // unless the combo has a placeholder. A blank one shows as an empty box.
  setPlaceholderText(QStringLiteral(" "));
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

int ComboBox::AddString(const PbxText& text, std::intptr_t data) { return AddString(text.ToUi(), data); }

int ComboBox::InsertString(int index, const PbxText& text, std::intptr_t data) {
  return InsertString(index, text.ToUi(), data);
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
