#include "extensions/ui/ExtParam.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "extensions/Extension.h"
#include "rules/ExtensionLinks.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/IpPhoneResend.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/NumberingConflicts.h"
#include "ui_helpers/ParamWriters.h"
#include "rules/RecordTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueLists.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "extensions/ExtensionTokens.h"

namespace {

constexpr std::uint16_t kNoAssociated = 0x7FFF;
constexpr int kNoneRow = -1;  // the key of the "None" rows
constexpr int kNoRow = -2;
constexpr std::size_t kPasswordMinLength = 4;
constexpr unsigned kPasswordPropertyId = 518;  // Password
constexpr unsigned kInvalidEmailId = 66051;     // Invalid e-mail address!

// Labels and their texts.
constexpr int IDC_PASSWORD_LABEL = 1104;
constexpr int IDC_MAX_QUEUED_LABEL = 1106;
constexpr int IDC_ACCOUNT_LABEL = 1110;
constexpr int IDC_CHARGE_LABEL = 1112;
constexpr int IDC_HOTLINE_LABEL = 1114;
constexpr int IDC_LANGUAGE_LABEL = 1118;
constexpr int IDC_EMAIL_LABEL = 1120;
constexpr int IDC_PRIVATE_LINE_LABEL = 1127;
constexpr int IDC_ASSOCIATED_LABEL = 1129;

struct ParamEditField {
  int label;
  int edit;
  int limit;
  bool digits;
};
constexpr ParamEditField kParamEdits[] = {
    {IDC_PASSWORD_LABEL, CExtParam::IDC_PASSWORD, static_cast<int>(CExtension::kPasswordMax), false},
    {IDC_MAX_QUEUED_LABEL, CExtParam::IDC_MAX_QUEUED, 2, true},
    {CExtParam::IDC_USERS_GROUP_LABEL, CExtParam::IDC_USERS_GROUP, 3, true},
    {IDC_ACCOUNT_LABEL, CExtParam::IDC_ACCOUNT, 4, true},
    {IDC_CHARGE_LABEL, CExtParam::IDC_CHARGE, 10, true},
    {IDC_HOTLINE_LABEL, CExtParam::IDC_HOTLINE, static_cast<int>(CExtension::kText32Max), false},
    {IDC_EMAIL_LABEL, CExtParam::IDC_EMAIL, static_cast<int>(CExtension::kEmailMax), false},
};

// The field whose changed flag an edit or combo sets; -1 for another control.
int FieldOf(int control) {
  switch (control) {
    case CExtParam::IDC_PASSWORD: return CExtParam::F_PASSWORD;
    case CExtParam::IDC_MAX_QUEUED: return CExtParam::F_MAX_QUEUED;
    case CExtParam::IDC_USERS_GROUP: return CExtParam::F_USERS_GROUP;
    case CExtParam::IDC_ACCOUNT: return CExtParam::F_ACCOUNT;
    case CExtParam::IDC_CHARGE: return CExtParam::F_CHARGE;
    case CExtParam::IDC_HOTLINE: return CExtParam::F_HOTLINE;
    case CExtParam::IDC_EMAIL: return CExtParam::F_EMAIL;
    case CExtParam::IDC_LANGUAGE: return CExtParam::F_LANGUAGE;
    case CExtParam::IDC_PRIVATE_LINE:
    case CExtParam::IDC_PRIVATE_NUMBER: return CExtParam::F_PRIVATE_LINE;
    case CExtParam::IDC_ASSOCIATED: return CExtParam::F_ASSOCIATED;
    default: return -1;
  }
}

// A number as the field shows it: the stored word read unsigned, empty when
// not set.
std::string NumberText(const CPair<std::int32_t>& value) {
  return value.set ? std::to_string(static_cast<std::uint32_t>(value.value)) : std::string();
}

void AddUniqueKey(std::vector<std::uint16_t>& keys, std::uint16_t key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

const CExtension* RecordOf(std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key); }

// A number field written through the shared writer (when it changed from
// the record's value); the record takes it from its item.
[[nodiscard]] bool WriteNumberField(bool changed, std::uint16_t key, CPair<std::int32_t> CExtension::*field,
                                    const PbxText& text, std::uint16_t token) {
  const CExtension* before = RecordOf(key);
  if (!changed || !before) return true;
  const CPair<std::int32_t> stored = before->*field;
  OptionalValue value{stored.set, static_cast<std::uint32_t>(stored.value)};
  return WriteNumberIfChanged(changed, value, text.Bytes(), token, key);
}

// A text field written (deleted when empty); the record takes it from its
// item.
[[nodiscard]] bool WriteTextField(bool changed, std::uint16_t key, std::size_t capacity, const PbxText& text,
                                  std::uint16_t token) {
  return !changed || SetTextParamOrDelete(token, key, text.Cut(capacity));
}

}  // namespace

