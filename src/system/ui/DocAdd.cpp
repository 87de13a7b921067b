/*
 * Edits the charge options of the system record: flag boxes, two radios sharing one bit, the count
 * of masked digits and a cost split over two edits. OnInitDialog fills the controls and keeps the
 * resulting bits in opened_; OnCommand then sorts the user's changes into three flags, for the
 * bits, the digits and the cost. OnApply validates through OnKillActive, and Save writes just the
 * flagged groups. The Print page hears of the enabling twice: unsaved on a click, and stored after
 * a save.
 */
#include "system/ui/DocAdd.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "platform/ui/Controls.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "system/ui/BitBoxes.h"
#include "system/ui/DocPrint.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "system/SystemTokens.h"

namespace {

// Both radios share this bit: set means seconds, clear means charge.
constexpr std::uint32_t kSecondsBit = 0x0001;
constexpr int kDefaultMaskedDigits = 3;
constexpr int kMaxMaskedDigits = 5;
constexpr int kCostDecimals = 4;
constexpr unsigned kInvalidDigitsId = 478;  // Invalid number of digits!
constexpr int IDC_MASK_GROUP = 1242;
constexpr int IDC_DIGITS_LABEL = 1245;
constexpr int IDC_VIEW_GROUP = 1246;

// Bits of options word A.
constexpr std::array<BitBox, 6> kDocBoxes{{
    {CDocAdd::IDC_ENABLING, 692, 0x0400},         // Enabling
    {CDocAdd::IDC_EXTENSION_CALLS, 693, 0x0040},  // Extension calls
    {1239, 694, 0x0080},                          // Incoming calls
    {1240, 695, 0x0100},                          // No charge calls
    {CDocAdd::IDC_NO_ANSWER_CALLS, 696, 0x1000},  // No answer calls
    {CDocAdd::IDC_CIRCULAR_BUFFER, 702, 0x0020},  // Circular buffer disable
}};

}  // namespace

CDocAdd::CDocAdd(QWidget* parent) : CRecordPage({}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  for (const BitBox& box : kDocBoxes) layout->addWidget(AddCheck(box.control));
  auto* mask = new QGroupBox(Body());
  RegisterControl(IDC_MASK_GROUP, mask);
  auto* maskRow = new QHBoxLayout(mask);
  QLabel* digitsLabel = AddLabel(IDC_DIGITS_LABEL);
  platform::Edit* digits = AddEdit(IDC_DIGITS);
  digitsLabel->setParent(mask);
  digits->setParent(mask);
  digits->SetDigitsOnly();
  // One digit can be typed, so 6 to 9 are the values left for OnKillActive to refuse.
  digits->SetLimitText(1);
  maskRow->addWidget(digitsLabel);
  maskRow->addWidget(digits);
  layout->addWidget(mask);
  auto* view = new QGroupBox(Body());
  RegisterControl(IDC_VIEW_GROUP, view);
  auto* viewGrid = new QGridLayout(view);
  for (int id : {IDC_SECONDS, IDC_CHARGE}) {
    QRadioButton* radio = AddRadio(id);
    radio->setParent(view);
    viewGrid->addWidget(radio, id == IDC_SECONDS ? 0 : 1, 0, 1, 4);
  }
  QLabel* costLabel = AddLabel(IDC_COST_LABEL);
  platform::Edit* units = AddEdit(IDC_UNITS);
  platform::Edit* decimals = AddEdit(IDC_DECIMALS);
  auto* comma = new QLabel(",", view);
  costLabel->setParent(view);
  units->setParent(view);
  decimals->setParent(view);
  units->SetDigitsOnly();
  units->SetLimitText(3);
  decimals->SetDigitsOnly();
  // Three digits of units and four decimals limit the cost to 999,9999, which is stored as
  // 9999999.
  decimals->SetLimitText(kCostDecimals);
  viewGrid->addWidget(costLabel, 2, 0);
  viewGrid->addWidget(units, 2, 1);
  viewGrid->addWidget(comma, 2, 2);
  viewGrid->addWidget(decimals, 2, 3);
  layout->addWidget(view);
  layout->addStretch(1);
}

