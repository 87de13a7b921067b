/*
 * Edits one extension port's settings through a dialog whose controls each have a changed flag.
 * The constructor builds the controls, and OnInitDialog fills them from the port record that
 * StartPortDialog returns, or from a default CPortInfo when there is none. OnCommand then raises
 * the flags as the user edits. OnOK refuses a changed gain without a selection before anything is
 * written, and SavePortSettings writes the flagged settings one after another, ending at the first
 * write that fails.
 */
#include "equipment/ui/ConfBCA.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <string>

#include "kit/SetterStop.h"
#include "store/ParamSetters.h"
#include "system/PortInfo.h"
#include "equipment/ui/PortDialogTexts.h"
#include "ui_helpers/LangTexts.h"

namespace {
constexpr unsigned kBcaId = 166;          // BCA
constexpr unsigned kTypeId = 133;         // Type
constexpr unsigned kStandardId = 1200;    // Standard
constexpr unsigned kIntertelId = 1365;    // Intertel
constexpr unsigned kAmplifierId = 1038;   // External amplifier
constexpr unsigned kUniversalId = 1039;   // Universal terminal
constexpr unsigned kNoVmNotifyId = 1040;  // Disable voice mail notify
constexpr unsigned kGainTxId = 1041;      // Audio gain TX
constexpr unsigned kGainRxId = 1360;      // Audio gain RX
constexpr unsigned kImpedanceId = 1366;   // Impedance coeff. table
constexpr unsigned kFlashId = 275;        // Flash max duration (msec)
constexpr unsigned kSelectGainId = 1042;  // Select an audio gain!
constexpr int kGainRows = 32;             // -25 .. +6 dB
constexpr int kGainOutOfRangeRow = 26;    // "1"
constexpr int kImpedanceRows = 3;
constexpr int kFlashMaxChars = 3;
// Runs parallel to kCheckIds and checkChanged_: index i means the same box in all three, so their
// order must change together.
constexpr std::uint32_t kCheckBits[3] = {PORT_OPT_EXT_AMPLIFIER, PORT_OPT_UNIVERSAL_TERM, PORT_OPT_NO_VM_NOTIFY};
constexpr int kCheckIds[3] = {CConfBCA::kAmplifier, CConfBCA::kUniversal, CConfBCA::kNoVmNotify};
}  // namespace

CConfBCA::CConfBCA(int card, int port, QWidget* parent) : platform::Dialog(parent), card_(card), port_(port) {
  auto* layout = new QVBoxLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(kTypeGroup, group);
  auto* radios = new QVBoxLayout(group);
  radios->addWidget(AddRadio(kStandard));
  radios->addWidget(AddRadio(kIntertel));
  layout->addWidget(group);
  for (int id : kCheckIds) layout->addWidget(AddCheck(id));
  auto* grid = new QGridLayout;
  // Pairs of label and field, one pair per grid row; the flash duration is the one typed field,
  // the others are combos.
  const int rows[4][2] = {{kGainTxLabel, kGainTx}, {kGainRxLabel, kGainRx}, {kImpedanceLabel, kImpedance},
                          {kFlashLabel, kFlash}};
  for (int r = 0; r < 4; ++r) {
    grid->addWidget(AddLabel(rows[r][0]), r, 0);
    if (rows[r][1] == kFlash) {
      platform::Edit* edit = AddEdit(kFlash);
      edit->SetLimitText(kFlashMaxChars);
      edit->SetDigitsOnly();
      grid->addWidget(edit, r, 1);
    } else {
      grid->addWidget(AddCombo(rows[r][1]), r, 1);
    }
  }
  layout->addLayout(grid);
  AddOkCancel();
}

void CConfBCA::OnInitDialog() {
  // Notices that arrive while the fields are being filled must not count as user edits, so this
  // stays set until the last line.
  initialising_ = 1;
  info_ = StartPortDialog(*this, card_, port_, kBcaId,
                          {{kTypeGroup, kTypeId, false},
                           {kStandard, kStandardId, false},
                           {kIntertel, kIntertelId, false},
                           {kAmplifier, kAmplifierId, false},
                           {kUniversal, kUniversalId, false},
                           {kNoVmNotify, kNoVmNotifyId, false},
                           {kGainTxLabel, kGainTxId, true},
                           {kGainRxLabel, kGainRxId, true},
                           {kImpedanceLabel, kImpedanceId, true},
                           {kFlashLabel, kFlashId, true}});
  // Stands in when no port record was found: the dialog still shows values, but OnOK then writes
  // nothing.
  const CPortInfo defaults;
  const CPortInfo& info = info_ ? *info_ : defaults;
  for (int i = 0; i < 3; ++i) CheckButton(kCheckIds[i], info.options & kCheckBits[i] ? 1 : 0);
  auto fillGain = [&](int id, std::int32_t stored) {
    ComboReset(id);
    for (int row = 0; row < kGainRows; ++row) ComboAdd(id, std::to_string(row - 25));
    // The stored gain is a row index, not the dB number: row 0 reads -25 and row 31 reads 6. An
    // index outside 0..31 shows row 26, which reads 26 - 25 = 1; the stored value stays unless the
    // user picks a row.
    ComboSetCurSel(id, stored >= 0 && stored < kGainRows ? stored : kGainOutOfRangeRow);
  };
  fillGain(kGainTx, info.gainTx);
  fillGain(kGainRx, info.gainRx);
  // Any line type other than 1 shows as Standard, which matches the save: Intertel stores 1 and
  // Standard deletes the item.
  CheckButton(info.bcaLineType == 1 ? kIntertel : kStandard, 1);
  ComboReset(kImpedance);
  for (int row = 0; row < kImpedanceRows; ++row) ComboAdd(kImpedance, std::to_string(row));
  ComboSetCurSel(kImpedance, info.impedanceTable < kImpedanceRows ? info.impedanceTable : 0);
  SetItemText(kFlash, std::to_string(info.flashMaxMs));
  typeChanged_ = gainTxChanged_ = gainRxChanged_ = impedanceChanged_ = flashChanged_ = 0;
  for (int& changed : checkChanged_) changed = 0;
  initialising_ = 0;
}

