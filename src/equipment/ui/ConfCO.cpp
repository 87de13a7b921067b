/*
 * Edits one trunk port's settings, with gains and filter coefficients typed as bare hexadecimal.
 * OnInitDialog shows the port record, or defaults without one, and OnCommand notes which groups
 * and which parts of the line settings item the user touched. OnOK checks every changed group
 * before the first write and hands the parsed coefficients to SavePortSettings. That method merges
 * only the touched parts into what is stored, so the flags raised in OnCommand decide what is
 * overwritten.
 */
#include "equipment/ui/ConfCO.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/SetterStop.h"
#include "platform/Prompts.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "system/PortInfo.h"
#include "equipment/ui/PortDialogTexts.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"

namespace {
constexpr unsigned kCoId = 170;                 // CO
constexpr unsigned kMultiFrequencyId = 1037;    // Multi-frequency
constexpr unsigned kPriorityId = 1045;          // Priority synchronism
constexpr unsigned kRxGainId = 1092;            // RX gain
constexpr unsigned kTxGainId = 628;             // TX gain
constexpr unsigned kTeletaxId = 627;            // Teletax filter
constexpr unsigned kCoefficientsId = 1314;      // Coeff.filter
constexpr unsigned kUnselectedId = 965;         // unselected!
constexpr unsigned kInvalidHexId = 1315;        // Invalid hexadecimal number!
constexpr unsigned kInvalidHexListId = 1316;    // Invalid hexadecimal number list!
constexpr unsigned kTooFewId = 1317;            // Too few coefficients specified!
constexpr int kTeletaxRows = 4;
constexpr int kGainChars = 3;
// Ten two-digit values with nine commas take 29 characters, so a full list fits.
constexpr int kCoefficientChars = 32;
constexpr int kShortList = 8;  // a list may stop after eight values

// Gives lower-case digits without prefix or leading zeros: 10 becomes "a" and 0 becomes "0".
std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

// stoul throws on text that is not a number, so callers must have passed the text through
// IsByteValueText first.
unsigned HexValue(const std::string& text) { return static_cast<unsigned>(std::stoul(text, nullptr, 16)); }

// The "0x" is a label of its own in column 1, so the field's text holds digits only. Rows without
// a prefix leave that column empty and still put their field in column 2.
QLabel* WithPrefix(platform::Dialog& dialog, QGridLayout* grid, int row, int labelId, QWidget* field) {
  QLabel* label = dialog.AddLabel(labelId);
  grid->addWidget(label, row, 0);
  grid->addWidget(new QLabel(QStringLiteral("0x"), dialog.Body()), row, 1);
  grid->addWidget(field, row, 2);
  return label;
}
}  // namespace

CConfCO::CConfCO(int card, int port, QWidget* parent) : platform::Dialog(parent), card_(card), port_(port) {
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(AddCheck(kMultiFrequency));
  auto* grid = new QGridLayout;
  grid->addWidget(AddLabel(kPriorityLabel), 0, 0);
  grid->addWidget(AddSyncPriorityEdit(*this, kPriority), 0, 2);
  platform::Edit* rx = AddEdit(kRxGain);
  rx->SetLimitText(kGainChars);
  WithPrefix(*this, grid, 1, kRxGainLabel, rx);
  platform::Edit* tx = AddEdit(kTxGain);
  tx->SetLimitText(kGainChars);
  WithPrefix(*this, grid, 2, kTxGainLabel, tx);
  grid->addWidget(AddLabel(kTeletaxLabel), 3, 0);
  grid->addWidget(AddCombo(kTeletax), 3, 2);
  platform::Edit* coefficients = AddEdit(kCoefficients);
  coefficients->SetLimitText(kCoefficientChars);
  WithPrefix(*this, grid, 4, kCoefficientsLabel, coefficients);
  layout->addLayout(grid);
  AddOkCancel();
}