void CDocAdd::OnInitDialog() {
  initialising_ = 1;
  const CSystemRecord& record = TheConfigImage().system.Record();
  ShowBitBoxes(*this, kDocBoxes, record.options2);
  SetWindowTextFromId(Control(IDC_MASK_GROUP), 697);           // Caller number mask
  SetCtrlTextFromId(Control(IDC_DIGITS_LABEL), 459, true);     // Digits' num
  SetWindowTextFromId(Control(IDC_VIEW_GROUP), 699);           // View
  SetItemText(IDC_SECONDS, LoadLangString(700));               // For seconds
  SetItemText(IDC_CHARGE, LoadLangString(701));                // For charge
  const bool seconds = (record.options2 & kSecondsBit) != 0;
  CheckButton(IDC_SECONDS, seconds ? 1 : 0);
  CheckButton(IDC_CHARGE, seconds ? 0 : 1);
  ShowCostLabel();
  // UpdateControls overwrites the digits with 3 or nothing, so it has to run before the stored
  // count is shown; the other way round, the stored count would vanish from the page.
  UpdateControls();
  if (record.maskedDigits.present) SetItemText(IDC_DIGITS, std::to_string(record.maskedDigits.value));
  if (record.unitCost.present) {
    SetItemText(IDC_UNITS, std::to_string(record.unitCost.value / 10000));
    // The remainder is padded to four places because position carries value: 10050 shows as 1 and
    // 0050, while a bare 50 would look like half a unit.
    SetItemText(IDC_DECIMALS, FormatPaddedNumber(record.unitCost.value % 10000, kCostDecimals, "0"));
  } else {
    SetItemText(IDC_UNITS, "");
    SetItemText(IDC_DECIMALS, "");
  }
  // The baseline for Save, taken once the boxes and radios show the stored word.
  opened_ = ShownBits();
  boxesChanged_ = digitsChanged_ = costChanged_ = 0;
  initialising_ = 0;
}

std::uint32_t CDocAdd::ShownBits() const {
  std::uint32_t word = CheckedBits(*this, kDocBoxes);
  SetOrClearFlag(word, kSecondsBit, IsButtonChecked(IDC_SECONDS) == 1);
  return word;
}

void CDocAdd::UpdateControls() {
  const bool enabled = IsButtonChecked(IDC_ENABLING) == 1;
  EnableControl(IDC_DIGITS, enabled);
  SetItemText(IDC_DIGITS, enabled ? std::to_string(kDefaultMaskedDigits) : std::string());
  // Runs over the control numbers 1238 to 1241, so the four call kinds must stay consecutive. The
  // circular buffer box, 1259, lies outside and is not tied to Enabling.
  for (int id = IDC_EXTENSION_CALLS; id <= IDC_NO_ANSWER_CALLS; ++id) EnableControl(id, enabled);
}

void CDocAdd::ShowCostLabel() {
  SetCtrlTextFromId(Control(IDC_COST_LABEL), IsButtonChecked(IDC_SECONDS) == 1 ? 703 : 704, true);
}

CDocPrint* CDocAdd::PrintPage() const {
  // The page may have no sheet, or a sheet without a Print page; both give null, which the callers
  // test for.
  const platform::PropertySheet* sheet = Sheet();
  for (int i = 0; sheet && i < sheet->PageCount(); ++i)
    if (auto* page = dynamic_cast<CDocPrint*>(sheet->Page(i))) return page;
  return nullptr;
}

