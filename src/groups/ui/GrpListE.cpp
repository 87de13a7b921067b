#include "groups/ui/GrpListE.h"

#include <algorithm>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "groups/ui/GroupViews.h"
#include "extensions/Extension.h"
#include "extensions/ui/ExtensionViews.h"
#include "groups/CallGroup.h"
#include "groups/ui/GroupMemberRows.h"
#include "groups/ui/GrpExtEx.h"
#include "platform/Texts.h"
#include "platform/ui/ListBox.h"
#include "image/ConfigImage.h"
#include "store/StoredEdits.h"
#include "ui_helpers/ParamWriters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/TwoListLayout.h"

namespace {

constexpr unsigned kAvailableTextId = 401;  // Available extensions
constexpr unsigned kAssignedTextId = 402;   // Assigned extensions
constexpr unsigned kEmptyListId = 400;      // Impossible to save an empty extensions list!
constexpr unsigned kListChangedMeanwhileId = 66730;  // Another user changed this list while you changed its order...

}  // namespace

CGrpListE::CGrpListE(std::uint16_t code, int mode, QWidget* parent)
    : CGroupPage({code}, parent),
      mode_(mode),
      buttons_{{{kRightButton, 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}},         // Add
                {kLeftButton, 114, {"LEFTU", "LEFTD", "LEFTF", "LEFTX"}},              // Erase
                {kMoveUpButton, 1138, {"UPU", "UPD", "UPF", "UPX"}},                   // Move up
                {kMoveDownButton, 1139, {"DOWNU", "DOWND", "DOWNF", "DOWNX"}}}} {  // Move down
  SetCaption(platform::LoadText(125));  // Extensions list
  const TwoLists lists = LayOutTwoLists(*this, {kAvailableLabel, kAvailableList, kAssignedLabel, kAssignedList},
                                        {kRightButton, kLeftButton}, {kMoveUpButton, kMoveDownButton});
  available_ = lists.first;
  assigned_ = lists.second;
}

CGrpListE::~CGrpListE() { DestroyBitmapButtons(buttons_); }

void CGrpListE::OnInitDialog() {
  CreateBitmapButtons(buttons_, *this);
  if (mode_ == kDialogMode) {
    SetCtrlTextFromId(Control(platform::IDCANCEL), 384, false);  // Cancel
    setWindowTitle(QString::fromStdString(GroupSheetTitle(Keys())));
  }
  SetCtrlTextFromId(Control(kAvailableLabel), kAvailableTextId, false);
  SetCtrlTextFromId(Control(kAssignedLabel), kAssignedTextId, false);

  hide_ = HidesServiceExtensions();
  hidden_.clear();
  removed_ = false;
  opened_ = store::StoredKeyList(TOKEN_GROUP_MEMBERS, Key());
  const std::vector<std::uint16_t>& members = opened_;
  // A member key without an extension is dropped; the next save leaves it out.
  std::vector<KeyedRow> assignedRows;
  for (std::uint16_t key : members) {
    const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
    if (!ext) continue;
    if (IsHiddenMember(*ext, hide_))
      hidden_.push_back(key);
    else
      assignedRows.push_back(GroupExtensionRow(*ext));
  }
  FillKeyedRows(*available_, FreeExtensionRows(members, hide_));
  FillKeyedRows(*assigned_, assignedRows);
  assigned_->SelectOnly(0);
  EnableButtons();
  EnableControl(kRightButton, available_->GetCount() > 0 && assigned_->GetCount() < kMaxMembers);
  // The dialog after a new group always writes its list.
  SetModified(mode_ == kDialogMode);
}

void CGrpListE::EnableButtons() {
  ::EnableAddButton(*available_, *assigned_, Control(kRightButton), kMaxMembers);
  EnableOnSelection(*assigned_, Control(kLeftButton));
  const RowMoveLimits limits = SingleRowMoveLimits(*assigned_);
  EnableControl(kMoveUpButton, !limits.upBlocked);
  EnableControl(kMoveDownButton, !limits.downBlocked);
}

void CGrpListE::MarkChanged() { SetModified(true); }

