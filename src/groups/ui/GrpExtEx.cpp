/*
 * Splits one call group's members between an included and an excluded list and writes the excluded
 * ones back to the store. Opening fills both lists from the group's record and sets aside the
 * hidden keys; the buttons then move rows between the lists without touching the record. Checking
 * and saving both build the result from the rows on screen plus those hidden keys. When the member
 * page of the sheet saves first, it calls in here so that pending rows are matched to the new
 * members before this page writes.
 */
#include "groups/ui/GrpExtEx.h"

#include <algorithm>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "groups/ui/GroupViews.h"
#include "extensions/Extension.h"
#include "groups/CallGroup.h"
#include "groups/ui/GroupMemberRows.h"
#include "platform/Texts.h"
#include "platform/ui/ListBox.h"
#include "image/ConfigImage.h"
#include "store/StoredEdits.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/TwoListLayout.h"

namespace {

constexpr unsigned kIncludedTextId = 516;  // Included extensions
constexpr unsigned kExcludedTextId = 515;  // Excluded extensions

bool Holds(const std::vector<std::uint16_t>& keys, std::uint16_t key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

CGrpExtEx::CGrpExtEx(std::uint16_t code, QWidget* parent)
    : CGroupPage({code}, parent),
      buttons_{{{kRightButton, 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}},  // Add
                {kLeftButton, 114, {"LEFTU", "LEFTD", "LEFTF", "LEFTX"}}}} {    // Erase
  SetCaption(platform::LoadText(126));  // Exclusions list
  const TwoLists lists = LayOutTwoLists(*this, {kIncludedLabel, kIncludedList, kExcludedLabel, kExcludedList},
                                        {kRightButton, kLeftButton}, {});
  included_ = lists.first;
  excluded_ = lists.second;
}

CGrpExtEx::~CGrpExtEx() { DestroyBitmapButtons(buttons_); }

void CGrpExtEx::OnInitDialog() {
  CreateBitmapButtons(buttons_, *this);
  SetCtrlTextFromId(Control(kIncludedLabel), kIncludedTextId, false);
  SetCtrlTextFromId(Control(kExcludedLabel), kExcludedTextId, false);
  // Read once per fill; a later reload of a changed page reuses it, so rows and hidden keys stay
  // split by the same rule.
  hide_ = HidesServiceExtensions();
  hidden_.clear();
  const CCallGroup* group = Record();
  const std::vector<std::uint16_t> excludedKeys = group ? group->excluded : std::vector<std::uint16_t>{};
  // Taken whole, including keys that get no row below, because the save compares its new list with
  // this one.
  opened_ = excludedKeys;
  const std::vector<std::uint16_t> members = group ? group->members : std::vector<std::uint16_t>{};
  const CExtensionRecords& extensions = TheConfigImage().extensions;

  // Keys without an extension are dropped; the next save leaves them out.
  std::vector<KeyedRow> excludedRows;
  for (std::uint16_t key : excludedKeys) {
    const CExtension* ext = extensions.FindByKey(key);
    if (!ext) continue;
    if (IsHiddenMember(*ext, hide_))
      hidden_.push_back(key);
    else
      excludedRows.push_back(GroupExtensionRow(*ext));
  }
  std::vector<KeyedRow> includedRows;
  for (std::uint16_t key : members) {
    const CExtension* ext = extensions.FindByKey(key);
    // A hidden member that is not excluded gets no row and is not noted either, since this page
    // has nothing to write for it.
    if (!ext || Holds(excludedKeys, key) || IsHiddenMember(*ext, hide_)) continue;
    KeyedRow row = GroupExtensionRow(*ext);
    if (!row.text.empty()) includedRows.push_back(std::move(row));
  }
  FillKeyedRows(*included_, includedRows);
  FillKeyedRows(*excluded_, excludedRows);
  included_->SelectOnly(0);
  excluded_->SelectOnly(0);
  // Same limits as EnableRight for the single row just selected: with 99 rows excluded one more
  // still fits, with 100 the button is off.
  EnableControl(kRightButton, included_->GetCount() >= 2 && excluded_->GetCount() < kMaxExcluded);
  EnableOnSelection(*excluded_, Control(kLeftButton));
  SetModified(false);
}

void CGrpExtEx::ReloadMembers() {
  if (!IsInitialised()) return;
  if (!IsModified()) {
    Reinitialise();
    return;
  }
  const CCallGroup* group = Record();
  const std::vector<std::uint16_t> members = group ? group->members : std::vector<std::uint16_t>{};
  std::vector<KeyedRow> excludedRows;
  // Hidden exclusions count as excluded here, so they cannot turn up among the included rows.
  std::vector<std::uint16_t> excludedKeys = hidden_;
  for (int i = 0; i < excluded_->GetCount(); ++i) {
    const auto key = static_cast<std::uint16_t>(excluded_->GetItemData(i));
    if (!Holds(members, key)) continue;
    excludedRows.push_back({key, excluded_->GetText(i)});
    excludedKeys.push_back(key);
  }
  // Without this, a hidden key that has left the group would be written back by the next save. The
  // copy made above may still hold it, harmlessly, as it is compared with current members only.
  std::erase_if(hidden_, [&](std::uint16_t key) { return !Holds(members, key); });
  std::vector<KeyedRow> includedRows;
  for (std::uint16_t key : members) {
    const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
    if (!ext || Holds(excludedKeys, key) || IsHiddenMember(*ext, hide_)) continue;
    includedRows.push_back(GroupExtensionRow(*ext));
  }
  FillKeyedRows(*included_, includedRows);
  FillKeyedRows(*excluded_, excludedRows);
  SortRowsByNumber(*included_);
  included_->SelectOnly(0);
  excluded_->SelectOnly(0);
  EnableRight();
  EnableOnSelection(*excluded_, Control(kLeftButton));
  SetModified(true);
}

// Some included row must stay unchosen, and the chosen rows must fit under the limit. With 5 rows,
// choosing all 5 disables the button; with 98 excluded, choosing 2 is allowed (100) and choosing 3
// is not (101).
void CGrpExtEx::EnableRight() {
  const int rows = included_->GetCount();
  const int chosen = included_->GetSelCount();
  EnableControl(kRightButton, rows > 1 && chosen > 0 && chosen < rows &&
                                  chosen + excluded_->GetCount() <= kMaxExcluded);
}

// Serves both directions. Rows are appended and then sorted into place, and the buttons come last
// because they depend on the new counts and selections.
void CGrpExtEx::Move(platform::ListBox& from, platform::ListBox& to) {
  MoveSelectedRows(from, to, RowPlace::AtEnd);
  SortRowsByNumber(to);
  EnableOnSelection(*excluded_, Control(kLeftButton));
  EnableRight();
  SetModified(true);
}

void CGrpExtEx::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kRightButton:
      if (notice != platform::Notice::Clicked) break;
      Move(*included_, *excluded_);
      return;
    case kLeftButton:
      if (notice != platform::Notice::Clicked) break;
      Move(*excluded_, *included_);
      return;
    case kIncludedList:
      if (notice == platform::Notice::SelChange) EnableRight();
      return;
    case kExcludedList:
      if (notice == platform::Notice::SelChange) EnableOnSelection(*excluded_, Control(kLeftButton));
      return;
    default:
      break;
  }
  CGroupPage::OnCommand(id, notice);
}

