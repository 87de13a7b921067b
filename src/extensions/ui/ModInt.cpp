#include "extensions/ui/ModInt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "extensions/ExtensionModify.h"
#include "extensions/ExtensionNumbers.h"
#include "ip/IpPhoneModels.h"
#include "extensions/ui/ExtensionPage.h"
#include "extensions/ui/IpPhoneResend.h"
#include "platform/PbxText.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "ui_helpers/ui/Fillers.h"
#include "store/ParamSetters.h"
#include "system/PortLabel.h"
#include "system/PortTypes.h"
#include "ui_helpers/LangTexts.h"
#include "rules/NumberingConflictsModel.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "extensions/ui/ExtensionCreation.h"
#include "rules/WorkingModeRules.h"
#include "extensions/ExtensionTokens.h"

namespace {

constexpr unsigned kTitleId = 403;          // Extension modify
constexpr unsigned kExtTextId = 405;        // Ext.
constexpr std::uint16_t kNoChannel = 0xFFFF;
constexpr int kNumberChars = 5;
constexpr int kNameChars = 15;
constexpr int kChannelChars = 5;
}  // namespace

CModInt::CModInt(QWidget* parent) : CRecordDialog(false, ExtensionRefresh(), parent) {
  highProfile_ = IsProfileAboveInstaller();
  locked_ = !IsProfileAboveUser() && connection::IsConnected();
  auto* layout = new QFormLayout(Body());
  layout->addRow(AddLabel(kCaption));
  auto addRow = [&](int labelId, QWidget* field) {
    QLabel* label = AddLabel(labelId);
    label->setBuddy(field);
    layout->addRow(label, field);
  };
  addRow(kPortLabel, AddCombo(kPortCombo));
  platform::Edit* number = AddEdit(kNumberEdit);
  number->SetLimitText(kNumberChars);
  addRow(kNumberLabel, number);
  platform::Edit* name = AddEdit(kNameEdit);
  name->SetLimitText(kNameChars);
  addRow(kNameLabel, name);
  platform::Edit* channel = AddEdit(kChannelEdit);
  channel->SetDigitsOnly();
  channel->SetLimitText(kChannelChars);
  addRow(kChannelLabel, channel);
  addRow(kCompanyLabel, AddCombo(kCompanyCombo));
}

void CModInt::OnInitDialog() {
  const std::vector<const CExtension*> selected = SelectedExtensions();
  if (selected.empty()) {
    EndDialog(platform::IDCANCEL);
    return;
  }
  ext_ = selected.front();
  initialising_ = true;

  SetTitleFromId(this, kTitleId);
  SetItemText(platform::IDCANCEL, LoadLangString(384));  // Cancel
  SetCtrlTextFromId(Control(kPortLabel), 130, true);      // Card/Port
  SetCtrlTextFromId(Control(kNumberLabel), 131, true);    // Number
  SetCtrlTextFromId(Control(kNameLabel), 132, true);      // Name
  SetCtrlTextFromId(Control(kChannelLabel), 1122, true);  // Ch.
  SetCtrlTextFromId(Control(kCompanyLabel), 1987, true);  // Company
  SetItemText(kCaption, LoadLangString(kExtTextId) + " " + ext_->KeyNumberText());

  remoteOrIp_ = ext_->IsRemote() || ext_->HasIpPhone();
  if (theApp().IntercallEnabled && ext_->intercallChannel == kNoChannel)
    SetItemText(kChannelEdit, {});
  else
    SetItemText(kChannelEdit, std::to_string(ext_->intercallChannel));
  SetItemPbxText(kNumberEdit, PbxText::Held(ext_->number));
  SetItemPbxText(kNameEdit, ext_->name);

  // Each card/port row carries its port code; the extension's port is chosen.
  std::vector<KeyedRow> rows;
  for (const PortChoice& port : ExtensionPortChoices(highProfile_ && ext_->onServicePort, remoteOrIp_))
    rows.push_back({port.code, FormatPortLabel(port.code)});
  auto* portCombo = ControlAs<QComboBox>(kPortCombo);
  FillKeyedRows(*portCombo, rows);
  openingRow_ = FindKeyRow(*portCombo, PortRowCode(static_cast<std::uint16_t>(ext_->port.code)));
  ComboSetCurSel(kPortCombo, openingRow_);
  UpdateChannel(true);

  FillCompanyNameCombo(ControlAs<platform::ComboBox>(kCompanyCombo), ext_->company);

  portChanged_ = numberChanged_ = nameChanged_ = channelChanged_ = companyChanged_ = 0;
  initialising_ = false;

  const bool onServicePort = ext_->onServicePort != 0;
  EnableControl(kPortCombo, !(onServicePort || locked_ || remoteOrIp_));
  EnableControl(kNumberEdit, !locked_);
  EnableControl(kNameEdit, !ext_->IsPreRegistered());
  EnableControl(kCompanyCombo, !onServicePort);
}

