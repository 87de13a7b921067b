#include "ip/ui/OptVOIP.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>
#include <span>

#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "extensions/ui/IpPhoneResend.h"
#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "platform/ui/Controls.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "system/ui/BitBoxes.h"
#include "system/ui/EchoDel.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "ip/IpTokens.h"

namespace {

constexpr int IDC_DTMF_LABEL = 1217;
constexpr int IDC_PAYLOAD_TIME_LABEL = 1218;
constexpr unsigned kDtmfLabelId = 663;          // DTMF payload
constexpr unsigned kPayloadTimeLabelId = 1410;  // Payload time (msec)
constexpr unsigned kBadDtmfPayloadId = 664;     // Invalid DTMF payload!
constexpr unsigned kNoPayloadTimeId = 1409;     // Unselected Payload time!
constexpr unsigned kVoipResetQuestionId = 1201;     // ... effective only after pabx's reset ...
constexpr std::uint8_t kDefaultDtmfPayload = 101;
constexpr long long kDtmfPayloadMin = 96;
constexpr long long kDtmfPayloadMax = 127;
// Below this generation a changed plug and play takes a PBX restart.
constexpr unsigned kPlugAndPlayLiveGeneration = 5;

// Word A (options2, item 0x270A).
constexpr std::array<BitBox, 2> kWordABoxes{{
    {COptVOIP::IDC_NO_SILENCE_SUPPRESSION, 660, 0x40000000},  // Silence suppression disable
    {COptVOIP::IDC_NO_ECHO_SUPPRESSION, 661, 0x80000000},     // Echo suppression disable
}};
// Word B (options1, item 0x2709).
constexpr std::array<BitBox, 4> kWordBBoxes{{
    {COptVOIP::IDC_SYMMETRIC_RTP, 662, 0x01},   // Symmetrical RTP
    {COptVOIP::IDC_PLUG_AND_PLAY, 1431, 0x04},  // Ip phones enable Plug&Play
    {COptVOIP::IDC_NO_T38, 1784, 0x10},         // Disable T38
    {COptVOIP::IDC_CONFERENCE, 1823, 0x20},     // Ip phone conference enable
}};

// The payload time's rows, by the index stored in 0x27F3.
constexpr std::array<const char*, 2> kPayloadTimes{"40", "20"};

}  // namespace

COptVOIP::COptVOIP(QWidget* parent) : CRecordPage({}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  for (const BitBox& box : kWordABoxes) layout->addWidget(AddCheck(box.control));
  for (const BitBox& box : kWordBBoxes) layout->addWidget(AddCheck(box.control));
  auto* grid = new QGridLayout;
  grid->addWidget(AddLabel(IDC_DTMF_LABEL), 0, 0);
  platform::Edit* dtmf = AddEdit(IDC_DTMF_PAYLOAD);
  dtmf->SetDigitsOnly();
  dtmf->SetLimitText(3);
  grid->addWidget(dtmf, 0, 1);
  grid->addWidget(AddLabel(IDC_PAYLOAD_TIME_LABEL), 1, 0);
  grid->addWidget(AddCombo(IDC_PAYLOAD_TIME), 1, 1);
  layout->addLayout(grid);
  layout->addStretch(1);
}

void COptVOIP::OnInitDialog() {
  initialising_ = 1;
  const CSystemRecord& record = TheConfigImage().system.Record();
  ShowBitBoxes(*this, kWordABoxes, record.options2);
  ShowBitBoxes(*this, kWordBBoxes, record.options1);
  openedA_ = CheckedBits(*this, kWordABoxes);
  openedB_ = CheckedBits(*this, kWordBBoxes);
  SetCtrlTextFromId(Control(IDC_DTMF_LABEL), kDtmfLabelId, true);
  SetCtrlTextFromId(Control(IDC_PAYLOAD_TIME_LABEL), kPayloadTimeLabelId, true);
  SetItemText(IDC_DTMF_PAYLOAD, std::to_string(record.dtmfPayloadType));
  ComboReset(IDC_PAYLOAD_TIME);
  for (const char* time : kPayloadTimes) ComboAdd(IDC_PAYLOAD_TIME, time);
  // An index that is neither row leaves the list without a choice.
  ComboSetCurSel(IDC_PAYLOAD_TIME, record.payloadTime < kPayloadTimes.size() ? record.payloadTime : platform::CB_ERR);
  ClearChangedFlags();
  initialising_ = 0;
}

void COptVOIP::ClearChangedFlags() {
  wordAChanged_ = wordBChanged_ = plugAndPlayChanged_ = conferenceChanged_ = 0;
  dtmfChanged_ = payloadTimeChanged_ = 0;
}

