#pragma once
// What a change of an extension means for its IP phone while a PBX is
// connected: a phone of a managed model is put on the list of phones to
// reset, so that it loads the change; for other models the user is reminded
// to make the change on the phone as well.
class CExtension;

// While connected and with `resend`: an extension with an IP phone (or a
// pre-registered one) whose model the program manages goes on the list of
// phones to reset.
void ResendIpPhone(const CExtension& ext, bool resend);

// While connected, for an extension with an IP phone or a pre-registered
// one: a managed model goes on the list of phones to reset; any other model,
// except those of the "Gateway int.", "Ext Pabx" and "Farfisa" families,
// gets an information box naming the phone, the extension and the property
// (string id `propertyId`) to set on the phone too.
void RemindIpPhoneProperty(const CExtension& ext, unsigned propertyId);
