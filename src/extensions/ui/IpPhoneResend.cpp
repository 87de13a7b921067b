#include "extensions/ui/IpPhoneResend.h"

#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "extensions/IpPhoneModels.h"
#include "shell/PhoneResets.h"

void ResendIpPhone(const CExtension& ext, bool flag) {
  if (!flag || !connection::IsConnected()) return;
  if (IsUnmanagedPhoneModel(ext.model)) return;
  if (ext.HasIpPhone() || ext.IsPreRegistered()) AddPhoneReset(ext.key);
}
