#include "trunks/ui/NewRestr.h"

#include <QGridLayout>
#include <QLabel>

#include "image/ConfigImage.h"
#include "platform/ui/WaitCursor.h"
#include "trunks/BarringRecords.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/TakenIds.h"

namespace {

constexpr unsigned kNewBarringTitleId = 722;    // New barring table
constexpr unsigned kNewBarringCreatedId = 487;  // created
constexpr unsigned kNewBarringIdTextId = 129;   // Id
constexpr unsigned kNewBarringIdUsedId = 182;   // Id already used!

}  // namespace

CNewRestr::CNewRestr(RecordRefresh refresh, QWidget* parent) : CRecordDialog(true, std::move(refresh), parent) {
  auto* grid = new QGridLayout(Body());
  QLabel* label = AddLabel(kIdLabel);
  platform::Edit* edit = AddEdit(kIdEdit);
  label->setBuddy(edit);
  edit->SetLimitText(2);
  edit->SetDigitsOnly();
  grid->addWidget(label, 0, 0);
  grid->addWidget(edit, 0, 1);
}

void CNewRestr::OnInitDialog() {
  SetTitleFromId(this, kNewBarringTitleId);
  SetCtrlTextFromId(Control(kIdLabel), kNewBarringIdTextId, true);
  ProposeNext();
}

void CNewRestr::ProposeNext() {
  proposedId_ = FreeIdText();
  SetItemText(kIdEdit, proposedId_);
  FocusControl(kIdEdit);
}

bool CNewRestr::Validate() {
  const std::string idText = GetItemText(kIdEdit);
  // The tables as stored now: the PBX may have announced one meanwhile.
  const std::vector<std::uint16_t> keys = TheConfigImage().barringTables.CollectKeys();
  unsigned errorId = 0;
  if (!ValidateNewId(idText, {keys.begin(), keys.end()}, kBarringKeyBase, kMaxBarringTables - 1, errorId))
    return RefuseId(errorId);  // Invalid Id! / Id already used!
  key_ = static_cast<std::uint16_t>(kBarringKeyBase | LeadingDecimal(idText));  // an empty field is table 0
  return true;
}

std::string CNewRestr::FreeIdText() {
  return std::to_string(CBarringTableRecords::FirstFreeId(TheConfigImage().barringTables.CollectKeys()));
}

bool CNewRestr::RefuseId(unsigned errorId) {
  return RefuseIdField(*this, kIdEdit, errorId, proposedId_, [] { return FreeIdText(); });
}

bool CNewRestr::Write(std::vector<std::uint32_t>& keys) {
  // A table stored at the key is another's: refused before anything is
  // written (Add would keep it and report nothing).
  if (TheConfigImage().barringTables.FindByKey(key_)) {
    RefuseId(kNewBarringIdUsedId);
    return RefuseWrite();
  }
  const bool written = platform::UnderWaitCursor([&] { return TheConfigImage().barringTables.Add(key_); });
  if (!written) return false;
  keys = {key_};
  return true;
}

void CNewRestr::ShowSummary() {
  ShowNameValueList(TwoIdsText(kNewBarringTitleId, kNewBarringCreatedId), {LoadLangString(kNewBarringIdTextId)},
                    {std::to_string(key_ & 0xF7FF)});
}