CExtParam::CExtParam(std::vector<std::uint16_t> keys, QWidget* parent)
    : CExtensionPage(std::move(keys), parent) {
  SetCaption(platform::LoadText(kCaptionId));

  auto* grid = new QGridLayout();
  int row = 0;
  for (const ParamEditField& field : kParamEdits) {
    platform::Edit* edit = AddEdit(field.edit);
    edit->SetLimitText(field.limit);
    if (field.digits) edit->SetDigitsOnly();
    grid->addWidget(AddLabel(field.label), row, 0);
    grid->addWidget(edit, row, 1, 1, 2);
    ++row;
  }
  grid->addWidget(AddLabel(IDC_LANGUAGE_LABEL), row, 0);
  grid->addWidget(AddCombo(IDC_LANGUAGE), row, 1, 1, 2);
  ++row;
  grid->addWidget(AddLabel(IDC_PRIVATE_LINE_LABEL), row, 0);
  grid->addWidget(AddCombo(IDC_PRIVATE_LINE), row, 1);
  platform::Edit* number = AddEdit(IDC_PRIVATE_NUMBER);
  number->SetLimitText(static_cast<int>(CExtension::kText32Max));
  number->SetDigitsOnly();
  grid->addWidget(number, row, 2);
  ++row;
  grid->addWidget(AddLabel(IDC_ASSOCIATED_LABEL), row, 0);
  grid->addWidget(AddCombo(IDC_ASSOCIATED), row, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(Body());
  layout->addLayout(grid);
  layout->addStretch(1);
}

void CExtParam::ClearChangedFlags() { changed_.fill(0); }

int CExtParam::ChosenKey(int combo) const {
  const auto* box = ControlAs<QComboBox>(combo);
  const int row = box ? box->currentIndex() : -1;
  return row < 0 ? kNoRow : ComboRowKey(box, row);
}

void CExtParam::EnablePrivateNumber() { EnableControl(IDC_PRIVATE_NUMBER, ChosenKey(IDC_PRIVATE_LINE) >= 0); }

void CExtParam::OnInitDialog() {
  filling_ = 1;

  // 1. Texts; the page may be filled again while open, so every field starts
  // enabled and the rules below decide.
  SetCtrlTextFromId(Control(IDC_PASSWORD_LABEL), 518, true);    // Password
  SetCtrlTextFromId(Control(IDC_MAX_QUEUED_LABEL), 519, true);  // Max queued calls
  // Rooms group in a hotel, else Users group.
  SetCtrlTextFromId(Control(IDC_USERS_GROUP_LABEL), TheConfigImage().system.HasFlagBit3() ? 520 : 1968, true);
  SetCtrlTextFromId(Control(IDC_ACCOUNT_LABEL), 521, true);       // Account
  SetCtrlTextFromId(Control(IDC_CHARGE_LABEL), 522, true);        // Available charge
  SetCtrlTextFromId(Control(IDC_HOTLINE_LABEL), 523, true);       // Hotline number
  SetCtrlTextFromId(Control(IDC_EMAIL_LABEL), 1430, true);        // E-mail address
  SetCtrlTextFromId(Control(IDC_LANGUAGE_LABEL), 525, true);      // Used language
  SetCtrlTextFromId(Control(IDC_PRIVATE_LINE_LABEL), 1318, true); // Private line
  SetCtrlTextFromId(Control(IDC_ASSOCIATED_LABEL), 932, true);    // Assoc. extension
  ComboReset(IDC_LANGUAGE);
  ComboAdd(IDC_LANGUAGE, LoadLangString(529), 1);  // Italian
  ComboAdd(IDC_LANGUAGE, LoadLangString(530), 2);  // English
  for (const ParamEditField& field : kParamEdits) EnableControl(field.edit, true);
  for (int control : {IDC_LANGUAGE, IDC_PRIVATE_LINE, IDC_ASSOCIATED}) EnableControl(control, true);

  // 2., 3. The selected extensions; the associated extension is none of
  // them, nor an extension that already has one or is one of another.
  const std::vector<const CExtension*> records = Records();
  std::vector<std::uint16_t> excluded;
  const std::vector<std::uint16_t>& keys = Keys();
  for (std::uint16_t key : keys) AddUniqueKey(excluded, key);
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    if (std::find(keys.begin(), keys.end(), ext->key) != keys.end() || ext->associated == kNoAssociated) continue;
    AddUniqueKey(excluded, ext->key);
    AddUniqueKey(excluded, ext->associated);
  }

  // 4. Their values. An extension without a password of its own shows the
  // one the PBX gives it.
  const PbxText defaultPassword = DefaultExtensionPassword(theApp().PbxGeneration);
  std::vector<std::vector<std::string>> numbers(4), texts(4);
  std::vector<int> languages;
  bool someRemote = false, linesDiffer = false, associatedDiffer = false;
  for (const CExtension* ext : records) {
    numbers[0].push_back(NumberText(ext->maxQueuedCalls));
    numbers[1].push_back(NumberText(ext->usersGroup));
    numbers[2].push_back(NumberText(ext->account));
    numbers[3].push_back(NumberText(ext->availableCharge));
    texts[0].push_back((ext->password.empty() ? defaultPassword : ext->password).ToUi());
    texts[1].push_back(PbxText::Held(ext->hotline).ToUi());
    texts[2].push_back(ext->email.ToUi());
    texts[3].push_back(ext->privateLineText.ToUi());
    languages.push_back(ext->language);
    someRemote = someRemote || ext->IsRemote();
    linesDiffer = linesDiffer || ext->privateLine != records.front()->privateLine;
    associatedDiffer = associatedDiffer || ext->associated != records.front()->associated;
  }

  // 5. The password, the charge and the language of another system's
  // extension are that system's.
  if (someRemote)
    for (int control : {IDC_PASSWORD, IDC_CHARGE, IDC_LANGUAGE}) EnableControl(control, false);

  // 6. The private line.
  auto* lines = ControlAs<QComboBox>(IDC_PRIVATE_LINE);
  FillTrunkLineCombo(lines, records.empty() ? -1 : records.front()->privateLine, nullptr, true);
  if (linesDiffer) lines->setCurrentIndex(-1);

  // 7. Common values, the mixed mark where the extensions differ.
  QWidget* numberWindows[4] = {Control(IDC_MAX_QUEUED), Control(IDC_USERS_GROUP), Control(IDC_ACCOUNT),
                               Control(IDC_CHARGE)};
  QWidget* textWindows[4] = {Control(IDC_PASSWORD), Control(IDC_HOTLINE), Control(IDC_EMAIL),
                             Control(IDC_PRIVATE_NUMBER)};
  ShowTextLists(numbers, numberWindows);
  ShowTextLists(texts, textWindows);
  SelectCommonComboValue(ControlAs<QComboBox>(IDC_LANGUAGE), languages);
  EnablePrivateNumber();

  // 8. The associated extension, for one extension at a time.
  auto* associated = ControlAs<QComboBox>(IDC_ASSOCIATED);
  FillExtensionComboNone(associated, records.empty() ? -1 : records.front()->associated, excluded, Keys());
  if (associatedDiffer) associated->setCurrentIndex(-1);
  if (Keys().size() > 1) EnableControl(IDC_ASSOCIATED, false);

  // 9.
  ClearChangedFlags();
  filling_ = 0;
}

