/*
 * Runs one form for an IP phone in two modes: a creation dialog that hands its entries back in
 * result_, and a page of an existing extension that leaves OK and Cancel to CExtensionPage.
 * Control notices reach OnCommand, which records them through Mark in changed_, and Validate
 * checks a field only when its flag is set. A new vendor or model goes through ApplyModel, which
 * works out again what is shown, enabled and filled. While filling_ is above zero, Mark does not
 * count a notice as a change of the phone's settings.
 */
#include "ip/ui/IpPhone.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <cctype>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/KeyLayout.h"
#include "ip/ui/PhoneResets.h"
#include "ip/IpPhoneModels.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "platform/ui/IpAddressCtrl.h"
#include "store/PbxFrames.h"
#include "store/PbxReplies.h"
#include "store/ReplyWait.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/AddressFields.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kTitleId = 1228;  // IP Phone configuration
// IPv4 loopback with 127 in the top byte. Creation hands it back for a type without a fixed
// address, because address 0 would mean that there is no IP phone.
constexpr std::uint32_t kLocalhost = 0x7F000001;
constexpr int kThomsonSt2022 = 2;
constexpr unsigned kResetQuestionId = 1424;  // Ip phone will be resetted. Do you confirm?
constexpr unsigned kResetNotSentId = 64850;  // the reset could not be sent
constexpr unsigned kWaitCallsNoticeId = 1982;  // "Call waiting" just reflects the status on the phone

// Controls and their texts (a colon after the labels marked so).
struct LabelText {
  int control;
  unsigned stringId;
  bool colon;
};
constexpr LabelText kLabels[] = {
    {CIpPhone::kTypeLabel, 133, true},     {CIpPhone::kMacLabel, 1233, true},
    {CIpPhone::kAddressLabel, 582, true},  {CIpPhone::kPortLabel, 1031, true},
    {CIpPhone::kSipLabel, 1383, true},     {CIpPhone::kRtpLabel, 1861, true},
    {CIpPhone::kGainLabel, 1328, true},    {CIpPhone::kRingLabel1, 1086, false},
    {CIpPhone::kRingLabel2, 1087, true},   {CIpPhone::kActiveCheck, 1103, false},
    {CIpPhone::kHideMissedCheck, 1268, false}, {CIpPhone::kWaitCallsCheck, 1284, false},
    {CIpPhone::kNoBlfCheck, 1355, false},  {CIpPhone::kBlindTransferCheck, 1834, false},
    {CIpPhone::kDtmfCheck, 1385, false},   {CIpPhone::kTrunkLabel, 1406, true},
    {CIpPhone::kVisionLabel, 1918, false}, {CIpPhone::kResetButton, 909, false},
};

bool IsEvenPort(const std::string& text) {
  return IsNumberInRange(text, false) && LeadingDecimal(text) % 2 == 0;
}