std::optional<std::uint16_t> CModInt::ChosenPortCode() const {
  const std::optional<std::int64_t> code = ChosenKey(*ControlAs<QComboBox>(kPortCombo));
  if (!code) return std::nullopt;
  return static_cast<std::uint16_t>(*code);
}

bool CModInt::IsChannelShown() const { return !Control(kChannelEdit)->isHidden(); }

void CModInt::UpdateChannel(bool opening) {
  const bool intercall = ChosenPortCode() == PORT_CODE_INTERCALL;
  const bool enabled = theApp().IntercallEnabled != 0;
  bool show = false;
  if (opening) {
    wasIntercall_ = intercall;
    show = intercall && enabled;
  } else if (IsChannelShown()) {
    show = intercall && enabled;
  } else {
    if (intercall) SetItemText(kChannelEdit, {});  // announces a change: a channel must now be given
    show = intercall && enabled;
  }
  ShowControl(kChannelEdit, show);
  ShowControl(kChannelLabel, show);
}

void CModInt::OnCommand(int id, platform::Notice notice) {
  const bool edited = notice == platform::Notice::EditChange;
  const bool chosen = notice == platform::Notice::SelChange;
  if (id == kPortCombo && chosen) {
    UpdateChannel(false);
    portChanged_ = 1;
  } else if (id == kNumberEdit && edited) {
    numberChanged_ = 1;
  } else if (id == kNameEdit && edited) {
    nameChanged_ = 1;
  } else if (id == kChannelEdit && edited) {
    channelChanged_ = 1;
  } else if (id == kCompanyCombo && chosen) {
    companyChanged_ = 1;
  } else {
    CRecordDialog::OnCommand(id, notice);
  }
}

void CModInt::Fail(int focusId) { FocusControl(focusId); }

bool CModInt::ChosenCompany(std::uint8_t& company) const {
  // Each row keeps its company's number: two names that differ only in case
  // still lead to the company chosen.
  const int row = ComboGetCurSel(kCompanyCombo);
  if (row < 0) return false;
  const auto number = static_cast<unsigned>(ComboGetItemData(kCompanyCombo, row));
  if (!TheConfigImage().companies.FindByKey(number)) return false;
  company = static_cast<std::uint8_t>(number);
  return true;
}

bool CModInt::Validate() {
  if (!ext_) {
    EndDialog(platform::IDCANCEL);
    return false;
  }
  const CExtensionRecords& records = TheConfigImage().extensions;
  const int row = ComboGetCurSel(kPortCombo);
  const std::optional<std::uint16_t> portCode = ChosenPortCode();
  if (portChanged_ && row < 0) {
    MessageBoxOkId(183);  // Select a card/port!
    Fail(kPortCombo);
    return false;
  }
  const bool channelShown = IsChannelShown();
  const std::string channelText = GetItemText(kChannelEdit);
  if (channelChanged_ && channelShown) {
    if (channelText.empty() || !IsNumberInRange(channelText, false)) {
      MessageBoxOkId(1906);  // Invalid channel!
      Fail(kChannelEdit);
      return false;
    }
  }
  // The channel belongs to the company the extension has after the save (the
  // chosen one when the company changes), so a new company is checked even
  // when the channel stays.
  if ((channelChanged_ || companyChanged_) && channelShown && !channelText.empty() &&
      IsNumberInRange(channelText, false)) {
    std::uint8_t company = ext_->company;
    if (companyChanged_) ChosenCompany(company);
    const auto channel = static_cast<std::uint16_t>(LeadingDecimal(channelText));
    if (!IsIntercallChannelFree(records, channel, company, ext_->key)) {
      MessageBoxOkId(1997);  // Same Intercall channel cannot belong to different companies!
      Fail(kChannelEdit);
      return false;
    }
  }
  newPortKey_ = portCode.value_or(static_cast<std::uint16_t>(ext_->port.code));

  const std::string number = GetItemPbxText(kNumberEdit).Bytes();
  if (numberChanged_ || portChanged_) {
    const bool wildcard = IsGatewayModel(ext_->model) || IsExtPabxModel(ext_->model) || newPortKey_ == PORT_CODE_INTERCALL;
    unsigned errorId = 0;
    if (!IsDialDigits(number, wildcard, errorId)) {
      MessageBoxOkId(errorId);
      Fail(kNumberEdit);
      return false;
    }
  }
  if (numberChanged_) {
    if (number.empty() && highProfile_) {
      if (GetItemText(kNameEdit).empty()) {
        MessageBoxOkId(185);  // Impossible to create an extension with no number and name!
        Fail(kNumberEdit);
        return false;
      }
      if (!YesNoBoxId(186, true)) {  // the extension becomes unreachable
        Fail(kNumberEdit);
        return false;
      }
    } else {
      unsigned errorId = 0;
      if (!ValidateExtensionNumber(records, number, true, errorId, ext_->key)) {
        MessageBoxOkId(errorId);
        Fail(kNumberEdit);
        return false;
      }
    }
    std::vector<std::string> report;
    if (!CheckExtensionNumber(number, {ext_->key}, true, true, report)) {
      Fail(kNumberEdit);
      return false;
    }
  }
  // A name cleared where there is no number: the extension would have
  // neither (one that already has neither can still be edited otherwise).
  if (nameChanged_ && number.empty() && GetItemText(kNameEdit).empty()) {
    MessageBoxOkId(185);  // Impossible to create an extension with no number and name!
    Fail(kNameEdit);
    return false;
  }
  if (row != openingRow_ && portCode &&
      HasLocalExtensionOnPort(records, *portCode >> 8u, *portCode & 0xFFu, ext_->key) && !IsReservedPort(*portCode) &&
      !YesNoBoxId(184, false)) {  // an extension is on this card/port already
    Fail(kPortCombo);
    return false;
  }
  if (companyChanged_ && ComboGetCurSel(kCompanyCombo) < 0) {
    MessageBoxOkId(1990);  // Company unselected!
    Fail(kCompanyCombo);
    return false;
  }
  // The PBX may have given the number away while a question waited: checked
  // again as stored, before anything is written.
  unsigned errorId = 0;
  if (numberChanged_ && !(number.empty() && highProfile_) &&
      !ValidateExtensionNumber(records, number, true, errorId, ext_->key)) {
    MessageBoxOkId(errorId);
    Fail(kNumberEdit);
    return false;
  }
  return true;
}

