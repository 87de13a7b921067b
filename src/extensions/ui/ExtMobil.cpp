#include "extensions/ui/ExtMobil.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "extensions/Extension.h"
#include "extensions/ui/AssociatedChecks.h"
#include "extensions/ui/ExtensionPage.h"
#include "extensions/ui/ExtensionViews.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "groups/CompanyRecords.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ParamWriters.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "extensions/ExtensionTokens.h"

namespace {

constexpr std::uint32_t kContactableBit = 0x20000;  // set: not contactable
constexpr std::size_t kDirectNumberMax = 100;
constexpr unsigned kInvalidMessageId = 66052;  // Invalid message!

// The edits in the order of their changed flags.
enum EditField : int { F_INCOMING = 0, F_PHONE, F_MESSAGE, F_DIRECT };
constexpr int kEdits[CExtMobil::kEditCount] = {CExtMobil::IDC_INCOMING_NUMBER, CExtMobil::IDC_PHONE_NUMBER,
                                               CExtMobil::IDC_MESSAGE, CExtMobil::IDC_DIRECT_NUMBER};

struct MobilityBox {
  int control;
  unsigned textId;
  std::uint32_t bit;
  bool shown;
};
constexpr MobilityBox kBoxes[CExtMobil::kBoxCount] = {
    {CExtMobil::IDC_REMOTE_MANAGEMENT, 1058, 0x100000, true},  // Enable remote management
    {CExtMobil::IDC_CONTACTABLE, 904, kContactableBit, true},  // Contactable (inverted)
    {CExtMobil::IDC_CONTACTABLE_AT, 1056, 0x10000, true},      // Contactable at number
    {CExtMobil::IDC_IF_NOT_CONNECTED, 1057, 0x80000, true},    // Use if not connected
    {CExtMobil::IDC_ANSWER_MESSAGE, 524, 0x40000, true},       // Answer message
    {CExtMobil::IDC_SMS_ADVICE, 1306, 0x800000, false},        // Send SMS advice call
    {CExtMobil::IDC_SMS_WHO_I_AM, 1246, 0x10000000, false},    // Send SMS 'Who I am'
    {CExtMobil::IDC_DIRECT_CALL, 1932, 0x8000, true},          // Direct call
};

// Whether the extension answers as operator in one of its company's modes.
bool IsModeOperator(const CExtension& ext) {
  const CCompanyRecords& companies = TheConfigImage().companies;
  const CCompany* company = companies.FindByKey(ext.company);
  return company && companies.IsKeyInCompanyModes(company->operators, ext.key, ext.company);
}

}  // namespace

CExtMobil::CExtMobil(std::vector<std::uint16_t> keys, QWidget* parent)
    : CExtensionPage(std::move(keys), parent) {
  SetCaption(platform::LoadText(kCaptionId));

  auto* frame = new QGroupBox(Body());
  RegisterControl(IDC_FRAME, frame);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(AddLabel(IDC_INCOMING_LABEL), 0, 0);
  const int limits[kEditCount] = {static_cast<int>(CExtension::kText32Max), static_cast<int>(CExtension::kText32Max),
                                  static_cast<int>(CExtension::kText32Max), static_cast<int>(kDirectNumberMax)};
  for (int i = 0; i < kEditCount; ++i) {
    platform::Edit* edit = AddEdit(kEdits[i]);
    edit->SetLimitText(limits[i]);
    if (kEdits[i] == IDC_DIRECT_NUMBER) edit->SetDigitsOnly();
  }
  for (int i = 0; i < kBoxCount; ++i) boxes_[static_cast<std::size_t>(i)] = AddCheck(kBoxes[i].control, {}, true);

  // Each edit stands beside the box that asks for it.
  grid->addWidget(Control(IDC_INCOMING_NUMBER), 0, 1);
  int row = 1;
  for (int i = 0; i < kBoxCount; ++i) {
    grid->addWidget(boxes_[static_cast<std::size_t>(i)], row, 0);
    switch (kBoxes[i].control) {
      case IDC_CONTACTABLE_AT: grid->addWidget(Control(IDC_PHONE_NUMBER), row, 1); break;
      case IDC_ANSWER_MESSAGE: grid->addWidget(Control(IDC_MESSAGE), row, 1); break;
      case IDC_DIRECT_CALL: grid->addWidget(Control(IDC_DIRECT_NUMBER), row, 1); break;
      default: break;
    }
    ++row;
  }
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(frame);
  layout->addStretch(1);
}

