#include "extensions/ui/ExtDiv.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "extensions/DiversionRows.h"
#include "extensions/Extension.h"
#include "extensions/ui/AssociatedChecks.h"
#include "extensions/ui/ExtensionPage.h"
#include "extensions/ui/ExtensionViews.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/NumberingConflicts.h"
#include "ui_helpers/ParamWriters.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueLists.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/ModListN.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "extensions/ExtensionDiversions.h"
#include "extensions/ExtensionTokens.h"

namespace {

constexpr std::uint32_t kQueuingBits[2] = {0x2000000, 0x200};  // extension calls, trunk calls
constexpr int kQueuingBoxes[2] = {CExtDiv::IDC_QUEUING_EXTENSION, CExtDiv::IDC_QUEUING_TRUNK};
constexpr unsigned kKindTextIds[5] = {145, 405, 398, 131, 364};  // None, Ext., Group, Number, Voice mail
constexpr int kMinTimeout = 30;
constexpr long long kMaxTimeout = 2147483647;  // the item holds it in 32 bits with a sign

constexpr int kColumnHeadings[2] = {1435, 1436};
constexpr unsigned kColumnHeadingTexts[2] = {981, 982};  // For extension call, For trunk call
constexpr int kRowLabels[3] = {1438, 1417, 1439};
constexpr unsigned kRowLabelTexts[3] = {984, 985, 986};  // Always, On time, On busy
constexpr int IDC_GLOBALS = 1437;
constexpr int IDC_TIMEOUT_LABEL = 1365;
constexpr int IDC_TIMEOUT_UNIT = 1366;

int ColumnOf(int slot) { return slot / 3; }
int RowOf(int slot) { return slot % 3; }

// The voice-mail key of an extension: the first of its voice-mail values.
std::uint16_t OwnVoiceMailKey(const CExtension& ext) {
  return ext.voiceMailRefs[0].set ? static_cast<std::uint16_t>(ext.voiceMailRefs[0].value) : 0;
}

}  // namespace

CExtDiv::CExtDiv(std::vector<std::uint16_t> keys, QWidget* parent)
    : CExtensionPage(std::move(keys), parent) {
  SetCaption(platform::LoadText(363));  // Diversions

  auto* grid = new QGridLayout();
  for (int c = 0; c < 2; ++c) grid->addWidget(AddLabel(kColumnHeadings[c]), 0, 1 + c);
  for (int r = 0; r < 3; ++r) grid->addWidget(AddLabel(kRowLabels[r]), 1 + r, 0);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    auto* row = new QHBoxLayout();
    row->addWidget(AddCombo(kKindCombos[s]));
    // The target combo and the numbers edit share one spot; one is shown.
    auto* stack = new QGridLayout();
    stack->addWidget(AddCombo(kTargetCombos[s]), 0, 0);
    platform::Edit* numbers = AddEdit(kNumberEdits[s]);
    numbers->SetLimitText(static_cast<int>(kDiversionRowTextMax));
    stack->addWidget(numbers, 0, 0);
    row->addLayout(stack, 1);
    row->addWidget(AddButton(kListButtons[s], "..."));
    grid->addLayout(row, 1 + RowOf(slot), 1 + ColumnOf(slot));
  }
  for (int c = 0; c < 2; ++c) grid->addWidget(AddCheck(kQueuingBoxes[c], {}, true), 4, 1 + c);

  auto* globals = new QGroupBox(Body());
  RegisterControl(IDC_GLOBALS, globals);
  auto* globalsLayout = new QGridLayout(globals);
  globalsLayout->addWidget(AddCheck(IDC_FOLLOW_ME, {}, true), 0, 0);
  globalsLayout->addWidget(AddCombo(IDC_FOLLOW_ME_TARGET), 0, 1, 1, 2);
  globalsLayout->addWidget(AddLabel(IDC_TIMEOUT_LABEL), 1, 0);
  platform::Edit* timeout = AddEdit(IDC_TIMEOUT);
  timeout->SetDigitsOnly();
  timeout->SetLimitText(10);
  globalsLayout->addWidget(timeout, 1, 1);
  globalsLayout->addWidget(AddLabel(IDC_TIMEOUT_UNIT), 1, 2);

  auto* layout = new QVBoxLayout(Body());
  layout->addLayout(grid);
  layout->addWidget(globals);
  layout->addStretch(1);
}

