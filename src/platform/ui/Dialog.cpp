/*
 * Runs modal dialogs and ties their controls to one handler by numeric id. DoModal resets the
 * result, lets the derived class prepare and fill its controls, then runs either Qt's event loop
 * or a hook looked up by the dialog's class. RegisterControl connects a control's signals to
 * OnCommand, where clicks on IDOK and IDCANCEL lead to OnOK and OnCancel, and by default both
 * finish in EndDialog. The helpers look a control up by id at each call, so it has to be
 * registered first.
 */
#include "platform/ui/Dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cassert>

#include "platform/Encoding.h"
#include "platform/IdleWork.h"
#include "platform/Texts.h"
#include "platform/ui/TypedTexts.h"
#include "platform/ui/DayBoxes.h"
#include "platform/ui/DayMonthPicker.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/TimePicker.h"

namespace platform {
namespace {

struct Hooks {
  std::map<std::type_index, Dialog::ModalHook> byClass;
  Dialog::ModalHook fallback;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

}  // namespace

Dialog::Dialog(QWidget* parent) : QDialog(parent) {
  root_ = new QVBoxLayout(this);
  root_->setContentsMargins(0, 0, 0, 0);
  body_ = new QWidget(this);
  root_->addWidget(body_, 1);
}

Dialog::~Dialog() = default;

int Dialog::DoModal() {
  // Until it returns, what the user chooses elsewhere waits.
  BusyScope busy(BusyKind::Modal);
  // Both are reset before the virtual calls below, since either of those may already call
  // EndDialog; this also clears what an earlier run of the same object left.
  setResult(0);
  ended_ = false;
  PrepareModal();
  OnInitDialog();
  if (ended_) return result();  // ended while it was initialised: never shown
  const Hooks& hooks = TheHooks();
  // typeid of the object gives its most derived class, and the match is exact: a hook set for a
  // base class is not found for a class derived from it.
  auto it = hooks.byClass.find(std::type_index(typeid(*this)));
  // A copy: the hook may replace the hooks while it runs.
  ModalHook hook = it != hooks.byClass.end() ? it->second : hooks.fallback;
  if (!hook) return exec();
  // The hook gets a visible dialog, and its return value is what counts: if it presses Cancel but
  // returns IDOK, DoModal returns IDOK.
  show();
  int result = hook(*this);
  hide();
  return result;
}

void Dialog::EndDialog(int result) {
  // The flag is needed beside the result: during initialisation no event loop runs yet, and
  // DoModal learns from the flag that it must not start one.
  ended_ = true;
  done(result);
}

// QDialog's own reject would finish at once; going through OnCancel lets an override keep the
// dialog open by not calling EndDialog.
void Dialog::reject() { OnCancel(); }

void Dialog::OnOK() { EndDialog(IDOK); }

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

bool Dialog::AcceptsTypedTexts() {
  const std::optional<UnstorableText> found = FindUnstorableText(*this);
  if (found) RefuseUnstorableText(*found);
  return !found;
}

// An override that handles its own ids has to pass the others on to this version, or OK and Cancel
// no longer end the dialog.
void Dialog::OnCommand(int id, Notice notice) {
  if (notice != Notice::Clicked) return;
  if (id == IDOK) {
    if (AcceptsTypedTexts()) OnOK();
  }
  else if (id == IDCANCEL)
    OnCancel();
}

// ---- Controls by id ----

void Dialog::RegisterControl(int id, QWidget* control) {
  auto it = controls_.find(id);
  // Two controls under one id (a label numbered like OK or Cancel) would
  // take each other's texts and notices.
  Q_ASSERT_X(it == controls_.end() || !it->second || it->second == control || !control, "RegisterControl",
             "two controls share one id");
  // A control replaced under its id may live on; cut off here, it no longer sends notices under
  // that id.
  if (it != controls_.end() && it->second) QObject::disconnect(it->second, nullptr, this, nullptr);
  // A null control is stored too and makes the id look up as nothing. The QPointer turns null by
  // itself when the control is destroyed.
  controls_[id] = control;
  if (!control) return;
  // Registering the same control again would otherwise deliver each notice twice. This also drops
  // other connections from the control to this dialog, so make those after registering.
  QObject::disconnect(control, nullptr, this, nullptr);
  // The first matching cast wins, so derived classes come before their bases: an IpAddressCtrl is
  // also a QLineEdit and an EditCombo also a ComboBox, and the base's branch would miss their own
  // signals.
  if (auto* edit = qobject_cast<Edit*>(control)) {
    connect(edit, &Edit::changeNotice, this, [this, id] { OnCommand(id, Notice::EditChange); });
  } else if (auto* address = qobject_cast<IpAddressCtrl*>(control)) {
    connect(address, &IpAddressCtrl::changeNotice, this, [this, id] { OnCommand(id, Notice::EditChange); });
  } else if (auto* picker = qobject_cast<DateTimePicker*>(control)) {
    connect(picker, &DateTimePicker::changeNotice, this, [this, id] { OnCommand(id, Notice::DateTimeChange); });
  } else if (auto* days = qobject_cast<DayBoxes*>(control)) {
    connect(days, &DayBoxes::clickNotice, this, [this, id] { OnCommand(id, Notice::Clicked); });
  } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
    connect(line, &QLineEdit::textChanged, this, [this, id] { OnCommand(id, Notice::EditChange); });
  } else if (auto* listBox = qobject_cast<ListBox*>(control)) {
    connect(listBox, &ListBox::selectNotice, this, [this, id] { OnCommand(id, Notice::SelChange); });
  } else if (auto* editCombo = qobject_cast<EditCombo*>(control)) {
    connect(editCombo, &ComboBox::selectNotice, this, [this, id] { OnCommand(id, Notice::SelChange); });
    connect(editCombo, &EditCombo::editNotice, this, [this, id] { OnCommand(id, Notice::EditChange); });
  } else if (auto* combo = qobject_cast<ComboBox*>(control)) {
    connect(combo, &ComboBox::selectNotice, this, [this, id] { OnCommand(id, Notice::SelChange); });
  } else if (auto* plainCombo = qobject_cast<QComboBox*>(control)) {
    connect(plainCombo, &QComboBox::activated, this, [this, id] { OnCommand(id, Notice::SelChange); });
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id, Notice::Clicked); });
  }
}

