/*
 * Shows the PBX's clock in a dialog and sends the date and time chosen there back to the PBX. The
 * open dialog is kept in one static pointer, through which the free functions and TakeArrivedClock
 * reach it without holding a reference of their own. Each refresh rewrites the two clock labels,
 * while the pickers take the PBX's clock once at most and then stay as they are. The flags
 * dateSet_ and timeSet_ record that a picker has its value, whether from the PBX, the user or the
 * PC. OK packs the pickers into words and sends them.
 */
#include "store/ui/DateTimeDlg.h"

#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QTimeEdit>
#include <utility>

#include "kit/NexaloApp.h"
#include "rules/PbxTimeFormat.h"
#include "store/PbxRequests.h"
#include "store/PbxStatus.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/ValueControls.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ValueLists.h"

namespace store {
namespace {

// Returned by reference so that callers can assign the pointer as well as read it; null while no
// dialog is open.
CDateTime*& OpenDialog() {
  static CDateTime* dialog = nullptr;
  return dialog;
}

constexpr int kSetFromPcButton = 3;
// Delay before the timer's first tick, so the clock labels fill soon after opening.
constexpr int kFirstRefreshMs = 100;

}  // namespace

CDateTime* OpenDateTimeDialog() { return OpenDialog(); }

// False tells the caller that no dialog is open and nothing was refreshed.
bool RefreshOpenDateTimeDialog() {
  CDateTime* dialog = OpenDialog();
  if (!dialog) return false;
  dialog->RefreshPbxTime();
  return true;
}

CDateTime::CDateTime(QWidget* parent) : platform::Dialog(parent) {
  auto* grid = new QGridLayout(Body());
  datePicker_ = new QDateEdit(Body());
  // The year travels as year - 2000 in 16 bits.
  datePicker_->setDateRange(QDate(2000, 1, 1), QDate(2255, 12, 31));
  datePicker_->setDisplayFormat("dd/MM/yyyy");
  timePicker_ = new QTimeEdit(Body());
  RegisterControl(1418, datePicker_);
  RegisterControl(1419, timePicker_);
  grid->addWidget(AddLabel(1416), 0, 0);
  grid->addWidget(datePicker_, 0, 1);
  grid->addWidget(AddLabel(1571), 0, 2);
  grid->addWidget(AddLabel(1417), 1, 0);
  grid->addWidget(timePicker_, 1, 1);
  grid->addWidget(AddLabel(1570), 1, 2);
  grid->addWidget(AddButton(kSetFromPcButton), 2, 0, 1, 3);
  AddOkCancel();
  // What the user sets is kept: the PBX's clock no longer replaces it.
  QObject::connect(datePicker_, &QDateEdit::dateChanged, this, [this] { dateSet_ = dateSet_ || !filling_; });
  QObject::connect(timePicker_, &QTimeEdit::timeChanged, this, [this] { timeSet_ = timeSet_ || !filling_; });
}

// Hands the PBX's clock to the pickers still waiting for it.
class CDateTime::WaitingPickers final : public PbxClockPickers {
 public:
  explicit WaitingPickers(CDateTime& dialog) : d_(dialog) {}
  void SetDate(const CalendarDate& date) override {
    if (d_.dateSet_) return;
    d_.datePicker_->setDate(QDate(date.year, static_cast<int>(date.month), static_cast<int>(date.day)));
    // Set by hand: the change handler ignores changes made while filling_ is true, and setDate
    // signals nothing when the date is already the one shown.
    d_.dateSet_ = true;
  }
  void SetTime(unsigned hour, unsigned minute, unsigned second) override {
    if (d_.timeSet_) return;
    d_.timePicker_->setTime(QTime(static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second)));
    d_.timeSet_ = true;
  }

 private:
  CDateTime& d_;
};

CDateTime::~CDateTime() {
  // The comparison keeps a dialog destroyed late from clearing the pointer of another one opened
  // since.
  if (OpenDialog() == this) OpenDialog() = nullptr;
}

void CDateTime::OnInitDialog() {
  OpenDialog() = this;
  timePicker_->setDisplayFormat("HH:mm");
  SetTitleFromId(this, 923);  // Date/time setting
  SetItemText(platform::IDCANCEL, LoadLangString(384));
  SetItemText(kSetFromPcButton, LoadLangString(1161));  // Set actual date/time
  SetCtrlTextFromId(Control(1416), 570, true);          // Date:
  SetCtrlTextFromId(Control(1417), 571, true);          // Time:
  // The frame's timer 9 shows the PBX's clock while the dialog is open.
  if (CAppFrame* frame = theApp().Frame) theApp().DateTimeTimerId = frame->setTimer(CAppFrame::kDateTimeTimer, kFirstRefreshMs);
}

void CDateTime::RefreshPbxTime() {
  std::string dateText, timeText, modeText;
  WaitingPickers pickers(*this);
  // The pickers signal their changes during the call below, so the flag must be up before it; the
  // former value is put back afterwards.
  const bool filling = std::exchange(filling_, true);
  FormatDateTimeFields(ThePbxStatusBlock(), dateText, timeText, modeText, FirstRefresh() ? &pickers : nullptr);
  filling_ = filling;
  SetItemText(1571, dateText);
  SetItemText(1570, timeText);
}

// True only when a dialog was still on its first refresh and has now been given the clock.
bool CDateTime::TakeArrivedClock() {
  CDateTime* dialog = OpenDialog();
  if (!dialog || !dialog->FirstRefresh()) return false;
  dialog->RefreshPbxTime();
  return true;
}

void CDateTime::OnSetFromPc() {
  const QDateTime now = QDateTime::currentDateTime();
  datePicker_->setDate(now.date());
  timePicker_->setTime(now.time());
  // Needed even with the change handlers: a picker already showing the PC's value signals no
  // change.
  dateSet_ = timeSet_ = true;
}

// For 17 May 2024, 13:45:30 the words are 24, month 5 joined with day 17, hour 13 joined with
// minute 45, and 30.
std::vector<std::uint16_t> CDateTime::DateTimeWords(int year, int month, int day, int hour, int minute,
                                                    int second) {
  const auto word = [](int high, int low) {
    return MakeKey(static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(low));
  };
  return {static_cast<std::uint16_t>(year - 2000), word(month, day), word(hour, minute),
          static_cast<std::uint16_t>(second)};
}

bool CDateTime::SendDateTime() {
  const QDate date = datePicker_->date();
  const QTime time = timePicker_->time();
  // The time picker displays only hours and minutes, but the seconds of its value are sent too.
  return SendPbxDateTime(JoinWordArray(
      DateTimeWords(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second())));
}

void CDateTime::OnCommand(int id, platform::Notice notice) {
  if (id == kSetFromPcButton && notice == platform::Notice::Clicked) {
    OnSetFromPc();
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

void CDateTime::OnOK() {
  // Sent without acknowledge; a picker that holds neither the PBX's clock
  // nor the user's choice sends nothing.
  if (!FirstRefresh()) SendDateTime();
  platform::Dialog::OnOK();
}

void CDateTime::done(int result) {
  // Closed in any way: the frame's timer stops refreshing at its next tick.
  if (OpenDialog() == this) OpenDialog() = nullptr;
  platform::Dialog::done(result);
}

}  // namespace store
