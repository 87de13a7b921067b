/*
 * Shows and edits the diversions of one or several call groups: three rows (always, on time, on
 * busy), two queuing boxes and a timeout. OnInitDialog fills the controls from the records and
 * leaves a field undecided where the groups differ. OnCommand then marks what the user touches and
 * applies the rules between the rows and the boxes. OnKillActive and OnCheckSheet check the marked
 * fields, and OnApply writes only those, group by group. The filling_ counter tells changes made
 * by the page itself from those of the user.
 */
#include "groups/ui/GrpDiv.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "groups/ui/GroupViews.h"
#include "extensions/DiversionRows.h"
#include "groups/CallGroup.h"
#include "groups/GroupRecords.h"
#include "rules/GroupVoiceMail.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/NumberingConflicts.h"
#include "ui_helpers/ParamWriters.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueLists.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/ModListN.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

// These values index the control arrays, the changed flags and the token tables, so their order
// has to match all of them.
constexpr int kAlways = 0, kOnTime = 1, kOnBusy = 2;
constexpr int kRowLabels[CGrpDiv::kRowCount] = {1438, 1417, 1439};
constexpr unsigned kRowLabelTexts[CGrpDiv::kRowCount] = {984, 985, 986};  // Always, On time, On busy
// Indexed by the kind of a row, so the order must follow the kind values from K_NONE to
// K_VOICE_MAIL.
constexpr unsigned kKindTextIds[5] = {145, 405, 398, 131, 364};            // None, Ext., Group, Number, Voice mail
constexpr int kColumnLabel = 1460;
constexpr int kOptionsLabel = 1461;
constexpr int kTimeoutLabel = 1365;
constexpr int kTimeoutUnit = 1366;
// Boxes, bits and the queuingChanged_ flags share one index: 0 is the extension box, 1 the trunk
// box.
constexpr int kQueuingBoxes[2] = {CGrpDiv::kQueueExtensionBox, CGrpDiv::kQueueTrunkBox};
constexpr std::uint32_t kQueuingBits[2] = {kGroupOptQueueExtensionCalls, kGroupOptQueueTrunkCalls};
constexpr long long kMinTimeout = 30;
constexpr long long kTimeoutMax = 2147483647;  // the record holds it in 32 bits with a sign

constexpr unsigned kDivUnselectedId = 989;      // Diversion unselected!
constexpr unsigned kLoopId = 990;            // a diversion's loop detected
constexpr unsigned kDivInvalidNumberId = 187;   // Invalid number!
constexpr unsigned kInvalidTimeoutId = 1994;  // Invalid timeout: must be >=30 or 0!
constexpr unsigned kTooManyNumbersId = 64500;
constexpr unsigned kEmptyListNumberId = 66790;  // A diversion list cannot hold an empty number ...
constexpr unsigned kFirstMemberNoVoiceMailId = 66700;  // the first extension of the list has no voice mail

std::uint16_t VoiceMailKeyOf(const CCallGroup& group) {
  const CPair<std::int32_t> voiceMail = GroupVoiceMail(group);
  // Key 0 stands for a group without a voice mail; the callers test for it.
  return voiceMail.set ? static_cast<std::uint16_t>(voiceMail.value) : 0;
}

// The timeout text as a whole number within 0..2147483647; empty: none.
bool ReadTimeout(const std::string& text, long long& value) {
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Testing after each digit keeps the value small enough that the next multiplication by ten
    // cannot overflow, however long the text is. 2147483647 passes, while 2147483648 fails on its
    // last digit.
    if (value > kTimeoutMax) return false;
  }
  return true;
}

}  // namespace

