/*
 * Edits, for several trunk numbers at once, a packed pair of notices and a timeout per working
 * mode. OnInitDialog condenses the numbers' records into per-mode arrays, ShowMode puts one mode's
 * entries into the controls, and OnCommand takes changes back into the arrays and marks what was
 * touched. OnKillActive checks the marked modes and OnApply writes only those. While filling_ is
 * set, notices from the combos and the timeout field are dropped, so the page's own filling does
 * not count as an edit.
 */
#include "trunks/ui/TrunkMsg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "platform/Texts.h"
#include "platform/ui/ListBox.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "trunks/ui/TrunkNumberViews.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

// The largest signed 32-bit value, which is what a CValue entry is cast to; the typed number is
// held as long long so that a larger one can still be recognised and refused.
constexpr long long kMaxTimeoutEntry = 2147483647;
constexpr long long kMinTimeoutEntry = 30;

bool AnySet(const PerMode<int>& flags) {
  return std::any_of(flags.begin(), flags.end(), [](int f) { return f != 0; });
}

}  // namespace

CTrunkMsg::CTrunkMsg(std::vector<std::uint16_t> keys, QWidget* parent) : CTkNModePage(std::move(keys), parent) {
  SetCaption(platform::LoadText(493));  // Greetings
  auto* row = new QHBoxLayout(Body());
  row->addWidget(Control(kModeList));
  auto* box = new QGroupBox(Body());
  // Registered under its id so that ShowMode can set the box title through SetItemText.
  RegisterControl(kModeBox, box);
  auto* grid = new QGridLayout(box);
  grid->addWidget(AddLabel(kWelcomeLabel), 0, 0);
  grid->addWidget(AddCombo(kWelcomeCombo), 0, 1, 1, 2);
  grid->addWidget(AddLabel(kRepetitiveLabel), 1, 0);
  grid->addWidget(AddCombo(kRepetitiveCombo), 1, 1, 1, 2);
  grid->addWidget(AddLabel(kTimeoutLabel), 2, 0);
  platform::Edit* timeout = AddEdit(kTimeoutEdit);
  timeout->SetDigitsOnly();
  // Ten digits are needed for 2147483647 but also admit 9999999999, so the length alone does not
  // keep the range; OnKillActive does.
  timeout->SetLimitText(10);
  grid->addWidget(timeout, 2, 1);
  grid->addWidget(AddLabel(kUnitLabel), 2, 2);
  grid->setRowStretch(3, 1);
  row->addWidget(box, 1);
}

void CTrunkMsg::OnInitDialog() {
  filling_ = true;
  SetCtrlTextFromId(Control(kWelcomeLabel), 823, true);     // Welcome
  SetCtrlTextFromId(Control(kRepetitiveLabel), 824, true);  // Repetitive
  SetCtrlTextFromId(Control(kTimeoutLabel), 1972, true);    // Timeout entry
  SetCtrlTextFromId(Control(kUnitLabel), 949, false);       // msec
  std::vector<std::string> rows;
  FillPortDestList(2, rows);  // "None", then the notices
  // Both combos get the same rows in the same order, so a row index can serve directly as the
  // notice number in either.
  for (int combo : {kWelcomeCombo, kRepetitiveCombo}) {
    ComboReset(combo);
    for (const std::string& text : rows) ComboAdd(combo, text);
    ComboSetCurSel(combo, 0);
  }
  const std::vector<int>& modes = FillModes();
  const std::vector<const CTrunkNumber*> numbers = Records();
  greetingChanged_ = timeoutChanged_ = welcome_ = repetitive_ = {};
  welcomeChosen_ = repetitiveChosen_ = {};
  timeout_ = {};
  typed_ = {};
  timeoutRead_.fill(MarkedField::Take);
  entries_ = {};
  for (int m : modes) {
    if (numbers.empty()) break;
    const auto i = static_cast<std::size_t>(m);
    // The high part is the welcome notice and the low byte the repetitive one: 0x0305 gives 3 and
    // 5.
    welcome_[i] = numbers.front()->greetings[i] >> 8;
    repetitive_[i] = numbers.front()->greetings[i] & 0xFF;
    // The first number supplies the candidate and one that differs turns it into -1, so welcome
    // notices 3, 3 and 4 end as -1. The two halves are compared separately: one may be mixed while
    // the other is not.
    for (const CTrunkNumber* tn : numbers) {
      if ((tn->greetings[i] >> 8) != welcome_[i]) welcome_[i] = -1;
      if ((tn->greetings[i] & 0xFF) != repetitive_[i]) repetitive_[i] = -1;
      entries_[i].push_back({tn->timeoutEntry[i].set, tn->timeoutEntry[i].value});
    }
  }
  // Runs while filling_ is still set, so that setting the controls marks nothing as modified.
  ShowChosenMode();
  modified_ = 0;
  filling_ = false;
}

