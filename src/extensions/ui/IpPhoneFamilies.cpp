/*
 * Decides, after an extension was changed, whether its IP phone is queued for a reset or the user
 * is told to set the phone by hand. Both functions do nothing while disconnected or for an
 * extension without an IP phone.
 */
#include "extensions/ui/IpPhoneFamilies.h"

#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "extensions/IpPhoneModels.h"
#include "platform/Encoding.h"
#include "platform/Prompts.h"
#include "shell/PhoneResets.h"
#include "ui_helpers/LangTexts.h"

namespace {
// A pre-registered extension counts even when HasIpPhone() is false.
bool HasAnyIpPhone(const CExtension& ext) { return ext.HasIpPhone() || ext.IsPreRegistered(); }
}  // namespace

void ResendIpPhone(const CExtension& ext, bool resend) {
  if (!resend || !connection::IsConnected() || !HasAnyIpPhone(ext) || IsUnmanagedPhoneModel(ext.model)) return;
  AddPhoneReset(ext.key);
}

void RemindIpPhoneProperty(const CExtension& ext, unsigned propertyId) {
  if (!connection::IsConnected() || !HasAnyIpPhone(ext)) return;
  if (!IsUnmanagedPhoneModel(ext.model)) {
    AddPhoneReset(ext.key);
    return;
  }
  // Reached by unmanaged models only, as managed ones have returned above; these three families
  // get neither a reset nor a reminder.
  if (IsGatewayModel(ext.model) || IsExtPabxModel(ext.model) || IsFarfisaModel(ext.model)) return;
  // "%s '%s' %s %s\n%s '%s'"
  const std::string text = LoadLangString(137) + " '" + LoadLangString(IpPhoneTypeNameId(ext.model)) + "' " +
                           LoadLangString(131) + " " + platform::Cp1252ToUtf8(ext.number) + "\n" +
                           LoadLangString(1877) + " '" + LoadLangString(propertyId) + "'";
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK | platform::MB_ICONINFORMATION);
}