// Only creates and places the controls; their texts, entries and values are set in OnInitDialog.
CGrpDiv::CGrpDiv(std::vector<std::uint16_t> codes, QWidget* parent) : CGroupPage(std::move(codes), parent) {
  SetCaption(platform::LoadText(363));  // Diversions
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddLabel(kColumnLabel), 0, 1);
  for (int r = 0; r < kRowCount; ++r) {
    const auto i = static_cast<std::size_t>(r);
    grid->addWidget(AddLabel(kRowLabels[r]), 1 + r, 0);
    auto* row = new QHBoxLayout();
    row->addWidget(AddCombo(kKindCombos[i]));
    // The target combo and the numbers edit share one spot; one is shown.
    auto* stack = new QGridLayout();
    stack->addWidget(AddCombo(kTargetCombos[i]), 0, 0);
    platform::Edit* numbers = AddEdit(kNumberEdits[i]);
    numbers->SetLimitText(static_cast<int>(kDiversionRowTextMax));
    stack->addWidget(numbers, 0, 0);
    row->addLayout(stack, 1);
    row->addWidget(AddButton(kListButtons[i], "..."));
    grid->addLayout(row, 1 + r, 1);
  }
  grid->addWidget(AddLabel(kOptionsLabel), 4, 0);
  grid->addWidget(AddCheck(kQueueExtensionBox, {}, true), 4, 1);
  grid->addWidget(AddCheck(kQueueTrunkBox, {}, true), 5, 1);
  grid->addWidget(AddLabel(kTimeoutLabel), 6, 0);
  auto* timeoutRow = new QHBoxLayout();
  platform::Edit* timeout = AddEdit(kTimeoutEdit);
  timeout->SetDigitsOnly();
  // Ten digits are enough for 2147483647; larger numbers of that length can still be typed and are
  // refused by ReadTimeout.
  timeout->SetLimitText(10);
  timeoutRow->addWidget(timeout);
  timeoutRow->addWidget(AddLabel(kTimeoutUnit));
  grid->addLayout(timeoutRow, 6, 1);
  // The empty last row takes the spare height, so the rows above stay together at the top.
  grid->setRowStretch(7, 1);
}

// Gives the row whose control has this id, or -1, which lets OnCommand try one control array after
// another.
int CGrpDiv::RowOfControl(const std::array<int, kRowCount>& controls, int id) const {
  const auto it = std::find(controls.begin(), controls.end(), id);
  return it == controls.end() ? -1 : static_cast<int>(it - controls.begin());
}

int CGrpDiv::KindOf(int row) const {
  const int combo = kKindCombos[static_cast<std::size_t>(row)];
  const int sel = ComboGetCurSel(combo);
  // -1 means that no kind is selected, as when the groups differ. It is not the same as K_NONE,
  // which is a real choice, so comparisons with K_NONE have to keep the two apart.
  return sel < 0 ? -1 : static_cast<int>(ComboGetItemData(combo, sel));
}

void CGrpDiv::SetKind(int row, int kind) {
  auto* combo = ControlAs<platform::ComboBox>(kKindCombos[static_cast<std::size_t>(row)]);
  combo->SetCurSel(kind < 0 ? platform::CB_ERR : combo->FindItemData(kind));
}

void CGrpDiv::FillTargets(int row, int kind, std::uint16_t key) {
  auto* combo = ControlAs<platform::ComboBox>(kTargetCombos[static_cast<std::size_t>(row)]);
  combo->ResetContent();
  if (kind == K_EXTENSION) {
    FillExtensionCombo(combo, key, nullptr, true, false);
  } else if (kind == K_GROUP) {
    // One group is no target of its own.
    FillGroupCombo(combo, key, Keys().size() == 1 ? Keys().front() : 0);
  }
  // With key 0 no target is selected, and OnKillActive refuses a changed row until the user picks
  // one.
  combo->SetCurSel(key ? combo->FindItemData(key) : platform::CB_ERR);
}

// Shows the target list, the numbers field or neither, according to the row's kind. With refill
// the target list is built anew and loses its choice; without it the list stays as the caller left
// it.
void CGrpDiv::ShowKind(int row, bool refill) {
  const auto i = static_cast<std::size_t>(row);
  const int kind = KindOf(row);
  // The filling state is counted, not just switched, so a call made while OnInitDialog is still
  // filling does not end that state on return.
  ++filling_;
  const bool targets = kind == K_EXTENSION || kind == K_GROUP;
  const bool numbers = kind == K_NUMBER;
  // Leaving the number kind empties the field, so old numbers do not come back when the user
  // returns to it, nor does the mark for differing groups.
  if (!numbers) {
    SetItemText(kNumberEdits[i], {});
    platform::SetDiffersMark(Control(kNumberEdits[i]), false);
  }
  if (targets && refill) FillTargets(row, kind, 0);
  ShowControl(kTargetCombos[i], targets);
  ShowControl(kNumberEdits[i], numbers);
  ShowControl(kListButtons[i], numbers);
  --filling_;
}

