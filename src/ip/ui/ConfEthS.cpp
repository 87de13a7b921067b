/*
 * Edits the SIP port, the RTP base port and the re-transmission count of one Ethernet port. The
 * controls show the values in effect, so a number derived from the Ethernet base port looks the
 * same as a stored one. OnCommand sets a flag for each edited field, OnKillActive checks the
 * input, and OnApply repeats that check before Save writes the flagged fields. A value equal to
 * its default is saved by deleting its item.
 */
#include "ip/ui/ConfEthS.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string>

#include "connection/LinkState.h"
#include "platform/ui/Controls.h"
#include "store/ParamSetters.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr int IDC_SIP_PORT_TEXT = 1181;
constexpr int IDC_RTP_BASE_PORT_TEXT = 1182;
constexpr int IDC_MAX_RETRANSMIT_TEXT = 1185;
constexpr unsigned kSipInvalidNumberId = 187;   // Invalid number!
constexpr unsigned kSipResetQuestionId = 1201;  // ... effective only after pabx's reset ...
constexpr long long kMaxPort = 0xFFFF;
// The counts OnKillActive accepts; 10, for one, is refused although the edit takes two digits.
constexpr std::array<long long, 4> kRetransmitCounts{8, 16, 32, 64};

struct SipField {
  int label;
  unsigned textId;
  int control;
  int digits;
};
// Table order is row order on the page. Five digits still allow 99999, so the length limit does
// not replace the range check.
constexpr std::array<SipField, 3> kSipFields{{
    {IDC_SIP_PORT_TEXT, 595, CConfEthS::IDC_SIP_PORT, 5},                // UDP SIP port
    {IDC_RTP_BASE_PORT_TEXT, 596, CConfEthS::IDC_RTP_BASE_PORT, 5},      // RTP base port (of 12)
    {IDC_MAX_RETRANSMIT_TEXT, 1189, CConfEthS::IDC_MAX_RETRANSMIT, 2},  // Max number re-transmit
}};

}  // namespace

// The base class gets no key here; the page keeps the port code itself and finds the port through
// Port().
CConfEthS::CConfEthS(std::uint16_t portCode, QWidget* parent) : CRecordPage({}, parent), portCode_(portCode) {
  SetPageCaptionId(this, kCaptionId);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const SipField& field : kSipFields) {
    grid->addWidget(AddLabel(field.label), row, 0);
    platform::Edit* edit = AddEdit(field.control);
    edit->SetDigitsOnly();
    edit->SetLimitText(field.digits);
    grid->addWidget(edit, row++, 1);
  }
  auto* layout = new QVBoxLayout(Body());
  layout->addLayout(grid);
  layout->addStretch(1);
}

// Looked up at each call instead of being kept as a pointer. The result can be null, which the
// callers test.
const CPortInfo* CConfEthS::Port() const { return FindPortInfo(HighByte(portCode_), LowByte(portCode_)); }

void CConfEthS::OnInitDialog() {
  initialising_ = 1;
  for (const SipField& field : kSipFields) SetCtrlTextFromId(Control(field.label), field.textId, true);
  // Without the port the edits are left unfilled.
  if (const CPortInfo* info = Port()) {
    // With a base port of 30000 and no stored items the page shows 30060 and 30200; a stored port
    // is shown as it is.
    const unsigned base = GetEthernetBasePort();
    SetItemText(IDC_SIP_PORT, std::to_string(info->sipPortSet ? info->sipPort : base + kSipPortOffset));
    SetItemText(IDC_RTP_BASE_PORT,
                std::to_string(info->rtpBasePortSet ? info->rtpBasePort : base + kRtpBasePortOffset));
    SetItemText(IDC_MAX_RETRANSMIT, std::to_string(info->maxRetransmit));
  }
  // Reset last, so that filling the edits leaves nothing flagged.
  sipPortChanged_ = rtpBaseChanged_ = retransmitChanged_ = 0;
  initialising_ = 0;
}

