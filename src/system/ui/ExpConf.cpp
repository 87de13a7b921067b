/*
 * Shows an expansion unit's own number and its master's address and port from the configuration
 * image, and writes back the ones the user edited. OnInitDialog fills the fields, OnCommand picks
 * the flag of the edited field, OnKillActive checks the flagged fields and Save writes them. Save
 * relies on those checks having passed, which is why OnApply runs OnKillActive first.
 */
#include "system/ui/ExpConf.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <optional>

#include "platform/ui/Controls.h"
#include "platform/ui/IpAddressCtrl.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/ExpansionRecords.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "system/SystemTokens.h"

namespace {

constexpr unsigned kExpInvalidNumberId = 187;  // Invalid number!
constexpr unsigned kSpecifyAddressId = 579;     // Specify an IP address!
constexpr int IDC_NUMBER_LABEL = 1789;
constexpr int IDC_ADDRESS_LABEL = 1790;
constexpr int IDC_PORT_LABEL = 1791;

// The number of a field, read whole; nothing for an empty field.
std::optional<long long> ReadWholeNumber(const std::string& text) {
  // An empty field has to stay apart from a typed 0: the port check refuses the first and lets the
  // second through.
  if (text.empty()) return std::nullopt;
  return LeadingDecimal(text);
}

}  // namespace

CExpConf::CExpConf(QWidget* parent) : CRecordPage({}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* grid = new QGridLayout;
  grid->addWidget(AddLabel(IDC_NUMBER_LABEL), 0, 0);
  platform::Edit* number = AddEdit(IDC_NUMBER);
  number->SetDigitsOnly();
  number->SetLimitText(2);
  grid->addWidget(number, 0, 1);
  grid->addWidget(AddLabel(IDC_ADDRESS_LABEL), 1, 0);
  grid->addWidget(AddIpAddress(IDC_MASTER_ADDRESS), 1, 1);
  grid->addWidget(AddLabel(IDC_PORT_LABEL), 2, 0);
  platform::Edit* port = AddEdit(IDC_MASTER_PORT);
  port->SetDigitsOnly();
  port->SetLimitText(5);
  grid->addWidget(port, 2, 1);
  auto* layout = new QVBoxLayout(Body());
  layout->addLayout(grid);
  layout->addStretch(1);
}

void CExpConf::OnInitDialog() {
  initialising_ = 1;
  SetCtrlTextFromId(Control(IDC_NUMBER_LABEL), 1789, true);   // Expansion number
  SetCtrlTextFromId(Control(IDC_ADDRESS_LABEL), 1790, true);  // Master IP address
  SetCtrlTextFromId(Control(IDC_PORT_LABEL), 1791, true);     // Master port
  const CSystemRecord& record = TheConfigImage().system.Record();
  auto* address = ControlAs<platform::IpAddressCtrl>(IDC_MASTER_ADDRESS);
  // A zero address counts as none set, so the field is left blank instead of showing 0.0.0.0.
  if (record.masterAddress) {
    address->SetAddress(record.masterAddress);
  } else {
    address->Clear();
  }
  SetItemText(IDC_MASTER_PORT, std::to_string(record.masterPort));
  SetItemText(IDC_NUMBER, std::to_string(record.expansionNumber));
  // Cleared after the last field is set, so a flag raised by the filling itself does not count as
  // an edit.
  numberChanged_ = addressChanged_ = portChanged_ = 0;
  initialising_ = 0;
}

void CExpConf::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::EditChange) {
    // The flag is handed to MarkPageModified together with initialising_, which is nonzero while
    // OnInitDialog fills the fields. An edit in another control falls through to the base page.
    int* flag = id == IDC_NUMBER ? &numberChanged_
                : id == IDC_MASTER_ADDRESS ? &addressChanged_
                : id == IDC_MASTER_PORT ? &portChanged_
                                        : nullptr;
    if (flag) {
      MarkPageModified(this, *flag, initialising_);
      return;
    }
  }
  CRecordPage::OnCommand(id, notice);
}

bool CExpConf::OnKillActive() {
  // An unedited field is not checked, so a stored number of 0 does not hold the user on the page.
  // With a limit of 15, a typed 16 is refused, as are 0 and an empty field.
  if (numberChanged_) {
    const std::optional<long long> number = ReadWholeNumber(GetItemText(IDC_NUMBER));
    if (!number || *number == 0 || *number > static_cast<long long>(kMaxExpansionNumber))
      return RefuseControl(*this, kExpInvalidNumberId, IDC_NUMBER);
  }
  // A blank or partial address is refused: the master needs all four numbers.
  if (addressChanged_ && !ControlAs<platform::IpAddressCtrl>(IDC_MASTER_ADDRESS)->IsComplete())
    return RefuseControl(*this, kSpecifyAddressId, IDC_MASTER_ADDRESS);
  if (portChanged_) {
    // Five digits can reach 99999, so the range is tested here: 65535 passes, 65536 is refused.
    const std::optional<long long> port = ReadWholeNumber(GetItemText(IDC_MASTER_PORT));
    if (!port || *port > 0xFFFF) return RefuseControl(*this, kExpInvalidNumberId, IDC_MASTER_PORT);
  }
  return true;
}

bool CExpConf::OnApply() {
  if (!OnKillActive()) return false;
  const bool saved = Save();
  numberChanged_ = addressChanged_ = portChanged_ = 0;
  return saved;
}

bool CExpConf::Save() {
  // Each value is written; its loader sets the record once the PBX took it.
  if (numberChanged_) {
    // The dereference and the narrowing hold because OnKillActive has already refused an empty
    // field and a number above kMaxExpansionNumber.
    const auto number = static_cast<std::uint8_t>(*ReadWholeNumber(GetItemText(IDC_NUMBER)));
    // A failed write ends the save: later values are not sent, and earlier ones are not taken back
    // here.
    if (!Write(SetNumberParamOrDelete(TOKEN_EXPANSION_NUMBER, ID_SYSTEM, number))) return false;
  }
  if (addressChanged_) {
    const auto address = ControlAs<platform::IpAddressCtrl>(IDC_MASTER_ADDRESS)->GetAddress();
    if (!Write(SetNumberParamOrDelete(TOKEN_MASTER_ADDRESS, ID_SYSTEM, address))) return false;
  }
  if (portChanged_) {
    const auto port = static_cast<int>(*ReadWholeNumber(GetItemText(IDC_MASTER_PORT)));
    if (!Write(SetNumberParamOrDelete(TOKEN_MASTER_PORT, ID_SYSTEM, static_cast<std::uint32_t>(port)))) return false;
  }
  return true;
}