int CExtMobil::EditIndex(int control) const {
  for (int i = 0; i < kEditCount; ++i)
    if (kEdits[i] == control) return i;
  return -1;
}

int CExtMobil::BoxIndex(int control) const {
  for (int i = 0; i < kBoxCount; ++i)
    if (kBoxes[i].control == control) return i;
  return -1;
}

bool CExtMobil::IsChecked(int control) const { return IsButtonChecked(control) == platform::BST_CHECKED; }

void CExtMobil::ClearChangedFlags() {
  editChanged_.fill(0);
  boxChanged_.fill(0);
}

void CExtMobil::ApplyEnableRules() {
  EnableControl(IDC_PHONE_NUMBER, IsChecked(IDC_CONTACTABLE_AT) || IsChecked(IDC_IF_NOT_CONNECTED));
  EnableControl(IDC_MESSAGE, IsChecked(IDC_ANSWER_MESSAGE));
  EnableControl(IDC_DIRECT_NUMBER, IsChecked(IDC_DIRECT_CALL));
}

void CExtMobil::OnInitDialog() {
  filling_ = 1;

  // 1. Texts. The page may be filled again while open: everything starts
  // enabled and the rules below decide.
  SetCtrlTextFromId(Control(IDC_FRAME), 587, false);            // Mobility
  SetCtrlTextFromId(Control(IDC_INCOMING_LABEL), 1059, true);   // Incoming number associated
  for (int i = 0; i < kBoxCount; ++i) {
    SetCtrlTextFromId(boxes_[static_cast<std::size_t>(i)], kBoxes[i].textId, false);
    ShowControl(kBoxes[i].control, kBoxes[i].shown);
    EnableControl(kBoxes[i].control, true);
  }
  for (int edit : kEdits) EnableControl(edit, true);

  // 2., 3. The selected extensions: their flags and texts, and what they allow.
  std::vector<std::uint32_t> words;
  std::array<std::vector<std::string>, kEditCount> texts;
  bool someOperator = false, someWithoutMobility = false;
  for (const CExtension* ext : Records()) {
    words.push_back(ext->serviceFlags);
    someOperator = someOperator || IsModeOperator(*ext);
    someWithoutMobility = someWithoutMobility || !ext->GetFlag24();
    texts[F_INCOMING].push_back(PbxText::Held(ext->incomingNumber).ToUi());
    texts[F_PHONE].push_back(PbxText::Held(ext->phoneNumber).ToUi());
    texts[F_MESSAGE].push_back(ext->message.ToUi());
    texts[F_DIRECT].push_back(PbxText::Held(ext->directNumber).ToUi());
  }
  // An operator's calls are answered, never by a message.
  if (someOperator) {
    EnableControl(IDC_MESSAGE, false);
    EnableControl(IDC_ANSWER_MESSAGE, false);
  }
  // Reaching the user outside needs the mobility option.
  if (someWithoutMobility)
    for (int control : {IDC_INCOMING_NUMBER, IDC_REMOTE_MANAGEMENT, IDC_CONTACTABLE, IDC_CONTACTABLE_AT,
                        IDC_DIRECT_CALL, IDC_DIRECT_NUMBER})
      EnableControl(control, false);

  // 4. Common values, the mixed mark where the extensions differ.
  QWidget* windows[kEditCount];
  for (int i = 0; i < kEditCount; ++i) windows[i] = Control(kEdits[i]);
  ShowTextLists(texts, windows);
  std::array<std::uint32_t, kBoxCount> masks{};
  for (int i = 0; i < kBoxCount; ++i) masks[static_cast<std::size_t>(i)] = kBoxes[i].bit;
  SetChecksFromItems(masks, boxes_, words);
  // "Contactable" is the bit's absence.
  const int contactable = IsButtonChecked(IDC_CONTACTABLE);
  if (contactable != platform::BST_INDETERMINATE)
    CheckButton(IDC_CONTACTABLE, contactable == platform::BST_CHECKED ? platform::BST_UNCHECKED : platform::BST_CHECKED);

  // 5. The boxes decide for their edits, last.
  ApplyEnableRules();

  // 6.
  ClearChangedFlags();
  filling_ = 0;
}

