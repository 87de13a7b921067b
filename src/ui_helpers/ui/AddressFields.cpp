#include "ui_helpers/ui/AddressFields.h"

#include "platform/PbxText.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/IpAddressCtrl.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"

namespace {

constexpr unsigned kNoAddressId = 579;          // Specify an IP address!
constexpr unsigned kInvalidAddressId = 66054;     // Invalid IP address!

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
  const PbxText text = dialog.GetItemPbxText(controlId);
  std::optional<ServerAddress> server = ServerOfText(text);
  if (!server) RefuseField(dialog, controlId, IsDigitsAndDots(text.Bytes()) ? kInvalidAddressId : kNoAddressId);
  return server;
}