// ---- Opening ----

void CGrpDiv::OnInitDialog() {
  // From here to the last line changes count as the page's own, so notices from the controls do
  // not act like user input.
  filling_ = 1;
  const std::vector<const CCallGroup*> groups = Records();

  // 1. Texts; "Voice mail" only when every group has a voice mail of its own.
  SetCtrlTextFromId(Control(kColumnLabel), 991, false);  // Diversion on
  SetCtrlTextFromId(Control(kOptionsLabel), 119, false);  // Options
  for (int r = 0; r < kRowCount; ++r) SetCtrlTextFromId(Control(kRowLabels[r]), kRowLabelTexts[r], false);
  SetCtrlTextFromId(Control(kQueueExtensionBox), 992, false);  // Queuing on extension call
  SetCtrlTextFromId(Control(kQueueTrunkBox), 993, false);      // Queuing on trunk call
  SetCtrlTextFromId(Control(kTimeoutLabel), 1991, true);       // Timeout for time diversion
  SetCtrlTextFromId(Control(kTimeoutUnit), 949, false);        // msec
  // The test for no groups is needed because all_of is true for an empty range.
  voiceMailOffered_ = !groups.empty() &&
                      std::all_of(groups.begin(), groups.end(), [](const CCallGroup* g) { return VoiceMailKeyOf(*g) != 0; });

  // 2., 3. Each row from the first group, compared with the others.
  for (int r = 0; r < kRowCount; ++r) {
    const auto i = static_cast<std::size_t>(r);
    const DiversionRow shown = SharedDiversionRow(groups, i, VoiceMailKeyOf);

    auto* kinds = ControlAs<platform::ComboBox>(kKindCombos[i]);
    kinds->ResetContent();
    // Voice mail is the last kind, so ending the loop at K_NUMBER leaves just that entry out.
    for (int kind = K_NONE; kind <= (voiceMailOffered_ ? K_VOICE_MAIL : K_NUMBER); ++kind)
      kinds->AddString(platform::LoadText(kKindTextIds[kind]), kind);
    kinds->setEnabled(true);
    ControlAs<platform::ComboBox>(kTargetCombos[i])->ResetContent();
    // -1 leaves the row without a selected kind when the groups differ; SaveDiversions skips such
    // a row.
    int kind = -1;
    if (shown.sameKind) {
      switch (shown.type) {
        case kDivRowNumbers: kind = K_NUMBER; break;
        case kDivRowExtension: kind = K_EXTENSION; break;
        case kDivRowGroup: kind = K_GROUP; break;
        // The voice mail kind is shown only if its entry was added above and the row has the same
        // value for all groups; otherwise the row stays undecided.
        case kDivRowVoiceMail: kind = shown.sameValue && voiceMailOffered_ ? K_VOICE_MAIL : -1; break;
        default: kind = K_NONE; break;
      }
    }
    SetKind(r, kind);
    // For these two kinds the shared value is the target's key in decimal digits. If the groups
    // have different targets, 0 leaves the list without a choice.
    if (kind == K_EXTENSION || kind == K_GROUP)
      FillTargets(r, kind, shown.sameValue ? static_cast<std::uint16_t>(std::stoul(shown.text)) : 0);
    // Must come after the targets are filled, and without refill, or the target just chosen would
    // be lost. It must also come before the numbers are set, because it empties that field for
    // other kinds.
    ShowKind(r, false);
    if (kind == K_NUMBER) {
      if (shown.sameValue) SetItemPbxText(kNumberEdits[i], PbxText::Held(shown.text));
      else SetItemText(kNumberEdits[i], kDiffersText);
      platform::SetDiffersMark(Control(kNumberEdits[i]), !shown.sameValue);
      // The list editor starts from the field's text, so it stays locked while that text only says
      // that the groups differ. Typing in the field unlocks it.
      EnableControl(kListButtons[i], shown.sameValue);
    }
  }
  for (QAbstractButton* box : {ControlAs<QAbstractButton>(kQueueExtensionBox), ControlAs<QAbstractButton>(kQueueTrunkBox)})
    box->setEnabled(true);
  // The rule of "Always" over the rows below it, without refilling lists.
  ChangeKind(kAlways);

  // 4. The timeout and the queuing boxes; a checked box keeps "On busy" free.
  std::vector<CValue> timeouts;
  std::vector<std::uint32_t> words;
  for (const CCallGroup* group : groups) {
    timeouts.push_back({group->timeDiversionTimeout.set, group->timeDiversionTimeout.value});
    words.push_back(group->options);
  }
  const std::vector<CValue> timeoutLists[1] = {timeouts};
  QWidget* timeoutWindows[1] = {Control(kTimeoutEdit)};
  ShowValueLists(timeoutLists, timeoutWindows);
  // While calls are always diverted the boxes are left as ChangeKind has set them, so the stored
  // bits are shown only for "None" or an undecided row.
  if (KindOf(kAlways) == K_NONE || KindOf(kAlways) < 0) {
    QAbstractButton* boxes[2] = {ControlAs<QAbstractButton>(kQueueExtensionBox), ControlAs<QAbstractButton>(kQueueTrunkBox)};
    SetChecksFromItems(kQueuingBits, boxes, words);
    for (int b = 0; b < 2; ++b)
      if (IsButtonChecked(kQueuingBoxes[b]) == platform::BST_CHECKED) ApplyQueuingRule(b, false);
  }

  // 5.
  ClearChangedFlags();
  // Filling ends only after the flags are cleared, so the page opens with nothing marked as
  // changed.
  filling_ = 0;
}

