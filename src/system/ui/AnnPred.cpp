/*
 * Edits which recorded notice goes with each preset call event. OnInitDialog copies the record's
 * notices into notices_, a working copy; the event list chooses which of them the combo shows, and
 * a new choice in the combo goes back into that copy. OnApply writes just the events flagged in
 * changed_. The event row is at once the index into notices_, changed_ and the record and the
 * offset of the token, so the order of the event texts must match the record.
 */
#include "system/ui/AnnPred.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/ui/Notices.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "system/SystemTokens.h"

namespace {

constexpr int kAnnNoticeLabel = 1052;
constexpr std::array<unsigned, CAnnPred::kEvents> kEventTexts{1347, 1348, 1349, 1350, 1351, 1437, 1946, 1947};

}  // namespace

CAnnPred::CAnnPred(QWidget* parent) : CRecordPage({}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddListBox(IDC_EVENTS), 0, 0, 2, 1);
  grid->addWidget(AddLabel(kAnnNoticeLabel), 0, 1);
  grid->addWidget(AddCombo(IDC_NOTICE), 1, 1, Qt::AlignTop);
}

void CAnnPred::OnInitDialog() {
  initialising_ = 1;
  SetCtrlTextFromId(Control(kAnnNoticeLabel), kNoticeTextId, true);
  auto* events = ControlAs<platform::ListBox>(IDC_EVENTS);
  events->ResetContent();
  for (unsigned id : kEventTexts) events->AddString(LoadLangString(id));
  events->SelectOnly(0);
  const CSystemRecord& record = TheConfigImage().system.Record();
  const int maxNotice = NoticeCount(record.options2);
  ComboReset(IDC_NOTICE);
  // None goes in first, so a combo row equals its notice number: row 0 is none, row 3 is notice 3.
  ComboAdd(IDC_NOTICE, LoadLangString(138), 0);  // None
  for (int n = 1; n <= maxNotice; ++n) ComboAdd(IDC_NOTICE, NoticeText(n), n);
  for (int event = 0; event < kEvents; ++event) {
    const int notice = record.presetAnnouncements[static_cast<std::size_t>(event)];
    // A stored notice beyond the current count has no row in the combo: with a count of 4, notice
    // 6 becomes -1 and shows as no selection.
    notices_[static_cast<std::size_t>(event)] = notice <= maxNotice ? notice : -1;
  }
  ShowNotice();
  changed_.fill(0);
  initialising_ = 0;
}

int CAnnPred::SelectedEvent() const {
  const auto* events = ControlAs<platform::ListBox>(IDC_EVENTS);
  const int row = events ? events->GetCurSel() : -1;
  return row >= 0 && row < kEvents ? row : -1;
}

void CAnnPred::ShowNotice() {
  const int event = SelectedEvent();
  ComboSetCurSel(IDC_NOTICE, event >= 0 ? notices_[static_cast<std::size_t>(event)] : -1);
}

void CAnnPred::OnCommand(int id, platform::Notice notice) {
  if (id == IDC_EVENTS && notice == platform::Notice::SelChange) {
    ShowNotice();
    return;
  }
  if (id == IDC_NOTICE && notice == platform::Notice::SelChange) {
    const int event = SelectedEvent();
    if (event >= 0) {
      notices_[static_cast<std::size_t>(event)] = ComboGetCurSel(IDC_NOTICE);
      MarkPageModified(this, changed_[static_cast<std::size_t>(event)], initialising_);
    }
    return;
  }
  CRecordPage::OnCommand(id, notice);
}

// An event at -1 blocks leaving only when it is flagged as changed, so a stored notice without a
// row does not hold the user on the page.
bool CAnnPred::OnKillActive() {
  for (int event = 0; event < kEvents; ++event)
    if (changed_[static_cast<std::size_t>(event)] && notices_[static_cast<std::size_t>(event)] < 0)
      return RefuseControl(*this, kSelectNoticeId, IDC_NOTICE);
  return true;
}

bool CAnnPred::OnApply() {
  if (!OnKillActive()) return false;
  for (int event = 0; event < kEvents; ++event) {
    const auto e = static_cast<std::size_t>(event);
    if (!changed_[e]) continue;
    // Written; the loader sets the record once the PBX took it.
    const auto token = static_cast<std::uint16_t>(TOKEN_PRESET_ANNOUNCEMENT + event);
    // Event 3 goes out under 0x2784. A failed write returns before the flags are cleared, so the
    // next apply sends every flagged event again, also those already written.
    if (!Write(SetNumberParam(token, ID_SYSTEM, static_cast<std::uint32_t>(notices_[e])))) return false;
  }
  changed_.fill(0);
  return true;
}