int CExtDiv::SlotOf(const std::array<int, kSlotCount>& controls, int id) const {
  const auto it = std::find(controls.begin(), controls.end(), id);
  return it == controls.end() ? -1 : static_cast<int>(it - controls.begin());
}

int CExtDiv::KindOf(int slot) const {
  const int row = ComboGetCurSel(kKindCombos[static_cast<std::size_t>(slot)]);
  return row < 0 ? -1 : static_cast<int>(ComboGetItemData(kKindCombos[static_cast<std::size_t>(slot)], row));
}

void CExtDiv::SetKind(int slot, int kind) {
  auto* combo = ControlAs<platform::ComboBox>(kKindCombos[static_cast<std::size_t>(slot)]);
  combo->SetCurSel(kind < 0 ? platform::CB_ERR : combo->FindItemData(kind));
}

void CExtDiv::ShowRowTargets(int slot, bool combo, bool numbers) {
  const auto s = static_cast<std::size_t>(slot);
  ShowControl(kTargetCombos[s], combo);
  ShowControl(kNumberEdits[s], numbers);
  ShowControl(kListButtons[s], numbers);
}

void CExtDiv::FillTargetCombo(int slot, int kind, std::uint16_t key) {
  auto* combo = ControlAs<platform::ComboBox>(kTargetCombos[static_cast<std::size_t>(slot)]);
  combo->ResetContent();
  // With one extension selected it is no target of its own.
  const std::uint16_t own = Keys().size() == 1 ? Keys().front() : 0;
  if (kind == K_EXTENSION) {
    const std::vector<std::uint16_t> excluded = own ? std::vector<std::uint16_t>{own} : std::vector<std::uint16_t>{};
    FillExtensionCombo(combo, key, &excluded, true, false);
    combo->SetCurSel(key ? combo->FindItemData(key) : platform::CB_ERR);
  } else if (kind == K_GROUP) {
    FillGroupCombo(combo, key, 0);
    if (!key) combo->SetCurSel(platform::CB_ERR);
  }
}

void CExtDiv::FillFollowMeCombo(std::uint16_t key) {
  auto* combo = ControlAs<platform::ComboBox>(IDC_FOLLOW_ME_TARGET);
  combo->ResetContent();
  const std::uint16_t own = Keys().size() == 1 ? Keys().front() : 0;
  const std::vector<std::uint16_t> excluded = own ? std::vector<std::uint16_t>{own} : std::vector<std::uint16_t>{};
  FillExtensionCombo(combo, key, &excluded, true, false);
  combo->SetCurSel(key ? combo->FindItemData(key) : platform::CB_ERR);
}

void CExtDiv::ClearChangedFlags() {
  changed_.fill(0);
  queuingTicked_.fill(0);
  queuingChanged_ = followMeChanged_ = followMeTicked_ = timeoutChanged_ = 0;
}

// ---- Initialisation ----