void CExtMobil::OnCommand(int id, platform::Notice notice) {
  if (const int box = BoxIndex(id); box >= 0 && notice == platform::Notice::Clicked) {
    GetCheckState(boxes_[static_cast<std::size_t>(box)]);  // once touched, a box only toggles
    MarkPageModified(this, boxChanged_[static_cast<std::size_t>(box)], filling_);
    ApplyEnableRules();
    return;
  }
  if (const int edit = EditIndex(id); edit >= 0 && notice == platform::Notice::EditChange) {
    MarkPageModified(this, editChanged_[static_cast<std::size_t>(edit)], filling_);
    return;
  }
  CExtensionPage::OnCommand(id, notice);
}

bool CExtMobil::EditText(int control, PbxText& text) const {
  if (GetItemText(control) == kDiffersText && platform::HasDiffersMark(Control(control))) return false;
  text = GetItemPbxText(control);
  return true;
}

bool CExtMobil::Fail(unsigned messageId, int control) {
  MessageBoxOkId(messageId);
  FocusControl(control);
  return false;
}

bool CExtMobil::OnKillActive() {
  // Only what the user changed is checked: a stored value left alone never
  // keeps the page.
  const auto changed = [this](int control) {
    const int edit = EditIndex(control);
    if (edit >= 0) return editChanged_[static_cast<std::size_t>(edit)] != 0;
    const int box = BoxIndex(control);
    return box >= 0 && boxChanged_[static_cast<std::size_t>(box)] != 0;
  };
  PbxText text;
  unsigned errorId = 0;
  // A field of differing extensions showing more than the mark holds no value
  // to give them all; the dial strings refuse the mark as any other character.
  const struct {
    int control;
    unsigned messageId;
  } marked[] = {{IDC_MESSAGE, kInvalidMessageId}, {IDC_DIRECT_NUMBER, 187}};  // Invalid message!, Invalid number!
  for (const auto& m : marked)
    if (changed(m.control) && IsControlEnabled(m.control) && ReadMarkedTextField(Control(m.control)) == MarkedField::Refuse)
      return Fail(m.messageId, m.control);
  // 1. The incoming number associated.
  if (changed(IDC_INCOMING_NUMBER) && EditText(IDC_INCOMING_NUMBER, text) && !text.empty() &&
      !CheckDialString(text.Bytes(), {}, true, false, errorId))
    return Fail(errorId, IDC_INCOMING_NUMBER);
  // 2.-4. The phone number.
  const bool phoneShown = EditText(IDC_PHONE_NUMBER, text);
  if ((changed(IDC_CONTACTABLE_AT) || changed(IDC_IF_NOT_CONNECTED) || changed(IDC_PHONE_NUMBER)) &&
      (IsChecked(IDC_CONTACTABLE_AT) || IsChecked(IDC_IF_NOT_CONNECTED)) && phoneShown && text.empty())
    return Fail(1054, IDC_PHONE_NUMBER);  // Digit a phone number!
  if (changed(IDC_PHONE_NUMBER) && phoneShown && !text.empty()) {
    if (!CheckDialString(text.Bytes(), {}, true, false, errorId)) return Fail(errorId, IDC_PHONE_NUMBER);
    // An associated extension cannot set mobility towards the father phone!
    if (!CheckAssociated(SelectedExtensions(), text.Bytes())) return Fail(1924, IDC_PHONE_NUMBER);
  }
  // 5. The answer message.
  if ((changed(IDC_ANSWER_MESSAGE) || changed(IDC_MESSAGE)) && IsChecked(IDC_ANSWER_MESSAGE) &&
      EditText(IDC_MESSAGE, text) && text.empty())
    return Fail(1055, IDC_MESSAGE);  // Type an answer message!
  // 6. The direct number.
  if ((changed(IDC_DIRECT_CALL) || changed(IDC_DIRECT_NUMBER)) && IsChecked(IDC_DIRECT_CALL) &&
      EditText(IDC_DIRECT_NUMBER, text) && text.empty())
    return Fail(1054, IDC_DIRECT_NUMBER);
  return true;
}

