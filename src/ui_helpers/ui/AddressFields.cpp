#include "ui_helpers/ui/AddressFields.h"

#include "platform/PbxText.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/TypedTexts.h"
#include "store/ConfigState.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"

namespace {

constexpr unsigned kNoAddressId = 579;          // Specify an IP address!
constexpr unsigned kInvalidAddressId = 66054;     // Invalid IP address!

// From generation 4 the PBX takes a server's name; before, its address only.
bool NamesGoToThePbx() { return TheConfigState().PbxGeneration > 3; }

void RefuseField(platform::Dialog& dialog, int controlId, unsigned messageId = kNoAddressId) {
  MessageBoxId(messageId, false);
  dialog.FocusControl(controlId);
}

}  // namespace

bool IsPartialAddress(const platform::IpAddressCtrl& control) { return !control.IsBlank() && !control.IsComplete(); }

bool RefuseIncompleteAddresses(platform::Dialog& dialog) {
  for (platform::IpAddressCtrl* control : dialog.findChildren<platform::IpAddressCtrl*>()) {
    if (!control->isEnabled() || control->isHidden() || !IsPartialAddress(*control)) continue;
    MessageBoxId(kIncompleteAddressId, false);
    control->setFocus(Qt::OtherFocusReason);
    control->selectAll();
    return false;
  }
  return true;
}

std::optional<std::uint32_t> ReadIpAddressField(platform::Dialog& dialog, int controlId) {
  std::optional<std::uint32_t> address;
  if (const auto* control = dialog.ControlAs<platform::IpAddressCtrl>(controlId)) {
    if (IsPartialAddress(*control)) {
      RefuseField(dialog, controlId, kIncompleteAddressId);
      return std::nullopt;
    }
    address = control->Address();
  } else {
    std::uint32_t parsed = 0;
    if (ParseDottedIp(dialog.GetItemText(controlId), parsed)) address = parsed;
  }
  if (!address) RefuseField(dialog, controlId);
  return address;
}

std::optional<ServerAddress> ResolveServerField(platform::Dialog& dialog, int controlId) {
  const std::string typed = dialog.GetItemText(controlId);
  // From generation 4 the name goes to the PBX: a letter its code page lacks
  // is refused by name. Before, only the address goes, and the name is
  // looked up as typed.
  if (NamesGoToThePbx() && !dialog.CheckedItemPbxText(controlId)) return std::nullopt;
  std::optional<ServerAddress> server = ServerOfText(typed);
  if (!server) RefuseField(dialog, controlId, IsDigitsAndDots(typed) ? kInvalidAddressId : kNoAddressId);
  return server;
}

void TakeServerFieldAsTyped(platform::Dialog& dialog, int controlId) {
  if (!NamesGoToThePbx()) platform::LeaveTypedTextToItsReader(dialog.Control(controlId));
}
