#include "trunks/ui/TkListTk.h"

#include <algorithm>

#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/PbxRequests.h"
#include "store/StoredEdits.h"
#include "rules/TrunkNumberRules.h"
#include "trunks/TrunkKeyLists.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "ui_helpers/ui/TwoListLayout.h"

namespace {

constexpr unsigned kTkListTkTitleId = 491;      // Trunk lines' list
constexpr unsigned kTkListTkAvailableId = 501;  // Available trunk lines
constexpr unsigned kTkListTkAssignedId = 502;   // Assigned trunk lines
constexpr std::uint16_t kTrunkNumbersChanged = 0x800;

KeyedRow TkListTkRow(const CTrunkLine& line) { return {line.key, line.FormatName(false)}; }

}  // namespace

CTkListTk::CTkListTk(std::vector<std::uint16_t> keys, Mode mode, QWidget* parent)
    : CTrunkNumberPage(std::move(keys), parent),
      mode_(mode),
      buttons_{{{kRightButton, 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}},   // Add
                {kLeftButton, 114, {"LEFTU", "LEFTD", "LEFTF", "LEFTX"}}}} {  // Erase
  SetCaption(platform::LoadText(kTkListTkTitleId));
  const TwoLists lists = LayOutTwoLists(*this, {kAvailableLabel, kAvailableList, kAssignedLabel, kAssignedList},
                                        {kRightButton, kLeftButton}, {});
  available_ = lists.first;
  assigned_ = lists.second;
}

CTkListTk::CTkListTk(std::uint16_t key, store::CreationWrites& creation, QWidget* parent)
    : CTkListTk({key}, Mode::Creation, parent) {
  creation_ = &creation;
}

CTkListTk::~CTkListTk() { DestroyBitmapButtons(buttons_); }

void CTkListTk::OnInitDialog() {
  CreateBitmapButtons(buttons_, *this);
  SetCtrlTextFromId(Control(kAvailableLabel), kTkListTkAvailableId, false);
  SetCtrlTextFromId(Control(kAssignedLabel), kTkListTkAssignedId, false);
  if (mode_ == Mode::Creation) {
    setWindowTitle(QString::fromStdString(TrunkNumbersTitle({Key()})));
    SetCtrlTextFromId(Control(platform::IDCANCEL), 384, false);  // Cancel
  }

  // The number's lines that exist, in node-id (key) order, and the lines of
  // the own nodes of its kind that it has not.
  const CTrunkLineRecords& lines = TheConfigImage().trunkLines;
  const CTrunkNumber* tn = Record();
  const std::vector<std::uint16_t> numberLines = store::StoredKeyList(TOKEN_TKN_LINES, Key());
  // The page shows the lines in key order: the list it started from is
  // taken in that order too, so that only additions and removals count.
  opened_ = numberLines;
  std::sort(opened_.begin(), opened_.end());
  std::vector<std::uint16_t> assignedKeys;
  for (std::uint16_t key : numberLines)
    if (lines.FindByKey(key)) assignedKeys.push_back(key);
  std::sort(assignedKeys.begin(), assignedKeys.end());
  std::vector<KeyedRow> assignedRows;
  for (std::uint16_t key : assignedKeys) assignedRows.push_back(TkListTkRow(*lines.FindByKey(key)));
  std::vector<KeyedRow> availableRows;
  for (std::uint16_t key : lines.AvailableLines(numberLines, true, false, tn && tn->ipNumber))
    availableRows.push_back(TkListTkRow(*lines.FindByKey(key)));
  FillKeyedRows(*available_, availableRows);
  FillKeyedRows(*assigned_, assignedRows);
  available_->SelectOnly(0);
  assigned_->SelectOnly(0);
  EnableMoveButtons();
  // A new number's list is always written.
  changed_ = mode_ == Mode::Creation ? 1 : 0;
}

void CTkListTk::EnableMoveButtons() {
  EnableAddButton(*available_, *assigned_, Control(kRightButton), kMaxLines);
  EnableOnSelection(*assigned_, Control(kLeftButton));
}

void CTkListTk::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kRightButton:
    case kLeftButton:
      if (notice != platform::Notice::Clicked) break;
      if (id == kRightButton)
        MoveSelectedRows(*available_, *assigned_, RowPlace::KeyOrder);
      else
        MoveSelectedRows(*assigned_, *available_, RowPlace::KeyOrder);
      EnableMoveButtons();
      MarkPageModified(this, changed_, 0);
      return;
    case kAvailableList:
    case kAssignedList:
      if (notice != platform::Notice::SelChange) break;
      EnableMoveButtons();
      return;
    default:
      break;
  }
  CTrunkNumberPage::OnCommand(id, notice);
}

bool CTkListTk::OnKillActive() {
  if (assigned_->GetCount() == 0) return RefuseControl(*this, 514, kAssignedList);  // Impossible to save an empty ...
  std::vector<std::uint16_t> keys;
  for (std::int64_t key : RowKeys(*assigned_)) keys.push_back(static_cast<std::uint16_t>(key));
  if (!TrunkLinesOnOnePortType(keys)) return RefuseControl(*this, 1929, kAssignedList);  // not consistent
  return true;
}

bool CTkListTk::OnApply() {
  if (!changed_) return true;
  if (!SaveLines()) return false;
  changed_ = 0;
  return true;
}

bool CTkListTk::SaveLines() {
  const CTrunkNumber* tn = Record();
  if (!tn) return true;  // erased meanwhile
  std::vector<std::uint16_t> keys;
  for (std::int64_t key : RowKeys(*assigned_)) keys.push_back(static_cast<std::uint16_t>(key));
  const std::uint16_t numberKey = tn->key;
  const bool ip = tn->ipNumber != 0;
  if (creation_) {
    // The new number's list, which the creation wrote empty. A creation that
    // lost its key has taken back what it wrote and told the user.
    creation_->Text(TOKEN_TKN_LINES, numberKey, PbxText::Stored(KeyListText(keys)));
    const store::Creation made = creation_->Result();
    if (made == store::Creation::Stopped) return StopAfterFailedWrite();
    if (made == store::Creation::KeyTaken) return true;
  } else if (!Write(store::SetKeyListOnStored(TOKEN_TKN_LINES, numberKey, opened_, keys, false) !=
                    store::ListSave::Stopped)) {
    // The page cannot reorder the lines: the save never meets a reordering.
    return false;
  }
  opened_ = keys;  // what a later Apply changes is counted from here
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_TRUNK_NUMBERS, 0);
  if (ip) store::NotifyPbxTableChanged(kTrunkNumbersChanged, numberKey);
  return true;
}