void CGrpListE::OnCommand(int id, platform::Notice notice) {
  const bool clicked = notice == platform::Notice::Clicked;
  switch (id) {
    case kRightButton:
      if (!clicked) break;
      MoveSelectedRows(*available_, *assigned_, RowPlace::AtEnd);
      EnableButtons();
      MarkChanged();
      return;
    case kLeftButton:
      if (!clicked) break;
      MoveSelectedRows(*assigned_, *available_, RowPlace::AtEnd);
      SortRowsByNumber(*available_);
      removed_ = true;
      EnableButtons();
      MarkChanged();
      return;
    case kMoveUpButton:
    case kMoveDownButton:
      if (!clicked) break;
      if (id == kMoveUpButton)
        MoveSelectedRowUp(*assigned_);
      else
        MoveSelectedRowDown(*assigned_);
      EnableButtons();
      MarkChanged();
      return;
    case kAvailableList:
    case kAssignedList:
      if (notice != platform::Notice::SelChange) break;
      EnableButtons();
      return;
    default:
      break;
  }
  CGroupPage::OnCommand(id, notice);
}

bool CGrpListE::OnKillActive() {
  if (IsModified() && assigned_->GetCount() == 0) return RefuseControl(*this, kEmptyListId, kAssignedList);
  return true;
}

std::optional<std::vector<std::uint16_t>> CGrpListE::PendingMembers(std::uint16_t code) const {
  if (!IsModified() || Key() != code) return std::nullopt;
  return MembersToSave();
}

std::vector<std::uint16_t> CGrpListE::MembersToSave() const {
  std::vector<std::uint16_t> keys = KeysToWrite(*assigned_, {});
  // Each hidden member goes after the nearest key that preceded it when the
  // page read the list and is still there (first when none): the keys kept
  // stay in their order, so a save counts no move of the user's.
  for (auto hidden = opened_.begin(); hidden != opened_.end(); ++hidden) {
    if (std::find(hidden_.begin(), hidden_.end(), *hidden) == hidden_.end()) continue;
    store::InsertAfterItsPredecessor(keys, opened_, hidden);
  }
  return keys;
}

bool CGrpListE::OnCheckSheet() {
  const CCallGroup* group = Record();
  if (!IsModified() || !group) return true;
  // Changed exclusions are checked by their own page.
  if (SheetChangesExclusions(Sheet(), group->code)) return true;
  if (KeepsOneIncluded(MembersToSave(), group->excluded)) return true;
  MessageBoxOkId(kAllExcludedId);
  FocusControl(kAssignedList);
  return false;
}

bool CGrpListE::OnApply() {
  if (!IsModified()) return true;
  return SaveMembers();
}

bool CGrpListE::SaveMembers() {
  const CCallGroup* group = Record();
  if (!group) return true;  // erased meanwhile: nothing to write
  const std::uint16_t code = group->code;
  const std::vector<std::uint16_t> members = MembersToSave();
  // Each list is written, and the group takes it from the stored item; the
  // wait can change the image, so the group is found again after it.
  switch (store::SetKeyListOnStored(TOKEN_GROUP_MEMBERS, code, opened_, members, true)) {
    case store::ListSave::Saved:
      break;
    case store::ListSave::Reordered:
      MessageBoxOkId(kListChangedMeanwhileId);
      Reinitialise();
      return false;
    case store::ListSave::Stopped:
      return StopAfterFailedWrite();
  }
  opened_ = members;  // what a later Apply changes is counted from here
  group = FindGroupByCode(code);
  if (!group) return true;

  if (removed_) {
    std::vector<std::uint16_t> excluded;
    for (std::uint16_t key : group->excluded)
      if (group->HasMember(key)) excluded.push_back(key);
    if (excluded != group->excluded) {
      if (!Write(WriteKeyListParam(TOKEN_GROUP_EXCLUDED, code, excluded, true))) return false;
    }
  }

  // A group that answers for a company in one of its working modes: its
  // members lose their message text and "Don't disturb", once however many
  // companies it answers for. The companies are only read: the writes come
  // after the look, since the PBX can add companies while a write waits.
  const CCompanyRecords& companies = TheConfigImage().companies;
  const bool answers = std::any_of(companies.Records().begin(), companies.Records().end(), [&](const auto& company) {
    return companies.IsKeyInCompanyModes(company->operators, code, company->number);
  });
  if (answers && !Write(TheConfigImage().extensions.ClearDndAndMessage(members))) return false;

  if (const CTableModule* table = HostedModule(TK_GROUPS)) {
    table->RefreshIfView(kGroupViewMembers);
    table->RefreshIfView(kGroupViewExclusions);
  }
  if (const CTableModule* extensions = HostedModule(TK_EXTENSIONS)) extensions->RefreshIfView(kViewGroups);
  if (platform::PropertySheet* sheet = Sheet()) {
    for (int i = 0; i < sheet->PageCount(); ++i)
      if (auto* exclusions = qobject_cast<CGrpExtEx*>(sheet->Page(i))) exclusions->ReloadMembers();
  }
  removed_ = false;
  return true;
}