void CExtParam::OnCommand(int id, platform::Notice notice) {
  const int field = FieldOf(id);
  const bool edit = notice == platform::Notice::EditChange && id != IDC_LANGUAGE && id != IDC_PRIVATE_LINE &&
                    id != IDC_ASSOCIATED;
  const bool combo = notice == platform::Notice::SelChange &&
                     (id == IDC_LANGUAGE || id == IDC_PRIVATE_LINE || id == IDC_ASSOCIATED);
  if (field < 0 || (!edit && !combo)) {
    CExtensionPage::OnCommand(id, notice);
    return;
  }
  MarkPageModified(this, changed_[static_cast<std::size_t>(field)], filling_);
  if (id == IDC_PRIVATE_LINE && !filling_) {
    // "None": no number.
    if (ChosenKey(IDC_PRIVATE_LINE) == kNoneRow) {
      SetItemText(IDC_PRIVATE_NUMBER, {});
      platform::SetDiffersMark(Control(IDC_PRIVATE_NUMBER), false);
    }
    EnablePrivateNumber();
  }
}

bool CExtParam::FieldText(int control, PbxText& text) const {
  if (GetItemText(control) == kDiffersText && platform::HasDiffersMark(Control(control))) return false;
  text = GetItemPbxText(control);
  return true;
}

bool CExtParam::Fail(unsigned messageId, int control) {
  MessageBoxOkId(messageId);
  FocusControl(control);
  return false;
}

