#pragma once
// Asking an extension's IP phone to take its settings again after a change
// the phone keeps too (its keys, its key layout).
class CExtension;

// While connected and with `flag`: an extension with an IP phone, or a
// pre-registered one, whose model the program manages goes on the list of
// phones to reset.
void ResendIpPhone(const CExtension& ext, bool flag);

// After a page or dialog wrote a property the phone keeps too (`propertyId`
// names it), while connected, for an extension with an IP phone or a
// pre-registered one: a managed model goes on the reset list; any other,
// except the external PBX, gateway and Farfisa families, gets a reminder
// to set the property on the phone as well.
void RemindIpPhoneProperty(const CExtension& ext, unsigned propertyId);