void CExtDiv::OnInitDialog() {
  filling_ = 1;
  const std::vector<const CExtension*> records = Records();

  // 1. Texts and the kinds offered. Each extension diverts to its own voice
  // mail, so the kind is offered only when every one has a voice mail and
  // none is the associated extension of another.
  for (int c = 0; c < 2; ++c) SetItemText(kColumnHeadings[c], platform::LoadText(kColumnHeadingTexts[c]));
  for (int r = 0; r < 3; ++r) SetItemText(kRowLabels[r], platform::LoadText(kRowLabelTexts[r]));
  for (int c = 0; c < 2; ++c) SetItemText(kQueuingBoxes[c], platform::LoadText(987));  // Queuing
  SetItemText(IDC_GLOBALS, platform::LoadText(983));                                 // Globals
  SetItemText(IDC_FOLLOW_ME, platform::LoadText(988));                               // Follow me
  SetItemText(IDC_TIMEOUT_LABEL, platform::LoadText(1991) + ":");  // Timeout for time diversion
  SetItemText(IDC_TIMEOUT_UNIT, platform::LoadText(949));          // msec
  voiceMailOffered_ = !records.empty();
  for (const CExtension* ext : records) {
    std::uint16_t associating = 0;
    if (!ext->voiceMailRefs[0].set || TheConfigImage().extensions.FindAssociatingExtension(ext->key, associating))
      voiceMailOffered_ = false;
  }

  // 2., 3. Each slot from the first extension, compared with the others.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    auto* kinds = ControlAs<platform::ComboBox>(kKindCombos[static_cast<std::size_t>(slot)]);
    kinds->ResetContent();
    for (int kind = K_NONE; kind <= (voiceMailOffered_ ? K_VOICE_MAIL : K_NUMBER); ++kind)
      kinds->AddString(platform::LoadText(kKindTextIds[kind]), kind);
    kinds->setEnabled(true);
    ShowStored(slot);
  }
  // The row rules, once every row shows its kind.
  for (int slot = 0; slot < kSlotCount; ++slot) RunRowRules(slot, false);

  // 4. Queuing and the timeout.
  std::vector<std::uint32_t> options;
  std::vector<CValue> timeouts;
  for (const CExtension* ext : records) {
    options.push_back(ext->options);
    timeouts.push_back({ext->timeDiversionTimeout.set, ext->timeDiversionTimeout.value});
  }
  QAbstractButton* queuing[2] = {ControlAs<QAbstractButton>(kQueuingBoxes[0]), ControlAs<QAbstractButton>(kQueuingBoxes[1])};
  for (QAbstractButton* box : queuing) box->setEnabled(true);
  SetChecksFromItems(kQueuingBits, queuing, options);
  const std::vector<CValue> timeoutLists[1] = {timeouts};
  QWidget* timeoutWindows[1] = {Control(IDC_TIMEOUT)};
  ShowValueLists(timeoutLists, timeoutWindows);
  // 5. A queuing box that is on keeps its column's "On busy" free.
  ApplyQueuingRule(0);

  // 6. Follow me.
  const auto followers = std::count_if(records.begin(), records.end(), [](const CExtension* e) { return e->followMe.set; });
  EnableControl(IDC_FOLLOW_ME, true);
  if (!records.empty() && followers == static_cast<long>(records.size())) {
    CheckButton(IDC_FOLLOW_ME, platform::BST_CHECKED);
    ApplyFollowMeRule(true);
    const std::uint16_t first = records.front()->followMe.value;
    const bool common = std::all_of(records.begin(), records.end(), [first](const CExtension* e) { return e->followMe.value == first; });
    FillFollowMeCombo(common ? first : 0);
  } else {
    CheckButton(IDC_FOLLOW_ME, followers > 0 ? platform::BST_INDETERMINATE : platform::BST_UNCHECKED);
    ResetCombo(ControlAs<QComboBox>(IDC_FOLLOW_ME_TARGET));
  }

  // 7.
  ClearChangedFlags();
  filling_ = 0;
}

// ---- Rules ----

void CExtDiv::ShowRow(int slot) {
  const auto s = static_cast<std::size_t>(slot);
  ++filling_;
  switch (KindOf(slot)) {
    case K_NONE:
    case K_VOICE_MAIL:
      ShowRowTargets(slot, false, false);
      SetItemText(kNumberEdits[s], {});
      platform::SetDiffersMark(Control(kNumberEdits[s]), false);
      break;
    case K_NUMBER:
      ShowRowTargets(slot, false, true);
      break;
    case K_EXTENSION:
    case K_GROUP:
      SetItemText(kNumberEdits[s], {});
      platform::SetDiffersMark(Control(kNumberEdits[s]), false);
      ShowRowTargets(slot, true, false);
      break;
    default:
      ShowRowTargets(slot, false, false);  // the selected extensions differ: nothing chosen yet
      break;
  }
  --filling_;
}

