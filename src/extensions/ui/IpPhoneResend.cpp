/*
 * Queues an extension's phone for a reset while connected, or shows a reminder where the model is
 * unmanaged. ResendIpPhone() stays silent for unmanaged models; RemindIpPhoneProperty() is the one
 * that may open a box.
 */
#include "extensions/ui/IpPhoneResend.h"

#include <cstdio>
#include <string>

#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "ip/IpPhoneModels.h"
#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "ip/ui/PhoneResets.h"
#include "ui_helpers/LangTexts.h"

void ResendIpPhone(const CExtension& ext, bool flag) {
  if (!flag || !connection::IsConnected()) return;
  if (IsUnmanagedPhoneModel(ext.model)) return;
  if (ext.HasIpPhone() || ext.IsPreRegistered()) AddPhoneReset(ext.key);
}

void RemindIpPhoneProperty(const CExtension& ext, unsigned propertyId) {
  if (!connection::IsConnected() || (!ext.HasIpPhone() && !ext.IsPreRegistered())) return;
  if (!IsUnmanagedPhoneModel(ext.model)) {
    AddPhoneReset(ext.key);
    return;
  }
  if (IsExtPabxModel(ext.model) || IsGatewayModel(ext.model) || IsFarfisaModel(ext.model)) return;
  // Longer text is cut at kMessageTextMax bytes, still terminated. The strings behind the c_str()
  // pointers are temporaries that last until the snprintf statement ends, so the pointers must not
  // be kept beyond it.
  char text[kMessageTextMax + 1];
  std::snprintf(text, sizeof text, "%s '%s' %s %s\n%s '%s'", LoadLangString(137).c_str(),  // IP Phone
                LoadLangString(IpPhoneTypeNameId(ext.model)).c_str(), LoadLangString(131).c_str(),  // Number
                PbxText::Held(ext.number).ToUi().c_str(),
                LoadLangString(1877).c_str(),  // Remember to set also over the IP phone the property
                LoadLangString(propertyId).c_str());
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK | platform::MB_ICONINFORMATION);
}