// Ignores letter case but not separators. The sizes are compared first because std::equal reads as
// many characters of b as a has. The casts are needed since toupper is undefined for a negative
// char.
bool SameMac(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The delegated constructor builds the whole form and sets pageMode_ to true, so the body has to
// turn it off afterwards. With no extension keys, number_ is what Validate checks.
CIpPhone::CIpPhone(std::string number, QWidget* parent) : CIpPhone(std::vector<std::uint16_t>{}, parent) {
  pageMode_ = false;
  number_ = std::move(number);
}

CIpPhone::CIpPhone(std::vector<std::uint16_t> extensionKeys, QWidget* parent)
    : CExtensionPage(std::move(extensionKeys), parent) {
  pageMode_ = true;
  SetCaption(LoadLangString(kTitleId));
  auto* grid = new QGridLayout(Body());
  int row = 0;
  auto pair = [&](int label, QWidget* field) {
    grid->addWidget(AddLabel(label), row, 0);
    grid->addWidget(field, row++, 1);
  };
  grid->addWidget(AddLabel(kTypeLabel), row, 0);
  grid->addWidget(AddCombo(kVendorCombo), row, 1);
  grid->addWidget(AddCombo(kModelCombo), row++, 2);
  platform::Edit* mac = AddEdit(kMacEdit);
  mac->SetLimitText(20);
  pair(kMacLabel, mac);
  pair(kAddressLabel, AddIpAddress(kAddressEdit));
  for (auto [label, edit] : {std::pair{kPortLabel, kPortEdit}, {kSipLabel, kSipEdit}, {kRtpLabel, kRtpEdit}}) {
    platform::Edit* e = AddEdit(edit);
    e->SetDigitsOnly();
    e->SetLimitText(5);
    pair(label, e);
  }
  pair(kGainLabel, AddCombo(kGainCombo));
  grid->addWidget(AddLabel(kRingLabel1), row, 0);
  grid->addWidget(AddLabel(kRingLabel2), row, 1);
  grid->addWidget(AddEdit(kRingEdit), row, 2);
  grid->addWidget(AddCombo(kRingCombo), row++, 3);
  for (int box : kOptionBoxes) grid->addWidget(AddCheck(box), row++, 0, 1, 2);
  pair(kTrunkLabel, AddCombo(kTrunkCombo));
  pair(kVisionLabel, AddCombo(kVisionCombo));
  grid->addWidget(AddButton(kResetButton), row++, 0);
}

void CIpPhone::SetLabelTexts() {
  for (const LabelText& l : kLabels) SetCtrlTextFromId(Control(l.control), l.stringId, l.colon);
}

// FillVendorAndModel has to run before ApplyModel, which reads the model back from the combos. The
// flags in changed_ are raised near the end so that Validate also checks fields the user never
// touched.
void CIpPhone::InitCreation() {
  SetTitleFromId(this, kTitleId);
  SetItemText(platform::IDCANCEL, LoadLangString(384));  // Cancel
  const int code = static_cast<int>(theApp().ProgramKey.ReadDwordOrInit(kLastIpPhoneValue, 0));
  FillVendorAndModel(code);
  SetItemText(kAddressEdit, FormatIpText(kLocalhost));
  SetItemText(kPortEdit, "5060");
  SetItemText(kSipEdit, "5060");
  // The gain stays at 0 dB until the phone exists.
  ComboReset(kGainCombo);
  ComboAdd(kGainCombo, "0");
  ComboSetCurSel(kGainCombo, 0);
  EnableControl(kGainCombo, false);
  CheckButton(kActiveCheck, platform::BST_CHECKED);
  const IpPhoneModelInfo* model = FindIpPhoneModel(code);
  if (!IsProfileAboveAdministrator() && !(model && model->noBlfEventList)) ShowControl(kNoBlfCheck, false);
  ShowControl(kRingCombo, false);
  EnableControl(kTrunkCombo, false);
  EnableControl(kResetButton, false);
  ApplyModel();
  // Every field is checked and handed back.
  changed_.fill(1);
  FocusControl(kMacEdit);
}

// An unknown code still lists the vendors but selects none and leaves the models empty.
// GetSelectedModelCode then returns -1, which Validate refuses for a changed type.
void CIpPhone::FillVendorAndModel(int code) {
  ComboReset(kVendorCombo);
  ComboReset(kModelCombo);
  const auto vendors = GetIpPhoneModelTable();
  int vendorRow = -1;
  for (std::size_t b = 0; b < vendors.size(); ++b) {
    const IpPhoneVendor& vendor = vendors[b];
    const int row = ComboAdd(kVendorCombo, platform::LoadText(vendor.nameId), static_cast<std::intptr_t>(b));
    if (vendorRow < 0 && IsModelOfVendor(code, static_cast<int>(b))) vendorRow = row;
  }
  ComboSetCurSel(kVendorCombo, vendorRow);
  if (vendorRow < 0) return;
  const IpPhoneVendor& vendor = vendors[static_cast<std::size_t>(vendorRow)];
  for (const IpPhoneModelInfo& m : vendor.models) {
    const int row = ComboAdd(kModelCombo, m.name, m.typeCode);
    if (m.typeCode == code) ComboSetCurSel(kModelCombo, row);
  }
}

void CIpPhone::OnVendorChange() {
  ComboReset(kModelCombo);
  const int row = ComboGetCurSel(kVendorCombo);
  if (row >= 0) {
    const IpPhoneVendor& vendor = GetIpPhoneModelTable()[static_cast<std::size_t>(ComboGetItemData(kVendorCombo, row))];
    for (const IpPhoneModelInfo& m : vendor.models) ComboAdd(kModelCombo, m.name, m.typeCode);
    ComboSetCurSel(kModelCombo, 0);
  }
  ApplyModel();
}

// A vendor without models stands for a single device, so its own code is returned. The result is
// -1 when no vendor is selected, or when the vendor has models and none is chosen.
int CIpPhone::GetSelectedModelCode() const {
  const int vendorRow = ComboGetCurSel(kVendorCombo);
  if (vendorRow < 0) return -1;
  const IpPhoneVendor& vendor = GetIpPhoneModelTable()[static_cast<std::size_t>(ComboGetItemData(kVendorCombo, vendorRow))];
  if (vendor.models.empty()) return vendor.deviceCode;
  const int modelRow = ComboGetCurSel(kModelCombo);
  return modelRow < 0 ? -1 : static_cast<int>(ComboGetItemData(kModelCombo, modelRow));
}

// isHidden() tells whether the control itself was hidden. isVisible() would also be false while
// the form is not on screen yet, and so would pick the wrong field.
PbxText CIpPhone::GetRingTone() const {
  // A tone typed, or one of the model's table.
  if (ControlAs<QWidget>(kRingCombo)->isHidden()) return GetItemPbxText(kRingEdit);
  return PbxText::FromProgramText(RingToneText());
}

// The combo holds only labels, so the list kept by FillRingToneCombo is parsed again and the row
// number picks the value. No row, or a row beyond the list, gives an empty string.
std::string CIpPhone::RingToneText() const {
  if (!ControlAs<QWidget>(kRingCombo)->isHidden()) {
    const int row = ComboGetCurSel(kRingCombo);
    if (row < 0 || !ringTonesShown_) return {};
    const std::vector<RingToneEntry> entries = ParseRingTones(ringTonesShown_);
    return static_cast<std::size_t>(row) < entries.size() ? entries[static_cast<std::size_t>(row)].value
                                                          : std::string();
  }
  return GetItemText(kRingEdit);
}

void CIpPhone::FillRingToneCombo(const char* ringTones, const std::string& select) {
  ComboReset(kRingCombo);
  ringTonesShown_ = ringTones;
  const std::vector<RingToneEntry> entries = ParseRingTones(ringTones);
  for (const RingToneEntry& entry : entries) ComboAdd(kRingCombo, entry.label);
  ComboSetCurSel(kRingCombo, FindRingTone(entries, select));
}

// Lists -6, 0 and 6 for Grandstream and -9 to 9 in steps of 1 for the rest. A value missing from
// the new list falls back to 0 dB: 3 dB carried over to a Grandstream type selects 0, while 6
// stays 6.
void CIpPhone::FillGainCombo(int code, int db) {
  gainGrandstream_ = IsGrandstreamModel(code);
  ComboReset(kGainCombo);
  int selected = -1, zero = -1;
  for (int value = gainGrandstream_ ? -6 : -9; value <= (gainGrandstream_ ? 6 : 9); value += gainGrandstream_ ? 6 : 1) {
    const int row = ComboAdd(kGainCombo, std::to_string(value), value);
    if (value == db) selected = row;
    if (value == 0) zero = row;
  }
  ComboSetCurSel(kGainCombo, selected >= 0 ? selected : zero);
}

int CIpPhone::SelectedGainDb() const {
  const int row = ComboGetCurSel(kGainCombo);
  return row < 0 ? 0 : static_cast<int>(ComboGetItemData(kGainCombo, row));
}

// The type decides first whether a console is offered, then the keys of the extension can still
// rule it out. Without an extension the key test is skipped.
void CIpPhone::UpdateVisionCombo(int code) {
  bool shown = code == 44 || code == 59 || code == 63 || IsSnomGroupModel(code);
  const CExtension* ext = Extension();
  // A phone whose keys already fill an expansion module has no console.
  if (shown && ext)
    if (const IpPhoneModelInfo* model = FindIpPhoneModel(code))
      shown = KeyNumberToModuleSlot(model, ext->firstKeyItem.set ? ext->firstKeyItem.value : ext->firstKey,
                                    ClampKeyCount(ext->keyCount), ext->dssModule != 0) <= 0;
  ShowControl(kVisionLabel, shown);
  ShowControl(kVisionCombo, shown);
  if (!shown) return;
  // The consoles other extensions already have are not offered.
  std::vector<std::uint16_t> taken;
  // The extension's own console is left out of the taken ones, or its current choice would vanish
  // from the list. 0x7FFF stands for no console and takes nothing.
  for (const auto& other : TheConfigImage().extensions.Records())
    if ((!ext || other->key != ext->key) && !other->onServicePort &&
        other->number.find('?') == std::string::npos && other->ipAssociated != 0x7FFF)
      taken.push_back(other->ipAssociated);
  FillPhoneExtensionCombo(ControlAs<QComboBox>(kVisionCombo), ext ? ext->ipAssociated : 0x7FFF, taken);
}

// Brings the form in line with the chosen type. The model's rules come first and the connection
// rule later, because that rule locks controls enabled above it.
void CIpPhone::ApplyModel() {
  const int code = GetSelectedModelCode();
  UpdateVisionCombo(code);
  const IpPhoneModelInfo* model = FindIpPhoneModel(code);
  Mark(kTypeChanged);
  // The old tone must be read before anything is switched: RingToneText depends on which ring
  // field is hidden, on the combo's row and on ringTonesShown_, which the steps below change.
  const std::string previous = RingToneText();
  const bool previousTyped = ringTyped_;
  // A list the user could choose from but left with no entry chosen gives no
  // tone to look up (its "none" entry also has the empty value, and must not
  // be chosen for the user).
  const bool previousUnchosen = !ringTyped_ && IsControlEnabled(kRingCombo) && ComboGetCurSel(kRingCombo) < 0;
  EnableControl(kWaitCallsCheck, true);
  EnableControl(kDtmfCheck, true);
  const bool hide = model && model->hideMissedCalls;
  EnableControl(kHideMissedCheck, hide);
  if (!hide) CheckButton(kHideMissedCheck, platform::BST_UNCHECKED);
  const bool blf = model && model->noBlfEventList;
  EnableControl(kNoBlfCheck, blf);
  if (!blf) CheckButton(kNoBlfCheck, platform::BST_UNCHECKED);
  EnableControl(kBlindTransferCheck, model && model->defaultBlindTransfer);
  const bool ring = model && model->personalRingTone;
  EnableControl(kRingEdit, ring);
  EnableControl(kRingCombo, ring);
  if (!ring) {
    SetItemText(kRingEdit, "");
    ComboSetCurSel(kRingCombo, -1);
  }
  const bool gateway = IsGatewayModel(code);
  EnableControl(kTrunkCombo, gateway);
  if (gateway) {
    FillTrunkNumberCombo(ControlAs<QComboBox>(kTrunkCombo), 0x7FFF, true);
    ComboSetCurSel(kTrunkCombo, -1);
  }
  if (!IsThomsonModel(code)) CheckButton(kWaitCallsCheck, platform::BST_UNCHECKED);
  Mark(kRingChanged);
  std::string ringDefault = previous;
  const bool snom = IsSnomModel(code);
  const bool grandstream = IsGrandstreamModel(code);
  // Where the model has a tone list, Snom and Grandstream types start on a fixed tone instead of
  // the earlier one, even if the user had chosen another.
  if (snom) ringDefault = "Ringer3";
  if (grandstream) ringDefault = "Esterna";
  if (model && model->ringTones[0] != '\0') {
    ShowControl(kRingEdit, false);
    ShowControl(kRingCombo, !preRegistered_);
    // Typed text is not looked up in a list, so an empty value is passed instead. In the other
    // direction, from list to edit, the chosen value is dropped and only typed text survives.
    FillRingToneCombo(model->ringTones, previousTyped && !snom && !grandstream ? std::string() : ringDefault);
    if (previousUnchosen && !snom && !grandstream) ComboSetCurSel(kRingCombo, -1);
    ringTyped_ = false;
  } else {
    ShowControl(kRingCombo, false);
    ShowControl(kRingEdit, !preRegistered_);
    SetItemText(kRingEdit, previousTyped && ring ? previous : std::string());
    ringTyped_ = true;
  }
  if (IsPageMode()) {
    // The gain list follows the type between its two forms, keeping the dB
    // value where the new list has it.
    if (IsGrandstreamModel(code) != gainGrandstream_) {
      // The dB value is read before FillGainCombo clears the list. The change is marked because
      // even the same dB has another row: 0 dB is row 9 in one list and row 1 in the other.
      FillGainCombo(code, SelectedGainDb());
      Mark(kGainChanged);
    }
    EnableResetButton(code);
    ApplyConnectionRule(code);
  }
  if (code == kThomsonSt2022) CheckButton(kNoBlfCheck, platform::BST_CHECKED);
  // Validate and OnOK later ask whether the address field is enabled to learn if its content
  // counts, so this state is more than display.
  const bool fixed = TakesFixedAddress(code) || preRegistered_;
  EnableControl(kAddressEdit, fixed);
  EnableControl(kPortEdit, fixed);
}

// Changes of the settings listed below also set phoneSettingsChanged_, which OnResetPhone clears
// once a reset is sent. kOptionsAChanged is left to OnCommand, because kActiveCheck shares that
// flag and must not set it.
void CIpPhone::Mark(Flag flag) {
  MarkPageModified(this, changed_[flag], filling_);
  if (filling_) return;
  switch (flag) {
    case kRingChanged:
    case kOptionsBChanged:
    case kGainChanged:
    case kTrunkChanged:
    case kSipChanged:
    case kRtpChanged:
      phoneSettingsChanged_ = true;
      break;
    default:
      break;
  }
}

bool CIpPhone::AnyChanged() const {
  return std::any_of(changed_.begin(), changed_.end(), [](int f) { return f != 0; });
}

void CIpPhone::OnCommand(int id, platform::Notice notice) {
  if (IsPageMode() && !Extension()) return;  // no extension: nothing to handle
  if (notice == platform::Notice::SelChange && !filling_) {
    switch (id) {
      case kVendorCombo: return OnVendorChange();
      case kModelCombo: return ApplyModel();
      case kGainCombo: return Mark(kGainChanged);
      case kRingCombo: return Mark(kRingChanged);
      case kTrunkCombo: return Mark(kTrunkChanged);
      case kVisionCombo: return Mark(kVisionChanged);
      default: break;
    }
  }
  if (notice == platform::Notice::EditChange) {
    switch (id) {
      case kMacEdit: return Mark(kMacChanged);
      case kAddressEdit: return Mark(kAddressChanged);
      case kPortEdit: return Mark(kPortChanged);
      case kRingEdit: return Mark(kRingChanged);
      case kSipEdit: return Mark(kSipChanged);
      case kRtpEdit: return Mark(kRtpChanged);
      default: break;
    }
  }
  if (notice == platform::Notice::Clicked) {
    switch (id) {
      case kActiveCheck:
        return Mark(kOptionsAChanged);
      case kNoBlfCheck:
      case kBlindTransferCheck:
      case kDtmfCheck:
        Mark(kOptionsAChanged);
        if (!filling_) phoneSettingsChanged_ = true;
        return;
      case kHideMissedCheck:
      case kWaitCallsCheck:
        return Mark(kOptionsBChanged);
      case kResetButton:
        return OnResetPhone();
      default: break;
    }
  }
  CExtensionPage::OnCommand(id, notice);
}

// Compares only with records that have an IP phone and a MAC. The extension's own record is
// skipped, otherwise its address would clash with itself. An empty text passes without a search.
bool CIpPhone::CheckMacUnique(const std::string& mac) {
  if (mac.empty()) return true;
  const CExtension* self = Extension();
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    if (ext == self || !ext->HasIpPhone() || ext->mac.empty() || !SameMac(ext->mac.Bytes(), mac)) continue;
    const std::string text = platform::LoadText(1233) + " " + platform::LoadText(468) + " (" +
                             platform::LoadText(405) + " " + ext->GetLabel().ToUi() +
                             ")";  // MAC-address already used! (Ext. ...)
    platform::ShowPrompt(text, kAppCaption, platform::MB_OK);
    FocusControl(kMacEdit);
    return false;
  }
  return true;
}