// Null for an unknown id as well as for a control already destroyed, so code that dereferences the
// result has to test it first.
QWidget* Dialog::Control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second.data();
}

// The body is the Qt parent and deletes the control with itself; callers hold the pointer without
// owning it. The other Add functions for single controls work the same way.
Edit* Dialog::AddEdit(int id) {
  auto* edit = new Edit(body_);
  RegisterControl(id, edit);
  return edit;
}

CheckBox* Dialog::AddCheck(int id, const std::string& text, bool threeState) {
  auto* box = new CheckBox(body_, threeState);
  SetWidgetText(box, text);
  RegisterControl(id, box);
  return box;
}

QRadioButton* Dialog::AddRadio(int id, const std::string& text) {
  auto* radio = new QRadioButton(body_);
  SetWidgetText(radio, text);
  RegisterControl(id, radio);
  return radio;
}

ComboBox* Dialog::AddCombo(int id) {
  auto* combo = new ComboBox(body_);
  RegisterControl(id, combo);
  return combo;
}

ListBox* Dialog::AddListBox(int id, ListBox::Selection selection, bool sorted) {
  auto* list = new ListBox(body_, selection, sorted);
  RegisterControl(id, list);
  return list;
}

PushButton* Dialog::AddButton(int id, const std::string& text) {
  auto* button = new PushButton(text, body_);
  RegisterControl(id, button);
  return button;
}

QLabel* Dialog::AddLabel(int id, const std::string& text) {
  auto* label = new QLabel(body_);
  SetWidgetText(label, text);
  RegisterControl(id, label);
  return label;
}

QToolButton* Dialog::AddToolButton(int id) {
  auto* button = new QToolButton(body_);
  RegisterControl(id, button);
  return button;
}

IpAddressCtrl* Dialog::AddIpAddress(int id) {
  auto* address = new IpAddressCtrl(body_);
  RegisterControl(id, address);
  return address;
}

TimePicker* Dialog::AddTimePicker(int id) {
  auto* picker = new TimePicker(body_);
  RegisterControl(id, picker);
  return picker;
}

DayMonthPicker* Dialog::AddDayMonthPicker(int id) {
  auto* picker = new DayMonthPicker(body_);
  RegisterControl(id, picker);
  return picker;
}

DayBoxes* Dialog::AddDayBoxes(int id, int columns) {
  auto* days = new DayBoxes(body_, columns);
  RegisterControl(id, days);
  return days;
}

void Dialog::SetItemText(int id, const std::string& text) { SetWidgetText(Control(id), text); }

std::string Dialog::GetItemText(int id) const { return GetWidgetText(Control(id)); }

void Dialog::SetItemPbxText(int id, const PbxText& text) { SetItemText(id, text.ToUi()); }