bool CExtParam::OnKillActive() {
  PbxText typedText;
  const std::string& text = typedText.Bytes();
  unsigned errorId = 0;
  // A changed text field that still shows the mixed mark, or is empty, has
  // nothing to check.
  const auto typed = [&](Field field, int control) {
    return changed_[static_cast<std::size_t>(field)] && FieldText(control, typedText) && !text.empty();
  };
  // A field of differing extensions showing more than the mark holds no value
  // to give them all (a digit typed beside the mark, say).
  const struct {
    Field field;
    int control;
    bool number;
    unsigned messageId;
  } marked[] = {
      {F_PASSWORD, IDC_PASSWORD, false, 1100},             // Invalid password!
      {F_MAX_QUEUED, IDC_MAX_QUEUED, true, 187},           // Invalid number!
      {F_USERS_GROUP, IDC_USERS_GROUP, true, 187},
      {F_ACCOUNT, IDC_ACCOUNT, true, 187},
      {F_CHARGE, IDC_CHARGE, true, 187},
      {F_EMAIL, IDC_EMAIL, false, kInvalidEmailId},        // Invalid e-mail address!
      {F_PRIVATE_LINE, IDC_PRIVATE_NUMBER, false, 187},
  };
  for (const auto& m : marked) {
    if (!changed_[static_cast<std::size_t>(m.field)] || !IsControlEnabled(m.control)) continue;
    const QWidget* field = Control(m.control);
    if ((m.number ? ReadMarkedNumberField(field) : ReadMarkedTextField(field)) == MarkedField::Refuse)
      return Fail(m.messageId, m.control);
  }
  if (typed(F_PASSWORD, IDC_PASSWORD) && (text.size() < kPasswordMinLength || !HasNoQuotes(text)))
    return Fail(1100, IDC_PASSWORD);  // Invalid password!
  if (typed(F_MAX_QUEUED, IDC_MAX_QUEUED) && !IsNumberInRange(text, true)) return Fail(187, IDC_MAX_QUEUED);
  if (typed(F_USERS_GROUP, IDC_USERS_GROUP) && !IsNumberInRange(text, true)) return Fail(187, IDC_USERS_GROUP);
  if (typed(F_ACCOUNT, IDC_ACCOUNT) && !CheckNumberNotInList(text, {}, false, errorId)) return Fail(errorId, IDC_ACCOUNT);
  if (typed(F_CHARGE, IDC_CHARGE) && !CheckNumberNotInList(text, {}, false, errorId)) return Fail(errorId, IDC_CHARGE);
  if (typed(F_HOTLINE, IDC_HOTLINE) && !CheckDialString(text, {}, true, false, errorId))
    return Fail(errorId, IDC_HOTLINE);
  if (changed_[F_LANGUAGE] && ComboGetCurSel(IDC_LANGUAGE) < 0) return Fail(533, IDC_LANGUAGE);  // Select a language!
  if (changed_[F_PRIVATE_LINE] && ChosenKey(IDC_PRIVATE_LINE) == kNoRow)
    return Fail(242, IDC_PRIVATE_LINE);  // No trunk line selected!
  if (changed_[F_ASSOCIATED] && ChosenKey(IDC_ASSOCIATED) == kNoRow)
    return Fail(1917, IDC_ASSOCIATED);  // Linked extension not selected!
  return true;
}

bool CExtParam::OnApply() { return SaveParams(); }

