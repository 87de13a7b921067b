/*
 * Edits one timer per working mode for all selected numbers. Opening loads timer_ and differs_ for
 * each mode, a combo choice updates the entry of the shown mode and marks it in changed_, and
 * applying writes only the marked modes to the numbers. The three arrays are indexed by mode
 * number, not by list row.
 */
#include "trunks/ui/TkNTim.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "platform/Texts.h"
#include "platform/ui/ListBox.h"
#include "store/ParamSetters.h"
#include "trunks/ui/TrunkNumberViews.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

CTkNTim::CTkNTim(std::vector<std::uint16_t> keys, QWidget* parent) : CTkNModePage(std::move(keys), parent) {
  SetCaption(platform::LoadText(1082));  // Max duration incoming call
  auto* row = new QHBoxLayout(Body());
  row->addWidget(Control(kModeList));
  auto* box = new QGroupBox(Body());
  RegisterControl(kModeBox, box);
  auto* inner = new QVBoxLayout(box);
  inner->addWidget(AddCombo(kTimeoutCombo));
  inner->addStretch(1);
  row->addWidget(box, 1);
}

void CTkNTim::OnInitDialog() {
  filling_ = true;
  FillTimeoutCombo116(ControlAs<QComboBox>(kTimeoutCombo));
  const std::vector<int>& modes = FillModes();
  const std::vector<const CTrunkNumber*> numbers = Records();
  changed_ = differs_ = timer_ = {};
  for (int m : modes) {
    if (numbers.empty()) break;
    const auto i = static_cast<std::size_t>(m);
    // The first number's timer is the reference: with 118 and 120 for two numbers, timer_ keeps
    // 118 and differs_ becomes 1, so ShowMode selects no row.
    timer_[i] = numbers.front()->dest[TDC_MAX_DURATION][i];
    for (const CTrunkNumber* tn : numbers)
      if (tn->dest[TDC_MAX_DURATION][i] != timer_[i]) differs_[i] = 1;
  }
  ShowChosenMode();
  modified_ = 0;
  filling_ = false;
}

void CTkNTim::ShowMode(int m) {
  const auto i = static_cast<std::size_t>(m);
  SetItemText(kModeBox, ShownModeText());
  auto* combo = ControlAs<QComboBox>(kTimeoutCombo);
  // The row of the timer by its number; none when the numbers differ or the
  // timer is not offered.
  combo->setCurrentIndex(differs_[i] ? -1 : combo->findData(timer_[i]));
}

void CTkNTim::OnCommand(int id, platform::Notice notice) {
  if (id == kTimeoutCombo && notice == platform::Notice::SelChange) {
    const int m = ShownMode();
    const std::optional<std::int64_t> timer = ChosenKey(*ControlAs<QComboBox>(kTimeoutCombo));
    if (filling_ || m < 0 || !timer) return;
    const auto i = static_cast<std::size_t>(m);
    changed_[i] = 1;
    // The choice now holds for all the numbers, so this must drop or the combo would be blank when
    // the mode is shown again.
    differs_[i] = 0;
    timer_[i] = static_cast<int>(*timer);
    MarkPageModified(this, modified_, 0);
    return;
  }
  CTkNModePage::OnCommand(id, notice);
}

// A mode is marked changed only together with a timer, so this refuses only when the combo has
// since lost its selection.
bool CTkNTim::OnKillActive() {
  const int m = ShownMode();
  if (m >= 0 && changed_[static_cast<std::size_t>(m)] && ComboGetCurSel(kTimeoutCombo) < 0)
    return RefuseControl(*this, 1083, kTimeoutCombo);  // Timeout unselected!
  return true;
}

bool CTkNTim::OnApply() {
  if (std::none_of(changed_.begin(), changed_.end(), [](int c) { return c != 0; })) return true;
  // Ascending mode numbers; only the page's modes can be marked changed.
  for (int m = 0; m < kTrunkModes; ++m) {
    const auto i = static_cast<std::size_t>(m);
    if (!changed_[i]) continue;
    // Each mode has its own parameter: mode 3 is stored under TOKEN_TKN_MAX_DURATION + 3. Timer 0
    // deletes the parameter instead of storing a 0.
    const auto token = static_cast<std::uint16_t>(TOKEN_TKN_MAX_DURATION + m);
    for (std::uint16_t key : Keys()) {
      if (!FindTrunkNumberRecord(key)) continue;  // erased meanwhile
      if (!Write(timer_[i] ? SetNumberParam(token, key, static_cast<std::uint32_t>(timer_[i]))
                           : DeleteParam(token, key)))
        return false;
    }
  }
  // Reached only after every write succeeded; a failure above leaves the marks for another apply.
  changed_ = {};
  modified_ = 0;
  if (const CTableModule* table = HostedModule(TK_TRUNK_NUMBERS)) table->RefreshIfView(kViewTknMaxDuration);
  return true;
}
