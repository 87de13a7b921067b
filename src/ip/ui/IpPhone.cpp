#include "ip/ui/IpPhone.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "ip/IpPhoneModels.h"
#include "platform/Encoding.h"
#include "platform/Texts.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kTitleId = 1228;  // IP Phone configuration
constexpr std::uint32_t kLocalhost = 0x7F000001;
constexpr int kSnomVisionModel = 52;
constexpr int kThomsonSt2022 = 2;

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
// The option boxes in the order of IpPhoneDialogResult::options.
constexpr int kOptionBoxes[] = {CIpPhone::kActiveCheck,  CIpPhone::kHideMissedCheck,    CIpPhone::kWaitCallsCheck,
                                CIpPhone::kNoBlfCheck,   CIpPhone::kBlindTransferCheck, CIpPhone::kDtmfCheck};

bool TakesFixedAddress(int code) { return IsGatewayModel(code) || IsExtPabxModel(code); }

// The labels or the values of a model's ring tones ("labels;values").
std::vector<std::string> RingToneList(const char* ringTones, bool values) {
  std::string_view all(ringTones);
  const std::size_t split = all.find(';');
  std::string_view part = split == std::string_view::npos ? all : (values ? all.substr(split + 1) : all.substr(0, split));
  std::vector<std::string> list;
  while (true) {
    const std::size_t comma = part.find(',');
    list.emplace_back(part.substr(0, comma));
    if (comma == std::string_view::npos) break;
    part.remove_prefix(comma + 1);
  }
  return list;
}

bool IsEvenPort(const std::string& text) {
  return IsNumberInRange(text, false) && LeadingDecimal(text) % 2 == 0;
}

}  // namespace

CIpPhone::CIpPhone(std::string number, QWidget* parent) : platform::PropertyPage(parent), number_(std::move(number)) {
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
  pair(kAddressLabel, AddEdit(kAddressEdit));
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

void CIpPhone::OnInitDialog() {
  filling_ = true;
  SetTitleFromId(this, kTitleId);
  SetItemText(platform::IDCANCEL, LoadLangString(384));  // Cancel
  const int code = static_cast<int>(theApp().ProgramKey.ReadDwordOrInit(kLastIpPhoneValue, 0));
  for (const LabelText& l : kLabels) SetCtrlTextFromId(Control(l.control), l.stringId, l.colon);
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
  filling_ = false;
  FocusControl(kMacEdit);
}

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

int CIpPhone::GetSelectedModelCode() const {
  const int vendorRow = ComboGetCurSel(kVendorCombo);
  if (vendorRow < 0) return -1;
  const IpPhoneVendor& vendor = GetIpPhoneModelTable()[static_cast<std::size_t>(ComboGetItemData(kVendorCombo, vendorRow))];
  if (vendor.models.empty()) return vendor.deviceCode;
  const int modelRow = ComboGetCurSel(kModelCombo);
  return modelRow < 0 ? -1 : static_cast<int>(ComboGetItemData(kModelCombo, modelRow));
}

std::string CIpPhone::GetRingTone() const {
  if (!ControlAs<QWidget>(kRingCombo)->isHidden()) {
    const int row = ComboGetCurSel(kRingCombo);
    const IpPhoneModelInfo* model = FindIpPhoneModel(GetSelectedModelCode());
    if (row < 0 || !model) return {};
    const std::vector<std::string> values = RingToneList(model->ringTones, true);
    return static_cast<std::size_t>(row) < values.size() ? values[static_cast<std::size_t>(row)] : std::string();
  }
  return GetItemText(kRingEdit);
}

void CIpPhone::FillRingToneCombo(const char* ringTones, const std::string& select) {
  ComboReset(kRingCombo);
  const std::vector<std::string> labels = RingToneList(ringTones, false);
  const std::vector<std::string> values = RingToneList(ringTones, true);
  int selected = -1;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    ComboAdd(kRingCombo, labels[i]);
    if (selected < 0 && i < values.size() && values[i] == select) selected = static_cast<int>(i);
  }
  ComboSetCurSel(kRingCombo, selected);
}