void CConfBCA::OnCommand(int id, platform::Notice notice) {
  // Flags are only raised here, never lowered, so a setting changed and then changed back is still
  // written on OK.
  if (!initialising_) {
    for (int i = 0; i < 3; ++i)
      if (id == kCheckIds[i] && notice == platform::Notice::Clicked) checkChanged_[i] = 1;
    if ((id == kStandard || id == kIntertel) && notice == platform::Notice::Clicked) typeChanged_ = 1;
    if (id == kGainTx && notice == platform::Notice::SelChange) gainTxChanged_ = 1;
    if (id == kGainRx && notice == platform::Notice::SelChange) gainRxChanged_ = 1;
    if (id == kImpedance && notice == platform::Notice::SelChange) impedanceChanged_ = 1;
    if (id == kFlash && notice == platform::Notice::EditChange) flashChanged_ = 1;
  }
  platform::Dialog::OnCommand(id, notice);
}

void CConfBCA::OnOK() {
  // A combo without a selection gives a negative row, which saveGain would turn into a huge
  // unsigned number. Checking both gains here keeps that from happening and leaves nothing half
  // written.
  if ((gainTxChanged_ && ComboGetCurSel(kGainTx) < 0) || (gainRxChanged_ && ComboGetCurSel(kGainRx) < 0)) {
    MessageBoxId(kSelectGainId, false);
    return;
  }
  if (info_ && !SavePortSettings()) return StopAfterFailedSetter(*this);
  EndDialog(platform::IDOK);
}

bool CConfBCA::SavePortSettings() {
  const CPortInfo& info = *info_;
  const auto code = static_cast<std::uint16_t>(info.code);
  // Starts from the stored word so that option bits without a box here keep their state.
  std::uint32_t options = info.options;
  bool anyCheck = false;
  for (int i = 0; i < 3; ++i) {
    if (!checkChanged_[i]) continue;
    anyCheck = true;
    if (IsButtonChecked(kCheckIds[i]))
      options |= kCheckBits[i];
    else
      options &= ~kCheckBits[i];
  }
  // The three boxes share one options word, so a single write covers them however many were
  // changed.
  if (anyCheck) {
    if (!SetNumberParamOrDelete(TOKEN_PORT_OPTIONS, code, options)) return false;
  }
  // The port record takes each value from its item once written (options
  // were taken before the first write).
  auto saveGain = [&](int changed, int id, std::uint16_t token) {
    // An untouched gain counts as success, so the caller goes on to the next setting.
    if (!changed) return true;
    const int row = ComboGetCurSel(id);
    return SetNumberParamOrDelete(token, code, static_cast<std::uint32_t>(row), kDefaultGainIndex);
  };
  if (!saveGain(gainTxChanged_, kGainTx, TOKEN_PORT_GAIN_TX)) return false;
  if (!saveGain(gainRxChanged_, kGainRx, TOKEN_PORT_GAIN_RX)) return false;
  if (typeChanged_) {
    const bool intertel = IsButtonChecked(kIntertel) != 0;
    if (!(intertel ? SetNumberParam(TOKEN_PORT_LINE_TYPE, code, 1) : DeleteParam(TOKEN_PORT_LINE_TYPE, code))) return false;
  }
  if (impedanceChanged_) {
    const int row = ComboGetCurSel(kImpedance);
    // Unlike the gains, a missing selection is not refused here but saved as table 0.
    if (!SetNumberParamOrDelete(TOKEN_PORT_IMPEDANCE, code, static_cast<std::uint8_t>(row < 0 ? 0 : row))) return false;
  }
  if (flashChanged_) {
    // Cutting to three characters keeps the number within 0..999, so stoul cannot overflow; "007"
    // is read as 7.
    const std::string text = GetItemText(kFlash).substr(0, kFlashMaxChars);
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    const unsigned value = digits ? static_cast<unsigned>(std::stoul(text)) : kDefaultFlashMaxMs;
    // An empty text, one with a non-digit, and the default value itself all end in deleting the
    // item.
    if (!(digits && value != kDefaultFlashMaxMs ? SetNumberParam(TOKEN_PORT_FLASH_MAX, code, value)
                                                : DeleteParam(TOKEN_PORT_FLASH_MAX, code)))
      return false;
  }
  return true;
}
