/*
 * Lets the user pick and order the trunk lines of one route by moving rows between two lists.
 * ShowStoredLines loads both lists and keeps the stored keys in opened_; after that OnCommand only
 * rearranges rows and sets changed_, and nothing is stored before OnOK. OnOK passes both the keys
 * seen at loading and the new ones to the store, which can then tell whether the list was changed
 * in between.
 */
#include "trunks/ui/RouteTkL.h"

#include "kit/SetterStop.h"
#include "kit/ViewHooks.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/StoredEdits.h"
#include "trunks/RouteRecords.h"
#include "rules/TrunkDialogRules.h"
#include "kit/TableModule.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/TwoListLayout.h"

namespace {

constexpr unsigned kRouteTkLTitleId = 491;      // Trunk lines' list
constexpr unsigned kRouteTkLAvailableId = 512;  // Available trunks
constexpr unsigned kRouteTkLAssignedId = 513;   // Assigned trunks
constexpr unsigned kRouteTkLEmptyId = 514;      // Impossible to save an empty trunk lines' list!
constexpr unsigned kListChangedMeanwhileId = 66730;  // Another user changed this list while you changed its order...

KeyedRow LineRow(const CTrunkLine& line) { return {line.key, line.FormatName(false)}; }

}  // namespace

// The lists exist only once LayOutTwoLists has run; available_ and assigned_ point at them from
// then on, and every other method relies on that.
CRouteTkL::CRouteTkL(std::uint16_t routeKey, QWidget* parent)
    : platform::Dialog(parent),
      routeKey_(routeKey),
      buttons_{{{kAddButton, 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}},         // Add
                {kEraseButton, 114, {"LEFTU", "LEFTD", "LEFTF", "LEFTX"}},           // Erase
                {kMoveUpButton, 1138, {"UPU", "UPD", "UPF", "UPX"}},                 // Move up
                {kMoveDownButton, 1139, {"DOWNU", "DOWND", "DOWNF", "DOWNX"}}}} {  // Move down
  const TwoLists lists = LayOutTwoLists(*this, {kAvailableLabel, kAvailableList, kAssignedLabel, kAssignedList},
                                        {kAddButton, kEraseButton}, {kMoveUpButton, kMoveDownButton});
  available_ = lists.first;
  assigned_ = lists.second;
  AddOkCancel();
}

CRouteTkL::~CRouteTkL() { DestroyBitmapButtons(buttons_); }

void CRouteTkL::OnInitDialog() {
  // Paired with DestroyBitmapButtons in the destructor.
  CreateBitmapButtons(buttons_, *this);
  SetCtrlTextFromId(Control(platform::IDCANCEL), 384, false);  // Cancel
  setWindowTitle(QString::fromStdString(platform::LoadText(kRouteTkLTitleId) + " (" +
                                        RouteSelectionTitle({routeKey_}) + ")"));
  SetCtrlTextFromId(Control(kAvailableLabel), kRouteTkLAvailableId, false);
  SetCtrlTextFromId(Control(kAssignedLabel), kRouteTkLAssignedId, false);
  ShowStoredLines();
}

void CRouteTkL::ShowStoredLines() {
  // The route's lines that exist, in the route's order; a line gone from the
  // table is not shown, so the next save that changes the list drops it.
  const CTrunkLineRecords& lines = TheConfigImage().trunkLines;
  opened_ = store::StoredKeyList(TOKEN_ROUTE_TRUNK_LINES, routeKey_);
  const std::vector<std::uint16_t>& routeLines = opened_;
  std::vector<KeyedRow> assignedRows;
  for (std::uint16_t key : routeLines)
    if (const CTrunkLine* line = lines.FindByKey(key)) assignedRows.push_back(LineRow(*line));
  std::vector<KeyedRow> availableRows;
  // The dereference below relies on AvailableLines giving only keys that are in the same line
  // table.
  for (std::uint16_t key : lines.AvailableLines(routeLines, false, true, false))
    availableRows.push_back(LineRow(*lines.FindByKey(key)));
  FillKeyedRows(*available_, availableRows);
  FillKeyedRows(*assigned_, assignedRows);
  available_->SelectOnly(0);
  assigned_->SelectOnly(0);
  EnableAddButton();
  EnableOnSelection(*assigned_, Control(kEraseButton));
  EnableMoveButtons();
  // Reloading drops the moves made so far, so an OK right after it closes without writing.
  changed_ = false;
}