// Each field has its own flag, so saving leaves untouched fields of every group as they are.
void CGrpDiv::ClearChangedFlags() {
  changed_.fill(0);
  queuingChanged_.fill(0);
  timeoutChanged_ = 0;
}

// ---- Rules ----

void CGrpDiv::ChangeKind(int row) {
  MarkPageModified(this, changed_[static_cast<std::size_t>(row)], filling_);
  // A change by the user rebuilds the target list for the new kind; while the page fills itself,
  // the list is kept.
  ShowKind(row, !filling_);
  // Only "Always" affects other rows. This return also ends the recursion, since the calls below
  // pass the two other rows and so go one level deep.
  if (row != kAlways) return;
  const int kind = KindOf(kAlways);
  // An undecided row, with kind -1, takes neither branch, so the rows below and the boxes stay as
  // they are.
  if (kind > K_NONE) {
    // Diverted always: nothing else applies, queuing neither.
    for (int other : {kOnTime, kOnBusy}) {
      // The row is set to "None" first and then passed to ChangeKind, which marks it and hides its
      // target. If "On busy" pointed to an extension, that diversion is removed on saving once
      // "Always" gets a target.
      SetKind(other, K_NONE);
      EnableControl(kKindCombos[static_cast<std::size_t>(other)], false);
      ChangeKind(other);
    }
    for (int box : kQueuingBoxes) ResetButton(ControlAs<QAbstractButton>(box));
  } else if (kind == K_NONE) {
    const bool queuing = IsButtonChecked(kQueueExtensionBox) == platform::BST_CHECKED ||
                         IsButtonChecked(kQueueTrunkBox) == platform::BST_CHECKED;
    // "On time" depends on "Always" alone and is freed at once; "On busy" also stays locked while
    // a queuing box is checked.
    EnableControl(kKindCombos[kOnTime], true);
    EnableControl(kKindCombos[kOnBusy], !queuing);
    // The rows below take the change too: a "None" they show (as they do
    // while Always diverts) is written, their lists left as they are.
    for (int other : {kOnTime, kOnBusy})
      if (KindOf(other) == K_NONE) MarkPageModified(this, changed_[static_cast<std::size_t>(other)], filling_);
    for (int box : kQueuingBoxes) EnableControl(box, true);
  }
  // Both queuing flags follow a change of "Always", because the rule above can alter the boxes
  // without a click on them.
  for (int& changed : queuingChanged_) MarkPageModified(this, changed, filling_);
}

