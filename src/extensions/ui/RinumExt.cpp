#include "extensions/ui/RinumExt.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "extensions/Extension.h"
#include "extensions/ExtensionNumbers.h"
#include "extensions/ExtensionRecords.h"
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

namespace {

// The extension other than `self` that holds the number, if any.
const CExtension* HolderOf(const CExtensionRecords& records, const std::string& number, std::uint16_t self) {
  for (const CExtension* ext : records.Records())
    if (ext->key != self && ext->number == number) return ext;
  return nullptr;
}

// A number no extension holds, that no number of the run is, and that no
// extension's number begins: from the one after the run upwards; empty when
// there is none.
std::string NumberAside(const CExtensionRecords& records, const std::vector<std::string>& run) {
  std::vector<std::int32_t> avoid;
  for (const std::string& n : run) avoid.push_back(static_cast<std::int32_t>(std::strtol(n.c_str(), nullptr, 10)));
  const std::int32_t after = avoid.empty() ? 0 : *std::max_element(avoid.begin(), avoid.end()) + 1;
  const std::string aside = std::to_string(FirstFreeExtensionNumber(records, after, avoid));
  unsigned errorId = 0;
  if (std::find(run.begin(), run.end(), aside) != run.end() ||
      !ValidateExtensionNumber(records, aside, true, errorId, 0))
    return {};
  return aside;
}

}  // namespace

CRinumExt::RunEnd CRinumExt::Renumber(const std::vector<std::string>& numbers) {
  CTableModule* table = ExtensionModule();
  if (table) table->keysToSelect.clear();
  const CExtensionRecords& records = TheConfigImage().extensions;
  struct Move {
    std::uint16_t key;
    std::string number;
  };
  std::vector<Move> pending;
  for (int row = 0; row < list_->GetCount() && static_cast<std::size_t>(row) < numbers.size(); ++row) {
    const auto key = static_cast<std::uint16_t>(list_->GetItemData(row));
    if (!records.FindByKey(key)) continue;  // the row's extension has gone: its number stays unused
    if (table) table->keysToSelect.push_back(key);
    pending.push_back({key, numbers[static_cast<std::size_t>(row)]});
  }
  // No write gives a number that another extension holds as the records
  // stand then, so that a stop at any write leaves no number with two
  // extensions: a number still held by an extension of the run waits until
  // that one has its own; in a ring of such numbers (a swap) one extension
  // first moves aside to a free number.
  std::size_t asides = pending.size();
  while (true) {
    std::erase_if(pending, [&records](const Move& m) { return !records.FindByKey(m.key); });
    if (pending.empty()) break;
    const auto next = std::find_if(pending.begin(), pending.end(),
                                   [&records](const Move& m) { return !HolderOf(records, m.number, m.key); });
    if (next != pending.end()) {
      const Move move = *next;
      pending.erase(next);
      if (!SetTextParam(TOKEN_EXT_NUMBER, move.key, PbxText::Stored(move.number))) return RunEnd::WriteFailed;
      if (const CExtension* ext = records.FindByKey(move.key)) ResendIpPhone(*ext, true);
      continue;
    }
    // Every number left is held. By an extension of the run: that one moves
    // aside. Only by others (the PBX gave them numbers of the run meanwhile):
    // the rest is refused.
    const auto inRun = [&pending](std::uint16_t key) {
      return std::any_of(pending.begin(), pending.end(), [key](const Move& m) { return m.key == key; });
    };
    std::uint16_t holderKey = 0;
    for (const Move& m : pending) {
      const CExtension* holder = HolderOf(records, m.number, m.key);
      if (holder && inRun(holder->key)) {
        holderKey = holder->key;
        break;
      }
    }
    std::vector<std::string> run;
    for (const Move& m : pending) run.push_back(m.number);
    const std::string aside = holderKey && asides > 0 ? NumberAside(records, run) : std::string();
    if (aside.empty()) {
      RefuseStart();
      return RunEnd::Refused;
    }
    --asides;
    if (!SetTextParam(TOKEN_EXT_NUMBER, holderKey, PbxText::Stored(aside))) return RunEnd::WriteFailed;
  }
  return RunEnd::Done;
}

void CRinumExt::ShowRenumbered() {
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_EXTENSIONS, 1);
  platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0);
}

void CRinumExt::OnOK() {
  const std::vector<std::string> numbers =
      PlanRenumbering(GetItemText(kStartEdit), static_cast<std::size_t>(list_->GetCount()));
  if (numbers.size() != static_cast<std::size_t>(list_->GetCount())) {
    RefuseStart();  // no number, or a run that does not fit the number field
    return;
  }
  if (!CheckRun(numbers)) return;
  switch (Renumber(numbers)) {
    case RunEnd::WriteFailed:
      return StopAfterFailedSetter(*this);
    case RunEnd::Refused:
      ShowRenumbered();  // what was written is shown; the dialog stays open
      return;
    case RunEnd::Done:
      ShowRenumbered();
      EndDialog(platform::IDOK);
      return;
  }
}

void RunRenumberExtensionsDialog() {
  if (SelectedExtensions().empty()) return;
  CRinumExt dialog;
  dialog.DoModal();
}