bool CModInt::Write(std::vector<std::uint32_t>& keys) {
  CConfigImage& image = TheConfigImage();
  const std::uint16_t key = ext_->key;
  // Each item is written and the record takes it from its item (with what
  // it derives from the port).
  if (portChanged_ && !SetNumberParam(TOKEN_EXT_PORT, key, newPortKey_)) return false;

  // The channel: written (or deleted when the extension left INTERCALL)
  // before the old channel's destinations go, so that a failed write leaves
  // the extension with its channel and the channel with its destinations.
  const std::uint16_t oldChannel = ext_->intercallChannel;
  const bool channelShown = IsChannelShown();
  if (wasIntercall_ && !channelShown) {
    if (!DeleteParam(TOKEN_EXT_INTERCALL_CHANNEL, key)) return false;
  }
  if (channelChanged_ && channelShown) {
    const auto channel = static_cast<std::uint16_t>(LeadingDecimal(GetItemText(kChannelEdit)));
    if (!SetNumberParam(TOKEN_EXT_INTERCALL_CHANNEL, key, channel)) return false;
  }
  if (wasIntercall_ && ext_->intercallChannel != oldChannel &&
      !ReleaseIntercallChannel(image.extensions, image.intercall, oldChannel, key))
    return false;

  if (numberChanged_) {
    const PbxText number = GetItemPbxText(kNumberEdit);
    if (!SetTextParam(TOKEN_EXT_NUMBER, key, number)) return false;
  }
  if (nameChanged_) {
    const PbxText name = GetItemPbxText(kNameEdit);
    if (!SetTextParamOrDelete(TOKEN_EXT_NAME, key, name)) return false;
  }
  if (companyChanged_) {
    std::uint8_t company = 0;
    if (ChosenCompany(company)) {
      const CExtension* before = image.extensions.FindByKey(key);
      // Its own company chosen again writes nothing, unless this run stopped
      // the extension's settle there: that is finished. An extension that
      // moved to another company takes its modes' settings afresh.
      if (before && before->company == company) {
        if (!FinishStoppedExtensionSettle(key)) return false;
      } else {
        if (!SetNumberParam(TOKEN_EXT_COMPANY, key, company)) return false;
        if (image.extensions.FindByKey(key) && !SettleExtensionInCompany(key)) return false;
      }
    }
  }
  if (numberChanged_ || nameChanged_ || portChanged_) keys = {key};
  if (theApp().PbxGeneration < 5 && connection::IsConnected()) {
    int noted = 0;
    NoteResetRequired(1201, noted);
  }
  if (nameChanged_) RemindIpPhoneProperty(*ext_, 132);  // Name
  return true;
}

void RunModifyExtensionDialog() {
  if (SelectedExtensions().empty()) return;
  CModInt dialog;
  dialog.DoModal();
}
