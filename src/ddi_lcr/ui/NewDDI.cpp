/*
 * Creates DDI tables, each from an id, a name and an outgoing suffix. ProposeNext offers a free id
 * and remembers it, Validate checks the inputs and copies them into members, and Write and
 * ShowSummary work from those members alone. An id found taken, in Validate or only in Write, goes
 * through RefuseId, which can put a new proposal in the field.
 */
#include "ddi_lcr/ui/NewDDI.h"

#include <QGridLayout>
#include <QLabel>

#include "ddi_lcr/DdiRecords.h"
#include "ddi_lcr/ui/DdiFieldChecks.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "platform/ui/WaitCursor.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/TakenIds.h"

namespace {

constexpr unsigned kNewDdiTitleId = 833;    // New DDI table
constexpr unsigned kNewDdiCreatedId = 487;  // created
constexpr unsigned kIdUsedText = 182;       // Id already used!
// The order must match labels in OnInitDialog and the values listed in ShowSummary.
constexpr unsigned kNewDdiLabelIds[] = {129, 132, 840};  // Id, Name, Outgoing suffix

}  // namespace

// The base class is told true for creation, as this dialog has no modification mode.
CNewDDI::CNewDDI(RecordRefresh refresh, QWidget* parent) : CRecordDialog(true, std::move(refresh), parent) {
  AddLabelledEdits(*this, new QGridLayout(Body()),
                   {{kIdLabel, kIdEdit, 3},
                    {kNameLabel, kNameEdit, static_cast<int>(kDdiTableNameMax)},
                    {kSuffixLabel, kSuffixEdit, static_cast<int>(kDdiSuffixMax)}});
  ControlAs<platform::Edit>(kIdEdit)->SetDigitsOnly();
}

void CNewDDI::OnInitDialog() {
  SetTitleFromId(this, kNewDdiTitleId);
  const int labels[] = {kIdLabel, kNameLabel, kSuffixLabel};
  for (int i = 0; i < 3; ++i) SetCtrlTextFromId(Control(labels[i]), kNewDdiLabelIds[i], true);
  ProposeNext();
}

void CNewDDI::ProposeNext() {
  proposedId_ = std::to_string(TheConfigImage().ddiTables.FreeKey());
  SetItemText(kIdEdit, proposedId_);
  SetItemText(kSuffixEdit, std::string());
  SetItemText(kNameEdit, std::string());
  FocusControl(kNameEdit);
}

bool CNewDDI::RefuseId(unsigned errorId) {
  // The next free id is passed as a function, so it is looked up at the moment of the refusal and
  // not taken from an earlier state.
  return RefuseIdField(*this, kIdEdit, errorId, proposedId_,
                       [] { return std::to_string(TheConfigImage().ddiTables.FreeKey()); });
}

bool CNewDDI::Validate() {
  const std::string idText = GetItemText(kIdEdit);
  const std::vector<std::uint16_t> keys = TheConfigImage().ddiTables.CollectKeys();  // the tables stored now
  unsigned errorId = 0;
  // kDdiTableMax is a count and ids start at 0, so the highest id is one less.
  if (!ValidateNewId(idText, {keys.begin(), keys.end()}, kDdiTableKeyBase, kDdiTableMax - 1, errorId))
    return RefuseId(errorId);  // Invalid Id! / Id already used!
  const PbxText suffix = GetItemPbxText(kSuffixEdit);
  if (!CheckDdiDigits(suffix.Bytes(), {}, errorId)) return RefuseControl(*this, errorId, kSuffixEdit);
  if (!CheckStoreTextField(*this, kNameEdit)) return false;
  // Members are set only after every check has passed; a refusal leaves them as they were.
  key_ = static_cast<std::uint16_t>(kDdiTableKeyBase | LeadingDecimal(idText));
  idText_ = idText;
  name_ = GetItemPbxText(kNameEdit);
  suffix_ = suffix;
  return true;
}

bool CNewDDI::Write(std::vector<std::uint32_t>& keys) {
  switch (TheConfigImage().ddiTables.Add(key_, name_, suffix_)) {
    case store::Creation::Stopped: return false;
    // RefuseId informs the user and updates the field; its result is dropped because RefuseWrite
    // supplies the value to return.
    case store::Creation::KeyTaken: RefuseId(kIdUsedText); return RefuseWrite();
    case store::Creation::Created: break;
  }
  keys = {key_};
  return true;
}

void CNewDDI::ShowSummary() {
  const platform::WaitCursor wait;
  std::vector<std::string> names;
  for (unsigned id : kNewDdiLabelIds) names.push_back(LoadLangString(id));
  ShowNameValueList(TwoIdsText(kNewDdiTitleId, kNewDdiCreatedId), names,
                    {idText_, name_.ToUi(), suffix_.ToUi()});
}