std::optional<PbxText> Dialog::CheckedItemPbxText(int id) {
  PbxText::Typed typed = PbxText::FromUi(GetItemText(id));
  if (typed) return *std::move(typed);
  ShowUnstorableCharacter(typed.RefusedAt());
  FocusControl(id);
  return std::nullopt;
}

PbxText Dialog::GetItemPbxText(int id) const {
  // A refused text stops a build with asserts; with them compiled out it reads as an empty text,
  // not as a partly converted one.
  PbxText::Typed typed = PbxText::FromUi(GetItemText(id));
  // The check of the typed texts ran before any page reads a field.
  assert(typed && "a field read before the dialog checked its typed texts");
  return typed ? *std::move(typed) : PbxText();
}

void Dialog::CheckButton(int id, int state) { SetButtonState(ControlAs<QAbstractButton>(id), state); }

int Dialog::IsButtonChecked(int id) const { return ButtonState(ControlAs<QAbstractButton>(id)); }

void Dialog::EnableControl(int id, bool enable) {
  if (QWidget* w = Control(id)) w->setEnabled(enable);
}

bool Dialog::IsControlEnabled(int id) const {
  QWidget* w = Control(id);
  return w && w->isEnabled();
}

void Dialog::ShowControl(int id, bool show) {
  if (QWidget* w = Control(id)) w->setVisible(show);
}

void Dialog::FocusControl(int id) {
  QWidget* w = Control(id);
  if (!w) return;
  w->setFocus(Qt::OtherFocusReason);
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
}

void Dialog::ComboReset(int id) {
  if (auto* c = ControlAs<ComboBox>(id)) c->ResetContent();
}

int Dialog::ComboAdd(int id, const std::string& text, std::intptr_t data) {
  // CB_ERR also answers for an id that holds no ComboBox, a plain QComboBox included.
  auto* c = ControlAs<ComboBox>(id);
  return c ? c->AddString(text, data) : CB_ERR;
}

int Dialog::ComboAdd(int id, const PbxText& text, std::intptr_t data) { return ComboAdd(id, text.ToUi(), data); }

void Dialog::ComboSetItemData(int id, int index, std::intptr_t data) {
  if (auto* c = ControlAs<ComboBox>(id)) c->SetItemData(index, data);
}

std::intptr_t Dialog::ComboGetItemData(int id, int index) const {
  auto* c = ControlAs<ComboBox>(id);
  return c ? c->GetItemData(index) : CB_ERR;
}

int Dialog::ComboGetCurSel(int id) const {
  auto* c = ControlAs<ComboBox>(id);
  return c ? c->GetCurSel() : CB_ERR;
}

void Dialog::ComboSetCurSel(int id, int index) {
  if (auto* c = ControlAs<ComboBox>(id)) c->SetCurSel(index);
}

void Dialog::PressButton(int id) {
  // click() emits clicked, so a press on IDOK takes the user's path through OnCommand and the
  // check of the typed texts.
  if (auto* b = ControlAs<QAbstractButton>(id)) b->click();
}

void Dialog::AddButtonRow(const std::vector<std::pair<int, std::string>>& buttons, int defaultId) {
  // The row is made at the first call, and later calls append to it. The leading stretch pushes
  // the buttons to the right.
  if (!buttonRow_) {
    buttonRow_ = new QHBoxLayout();
    buttonRow_->setContentsMargins(9, 0, 9, 9);
    buttonRow_->addStretch(1);
    root_->addLayout(buttonRow_);
  }
  for (const auto& [id, text] : buttons) {
    auto* button = new PushButton(text, this);
    if (id == defaultId) button->setDefault(true);
    buttonRow_->addWidget(button);
    RegisterControl(id, button);
  }
}

void Dialog::AddOkCancel() {
  AddButtonRow({{IDOK, LoadText(1128)}, {IDCANCEL, LoadText(384)}}, IDOK);  // OK, Cancel
}

// ---- Test hooks ----

void Dialog::SetModalHookFor(std::type_index type, ModalHook hook) {
  // An empty hook erases the entry instead of being stored: a stored empty one would still be
  // found by DoModal, hide the fallback and start the event loop.
  if (hook)
    TheHooks().byClass[type] = std::move(hook);
  else
    TheHooks().byClass.erase(type);
}

void Dialog::SetFallbackModalHook(ModalHook hook) { TheHooks().fallback = std::move(hook); }

void Dialog::ClearModalHooks() {
  TheHooks().byClass.clear();
  TheHooks().fallback = nullptr;
}

}  // namespace platform