CExtDiv::StoredRow CExtDiv::Stored(int slot) const {
  const auto s = static_cast<std::size_t>(slot);
  const std::vector<const CExtension*> records = Records();
  const DiversionRow row = SharedDiversionRow(records, s, OwnVoiceMailKey);
  StoredRow stored;
  stored.sameValue = row.sameValue;
  if (!row.sameKind) return stored;
  switch (row.type) {
    case kDivRowNumbers:
      stored.kind = K_NUMBER;
      stored.numbers = PbxText::Held(row.text).ToUi();
      break;
    case kDivRowExtension:
    case kDivRowGroup:
      stored.kind = row.type == kDivRowExtension ? K_EXTENSION : K_GROUP;
      stored.key = row.sameValue ? static_cast<std::uint16_t>(std::stoul(row.text)) : 0;
      break;
    case kDivRowVoiceMail:
      stored.kind = row.sameValue && voiceMailOffered_ ? K_VOICE_MAIL : -1;
      break;
    default:
      stored.kind = K_NONE;
      break;
  }
  return stored;
}

void CExtDiv::ShowStored(int slot) {
  const auto s = static_cast<std::size_t>(slot);
  const StoredRow stored = Stored(slot);
  ++filling_;
  SetKind(slot, stored.kind);
  ControlAs<platform::ComboBox>(kTargetCombos[s])->ResetContent();
  if (stored.kind == K_EXTENSION || stored.kind == K_GROUP) FillTargetCombo(slot, stored.kind, stored.key);
  const bool numbers = stored.kind == K_NUMBER;
  SetItemText(kNumberEdits[s], !numbers ? std::string() : stored.sameValue ? stored.numbers : std::string(kDiffersText));
  platform::SetDiffersMark(Control(kNumberEdits[s]), numbers && !stored.sameValue);
  EnableControl(kListButtons[s], !numbers || stored.sameValue);
  ShowRowTargets(slot, false, numbers);
  if (stored.kind == K_EXTENSION || stored.kind == K_GROUP) ShowRowTargets(slot, true, false);
  --filling_;
}

void CExtDiv::RuleOut(int slot) {
  const auto s = static_cast<std::size_t>(slot);
  // A choice of the user now overrides whatever the row showed.
  if (KindOf(slot) != K_NONE) changed_[s] = 0;
  SetKind(slot, K_NONE);
  ShowRow(slot);
}

bool CExtDiv::Writes(int slot) const {
  const auto s = static_cast<std::size_t>(slot);
  if (KindOf(slot) < 0) return false;
  if (changed_[s]) return true;
  // Follow me ticked in this sheet clears every slot; a new target alone
  // writes only the target.
  if (followMeTicked_ && IsButtonChecked(IDC_FOLLOW_ME) == platform::BST_CHECKED) return true;
  const int column = ColumnOf(slot), always = 3 * column;
  const auto chosen = [this](int other) { return changed_[static_cast<std::size_t>(other)] && KindOf(other) > K_NONE; };
  if (RowOf(slot) == 0) return chosen(always + 1) || chosen(always + 2);
  if (chosen(always)) return true;
  return RowOf(slot) == 2 && queuingTicked_[static_cast<std::size_t>(column)];
}

void CExtDiv::RunRowRules(int slot, bool user) {
  const auto s = static_cast<std::size_t>(slot);
  if (user) {
    MarkPageModified(this, changed_[s], filling_);
    if (const int kind = KindOf(slot); kind == K_EXTENSION || kind == K_GROUP) {
      ++filling_;
      FillTargetCombo(slot, kind, 0);
      --filling_;
    }
  }
  ShowRow(slot);

  const int column = ColumnOf(slot);
  const int always = 3 * column;
  const int kind = KindOf(slot);
  if (RowOf(slot) == 0) {
    // "Always" rules the column: the other two only without it.
    const int onTime = always + 1, onBusy = always + 2;
    if (kind == K_NONE) {
      // Rows that "Always" only showed as None go back to what they hold now.
      for (int other : {onTime, onBusy})
        if (user && !changed_[static_cast<std::size_t>(other)]) ShowStored(other);
      EnableControl(kKindCombos[static_cast<std::size_t>(onTime)], true);
      ApplyQueuingRule(0);
    } else {
      for (int other : {onTime, onBusy}) {
        if (user) RuleOut(other);
        else SetKind(other, K_NONE);
        ShowRow(other);
        EnableControl(kKindCombos[static_cast<std::size_t>(other)], false);
      }
    }
  } else if (kind > K_NONE && user) {
    // "On time" or "On busy" set: nothing is diverted always.
    RuleOut(always);
  }
}