void CTrunkMsg::ShowMode(int m) {
  const auto i = static_cast<std::size_t>(m);
  SetItemText(kModeBox, ShownModeText());
  // A notice number beyond the end of the filled list is shown like -1, with no row selected.
  for (const auto& [combo, row] : {std::pair{kWelcomeCombo, welcome_[i]}, std::pair{kRepetitiveCombo, repetitive_[i]}})
    ComboSetCurSel(combo, row >= 0 && row < ControlAs<QComboBox>(combo)->count() ? row : -1);
  QWidget* edit = Control(kTimeoutEdit);
  ShowValueLists(std::span<const std::vector<CValue>>(&entries_[i], 1), std::span<QWidget* const>(&edit, 1));
  // A text that gives no value (the mark, or more than it) is shown as typed.
  if (timeoutChanged_[i] && timeoutRead_[i] != MarkedField::Take) {
    // The earlier flag is put back rather than cleared, so a caller that was already filling stays
    // so.
    const bool filling = filling_;
    filling_ = true;
    SetItemText(kTimeoutEdit, typed_[i]);
    filling_ = filling;
  }
}

void CTrunkMsg::OnCommand(int id, platform::Notice notice) {
  const int m = ShownMode();
  if ((id == kWelcomeCombo || id == kRepetitiveCombo) && notice == platform::Notice::SelChange) {
    if (filling_ || m < 0) return;
    const auto i = static_cast<std::size_t>(m);
    (id == kWelcomeCombo ? welcome_ : repetitive_)[i] = ComboGetCurSel(id);
    (id == kWelcomeCombo ? welcomeChosen_ : repetitiveChosen_)[i] = 1;
    // The first mark tells OnApply which mode to write, the second that the page has changed at
    // all.
    MarkPageModified(this, greetingChanged_[i], 0);
    MarkPageModified(this, modified_, 0);
    return;
  }
  if (id == kTimeoutEdit && notice == platform::Notice::EditChange) {
    if (filling_ || m < 0) return;
    const auto i = static_cast<std::size_t>(m);
    const std::string text = GetItemText(kTimeoutEdit);
    typed_[i] = text;
    timeoutRead_[i] = ReadMarkedNumberField(Control(kTimeoutEdit));
    // Only a text that reads as a value updates the number and the entries; otherwise timeout_
    // keeps the last number taken and typed_ alone holds the new text.
    if (timeoutRead_[i] == MarkedField::Take) {
      timeout_[i] = WholeDecimal(text).value_or(0);
      // The cap only serves the cast to 32 bits. timeout_ keeps the uncapped number, so
      // OnKillActive can still refuse it.
      const CValue entry{text.empty() ? 0 : 1, static_cast<std::int32_t>(std::min(timeout_[i], kMaxTimeoutEntry))};
      // The typed value now holds for every number, so coming back to this mode shows it instead
      // of the mixed mark.
      std::fill(entries_[i].begin(), entries_[i].end(), entry);
    }
    MarkPageModified(this, timeoutChanged_[i], 0);
    MarkPageModified(this, modified_, 0);
    return;
  }
  CTkNModePage::OnCommand(id, notice);
}