// Keeps queuing and the "On busy" diversion apart: a checked box sets that row to "None" and locks
// it. OnInitDialog calls this with clicked false to show the rule without treating it as a user's
// change.
void CGrpDiv::ApplyQueuingRule(int box, bool clicked) {
  const auto b = static_cast<std::size_t>(box);
  MarkPageModified(this, queuingChanged_[b], filling_);
  if (clicked) GetCheckState(ControlAs<QAbstractButton>(kQueuingBoxes[b]));  // after its first click a box only toggles
  if (KindOf(kAlways) > K_NONE) return;
  const bool checked = IsButtonChecked(kQueuingBoxes[b]) == platform::BST_CHECKED;
  // The lock looks at both boxes: if both are checked and one is cleared, "On busy" stays locked
  // until the other is cleared too.
  const bool anyChecked = IsButtonChecked(kQueueExtensionBox) == platform::BST_CHECKED ||
                          IsButtonChecked(kQueueTrunkBox) == platform::BST_CHECKED;
  // An undecided row also differs from K_NONE, so it becomes "None" for all groups as soon as a
  // box is checked.
  if (checked && KindOf(kOnBusy) != K_NONE) {
    SetKind(kOnBusy, K_NONE);
    // A click goes through ChangeKind, so the row's new "None" is marked for saving; on opening
    // only the display is adjusted.
    if (clicked)
      ChangeKind(kOnBusy);
    else
      ShowKind(kOnBusy, false);
  }
  EnableControl(kKindCombos[kOnBusy], !anyChecked);
}

void CGrpDiv::EditNumberList(int row) {
  const auto i = static_cast<std::size_t>(row);
  QWidget* edit = Control(kNumberEdits[i]);
  const QPoint at = edit->mapToGlobal(QPoint(0, 0));
  CModListN editor(at.y(), at.x(), GetItemText(kNumberEdits[i]), this);
  // Anything but OK leaves the text and the changed flag as they were.
  if (editor.DoModal() != platform::IDOK) return;
  SetItemText(kNumberEdits[i], editor.Result());
  // The result now applies to all selected groups, so the field no longer shows that they differ.
  platform::SetDiffersMark(edit, false);
  MarkPageModified(this, changed_[i], 0);
}

// Each test needs both the control and its notice; a pair that matches none of them goes to the
// base class.
void CGrpDiv::OnCommand(int id, platform::Notice notice) {
  int row = -1;
  if ((row = RowOfControl(kKindCombos, id)) >= 0 && notice == platform::Notice::SelChange) {
    ChangeKind(row);
    return;
  }
  if ((row = RowOfControl(kTargetCombos, id)) >= 0 && notice == platform::Notice::SelChange) {
    MarkPageModified(this, changed_[static_cast<std::size_t>(row)], filling_);
    return;
  }
  if ((row = RowOfControl(kNumberEdits, id)) >= 0 && notice == platform::Notice::EditChange) {
    // ShowKind and OnInitDialog set this text themselves; such a change must neither mark the row
    // nor unlock the list button.
    if (filling_) return;
    MarkPageModified(this, changed_[static_cast<std::size_t>(row)], filling_);
    EnableControl(kListButtons[static_cast<std::size_t>(row)], true);
    return;
  }
  if ((row = RowOfControl(kListButtons, id)) >= 0 && notice == platform::Notice::Clicked) {
    EditNumberList(row);
    return;
  }
  if ((id == kQueueExtensionBox || id == kQueueTrunkBox) && notice == platform::Notice::Clicked) {
    ApplyQueuingRule(id == kQueueExtensionBox ? 0 : 1, true);
    return;
  }
  if (id == kTimeoutEdit && notice == platform::Notice::EditChange) {
    MarkPageModified(this, timeoutChanged_, filling_);
    return;
  }
  CGroupPage::OnCommand(id, notice);
}

