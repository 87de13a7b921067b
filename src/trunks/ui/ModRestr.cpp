/*
 * Edits one of a barring table's two lists in a list box and stores the result as a merge.
 * OnInitDialog keeps the list it shows in opened_; OnAdd and OnDelete then touch only the box and
 * mark the page changed. Save compares the box, opened_ and the list as stored now, and writes
 * only if the outcome differs from what is stored.
 */
#include "trunks/ui/ModRestr.h"

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/TableRefresh.h"
#include "kit/ViewHooks.h"
#include "platform/Prompts.h"
#include "platform/ui/ListBox.h"
#include "image/ConfigImage.h"
#include "store/StoredEdits.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/ListRows.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "ui_helpers/ui/ValueListLayout.h"

namespace {

constexpr ValueListIds kEntryIds{CModRestr::kEntryEdit, CModRestr::kAddButton, CModRestr::kDeleteButton,
                                 CModRestr::kList};
constexpr unsigned kLockedCaptionId = 720;  // Locked numbers list
constexpr unsigned kFreeCaptionId = 721;    // Free numbers list

// How the refusal names a character: itself in quotes, or its code when it
// cannot be seen.
std::string BarringCharName(char c) {
  // The cast keeps bytes from 0x80 up out of the control range where char is signed.
  if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F) {
    static const char kHex[] = "0123456789ABCDEF";
    const auto code = static_cast<unsigned char>(c);
    // Two hex digits, high half first: a tab, code 9, reads 0x09.
    return std::string("0x") + kHex[code >> 4] + kHex[code & 15];
  }
  return std::string("'") + c + "'";
}

}  // namespace

const CBarringTable* FindBarringTable(std::uint16_t key) { return TheConfigImage().barringTables.FindByKey(key); }

CModRestr::CModRestr(BarringList which, std::uint16_t key, QWidget* parent)
    : CRecordPageOf({key}, parent),
      which_(which),
      buttons_(ValueListButtons(kEntryIds)) {
  SetPageCaptionId(this, which == BarringList::Locked ? kLockedCaptionId : kFreeCaptionId);
  const ValueListControls controls = LayOutValueList(*this, Body(), kEntryIds);
  controls.entry->SetLimitText(kMaxBarringEntryLength);
  list_ = controls.list;
}

void CModRestr::OnInitDialog() {
  initialising_ = 1;
  CreateBitmapButtons(buttons_, *this);
  const CBarringTable* table = Record();
  opened_ = table ? table->List(which_) : std::vector<std::string>{};
  FillListBoxFromList(*list_, opened_);
  UpdateDeleteButton();
  UpdateAddButton();
  changed_ = 0;
  initialising_ = 0;
}

void CModRestr::OnCommand(int id, platform::Notice notice) {
  if (id == kAddButton && notice == platform::Notice::Clicked) return OnAdd();
  if (id == kDeleteButton && notice == platform::Notice::Clicked) return OnDelete();
  if (id == kList && notice == platform::Notice::SelChange) return UpdateDeleteButton();
  if (id == kEntryEdit && notice == platform::Notice::EditChange) return UpdateAddButton();
  CRecordPageOf::OnCommand(id, notice);
}

void CModRestr::UpdateAddButton() {
  EnableControl(kAddButton, !GetItemText(kEntryEdit).empty() && list_->GetCount() < kMaxBarringEntries);
}

void CModRestr::UpdateDeleteButton() { EnableControl(kDeleteButton, list_->GetSelCount() > 0); }

void CModRestr::MarkChanged() { MarkPageModified(this, changed_, initialising_); }

void CModRestr::OnAdd() {
  const std::string text = GetItemText(kEntryEdit);
  // Repeats the test of UpdateAddButton, so the limit does not rest on the button's state alone.
  if (text.empty() || list_->GetCount() >= kMaxBarringEntries) return;
  // A letter the PBX's code page lacks cannot be stored (it would become the
  // lists' wildcard "?").
  const std::optional<PbxText> entry = CheckedItemPbxText(kEntryEdit);
  if (!entry) return;
  // The entries of a list are joined with "," and the two lists with the
  // field separator: an entry holding either would come back split.
  if (const std::optional<char> bad = BarringEntryBadChar(entry->Bytes())) {
    platform::ShowPrompt(LoadLangString(kBadCharId) + " " + BarringCharName(*bad), kAppCaption, platform::MB_OK);
    FocusControl(kEntryEdit);
    return;
  }
  // An entry already in the box is not added again, but the page is still marked changed; Save
  // skips the write if the rows equal the stored list.
  if (list_->FindStringExact(text) < 0) AddAndSelectLast(*list_, *entry);
  UpdateDeleteButton();
  SetItemText(kEntryEdit, std::string());
  FocusControl(kEntryEdit);
  MarkChanged();
}

void CModRestr::OnDelete() {
  DeleteSelectedRows(*list_);
  list_->SelectOnly(0);
  list_->SetTopIndex(0);
  UpdateDeleteButton();
  // A list that was full has room again after the erase.
  UpdateAddButton();
  FocusControl(kEntryEdit);
  MarkChanged();
}

bool CModRestr::Save() {
  const CBarringTable* table = Record();
  // A table that is gone counts as success, with nothing written.
  if (!changed_ || !table) return true;
  const std::vector<std::string> edited = StoredTextsOfListBox(*list_);
  const std::vector<std::string>& now = table->List(which_);
  // If the stored list is still the opened one, the rows are taken as they stand. Otherwise only
  // this page's edits are carried over: opened 1,2, edited 1,2,3 and stored 1,2,4 keeps the 4 and
  // gains the 3.
  const std::vector<std::string> entries = now == opened_ ? edited : store::MergedListEdits(now, opened_, edited);
  const std::uint16_t key = Key();
  // On a failed write opened_ and changed_ stay as they were, so the edits still count as unsaved.
  if (entries != now && !Write(TheConfigImage().barringTables.WriteList(key, which_, entries))) return false;
  // The box is not refilled with the merged entries, so opened_ must take the box's rows; with the
  // merged ones, another user's additions would look erased here at the next Save.
  opened_ = edited;  // what a later write changes is counted from here
  changed_ = 0;
  if (RecordRefresh refresh = TableRefresh(HostedModule(TK_BARRING_TABLES), TreeMessageTarget()))
    refresh({key});
  return true;
}

bool CModRestr::OnApply() { return Save(); }
