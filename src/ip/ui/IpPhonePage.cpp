// The page mode of "IP Phone configuration": the page opened on the
// extension's phone as the image holds it, and the save through
// ApplyIpPhoneSettings with the steps after it.
#include <QComboBox>
#include <string>

#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "extensions/KeyLayout.h"
#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/IpPhoneResend.h"
#include "image/ConfigImage.h"
#include "ip/IpPhoneModels.h"
#include "ip/ui/IpPhone.h"
#include "kit/NexaloApp.h"
#include "platform/ui/IpAddressCtrl.h"
#include "rules/IpPhoneSettings.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "extensions/ExtensionTokens.h"

namespace {

constexpr std::uint32_t kNoFixedAddress = 0x7F000001;  // 127.0.0.1
constexpr const char* kNoFixedPort = "5060";
constexpr unsigned kPbxResetId = 1201;

// The flag bits of the option boxes, in the order of CIpPhone::kOptionBoxes.
constexpr std::uint32_t kOptionBits[] = {0x800, 0x80, 0x200, 0x20000000, 0x4000, 0x80000000};

// The gain of an extension in dB: the step (-6, 0, +6) plus the fine gain,
// which Grandstream phones do not have.
int GainDb(const CExtension& ext, bool grandstream) {
  return (ext.gainStep - 1) * 6 + (grandstream ? 0 : ext.gainFine);
}

}  // namespace

void CIpPhone::OnInitDialog() {
  ++filling_;
  changed_.fill(0);
  phoneSettingsChanged_ = false;
  SetLabelTexts();
  if (!IsPageMode()) {
    InitCreation();
  } else if (const CExtension* ext = Extension()) {
    InitPage(*ext);
  } else {
    // No extension: the page shows nothing.
    for (QWidget* child : Body()->findChildren<QWidget*>()) child->hide();
  }
  --filling_;
}