// Stops at the first mode that fails and reports one fault for it, notices before timeout. Modes
// without marks pass whatever they hold.
bool CTrunkMsg::OnKillActive() {
  for (int m : Modes()) {
    const auto i = static_cast<std::size_t>(m);
    unsigned refusal = 0;
    int control = 0;
    // A half is missing only if the user chose it and it has no row; -1 in an untouched half just
    // means that the numbers differ.
    const bool welcomeMissing = welcomeChosen_[i] && welcome_[i] < 0;
    if (greetingChanged_[i] && (welcomeMissing || (repetitiveChosen_[i] && repetitive_[i] < 0))) {
      refusal = 535;  // Select a notice!
      control = welcomeMissing ? kWelcomeCombo : kRepetitiveCombo;
    } else if (timeoutChanged_[i] && timeoutRead_[i] == MarkedField::Refuse) {
      refusal = 187;  // Invalid number!
      control = kTimeoutEdit;
    } else if (timeoutChanged_[i] && timeoutRead_[i] == MarkedField::Keep) {
      // The mark was left standing, so each number keeps its own timeout. This must come before
      // the range tests, because timeout_ may still hold an earlier entry such as 12, which they
      // would refuse.
      continue;
    } else if (timeoutChanged_[i] && timeout_[i] > kMaxTimeoutEntry) {
      refusal = 187;  // Invalid number!
      control = kTimeoutEdit;
    } else if (timeoutChanged_[i] && timeout_[i] != 0 && timeout_[i] < kMinTimeoutEntry) {
      // Refuses 1 to 29; 0 passes and makes OnApply delete the parameter.
      refusal = 1994;  // Invalid timeout: must be >=30 or 0!
      control = kTimeoutEdit;
    }
    if (!refusal) continue;
    // The refused mode is shown with the value the user typed.
    SelectMode(m);
    if (control == kTimeoutEdit) {
      filling_ = true;
      // A text that was taken comes back as its number, so "0012" returns as "12"; a refused one
      // comes back exactly as typed.
      SetItemText(kTimeoutEdit, timeoutRead_[i] == MarkedField::Take ? std::to_string(timeout_[i]) : typed_[i]);
      filling_ = false;
    }
    return RefuseControl(*this, refusal, control);
  }
  return true;
}

// Writes the marked modes of each number still in the image. A failed write ends the method with
// the marks intact, so the next apply goes through all marked modes again.
bool CTrunkMsg::OnApply() {
  if (!modified_ && !AnySet(greetingChanged_) && !AnySet(timeoutChanged_)) return true;
  for (std::uint16_t key : Keys()) {
    if (!FindTrunkNumberRecord(key)) continue;  // erased meanwhile
    // Ascending mode numbers; only the page's modes can be marked changed.
    for (int m = 0; m < kTrunkModes; ++m) {
      const auto i = static_cast<std::size_t>(m);
      if (greetingChanged_[i]) {
        // The half the user chose; the other as the number holds it now.
        const std::uint32_t mask = (welcomeChosen_[i] ? 0xFF00u : 0u) | (repetitiveChosen_[i] ? 0x00FFu : 0u);
        // The -1 of an unchosen half becomes 0 here and the mask keeps it out of the write. With
        // welcome 3 chosen and repetitive mixed, the mask is 0xFF00 and the pair 0x0300, so the
        // low byte stays as stored.
        const auto pair = static_cast<std::uint32_t>(std::max(welcome_[i], 0) * 256 + std::max(repetitive_[i], 0));
        if (mask && !Write(store::SetBitsOnStored(static_cast<std::uint16_t>(TOKEN_TKN_GREETINGS + m), key, mask, pair)))
          return false;
      }
      if (timeoutChanged_[i] && timeoutRead_[i] == MarkedField::Take) {
        // The tokens of the modes follow one another, so base plus m names the one for mode m.
        const auto token = static_cast<std::uint16_t>(TOKEN_TKN_TIMEOUT_ENTRY + m);
        if (!Write(timeout_[i] != 0 ? SetNumberParam(token, key, static_cast<std::uint32_t>(timeout_[i]))
                                    : DeleteParam(token, key)))
          return false;
      }
    }
  }
  if (const CTableModule* table = HostedModule(TK_TRUNK_NUMBERS)) table->RefreshIfView(kViewTknGreetings);
  greetingChanged_ = timeoutChanged_ = welcomeChosen_ = repetitiveChosen_ = {};
  modified_ = 0;
  return true;
}