bool CExtParam::SaveParams() {
  const bool anyChanged = std::any_of(changed_.begin(), changed_.end(), [](int flag) { return flag != 0; });
  // What each field writes; a field still showing the mixed mark leaves every
  // extension its own value.
  struct Written {
    bool changed = false;
    PbxText text;
  };
  std::array<Written, kFieldCount> fields;
  const int controls[kFieldCount] = {IDC_PASSWORD, IDC_MAX_QUEUED, IDC_USERS_GROUP, IDC_ACCOUNT, IDC_CHARGE,
                                     IDC_HOTLINE,  IDC_EMAIL,      0,               0,           0};
  for (int f = 0; f < kFieldCount; ++f) {
    Written& w = fields[static_cast<std::size_t>(f)];
    w.changed = changed_[static_cast<std::size_t>(f)] != 0;
    if (w.changed && controls[f] != 0) w.changed = FieldText(controls[f], w.text);
  }
  const int languageRow = ComboGetCurSel(IDC_LANGUAGE);
  const int lineKey = ChosenKey(IDC_PRIVATE_LINE);
  PbxText lineNumber;
  const bool lineNumberShown = FieldText(IDC_PRIVATE_NUMBER, lineNumber);
  const int associatedKey = ChosenKey(IDC_ASSOCIATED);

  // One extension: each item is written first and the record, found again
  // by key after every write (the PBX may change the image meanwhile),
  // takes the value after; a record gone meanwhile gets nothing more. False
  // at the first failed setter: the user chose to stop.
  auto saveOne = [&](std::uint16_t key) -> bool {
    // 1. Password.
    if (!Write(WriteTextField(fields[F_PASSWORD].changed, key, CExtension::kPasswordMax, fields[F_PASSWORD].text,
                              TOKEN_EXT_PASSWORD)))
      return false;
    // 2. Language: Italian, the default, has no item.
    if (fields[F_LANGUAGE].changed && languageRow >= 0 && RecordOf(key)) {
      const auto language = static_cast<std::uint8_t>(languageRow + 1);
      if (!Write(languageRow == 0 ? DeleteParam(TOKEN_EXT_LANGUAGE, key)
                                  : SetNumberParam(TOKEN_EXT_LANGUAGE, key, language)))
        return false;
    }
    // 3. Numbers and texts.
    if (!Write(WriteNumberField(fields[F_MAX_QUEUED].changed, key, &CExtension::maxQueuedCalls,
                                fields[F_MAX_QUEUED].text, TOKEN_EXT_MAX_QUEUED) &&
               WriteTextField(fields[F_HOTLINE].changed && RecordOf(key), key, CExtension::kText32Max,
                              fields[F_HOTLINE].text, TOKEN_EXT_HOTLINE) &&
               WriteTextField(fields[F_EMAIL].changed && RecordOf(key), key, CExtension::kEmailMax,
                              fields[F_EMAIL].text, TOKEN_EXT_EMAIL) &&
               WriteNumberField(fields[F_ACCOUNT].changed, key, &CExtension::account, fields[F_ACCOUNT].text,
                                TOKEN_EXT_ACCOUNT) &&
               WriteNumberField(fields[F_CHARGE].changed, key, &CExtension::availableCharge,
                                fields[F_CHARGE].text, TOKEN_EXT_AVAILABLE_CHARGE) &&
               WriteNumberField(fields[F_USERS_GROUP].changed, key, &CExtension::usersGroup,
                                fields[F_USERS_GROUP].text, TOKEN_EXT_USERS_GROUP)))
      return false;
    // 4. Private line: the trunk line and its number as two fields.
    if (fields[F_PRIVATE_LINE].changed && lineKey == kNoneRow && RecordOf(key)) {
      if (!Write(DeleteParam(TOKEN_EXT_PRIVATE_LINE, key))) return false;
    } else if (fields[F_PRIVATE_LINE].changed && lineKey >= 0 && RecordOf(key)) {
      const PbxText number = lineNumberShown ? lineNumber.Cut(CExtension::kText32Max) : RecordOf(key)->privateLineText;
      char hex[9];  // up to eight hex digits
      std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(lineKey));
      if (!Write(SetTextParam(TOKEN_EXT_PRIVATE_LINE, key, PbxText::Joined({PbxText::Stored(hex), number})))) return false;
    }
    // 5. Associated extension.
    if (fields[F_ASSOCIATED].changed && associatedKey == kNoneRow && RecordOf(key)) {
      if (!Write(DeleteParam(TOKEN_EXT_ASSOCIATED, key))) return false;
    } else if (fields[F_ASSOCIATED].changed && associatedKey >= 0 && RecordOf(key)) {
      const auto associated = static_cast<std::uint16_t>(associatedKey);
      if (!Write(SetNumberParam(TOKEN_EXT_ASSOCIATED, key, associated))) return false;
      if (!CheckKeyAssociation(associated)) return false;
    }
    // 6. The phone keeps the password too.
    if (fields[F_PASSWORD].changed)
      if (const CExtension* ext = RecordOf(key)) RemindIpPhoneProperty(*ext, kPasswordPropertyId);
    return true;
  };
  auto save = [&]() -> bool {
    for (std::uint16_t key : Keys())
      if (RecordOf(key) && !saveOne(key)) return false;
    return true;
  };
  const bool saved = save();
  ClearChangedFlags();
  if (!saved) return false;
  // A value written to every extension is now their common one.
  for (int f = 0; f < kFieldCount; ++f)
    if (fields[static_cast<std::size_t>(f)].changed && controls[f] != 0) platform::SetDiffersMark(Control(controls[f]), false);
  if (fields[F_PRIVATE_LINE].changed && lineNumberShown) platform::SetDiffersMark(Control(IDC_PRIVATE_NUMBER), false);
  if (anyChanged)
    if (const CTableModule* table = HostedModule(TK_EXTENSIONS)) table->RefreshIfView(kViewParameters);
  return true;
}