void CIpPhone::UpdateVisionCombo(int code) {
  const bool shown = code == 44 || code == 59 || code == 63 || IsSnomGroupModel(code);
  ShowControl(kVisionLabel, shown);
  ShowControl(kVisionCombo, shown);
  if (!shown) return;
  std::vector<std::uint16_t> taken;
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (!ext->IsOnVirtualPort() && ext->number.find('?') == std::string::npos && ext->ipAssociated != 0x7FFF)
      taken.push_back(ext->ipAssociated);
  ComboReset(kVisionCombo);
  ComboAdd(kVisionCombo, platform::LoadText(138), 0x7FFF);  // None
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (ext->model == kSnomVisionModel && !ext->IsOnVirtualPort() && ext->number.find('?') == std::string::npos &&
        std::find(taken.begin(), taken.end(), ext->key) == taken.end())
      ComboAdd(kVisionCombo, platform::Cp1252ToUtf8(ext->GetLabel()), ext->key);
  ComboSetCurSel(kVisionCombo, 0);
}

void CIpPhone::ApplyModel() {
  const int code = GetSelectedModelCode();
  UpdateVisionCombo(code);
  const IpPhoneModelInfo* model = FindIpPhoneModel(code);
  const std::string previous = GetRingTone();
  const bool previousTyped = ringTyped_;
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
    ComboReset(kTrunkCombo);
    ComboAdd(kTrunkCombo, platform::LoadText(138), 0x7FFF);  // None
    for (const auto& tn : TheConfigImage().trunkNumbers.Records())
      ComboAdd(kTrunkCombo, platform::Cp1252ToUtf8(TheConfigImage().trunkNumbers.Label(tn->key).value_or("?")), tn->key);
    ComboSetCurSel(kTrunkCombo, -1);
  }
  if (!IsThomsonModel(code)) CheckButton(kWaitCallsCheck, platform::BST_UNCHECKED);
  std::string ringDefault = previous;
  const bool snom = IsSnomModel(code);
  const bool grandstream = IsGrandstreamModel(code);
  if (snom) ringDefault = "Ringer3";
  if (grandstream) ringDefault = "Esterna";
  if (model && model->ringTones[0] != '\0') {
    ShowControl(kRingEdit, false);
    ShowControl(kRingCombo, true);
    FillRingToneCombo(model->ringTones, previousTyped && !snom && !grandstream ? std::string() : ringDefault);
    ringTyped_ = false;
  } else {
    ShowControl(kRingCombo, false);
    ShowControl(kRingEdit, true);
    SetItemText(kRingEdit, previousTyped && ring ? previous : std::string());
    ringTyped_ = true;
  }
  if (code == kThomsonSt2022) CheckButton(kNoBlfCheck, platform::BST_CHECKED);
  const bool fixed = TakesFixedAddress(code);
  EnableControl(kAddressEdit, fixed);
  EnableControl(kPortEdit, fixed);
}

void CIpPhone::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::SelChange && !filling_) {
    if (id == kVendorCombo) return OnVendorChange();
    if (id == kModelCombo) return ApplyModel();
  }
  platform::PropertyPage::OnCommand(id, notice);
}