std::vector<std::uint16_t> CGrpExtEx::ExcludedToSave() const { return KeysToWrite(*excluded_, hidden_); }

// No value means this page has no change pending for that group; an empty list is a real answer,
// meaning that nobody is to be excluded.
std::optional<std::vector<std::uint16_t>> CGrpExtEx::PendingExclusions(std::uint16_t code) const {
  if (!IsModified() || Key() != code) return std::nullopt;
  return ExcludedToSave();
}

bool CGrpExtEx::OnCheckSheet() {
  const CCallGroup* group = Record();
  if (!IsModified() || !group) return true;
  // Tested against the members the sheet is about to save, not the stored ones, as the member page
  // may have its own changes pending. That page leaves this test to this one when the exclusions
  // are changed too.
  if (KeepsOneIncluded(MembersTheSheetSaves(Sheet(), *group), ExcludedToSave())) return true;
  MessageBoxOkId(kAllExcludedId);
  FocusControl(kIncludedList);
  return false;
}

bool CGrpExtEx::OnApply() {
  if (!IsModified()) return true;
  return SaveExclusions();
}

bool CGrpExtEx::SaveExclusions() {
  const CCallGroup* group = Record();
  if (!group) return true;  // erased meanwhile: nothing to write
  const std::vector<std::uint16_t> keys = ExcludedToSave();
  // Copied before the write, which can wait while the image changes; the record pointer is not
  // used after it.
  const std::uint16_t code = group->code;
  // What the user excluded or included again goes onto the exclusions as
  // stored now; the group takes the list from the stored item.
  if (!Write(store::SetKeySetOnStored(TOKEN_GROUP_EXCLUDED, code, opened_, keys, true))) return false;
  // Reached only after a successful write, so an open groups table showing exclusions redraws with
  // the saved list.
  if (const CTableModule* table = HostedModule(TK_GROUPS)) table->RefreshIfView(kGroupViewExclusions);
  return true;
}