void CDocAdd::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::Clicked && id == IDC_ENABLING) {
    // The digits shown (3, or nothing) mark the digits changed, so that OK
    // saves what the page shows.
    UpdateControls();
    MarkPageModified(this, boxesChanged_, initialising_);
    if (CDocPrint* print = PrintPage()) print->ReloadForEnabling(IsButtonChecked(IDC_ENABLING) == 1);
    return;
  }
  if (notice == platform::Notice::Clicked && (id == IDC_SECONDS || id == IDC_CHARGE)) {
    ShowCostLabel();
    MarkPageModified(this, boxesChanged_, initialising_);
    return;
  }
  // Enabling is in kDocBoxes as well, so its own branch above has to come first, or its click
  // would end here without updating the digits and the Print page.
  if (notice == platform::Notice::Clicked && BitBoxIndex(kDocBoxes, id) >= 0) {
    MarkPageModified(this, boxesChanged_, initialising_);
    return;
  }
  if (notice == platform::Notice::EditChange && id == IDC_DIGITS) {
    MarkPageModified(this, digitsChanged_, initialising_);
    return;
  }
  if (notice == platform::Notice::EditChange && (id == IDC_UNITS || id == IDC_DECIMALS)) {
    MarkPageModified(this, costChanged_, initialising_);
    return;
  }
  CRecordPage::OnCommand(id, notice);
}

bool CDocAdd::OnKillActive() {
  const std::string digits = GetItemText(IDC_DIGITS);
  // An empty field passes, since Save takes it as 3; a disabled one passes because Save skips it.
  if (digitsChanged_ && IsControlEnabled(IDC_DIGITS) && !digits.empty() && std::stoi(digits) > kMaxMaskedDigits)
    return RefuseControl(*this, kInvalidDigitsId, IDC_DIGITS);
  return true;
}

bool CDocAdd::OnApply() {
  if (!OnKillActive()) return false;
  const bool boxesChanged = boxesChanged_ != 0;
  const bool saved = Save();
  opened_ = ShownBits();
  boxesChanged_ = digitsChanged_ = costChanged_ = 0;
  // The Print page follows the saved enabling, keeping what the user changed there.
  if (saved && boxesChanged)
    if (CDocPrint* print = PrintPage()) print->ReapplyEnableRules();
  return saved;
}

// Writes up to three items in turn and stops at the first failure; what was written before it is
// not taken back here.
bool CDocAdd::Save() {
  if (boxesChanged_) {
    // Only the bits the user changed: the others keep what is stored.
    const std::uint32_t shown = ShownBits();
    // The XOR keeps the bits that differ from the opening: 0x0441 opened and 0x0440 shown give the
    // mask 0x0001, so one bit is written.
    if (!Write(store::SetBitsOnStoredOrDelete(TOKEN_SYSTEM_OPTIONS2, ID_SYSTEM, shown ^ opened_, shown))) return false;
  }
  if (digitsChanged_ && IsControlEnabled(IDC_DIGITS)) {
    const std::string text = GetItemText(IDC_DIGITS);
    const int digits = text.empty() ? kDefaultMaskedDigits : std::stoi(text);
    // The default is held as an absent item: 5 is written, while 3 or an empty field deletes the
    // item.
    if (digits != kDefaultMaskedDigits) {
      if (!Write(SetNumberParam(TOKEN_MASKED_DIGITS, ID_SYSTEM, static_cast<std::uint32_t>(digits)))) return false;
    } else {
      if (!Write(DeleteParam(TOKEN_MASKED_DIGITS, ID_SYSTEM))) return false;
    }
  }
  if (costChanged_) {
    const std::string units = GetItemText(IDC_UNITS);
    // Empty units delete the cost even when decimals are filled in; a cost below one unit needs a
    // 0 here, so that 0 and 0500 give 500.
    if (units.empty()) {
      if (!Write(DeleteParam(TOKEN_UNIT_COST, ID_SYSTEM))) return false;
    } else {
      // Joins the two fields into ten-thousandths, the reverse of OnInitDialog: 1 and 2345 give
      // 12345.
      const auto cost = static_cast<std::uint32_t>(ParseScaledNumber(units, GetItemText(IDC_DECIMALS), kCostDecimals));
      if (!Write(SetNumberParam(TOKEN_UNIT_COST, ID_SYSTEM, cost))) return false;
    }
  }
  return true;
}