// ---- Validation ----

std::uint16_t CGrpDiv::TargetKey(int row) const {
  const auto* combo = ControlAs<QComboBox>(kTargetCombos[static_cast<std::size_t>(row)]);
  const std::optional<std::int64_t> key = combo ? ChosenKey(*combo) : std::nullopt;
  // 0 means that no target is chosen, which OnKillActive refuses before anything is written.
  return key ? static_cast<std::uint16_t>(*key) : 0;
}

bool CGrpDiv::Fail(unsigned messageId, int control) { return RefuseControl(*this, messageId, control); }

bool CGrpDiv::OnKillActive() {
  const std::vector<const CCallGroup*> groups = Records();
  for (int r = 0; r < kRowCount; ++r) {
    const auto i = static_cast<std::size_t>(r);
    // Untouched rows are not checked, so a row still undecided between several groups does not
    // keep the user on the page.
    if (!changed_[i]) continue;
    const int kind = KindOf(r);
    // A row marked as changed needs a definite kind, because there would be nothing to write for
    // it.
    if (kind < 0) return Fail(kDivUnselectedId, kKindCombos[i]);
    if (kind == K_EXTENSION || kind == K_GROUP) {
      const std::uint16_t target = TargetKey(r);
      // The row's record must still be there: a gone one is never written as 0.
      const bool exists = kind == K_EXTENSION ? TheConfigImage().extensions.FindByKey(target) != nullptr
                                              : TheConfigImage().groups.FindByKey(target) != nullptr;
      // Key 0 is tested as well as the record, since it stands for no choice.
      if (target == 0 || !exists) return Fail(kDivUnselectedId, kTargetCombos[i]);
      // Calls must not come back: "Always" and "On busy" follow the chain
      // that starts at the target.
      for (const CCallGroup* group : groups)
        if (target == group->code || (r != kOnTime && IsReachedByDiversion(group->code, target, 2)))
          return Fail(kLoopId, kTargetCombos[i]);
    } else if (kind == K_NUMBER) {
      const std::string numbers = GetItemPbxText(kNumberEdits[i]).Bytes();
      unsigned errorId = 0;
      // The checks run from the form of the text to its size, and the first that fails decides the
      // message. The last two split the text at commas, as the list holds several numbers.
      if (!CheckDialString(numbers, {}, true, false, errorId)) return Fail(errorId, kNumberEdits[i]);
      if (HasEmptyPart(numbers, ',')) return Fail(kEmptyListNumberId, kNumberEdits[i]);
      if (!SplitTextFits(numbers, ',')) return Fail(kTooManyNumbersId, kNumberEdits[i]);
    }
  }
  if (timeoutChanged_) {
    const std::string text = GetItemText(kTimeoutEdit);
    long long value = 0;
    // A field that still shows the groups' differing values holds no number to check, and saving
    // leaves it alone too.
    if (ReadMarkedNumberField(Control(kTimeoutEdit)) != MarkedField::Keep) {
      if (!ReadTimeout(text, value)) return Fail(kDivInvalidNumberId, kTimeoutEdit);
      // 0 passes, as does an empty field, which ReadTimeout reads as 0; 1 to 29 are refused and 30
      // is the smallest real timeout.
      if (value > 0 && value < kMinTimeout) return Fail(kInvalidTimeoutId, kTimeoutEdit);
    }
  }
  return true;
}

// Checks the voice mail rows against the member lists as the sheet will save them, so changes
// still waiting on another page count. That is why this is a check of its own and not part of
// OnKillActive.
bool CGrpDiv::OnCheckSheet() {
  for (int r = 0; r < kRowCount; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (!changed_[i] || KindOf(r) != K_VOICE_MAIL) continue;
    for (const CCallGroup* group : Records()) {
      const std::vector<std::uint16_t> members = MembersTheSheetSaves(Sheet(), *group);
      const CExtension* first = members.empty() ? nullptr : TheConfigImage().extensions.FindByKey(members.front());
      // A group without members, or whose first member has no extension record, is refused like
      // one whose first extension has no voice mail.
      if (!first || !first->voiceMailRefs[0].set) return Fail(kFirstMemberNoVoiceMailId, kKindCombos[i]);
    }
  }
  return true;
}

