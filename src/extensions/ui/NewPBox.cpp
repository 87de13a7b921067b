#include "extensions/ui/NewPBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "extensions/PhoneBoxRecords.h"
#include "image/ConfigImage.h"
#include "platform/ui/WaitCursor.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/TakenIds.h"

namespace {

constexpr unsigned kNewBoxTitleId = 937;      // New phonebox
constexpr unsigned kNewBoxCreatedId = 487;    // created
constexpr unsigned kNewBoxIdTextId = 129;     // Id
constexpr unsigned kNewBoxExtTextId = 932;    // Assoc. extension
constexpr unsigned kNewBoxNoExtensionId = 933;  // Select an extension!
constexpr unsigned kNewBoxIdUsedId = 182;       // Id already used!

}  // namespace

CNewPBox::CNewPBox(RecordRefresh refresh, QWidget* parent) : CRecordDialog(true, std::move(refresh), parent) {
  auto* grid = new QGridLayout(Body());
  QLabel* idLabel = AddLabel(kIdLabel);
  platform::Edit* edit = AddEdit(kIdEdit);
  idLabel->setBuddy(edit);
  edit->SetLimitText(5);
  edit->SetDigitsOnly();
  QLabel* extLabel = AddLabel(kExtensionLabel);
  QComboBox* combo = AddCombo(kExtensionCombo);
  extLabel->setBuddy(combo);
  grid->addWidget(idLabel, 0, 0);
  grid->addWidget(edit, 0, 1);
  grid->addWidget(extLabel, 1, 0);
  grid->addWidget(combo, 1, 1);
}

void CNewPBox::OnInitDialog() {
  SetTitleFromId(this, kNewBoxTitleId);
  SetCtrlTextFromId(Control(kIdLabel), kNewBoxIdTextId, true);
  SetCtrlTextFromId(Control(kExtensionLabel), kNewBoxExtTextId, true);
  ProposeNext();
}

void CNewPBox::ProposeNext() {
  const CPhoneBoxRecords& boxes = TheConfigImage().phoneBoxes;
  proposedId_ = std::to_string(boxes.FirstFreeId());
  SetItemText(kIdEdit, proposedId_);
  // Every extension but those on a service port, the first one chosen.
  FillExtensionCombo(ControlAs<QComboBox>(kExtensionCombo), -1, nullptr, true, false);
  FocusControl(kExtensionCombo);
}

bool CNewPBox::Validate() {
  const std::string idText = GetItemText(kIdEdit);
  unsigned errorId = 0;
  // The ids in use as they are now: the PBX may have added a box since the
  // dialog proposed its id. The whole number is checked against 65535 before
  // it becomes a box id.
  const std::vector<std::uint16_t> ids = TheConfigImage().phoneBoxes.Ids();
  const std::vector<std::uint32_t> usedIds(ids.begin(), ids.end());
  if (!ValidateNewId(idText, usedIds, 0, kMaxPhoneBoxId, errorId)) {
    return RefuseId(errorId);  // Invalid Id! / Id already used!
  }
  auto* combo = ControlAs<QComboBox>(kExtensionCombo);
  const int key = ComboRowKey(combo, combo->currentIndex());
  if (key < 0) {
    return RefuseControl(*this, kNewBoxNoExtensionId, kExtensionCombo);
  }
  id_ = static_cast<std::uint16_t>(LeadingDecimal(idText));
  extensionKey_ = static_cast<std::uint16_t>(key);
  extensionText_ = combo->currentText().toStdString();
  return true;
}

bool CNewPBox::RefuseId(unsigned errorId) {
  return RefuseIdField(*this, kIdEdit, errorId, proposedId_,
                       [] { return std::to_string(TheConfigImage().phoneBoxes.FirstFreeId()); });
}

bool CNewPBox::Write(std::vector<std::uint32_t>& keys) {
  // An id the PBX took meanwhile is refused before anything is written: the
  // dialog and its list stay open.
  if (TheConfigImage().phoneBoxes.FindByKey(id_)) {
    RefuseId(kNewBoxIdUsedId);
    return RefuseWrite();
  }
  const bool written = platform::UnderWaitCursor([&] { return TheConfigImage().phoneBoxes.Add(id_, extensionKey_); });
  if (!written) return false;
  keys = {id_};
  return true;
}

void CNewPBox::ShowSummary() {
  ShowNameValueList(TwoIdsText(kNewBoxTitleId, kNewBoxCreatedId),
                    {LoadLangString(kNewBoxIdTextId), LoadLangString(kNewBoxExtTextId)},
                    {std::to_string(id_), extensionText_});
}
