/*
 * Loads the stored digits of one speed dial code, checks what the user made of them, and writes or
 * deletes the matching system parameter. Validate leaves the checked text in digits_, and Write
 * uses only that, so Validate has to run first.
 */
#include "extensions/ui/ModSpeed.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "extensions/ExtensionTokens.h"

namespace {

constexpr unsigned kModSpeedTitleId = 891;   // Speed dial modify
constexpr unsigned kModSpeedCodeId = 890;    // Code
constexpr unsigned kModSpeedDigitsId = 382;  // Digits

}  // namespace

CModSpeed::CModSpeed(int code, std::string codeText, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(false, std::move(refresh), parent), code_(code), codeText_(std::move(codeText)) {
  auto* layout = new QVBoxLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(kGroup, group);
  auto* grid = new QGridLayout(group);
  QLabel* label = AddLabel(kDigitsLabel);
  platform::Edit* edit = AddEdit(kDigitsEdit);
  label->setParent(group);
  edit->setParent(group);
  label->setBuddy(edit);
  edit->SetLimitText(kMaxDigits);
  grid->addWidget(label, 0, 0);
  grid->addWidget(edit, 0, 1);
  layout->addWidget(group);
}

void CModSpeed::OnInitDialog() {
  // Putting text into the edit can raise EditChange, which OnCommand would take for typing; the
  // flag holds that off until the stored digits are in.
  initialising_ = 1;
  SetTitleFromId(this, kModSpeedTitleId);
  ControlAs<QGroupBox>(kGroup)->setTitle(QString::fromStdString(LoadLangString(kModSpeedCodeId) + " " + codeText_));
  SetCtrlTextFromId(Control(kDigitsLabel), kModSpeedDigitsId, true);
  const std::string* stored = TheConfigImage().system.SpeedDial(code_);
  // A code without a stored speed dial shows as an empty edit.
  SetItemPbxText(kDigitsEdit, PbxText::Held(stored ? *stored : std::string()));
  changed_ = 0;
  initialising_ = 0;
}

void CModSpeed::OnCommand(int id, platform::Notice notice) {
  if (id == kDigitsEdit && notice == platform::Notice::EditChange) {
    if (!initialising_) changed_ = 1;
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CModSpeed::Validate() {
  // Cuts to the same 32 as the edit's own limit, so digits_ stays in range however the text got
  // there.
  const PbxText text = GetItemPbxText(kDigitsEdit).Cut(kMaxDigits);
  unsigned errorId = 0;
  // An empty text clears the speed dial.
  if (!text.empty() && !CheckDialString(text.Bytes(), {}, true, false, errorId)) {
    return RefuseControl(*this, errorId, kDigitsEdit);  // Only the following digits are valid: ...
  }
  digits_ = text;
  return true;
}

bool CModSpeed::Write(std::vector<std::uint32_t>& keys) {
  // Each code has its own token, counted up from the base: code 3 is written under
  // TOKEN_SPEED_DIAL + 3.
  const auto token = static_cast<std::uint16_t>(TOKEN_SPEED_DIAL + code_);
  // The loader sets the record once the item is written (or deleted).
  const bool written = digits_.empty() ? DeleteParam(token, ID_SYSTEM) : SetTextParam(token, ID_SYSTEM, digits_);
  if (!written) return false;
  // The code serves as the key for the refresh, and is handed over only after a successful write.
  keys = {static_cast<std::uint32_t>(code_)};
  return true;
}
