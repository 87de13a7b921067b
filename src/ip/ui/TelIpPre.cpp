#include "ip/ui/TelIpPre.h"

#include <QGridLayout>
#include <QLabel>
#include <utility>

#include "extensions/ExtensionRenumber.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/NumberingConflicts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/AddressFields.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kTelIpPreTitleId = 1028;     // IP phones pre-registered
constexpr unsigned kRangeTextId = 1030;         // Range numbers
constexpr unsigned kAddressTextId = 582;        // IP address
constexpr unsigned kPortTextId = 1031;          // Port
constexpr unsigned kCancelTextId = 384;         // Cancel
constexpr unsigned kInvalidRange = 1032;        // Invalid range!
constexpr unsigned kTelIpPreNoAddressId = 579;  // Specify an IP address!
constexpr unsigned kInvalidNumber = 187;        // Invalid number!
// A range holds at most as many numbers as a node has extension ids.
constexpr long long kMaxRange = 1024;
}  // namespace

CTelIpPre::CTelIpPre(std::vector<std::string> existing, std::string suggested, QWidget* parent)
    : platform::Dialog(parent), existing_(std::move(existing)), suggested_(std::move(suggested)) {
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddLabel(kRangeLabel), 0, 0);
  for (int id : {kFirstEdit, kLastEdit}) {
    platform::Edit* edit = AddEdit(id);
    edit->SetLimitText(kNumberMaxChars);
    edit->SetDigitsOnly();
  }
  grid->addWidget(Control(kFirstEdit), 0, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("\xC3\xB7"), Body()), 0, 2);  // the range sign
  grid->addWidget(Control(kLastEdit), 0, 3);
  grid->addWidget(AddLabel(kAddressLabel), 1, 0);
  grid->addWidget(AddEdit(kAddressEdit), 1, 1, 1, 3);
  grid->addWidget(AddLabel(kPortLabel), 2, 0);
  platform::Edit* port = AddEdit(kPortEdit);
  port->SetLimitText(5);
  port->SetDigitsOnly();
  grid->addWidget(port, 2, 1);
  AddOkCancel();
}

void CTelIpPre::OnInitDialog() {
  SetTitleFromId(this, kTelIpPreTitleId);
  SetItemText(platform::IDCANCEL, LoadLangString(kCancelTextId));
  SetCtrlTextFromId(Control(kRangeLabel), kRangeTextId, true);
  SetCtrlTextFromId(Control(kAddressLabel), kAddressTextId, true);
  SetCtrlTextFromId(Control(kPortLabel), kPortTextId, true);
  SetItemText(kPortEdit, "5060");
  SetItemText(kFirstEdit, suggested_);
  SetItemText(kLastEdit, suggested_);
  SetItemText(kAddressEdit, "");
  FocusControl(kFirstEdit);
}

void CTelIpPre::Refuse(unsigned stringId, int focus) {
  MessageBoxId(stringId, false);
  FocusControl(focus);
}

void CTelIpPre::OnOK() {
  const std::string first = GetItemText(kFirstEdit).substr(0, kNumberMaxChars);
  const std::string last = GetItemText(kLastEdit).substr(0, kNumberMaxChars);
  // An empty text is no number (it would read 0 and give numberless phones).
  unsigned errorId = kInvalidNumber;
  if (first.empty() || !CheckNumberNotInList(first, existing_, true, errorId)) return Refuse(errorId, kFirstEdit);
  if (last.empty() || !CheckNumberNotInList(last, existing_, true, errorId)) return Refuse(errorId, kLastEdit);
  const long long from = LeadingDecimal(first);
  const long long to = LeadingDecimal(last);
  if (to < from) return Refuse(kInvalidRange, kLastEdit);
  // More numbers than a node has ids can never all be created.
  if (to - from >= kMaxRange) return Refuse(kInvalidRange, kLastEdit);
  // Every number of the range has the width of the first: the last typed
  // must be the one the range ends on ("0021" to "23" is no range).
  const auto count = static_cast<std::size_t>(to - from);
  if (NumberAfter(first, count) != last) return Refuse(kInvalidRange, kLastEdit);
  for (std::size_t n = 1; n < count; ++n)
    if (!CheckNumberNotInList(NumberAfter(first, n), existing_, true, errorId)) return Refuse(kInvalidRange, kFirstEdit);
  const std::optional<std::uint32_t> address = ReadIpAddressField(*this, kAddressEdit);
  if (!address) return;
  if (*address == 0) return Refuse(kTelIpPreNoAddressId, kAddressEdit);
  const std::string portText = GetItemText(kPortEdit);
  if (!portText.empty() && !IsNumberInRange(portText, false)) return Refuse(kInvalidNumber, kPortEdit);
  first_ = first;
  last_ = last;
  address_ = *address;
  port_ = portText.empty() ? 5060 : static_cast<std::uint16_t>(LeadingDecimal(portText));
  EndDialog(platform::IDOK);
}
