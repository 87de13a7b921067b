#include "ui_helpers/ui/AddressFields.h"

#include "platform/Encoding.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/IpAddressCtrl.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"

namespace {

constexpr unsigned kNoAddressId = 579;  // Specify an IP address!

void RefuseField(platform::Dialog& dialog, int controlId) {
  MessageBoxId(kNoAddressId, false);
  dialog.FocusControl(controlId);
}

}  // namespace

std::optional<std::uint32_t> ReadIpAddressField(platform::Dialog& dialog, int controlId) {
  std::optional<std::uint32_t> address;
  if (const auto* control = dialog.ControlAs<platform::IpAddressCtrl>(controlId)) {
    address = control->Address();
  } else {
    std::uint32_t parsed = 0;
    if (ParseDottedIp(dialog.GetItemText(controlId), parsed)) address = parsed;
  }
  if (!address) RefuseField(dialog, controlId);
  return address;
}

std::optional<ServerAddress> ResolveServerField(platform::Dialog& dialog, int controlId) {
  // Host names are plain ASCII; the PBX keeps its texts in Windows-1252.
  std::optional<ServerAddress> server = ServerOfText(platform::Utf8ToCp1252(dialog.GetItemText(controlId)));
  if (!server) RefuseField(dialog, controlId);
  return server;
}
