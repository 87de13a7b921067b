#include "groups/ui/GrpOpt.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

#include "groups/CallGroup.h"
#include "platform/Texts.h"
#include "store/ParamSetters.h"
#include "ui_helpers/ParamWriters.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {
constexpr std::array<std::uint32_t, 2> kOptionBits{kGroupOptTrunkDiversion, kGroupOptBusyOnBusy};
constexpr unsigned kOptInvalidNumberId = 187;  // Invalid number!
}  // namespace

CGrpOpt::CGrpOpt(std::vector<std::uint16_t> codes, QWidget* parent) : CGroupPage(std::move(codes), parent) {
  SetCaption(platform::LoadText(119));  // Options
  auto* grid = new QGridLayout(Body());
  boxes_[0] = AddCheck(kTrunkDiversionBox, {}, true);
  boxes_[1] = AddCheck(kBusyOnBusyBox, {}, true);
  grid->addWidget(boxes_[0], 0, 0, 1, 2);
  grid->addWidget(boxes_[1], 1, 0, 1, 2);
  grid->addWidget(AddLabel(kMaxCallsLabel), 2, 0);
  platform::Edit* edit = AddEdit(kMaxCallsEdit);
  edit->SetDigitsOnly();
  edit->SetLimitText(3);
  grid->addWidget(edit, 2, 1);
  grid->setRowStretch(3, 1);
}

void CGrpOpt::OnInitDialog() {
  filling_ = 1;
  SetCtrlTextFromId(Control(kTrunkDiversionBox), 396, false);  // Trunk diversion
  SetCtrlTextFromId(Control(kBusyOnBusyBox), 397, false);      // Busy on busy
  SetCtrlTextFromId(Control(kMaxCallsLabel), 1865, true);      // Max incoming calls
  std::vector<std::uint32_t> words;
  std::vector<CValue> maxima;
  for (const CCallGroup* group : Records()) {
    words.push_back(group->options);
    maxima.push_back({group->maxCalls.set, group->maxCalls.value});
  }
  SetChecksFromItems(kOptionBits, boxes_, words);
  const std::vector<CValue> lists[1] = {maxima};
  QWidget* windows[1] = {Control(kMaxCallsEdit)};
  ShowValueLists(lists, windows);
  optionsChanged_ = maxChanged_ = 0;
  clicked_ = {};
  filling_ = 0;
}

void CGrpOpt::OnCommand(int id, platform::Notice notice) {
  if ((id == kTrunkDiversionBox || id == kBusyOnBusyBox) && notice == platform::Notice::Clicked) {
    GetCheckState(ControlAs<QAbstractButton>(id));  // after its first click a box only toggles
    if (!filling_) clicked_[id == kTrunkDiversionBox ? 0 : 1] = 1;
    MarkPageModified(this, optionsChanged_, filling_);
    return;
  }
  if (id == kMaxCallsEdit && notice == platform::Notice::EditChange) {
    MarkPageModified(this, maxChanged_, filling_);
    return;
  }
  CGroupPage::OnCommand(id, notice);
}

bool CGrpOpt::OnKillActive() {
  const MarkedField read = ReadMarkedNumberField(Control(kMaxCallsEdit));
  if (maxChanged_ && (read == MarkedField::Refuse ||
                      (read == MarkedField::Take && !IsNumberInRange(GetItemText(kMaxCallsEdit), true))))
    return RefuseControl(*this, kOptInvalidNumberId, kMaxCallsEdit);
  return true;
}

bool CGrpOpt::OnApply() {
  const bool saved = SaveOptions();
  optionsChanged_ = maxChanged_ = 0;
  clicked_ = {};
  return saved;
}

bool CGrpOpt::SaveOptions() {
  const std::string maxText = GetItemText(kMaxCallsEdit);
  // The mark alone leaves each group its own maximum.
  const bool maxWritten = maxChanged_ && ReadMarkedNumberField(Control(kMaxCallsEdit)) == MarkedField::Take;
  // Each group takes the values from the stored items; it is found again
  // after each write (the wait may have changed or erased it).
  for (std::uint16_t code : Keys()) {
    const CCallGroup* group = FindGroupByCode(code);
    if (!group) continue;  // erased meanwhile
    if (optionsChanged_) {
      // From the group's word as stored now: only the bits of the boxes the
      // user clicked change, and an unchanged word is not written.
      std::uint32_t word = group->options;
      ReadCheckFlags(boxes_, kOptionBits, clicked_, word);
      if (word != group->options && !Write(SetNumberParamOrDelete(TOKEN_GROUP_OPTIONS, code, word))) return false;
    }
    group = FindGroupByCode(code);
    if (!group) continue;
    if (maxWritten) {
      OptionalValue value{group->maxCalls.set, group->maxCalls.value};
      if (!Write(WriteNumberIfChanged(true, value, maxText, TOKEN_GROUP_MAX_CALLS, code))) return false;
    }
  }
  return true;
}