void CExtDiv::ApplyQueuingRule(int clicked) {
  for (int column = 0; column < 2; ++column) {
    const int always = 3 * column, onBusy = always + 2;
    const auto c = static_cast<std::size_t>(column);
    const bool queuing = IsButtonChecked(kQueuingBoxes[c]) != platform::BST_UNCHECKED;
    const bool byUser = clicked == kQueuingBoxes[c];
    if (byUser) queuingTicked_[c] = queuing;
    if (KindOf(always) != K_NONE) continue;
    if (queuing) {
      if (byUser) RuleOut(onBusy);
      else SetKind(onBusy, K_NONE);
      ShowRow(onBusy);
    } else if (byUser && !changed_[static_cast<std::size_t>(onBusy)]) {
      ShowStored(onBusy);  // only the box kept the row at None: back to what it holds now
    }
    EnableControl(kKindCombos[static_cast<std::size_t>(onBusy)], !queuing);
  }
}

void CExtDiv::ApplyFollowMeRule(bool checked) {
  if (checked) {
    EnableControl(IDC_FOLLOW_ME_TARGET, true);
    FillFollowMeCombo(0);
    for (int slot = 0; slot < kSlotCount; ++slot) {
      if (filling_) SetKind(slot, K_NONE);
      else RuleOut(slot);
      ShowRow(slot);
    }
    for (int combo : kKindCombos) EnableControl(combo, false);
    for (int box : kQueuingBoxes) ResetButton(ControlAs<QAbstractButton>(box));
    queuingTicked_.fill(0);
    MarkPageModified(this, queuingChanged_, filling_);
    return;
  }
  // Unticked: each row shows again what it holds, or the user's own choice;
  // only the rows the user sets are written.
  ResetCombo(ControlAs<QComboBox>(IDC_FOLLOW_ME_TARGET));
  for (int box : kQueuingBoxes) EnableControl(box, true);
  for (int combo : kKindCombos) EnableControl(combo, true);
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (!changed_[static_cast<std::size_t>(slot)]) ShowStored(slot);
  for (int slot = 0; slot < kSlotCount; ++slot) RunRowRules(slot, false);
}

void CExtDiv::EditNumberList(int slot) {
  const auto s = static_cast<std::size_t>(slot);
  QWidget* edit = Control(kNumberEdits[s]);
  const QPoint at = edit->mapToGlobal(QPoint(0, 0));
  CModListN editor(at.y(), at.x(), GetItemText(kNumberEdits[s]), this);
  if (editor.DoModal() != platform::IDOK) return;
  SetItemText(kNumberEdits[s], editor.Result());
  platform::SetDiffersMark(edit, false);
  MarkPageModified(this, changed_[s], 0);
}

void CExtDiv::OnCommand(int id, platform::Notice notice) {
  int slot = -1;
  if ((slot = SlotOf(kKindCombos, id)) >= 0 && notice == platform::Notice::SelChange) {
    RunRowRules(slot, true);
    return;
  }
  if ((slot = SlotOf(kTargetCombos, id)) >= 0 && notice == platform::Notice::SelChange) {
    MarkPageModified(this, changed_[static_cast<std::size_t>(slot)], filling_);
    return;
  }
  if ((slot = SlotOf(kNumberEdits, id)) >= 0 && notice == platform::Notice::EditChange) {
    if (filling_) return;
    MarkPageModified(this, changed_[static_cast<std::size_t>(slot)], filling_);
    EnableControl(kListButtons[static_cast<std::size_t>(slot)], true);
    return;
  }
  if ((slot = SlotOf(kListButtons, id)) >= 0 && notice == platform::Notice::Clicked) {
    EditNumberList(slot);
    return;
  }
  switch (id) {
    case IDC_QUEUING_EXTENSION:
    case IDC_QUEUING_TRUNK:
      if (notice != platform::Notice::Clicked) break;
      MarkPageModified(this, queuingChanged_, filling_);
      GetCheckState(ControlAs<QAbstractButton>(id));
      ApplyQueuingRule(id);
      return;
    case IDC_FOLLOW_ME:
      if (notice != platform::Notice::Clicked) break;
      MarkPageModified(this, followMeChanged_, filling_);
      if (!filling_) followMeTicked_ = 1;
      ApplyFollowMeRule(GetCheckState(ControlAs<QAbstractButton>(id)) == platform::BST_CHECKED);
      return;
    case IDC_FOLLOW_ME_TARGET:
      if (notice == platform::Notice::SelChange) MarkPageModified(this, followMeChanged_, filling_);
      return;
    case IDC_TIMEOUT:
      if (notice == platform::Notice::EditChange) MarkPageModified(this, timeoutChanged_, filling_);
      return;
    default:
      break;
  }
  CExtensionPage::OnCommand(id, notice);
}