void COptVOIP::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::Clicked) {
    if (BitBoxIndex(kWordABoxes, id) >= 0) {
      MarkPageModified(this, wordAChanged_, initialising_);
      return;
    }
    if (BitBoxIndex(kWordBBoxes, id) >= 0) {
      if (id == IDC_PLUG_AND_PLAY) MarkPageModified(this, plugAndPlayChanged_, initialising_);
      if (id == IDC_CONFERENCE) MarkPageModified(this, conferenceChanged_, initialising_);
      MarkPageModified(this, wordBChanged_, initialising_);
      return;
    }
  }
  if (id == IDC_DTMF_PAYLOAD && notice == platform::Notice::EditChange) {
    MarkPageModified(this, dtmfChanged_, initialising_);
    return;
  }
  if (id == IDC_PAYLOAD_TIME && notice == platform::Notice::SelChange) {
    MarkPageModified(this, payloadTimeChanged_, initialising_);
    return;
  }
  CRecordPage::OnCommand(id, notice);
}

bool COptVOIP::OnKillActive() {
  // The payload type is checked as typed: a number that would only fall in
  // range once cut to a byte (357 as 101) is refused.
  if (dtmfChanged_) {
    const std::string text = GetItemText(IDC_DTMF_PAYLOAD);
    const long long payload = LeadingDecimal(text);
    if (text.empty() || payload < kDtmfPayloadMin || payload > kDtmfPayloadMax)
      return RefuseControl(*this, kBadDtmfPayloadId, IDC_DTMF_PAYLOAD);
  }
  if (payloadTimeChanged_ && ComboGetCurSel(IDC_PAYLOAD_TIME) == platform::CB_ERR)
    return RefuseControl(*this, kNoPayloadTimeId, IDC_PAYLOAD_TIME);
  return true;
}

bool COptVOIP::OnApply() {
  if (!OnKillActive()) return false;
  const bool echoRuleChanged = wordAChanged_ != 0;
  const bool saved = Save();
  openedA_ = CheckedBits(*this, kWordABoxes);
  openedB_ = CheckedBits(*this, kWordBBoxes);
  ClearChangedFlags();
  if (!saved) return false;
  // The echo-suppression page of the same sheet follows bit 31 of word A.
  if (echoRuleChanged && Sheet()) {
    for (int i = 0; i < Sheet()->PageCount(); ++i)
      if (auto* echo = dynamic_cast<CEchoDel*>(Sheet()->Page(i))) echo->Reinitialise();
  }
  return true;
}

bool COptVOIP::Save() {
  // Only the boxes the user changed go onto each word as stored; its loader
  // sets the record once the PBX took it.
  if (wordAChanged_) {
    const std::uint32_t shown = CheckedBits(*this, kWordABoxes);
    if (!Write(store::SetBitsOnStoredOrDelete(TOKEN_SYSTEM_OPTIONS2, ID_SYSTEM, shown ^ openedA_, shown))) return false;
  }
  if (wordBChanged_) {
    const std::uint32_t shown = CheckedBits(*this, kWordBBoxes);
    if (!Write(store::SetBitsOnStoredOrDelete(TOKEN_SYSTEM_OPTIONS1, ID_SYSTEM, shown ^ openedB_, shown))) return false;
  }
  if (dtmfChanged_) {
    const auto payload = static_cast<std::uint8_t>(LeadingDecimal(GetItemText(IDC_DTMF_PAYLOAD)));
    const bool written = payload == kDefaultDtmfPayload ? DeleteParam(TOKEN_DTMF_PAYLOAD, ID_SYSTEM)
                                                        : SetNumberParam(TOKEN_DTMF_PAYLOAD, ID_SYSTEM, payload);
    if (!Write(written)) return false;
  }
  if (payloadTimeChanged_) {
    const auto index = static_cast<std::uint8_t>(ComboGetCurSel(IDC_PAYLOAD_TIME));
    if (!Write(SetNumberParamOrDelete(TOKEN_PAYLOAD_TIME, ID_SYSTEM, index))) return false;
  }
  if (theApp().PbxGeneration < kPlugAndPlayLiveGeneration && plugAndPlayChanged_ && connection::IsConnected() &&
      !resetNoted_)
    NoteResetRequired(kVoipResetQuestionId, resetNoted_);
  for (const auto& ext : TheConfigImage().extensions.Records()) ResendIpPhone(*ext, conferenceChanged_ != 0);
  return true;
}