void CConfCO::OnInitDialog() {
  // Keeps the filling below from being taken for user edits; it is cleared only after every field
  // and flag is set.
  initialising_ = 1;
  info_ = StartPortDialog(*this, card_, port_, kCoId,
                          {{kMultiFrequency, kMultiFrequencyId, false},
                           {kPriorityLabel, kPriorityId, true},
                           {kRxGainLabel, kRxGainId, true},
                           {kTxGainLabel, kTxGainId, true},
                           {kTeletaxLabel, kTeletaxId, true},
                           {kCoefficientsLabel, kCoefficientsId, true}});
  // The teletax filter is kept but not offered.
  ShowControl(kTeletax, false);
  ShowControl(kTeletaxLabel, false);
  const CPortInfo defaults;
  const CPortInfo& info = info_ ? *info_ : defaults;
  ComboReset(kTeletax);
  for (int row = 0; row < kTeletaxRows; ++row) ComboAdd(kTeletax, std::to_string(row));
  // Although hidden, the combo needs its row: OnOK checks it and the save writes it as the first
  // field when the item is not yet stored.
  ComboSetCurSel(kTeletax, info.teletaxFilter);
  SetItemText(kRxGain, Hex(info.coRxGain));
  SetItemText(kTxGain, Hex(info.coTxGain));
  std::string list;
  // Joins the values with commas and no spaces, the form ParseCoefficients reads back: 10 and 255
  // give "a,ff".
  for (std::size_t i = 0; i < info.coFilterCoeff.size(); ++i) list += (i ? "," : "") + Hex(info.coFilterCoeff[i]);
  SetItemText(kCoefficients, list);
  // Remembered so that the save can tell a real change from a box clicked twice.
  multiFrequencyOpened_ = (info.options & PORT_OPT_MULTI_FREQUENCY) != 0;
  CheckButton(kMultiFrequency, multiFrequencyOpened_ ? 1 : 0);
  SetItemText(kPriority, std::to_string(info.syncPriority));
  multiFrequencyChanged_ = lineChanged_ = priorityChanged_ = 0;
  lineFieldChanged_.fill(false);
  initialising_ = 0;
}

void CConfCO::OnCommand(int id, platform::Notice notice) {
  if (!initialising_) {
    if (id == kMultiFrequency && notice == platform::Notice::Clicked) multiFrequencyChanged_ = 1;
    if (id == kPriority && notice == platform::Notice::EditChange) priorityChanged_ = 1;
    if (((id == kRxGain || id == kTxGain || id == kCoefficients) && notice == platform::Notice::EditChange) ||
        (id == kTeletax && notice == platform::Notice::SelChange)) {
      lineChanged_ = 1;
      // The index follows the field order in the stored item, transmit before receive, not the
      // order on screen. SavePortSettings relies on it.
      lineFieldChanged_[id == kTeletax ? 0 : id == kTxGain ? 1 : id == kRxGain ? 2 : 3] = true;
    }
  }
  platform::Dialog::OnCommand(id, notice);
}

// Splits the text into at most ten parts, then checks them in order. Eight values leave the ninth
// part empty and return 0 with a count of 8; nine values find the tenth part empty and return
// kTooFewId. On an error `values` and `count` may already be partly filled, so use them only after
// a 0.
unsigned CConfCO::ParseCoefficients(const std::string& text, std::array<std::uint8_t, 10>& values, int& count) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (parts.size() < values.size()) {
    const std::size_t end = text.find(',', at);
    parts.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  count = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string value = i < parts.size() ? parts[i] : std::string();
    // Tested before the hexadecimal check, so a gap as in "1,,3" is reported as too few values,
    // not as an invalid list.
    if (value.empty()) {
      if (static_cast<int>(i) == kShortList) return 0;
      return kTooFewId;
    }
    if (!IsByteValueText(value)) return kInvalidHexListId;
    values[i] = static_cast<std::uint8_t>(HexValue(value));
    count = static_cast<int>(i) + 1;
  }
  return 0;
}