void CConfEthS::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::EditChange) {
    int* flag = id == IDC_SIP_PORT        ? &sipPortChanged_
                : id == IDC_RTP_BASE_PORT ? &rtpBaseChanged_
                : id == IDC_MAX_RETRANSMIT ? &retransmitChanged_
                                           : nullptr;
    if (flag) {
      MarkPageModified(this, *flag, initialising_);
      return;
    }
  }
  CRecordPage::OnCommand(id, notice);
}

bool CConfEthS::OnKillActive() {
  // The two ports are checked only if edited: 65535 passes, 65536 is refused.
  if (sipPortChanged_ && LeadingDecimal(GetItemText(IDC_SIP_PORT)) > kMaxPort)
    return RefuseControl(*this, kSipInvalidNumberId, IDC_SIP_PORT);
  if (rtpBaseChanged_ && LeadingDecimal(GetItemText(IDC_RTP_BASE_PORT)) > kMaxPort)
    return RefuseControl(*this, kSipInvalidNumberId, IDC_RTP_BASE_PORT);
  // The count is checked whether edited or not: a stored count the PBX
  // does not take is refused too.
  const std::string retransmit = GetItemText(IDC_MAX_RETRANSMIT);
  // An empty count is accepted and stands for the default.
  if (!retransmit.empty()) {
    const long long count = LeadingDecimal(retransmit);
    if (std::find(kRetransmitCounts.begin(), kRetransmitCounts.end(), count) == kRetransmitCounts.end())
      return RefuseControl(*this, kSipInvalidNumberId, IDC_MAX_RETRANSMIT);
  }
  return true;
}

bool CConfEthS::OnApply() {
  if (!OnKillActive()) return false;
  const bool saved = Save();
  // Cleared after Save, which reads the flags both to choose what to write and to decide on the
  // restart notice.
  sipPortChanged_ = rtpBaseChanged_ = retransmitChanged_ = 0;
  return saved;
}

// Without an item the port follows the Ethernet base port if that changes later, which a stored
// number would not. With a base of 30000, entering 30060 as SIP port deletes the item, and 30061
// stores it.
bool CConfEthS::SavePort(int control, std::uint16_t token, unsigned defaultPort) {
  const std::string text = GetItemText(control);
  const auto number = static_cast<std::uint32_t>(LeadingDecimal(text));
  const std::uint16_t code = Code();
  return Write(text.empty() || number == defaultPort ? DeleteParam(token, code) : SetNumberParam(token, code, number));
}

bool CConfEthS::Save() {
  // With no port there is nothing to write to, and this counts as success.
  if (!Port()) return true;
  // The port takes each value from its item once written.
  if (sipPortChanged_ && !SavePort(IDC_SIP_PORT, TOKEN_PORT_SIP_PORT, GetEthernetBasePort() + kSipPortOffset))
    return false;
  if (rtpBaseChanged_ &&
      !SavePort(IDC_RTP_BASE_PORT, TOKEN_PORT_RTP_BASE, GetEthernetBasePort() + kRtpBasePortOffset))
    return false;
  if (retransmitChanged_) {
    const std::string text = GetItemText(IDC_MAX_RETRANSMIT);
    // The value fits in eight bits: the check in OnApply has let through just an empty text or 8,
    // 16, 32 or 64.
    const auto count = static_cast<std::uint8_t>(text.empty() ? kDefaultMaxRetransmit : LeadingDecimal(text));
    if (!Write(count == kDefaultMaxRetransmit ? DeleteParam(TOKEN_PORT_MAX_RETRANSMIT, Code())
                                              : SetNumberParam(TOKEN_PORT_MAX_RETRANSMIT, Code(), count)))
      return false;
  }
  // Changes made offline bring no notice, and resetNoted_ keeps it from being repeated.
  if (connection::IsConnected() && (sipPortChanged_ || rtpBaseChanged_ || retransmitChanged_) && !resetNoted_)
    NoteResetRequired(kSipResetQuestionId, resetNoted_);
  return true;
}