// ---- Validation ----

std::uint16_t CExtDiv::TargetKey(int combo) const {
  const QComboBox* box = ControlAs<QComboBox>(combo);
  const std::optional<std::int64_t> key = box ? ChosenKey(*box) : std::nullopt;
  return key ? static_cast<std::uint16_t>(*key) : 0;
}

bool CExtDiv::Fail(unsigned messageId, int control) {
  MessageBoxOkId(messageId);
  FocusControl(control);
  return false;
}

bool CExtDiv::OnKillActive() {
  const std::vector<const CExtension*> records = Records();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    if (!changed_[s]) continue;
    const int kind = KindOf(slot);
    if (kind < 0) return Fail(989, kKindCombos[s]);  // Diversion unselected!
    if (!Writes(slot)) continue;
    if (kind == K_EXTENSION || kind == K_GROUP) {
      const std::uint16_t target = TargetKey(kTargetCombos[s]);
      if (target == 0) return Fail(989, kTargetCombos[s]);
      // Calls must not come back: a slot that always or on busy diverts to an
      // extension whose diversions lead back would ring in a circle.
      const bool followsChain = RowOf(slot) != 1;
      for (const CExtension* ext : records)
        if (target == ext->key || (followsChain && IsReachedByDiversion(ext->key, target, ColumnOf(slot))))
          return Fail(990, kTargetCombos[s]);  // a diversion's loop detected
      if (!CheckDiversionLoop(SelectedExtensions(), kind == K_EXTENSION, target))
        return Fail(1923, kTargetCombos[s]);  // An associated extension cannot divert to the father phone
    } else if (kind == K_NUMBER) {
      unsigned errorId = 0;
      const std::string numbers = GetItemPbxText(kNumberEdits[s]).Bytes();
      if (!CheckDialString(numbers, {}, true, false, errorId)) return Fail(errorId, kNumberEdits[s]);
      if (HasEmptyPart(numbers, ',')) return Fail(66790, kNumberEdits[s]);  // no empty number in the list
      if (!SplitTextFits(numbers, ',')) return Fail(64500, kNumberEdits[s]);  // at most 100 numbers
    }
  }
  if (followMeChanged_ && IsButtonChecked(IDC_FOLLOW_ME) == platform::BST_CHECKED) {
    const std::uint16_t target = TargetKey(IDC_FOLLOW_ME_TARGET);
    if (target == 0) return Fail(989, IDC_FOLLOW_ME_TARGET);
    for (const CExtension* ext : records)
      if (target == ext->key || IsReachedByDiversion(ext->key, target, 2)) return Fail(990, IDC_FOLLOW_ME_TARGET);
  }
  if (timeoutChanged_) {
    const std::string text = GetItemText(IDC_TIMEOUT);
    const MarkedField read = ReadMarkedNumberField(Control(IDC_TIMEOUT));
    // A text that is no number (a digit typed beside the mark, say) is refused.
    if (read == MarkedField::Refuse) return Fail(187, IDC_TIMEOUT);  // Invalid number!
    const long long value = WholeDecimal(text).value_or(0);
    if (read == MarkedField::Take && value != 0 && value < kMinTimeout)
      return Fail(1994, IDC_TIMEOUT);  // Invalid timeout: must be >=30 or 0!
    // A timeout the PBX cannot keep is refused, never stored as another value.
    if (read == MarkedField::Take && value > kMaxTimeout) return Fail(187, IDC_TIMEOUT);  // Invalid number!
  }
  return true;
}