void CConfCO::OnOK() {
  std::array<std::uint8_t, 10> coefficients{};
  int count = 0;
  // One touched part has the whole group checked, because an item not yet stored is written from
  // all the fields.
  if (lineChanged_) {
    if (ComboGetCurSel(kTeletax) < 0) {
      platform::ShowPrompt(TwoIdsText(kTeletaxId, kUnselectedId), kAppCaption,
                           platform::MB_OK);
      FocusControl(kTeletax);
      return;
    }
    for (int id : {kRxGain, kTxGain}) {
      if (!IsByteValueText(GetItemText(id))) {
        MessageBoxId(kInvalidHexId, false);
        FocusControl(id);
        return;
      }
    }
    // The parsed values go on to SavePortSettings, which therefore does not read the list again.
    if (const unsigned error = ParseCoefficients(GetItemText(kCoefficients), coefficients, count)) {
      MessageBoxId(error, false);
      FocusControl(kCoefficients);
      return;
    }
  }
  if (priorityChanged_ && IsControlEnabled(kPriority) && !CheckSyncPriority(*this, kPriority)) return;
  // Without a port record nothing is written and the dialog closes with OK.
  if (info_ && !SavePortSettings(coefficients, count)) return StopAfterFailedSetter(*this);
  EndDialog(platform::IDOK);
}

bool CConfCO::SavePortSettings(const std::array<std::uint8_t, 10>& coefficients, int count) {
  const CPortInfo& info = *info_;
  const auto code = static_cast<std::uint16_t>(info.code);
  // The box clicked back to what it showed at opening changes nothing: the
  // options stay as stored. Otherwise only its bit goes onto the stored word.
  const bool multiFrequency = IsButtonChecked(kMultiFrequency) != 0;
  // Passes the bit as mask and its new state as value, so the other options are taken from the
  // store and not from this dialog's record.
  if (multiFrequencyChanged_ && multiFrequency != multiFrequencyOpened_ &&
      !store::SetBitsOnStoredOrDelete(TOKEN_PORT_OPTIONS, code, PORT_OPT_MULTI_FREQUENCY,
                                      multiFrequency ? PORT_OPT_MULTI_FREQUENCY : 0))
    return false;
  if (lineChanged_) {
    // The cast relies on OnOK having refused a negative row.
    const auto teletax = static_cast<unsigned>(ComboGetCurSel(kTeletax));
    const unsigned tx = HexValue(GetItemText(kTxGain));
    const unsigned rx = HexValue(GetItemText(kRxGain));
    // The port record takes the settings from the item once written. Only
    // the parts the user changed go onto the item as stored; an item not
    // stored is written whole.
    std::vector<std::string> shown = {Hex(teletax), Hex(tx), Hex(rx)};
    // Fields 0 to 2 are teletax, transmit and receive gain; the coefficients start at 3, so eight
    // of them make 11 fields.
    for (int i = 0; i < count; ++i) shown.push_back(Hex(coefficients[static_cast<std::size_t>(i)]));
    // Builds the new item text from the stored one, or from the shown values when nothing is
    // stored.
    const auto edit = [&](const std::optional<std::string>& stored) {
      std::vector<std::string> fields;
      if (stored)
        for (std::string_view f : SplitValueFields(reinterpret_cast<const std::uint8_t*>(stored->data()), stored->size()))
          fields.emplace_back(f);
      if (!stored) fields = shown;
      // A field the item lacks was shown with its default: that is written.
      for (std::size_t f = fields.size(); f < 3; ++f) fields.push_back(shown[f]);
      // The padding above guarantees three fields, so these indexes exist even when the stored
      // item was shorter.
      for (std::size_t f = 0; f < 3; ++f)
        if (lineFieldChanged_[f]) fields[f] = shown[f];
      // The old coefficients are cut off before the new ones are added. Otherwise eight values
      // typed over ten stored ones would leave two old ones at the end.
      if (lineFieldChanged_[3]) {
        fields.resize(3);
        fields.insert(fields.end(), shown.begin() + 3, shown.end());
      }
      std::string value;
      // Every field, the last included, ends with a zero character: 0, 10 and 255 become "0", "a"
      // and "ff", each followed by one. It must be added as a char, since the string literal "\0"
      // would append nothing.
      for (const std::string& f : fields) value += f + '\0';
      return std::optional<std::string>(value);
    };
    if (!store::WriteOnStored(TOKEN_PORT_CO_SETTINGS, code, edit)) return false;
  }
  // The priority is decimal, unlike the line fields, and comes last, so it is not written when an
  // earlier write failed.
  if (priorityChanged_) {
    const auto priority = static_cast<std::uint8_t>(std::stoul(GetItemText(kPriority)));
    if (!SetNumberParam(TOKEN_PORT_SYNC_PRIORITY, code, priority)) return false;
  }
  return true;
}