// Stops at the first failure, so the order of the tests decides which message the user sees. In
// creation all the flags are up, and the tests for hidden or disabled controls leave out fields
// that do not apply to the type.
bool CIpPhone::Validate() {
  if (IsPageMode() && (!Extension() || !AnyChanged())) return true;
  auto refuse = [this](unsigned stringId, int focus) {
    MessageBoxId(stringId, false);
    if (focus) FocusControl(focus);
    return false;
  };
  const int code = GetSelectedModelCode();
  const std::string number = IsPageMode() ? Extension()->number : number_;
  unsigned errorId = 0;
  // Only gateway, external PBX and Farfisa types may have a number that is not plain dial digits.
  // The refusal has its own message; errorId is used by the MAC check below.
  if (changed_[kTypeChanged] && !IsDialDigits(number, false, errorId) && !TakesFixedAddress(code) &&
      !IsFarfisaModel(code))
    return refuse(1885, 0);  // Only Gateway interface or Ext Pabx can use jolly character '?' in the number!
  // A type the catalogue does not know selects no vendor: a new type must be
  // chosen among the known ones; the other settings are saved under the code
  // the extension has.
  if (changed_[kTypeChanged] && code < 0) return refuse(1229, kVendorCombo);  // IP Phone type unselected!
  if (changed_[kAddressChanged] && IsControlEnabled(kAddressEdit)) {
    const std::optional<std::uint32_t> address = ReadIpAddressField(*this, kAddressEdit);
    if (!address) return false;
    // Address 0 means "no IP phone": the extension would lose its phone.
    if (*address == 0) return refuse(579, kAddressEdit);  // Specify an IP address!
  }
  // In creation the port matters only for types with a fixed address, since OnOK hands back 5060
  // for the others.
  if (changed_[kPortChanged] && (IsPageMode() || TakesFixedAddress(code)) &&
      !IsNumberInRange(GetItemText(kPortEdit), false))
    return refuse(187, kPortEdit);
  if (changed_[kMacChanged]) {
    // Checked letter by letter as the PBX would hold it.
    std::string mac = GetItemPbxText(kMacEdit).Bytes();
    if (!IsValidMacText(mac, false, errorId)) return refuse(errorId, kMacEdit);
    ++filling_;  // the upper-case text is no change of the user's
    SetItemText(kMacEdit, mac);
    --filling_;
    if (!CheckMacUnique(mac)) return false;
  }
  if (changed_[kGainChanged] && ComboGetCurSel(kGainCombo) < 0) return refuse(1327, kGainCombo);  // Gain not selected!
  if (changed_[kRingChanged] && !ControlAs<QWidget>(kRingCombo)->isHidden() && IsControlEnabled(kRingCombo) &&
      ComboGetCurSel(kRingCombo) < 0)
    return refuse(1921, 0);  // Personal ring tone unselected!
  const std::string sip = GetItemText(kSipEdit);
  if (changed_[kSipChanged] && !IsEvenPort(sip)) return refuse(187, kSipEdit);
  const std::string rtp = GetItemText(kRtpEdit);
  // The RTP port has to be even, differ from the SIP port and be at least 1024. With SIP 5060, the
  // values 5060, 5061 and 1022 are refused, while 5062 meets all three rules. An empty text skips
  // the last two.
  if (changed_[kRtpChanged] &&
      (!IsEvenPort(rtp) || (!rtp.empty() && (LeadingDecimal(rtp) == LeadingDecimal(sip) || LeadingDecimal(rtp) < 1024))))
    return refuse(187, kRtpEdit);
  if (changed_[kVisionChanged] && !ControlAs<QWidget>(kVisionCombo)->isHidden() && ComboGetCurSel(kVisionCombo) < 0)
    return refuse(1919, kVisionCombo);  // Snom Vision unselected!
  if (changed_[kTrunkChanged] && IsControlEnabled(kTrunkCombo) && ComboGetCurSel(kTrunkCombo) < 0)
    return refuse(1407, kTrunkCombo);  // Unselected associated trunk number!
  return true;
}