// ---- Saving ----

bool CExtDiv::OnApply() { return SaveDiversions(); }

bool CExtDiv::SaveDiversions() {
  bool wrote = false;
  const bool timeoutChanged = timeoutChanged_ != 0;
  // Each item is written and the record takes it from its item; what a value
  // is built from is read from the record found again by key before every
  // write (the PBX may change the image meanwhile).
  const auto record = [](std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key); };
  // Stops at the first failed setter: the user chose to stop.
  auto save = [&]() -> bool {
    // 1. Queuing bits of the options word.
    if (queuingChanged_) {
      for (std::uint16_t key : Keys()) {
        const CExtension* ext = record(key);
        if (!ext) continue;
        std::uint32_t options = ext->options;
        for (int c = 0; c < 2; ++c) FlagFromCheck(options, kQueuingBits[c], ControlAs<QAbstractButton>(kQueuingBoxes[c]));
        if (!Write(SetNumberParamOrDelete(TOKEN_EXT_OPTIONS, key, options))) return false;
        wrote = true;
      }
    }
    // 2. Follow me.
    const int followMe = IsButtonChecked(IDC_FOLLOW_ME);
    if (followMeChanged_ && followMe != platform::BST_INDETERMINATE) {
      const std::uint16_t target = followMe == platform::BST_CHECKED ? TargetKey(IDC_FOLLOW_ME_TARGET) : 0;
      for (std::uint16_t key : Keys()) {
        if (followMe == platform::BST_CHECKED && !target) break;  // no target chosen: nothing to follow
        if (!record(key)) continue;
        if (!Write(target ? SetNumberParam(TOKEN_FOLLOW_ME, key, target) : DeleteParam(TOKEN_FOLLOW_ME, key)))
          return false;
        wrote = true;
      }
    }
    // 3. The timeout of the time diversion; a field still showing that the
    // extensions differ is left alone.
    const std::string timeout = GetItemText(IDC_TIMEOUT);
    if (timeoutChanged && ReadMarkedNumberField(Control(IDC_TIMEOUT)) == MarkedField::Take) {
      for (std::uint16_t key : Keys()) {
        const CExtension* ext = record(key);
        if (!ext) continue;
        OptionalValue value{ext->timeDiversionTimeout.set, static_cast<std::uint32_t>(ext->timeDiversionTimeout.value)};
        if (!Write(WriteNumberIfChanged(true, value, timeout, TOKEN_TIME_DIVERSION_TIMEOUT, key))) return false;
      }
    }
    // 4. The slots the user set; each extension diverts to its own voice mail.
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const auto s = static_cast<std::size_t>(slot);
      const int kind = KindOf(slot);
      if (!Writes(slot)) continue;
      const std::uint16_t chosen = kind == K_EXTENSION || kind == K_GROUP ? TargetKey(kTargetCombos[s]) : 0;
      const std::string numbers = GetItemPbxText(kNumberEdits[s]).Bytes();
      for (std::uint16_t key : Keys()) {
        const CExtension* ext = record(key);
        if (!ext) continue;
        const std::uint16_t voiceMail = OwnVoiceMailKey(*ext);
        if (kind == K_VOICE_MAIL && !voiceMail) continue;  // no voice mail of its own: never another's
        if (!Write(WriteDiversionTarget(kind, chosen, voiceMail, numbers, key, kTargetTokens[s],
                                        kListTokens[s])))
          return false;
        wrote = true;
      }
    }
    return true;
  };
  const bool saved = save();
  ClearChangedFlags();
  if (!saved) return false;
  if (wrote || timeoutChanged)
    if (const CTableModule* table = HostedModule(TK_EXTENSIONS)) table->RefreshIfView(kViewDiversions);
  return true;
}
