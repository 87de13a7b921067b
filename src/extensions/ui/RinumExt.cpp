#include "extensions/ui/RinumExt.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "extensions/Extension.h"
#include "extensions/ExtensionRenumber.h"
#include "extensions/ui/ExtensionPage.h"
#include "extensions/ui/IpPhoneResend.h"
#include "kit/SetterStop.h"
#include "kit/ViewHooks.h"
#include "platform/PbxText.h"
#include "platform/Messages.h"
#include "kit/TableModule.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/Collections.h"
#include "ui_helpers/LangTexts.h"
#include "rules/NumberingConflictsModel.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/KeyedRows.h"

namespace {

constexpr unsigned kRinumExtTitleId = 607;  // Extensions ri-numbering

}  // namespace

CRinumExt::CRinumExt(QWidget* parent)
    : platform::Dialog(parent),
      buttons_{{{kUpButton, 1138, {"UPU", "UPD", "UPF", "UPX"}},                  // Move up
                {kDownButton, 1139, {"DOWNU", "DOWND", "DOWNF", "DOWNX"}}}} {  // Move down
  auto* layout = new QGridLayout(Body());
  layout->addWidget(AddLabel(kIntroText1), 0, 0, 1, 2);
  layout->addWidget(AddLabel(kIntroText2), 1, 0, 1, 2);
  QLabel* startLabel = AddLabel(kStartLabel);
  platform::Edit* start = AddEdit(kStartEdit);
  start->SetDigitsOnly();
  start->SetLimitText(static_cast<int>(CExtension::kNumberMax));
  startLabel->setBuddy(start);
  layout->addWidget(startLabel, 2, 0);
  layout->addWidget(start, 2, 1);
  layout->addWidget(AddLabel(kOrderLabel), 3, 0, 1, 2);
  list_ = AddListBox(kRowList, platform::ListBox::Selection::Extended);
  layout->addWidget(list_, 4, 0, 3, 1);
  layout->addWidget(AddToolButton(kUpButton), 4, 1);
  layout->addWidget(AddToolButton(kDownButton), 5, 1);
  layout->setRowStretch(6, 1);
  AddOkCancel();
}

void CRinumExt::OnInitDialog() {
  CreateBitmapButtons(buttons_, *this);
  SetItemText(platform::IDCANCEL, LoadLangString(384));  // Cancel
  SetTitleFromId(this, kRinumExtTitleId);
  SetCtrlTextFromId(Control(kIntroText1), 608, false);
  SetCtrlTextFromId(Control(kIntroText2), 609, false);
  SetCtrlTextFromId(Control(kStartLabel), 610, true);
  SetCtrlTextFromId(Control(kOrderLabel), 611, false);

  std::vector<std::vector<std::string>> rows(1);
  std::vector<std::uint32_t> keys;
  std::vector<std::uint16_t> selectedKeys;
  for (const CExtension* ext : SelectedExtensions()) {
    rows[0].push_back(ext->GetLabel().ToUi());
    keys.push_back(ext->key);
    selectedKeys.push_back(ext->key);
  }
  otherNumbers_.clear();
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (std::find(selectedKeys.begin(), selectedKeys.end(), ext->key) == selectedKeys.end())
      otherNumbers_.push_back(ext->number);

  SortStringListEntry(rows, 0, keys);
  keys_.assign(keys.begin(), keys.end());
  list_->ResetContent();
  for (std::size_t i = 0; i < keys_.size(); ++i) list_->InsertString(-1, rows[0][i], keys_[i]);
  list_->SelectOnly(0);
  UpdateMoveButtons();
}

void CRinumExt::UpdateMoveButtons() {
  const RowMoveLimits limits = SingleRowMoveLimits(*list_);
  EnableControl(kUpButton, !limits.upBlocked);
  EnableControl(kDownButton, !limits.downBlocked);
}

void CRinumExt::OnCommand(int id, platform::Notice notice) {
  if (id == kRowList && notice == platform::Notice::SelChange) {
    UpdateMoveButtons();
  } else if (id == kUpButton && notice == platform::Notice::Clicked) {
    MoveSelectedRowUp(*list_);
    UpdateMoveButtons();
  } else if (id == kDownButton && notice == platform::Notice::Clicked) {
    MoveSelectedRowDown(*list_);
    UpdateMoveButtons();
  } else {
    platform::Dialog::OnCommand(id, notice);
  }
}

void CRinumExt::RefuseStart() {
  // "Impossible to use the number <start> as base for numbering!"
  const std::string text = LoadLangString(620) + " " + GetItemText(kStartEdit) + " " + LoadLangString(621);
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK);
  FocusControl(kStartEdit);
}

bool CRinumExt::CheckRun(const std::vector<std::string>& numbers) {
  for (std::size_t n = 0; n < numbers.size(); ++n) {
    const std::string& candidate = numbers[n];
    unsigned errorId = 0;
    if (!CheckNumberNotInList(candidate, otherNumbers_, n == 0, errorId)) {
      RefuseStart();
      return false;
    }
    for (std::size_t e = 0; e < n; ++e) {
      if (!HasNumberPrefix(candidate, numbers[e], false)) continue;
      // 190 "the extension" <candidate> "isn't selectable because contains as prefix" 190 <earlier>.
      if (!YesNoBox(FormatShortPrefixWarning(190, candidate, 190, numbers[e], true), true)) {
        FocusControl(kStartEdit);
        return false;
      }
    }
    std::vector<std::string> report;
    if (!CheckExtensionNumber(candidate, keys_, true, true, report)) {
      FocusControl(kStartEdit);
      return false;
    }
  }
  return true;
}

bool CRinumExt::Renumber(const std::vector<std::string>& numbers) {
  CTableModule* table = ExtensionModule();
  if (table) table->keysToSelect.clear();
  const CExtensionRecords& records = TheConfigImage().extensions;
  for (int row = 0; row < list_->GetCount() && static_cast<std::size_t>(row) < numbers.size(); ++row) {
    const auto key = static_cast<std::uint16_t>(list_->GetItemData(row));
    const CExtension* ext = records.FindByKey(key);
    if (!ext) continue;  // the row's extension has gone: its number stays unused
    if (table) table->keysToSelect.push_back(key);
    const std::string& number = numbers[static_cast<std::size_t>(row)];
    if (!SetTextParam(TOKEN_EXT_NUMBER, key, PbxText::Stored(number))) return false;
    ResendIpPhone(*ext, true);
  }
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_EXTENSIONS, 1);
  platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0);
  return true;
}

void CRinumExt::OnOK() {
  const std::vector<std::string> numbers =
      PlanRenumbering(GetItemText(kStartEdit), static_cast<std::size_t>(list_->GetCount()));
  if (numbers.size() != static_cast<std::size_t>(list_->GetCount())) {
    RefuseStart();  // no number, or a run that does not fit the number field
    return;
  }
  if (!CheckRun(numbers)) return;
  if (!Renumber(numbers)) return StopAfterFailedSetter(*this);
  EndDialog(platform::IDOK);
}

void RunRenumberExtensionsDialog() {
  if (SelectedExtensions().empty()) return;
  CRinumExt dialog;
  dialog.DoModal();
}
