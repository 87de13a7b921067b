/*
 * Creates an Intercall event or edits one, made of an id and a description. Edits only set change
 * flags; Validate checks the fields against the events stored at that moment and leaves the parsed
 * id in id_, which Write uses, so Write must follow a successful Validate. The edited event is
 * remembered by its id and looked up when needed.
 */
#include "ddi_lcr/ui/NewICE.h"

#include <QGridLayout>
#include <QLabel>

#include "ddi_lcr/IntercallRecords.h"
#include "ddi_lcr/ui/DdiFieldChecks.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "platform/ui/WaitCursor.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kNewEventId = 1899, kModifyEventId = 1900;
constexpr unsigned kEventTextId = 1897, kDescriptionTextId = 1819;
constexpr unsigned kEventCreatedId = 201;     // created
constexpr unsigned kNoDescriptionId = 1898;  // Specify a description!
constexpr long long kMaxEventId = 65535;
constexpr unsigned kEventIdUsedId = 182;  // Id already used!

CIntercallRecords& Events() { return TheConfigImage().intercall; }

}  // namespace

CNewICE::CNewICE(bool creation, std::uint16_t eventId, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(creation, std::move(refresh), parent), oldId_(eventId) {
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddLabel(kIdLabel), 0, 0);
  platform::Edit* id = AddEdit(kIdEdit);
  id->SetDigitsOnly();
  // Five digits are enough for 65535 but also let 65536 to 99999 through, so Validate still passes
  // the range on to ValidateNewId.
  id->SetLimitText(5);
  grid->addWidget(id, 0, 1);
  grid->addWidget(AddLabel(kDescriptionLabel), 1, 0);
  AddEdit(kDescriptionEdit)->SetLimitText(static_cast<int>(kIntercallDescriptionMax));
  grid->addWidget(Control(kDescriptionEdit), 1, 1);
}

void CNewICE::OnInitDialog() {
  SetTitleFromId(this, IsCreation() ? kNewEventId : kModifyEventId);
  SetCtrlTextFromId(Control(kIdLabel), kEventTextId, true);
  SetCtrlTextFromId(Control(kDescriptionLabel), kDescriptionTextId, true);
  if (IsCreation()) {
    ProposeNext();
  } else {
    const CIntercallEvent* event = Events().FindEvent(oldId_);
    SetItemText(kIdEdit, std::to_string(oldId_));
    // An event that is gone by now shows an empty description, which Validate refuses until one is
    // typed.
    SetItemPbxText(kDescriptionEdit, event ? event->description : PbxText());
  }
  // Set after the fields are filled, so that a change notice raised by the filling does not count
  // as an edit. A creation starts as changed even when nothing has been typed.
  idChanged_ = changed_ = IsCreation();
}

void CNewICE::ProposeNext() {
  SetItemText(kIdEdit, std::string());
  SetItemText(kDescriptionEdit, std::string());
  idChanged_ = changed_ = true;
  FocusControl(kIdEdit);
}

void CNewICE::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::EditChange && (id == kIdEdit || id == kDescriptionEdit)) {
    if (id == kIdEdit) idChanged_ = true;
    changed_ = true;
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CNewICE::Validate() {
  const std::string idText = GetItemText(kIdEdit);
  // Typing the old id again counts as keeping it; otherwise the event would collide with its own
  // entry in usedIds.
  const bool ownId = !IsCreation() && LeadingDecimal(idText) == oldId_;
  // The events as stored now: the PBX may have announced one meanwhile.
  std::vector<std::uint32_t> usedIds;
  for (const auto& event : Events().Events()) usedIds.push_back(event->id);
  unsigned errorId = 0;
  if (idChanged_ && !ownId && !ValidateNewId(idText, usedIds, 0, kMaxEventId, errorId))
    return RefuseControl(*this, errorId, kIdEdit);  // Invalid Id! / Id already used!
  if (GetItemText(kDescriptionEdit).empty()) return RefuseControl(*this, kNoDescriptionId, kDescriptionEdit);
  if (!CheckStoreTextField(*this, kDescriptionEdit)) return false;
  // The value fits 16 bits: it is either the old id or one checked against kMaxEventId.
  id_ = static_cast<std::uint16_t>(LeadingDecimal(idText));
  return true;
}

bool CNewICE::Write(std::vector<std::uint32_t>& keys) {
  const PbxText description = GetItemPbxText(kDescriptionEdit);
  // The event is written first, never over an event stored at its id; under
  // a new id the old event then goes with its destinations (a refused write
  // leaves it as it was).
  const bool newId = IsCreation() || id_ != oldId_;
  const store::Creation first = platform::UnderWaitCursor([&] {
    if (newId) return Events().CreateEvent(id_, description);
    return Events().SetEvent(id_, description) ? store::Creation::Created : store::Creation::Stopped;
  });
  // Validate found the id free, but an event can take it before the creation is carried out, so
  // the user is sent back to the id field.
  if (first == store::Creation::KeyTaken) {
    RefuseControl(*this, kEventIdUsedId, kIdEdit);
    return RefuseWrite();
  }
  // Changing event 12 to 30 has created 30 by now, and 12 is deleted here. A creation or an
  // unchanged id has nothing to delete and counts as written.
  const bool written = first == store::Creation::Created &&
                       platform::UnderWaitCursor([&] { return !newId || IsCreation() || Events().DeleteEvent(oldId_); });
  if (!written) return false;
  keys = {id_};
  return true;
}

void CNewICE::ShowSummary() {
  ShowNameValueList(TwoIdsText(kNewEventId, kEventCreatedId),
                    {LoadLangString(kEventTextId), LoadLangString(kDescriptionTextId)},
                    {GetItemText(kIdEdit), GetItemText(kDescriptionEdit)});
}