bool CExtMobil::OnApply() { return SaveMobility(); }

bool CExtMobil::SaveMobility() {
  bool anyChanged = false;
  for (int flag : editChanged_) anyChanged = anyChanged || flag;
  for (int flag : boxChanged_) anyChanged = anyChanged || flag;

  std::array<PbxText, kEditCount> texts;
  std::array<bool, kEditCount> written{};
  for (int i = 0; i < kEditCount; ++i)
    written[static_cast<std::size_t>(i)] =
        editChanged_[static_cast<std::size_t>(i)] && EditText(kEdits[i], texts[static_cast<std::size_t>(i)]);

  const auto record = [](std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key); };
  // A text written (deleted when empty); the record takes it from its item.
  const auto writeText = [&](bool changed, std::uint16_t key, const PbxText& text, std::uint16_t token) {
    return !changed || !record(key) || Write(SetTextParamOrDelete(token, key, text));
  };
  // Stops at the first failed setter: the user chose to stop.
  auto save = [&]() -> bool {
    for (std::uint16_t key : Keys()) {
      if (!record(key)) continue;
      if (!writeText(written[F_MESSAGE], key, texts[F_MESSAGE], TOKEN_EXT_MESSAGE) ||
          !writeText(written[F_DIRECT], key, texts[F_DIRECT].Cut(kDirectNumberMax), TOKEN_EXT_DIRECT_NUMBER) ||
          !writeText(written[F_PHONE], key, texts[F_PHONE].Cut(CExtension::kText32Max), TOKEN_EXT_PHONE_NUMBER) ||
          !writeText(written[F_INCOMING], key, texts[F_INCOMING].Cut(CExtension::kText32Max),
                     TOKEN_EXT_INCOMING_NUMBER))
        return false;
      const CExtension* ext = record(key);
      if (!ext) continue;
      // The boxes over the extension's current flags.
      std::uint32_t word = ext->serviceFlags;
      bool applied = false;
      for (int i = 0; i < kBoxCount; ++i) {
        if (!boxChanged_[static_cast<std::size_t>(i)]) continue;
        applied = true;
        if (kBoxes[i].control != IDC_CONTACTABLE) FlagFromCheck(word, kBoxes[i].bit, boxes_[static_cast<std::size_t>(i)]);
      }
      if (!applied) continue;
      // "Contactable" stores the bit's absence; an indeterminate box leaves
      // each extension's own.
      const int contactable = IsButtonChecked(IDC_CONTACTABLE);
      if (contactable == platform::BST_CHECKED) word &= ~kContactableBit;
      if (contactable == platform::BST_UNCHECKED) word |= kContactableBit;
      if (!Write(SetNumberParamOrDelete(TOKEN_EXT_SERVICE_FLAGS, key, word))) return false;
    }
    return true;
  };
  const bool saved = save();
  ClearChangedFlags();
  if (!saved) return false;
  // A text written to every extension is now their common one.
  for (int i = 0; i < kEditCount; ++i)
    if (written[static_cast<std::size_t>(i)]) platform::SetDiffersMark(Control(kEdits[i]), false);
  if (anyChanged)
    if (const CTableModule* table = HostedModule(TK_EXTENSIONS)) table->RefreshIfView(kViewMobility);
  return true;
}