// ---- Saving ----

bool CGrpDiv::OnApply() {
  const bool saved = SaveDiversions();
  // The flags are cleared only after SaveDiversions, which reads them to decide what to write.
  ClearChangedFlags();
  return saved;
}

// Writes the queuing bits, then the rows, then the timeout, for each selected group in turn.
// Groups are looked up again by code in each step, so one erased in the meantime is skipped. A
// failed write ends the save at once with false.
bool CGrpDiv::SaveDiversions() {
  bool wrote = false;
  const bool timeoutChanged = timeoutChanged_ != 0;
  const bool queuingChanged = queuingChanged_[0] || queuingChanged_[1];
  // 1. The queuing bits, from each group's options word as it is now.
  if (queuingChanged) {
    for (std::uint16_t code : Keys()) {
      const CCallGroup* group = FindGroupByCode(code);
      if (!group) continue;  // erased meanwhile
      // Starting from the group's own options keeps its other bits, and only a box marked as
      // changed alters its bit. If just the trunk box was touched, groups that differ in the
      // extension bit go on differing.
      std::uint32_t word = group->options;
      for (int b = 0; b < 2; ++b)
        if (queuingChanged_[static_cast<std::size_t>(b)])
          FlagFromCheck(word, kQueuingBits[b], ControlAs<QAbstractButton>(kQueuingBoxes[b]));
      if (!Write(SetNumberParamOrDelete(TOKEN_GROUP_OPTIONS, code, word))) return false;  // the group takes it
      wrote = true;
    }
  }
  // 2. The rows the user set or ruled out; each group to its own voice mail.
  for (int r = 0; r < kRowCount; ++r) {
    const auto i = static_cast<std::size_t>(r);
    const int kind = KindOf(r);
    // An undecided row is skipped even when marked, so each group keeps its own diversion there.
    if (!changed_[i] || kind < 0) continue;
    // Kinds without a target list pass 0 as the chosen key.
    const std::uint16_t chosen = kind == K_EXTENSION || kind == K_GROUP ? TargetKey(r) : 0;
    const std::string numbers = GetItemPbxText(kNumberEdits[i]).Bytes();
    for (std::uint16_t code : Keys()) {
      const CCallGroup* group = FindGroupByCode(code);
      if (!group) continue;
      // The voice mail is read for each group, so the same choice writes a different key for each
      // of them.
      const std::uint16_t voiceMail = VoiceMailKeyOf(*group);
      if (kind == K_VOICE_MAIL && !voiceMail) continue;  // never another group's voice mail
      if (!Write(WriteDiversionTarget(kind, chosen, voiceMail, numbers, code, kGroupDivKeyTokens[i],
                                      kGroupDivListTokens[i])))
        return false;
      wrote = true;
    }
  }
  // 3. The timeout; a field still showing that the groups differ is left alone.
  const std::string timeout = GetItemText(kTimeoutEdit);
  if (timeoutChanged && ReadMarkedNumberField(Control(kTimeoutEdit)) == MarkedField::Take) {
    for (std::uint16_t code : Keys()) {
      const CCallGroup* group = FindGroupByCode(code);
      if (!group) continue;
      // The group's present timeout goes along with the new text, so the value can be compared
      // before it is written.
      OptionalValue value{group->timeDiversionTimeout.set, static_cast<std::uint32_t>(group->timeDiversionTimeout.value)};
      if (!Write(WriteNumberIfChanged(true, value, timeout, TOKEN_GROUP_TIME_DIV_TIMEOUT, code))) return false;
    }
  }
  // 4.
  if (wrote || timeoutChanged)
    if (const CTableModule* table = HostedModule(TK_GROUPS)) table->RefreshIfView(kGroupViewDiversions);
  // True means that no write failed; it is also the result when nothing had to be written.
  return true;
}