bool CIpPhone::Validate() {
  auto refuse = [this](unsigned stringId, int focus) {
    MessageBoxId(stringId, false);
    if (focus) FocusControl(focus);
    return false;
  };
  const int code = GetSelectedModelCode();
  unsigned errorId = 0;
  if (!IsDialDigits(number_, false, errorId) && !TakesFixedAddress(code) && !IsFarfisaModel(code))
    return refuse(1885, 0);  // Only Gateway interface or Ext Pabx can use jolly character '?' in the number!
  if (code < 0) return refuse(1229, kVendorCombo);  // IP Phone type unselected!
  const bool fixed = TakesFixedAddress(code);
  if (fixed && !IsNumberInRange(GetItemText(kPortEdit), false)) return refuse(187, kPortEdit);
  std::string mac = GetItemText(kMacEdit);
  if (!IsValidMacText(mac, false, errorId)) return refuse(errorId, kMacEdit);
  SetItemText(kMacEdit, mac);
  if (!mac.empty()) {
    for (const auto& ext : TheConfigImage().extensions.Records()) {
      if (!ext->HasIpPhone() || ext->mac.empty() || ext->mac != mac) continue;
      const std::string text = platform::LoadText(1233) + " " + platform::LoadText(468) + " (" +
                               platform::LoadText(405) + " " + platform::Cp1252ToUtf8(ext->GetLabel()) + ")";  // MAC-address already used! (Ext. ...)
      platform::ShowPrompt(text, kAppCaption, platform::MB_OK);
      FocusControl(kMacEdit);
      return false;
    }
  }
  if (!ControlAs<QWidget>(kRingCombo)->isHidden() && IsControlEnabled(kRingCombo) && ComboGetCurSel(kRingCombo) < 0)
    return refuse(1921, 0);  // Personal ring tone unselected!
  const std::string sip = GetItemText(kSipEdit);
  if (!IsEvenPort(sip)) return refuse(187, kSipEdit);
  const std::string rtp = GetItemText(kRtpEdit);
  if (!IsEvenPort(rtp) || (!rtp.empty() && (LeadingDecimal(rtp) == LeadingDecimal(sip) || LeadingDecimal(rtp) < 1024)))
    return refuse(187, kRtpEdit);
  if (!ControlAs<QWidget>(kVisionCombo)->isHidden() && ComboGetCurSel(kVisionCombo) < 0)
    return refuse(1919, kVisionCombo);  // Snom Vision unselected!
  if (IsControlEnabled(kTrunkCombo) && ComboGetCurSel(kTrunkCombo) < 0)
    return refuse(1407, kTrunkCombo);  // Unselected associated trunk number!
  return true;
}

void CIpPhone::OnOK() {
  if (!Validate()) return;
  const int code = GetSelectedModelCode();
  IpPhoneDialogResult r;
  r.model = code;
  r.gainIndex = IsGrandstreamModel(code) ? 1 : 9;  // 0 dB
  std::uint32_t address = kLocalhost;
  if (!ParseDottedIp(GetItemText(kAddressEdit), address)) address = kLocalhost;
  r.ipAddress = address;
  r.ipPort = static_cast<std::uint16_t>(LeadingDecimal(GetItemText(kPortEdit)));
  r.mac = GetItemText(kMacEdit);
  r.sipPort = GetItemText(kSipEdit);
  r.rtpPort = GetItemText(kRtpEdit);
  r.ringTone = GetRingTone();
  for (std::size_t i = 0; i < r.options.size(); ++i)
    r.options[i] = IsButtonChecked(kOptionBoxes[i]) == platform::BST_CHECKED;
  if (IsControlEnabled(kTrunkCombo)) {
    const int row = ComboGetCurSel(kTrunkCombo);
    r.associatedTrunk = static_cast<std::uint16_t>(ComboGetItemData(kTrunkCombo, row));
  }
  if (!ControlAs<QWidget>(kVisionCombo)->isHidden()) {
    const int row = ComboGetCurSel(kVisionCombo);
    if (const CExtension* vision =
            TheConfigImage().extensions.FindByKey(static_cast<std::uint16_t>(ComboGetItemData(kVisionCombo, row))))
      r.visionNumber = vision->number;
  }
  theApp().ProgramKey.WriteDword(kLastIpPhoneValue, static_cast<std::uint32_t>(code));
  r.accepted = true;
  result_ = r;
  EndDialog(platform::IDOK);
}

void CIpPhone::OnCancel() {
  result_.accepted = false;
  EndDialog(platform::IDCANCEL);
}