void CIpPhone::InitPage(const CExtension& ext) {
  const int code = ext.model;
  preRegistered_ = ext.IsPreRegistered();
  FillVendorAndModel(code);
  FillGainCombo(code, GainDb(ext, IsGrandstreamModel(code)));
  SetItemPbxText(kMacEdit, ext.mac);
  if (preRegistered_) ShowPreRegistered();
  ControlAs<platform::IpAddressCtrl>(kAddressEdit)->SetAddress(ext.ipAddress);
  SetItemText(kPortEdit, std::to_string(ext.ipPort));

  const IpPhoneModelInfo* model = FindIpPhoneModel(code);
  const bool ringList = model && model->ringTones[0] != '\0';
  ShowControl(kRingCombo, ringList && !preRegistered_);
  ShowControl(kRingEdit, !ringList && !preRegistered_);
  if (ringList) FillRingToneCombo(model->ringTones, ext.ringTone.ToUi());
  else SetItemPbxText(kRingEdit, ext.ringTone);
  ringTyped_ = !ringList;
  for (std::size_t i = 0; i < kOptionBoxes.size(); ++i)
    CheckButton(kOptionBoxes[i], (ext.serviceFlags & kOptionBits[i]) ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  SetItemText(kSipEdit, std::to_string(ext.sipPort));
  SetItemText(kRtpEdit, ext.rtpPort.set ? std::to_string(ext.rtpPort.value) : std::string());

  if (!IsProfileAboveAdministrator() && !(model && model->noBlfEventList)) ShowControl(kNoBlfCheck, false);
  const bool ring = model && model->personalRingTone;
  EnableControl(kRingEdit, ring);
  EnableControl(kRingCombo, ring);
  EnableControl(kNoBlfCheck, model && model->noBlfEventList);
  EnableControl(kHideMissedCheck, model && model->hideMissedCalls);
  EnableControl(kBlindTransferCheck, model && model->defaultBlindTransfer);
  if (IsGatewayModel(code)) FillTrunkNumberCombo(ControlAs<QComboBox>(kTrunkCombo), ext.phoneOption129, true);
  EnableControl(kTrunkCombo, IsGatewayModel(code));
  // A pre-registered phone keeps its address and port usable: the PBX knows
  // it by them.
  const bool fixed = TakesFixedAddress(code) || preRegistered_;
  EnableControl(kAddressEdit, fixed);
  EnableControl(kPortEdit, fixed);
  ApplyConnectionRule(code);
  UpdateVisionCombo(code);
  EnableResetButton(code);
}

void CIpPhone::ShowPreRegistered() {
  for (int id : {kTypeLabel, kMacLabel, kVendorCombo, kMacEdit, kRingEdit, kRingCombo, kRingLabel1, kRingLabel2,
                 kGainLabel, kGainCombo})
    ShowControl(id, false);
  for (int box : kOptionBoxes) ShowControl(box, false);
}

bool CIpPhone::OnKillActive() { return Validate(); }

bool CIpPhone::OnApply() {
  if (!IsPageMode()) return true;
  const bool typeChanged = changed_[kTypeChanged] != 0;
  if (!Validate() || !SavePage()) return false;
  // The keys page of the same sheet shows the new model's keys.
  if (CExtKeys* keys = ActiveKeysPage(); keys && typeChanged && keys->Sheet() == Sheet()) keys->Reinitialise();
  return true;
}

bool CIpPhone::SavePage() {
  const CExtension* ext = Extension();
  if (!ext || !AnyChanged()) return true;
  // A type left as it was keeps the extension's code, also one the
  // catalogue does not know (no vendor selected).
  const int selected = GetSelectedModelCode();
  const bool typeChanged = changed_[kTypeChanged] && selected >= 0;
  const int code = typeChanged ? selected : ext->model;
  // Only a new type gives the extension the model's first key and key count:
  // a save of other settings keeps the keys the extension has. The stored
  // key layout goes, and the record takes the new model's layout once the
  // model is written; the keys page writes the new layout. Each write
  // first; the record is found again by key after every wait.
  const std::uint16_t key = ext->key;
  if (typeChanged) {
    if (!Write(DeleteParam(TOKEN_EXT_KEY_LAYOUT, key))) return false;
    ext = Extension();
    if (!ext) return true;
  }

  IpPhoneSettings s;
  const bool addressTyped = changed_[kAddressChanged] || changed_[kPortChanged];
  s.addressChanged = addressTyped;
  s.ipAddressTyped = changed_[kAddressChanged] != 0;
  s.portTyped = changed_[kPortChanged] != 0;
  s.ipAddress = ControlAs<platform::IpAddressCtrl>(kAddressEdit)->Address().value_or(ext->ipAddress);
  s.portText = GetItemText(kPortEdit);
  s.modelChanged = typeChanged;
  s.model = code;
  s.macChanged = changed_[kMacChanged] != 0;
  s.mac = GetItemPbxText(kMacEdit);
  s.ringToneChanged = changed_[kRingChanged] != 0;
  s.ringTone = GetRingTone();
  s.optionsChanged = changed_[kOptionsAChanged] || changed_[kOptionsBChanged];
  bool* options[] = {&s.active, &s.hideMissedCalls, &s.waitCalls, &s.noBlfEventList, &s.defaultBlindTransfer,
                     &s.dtmfInBand};
  for (std::size_t i = 0; i < kOptionBoxes.size(); ++i)
    *options[i] = IsButtonChecked(kOptionBoxes[i]) == platform::BST_CHECKED;
  // The list shown is the one of the type being saved: its row reads by the
  // rule of that type.
  s.gainChanged = changed_[kGainChanged] != 0;
  s.gainSelection = gainGrandstream_ ? SelectedGainDb() / 6 + 1 : SelectedGainDb() + 9;
  s.sipPortChanged = changed_[kSipChanged] != 0;
  s.sipPortText = GetItemText(kSipEdit);
  s.rtpPortChanged = changed_[kRtpChanged] != 0;
  s.rtpPortText = GetItemText(kRtpEdit);
  s.option129Changed = changed_[kTrunkChanged] && IsControlEnabled(kTrunkCombo);
  const int trunk = ComboRowKey(ControlAs<QComboBox>(kTrunkCombo), ComboGetCurSel(kTrunkCombo));
  s.option129 = static_cast<std::uint16_t>(trunk < 0 ? 0x7FFF : trunk);
  s.associatedChanged = changed_[kVisionChanged] && !ControlAs<QWidget>(kVisionCombo)->isHidden();
  const int vision = ComboRowKey(ControlAs<QComboBox>(kVisionCombo), ComboGetCurSel(kVisionCombo));
  s.associatedKey = static_cast<std::uint16_t>(vision < 0 ? 0x7FFF : vision);
  if (!Write(ApplyIpPhoneSettings(key, s))) return false;
  ext = Extension();
  if (!ext) return true;

  if (typeChanged) theApp().ProgramKey.WriteDword(kLastIpPhoneValue, static_cast<std::uint32_t>(code));
  const bool connected = connection::IsConnected();
  NoticeWaitCalls(code);
  // The phone is listed for a reset at the address it registered with,
  // before a new type or MAC sends it back to no fixed address.
  ResendIpPhone(*ext, phoneSettingsChanged_);
  // A pre-registered phone is known to the PBX by its address and port:
  // they stay.
  if ((typeChanged || changed_[kMacChanged]) && !TakesFixedAddress(code) && !addressTyped && !preRegistered_) {
    IpPhoneSettings reset;
    reset.addressChanged = true;
    reset.ipAddress = kNoFixedAddress;
    reset.portText = kNoFixedPort;
    if (!Write(ApplyIpPhoneSettings(key, reset))) return false;
    if (!Extension()) return true;
  }
  RefreshIpPhonesView();
  const bool resetSetting = typeChanged || addressTyped || changed_[kMacChanged] ||
                            (changed_[kOptionsAChanged] && !phoneSettingsChanged_) || changed_[kSipChanged] ||
                            changed_[kRtpChanged] || changed_[kTrunkChanged];
  if (theApp().PbxGeneration < 5 && connected && !resetAsked_ && resetSetting) {
    resetAsked_ = true;
    NoteResetRequired(kPbxResetId, resetNoted_);
  }
  changed_.fill(0);
  return true;
}