// Creation writes nothing to the configuration here: the entries wait in result_, valid once
// accepted is set. Only the model code is stored at once, as the starting type of the next
// InitCreation.
void CIpPhone::OnOK() {
  if (IsPageMode()) return CExtensionPage::OnOK();
  if (!Validate()) return;
  const int code = GetSelectedModelCode();
  IpPhoneDialogResult r;
  r.model = code;
  // This is the row of 0 dB in the list FillGainCombo makes for the type: 1 in -6, 0, 6 and 9 in
  // -9 to 9. The combo itself holds a single row in creation, so its row number would be wrong.
  r.gainIndex = IsGrandstreamModel(code) ? 1 : 9;  // 0 dB
  // Only a type with an address of its own keeps the one typed, read as the
  // check read it (blank parts as 0); text left in a locked field counts for
  // nothing.
  const bool fixed = IsControlEnabled(kAddressEdit);
  r.ipAddress = fixed ? ControlAs<platform::IpAddressCtrl>(kAddressEdit)->Address().value_or(kLocalhost) : kLocalhost;
  r.ipPort = fixed ? static_cast<std::uint16_t>(LeadingDecimal(GetItemText(kPortEdit))) : std::uint16_t{5060};
  r.mac = GetItemPbxText(kMacEdit);
  r.sipPort = GetItemText(kSipEdit);
  r.rtpPort = GetItemText(kRtpEdit);
  r.ringTone = GetRingTone();
  for (std::size_t i = 0; i < r.options.size(); ++i)
    r.options[i] = IsButtonChecked(kOptionBoxes[i]) == platform::BST_CHECKED;
  if (IsControlEnabled(kTrunkCombo)) {
    // A negative key means that no trunk is chosen and is handed back as 0x7FFF.
    const int key = ComboRowKey(ControlAs<QComboBox>(kTrunkCombo), ComboGetCurSel(kTrunkCombo));
    r.associatedTrunk = static_cast<std::uint16_t>(key < 0 ? 0x7FFF : key);
  }
  if (!ControlAs<QWidget>(kVisionCombo)->isHidden()) {
    const int key = ComboRowKey(ControlAs<QComboBox>(kVisionCombo), ComboGetCurSel(kVisionCombo));
    if (const CExtension* vision = key < 0 ? nullptr : TheConfigImage().extensions.FindByKey(static_cast<std::uint16_t>(key)))
      r.visionNumber = vision->number;
  }
  theApp().ProgramKey.WriteDword(kLastIpPhoneValue, static_cast<std::uint32_t>(code));
  r.accepted = true;
  result_ = r;
  NoticeWaitCalls(code);
  RefreshIpPhonesView();
  EndDialog(platform::IDOK);
}

