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
  for (const CExtension* ext : SelectedExtensions()) {
    rows[0].push_back(ext->GetLabel().ToUi());
    keys.push_back(ext->key);
  }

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

void CRinumExt::RefuseStart() { RefuseNumber(GetItemText(kStartEdit)); }

void CRinumExt::RefuseNumber(const std::string& number) {
  // "Impossible to use the number <number> as base for numbering!"
  const std::string text = LoadLangString(620) + " " + number + " " + LoadLangString(621);
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK);
  FocusControl(kStartEdit);
}

namespace {

constexpr unsigned kRunStoppedId = 66791;    // The renumbering stopped at the number
constexpr unsigned kRunStoppedWhyId = 66792;  // because another extension now holds it ...
constexpr unsigned kLeftParkedId = 66793;     // was left on the temporary number
constexpr std::int32_t kLargestNumber = 99999;  // five digits, as the number field holds

bool InKeys(const std::vector<std::uint16_t>& keys, std::uint16_t key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The numbers of the extensions outside the run, as stored now.
std::vector<std::string> NumbersOutside(const CExtensionRecords& records, const std::vector<std::uint16_t>& run) {
  std::vector<std::string> numbers;
  for (const CExtension* ext : records.Records())
    if (!InKeys(run, ext->key)) numbers.push_back(ext->number);
  return numbers;
}

// The extension other than `self` that holds the number, if any.
const CExtension* HolderOf(const CExtensionRecords& records, const std::string& number, std::uint16_t self) {
  for (const CExtension* ext : records.Records())
    if (ext->key != self && ext->number == number) return ext;
  return nullptr;
}

struct Move {
  std::uint16_t key;
  std::string number;
};

// Whether writing the moves one at a time, none giving a number another
// extension holds, comes to a ring of extensions of the run that wait for
// each other's numbers (a swap): one of them must first move aside.
bool MeetsRing(const CExtensionRecords& records, std::vector<Move> pending) {
  std::vector<Move> numbers;
  for (const CExtension* ext : records.Records()) numbers.push_back({ext->key, ext->number});
  const auto heldByOther = [&numbers](const Move& m) {
    return std::any_of(numbers.begin(), numbers.end(),
                       [&m](const Move& n) { return n.key != m.key && n.number == m.number; });
  };
  while (!pending.empty()) {
    const auto next = std::find_if(pending.begin(), pending.end(), [&](const Move& m) { return !heldByOther(m); });
    if (next == pending.end()) break;
    for (Move& n : numbers)
      if (n.key == next->key) n.number = next->number;
    pending.erase(next);
  }
  return std::any_of(pending.begin(), pending.end(), [&](const Move& m) {
    return std::any_of(numbers.begin(), numbers.end(), [&](const Move& n) {
      return n.key != m.key && n.number == m.number &&
             std::any_of(pending.begin(), pending.end(), [&n](const Move& p) { return p.key == n.key; });
    });
  });
}

// Whether `number` can hold an extension for the time of a swap: it passes
// every check the run's numbers pass, both ways, as dialled: no extension,
// group, feature code or number of the run is it, begins it or is begun by it.
bool CanParkOn(const NumberingModel& model, const std::vector<std::string>& run, const std::string& number) {
  const auto clash = [&number](std::string_view other) {
    return HasNumberPrefix(number, other, false) || HasNumberPrefix(other, number, false);
  };
  for (const std::string& n : run)
    if (clash(n)) return false;
  for (const NumberingExtension& e : model.extensions)
    if (clash(e.number)) return false;
  for (const NumberingGroup& g : model.groups)
    if (clash(g.number)) return false;
  for (const NumberingPlanEntry& p : model.plan)
    if (clash(p.code)) return false;
  return true;
}

// The number an extension of a swap moves aside to: the first one above the
// run that CanParkOn accepts, else the first one below it; empty when there
// is none.
std::string NumberAside(const std::vector<std::string>& run) {
  if (run.empty()) return {};
  const NumberingModel model = CurrentNumberingModel();
  std::vector<std::int32_t> values;
  for (const std::string& n : run) values.push_back(static_cast<std::int32_t>(std::strtol(n.c_str(), nullptr, 10)));
  const std::int32_t highest = *std::max_element(values.begin(), values.end());
  const std::int32_t lowest = *std::min_element(values.begin(), values.end());
  for (std::int32_t n = highest + 1; n <= kLargestNumber; ++n)
    if (CanParkOn(model, run, std::to_string(n))) return std::to_string(n);
  for (std::int32_t n = lowest - 1; n >= 0; --n)
    if (CanParkOn(model, run, std::to_string(n))) return std::to_string(n);
  return {};
}

}  // namespace

bool CRinumExt::CheckRun(const std::vector<std::string>& numbers) {
  // The numbers outside the selection as they are now, not as they were
  // when the dialog opened: the PBX may have given one meanwhile.
  const std::vector<std::string> others = NumbersOutside(TheConfigImage().extensions, keys_);
  for (std::size_t n = 0; n < numbers.size(); ++n) {
    const std::string& candidate = numbers[n];
    unsigned errorId = 0;
    // Every number of the run, not only the first, must not begin with
    // another extension's number: it could never be dialled.
    if (!CheckNumberNotInList(candidate, others, true, errorId)) {
      RefuseNumber(candidate);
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

std::string CRinumExt::ParkedText() const {
  if (!parked_) return {};
  const CExtension* ext = TheConfigImage().extensions.FindByKey(parked_->key);
  if (!ext || ext->number != parked_->aside) return {};
  // "The extension <number before the run>[-<name>] was left on the
  // temporary number <aside>.": the parked number alone would not tell the
  // user which extension it is.
  PbxText label = parked_->original.empty() ? ext->GetLabel() : PbxText::Held(parked_->original);
  if (!parked_->original.empty() && !ext->name.empty()) label = label + PbxText::Stored("-") + ext->name;
  return LoadLangString(191) + " " + label.ToUi() + " " + LoadLangString(kLeftParkedId) + " " +
         PbxText::Held(parked_->aside).ToUi() + ".";
}

void CRinumExt::ShowRunStopped(const std::string& number) {
  std::string text = LoadLangString(kRunStoppedId) + " " + number + " " + LoadLangString(kRunStoppedWhyId);
  if (const std::string parked = ParkedText(); !parked.empty()) text += "\n" + parked;
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK);
  FocusControl(kStartEdit);
}

CRinumExt::RunEnd CRinumExt::StopAt(const std::string& number, bool wrote) {
  if (!wrote) {
    RefuseNumber(number);  // nothing written: refused as OK refuses
    return RunEnd::Refused;
  }
  // The extension moved aside goes back to its own number while no other
  // extension holds it.
  const CExtensionRecords& records = TheConfigImage().extensions;
  const CExtension* ext = parked_ ? records.FindByKey(parked_->key) : nullptr;
  if (ext && ext->number == parked_->aside && !parked_->original.empty() &&
      !HolderOf(records, parked_->original, parked_->key)) {
    if (!SetTextParam(TOKEN_EXT_NUMBER, parked_->key, PbxText::Stored(parked_->original))) return RunEnd::WriteFailed;
    if (const CExtension* back = records.FindByKey(parked_->key)) ResendIpPhone(*back, true);
  }
  ShowRunStopped(number);
  return RunEnd::Refused;
}

CRinumExt::RunEnd CRinumExt::Renumber(const std::vector<std::string>& numbers) {
  parked_.reset();
  CTableModule* table = ExtensionModule();
  if (table) table->keysToSelect.clear();
  const CExtensionRecords& records = TheConfigImage().extensions;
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
  // first moves aside to a number no check refuses.
  bool wrote = false;
  std::size_t asides = pending.size();
  while (true) {
    std::erase_if(pending, [&records](const Move& m) { return !records.FindByKey(m.key); });
    if (pending.empty()) break;
    // Before each write, every number left against the extensions outside
    // the run as they are stored now.
    const std::vector<std::string> others = NumbersOutside(records, keys_);
    for (const Move& m : pending) {
      unsigned errorId = 0;
      if (!CheckNumberNotInList(m.number, others, true, errorId)) return StopAt(m.number, wrote);
    }
    const auto next = std::find_if(pending.begin(), pending.end(),
                                   [&records](const Move& m) { return !HolderOf(records, m.number, m.key); });
    if (next != pending.end()) {
      const Move move = *next;
      pending.erase(next);
      wrote = true;
      if (!SetTextParam(TOKEN_EXT_NUMBER, move.key, PbxText::Stored(move.number))) return RunEnd::WriteFailed;
      if (const CExtension* ext = records.FindByKey(move.key)) ResendIpPhone(*ext, true);
      if (parked_ && parked_->key == move.key) parked_.reset();
      continue;
    }
    // Every number left is held by an extension of the run: that one moves
    // aside (the others were refused above).
    std::uint16_t holderKey = 0;
    for (const Move& m : pending) {
      const CExtension* holder = HolderOf(records, m.number, m.key);
      if (holder && std::any_of(pending.begin(), pending.end(), [&](const Move& p) { return p.key == holder->key; })) {
        holderKey = holder->key;
        break;
      }
    }
    std::vector<std::string> run;
    for (const Move& m : pending) run.push_back(m.number);
    const std::string aside = holderKey && asides > 0 ? NumberAside(run) : std::string();
    if (aside.empty()) {
      if (!wrote) {
        RefuseStart();
        return RunEnd::Refused;
      }
      return StopAt(pending.front().number, wrote);
    }
    --asides;
    const CExtension* holder = records.FindByKey(holderKey);
    parked_ = Parked{holderKey, holder ? holder->number : std::string(), aside};
    wrote = true;
    if (!SetTextParam(TOKEN_EXT_NUMBER, holderKey, PbxText::Stored(aside))) return RunEnd::WriteFailed;
    if (const CExtension* ext = records.FindByKey(holderKey)) ResendIpPhone(*ext, true);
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
  // A swap that needs an extension moved aside and finds no number for it
  // is refused before anything is written.
  std::vector<Move> moves;
  for (int row = 0; row < list_->GetCount(); ++row)
    moves.push_back({static_cast<std::uint16_t>(list_->GetItemData(row)), numbers[static_cast<std::size_t>(row)]});
  if (MeetsRing(TheConfigImage().extensions, moves) && NumberAside(numbers).empty()) {
    RefuseStart();
    return;
  }
  switch (Renumber(numbers)) {
    case RunEnd::WriteFailed: {
      // The link is gone: the user learns which extension stays aside.
      if (const std::string parked = ParkedText(); !parked.empty())
        platform::ShowPrompt(parked, kAppCaption, platform::MB_OK);
      return StopAfterFailedSetter(*this);
    }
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