void CRouteTkL::EnableMoveButtons() {
  const RowMoveLimits limits = SingleRowMoveLimits(*assigned_);
  EnableControl(kMoveUpButton, !limits.upBlocked);
  EnableControl(kMoveDownButton, !limits.downBlocked);
}

// The leading :: picks the shared helper; without it the name would find this member, which takes
// no arguments.
void CRouteTkL::EnableAddButton() { ::EnableAddButton(*available_, *assigned_, Control(kAddButton), kMaxLines); }

// A notice handled here returns; those left by break go on to the base dialog.
void CRouteTkL::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kAddButton:
    case kEraseButton:
      if (notice != platform::Notice::Clicked) break;
      // Added lines go to the end because the order of the assigned list counts; erased ones
      // return to their key's place because the available list is kept in key order.
      if (id == kAddButton)
        MoveSelectedRows(*available_, *assigned_, RowPlace::AtEnd);
      else
        MoveSelectedRows(*assigned_, *available_, RowPlace::KeyOrder);
      EnableAddButton();
      EnableControl(kEraseButton, assigned_->GetCount() > 0);
      EnableMoveButtons();
      // Stays set when a move is undone: adding a line and erasing it again still leads to a save
      // on OK.
      changed_ = true;
      return;
    case kMoveUpButton:
    case kMoveDownButton:
      if (notice != platform::Notice::Clicked) break;
      if (id == kMoveUpButton)
        MoveSelectedRowUp(*assigned_);
      else
        MoveSelectedRowDown(*assigned_);
      EnableMoveButtons();
      changed_ = true;
      return;
    case kAvailableList:
      if (notice != platform::Notice::SelChange) break;
      EnableAddButton();
      return;
    case kAssignedList:
      if (notice != platform::Notice::SelChange) break;
      EnableMoveButtons();
      EnableOnSelection(*assigned_, Control(kEraseButton));
      return;
    default:
      break;
  }
  platform::Dialog::OnCommand(id, notice);
}

void CRouteTkL::OnOK() {
  // Checked before changed_, so a list that was already empty when loaded is refused too and can
  // only be left by cancelling.
  if (assigned_->GetCount() == 0) {
    MessageBoxId(kRouteTkLEmptyId, false);
    return;
  }
  if (changed_) {
    // When the route no longer exists there is nothing to write to, and the dialog closes with OK.
    if (TheConfigImage().routes.FindByKey(routeKey_)) {
      std::vector<std::uint16_t> lines;
      // Row keys are 64-bit, but each one came from a 16-bit line key, so the cast loses nothing.
      for (std::int64_t key : RowKeys(*assigned_)) lines.push_back(static_cast<std::uint16_t>(key));
      switch (store::SetKeyListOnStored(TOKEN_ROUTE_TRUNK_LINES, routeKey_, opened_, lines, false)) {
        case store::ListSave::Saved:
          break;
        // The dialog stays open on the stored list; ShowStoredLines also renews opened_, so the
        // next save is compared with what the user now sees.
        case store::ListSave::Reordered:
          MessageBoxOkId(kListChangedMeanwhileId);
          ShowStoredLines();
          return;
        case store::ListSave::Stopped:
          // The record stays as it was; the caller learns the write failed.
          writeFailed_ = true;
          StopAfterFailedSetter(*this);
          return;
      }
      platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_ROUTES, 0);
    }
  }
  EndDialog(platform::IDOK);
}