void CIpPhone::OnCancel() {
  if (IsPageMode()) return CExtensionPage::OnCancel();
  result_.accepted = false;
  EndDialog(platform::IDCANCEL);
}

// Applies to type code 0 only. In creation InitCreation has already raised the flag, so a ticked
// box and a live connection are enough; on a page the user must have changed one of the two boxes
// behind it.
void CIpPhone::NoticeWaitCalls(int code) {
  if (changed_[kOptionsBChanged] && code == 0 && connection::IsConnected() &&
      IsButtonChecked(kWaitCallsCheck) == platform::BST_CHECKED)
    MessageBoxId(kWaitCallsNoticeId, true);
}

void CIpPhone::RefreshIpPhonesView() {
  if (const CTableModule* table = HostedModule(TK_EXTENSIONS)) table->RefreshIfView(kViewIpPhones);
}

// Decides several things together: whether address and port can be edited, whether creation checks
// the port, and whether the number may hold more than dial digits. A type added here gets them
// all.
bool CIpPhone::TakesFixedAddress(int code) { return IsGatewayModel(code) || IsExtPabxModel(code); }

// Has to run after the enabling in ApplyModel. It enables only the three fields ApplyModel leaves
// alone; the other controls it locks get their state back there. Without a connection nothing is
// locked.
void CIpPhone::ApplyConnectionRule(int code) {
  if (!IsPageMode()) return;
  // A change of type may lead back to a phone the program manages.
  for (int id : {kGainCombo, kSipEdit, kRtpEdit}) EnableControl(id, true);
  if (!connection::IsConnected() || !IsUnmanagedPhoneModel(code)) return;
  for (int id : {kRingEdit, kRingCombo, kGainCombo, kHideMissedCheck, kDtmfCheck, kBlindTransferCheck, kNoBlfCheck,
                 kSipEdit, kRtpEdit})
    EnableControl(id, false);
  // Code 0 keeps its call waiting box, the one type for which NoticeWaitCalls shows its message.
  if (code != 0) EnableControl(kWaitCallsCheck, false);
}

// A reset goes to an extension's key over the live connection, so the button stays off in
// creation, offline and for phones the program does not manage.
void CIpPhone::EnableResetButton(int code) {
  EnableControl(kResetButton, IsPageMode() && connection::IsConnected() && !IsUnmanagedPhoneModel(code));
}

void CIpPhone::OnResetPhone() {
  const CExtension* ext = Extension();
  if (!ext || !YesNoBoxId(kResetQuestionId, false)) return;
  const auto frame = store::BuildRequest(nullptr, 0, ext->key, store::CMD_RESET_IP_PHONE);
  // No reply is awaited. A reset that could not be sent leaves the phone on
  // the list, with its settings still to be learnt.
  if (!store::SendLocked(frame.data(), frame.size(), 0)) {
    MessageBoxId(kResetNotSentId, false);
    return;
  }
  phoneSettingsChanged_ = false;
  RemovePhoneReset(ext->key);
  // Comes after the removal so that the toolbar is updated from the shortened list.
  theApp().UpdateResetToolbar();
}
