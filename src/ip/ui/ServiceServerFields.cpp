/*
 * Turns a stored server and port into field text, and checks what the user typed before a dialog
 * saves it, returning false once a field was refused.
 */
#include "ip/ui/ServiceServerFields.h"

#include "platform/ui/Dialog.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/AddressFields.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kInvalidPortId = 187;  // Invalid number!
}  // namespace

std::string ServerFieldText(const ServiceServerRec& server) {
  return server.address.set ? FormatIpZeroPadded(server.address.value) : server.name.ToUi();
}

std::string PortFieldText(const ServiceServerRec& server) {
  return server.port.set ? std::to_string(server.port.value) : std::string();
}

bool ReadServerField(platform::Dialog& dialog, int controlId, std::optional<ServerAddress>& server) {
  // Cleared first, so an earlier result cannot survive when the field is now empty.
  server.reset();
  if (dialog.GetItemText(controlId).empty()) return true;
  server = ResolveServerField(dialog, controlId);
  return server.has_value();
}

bool CheckPortField(platform::Dialog& dialog, int controlId) {
  const std::string text = dialog.GetItemText(controlId);
  // 65535 passes and 65536 is refused; an empty text skips the range test.
  if (!text.empty() && LeadingDecimal(text) > 0xFFFF) return RefuseControl(dialog, kInvalidPortId, controlId);
  return true;
}
